#include "designwindow.h"

#include "core/design/backgroundstep.h"
#include "core/design/designdocument.h"
#include "core/design/designlayout.h"
#include "core/design/elementcommands.h"

#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolBar>

// The designer window against a recording canvas movie: what it sends, how it answers the
// canvas, and what saving and closing do to the design files.
class FrmDesignTest : public QObject
{
    Q_OBJECT

private slots:
    // The toolbar's buttons in order, separators as "|", and what is available while loading
    // and once the design is shown.
    void toolbarAndLoadingState()
    {
        DesignWindow w;
        w.create();
        QStringList captions;
        for (QAction *a : w.window->findChild<QToolBar *>("tbToolBar")->actions())
            captions << (a->isSeparator() ? QStringLiteral("|") : a->text());
        QCOMPARE(captions.join(' '), QStringLiteral("| 返回 保存 | 文字 图片 滚屏 背景 | 复制 粘贴 "
                                                    "删除 上移 下移 | 撤销 重做"));
        // Icons beside the captions: the desktop theme's or our own, which all draw.
        for (QAction *a : w.window->findChild<QToolBar *>("tbToolBar")->actions())
            QVERIFY2(a->isSeparator() || !a->icon().pixmap(16).isNull(), qPrintable(a->text()));
        const QFileInfoList own = QDir(":/designer/icons").entryInfoList();
        QCOMPARE(own.size(), 13);
        for (const QFileInfo &file : own)
            QVERIFY2(!QIcon(file.filePath()).pixmap(16).isNull(), qPrintable(file.fileName()));
        QCOMPARE(w.action("cmdSave")->toolTip(), QStringLiteral("保存当前改动数据"));
        QCOMPARE(w.action("cmdUp")->toolTip(), QStringLiteral("将所选对象往上移一层"));
        QVERIFY(!w.window->isLoaded());
        QVERIFY(!w.action("cmdSave")->isEnabled());
        QVERIFY(w.action("cmdBack")->isEnabled());

        w.window->show();
        QVERIFY(QTest::qWaitFor([&] { return w.window->isLoaded(); }));
        QVERIFY(!w.window->findChild<QWidget *>("picInfoBox")->isVisible());
        QVERIFY(w.window->objMainFlash()->isVisible());
        QVERIFY(!w.window->DesignModified());
        QVERIFY(!w.action("cmdUndo")->isEnabled());
        QVERIFY(!w.action("cmdRedo")->isEnabled());
        QVERIFY(QFile::exists(w.workFile()));
    }

