/*
 * Tests frmCamre, the camera dialog, on a machine with no camera: its opening texts and retry
 * timer, freezing and retaking a frame, the white picture taken with no live frame, how a frame is
 * fitted into the 400×300 picture, and how a kept or cancelled picture reaches the panel of the
 * frmJP editor or frmAddJP dialog that opened it. The dialog is modal, so runCamera plays the
 * user's part from a zero-delay timer that fires while the dialog is open.
 */
#include "prizes/frmaddjp.h"
#include "prizes/frmcamre.h"
#include "prizes/frmjp.h"
#include "prizes/prizepicturepanel.h"
#include "prizetesthelpers.h"
#include "support/scripteddialogs.h"
#include "ui/clsmusic.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace PrizeTest;

namespace
{

QImage solid(QSize size, QColor color)
{
    // One opaque colour, so reading a single pixel shows where that part of the picture came from.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

class FrmCamreTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_fixture;
    TestFolder *m_folder = nullptr;
    ScriptedDialogs *m_dialogs = nullptr;

    // Presses the panel's camera button and plays the user in the camera dialog with `act`.
    // Returns the window the camera was opened over.
    static QWidget *runCamera(PrizePicturePanel *panel, const std::function<void(frmCamre *)> &act)
    {
        QWidget *openedOver = nullptr;
        // The lambda holds locals by reference, so it must run before runCamera returns. It does
        // when the dialog runs its own event loop inside trigger(). If the active modal widget is
        // not a frmCamre, it does nothing and null is returned.
        QTimer::singleShot(0, [&] {
            auto *camera = qobject_cast<frmCamre *>(QApplication::activeModalWidget());
            if (!camera)
                return;
            openedOver = camera->parentWidget();
            act(camera);
        });
        panel->cameraAction()->trigger();
        return openedOver;
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>();
        m_folder = &m_fixture->folder;
        m_dialogs = &m_fixture->dialogs;
    }
    void cleanup() { m_fixture.reset(); }

    void opensDisabledAndRetriesWithoutCamera()
    {
        frmCamre camera;
        QCOMPARE(camera.windowTitle(), QString("拍照"));
        QCOMPARE(camera.okButton()->text(), QString("拍照"));
        QVERIFY(!camera.okButton()->isEnabled());
        QCOMPARE(camera.escButton()->text(), QString("取消"));
        QCOMPARE(camera.infoLabel()->text(), QString("正在开启摄像头..."));
        QVERIFY(camera.timer()->isActive());
        // The camera is retried once a second.
        QCOMPARE(camera.timer()->interval(), 1000);
        QVERIFY(camera.pictureBox()->isHidden());
        // This machine has no camera: the panel says so and the timer keeps trying.
        QTRY_COMPARE_WITH_TIMEOUT(camera.infoLabel()->text(), QString("打开摄像头失败..."), 5000);
        QVERIFY(camera.timer()->isActive());
        QVERIFY(!camera.okButton()->isEnabled());
        camera.openCameraTick();
        QVERIFY(camera.timer()->isActive());
        QVERIFY(m_dialogs->shown.isEmpty());
    }

    void freezeAndRetake()
    {
        frmCamre camera;
        camera.freezeFrame(solid({400, 300}, Qt::blue));
        QCOMPARE(camera.okButton()->text(), QString("保存"));
        QVERIFY(camera.okButton()->isEnabled());
        QCOMPARE(camera.escButton()->text(), QString("重拍"));
        QVERIFY(!camera.pictureBox()->isHidden());
        // Freezing stops the retries, shows the still and plays the shutter sound from the
        // folder's Music/1.wav.
        QVERIFY(!camera.timer()->isActive());
        QCOMPARE(camera.frozenPicture().pixel(10, 10), QColor(Qt::blue).rgb());
        QVERIFY(camera.shutter());
        QCOMPARE(camera.shutter()->Filename(), m_folder->file("Music/1.wav"));

        // In the frozen state the escape button means retake: the dialog goes back to its opening
        // state and the timer runs again.
        camera.escButton()->click();
        QCOMPARE(camera.escButton()->text(), QString("取消"));
        QCOMPARE(camera.okButton()->text(), QString("拍照"));
        QVERIFY(!camera.okButton()->isEnabled());
        QVERIFY(camera.pictureBox()->isHidden());
        QVERIFY(camera.timer()->isActive());
    }

    void takingWithoutLiveFrameGivesWhite()
    {
        frmCamre camera;
        camera.takePicture();
        QCOMPARE(camera.frozenPicture().size(), QSize(400, 300));
        // With no live frame, the picture is 400×300 white; its centre pixel is checked.
        QCOMPARE(camera.frozenPicture().pixel(200, 150), QColor(Qt::white).rgb());
    }

    void composeKeepsWhatTheLiveViewShowed()
    {
        const QImage wide = frmCamre::composeFrozenPicture(solid({800, 300}, Qt::red));
        QCOMPARE(wide.size(), QSize(400, 300));
        // An 800×300 frame is wider for its height than the 400×300 picture, so it does not fill
        // it: white stays above it at y 10, and red shows at the middle row.
        QCOMPARE(wide.pixel(200, 10), QColor(Qt::white).rgb()); // above the scaled frame
        QCOMPARE(wide.pixel(200, 150), QColor(Qt::red).rgb());
        const QImage large = frmCamre::composeFrozenPicture(solid({1280, 960}, Qt::red));
        // 1280×960 has the same 4:3 shape, so red reaches both corners.
        QCOMPARE(large.pixel(2, 2), QColor(Qt::red).rgb());
        QCOMPARE(large.pixel(397, 297), QColor(Qt::red).rgb());
    }

    void keptPictureReachesTheOpener_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("frozen");
        QTest::addColumn<QString>("state");
        QTest::newRow("editor") << "frmJP" << true << "yes";
        QTest::newRow("add dialog") << "frmAddJP" << true << "yes";
        QTest::newRow("kept without a picture") << "frmJP" << false << "no";
    }
    void keptPictureReachesTheOpener()
    {
        QFETCH(QString, opener);
        QFETCH(bool, frozen);
        QFETCH(QString, state);
        m_folder->addPrize(1, "a", 1, 1);
        frmJP editor;
        frmAddJP add(&editor);
        const bool fromAdd = opener == "frmAddJP";
        PrizePicturePanel *panel = fromAdd ? add.picture() : editor.picture();
        PrizePicturePanel *other = fromAdd ? editor.picture() : add.picture();
        // The clipboard is set first and compared at the end to show the camera leaves it alone.
        QApplication::clipboard()->setText("operator's text");
        int result = -1;
        QWidget *openedOver = runCamera(panel, [&](frmCamre *camera) {
            if (frozen) {
                camera->freezeFrame(solid({400, 300}, Qt::magenta));
                camera->okButton()->click();
            } else {
                // Keeping without a frozen frame still accepts the dialog, but the panel stays
                // "no".
                camera->keepPicture();
            }
            result = camera->result();
        });
        QCOMPARE(openedOver, fromAdd ? static_cast<QWidget *>(&add) : &editor);
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(panel->state(), state);
        QCOMPARE(other->state(), QString("no"));
        // The player is hidden only while the panel holds a picture, and the other window's panel
        // is left untouched.
        QCOMPARE(panel->player()->isVisibleTo(panel), state != "yes");
        if (state == "yes")
            QCOMPARE(panel->cameraPicture().pixel(5, 5), QColor(Qt::magenta).rgb());
        QCOMPARE(QApplication::clipboard()->text(), QString("operator's text"));
    }

