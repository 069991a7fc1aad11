#include "drawwindow.h"

#include "core/draw/drawproof.h"
#include "support/musicfixture.h"
#include "ui/mainstore.h"

#include <QScreen>

#include <unistd.h>

// Opening the draw window: the handshake, the load sequence against a recording movie, the
// loading panel and the refusals.
class FrmStartTest : public QObject
{
    Q_OBJECT

    static QStringList namesWithoutPolling(const RecordingMovie *movie)
    {
        QStringList names = movie->names();
        names.removeAll("getIsOk");
        return names;
    }

private slots:
    // Every variable in the order and form the stage expects, for the delivered design.
    void loadSequence()
    {
        DrawWindow w;
        QImage(8, 8, QImage::Format_RGB32).save(w.folder.file("Photos/JP1.jpg"));
        w.folder.addPrize(1, "电视机", 2, 3, "恭喜获得一等奖", "Photos\\JP1.jpg", 1);
        w.folder.addPrize(2, "雨伞", 5, 1, {}, {}, 2);
        QVERIFY(w.load());
        const QString app = session().AppPath;
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        const QList<QPair<QString, QString>> expected{
            {"ClsPage", "yes"},
            {"vbAddJpBox", "img_jppic|660|210|600|420|2"},
            {"vbAddJpBox", "txt_jpname|600|670|720|90|3"},
            {"vbAddJpBox", "txt_jxname|600|790|720|70|4"},
            {"vbAddTxt", "false|txt_defaulttitle0001|5|700|40|100|0x5A0000|45|24|round|幸运大抽奖|"
                         "WenQuanYi Micro Hei|0xFFD54F|84|true|false|false"},
            {"vbAddStxt", "false|scr_defaultscroll001|6|0|0|1000|1920|60|0x000000|40|box|0|"
                          "欢迎光临本次幸运大抽奖活动  ·  按空格键开始抽奖, 再按空格键揭晓大奖  ·  "
                          "祝您好运!|100|WenQuanYi Micro Hei|0xFFFFFF|30|false|false|false|3"},
            {"vbAddToolbar", "sst_tool|1500|920|7"},
            // The commitment to this window's seed and prizes, fixed before the first draw.
            {"vbAddTxt", "false|txt_seed|8|24|950|100|0x000000|35|6|round|" +
                             DrawCommit::caption(w.window->drawSession().commitment) +
                             "|WenQuanYi Micro Hei|0xFFFFFF|22|false|false|false"},
            {"setAsBgColor", "1920|1080|0x8B0000"},
            {"setAsBgImg", app + "Skin/Src/sys_bg.jpg|2|1|1920|1080"},
            {"autoSize", QString("%1|%2").arg(screen.width()).arg(screen.height())},
            {"vbAddJpImg", "false|ImgLst_2|2|660|210|600|420|100|false|" + app + "Photos/User.jpg"},
            {"vbAddJpTxt", "false|JpLst_2|2|600|670|100|0x7A0000|0|12|round|雨伞|"
                           "WenQuanYi Micro Hei|0xFFE082|64|true|false|false"},
            {"vbAddMsgTxt", "false|MsgLst_2|2|600|790|100|0x7A0000|0|12|round||"
                            "WenQuanYi Micro Hei|0xFFFFFF|40|false|false|false"},
            {"vbAddJpImg", "false|ImgLst_1|1|660|210|600|420|100|false|" + app + "Photos/JP1.jpg"},
            {"vbAddJpTxt", "false|JpLst_1|1|600|670|100|0x7A0000|0|12|round|电视机|"
                           "WenQuanYi Micro Hei|0xFFE082|64|true|false|false"},
            {"vbAddMsgTxt", "false|MsgLst_1|1|600|790|100|0x7A0000|0|12|round|恭喜获得一等奖|"
                            "WenQuanYi Micro Hei|0xFFFFFF|40|false|false|false"},
            {"vbAddLstArr", "2|1"},
            {"vbAddSpeed", "5"},
            // What can be won, so the idle page and the cycle show nothing else.
            {"vbAddRndArr", "2|1|1|1"},
        };
        auto sent = w.movie->variables;
        sent.removeIf([](const auto &v) { return v.first == "getIsOk"; });
        QCOMPARE(sent.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(sent[i].first, expected[i].first);
            QCOMPARE(sent[i].second, expected[i].second);
        }
        QVERIFY(w.window->SeveralPrizes());
    }