    // Opening sends the zoom, then every element in depth order, then the background.
    void loadSequence()
    {
        DesignWindow w;
        QVERIFY(w.open());
        const QString app = session().AppPath;
        const QList<QPair<QString, QString>> expected{
            {"autoSize", "100"},
            {"ClsPage", "yes"},
            {"vbAddJpBox", "ssm_jpbox|560|170|800|780|1|WenQuanYi Micro Hei|0xFFE7A0|48|true|"
                           "false|false"},
        };
        const auto sent = w.movie->variables;
        QVERIFY(sent.size() > expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(sent[i], expected[i]);
        const QStringList names = w.movie->names();
        // A design larger than the window's canvas box is shown whole at the fit zoom.
        QCOMPARE(names.mid(names.size() - 4),
                 QStringList({"getAsDepth", "setAsBgColor", "autoSize", "setAsBgImg"}));
        QCOMPARE(w.movie->valuesOf("setAsBgColor"), QStringList{"1920|1080|0x8B0000"});
        QCOMPARE(w.movie->valuesOf("setAsBgImg"),
                 QStringList{app + "Skin/Src/sys_bg.jpg|2|1|1920|1080"});
        // The designer sends the system texts with their stored content.
        QVERIFY(w.movie->valuesOf("vbAddTxt").join('\n').contains("false|txt_jpname|3|600|670|"));
        // The ticker shows its key placeholders: the keys are named only on the stage.
        QVERIFY(
            w.movie->valuesOf("vbAddStxt").join('\n').contains("按{开始键}开始抽奖, 再按{停止键}"));
        QCOMPARE(w.window->MrealW, 1920 * 15);
        QCOMPARE(w.window->MrealH, 1080 * 15);
    }

    // The canvas's reports: selections and changes, their errors, and what is stored.
    void canvasReports()
    {
        DesignWindow w;
        QVERIFY(w.open());
        w.command("selObj", "img_jppic|660|210|600");
        QCOMPARE(w.dialogs.lastText(), QStringLiteral("参数传递错误,数组数量少于5"));
        QCOMPARE(w.dialogs.shown.last().title, QStringLiteral("错误"));
        QVERIFY(w.window->SelectedName().isEmpty());

        w.command("selObj", " img_jppic |660|210|600|420|2");
        QCOMPARE(w.window->SelectedName(), QStringLiteral("img_jppic"));
        QCOMPARE(w.panelText("txtX"), QStringLiteral("660"));
        QCOMPARE(w.panelText("txtH"), QStringLiteral("420"));

        const int messages = int(w.dialogs.shown.size());
        w.command("ObjChang", "txt_jpname|10|abc");
        QCOMPARE(w.dialogs.lastText(), QStringLiteral("坐标数据错误,非数字类型"));
        QCOMPARE(w.dialogs.shown.last().title, QStringLiteral("警告"));
        QCOMPARE(w.dialogs.shown.last().icon, QMessageBox::Critical);
        QCOMPARE(DesignWindow::geometryIn(w.workFile(), "txt_jpname").mid(0, 2),
                 QList<qint64>({600, 670}));
        QVERIFY(!w.window->DesignModified());

        w.command("ObjChang", "img_jppic|700|220|300|200|2");
        QCOMPARE(DesignWindow::geometryIn(w.workFile(), "img_jppic"),
                 QList<qint64>({700, 220, 300, 200}));
        QCOMPARE(w.panelText("txtW"), QStringLiteral("300"));
        QVERIFY(w.window->DesignModified());

        w.command("ObjChang", "txt_jpname|5|6");
        QCOMPARE(DesignWindow::geometryIn(w.workFile(), "txt_jpname").mid(0, 3),
                 QList<qint64>({5, 6, 720}));
        // The prize box is stored like a picture, so a drag of it is never lost.
        w.command("ObjChang", "ssm_jpbox|10|20|500|400|1");
        QCOMPARE(DesignWindow::geometryIn(w.workFile(), "ssm_jpbox"),
                 QList<qint64>({10, 20, 500, 400}));

        w.command("setVbDepth", "12");
        QCOMPARE(w.window->DepthBase(), 12);
        w.command("noSuchCommand", "x");
        w.command("selObj", "  ");
        QVERIFY(w.window->SelectedName().isEmpty());
        QVERIFY(w.panelText("txtX").isEmpty());
        QCOMPARE(w.dialogs.shown.size(), messages + 1);

        w.command("msg", "hello");
        QVERIFY(w.dialogs.lastText().startsWith(QStringLiteral("AS返回消息：hello时间：")));
        QCOMPARE(w.dialogs.shown.last().icon, QMessageBox::NoIcon);
        // Nothing of this reached the design itself.
        QCOMPARE(DesignWindow::geometryIn(w.designFile(), "img_jppic"),
                 QList<qint64>({660, 210, 600, 420}));
    }

    // A refreshed element is re-sent from its row, or removed when its row is gone.
    void refreshElement()
    {
        DesignWindow w;
        QVERIFY(w.open());
        w.sentSince();
        w.window->RefreshElement("sst_tool");
        QCOMPARE(w.sentSince(),
                 (QList<QPair<QString, QString>>{{"vbAddToolbar", "sst_tool|1500|920|7"}}));
        w.window->RefreshElement("img_gone00000000000000");
        QCOMPARE(w.sentSince(),
                 (QList<QPair<QString, QString>>{{"delObj", "img_gone00000000000000"}}));
        QVERIFY(w.window->DesignModified());
    }

    // Zoom entries, a typed entry that is not a number, and the canvas's place in its box.
    void zoomAndScrolling()
    {
        DesignWindow w;
        QVERIFY(w.open());
        w.window->resize(1000, 700);
        auto *combo = w.window->findChild<QComboBox *>("comboSize");
        auto *xBar = w.window->findChild<QScrollBar *>("xBar");
        auto *box = w.window->findChild<QWidget *>("picMainBox");
        FlashHost *canvas = w.window->objMainFlash();

        w.sentSince();
        combo->setCurrentIndex(3);
        emit combo->textActivated(combo->currentText());
        QCOMPARE(w.sentSince(), (QList<QPair<QString, QString>>{{"autoSize", "25"}}));
        QCOMPARE(canvas->size(), QSize(480, 270));
        QVERIFY(!xBar->isEnabled());
        QCOMPARE(canvas->x(), (box->width() - 480) / 2);

        combo->setCurrentIndex(0);
        emit combo->textActivated(combo->currentText());
        QVERIFY(xBar->isEnabled());
        QCOMPARE(canvas->x(), 0);
        xBar->setValue(100);
        QCOMPARE(canvas->x(), -((1920 - box->width()) * 15 + 100) / 15);

        combo->setEditText("abc%");
        emit combo->textActivated(combo->currentText());
        QCOMPARE(w.sentSince().last(), (QPair<QString, QString>{"autoSize", "100"}));
        QCOMPARE(canvas->width(), 1920);
    }

    // Until the operator picks a zoom, a design that does not fit the canvas box is shown at
    // the fit zoom, which follows the window's size; a picked zoom stays as it is.
    void fitZoomFollowsWindow()
    {
        DesignWindow w;
        QVERIFY(w.open());
        auto *combo = w.control<QComboBox>("comboSize");
        auto *box = w.control<QWidget>("picMainBox");
        FlashHost *canvas = w.window->objMainFlash();
        const auto zoomShown = [&] { return w.movie->valuesOf("autoSize").last().toInt(); };
        const auto fitsBox = [&] {
            return canvas->width() <= box->width() && canvas->height() <= box->height() &&
                   canvas->x() >= 0 && canvas->y() >= 0;
        };

        // A laptop's 1366 x 768 screen.
        w.window->resize(DesignLayout::openingSize({1366, 768}, {1366, 738}));
        QCOMPARE(combo->currentText(), QStringLiteral("适合窗口"));
        QVERIFY(fitsBox());
        QCOMPARE(zoomShown(), DesignLayout::fitZoom(box->size(), {1920, 1080}));
        QCOMPARE(canvas->width(), 1920 * zoomShown() / 100);
        QVERIFY2(zoomShown() > 50, qPrintable(QString::number(zoomShown())));
        QVERIFY(!w.control<QScrollBar>("xBar")->isEnabled());

        w.window->resize(900, 600);
        QVERIFY(fitsBox());
        QCOMPARE(zoomShown(), DesignLayout::fitZoom(box->size(), {1920, 1080}));

        // Room for the whole design at 100 %.
        w.window->resize(2600, 1500);
        QCOMPARE(combo->currentText(), QStringLiteral("100%"));
        QCOMPARE(canvas->size(), QSize(1920, 1080));

        combo->setCurrentIndex(2);
        emit combo->textActivated(combo->currentText());
        w.window->resize(900, 600);
        QCOMPARE(combo->currentText(), QStringLiteral("50%"));
        QCOMPARE(canvas->size(), QSize(960, 540));

        combo->setCurrentIndex(combo->findText(QStringLiteral("适合窗口")));
        emit combo->textActivated(combo->currentText());
        QVERIFY(fitsBox());
        w.window->resize(1100, 700);
        QVERIFY(fitsBox());
        QCOMPARE(zoomShown(), DesignLayout::fitZoom(box->size(), {1920, 1080}));
    }

    // The right button and the menu key pop up the designer's menus, never the canvas's own;
    // the last place pointed at is kept for pasting.
    void canvasMenus()
    {
        DesignWindow w;
        QVERIFY(w.open());
        QWidget *canvas = w.movie->widget();
        auto *adminMenu = w.window->findChild<QMenu *>("muAdminObj");
        auto *moreMenu = w.window->findChild<QMenu *>("muMoreSet");

        QTest::mousePress(canvas, Qt::RightButton, {}, QPoint(40, 30));
        QVERIFY(moreMenu->isVisible());
        QVERIFY(!adminMenu->isVisible());
        moreMenu->hide();
        QTest::mouseRelease(canvas, Qt::RightButton, {}, QPoint(41, 31));
        QCOMPARE(w.window->lastMouse(), QPoint(41, 31));

        w.command("selObj", "img_jppic|660|210|600|420|2");
        QTest::keyClick(canvas, Qt::Key_Menu);
        QVERIFY(adminMenu->isVisible());
        adminMenu->hide();

        // A move without a button reaches only a canvas that tracks the mouse, as the real one.
        canvas->setMouseTracking(true);
        QMouseEvent move(QEvent::MouseMove, QPointF(70, 80), canvas->mapToGlobal(QPointF(70, 80)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
        QCOMPARE(w.window->lastMouse(), QPoint(70, 80));
    }

    // A move is one undo step; undo and redo rewrite the working copy and the canvas.
    void undoAndRedo()
    {
        DesignWindow w;
        QVERIFY(w.open());
        w.command("ObjChang", "img_jppic|700|220|300|200|2");
        QVERIFY(w.action("cmdUndo")->isEnabled());
        w.sentSince();
        w.action("cmdUndo")->trigger();
        QCOMPARE(DesignWindow::geometryIn(w.workFile(), "img_jppic"),
                 QList<qint64>({660, 210, 600, 420}));
        const auto undone = w.sentSince();
        QCOMPARE(undone.size(), 1);
        QCOMPARE(undone[0].first, QStringLiteral("vbAddImg"));
        QVERIFY(undone[0].second.startsWith("false|img_jppic|2|660|210|600|420|"));
        QVERIFY(w.action("cmdRedo")->isEnabled());
        w.action("cmdRedo")->trigger();
        QCOMPARE(DesignWindow::geometryIn(w.workFile(), "img_jppic"),
                 QList<qint64>({700, 220, 300, 200}));
        // The same geometry again is no step.
        w.command("ObjChang", "img_jppic|700|220|300|200|2");
        QCOMPARE(w.window->document()->undoStack().count(), 1);
    }

    // Saving puts the working copy over the design and keeps the undo history.
    void saveKeepsUndo()
    {
        DesignWindow w;
        QVERIFY(w.open());
        w.command("ObjChang", "sst_tool|100|200");
        QVERIFY(w.window->save());
        QCOMPARE(DesignWindow::geometryIn(w.designFile(), "sst_tool").mid(0, 2),
                 QList<qint64>({100, 200}));
        QVERIFY(!w.window->DesignModified());
        QVERIFY(w.action("cmdUndo")->isEnabled());
        QVERIFY(QFile::exists(w.workFile()));
    }

    // Closing: without changes nothing is asked; Yes saves and deletes the files of deleted
    // pictures; No keeps the design and deletes the pictures added meanwhile.
    void closing_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("expectedX");
        QTest::newRow("no change") << false << int(QMessageBox::Yes) << 1500;
        QTest::newRow("yes") << true << int(QMessageBox::Yes) << 42;
        QTest::newRow("no") << true << int(QMessageBox::No) << 1500;
    }
    void closing()
    {
        QFETCH(bool, change);
        QFETCH(int, answer);
        QFETCH(int, expectedX);
        DesignWindow w;
        QVERIFY(w.open());
        const QByteArray before = bytesOf(w.designFile());
        const QString added = w.folder.file("Skin/Src/added.png");
        const QString deleted = w.folder.file("Skin/Src/deleted.png");
        QImage(4, 4, QImage::Format_RGB32).save(added);
        QImage(4, 4, QImage::Format_RGB32).save(deleted);
        w.window->files().addDeleteOnDiscard("Skin\\Src\\added.png");
        w.window->files().addDeleteOnSave("Skin\\Src\\deleted.png");
        // The added picture is shown by an element, as the copy of an added picture is.
        w.window->document()->workDb().exec(
            "INSERT INTO LuckSkin (ObjName, ObjType, ObjDepth, ObjX, ObjY,"
            " ImgPath) VALUES (?, ?, ?, ?, ?, ?)",
            {"img_added", "vbAddImg", 99, 0, 0, "Skin\\Src\\added.png"});
        if (change)
            w.command("ObjChang", "sst_tool|42|43");
        const int messages = int(w.dialogs.shown.size());
        w.dialogs.answers.enqueue(QMessageBox::StandardButton(answer));
        w.window->close();
        QVERIFY(!w.window->isVisible());
        if (change) {
            QCOMPARE(w.dialogs.shown.size(), messages + 1);
            QCOMPARE(w.dialogs.lastText(), QStringLiteral("是否保存修改内容?"));
        } else {
            QCOMPARE(w.dialogs.shown.size(), messages);
            QCOMPARE(bytesOf(w.designFile()), before);
        }
        QCOMPARE(DesignWindow::geometryIn(w.designFile(), "sst_tool").value(0), expectedX);
        QVERIFY(!QFile::exists(w.workFile()));
        const bool saved = change && answer == QMessageBox::Yes;
        const bool discarded = change && answer == QMessageBox::No;
        QCOMPARE(QFile::exists(deleted), !saved);
        QCOMPARE(QFile::exists(added), !discarded);
    }

    // A save that fails says why and keeps everything: the design, the working copy, the
    // lists, the unsaved state; closing with Yes then leaves the designer open.
    void failedSave()
    {
        DesignWindow w;
        QVERIFY(w.open());
        const QString deleted = w.folder.file("Skin/Src/deleted.png");
        QImage(4, 4, QImage::Format_RGB32).save(deleted);
        w.window->files().addDeleteOnSave("Skin\\Src\\deleted.png");
        w.command("ObjChang", "sst_tool|42|43");
        // A folder in the design's place cannot be replaced, whoever runs the test.
        QVERIFY(QFile::remove(w.designFile()));
        QVERIFY(QDir().mkpath(w.designFile() + "/keep"));

        QVERIFY(!w.window->save());
        QVERIFY(w.dialogs.lastText().startsWith(QStringLiteral("保存失败")));
        QVERIFY(w.window->DesignModified());
        QVERIFY(QFile::exists(deleted));
        QCOMPARE(DesignWindow::geometryIn(w.workFile(), "sst_tool").value(0), 42);

        w.dialogs.answers.enqueue(QMessageBox::Yes);
        w.window->close();
        QVERIFY(w.window->isVisible());
        QVERIFY(QFile::exists(w.workFile()));

        QVERIFY(QDir(w.designFile()).removeRecursively());
        w.dialogs.answers.enqueue(QMessageBox::Yes);
        w.window->close();
        QVERIFY(!w.window->isVisible());
        QCOMPARE(DesignWindow::geometryIn(w.designFile(), "sst_tool").value(0), 42);
    }

    // A working copy left by a crash is offered back, never silently overwritten.
    void recoverWorkingCopy_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("expectedX");
        QTest::newRow("recover") << int(QMessageBox::Yes) << 77;
        QTest::newRow("drop") << int(QMessageBox::No) << 1500;
    }
    void recoverWorkingCopy()
    {
        QFETCH(int, answer);
        QFETCH(int, expectedX);
        DesignWindow w;
        QVERIFY(QFile::copy(w.designFile(), w.workFile()));
        Database::open(w.workFile())
            .exec("UPDATE LuckSkin SET ObjX = 77 WHERE ObjName = ?", {"sst_tool"});
        w.dialogs.answers.enqueue(QMessageBox::StandardButton(answer));
        QVERIFY(w.open());
        QVERIFY(w.dialogs.lastText().contains(QStringLiteral("是否恢复")));
        QCOMPARE(DesignWindow::geometryIn(w.workFile(), "sst_tool").value(0), expectedX);
        QCOMPARE(w.window->DesignModified(), answer == QMessageBox::Yes);
        QVERIFY(w.movie->valuesOf("vbAddToolbar")
                    .constFirst()
                    .startsWith(QStringLiteral("sst_tool|%1|").arg(expectedX)));
    }

    // Killed after replacing the background and adding a picture: No on the next opening
    // brings back the saved background and Skin/Src as saved; Yes goes on with both, and
    // closing without saving then ends the same way.
    void killedSessionReopened_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("no") << int(QMessageBox::No);
        QTest::newRow("yes, then close without saving") << int(QMessageBox::Yes);
    }
    void killedSessionReopened()
    {
        QFETCH(int, answer);
        DesignWindow w;
        const QString background = w.folder.file("Skin/Src/sys_bg.jpg");
        const QByteArray saved = bytesOf(background);
        const QStringList savedFiles = QDir(w.folder.file("Skin/Src")).entryList(QDir::Files);
        const QString chosen = w.folder.file("chosen.png");
        QImage(4, 4, QImage::Format_RGB32).save(chosen);
        const QString chosenBackground = w.folder.file("chosen.jpg");
        writeFile(chosenBackground, "new background");
        QVERIFY(w.open());
        applyBackground(*w.window->document(), {0, "0x000000", 800, 600, chosenBackground, 0, 1});
        ElementCommands::addPicture(*w.window->document(), w.window->DepthBase(), chosen);
        const QByteArray changed = bytesOf(background);
        QCOMPARE(changed, QByteArray("new background"));
        delete w.window;

        w.dialogs.answers.enqueue(QMessageBox::StandardButton(answer));
        QVERIFY(w.open());
        QVERIFY(
            w.dialogs.texts().contains(QStringLiteral("上次界面设计有未保存的修改，是否恢复?")));
        if (answer == QMessageBox::Yes) {
            QCOMPARE(bytesOf(background), changed);
            w.dialogs.answers.enqueue(QMessageBox::No);
            w.window->close();
        }
        QCOMPARE(bytesOf(background), saved);
        QCOMPARE(QDir(w.folder.file("Skin/Src")).entryList(QDir::Files), savedFiles);
    }