    // A picture taken, then retaken and cancelled, stays with the camera.
    void cancelHandsNothing()
    {
        m_folder->addPrize(1, "a", 1, 1, {}, {});
        frmJP editor;
        int result = -1;
        runCamera(editor.picture(), [&](frmCamre *camera) {
            camera->freezeFrame(solid({400, 300}, Qt::magenta));
            camera->escButton()->click();
            // The first click retakes and the second cancels, so the dialog is rejected and the
            // frozen shot is never handed over.
            camera->escButton()->click();
            result = camera->result();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(editor.picture()->state(), QString("no"));
        QVERIFY(editor.picture()->player()->isVisibleTo(&editor));
    }

    void editorCameraButtonOpensCameraForItself()
    {
        m_folder->addPrize(1, "a", 1, 1);
        frmJP editor;
        QWidget *openedOver = runCamera(editor.picture(), [](frmCamre *camera) {
            camera->freezeFrame(solid({400, 300}, Qt::cyan));
            camera->keepPicture();
        });
        QCOMPARE(openedOver, &editor);
        QCOMPARE(editor.picture()->state(), QString("yes"));
        // Saving the selected prize 1 stores its camera picture as Photos\JP1.jpg and writes that
        // file.
        editor.saveSelected();
        QCOMPARE(db().query("SELECT JPPhoto FROM JPList").text("JPPhoto"),
                 QString("Photos\\JP1.jpg"));
        QVERIFY(QFile::exists(m_folder->file("Photos/JP1.jpg")));
    }
};

QTEST_MAIN(FrmCamreTest)
#include "tst_frmcamre.moc"