    // A hidden fixed element takes its prize records off the stage.
    void hiddenFixedElement_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("missing");
        QTest::newRow("prize name") << "txt_jpname"
                                    << "vbAddJpTxt";
        QTest::newRow("winning message") << "txt_jxname"
                                         << "vbAddMsgTxt";
        QTest::newRow("prize picture") << "img_jppic"
                                       << "vbAddJpImg";
    }
    void hiddenFixedElement()
    {
        QFETCH(QString, element);
        QFETCH(QString, missing);
        DrawWindow w;
        w.folder.openSkinDb().exec("UPDATE LuckSkin SET isVisible = ? WHERE ObjName = ?",
                                   {false, element});
        w.folder.addPrize(1, "电视机", 2, 3);
        w.folder.addPrize(2, "雨伞", 5, 1);
        QVERIFY(w.load());
        const QStringList names = namesWithoutPolling(w.movie);
        QCOMPARE(names.count(missing), 0);
        QCOMPARE(names.count("vbAddJpBox"), 2);
        for (const QString &kind : {"vbAddJpImg", "vbAddJpTxt", "vbAddMsgTxt"}) {
            if (kind != missing)
                QCOMPARE(names.count(kind), 2);
        }
    }

    // "getIsOk" repeats until the stage answers exactly "yes", then stops.
    void handshake()
    {
        DrawWindow w;
        w.folder.addPrize(1, "电视机", 2, 3);
        QVERIFY(w.open());
        QCOMPARE(w.label(), QString("正在加载控件..."));
        QVERIFY(!w.window->flash()->isVisible());
        w.command("loadok", "YES");
        QTRY_VERIFY_WITH_TIMEOUT(w.movie->valuesOf("getIsOk").size() >= 2, 3000);
        QVERIFY(!w.window->StageLoaded());
        w.command("loadok", "yes");
        QVERIFY(w.window->StageLoaded());
        QTest::qWait(900); // one more tick stops the polling
        const auto asked = w.movie->valuesOf("getIsOk").size();
        QTest::qWait(1700);
        QCOMPARE(w.movie->valuesOf("getIsOk").size(), asked);
        QCOMPARE(w.movie->valuesOf("getIsOk").first(), QString("yes"));
    }

    // The loading panel gives way to the stage once the content is in.
    void loadingPanel()
    {
        DrawWindow w;
        w.folder.addPrize(1, "电视机", 2, 3);
        w.folder.addPrize(2, "雨伞", 5, 1);
        QVERIFY(w.load());
        QVERIFY(!w.mainWindow()->isVisible());
        QCOMPARE(w.label(), QString("正在读入抽奖名单..(100%)"));
        QVERIFY(!w.window->findChild<QWidget *>("picInfo")->isVisible());
        QVERIFY(w.window->flash()->isVisible());
        QCOMPARE(w.window->geometry(), QGuiApplication::primaryScreen()->geometry());
    }

    // A fixed-size stage sits in the middle of the screen; the player takes its size.
    void fixedSizeStage()
    {
        DrawWindow w;
        w.folder.openSkinDb().exec("UPDATE BasicSet SET BgType = 1, BgW = 640, BgH = 480");
        w.folder.addPrize(1, "电视机", 2, 3);
        QVERIFY(w.load());
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        const QWidget *picShow = w.window->findChild<QWidget *>("picShow");
        QCOMPARE(picShow->geometry(),
                 QRect((screen.width() - 640) / 2, (screen.height() - 480) / 2, 640, 480));
        QCOMPARE(w.window->flash()->geometry(), QRect(0, 0, 640, 480));
        QVERIFY(!w.movie->names().contains("autoSize"));
        QCOMPARE(w.movie->valuesOf("setAsBgColor"), QStringList{"640|480|0x8B0000"});
    }

    // An "okobj" that arrives while the content is being sent is not run inside it; one
    // that comes after the content is in sends it all again.
    void okobjRepeated_data()
    {
        QTest::addColumn<bool>("whileLoading");
        QTest::addColumn<int>("sequences");
        QTest::newRow("while loading") << true << 1;
        QTest::newRow("after loading") << false << 2;
    }
    void okobjRepeated()
    {
        QFETCH(bool, whileLoading);
        QFETCH(int, sequences);
        DrawWindow w;
        w.folder.addPrize(1, "电视机", 2, 3);
        w.folder.addPrize(2, "雨伞", 5, 1);
        if (whileLoading) {
            QVERIFY(w.open());
            w.movie->send("loadok", "yes");
            w.movie->send("okobj");
            w.movie->send("okobj"); // delivered while the first one lets events run
            QTRY_VERIFY(w.window->isContentShown());
            QCoreApplication::processEvents();
        } else {
            QVERIFY(w.load());
            w.command("okobj");
        }
        const QStringList names = namesWithoutPolling(w.movie);
        QCOMPARE(names.count("ClsPage"), sequences);
        QCOMPARE(names.count("vbAddJpTxt"), 2 * sequences);
        QCOMPARE(names.count("vbAddLstArr"), sequences);
    }

    // Leaving while the content is being sent stops the loading where it is.
    void closeWhileLoading()
    {
        DrawWindow w;
        w.folder.addPrize(1, "电视机", 2, 3);
        w.folder.addPrize(2, "雨伞", 5, 1);
        QVERIFY(w.open());
        QSignalSpy shown(w.window.data(), &frmStart::contentShown);
        w.dialogs.answers.enqueue(QMessageBox::Yes);
        w.movie->send("loadok", "yes");
        w.movie->send("okobj");
        w.movie->send("home"); // delivered while the first element's progress lets events run
        QTRY_VERIFY(w.window.isNull());
        QCOMPARE(w.dialogs.texts(), QStringList{"确认要退出抽奖么?"});
        QCOMPARE(shown.count(), 0);
        QVERIFY(w.mainWindow()->isVisible());
    }

    // A load that fails part-way leaves the window able to hear Escape.
    // A prize list the load cannot read is named and the window leaves, never stalling on
    // its loading panel in front of the audience.
    void failedLoadOfPrizes()
    {
        DrawWindow w;
        w.folder.addPrize(1, "电视机", 2, 3);
        w.folder.addPrize(2, "雨伞", 5, 1);
        session().MainDb.exec("ALTER TABLE JPList RENAME TO JPListGone");
        QVERIFY(!w.load());
        QTRY_VERIFY(w.window.isNull());
        QCOMPARE(w.dialogs.shown.size(), 1);
        QVERIFY(w.dialogs.lastText().startsWith(QStringLiteral("读取抽奖数据错误: 数据库")));
        QVERIFY(w.dialogs.lastText().contains(QStringLiteral("Data.db")));
        QCOMPARE(w.dialogs.shown.last().icon, QMessageBox::Critical);
        QVERIFY(w.mainWindow()->isVisible());
    }

    void onePrize()
    {
        DrawWindow w;
        w.setKeys(2, 2, 1);
        w.folder.addPrize(5, "电视机", 2, 3);
        QVERIFY(w.load());
        QCOMPARE(w.movie->valuesOf("vbAddLstArr"), QStringList{"5"});
        QVERIFY(!w.window->SeveralPrizes());
        w.sentSince();
        // Said on the stage, not in a dialog over it; the next draw key only takes it away,
        // the tool strip's start asks again.
        const QPair<QString, QString> notice{"vbShowNotice",
                                             "无法开始抽奖\n当前只存在一个奖项,无法进行抽取!!"};
        w.window->SubKey(32);
        QCOMPARE(w.sentSince(), (QList<QPair<QString, QString>>{notice}));
        w.window->SubKey(32);
        QCOMPARE(w.sentSince(), (QList<QPair<QString, QString>>{{"vbShowNotice", ""}}));
        QVERIFY(!w.window->isStageNoticeShown());
        w.command("asstart");
        QCOMPARE(w.sentSince(), (QList<QPair<QString, QString>>{notice}));
        QVERIFY(w.window->isStageNoticeShown());
        QVERIFY(w.dialogs.shown.isEmpty());
    }

    // Without prizes the window says so and closes, showing the main window again.
    void noPrizes()
    {
        DrawWindow w;
        QVERIFY(w.load() == false);
        QTRY_VERIFY(w.window.isNull());
        QCOMPARE(w.dialogs.texts(), QStringList{"未设置任何奖品，无法抽奖!!"});
        QCOMPARE(w.dialogs.shown.first().title, QString("警告"));
        QVERIFY(w.mainWindow()->isVisible());
    }

    // A database the draw could not record a win in is refused before the stage opens.
    void unwritableDatabase_data()
    {
        QTest::addColumn<bool>("readOnlyFile");
        QTest::newRow("held by another connection") << false;
        QTest::newRow("read-only file") << true;
    }
    void unwritableDatabase()
    {
        QFETCH(bool, readOnlyFile);
        if (readOnlyFile && geteuid() == 0)
            QSKIP("file modes do not stop root from writing");
        DrawWindow w;
        w.folder.addPrize(1, "电视机", 2, 3);
        const QString file = w.folder.file("db/Data.db");
        const auto mode = QFile::permissions(file);
        Database holder;
        if (readOnlyFile) {
            session().MainDb.close();
            QFile::setPermissions(file, QFileDevice::ReadOwner);
            session().MainDb = Database::open(session().MainDbConnStr);
        } else {
            holder = Database::open(file);
            holder.exec("BEGIN EXCLUSIVE");
        }
        w.create();
        QTRY_VERIFY(w.window.isNull());
        QFile::setPermissions(file, mode);
        QCOMPARE(w.dialogs.shown.size(), 1);
        QCOMPARE(w.dialogs.shown.first().icon, QMessageBox::Critical);
        QVERIFY(w.dialogs.lastText().startsWith(QStringLiteral("无法写入数据库")));
        QVERIFY(w.dialogs.lastText().contains(QDir::toNativeSeparators(file)));
        QVERIFY(w.mainWindow()->isVisible());
    }

    // A missing stage movie never becomes ready: the window waits without asking.
    void missingStageMovie()
    {
        DrawWindow w;
        QFile::remove(session().StageMovie);
        w.create();
        w.window->show();
        QTest::qWait(1000);
        QVERIFY(w.window->flash()->ReadyState() != 4);
        QCOMPARE(w.label(), QString("正在加载控件..."));
        QVERIFY(w.dialogs.shown.isEmpty());
    }

    // A server station running on its own file this time is asked once a run, before the
    // stage shows, whether to draw there; No is what Enter picks.
    void localFileInsteadOfServer()
    {
        session().localInsteadOfServer = true;
        session().localDrawConfirmed = false;
        {
            DrawWindow w;
            w.folder.addPrize(1, "电视机", 2, 3);
            w.folder.addPrize(2, "雨伞", 5, 1);
            w.create();
            QTRY_VERIFY(w.window.isNull());
            QCOMPARE(w.dialogs.shown.size(), 1);
            const MessageRequest &asked = w.dialogs.shown.first();
            QCOMPARE(asked.defaultButton, QMessageBox::No);
            QVERIFY2(asked.text.contains(MainStore::localInsteadNotice()), qPrintable(asked.text));
            QVERIFY(w.mainWindow()->isVisible());
        }
        for (const bool firstOfRun : {true, false}) {
            DrawWindow w;
            w.folder.addPrize(1, "电视机", 2, 3);
            w.folder.addPrize(2, "雨伞", 5, 1);
            if (firstOfRun)
                w.dialogs.answers.enqueue(QMessageBox::Yes);
            QVERIFY(w.load());
            QCOMPARE(w.dialogs.shown.size(), firstOfRun ? 1 : 0);
            QVERIFY(w.window->windowTitle().contains(MainStore::localInsteadNotice()));
        }
        session().localInsteadOfServer = false;
        session().localDrawConfirmed = false;
    }

    // Closing releases the window's design connection and player and shows the main window.
    void closing()
    {
        DrawWindow w;
        w.folder.addPrize(1, "电视机", 2, 3);
        QVERIFY(w.load());
        QVERIFY(w.window->music());
        QVERIFY(w.window->close());
        QVERIFY(w.mainWindow()->isVisible());
        QVERIFY(!w.window || !w.window->music());
        QTRY_VERIFY(w.window.isNull());
    }

    // A design database the load cannot use is named with what it lacks, one that cannot be
    // opened gets the start-up error; either way the window closes, the main window is back
    // and neither database is written.
    void damagedDesign_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message"); // %1 is the design database's path
        QTest::addColumn<bool>("whole");
        QTest::newRow("zero bytes")
            << ""
            << "抽奖界面数据库 \"%1\" 缺少表 LuckSkin、BasicSet、LuckSpeed" << true;
        QTest::newRow("no LuckSkin") << "DROP TABLE LuckSkin"
                                     << "抽奖界面数据库 \"%1\" 缺少表 LuckSkin" << true;
        QTest::newRow("no BasicSet") << "DROP TABLE BasicSet"
                                     << "抽奖界面数据库 \"%1\" 缺少表 BasicSet" << true;
        QTest::newRow("BasicSet without a row")
            << "DELETE FROM BasicSet"
            << "抽奖界面数据库 \"%1\" 缺少基本设置: 表 BasicSet 中没有记录" << true;
        QTest::newRow("no LuckSpeed") << "DROP TABLE LuckSpeed"
                                      << "抽奖界面数据库 \"%1\" 缺少表 LuckSpeed" << true;
        QTest::newRow("not a database") << "garbage"
                                        << "启动抽奖错误!" << false;
        QTest::newRow("missing") << "remove"
                                 << "启动抽奖错误!" << false;
    }
    void damagedDesign()
    {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        QFETCH(bool, whole);
        DrawWindow w;
        w.folder.addPrize(1, "电视机", 2, 3);
        w.folder.addPrize(2, "雨伞", 5, 1);
        const QString skin = w.folder.file("Skin/sdb.db");
        QFile skinFile(skin);
        if (damage.isEmpty())
            QVERIFY(skinFile.resize(0));
        else if (damage == "garbage")
            MusicFixture::writeFile(skin, QByteArray(4096, 'x'));
        else if (damage == "remove")
            QVERIFY(skinFile.remove());
        else
            w.folder.openSkinDb().exec(damage);
        const QStringList files{skin, w.folder.file("db/Data.db"), w.folder.file("db/Data.db-wal")};
        QList<QByteArray> before;
        for (const QString &file : files)
            before << MusicFixture::readFile(file);

        w.create();
        w.window->show();
        // The stage asks for its content unless the window has given up before.
        const auto asked = [] {
            return RecordingMovie::last() && RecordingMovie::last()->names().contains("getIsOk");
        };
        QTRY_VERIFY(!w.window || asked());
        if (asked()) {
            RecordingMovie::last()->send("loadok", "yes");
            RecordingMovie::last()->send("okobj");
        }
        QTRY_VERIFY(w.window.isNull());
        QCOMPARE(w.dialogs.shown.size(), 1);
        QCOMPARE(w.dialogs.shown.first().icon, QMessageBox::Critical);
        const QString text = w.dialogs.lastText();
        if (whole)
            QCOMPARE(text, message.arg(QDir::toNativeSeparators(skin)));
        else
            QVERIFY2(text.startsWith(message), qPrintable(text));
        QVERIFY(w.mainWindow()->isVisible());
        for (int i = 0; i < files.size(); ++i)
            QVERIFY2(MusicFixture::readFile(files.at(i)) == before.at(i), qPrintable(files.at(i)));
        QCOMPARE(QFile::exists(skin), damage != "remove");
    }

    void startUpError()
    {
        DrawWindow w;
        QFile::remove(w.folder.file("Skin/sdb.db"));
        w.create();
        QCOMPARE(w.dialogs.shown.size(), 1);
        QVERIFY(w.dialogs.lastText().startsWith("启动抽奖错误!"));
        QCOMPARE(w.dialogs.shown.first().title, QString("错误"));
        QCOMPARE(w.dialogs.shown.first().icon, QMessageBox::Critical);
    }
};

QTEST_MAIN(FrmStartTest)
#include "tst_frmstart.moc"
