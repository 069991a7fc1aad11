/*
 * A camera dialog for prize pictures. The constructor builds a black 400×300 area holding a status
 * label and a hidden picture label, plus two buttons whose current captions decide what they do.
 * It then starts a one-second timer. Each tick opens the default camera into a video widget:
 * success stops the timer and enables "拍照", failure shows a message and the timer keeps retrying.
 * Taking a picture plays the shutter, freezes the frame into m_frozen, closes the camera and turns
 * the buttons into "保存" and "重拍". Every open, done and the destructor first release any capture,
 * so at most one camera is held.
 */
#include "prizes/frmcamre.h"

#include "prizes/dialogparts.h"
#include "ui/clsmusic.h"
#include "ui/modfunction.h"
#include "ui/session.h"

#include <QCamera>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace
{

QString takeCaption()
{
    return frmCamre::tr("拍照");
}
QString keepCaption()
{
    return frmCamre::tr("保存");
}
QString cancelCaption()
{
    return frmCamre::tr("取消");
}
QString retakeCaption()
{
    return frmCamre::tr("重拍");
}
// This is a relative path, resolved by hostPath inside the Music folder.
const QString shutterSound = QStringLiteral("Music\\1.wav");

// The accessible name follows the caption, because a button's caption is also what selects its
// action.
void setCaption(QPushButton *button, const QString &caption)
{
    button->setText(caption);
    button->setAccessibleName(caption);
}

} // namespace

frmCamre::frmCamre(QWidget *parent) : QDialog(parent)
{
    setUpFixedDialog(this, QStringLiteral("frmCamre"), tr("拍照"));

    m_picPhoto = new QWidget(this);
    m_picPhoto->setObjectName(QStringLiteral("picPhoto"));
    m_picPhoto->setAccessibleName(tr("摄像头画面"));
    m_picPhoto->setFixedSize(areaWidth, areaHeight);
    m_picPhoto->setAutoFillBackground(true);
    // A black window colour with auto-fill keeps the area black until a live frame arrives.
    QPalette black = m_picPhoto->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_picPhoto->setPalette(black);

    m_labInfo = new QLabel(tr("正在开启摄像头..."), m_picPhoto);
    m_labInfo->setObjectName(QStringLiteral("labInfo"));
    m_labInfo->setAccessibleName(tr("摄像头状态"));
    m_labInfo->setStyleSheet(QStringLiteral("color: #A0A0A0;"));
    m_labInfo->setAlignment(Qt::AlignCenter);
    m_labInfo->setGeometry(0, 0, areaWidth, areaHeight);

    // The picture label covers the same area as the live view and stays hidden until a frame is
    // frozen.
    m_picBox = new QLabel(m_picPhoto);
    m_picBox->setObjectName(QStringLiteral("picBox"));
    m_picBox->setAccessibleName(tr("拍摄的图片"));
    m_picBox->setStyleSheet(QStringLiteral("background: white;"));
    m_picBox->setGeometry(0, 0, areaWidth, areaHeight);
    m_picBox->hide();

    m_cmdOk = makeButton(this, takeCaption(), QStringLiteral("cmdOk"));
    m_cmdEsc = makeButton(this, cancelCaption(), QStringLiteral("cmdEsc"));
    // "拍照" stays disabled until a tick has opened the camera.
    m_cmdOk->setEnabled(false);

    auto *column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(m_picPhoto);
    column->addLayout(buttonRow({m_cmdOk, m_cmdEsc}));

    m_timer1 = new QTimer(this);
    m_timer1->setInterval(openDelayMs);
    connect(m_timer1, &QTimer::timeout, this, &frmCamre::openCameraTick);
    connect(m_cmdOk, &QPushButton::clicked, this, [this] {
        // Each button chooses its action by comparing its caption with the same tr() text. The
        // first either takes or keeps the picture; the second either retakes or cancels.
        if (m_cmdOk->text() == takeCaption())
            takePicture();
        else
            keepPicture();
    });
    connect(m_cmdEsc, &QPushButton::clicked, this, [this] {
        if (m_cmdEsc->text() == retakeCaption())
            retake();
        else
            reject();
    });

    adjustSize();
    CenterOnMain(this);
    // The first attempt to open the camera comes one openDelayMs after construction.
    m_timer1->start();
}

frmCamre::~frmCamre()
{
    closeCapture();
}

void frmCamre::openCameraTick()
{
    ++m_ticks;
    if (m_ticks < 1)
        return;
    // On failure the timer keeps running, so the next tick, one openDelayMs later, tries again.
    if (!openCapture()) {
        showCameraFailure();
        return;
    }
    m_ticks = 0;
    m_timer1->stop();
    m_cmdOk->setEnabled(true);
}

