#pragma once

#include <QDialog>
#include <QImage>

#include <memory>

class clsMusic;
class QCamera;
class QLabel;
class QMediaCaptureSession;
class QPushButton;
class QTimer;
class QVideoWidget;

// Takes a prize picture with the camera: live picture, "拍照" freezes a frame with the
// shutter sound, "保存" accepts it for the opener to take, "重拍" goes live again.
class frmCamre : public QDialog
{
    Q_OBJECT

public:
    static constexpr int areaWidth = 400;
    static constexpr int areaHeight = 300;
    static constexpr int openDelayMs = 1000;

    explicit frmCamre(QWidget *parent = nullptr);
    ~frmCamre() override;

    // Timer1's tick: opens the camera, or says it failed and tries again a second later.
    void openCameraTick();
    // "拍照" with the current live frame.
    void takePicture();
    // Freezes the given frame as if the camera had delivered it.
    void freezeFrame(const QImage &frame);
    // "保存": keeps the frozen picture and closes, accepted.
    void keepPicture();
    // "重拍": back to opening the camera.
    void retake();

    // The picture handed over: the frame scaled into the 400 x 300 area over white.
    static QImage composeFrozenPicture(const QImage &frame);

    QPushButton *okButton() const { return m_cmdOk; }
    QPushButton *escButton() const { return m_cmdEsc; }
    QLabel *infoLabel() const { return m_labInfo; }
    QLabel *pictureBox() const { return m_picBox; }
    QTimer *timer() const { return m_timer1; }
    // The picture taken; null until a frame was frozen.
    QImage frozenPicture() const { return m_frozen; }
    // The player of the latest shutter sound; nullptr before the first picture.
    const clsMusic *shutter() const { return m_shutter.get(); }

protected:
    void done(int result) override;

private:
    bool openCapture();
    void closeCapture();
    void showCameraFailure();

    QWidget *m_picPhoto;
    QLabel *m_labInfo;
    QLabel *m_picBox;
    QPushButton *m_cmdOk;
    QPushButton *m_cmdEsc;
    QTimer *m_timer1;
    int m_ticks = 0;
    QCamera *m_camera = nullptr;
    QMediaCaptureSession *m_session = nullptr;
    QVideoWidget *m_video = nullptr;
    std::unique_ptr<clsMusic> m_shutter;
    QImage m_frozen;
};
