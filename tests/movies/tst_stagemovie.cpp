// The stage movie as the draw window drives it: the handshake, the content it draws and the
// records it must survive.
#include "core/payload/payload.h"
#include "movies/flashhost.h"
#include "movies/moviefactory.h"
#include "movies/prizeshow.h"
#include "movies/stagefixture.h"
#include "scene/backgrounditem.h"
#include "scene/celebrationitem.h"
#include "scene/elementlayer.h"
#include "scene/noticeitem.h"
#include "scene/pictureitem.h"
#include "scene/scrolltextitem.h"
#include "scene/textitem.h"
#include "support/pixels.h"
#include "support/testfolder.h"

#include <QSignalSpy>
#include <QtTest>

using StageFixture::Prize;

namespace
{

// The prize name's colour in the default design.
const QColor nameColour(0xFF, 0xE0, 0x82);

MovieFile stageFile()
{
    return MovieFile::read(session().AppPath + QStringLiteral("sys/stage.movie"));
}

QList<Prize> somePrizes(int count, bool photos)
{
    QList<Prize> list;
    for (int i = 1; i <= count; ++i) {
        const QString photo =
            photos
                ? StageFixture::writePhoto(QStringLiteral("Photos/JP%1.jpg").arg(i), {1920, 1080},
                                           QColor::fromHsv((i * 47) % 360, 160, 200))
                : QString();
        list << Prize{i, QStringLiteral("奖品%1号 智能电视").arg(i),
                      QStringLiteral("恭喜获得%1等奖").arg(i), photo};
    }
    return list;
}

// Where screenshots go when TAMSU_STAGE_SHOTS names a folder.
void keepShot(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("TAMSU_STAGE_SHOTS");
    if (!folder.isEmpty())
        QVERIFY(image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

QRect sceneToFrame(const StageMovie &stage, const QRectF &sceneRect)
{
    return stage.view()->mapFromScene(sceneRect).boundingRect();
}

} // namespace

class StageMovieTest : public QObject
{
    Q_OBJECT

private slots:
    // Through the player: loaded only after the event loop ran, then "getIsOk" is answered
    // with "loadok" "yes" and, once, "okobj".
    void handshake()
    {
        TestFolder folder;
        QWidget container;
        FlashHost host(&container, "MainFlash");
        QSignalSpy spy(&host, &FlashHost::FSCommand);
        host.setMovie(session().StageMovie);
        QVERIFY(host.ReadyState() != 4);
        QTRY_COMPARE(host.ReadyState(), 4);
        QVERIFY(qobject_cast<StageMovie *>(host.movieObject()));
        host.SetVariable("getIsOk", "yes");
        QCOMPARE(spy.size(), 0); // delivered through the event loop
        QTRY_COMPARE(spy.size(), 2);
        host.SetVariable("getIsOk", "yes");
        QTRY_COMPARE(spy.size(), 3);
        QCOMPARE(spy.at(0), QVariantList({"loadok", "yes"}));
        QCOMPARE(spy.at(1), QVariantList({"okobj", ""}));
        QCOMPARE(spy.at(2), QVariantList({"loadok", "yes"}));
    }

    // Through the player with the real clock: the draw cycles and lands by itself, and the
    // movie file's slow-down time counts.
    void drawRunsInRealTime()
    {
        TestFolder folder;
        QFile file(folder.file("sys/quick.movie"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("TamsuMovie 1\nkind=stage\nslowdown_ms=400\n");
        file.close();
        QWidget container;
        FlashHost host(&container, "MainFlash");
        host.setMovie(file.fileName());
        QTRY_COMPARE(host.ReadyState(), 4);
        auto *stage = qobject_cast<StageMovie *>(host.movieObject());
        QVERIFY(stage);
        QList<Prize> prizes;
        for (int i = 1; i <= 5; ++i)
            prizes << Prize{i, QStringLiteral("奖品%1").arg(i), {}, {}};
        StageFixture::storePrizes(prizes);
        // Without the scrolling text nothing moves once the draw has landed.
        folder.openSkinDb().exec("DELETE FROM LuckSkin WHERE ObjType = ?", {"vbAddStxt"});
        StageFixture::sendContent(
            [&host](const QString &name, const QString &value) { host.SetVariable(name, value); },
            {800, 600});
        QSignalSpy spy(&host, &FlashHost::FSCommand);
        host.SetVariable("vbAddRndArr", "4");
        host.SetVariable("setAsStartLuck", "yes");
        QVERIFY(stage->clock().isRunning());
        QTRY_VERIFY(stage->shownPrizeId() != 1);
        host.SetVariable("setLuckWinner", "4");
        host.SetVariable("setAsStopLuck", "yes");
        QTRY_COMPARE(spy.size(), 3);
        QCOMPARE(spy.at(1), QVariantList({"getluck", "4"}));
        QCOMPARE(spy.at(2), QVariantList({"setlucktype", "no"}));
        QTRY_VERIFY(!stage->clock().isRunning());
    }

    // The default design with its prizes: every element where the design puts it, the first
    // prize of the order on show.
    void showsTheDesignAndTheFirstPrize()
    {
        TestFolder folder;
        StageMovie stage(stageFile(), nullptr);
        StageFixture::load(stage, {{4, "电视机", "一等奖", {}}, {2, "冰箱", "二等奖", {}}});
        QCOMPARE(stage.shownPrizeId(), 4);
        for (const char *name : {"img_jppic", "txt_jpname", "txt_jxname", "txt_defaulttitle0001",
                                 "scr_defaultscroll001", "sst_tool"})
            QVERIFY2(stage.elements().item(name), name);
        const PrizeShow::Prize shown = stage.prizes().prize(4);
        QVERIFY(shown.picture && shown.name && shown.message);
        QVERIFY(shown.picture->isVisible() && shown.name->isVisible());
        QVERIFY(!stage.prizes().prize(2).name->isVisible());
        // The name is centred in its box, above it.
        const QGraphicsItem *nameBox = stage.elements().item("txt_jpname");
        QCOMPARE(shown.name->mapRectToScene(shown.name->boxRect()),
                 nameBox->mapRectToScene(QRectF(0, 0, 720, 90)));
        QVERIFY(shown.name->zValue() > nameBox->zValue());
        QVERIFY(shown.name->zValue() < stage.elements().item("txt_defaulttitle0001")->zValue());

        const QImage frame = stage.view()->grabFrame();
        QCOMPARE(frame.size(), QSize(1920, 1080));
        // The prize name in its colour, the default picture inside the frame.
        QVERIFY(pixelsNear(frame, QRect(600, 670, 720, 90), nameColour, 30) > 500);
        QVERIFY(pixelsNear(frame, QRect(700, 300, 520, 250), QColor(196, 40, 40), 30) > 500);
    }

    // The texts name the keys the draw window acts on: after the keys are changed the ticker
    // of the delivered design and any other text element say the new ones.
    void textsNameTheKeys_data()
    {
        QTest::addColumn<int>("startKey");
        QTest::addColumn<int>("stopKey");
        QTest::addColumn<QString>("keysSaid");
        QTest::newRow("delivered keys") << 2 << 2 << "按空格键开始抽奖, 再按空格键揭晓大奖";
        QTest::newRow("changed to Enter") << 1 << 1 << "按回车键开始抽奖, 再按回车键揭晓大奖";
        QTest::newRow("Enter, then Page Down") << 1 << 3 << "按回车键开始抽奖, 再按翻页键揭晓大奖";
    }
    void textsNameTheKeys()
    {
        QFETCH(int, startKey);
        QFETCH(int, stopKey);
        QFETCH(QString, keysSaid);
        TestFolder folder;
        const Database skin = folder.openSkinDb();
        skin.exec("UPDATE BasicSet SET StartKey = ?, StopKey = ?", {startKey, stopKey});
        skin.exec("UPDATE LuckSkin SET fTxt = ? WHERE ObjName = ?",
                  {"按{开始键}开始抽奖, 再按{停止键}揭晓大奖", "txt_defaulttitle0001"});
        StageMovie stage(stageFile(), nullptr);
        StageFixture::load(stage, {{1, "电视机", "一等奖", {}}});
        const auto *ticker =
            qgraphicsitem_cast<ScrollTextItem *>(stage.elements().item("scr_defaultscroll001"));
        QVERIFY(ticker);
        QCOMPARE(ticker->record().text,
                 "欢迎光临本次幸运大抽奖活动  ·  " + keysSaid + "  ·  祝您好运!");
        const auto *title =
            qgraphicsitem_cast<TextItem *>(stage.elements().item("txt_defaulttitle0001"));
        QVERIFY(title);
        QCOMPARE(title->record().text, keysSaid);
    }

    // Scaled to the screen: at 3840 x 2160 every place doubles and the glyphs are drawn at
    // the full resolution, not enlarged.
    void scalesToTheScreen()
    {
        TestFolder folder;
        StageMovie stage(stageFile(), nullptr);
        StageFixture::load(stage, {{1, "电视机", "一等奖", {}}}, {3840, 2160});
        QCOMPARE(stage.view()->designScale(), 2.0);
        const QImage big = stage.view()->grabFrame();
        stage.view()->showOffscreen({1920, 1080});
        const QImage small = stage.view()->grabFrame();
        const QRect name(600, 670, 720, 90);
        const int smallInk = pixelsNear(small, name, nameColour, 30);
        const QRect bigName(name.topLeft() * 2, name.size() * 2);
        const int bigInk = pixelsNear(big, bigName, nameColour, 30);
        QVERIFY(smallInk > 500);
        QVERIFY(bigInk > smallInk * 3);
    }

    // Where the screen's proportions differ from the design's, a stage of fixed size has bands
    // in its background colour; a full-screen one spreads its background over the screen.
    void bandsBesideTheDesign()
    {
        TestFolder folder;
        QImage red(100, 100, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(folder.file("Skin/Src/sys_bgx.png")));
        StageMovie stage(stageFile(), nullptr);
        stage.view()->showOffscreen({1000, 600});
        const QString picture = session().AppPath + "Skin\\Src\\sys_bgx.png";
        stage.setVariable("setAsBgColor", "800|600|0x00FF00");
        stage.setVariable("setAsBgImg", picture + "|0|0|800|600");
        QImage frame = stage.view()->grabFrame();
        QCOMPARE(frame.pixelColor(150, 50), QColor(Qt::red));
        QCOMPARE(frame.pixelColor(10, 300), QColor(Qt::green));
        QCOMPARE(frame.pixelColor(990, 300), QColor(Qt::green));
        stage.setVariable("setAsBgImg", picture + "|0|1|800|600");
        stage.setVariable("autoSize", "1000|600");
        frame = stage.view()->grabFrame();
        QCOMPARE(frame.pixelColor(10, 300), QColor(Qt::red));
        QCOMPARE(frame.pixelColor(990, 300), QColor(Qt::red));
        QCOMPARE(stage.background().size(), QSizeF(800, 600));
    }

    // Variables the stage is sent with too few fields, odd values or for ids it cannot use
    // change nothing, and it goes on drawing.
    void oddRecords_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("short text") << "vbAddTxt"
                                    << "false|txt_x|1";
        QTest::newRow("short picture") << "vbAddImg"
                                       << "false|img_x|1|2|3";
        QTest::newRow("short scroll") << "vbAddStxt"
                                      << "false|scr_x";
        QTest::newRow("short toolbar") << "vbAddToolbar"
                                       << "sst_x|1|2";
        QTest::newRow("short box") << "vbAddJpBox"
                                   << "img_x|1|2|3|4";
        QTest::newRow("short prize picture") << "vbAddJpImg"
                                             << "false|ImgLst_9|9";
        QTest::newRow("prize name without id") << "vbAddJpTxt"
                                               << "false|JpLst_x|0|1|2|100|0x000000|0|0|box|A|F|"
                                                  "0xFFFFFF|20|false|false|false";
        QTest::newRow("huge prize id") << "vbAddMsgTxt"
                                       << "false|MsgLst_99999999999|0|1|2|100|0x000000|0|0|box|"
                                          "A|F|0xFFFFFF|20|false|false|false";
        QTest::newRow("empty background") << "setAsBgColor"
                                          << "";
        QTest::newRow("empty picture") << "setAsBgImg"
                                       << "";
        QTest::newRow("unknown variable") << "noSuchThing"
                                          << "1|2|3";
        QTest::newRow("empty") << ""
                               << "";
        // Only texts are taken away; the tool strip and the ticker stay wired to the stage.
        QTest::newRow("tool strip taken away") << "delObj"
                                               << "sst_tool";
        QTest::newRow("ticker taken away") << "delObj"
                                           << "scr_defaultscroll001";
        QTest::newRow("unknown taken away") << "delObj"
                                            << "txt_nosuchtext";
    }
    void oddRecords()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        TestFolder folder;
        StageMovie stage(stageFile(), nullptr);
        StageFixture::load(stage, {{1, "电视机", "一等奖", {}}});
        const auto before = stage.elements().items().size();
        stage.setVariable(name, value);
        QCOMPARE(stage.elements().items().size(), before);
        QCOMPARE(stage.prizes().count(), 1);
        QCOMPARE(stage.view()->grabFrame().size(), QSize(1920, 1080));
    }

    // A text the window shows only at times goes with "delObj" and comes back when sent again.
    void textTakenAwayAndBack()
    {
        TestFolder folder;
        StageMovie stage(stageFile(), nullptr);
        StageFixture::load(stage, {{1, "电视机", "一等奖", {}}});
        const QString record = "false|txt_winner|9|600|875|100|0x7A0000|0|12|round|张三  7788|"
                               "WenQuanYi Micro Hei|0xFFE082|36|false|false|false";
        stage.setVariable("vbAddTxt", record);
        QVERIFY(stage.elements().item("txt_winner"));
        stage.setVariable("delObj", " txt_winner ");
        QVERIFY(!stage.elements().item("txt_winner"));
        QVERIFY(stage.elements().item("txt_defaulttitle0001"));
        stage.setVariable("vbAddTxt", record);
        QVERIFY(stage.elements().item("txt_winner"));
    }

    // Records whose sizes no screen could show are drawn as far as they can be, and the
    // stage goes on drawing; the picture's path is filled in by the test.
    void recordsOfAbsurdSize_data()
    {
        const QString huge = QString::number(std::numeric_limits<int>::max());
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("picture") << "vbAddImg"
                                 << "false|img_abcdefghijklmnop|5|0|0|" + huge + "|" + huge +
                                        "|100|false|%1";
        QTest::newRow("picture with reflection")
            << "vbAddImg"
            << "false|img_abcdefghijklmnop|5|-100|-100|" + huge + "|3000|100|true|%1";
        QTest::newRow("text") << "vbAddTxt"
                              << "false|txt_abcdefghijklmnop|5|0|0|100|0xFF0000|50|" + huge +
                                     "|round|大|F|0xFFFFFF|" + huge + "|true|true|true";
        QTest::newRow("scrolling text")
            << "vbAddStxt"
            << "false|scr_abcdefghijklmnop|1|0|0|0|" + huge + "|" + huge +
                   "|0x000000|0|box|0|走马灯|100||0xFFFFFF|" + huge + "|false|false|false|" + huge;
        QTest::newRow("background picture") << "setAsBgImg"
                                            << "%1|2|0|" + huge + "|" + huge;
    }
    void recordsOfAbsurdSize()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        TestFolder folder;
        StageMovie stage(stageFile(), nullptr);
        StageFixture::load(stage, {{1, "电视机", "一等奖", {}}});
        stage.setVariable(name, value.arg(session().AppPath + "Photos/User.jpg"));
        QCOMPARE(stage.view()->grabFrame().size(), QSize(1920, 1080));
        stage.clock().step(100);
        QCOMPARE(stage.view()->grabFrame().size(), QSize(1920, 1080));
        QCOMPARE(stage.shownPrizeId(), 1);
    }

    // A prize whose picture file is missing or broken keeps its frame and its name.
    void prizeWithoutUsablePicture()
    {
        TestFolder folder;
        QFile broken(folder.file("Photos/broken.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("this is not a picture");
        broken.close();
        StageMovie stage(stageFile(), nullptr);
        const auto sent = StageFixture::load(stage, {{1, "坏图片", "", "Photos\\broken.jpg"},
                                                     {2, "无图片", "", "Photos\\missing.jpg"}});
        // The window sends the default picture for a file it cannot find; a file that goes
        // missing after that reaches the stage all the same.
        for (const auto &[name, value] : sent) {
            auto record = name == "vbAddJpImg" ? Payload::parseImage(value) : std::nullopt;
            if (record && record->name == "ImgLst_2") {
                record->path = folder.file("Photos/missing.jpg");
                stage.setVariable(name, Payload::format(*record));
            }
        }
        for (int id : {1, 2}) {
            stage.setVariable("vbAddLstArr", QString::number(id));
            const QImage frame = stage.view()->grabFrame();
            // The frame's cream mount shows where the picture would be.
            QVERIFY(frame.pixelColor(960, 420).lightness() > 200);
            QVERIFY(pixelsNear(frame, QRect(600, 670, 720, 90), nameColour, 30) > 300);
        }
    }

    // The design's own picture element, its path given with backslashes.
    void pictureElementWithBackslashes()
    {
        TestFolder folder;
        QImage blue(200, 100, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QVERIFY(blue.save(folder.file("Skin/Src/imgabc.png")));
        StageMovie stage(stageFile(), nullptr);
        StageFixture::load(stage, {});
        stage.setVariable("vbAddImg", "false|img_abcdefghijklmnop|20|100|100|200|100|100|false|" +
                                          session().AppPath + "Skin\\Src\\imgabc.png");
        stage.setVariable("setAsBgImg", session().AppPath + "Skin\\Src\\sys_bg.jpg|0|1|1920|1080");
        const QImage frame = stage.view()->grabFrame();
        QCOMPARE(frame.pixelColor(200, 150), QColor(Qt::blue));
        QVERIFY(!stage.background().picturePath().contains('\\'));
    }

    // While idle nothing moves but the scrolling texts: without one the clock stands still.
    void clockRunsOnlyWhenSomethingMoves()
    {
        TestFolder folder;
        StageMovie stage(stageFile(), nullptr);
        stage.setVariable("setAsBgColor", "800|600|0x000000");
        QVERIFY(!stage.clock().isRunning());
        stage.setVariable("vbAddStxt", "false|scr_a|1|0|0|0|800|40|0x000000|0|box|0|走马灯|100|"
                                       "|0xFFFFFF|20|false|false|false|2");
        QVERIFY(stage.clock().isRunning());
        stage.setVariable("vbAddStxt", "false|scr_a|1|0|0|0|800|40|0x000000|0|box|0||100|"
                                       "|0xFFFFFF|20|false|false|false|2");
        QVERIFY(!stage.clock().isRunning());
    }

    // A notice lies across the middle of the stage on a calm dark band, over the prize, its
    // headline in large white letters; taken away it leaves nothing behind.
    void noticeLooks()
    {
        TestFolder folder;
        StageMovie stage(stageFile(), nullptr);
        StageFixture::load(stage, somePrizes(3, true));
        stage.setVariable("vbShowNotice",
                          QStringLiteral("本次抽奖未记录\n与数据库服务器的连接已断开，"
                                         "请检查网络后再抽一次。"));
        const QImage shown = stage.view()->grabFrame();
        keepShot(shown, QStringLiteral("notice"));
        const QRect band = sceneToFrame(stage, stage.notice().bandRect());
        QVERIFY(qAbs(band.center().x() - shown.width() / 2) <= 2);
        QVERIFY(qAbs(band.center().y() - shown.height() / 2) <= 2);
        QVERIFY(band.width() > shown.width() / 3 && band.width() < shown.width());
        QVERIFY(band.intersects(sceneToFrame(stage, stage.prizes().highlightRect())));
        const int letters = pixelsNear(shown, band, Qt::white, 30);
        QVERIFY2(letters > 4000, qPrintable(QString::number(letters)));
        QVERIFY(pixelsNear(shown, band, QColor(16, 20, 30), 30) > band.width() * band.height() / 3);

        stage.setVariable("vbShowNotice", QString());
        QVERIFY(!stage.notice().isShowing());
        QVERIFY(pixelsNear(stage.view()->grabFrame(), band, QColor(16, 20, 30), 30) <
                band.width() * band.height() / 10);
    }

    // The idle stage, a running draw, the landed winner with its burst and glow, and the
    // winner on a 3840 x 2160 screen; kept as pictures when TAMSU_STAGE_SHOTS is set.
    void looks()
    {
        TestFolder folder;
        StageMovie stage(stageFile(), nullptr);
        StageFixture::load(stage, somePrizes(8, true));
        keepShot(stage.view()->grabFrame(), QStringLiteral("idle"));
        stage.setVariable("vbAddRndArr", "3|5|5");
        stage.setVariable("setAsStartLuck", "yes");
        stage.clock().step(430);
        keepShot(stage.view()->grabFrame(), QStringLiteral("running"));
        stage.setVariable("setLuckWinner", "5");
        stage.setVariable("setAsStopLuck", "yes");
        for (int t = 0; t < 3400; t += 16)
            stage.clock().step(16);
        keepShot(stage.view()->grabFrame(), QStringLiteral("burst"));
        for (int t = 0; t < 900; t += 16)
            stage.clock().step(16);
        keepShot(stage.view()->grabFrame(), QStringLiteral("burst-later"));
        for (int t = 0; t < 2000; t += 16)
            stage.clock().step(16);
        const QImage landed = stage.view()->grabFrame();
        keepShot(landed, QStringLiteral("landed"));
        // The glow around the picture frame, in the highlight colour, the prize still in view.
        const QRect frame = sceneToFrame(stage, stage.prizes().highlightRect());
        const QColor glow(0xFF, 0xD5, 0x4F);
        const QRect above = frame.adjusted(-20, -20, 20, -frame.height() - 4);
        QVERIFY(pixelsNear(landed, above, glow, 60) > 1000);
        QVERIFY(pixelsNear(landed, QRect(600, 670, 720, 90), nameColour, 30) > 500);
        stage.view()->showOffscreen({3840, 2160});
        keepShot(stage.view()->grabFrame(), QStringLiteral("landed-4k"));
    }
};

QTEST_MAIN(StageMovieTest)
#include "tst_stagemovie.moc"