bool frmCamre::openCapture()
{
    // Any earlier capture is released first, so a repeated open never leaves two cameras running.
    closeCapture();
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    // With no default video input this returns false, and the tick shows the failure.
    if (device.isNull())
        return false;
    m_camera = new QCamera(device, this);
    m_session = new QMediaCaptureSession(this);
    // Created after the two labels inside the area, the video widget stacks above them.
    m_video = new QVideoWidget(m_picPhoto);
    m_video->setObjectName(QStringLiteral("capture"));
    m_video->setAccessibleName(tr("摄像头画面"));
    m_video->setGeometry(0, 0, areaWidth, areaHeight);
    m_session->setCamera(m_camera);
    m_session->setVideoOutput(m_video);
    // The camera may still fail once started (busy, unplugged): then try again. Queued, so
    // an error raised inside start() cannot pull the capture away under this function.
    connect(
        m_camera, &QCamera::errorOccurred, this,
        [this] {
            closeCapture();
            showCameraFailure();
            m_cmdOk->setEnabled(false);
            // Restarting the timer sends the dialog back to retrying once a second, with "拍照"
            // disabled meanwhile.
            m_timer1->start();
        },
        Qt::QueuedConnection);
    // true is returned once start is called. A failure that comes later arrives through the queued
    // error handler above.
    m_camera->start();
    m_video->show();
    return true;
}

void frmCamre::closeCapture()
{
    // Deleted later: this also runs from the camera's own error signal.
    if (m_camera) {
        // Disconnecting first stops the error handler from running again for a camera that is
        // being torn down.
        m_camera->disconnect(this);
        m_camera->stop();
        m_camera->deleteLater();
    }
    if (m_video)
        m_video->hide();
    // The session and video widget are also deleted later, for the same reason as the camera.
    for (QObject *o : std::initializer_list<QObject *>{m_session, m_video}) {
        if (o)
            o->deleteLater();
    }
    // The cleared pointers make a second call harmless; done, the destructor, openCapture and the
    // error handler all call this.
    m_session = nullptr;
    m_camera = nullptr;
    m_video = nullptr;
}

void frmCamre::showCameraFailure()
{
    m_labInfo->setText(tr("打开摄像头失败..."));
}

void frmCamre::takePicture()
{
    QImage frame;
    // Without a live video widget the frame stays null, and composeFrozenPicture then gives a
    // plain white picture.
    if (m_video)
        frame = m_video->videoSink()->videoFrame().toImage();
    freezeFrame(frame);
}

void frmCamre::freezeFrame(const QImage &frame)
{
    // Each picture gets a new player. The unique_ptr deletes the one from the previous shot.
    m_shutter = std::make_unique<clsMusic>();
    m_shutter->setFilename(hostPath(shutterSound, StoredPath::Folder::Music));
    m_shutter->Play();

    m_frozen = composeFrozenPicture(frame);
    m_picBox->setPixmap(QPixmap::fromImage(m_frozen));
    m_picBox->show();
    // Raising puts the frozen picture above the video widget, which is only deleted later.
    m_picBox->raise();
    closeCapture();
    // Stopping the timer keeps a retry, restarted by a queued camera error, from reopening the
    // camera over the frozen picture.
    m_timer1->stop();
    setCaption(m_cmdOk, keepCaption());
    setCaption(m_cmdEsc, retakeCaption());
    // This is enabled explicitly because freezeFrame can be called when the camera never opened
    // and the button is still disabled.
    m_cmdOk->setEnabled(true);
}

QImage frmCamre::composeFrozenPicture(const QImage &frame)
{
    QImage picture(areaWidth, areaHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (!frame.isNull()) {
        // As the live view showed it: scaled to fit, aspect kept, centred.
        const QSize shown = frame.size().scaled(areaWidth, areaHeight, Qt::KeepAspectRatio);
        const QRect target(
            QPoint((areaWidth - shown.width()) / 2, (areaHeight - shown.height()) / 2), shown);
        QPainter p(&picture);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, frame);
    }
    return picture;
}

void frmCamre::keepPicture()
{
    accept();
}

void frmCamre::retake()
{
    setCaption(m_cmdEsc, cancelCaption());
    setCaption(m_cmdOk, takeCaption());
    // "拍照" is disabled again until the next tick reopens the camera.
    m_cmdOk->setEnabled(false);
    m_picBox->hide();
    m_timer1->start();
}

void frmCamre::done(int result)
{
    // The timer stops and the capture closes before the base class finishes, so no tick can reopen
    // the camera after the dialog has closed.
    m_timer1->stop();
    closeCapture();
    QDialog::done(result);
}
