// The stage movie as the draw window drives it: the handshake, the content it draws and the
// records it must survive.
#include "movies/items/backgrounditem.h"
#include "movies/items/celebrationitem.h"
#include "movies/items/pictureitem.h"
#include "movies/items/textitem.h"
#include "movies/moviefactory.h"
#include "movies/prizeshow.h"
#include "movies/stageelements.h"
#include "movies/stagefixture.h"
#include "support/testfolder.h"

#include <QSignalSpy>
#include <QtTest>

using StageFixture::Prize;

namespace {

MovieFile stageFile()
{
    return MovieFile::read(appContext().AppPath + QStringLiteral("sys/stage.movie"));
}

QList<Prize> somePrizes(int count, bool photos)
{
    QList<Prize> list;
    for (int i = 1; i <= count; ++i) {
        const QString photo = photos ? StageFixture::writePhoto(
                                           QStringLiteral("Photos/JP%1.jpg").arg(i), {1920, 1080},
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

} // namespace

class StageMovieTest : public QObject
{
    Q_OBJECT

private slots:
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
        stage.setVariable("setAsStopLuck", "yes");
        for (int t = 0; t < 4000; t += 16)
            stage.clock().step(16);
        keepShot(stage.view()->grabFrame(), QStringLiteral("landed"));
        stage.setVariable("setAsStartLuck", "yes");
        stage.setVariable("setAsStopLuck", "yes");
        for (int t = 0; t < 3400; t += 16)
            stage.clock().step(16);
        keepShot(stage.view()->grabFrame(), QStringLiteral("burst"));
        stage.view()->showOffscreen({3840, 2160});
        keepShot(stage.view()->grabFrame(), QStringLiteral("landed-4k"));
    }
};

QTEST_MAIN(StageMovieTest)
#include "tst_stagemovie.moc"