    // Lists the last session could not be trusted with are told about once on opening.
    void damagedListsAreTold()
    {
        DesignWindow w;
        writeFile(w.folder.file("Skin/sdb.tmp.files"), "{\"deleteOnDiscard\": [");
        QVERIFY(w.open());
        QVERIFY(w.dialogs.lastText().contains(QStringLiteral("已损坏")));
        QCOMPARE(w.dialogs.shown.last().icon, QMessageBox::Warning);
        QVERIFY(!QFile::exists(w.folder.file("Skin/sdb.tmp.files")));
    }

    // A design without its settings row still opens, on a canvas of the common screen size.
    void missingSettingsRow()
    {
        DesignWindow w;
        w.folder.openSkinDb().exec("DELETE FROM BasicSet");
        QVERIFY(w.open());
        QVERIFY(w.dialogs.lastText().contains(QStringLiteral("BasicSet")));
        QCOMPARE(QSize(w.window->MrealW, w.window->MrealH), QSize(1920, 1080) * 15);
        QVERIFY(w.movie->names().contains("vbAddToolbar"));
        QVERIFY(!w.window->DesignModified());
    }

    // Without a design file the designer says so and closes; nothing is created.
    void missingDesign()
    {
        DesignWindow w;
        QVERIFY(QFile::remove(w.designFile()));
        w.create();
        w.window->show();
        QVERIFY(QTest::qWaitFor([&] { return !w.window->isVisible(); }));
        QVERIFY(w.dialogs.lastText().startsWith(QStringLiteral("无法打开界面设计")));
        QVERIFY(!QFile::exists(w.designFile()));
        QVERIFY(!QFile::exists(w.workFile()));
    }
};

QTEST_MAIN(FrmDesignTest)
#include "tst_frmdesign.moc"
