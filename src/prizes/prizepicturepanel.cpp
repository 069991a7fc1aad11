/*
 * Builds the picture frame that the prize editor and the add-prize dialog share; Kind changes only
 * the title, the left margin, the button captions and one separator. A picture file is shown in
 * the picture-view movie by setting its vbAddImg variable. A camera shot is shown in the label
 * beneath the movie, with the movie hidden. The hidden read-only line edit holds the state that
 * state() returns: PrizePicture::none, PrizePicture::camera with the image kept in
 * m_cameraPicture, or a file path. The three toolbar actions lead to openCamera, importPicture and
 * removePicture, and each of these updates the display and the state together.
 */
#include "prizes/prizepicturepanel.h"

#include "core/design/twips.h"
#include "core/prizes/prizepicture.h"
#include "movies/flashhost.h"
#include "prizes/frmcamre.h"
#include "ui/dialogservice.h"
#include "ui/session.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{

// The picture area within the frame, in twips.
constexpr int editorLeft = 120;
constexpr int addDialogLeft = 50;
constexpr int areaTop = 240;
constexpr int pictureWidth = 2775;
constexpr int pictureHeight = 2055;
constexpr int playerHeight = 2205;
// Pixel sizes come from integer division of these twip values by twipsPerPixel, so any remainder
// is dropped.
constexpr int twips = twipsPerPixel;

} // namespace

PrizePicturePanel::PrizePicturePanel(Kind kind, QWidget *parent)
    : QGroupBox(kind == Kind::Editor ? tr("图片编辑") : tr("奖品图片"), parent)
{
    setObjectName(QStringLiteral("frm1"));
    setAccessibleName(title());
    const int left = kind == Kind::Editor ? editorLeft : addDialogLeft;

    // The frame's title takes the top of the area's documented offset.
    auto *column = new QVBoxLayout(this);
    // Only a quarter of areaTop, in pixels, is kept as the top margin; the bottom margin is a
    // fixed 6 pixels.
    column->setContentsMargins(left / twips, areaTop / twips / 4, left / twips, 6);
    auto *area = new QWidget(this);
    // The area is as tall as the player, which is taller than the picture box, so the player's
    // extra strip below the picture stays inside the area.
    area->setFixedSize(pictureWidth / twips, playerHeight / twips);
    column->addWidget(area);

    m_imgBox = new QLabel(area);
    m_imgBox->setObjectName(QStringLiteral("imgBox"));
    m_imgBox->setAccessibleName(tr("奖品图片"));
    m_imgBox->setScaledContents(true);
    m_imgBox->setGeometry(0, 0, pictureWidth / twips, pictureHeight / twips);

    m_player = new FlashHost(area, QStringLiteral("imgView"));
    // Move is given the twip values directly, while the label's geometry above was converted to
    // pixels.
    m_player->Move(0, 0, pictureWidth, playerHeight);
    m_player->setMovie(session().AppPath + QStringLiteral("sys/") + MovieFiles::pictureView);
    m_player->setVisible(true);

    // Every panel starts in the no-picture state.
    m_txtPhoto = new QLineEdit(PrizePicture::none, this);
    m_txtPhoto->setObjectName(QStringLiteral("txtPhoto"));
    m_txtPhoto->setReadOnly(true);
    m_txtPhoto->hide();

    m_toolPhoto = new QToolBar(this);
    m_toolPhoto->setObjectName(QStringLiteral("toolPhoto"));
    m_toolPhoto->setAccessibleName(tr("图片工具栏"));
    m_toolPhoto->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_camera = m_toolPhoto->addAction(kind == Kind::Editor ? tr("拍照 ") : tr("拍照"));
    m_import = m_toolPhoto->addAction(tr("导入"));
    if (kind == Kind::AddDialog)
        m_toolPhoto->addSeparator();
    m_remove = m_toolPhoto->addAction(kind == Kind::Editor ? tr("删除") : tr("清除"));
    column->addWidget(m_toolPhoto);

    connect(m_camera, &QAction::triggered, this, &PrizePicturePanel::openCamera);
    connect(m_import, &QAction::triggered, this, &PrizePicturePanel::importPicture);
    connect(m_remove, &QAction::triggered, this, &PrizePicturePanel::removePicture);
}

QString PrizePicturePanel::state() const
{
    return m_txtPhoto->text();
}

void PrizePicturePanel::showInPlayer(const QString &path)
{
    m_player->SetVariable(QStringLiteral("vbAddImg"), path);
    m_player->setVisible(true);
}

void PrizePicturePanel::showFile(const QString &path)
{
    showInPlayer(path);
    // The player receives the path as it is, even when it is empty; only the stored state turns an
    // empty path into none.
    m_txtPhoto->setText(path.isEmpty() ? PrizePicture::none : path);
}

void PrizePicturePanel::openCamera()
{
    frmCamre camera(window());
    // Only an accepted dialog with a non-null frozen picture changes anything; cancelling keeps
    // the current picture and state.
    if (camera.exec() == QDialog::Accepted && !camera.frozenPicture().isNull())
        acceptCameraPicture(camera.frozenPicture());
}

void PrizePicturePanel::importPicture()
{
    // The chosen name is trimmed, so a name made only of spaces counts as a cancel.
    const QString chosen =
        dialogs()
            .openFileName(window(), PrizePicture::fileDialogTitle(), PrizePicture::fileFilter())
            .trimmed();
    if (chosen.isEmpty())
        return;
    // A file that is no picture would leave the prize with a picture nobody can see.
    if (const QString problem = PrizePicture::checkReadableImage(chosen); !problem.isEmpty()) {
        showWarning(window(), problem);
        return;
    }
    // Importing leaves m_cameraPicture and the label as they are, but the state then names the
    // file and the player is shown again over the label.
    showFile(chosen);
}

void PrizePicturePanel::removePicture()
{
    // Clears all three places a picture can live: the label, the kept camera image and, through
    // showFile, the player and the state.
    m_imgBox->clear();
    m_cameraPicture = QImage();
    showFile(QString());
}

void PrizePicturePanel::acceptCameraPicture(const QImage &picture)
{
    m_cameraPicture = picture;
    m_imgBox->setPixmap(QPixmap::fromImage(picture));
    // The player was created after the label in the same area, so hiding it uncovers the label
    // beneath.
    m_player->setVisible(false);
    m_txtPhoto->setText(PrizePicture::camera);
}

void PrizePicturePanel::setEditable(bool enabled)
{
    // Only the toolbar actions change; the picture and its state stay as they are.
    for (QAction *a : {m_camera, m_import, m_remove})
        a->setEnabled(enabled);
}
