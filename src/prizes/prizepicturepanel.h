#pragma once

#include <QGroupBox>
#include <QImage>

class FlashHost;
class QAction;
class QLabel;
class QLineEdit;
class QToolBar;

// The picture frame of the prize dialogs: the picture box, the picture-view movie laid over
// it, the picture toolbar (camera, import, remove) and the hidden picture state: "no",
// "yes" (a camera picture held here) or the full path of a picture file.
class PrizePicturePanel : public QGroupBox
{
    Q_OBJECT

public:
    enum class Kind { Editor, AddDialog };

    PrizePicturePanel(Kind kind, QWidget *parent = nullptr);

    QString state() const;
    QImage cameraPicture() const { return m_cameraPicture; }
    FlashHost *player() const { return m_player; }
    QLabel *pictureBox() const { return m_imgBox; }
    QAction *cameraAction() const { return m_camera; }
    QAction *importAction() const { return m_import; }
    QAction *removeAction() const { return m_remove; }

    // A stored picture, by its full path; "" for none.
    void showFile(const QString &path);
    // The toolbar's buttons. The camera runs modally; a picture kept there comes here.
    void openCamera();
    void importPicture();
    void removePicture();
    // A camera picture: it replaces the movie until changed.
    void acceptCameraPicture(const QImage &picture);

    void setEditable(bool enabled);

private:
    void showInPlayer(const QString &path);

    QLabel *m_imgBox;
    FlashHost *m_player;
    QLineEdit *m_txtPhoto;
    QToolBar *m_toolPhoto;
    QAction *m_camera;
    QAction *m_import;
    QAction *m_remove;
    QImage m_cameraPicture;
};
