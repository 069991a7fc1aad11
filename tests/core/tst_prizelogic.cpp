/*
 * Tests the prize side: checks and parsing of the prize form, chance shares now and at plan,
 * stored picture paths and files under Photos, and the JPList store with the LuckList and UserList
 * rows tied to it. PrizeChecks turns form text into a first failure or into PrizeValues, and
 * PrizeOdds turns places, weights and plans into percentages. PrizeStore loads, reorders, resets,
 * removes, updates and inserts rows, handing back pictures no longer named. PrizePicture deletes
 * those only inside Photos. Most slots create a CurrentProgramFolder first, since the db() helper
 * reads the current folder's database.
 */
#include "core/files/storedpath.h"
#include "core/prizes/modsavepic.h"
#include "core/prizes/prizechecks.h"
#include "core/prizes/prizeodds.h"
#include "core/prizes/prizepicture.h"
#include "core/prizes/prizestore.h"
#include "data/database.h"
#include "data/dberror.h"
#include "support/filebytes.h"
#include "support/outsidevictim.h"
#include "support/tempprogramfolder.h"

#include <QFile>
#include <QImageReader>
#include <QtTest>

namespace
{

// Reaches the database of whatever CurrentProgramFolder the running slot created.
const Database &db()
{
    return CurrentProgramFolder::db();
}

QImage gradient(int w, int h)
{
    // Varied pixels make JPEG size follow quality; pixel (3, 2) is rgb(21, 10, 6).
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x * y) % 256));
    return image;
}

QList<int> orderOfIds()
{
    // load returns rows in display order, so this lists ids in that order.
    QList<int> ids;
    for (const PrizeRow &row : PrizeStore::load(db()))
        ids << row.id;
    return ids;
}

} // namespace

class PrizeLogicTest : public QObject
{
    Q_OBJECT

private slots:
    void checks_data()
    {
        // field is the PrizeField the editor check flags, or -1 when nothing fails; the two
        // dialogs share rules but not all their wording.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("places");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("editorMessage");
        QTest::addColumn<QString>("addMessage");
        QTest::addColumn<int>("field");
        const int name = int(PrizeField::Name), places = int(PrizeField::Places),
                  weight = int(PrizeField::Weight);
        // The name is checked first, so a blank name wins over empty places.
        QTest::newRow("blank name first") << "   "
                                          << ""
                                          << ""
                                          << "请输入奖品名称!"
                                          << "请输入奖品名称!" << name;
        QTest::newRow("places empty") << "a"
                                      << ""
                                      << "x"
                                      << "至少存在1个名额"
                                      << "至少存在1个名额" << places;
        QTest::newRow("places letters") << "a"
                                        << "1a"
                                        << "1"
                                        << "至少存在1个名额"
                                        << "至少存在1个名额" << places;
        QTest::newRow("places zero") << "a"
                                     << "0"
                                     << "1"
                                     << "至少存在1个名额"
                                     << "至少存在1个名额" << places;
        QTest::newRow("places negative") << "a"
                                         << "-2"
                                         << "1"
                                         << "至少存在1个名额"
                                         << "至少存在1个名额" << places;
        // Places run 1 to 32767.
        QTest::newRow("places above limit") << "a"
                                            << "32768"
                                            << "1"
                                            << "奖品名额不能大于32767"
                                            << "奖品名额不能大于32767" << places;
        // Weight messages differ between the two dialogs.
        QTest::newRow("weight empty") << "a"
                                      << "1"
                                      << ""
                                      << "中奖几率只能为数字"
                                      << "中奖几率只能输入数字" << weight;
        QTest::newRow("weight negative") << "a"
                                         << "1"
                                         << "-1"
                                         << "请输入正整数"
                                         << "只能输入正整数" << weight;
        // 999999 gets the limit message, not one about its length.
        QTest::newRow("weight six digits") << "a"
                                           << "1"
                                           << "999999"
                                           << "中奖几率不能大于32767"
                                           << "中奖几率不能大于32767" << weight;
        // Weight may be 0, although places may not.
        QTest::newRow("all fine at the limits") << "a"
                                                << "32767"
                                                << "0"
                                                << ""
                                                << "" << -1;
        // Blanks around each field are trimmed before parsing.
        QTest::newRow("blanks around numbers") << " a "
                                               << " 5 "
                                               << " 7 "
                                               << ""
                                               << "" << -1;
    }
    void checks()
    {
        QFETCH(QString, name);
        QFETCH(QString, places);
        QFETCH(QString, weight);
        QFETCH(QString, editorMessage);
        QFETCH(QString, addMessage);
        QFETCH(int, field);
        // The fourth field is the message, which no check here depends on.
        const PrizeInput input{name, places, weight, "msg"};
        const auto editor = PrizeChecks::check(input, PrizeChecks::editorTexts());
        const auto add = PrizeChecks::check(input, PrizeChecks::addDialogTexts());
        QCOMPARE(editor ? editor->message : QString(), editorMessage);
        QCOMPARE(add ? add->message : QString(), addMessage);
        // Only the editor's flagged field is compared.
        QCOMPARE(editor ? int(editor->field) : -1, field);
    }

    void valuesAreTrimmedAndParsed()
    {
        // Quote, pipe and emoji survive trimming, and 007 parses to 7.
        const PrizeValues v = PrizeChecks::values({"  O'Brien|🎁  ", " 12 ", "007", " hi "});
        QCOMPARE(v.name, QString("O'Brien|🎁"));
        QCOMPARE(v.places, 12);
        QCOMPARE(v.weight, 7);
        QCOMPARE(v.message, QString("hi"));
    }

    // Now: the next draw's real chance. Planned: the same before the first draw, all places
    // back.
    void odds_data()
    {
        // Now shares weight among prizes with places left. Planned uses the plan, or the places
        // left when the plan is unknown or smaller.
        QTest::addColumn<QList<qint64>>("places");
        QTest::addColumn<QList<qint64>>("planned");
        QTest::addColumn<QList<qint64>>("weights");
        QTest::addColumn<QStringList>("now");
        QTest::addColumn<QStringList>("atPlan");
        QTest::newRow("all have places, weights share")
            << QList<qint64>{1, 1, 1} << QList<qint64>{1, 1, 1} << QList<qint64>{1, 1, 2}
            << QStringList{"25.0%", "25.0%", "50.0%"} << QStringList{"25.0%", "25.0%", "50.0%"};
        QTest::newRow("others used up, the last one rises")
            << QList<qint64>{1, 0, 0} << QList<qint64>{1, 20, 30} << QList<qint64>{1, 50, 49}
            << QStringList{"100.0%", "0.0%", "0.0%"} << QStringList{"1.0%", "50.0%", "49.0%"};
        // Now, only the second has places: 100%. Planned 2, 3 and 0 against places 0, 3 and −1:
        // the third falls back to −1 and counts nothing, so 5 / 6 = 83.3% and 1 / 6 = 16.7%.
        QTest::newRow("some used up, negative counts nothing")
            << QList<qint64>{0, 3, -1} << QList<qint64>{2, 3, 0} << QList<qint64>{5, 1, 4}
            << QStringList{"0.0%", "100.0%", "0.0%"} << QStringList{"83.3%", "16.7%", "0.0%"};
        QTest::newRow("all used up")
            << QList<qint64>{0, 0} << QList<qint64>{4, 2} << QList<qint64>{3, 3}
            << QStringList{"0.0%", "0.0%"} << QStringList{"50.0%", "50.0%"};
        QTest::newRow("weight zero")
            << QList<qint64>{2, 2} << QList<qint64>{2, 2} << QList<qint64>{0, 3}
            << QStringList{"0.0%", "100.0%"} << QStringList{"0.0%", "100.0%"};
        // Plans 0 and 1 fall below places 1 and 3, so the places left decide, and both share
        // equally.
        QTest::newRow("plan unknown or below places left: the places left")
            << QList<qint64>{1, 3} << QList<qint64>{0, 1} << QList<qint64>{1, 1}
            << QStringList{"50.0%", "50.0%"} << QStringList{"50.0%", "50.0%"};
        QTest::newRow("thirds round")
            << QList<qint64>{1, 1, 1} << QList<qint64>{1, 1, 1} << QList<qint64>{1, 1, 1}
            << QStringList{"33.3%", "33.3%", "33.3%"} << QStringList{"33.3%", "33.3%", "33.3%"};
        QTest::newRow("nothing drawable at all")
            << QList<qint64>{0, 0} << QList<qint64>{0, 0} << QList<qint64>{3, 3}
            << QStringList{"0.0%", "0.0%"} << QStringList{"0.0%", "0.0%"};
        // 1 of 32768 is about 0.003%, which one decimal shows as 0.0%.
        QTest::newRow("tiny share")
            << QList<qint64>{1, 1} << QList<qint64>{1, 1} << QList<qint64>{1, 32767}
            << QStringList{"0.0%", "100.0%"} << QStringList{"0.0%", "100.0%"};
    }
    void odds()
    {
        QFETCH(QList<qint64>, places);
        QFETCH(QList<qint64>, planned);
        QFETCH(QList<qint64>, weights);
        QFETCH(QStringList, now);
        QFETCH(QStringList, atPlan);
        QList<PrizeOdds::Entry> entries;
        for (qsizetype i = 0; i < places.size(); ++i)
            entries.append({places.at(i), weights.at(i), true, planned.at(i)});
        const auto shown = [](const QList<double> &chances) {
            QStringList texts;
            for (double p : chances)
                texts << PrizeOdds::formatPercent(p);
            return texts;
        };
        QCOMPARE(shown(PrizeOdds::chances(entries)), now);
        QCOMPARE(shown(PrizeOdds::plannedChances(entries)), atPlan);
    }

    void storedPaths_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("stored");
        // State is trimmed. no stores no path, yes is the camera and gives a jpg under the prize
        // id, and a file keeps its extension with its case.
        QTest::newRow("none") << " no "
                              << "";
        QTest::newRow("camera") << "yes"
                                << "Photos\\JP4.jpg";
        QTest::newRow("png file") << "/home/op/pics/cup.png "
                                  << "Photos\\JP4.png";
        QTest::newRow("upper case") << "/x/CUP.BMP"
                                    << "Photos\\JP4.BMP";
        // A name without an extension gives the path these two rows expect, whichever slash
        // separates the folders.
        QTest::newRow("short name") << "/pics/ab/c"
                                    << "Photos\\JP4c";
        QTest::newRow("short name, backslashes") << "C:\\pics\\ab\\c"
                                                 << "Photos\\JP4c";
    }
    void storedPaths()
    {
        QFETCH(QString, state);
        QFETCH(QString, stored);
        QCOMPARE(PrizePicture::storedPathFor(4, state), stored);
    }

    // The editor's odds leave out a row the draw leaves out: a chance of 2.5 reads as 2 but
    // wins nothing, so the other prizes share the whole chance.
    void damagedRowHasNoChance()
    {
        CurrentProgramFolder folder;
        folder.addPrize(1, "a", 1, 1);
        folder.addPrize(2, "b", 1, 1);
        // JXGroup holds the weight, so 2.5 lands where the load wants a whole number.
        db().exec("UPDATE JPList SET JXGroup = ? WHERE ID = 2", {2.5});
        const QList<PrizeRow> rows = PrizeStore::load(db());
        QCOMPARE(rows.at(0).fault, QString());
        QCOMPARE(rows.at(1).fault, QString("中奖几率\"2.5\"不是 0 到 32767 之间的整数"));
        QList<PrizeOdds::Entry> entries;
        for (const PrizeRow &row : rows)
            entries.append({row.places, row.weight, row.fault.isEmpty()});
        QCOMPARE(PrizeOdds::chances(entries), (QList<double>{100.0, 0.0}));
    }

    void loadInDisplayOrderAndRenumber()
    {
        CurrentProgramFolder folder;
        // The last argument is the order number: 7, 2 and 5 put the ids in order 1, 2, 3.
        folder.addPrize(3, "c", 1, 1, {}, {}, 7);
        folder.addPrize(1, "a", 1, 1, {}, {}, 2);
        folder.addPrize(2, "b", 1, 1, {}, {}, 5);
        QCOMPARE(orderOfIds(), (QList<int>{1, 2, 3}));
        // Loading with true renumbers orders to 1..n, keeping their sequence.
        PrizeStore::load(db(), true);
        QList<qint64> orders;
        for (const PrizeRow &row : PrizeStore::load(db()))
            orders << row.orderNum;
        QCOMPARE(orders, (QList<qint64>{1, 2, 3}));
        QCOMPARE(orderOfIds(), (QList<int>{1, 2, 3}));
    }

    // Planned places come from restored files and other stations too: only a count the
    // places rule accepts is put back; anything else leaves the places as they are.
    void resetTakesOnlySoundPlans_data()
    {
        QTest::addColumn<QVariant>("plan");
        QTest::addColumn<int>("places");
        // A plan goes into JXNum only as a whole number from 1 to 32767. Otherwise places stay at
        // 1, the prize's name is listed as skipped, and changed stays 0.
        QTest::newRow("sound") << QVariant(4) << 4;
        QTest::newRow("unknown") << QVariant(0) << 1;
        QTest::newRow("negative") << QVariant(-3) << 1;
        QTest::newRow("text") << QVariant("abc") << 1;
        QTest::newRow("empty text") << QVariant("") << 1;
        QTest::newRow("fraction") << QVariant(2.5) << 1;
        // 2^40 is beyond an int.
        QTest::newRow("beyond an int") << QVariant(qint64(1) << 40) << 1;
        QTest::newRow("huge number text") << QVariant("99999999999999999999999") << 1;
        QTest::newRow("blob") << QVariant(QByteArray("\0", 1)) << 1;
    }
    void resetTakesOnlySoundPlans()
    {
        QFETCH(QVariant, plan);
        QFETCH(int, places);
        CurrentProgramFolder folder;
        folder.addPrize(1, "a", 1, 1);
        db().exec("UPDATE JPList SET JXNumPlan = ? WHERE ID = 1", {plan});
        const PrizeStore::PlacesReset reset = PrizeStore::resetPlaces(db());
        QCOMPARE(db().query("SELECT JXNum FROM JPList").value(0).toInt(), places);
        QCOMPARE(reset.changed, places == 1 ? 0 : 1);
        QCOMPARE(reset.skipped, places == 1 ? QStringList{"a"} : QStringList{});
    }

    void moveSwapsWithNeighbourOnly()
    {
        CurrentProgramFolder folder;
        folder.addPrize(1, "a", 1, 1);
        folder.addPrize(2, "b", 1, 1);
        folder.addPrize(3, "c", 1, 1);
        // Moving the first up, the last down or an unknown id fails and changes nothing.
        QVERIFY(!PrizeStore::move(db(), 1, -1));
        QVERIFY(!PrizeStore::move(db(), 3, 1));
        QVERIFY(!PrizeStore::move(db(), 99, 1));
        QCOMPARE(orderOfIds(), (QList<int>{1, 2, 3}));
        // A move swaps the prize with its neighbour in the given direction.
        QVERIFY(PrizeStore::move(db(), 1, 1));
        QCOMPARE(orderOfIds(), (QList<int>{2, 1, 3}));
        QVERIFY(PrizeStore::move(db(), 3, -1));
        QCOMPARE(orderOfIds(), (QList<int>{2, 3, 1}));
    }

    void removeTakesRecordsAlong()
    {
        CurrentProgramFolder folder;
        for (int id = 1; id <= 5; ++id)
            folder.addPrize(id, QString::number(id), 1, 1);
        // Prize 3 gets two records, and prizes 5 and 2 one each.
        for (int id : {3, 3, 5, 2})
            db().exec("INSERT INTO LuckList (jpID, jpTime) VALUES (?, '2024-01-01 10:00:00')",
                      {id});
        db().exec("INSERT INTO UserList (ID, JxID) VALUES (1, 3)");
        // Records of removed prizes go with them; prize 2's record stays.
        PrizeStore::remove(db(), {3, 5});
        QCOMPARE(orderOfIds(), (QList<int>{1, 2, 4}));
        const RecordSet left = db().query("SELECT jpID FROM LuckList");
        QCOMPARE(left.recordCount(), 1);
        QCOMPARE(left.integer("jpID"), 2);
        // Participants keep their prize id: only editing a prize clears them.
        QCOMPARE(db().query("SELECT JxID FROM UserList").integer("JxID"), 3);
    }

    // Deleting a prize whose stored picture leads out of Photos deletes the row but never the
    // file it names; the operator is told which path was not followed.
    void deletingPrizesDeletesNothingOutsidePhotos_data() { OutsideVictim::addForms(); }
    void deletingPrizesDeletesNothingOutsidePhotos()
    {
        QFETCH(QString, form);
        CurrentProgramFolder folder;
        const OutsideVictim victim;
        // The stored path leads outside Photos in the form this row names.
        const QString stored = victim.stored(form, folder.path(), "Photos");
        folder.addPrize(1, "a", 1, 1, {}, stored);
        folder.addPrize(2, "b", 1, 1, {}, "Photos\\JP2.png");
        writeFile(folder.file("Photos/JP2.png"), "own picture");

        // remove returns the pictures no longer named, in prize order.
        const QStringList unused = PrizeStore::remove(db(), {1, 2});
        QCOMPARE(unused, (QStringList{stored, "Photos\\JP2.png"}));
        // deleteFiles returns a refusal message for each path it would not follow.
        const QStringList skipped = PrizePicture::deleteFiles(folder.path(), unused);
        QCOMPARE(skipped,
                 QStringList{StoredPath::refusedMessage(stored, StoredPath::Folder::Photos)});
        QVERIFY(victim.whole());
        QVERIFY(!QFile::exists(folder.file("Photos/JP2.png")));
        QCOMPARE(orderOfIds(), QList<int>());
    }

    // A picture another prize still names, in either spelling, stays with that prize.
    void deletingAPrizeKeepsPicturesOthersShow()
    {
        CurrentProgramFolder folder;
        folder.addPrize(1, "a", 1, 1, {}, "Photos\\same.png");
        folder.addPrize(2, "b", 1, 1, {}, "Photos/same.png");
        folder.addPrize(3, "c", 1, 1, {}, " Photos\\own.png ");
        // Photos\same.png is kept because prize 2 names it with forward slashes. own.png comes
        // back trimmed, and an unknown id frees nothing.
        QCOMPARE(PrizeStore::remove(db(), {1, 3}), QStringList{"Photos\\own.png"});
        QVERIFY(PrizeStore::remove(db(), {99}).isEmpty());
    }

    // A picture is never written through a Photos folder that is a link out of the program.
    void storeRefusesAPhotosFolderLeadingOutside()
    {
        CurrentProgramFolder folder;
        QTemporaryDir outside;
        QVERIFY(QDir(folder.file("Photos")).removeRecursively());
        // Photos becomes a link to a folder outside the program.
        QVERIFY(QFile::link(outside.path(), folder.file("Photos")));
        const auto written =
            PrizePicture::store(folder.path(), 4, PrizePicture::camera, gradient(8, 8));
        // The refusal names the path the camera picture would have been stored under.
        QCOMPARE(written.error,
                 StoredPath::refusedMessage("Photos\\JP4.jpg", StoredPath::Folder::Photos));
        QVERIFY(QDir(outside.path()).isEmpty());
    }

    void updateWritesFieldsAndClearsParticipants()
    {
        CurrentProgramFolder folder;
        folder.addPrize(2, "old", 1, 1, "m", "Photos\\JP2.png");
        db().exec("INSERT INTO UserList (ID, JxID) VALUES (1, 2), (2, 9)");
        QVERIFY(PrizeStore::hasParticipants(db(), 2));
        QVERIFY(!PrizeStore::hasParticipants(db(), 1));
        // Quote, pipe, percent and emoji go in as given; 32767 places and weight 0 are the limits.
        const PrizeValues v{"It's 100% | 🎉", 32767, 0, "恭喜'"};
        // An empty picture state leaves the row with no photo. Participants tied to prize 2 are
        // cleared, while prize 9's stay.
        PrizeStore::update(db(), folder.path(), 2, v, QString(), true);
        const auto row = PrizeStore::find(db(), 2);
        QVERIFY(row);
        QCOMPARE(row->name, v.name);
        QCOMPARE(row->places, 32767);
        QCOMPARE(row->weight, 0);
        QCOMPARE(row->message, v.message);
        QCOMPARE(row->photo, QString());
        QVERIFY(!PrizeStore::hasParticipants(db(), 2));
        QVERIFY(PrizeStore::hasParticipants(db(), 9));
    }

    // The next id and order number are each one more than the largest in use, 1 in an empty
    // table; the picture is stored under the new id.
    void insertTakesTheNextIdAndOrder()
    {
        CurrentProgramFolder folder;
        const PrizeValues v{"电视机", 3, 2, "恭喜"};
        PrizeStore::Added added =
            PrizeStore::insert(db(), folder.path(), v, PrizePicture::none, {});
        // In an empty table, id and order both start at 1.
        QCOMPARE(added.id, 1);
        QCOMPARE(added.orderNum, 1);
        folder.addPrize(7, "a", 1, 1, {}, {}, 4);
        folder.addPrize(3, "b", 1, 1, {}, {}, 9);
        // The largest id is 7 and the largest order 9, so the new row takes 8 and 10, and its
        // camera picture becomes JP8.jpg.
        added = PrizeStore::insert(db(), folder.path(), v, PrizePicture::camera, gradient(64, 48));
        QCOMPARE(added.id, 8);
        QCOMPARE(added.orderNum, 10);
        const auto row = PrizeStore::find(db(), 8);
        QVERIFY(row);
        QCOMPARE(row->orderNum, 10);
        QCOMPARE(row->name, v.name);
        QCOMPARE(row->places, 3);
        QCOMPARE(row->photo, QString("Photos\\JP8.jpg"));
        QVERIFY(QFile::exists(folder.file("Photos/JP8.jpg")));
    }

    // A row the store refuses takes its new picture with it; a picture that cannot be stored
    // adds no row; without the table nothing is written at all.
    void failedInsertLeavesNothing()
    {
        CurrentProgramFolder folder;
        const PrizeValues v{"电视机", 3, 2, "恭喜"};
        const QString picture = folder.file("Photos/JP1.jpg");
        const auto rows = [] { return db().query("SELECT * FROM JPList").recordCount(); };
        // The trigger aborts every insert into JPList.
        db().exec("CREATE TRIGGER refuse BEFORE INSERT ON JPList"
                  " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        QVERIFY_THROWS_EXCEPTION(
            DbError,
            PrizeStore::insert(db(), folder.path(), v, PrizePicture::camera, gradient(64, 48)));
        QCOMPARE(rows(), 0);
        // The camera picture the insert would have stored under id 1 is gone along with the row.
        QVERIFY(!QFile::exists(picture));

        db().exec("DROP TRIGGER refuse");
        // A source picture that does not exist yields pictureError and no row.
        const auto added =
            PrizeStore::insert(db(), folder.path(), v, folder.file("Photos/gone.png"), {});
        QVERIFY(!added.pictureError.isEmpty());
        QCOMPARE(rows(), 0);

        // With JPList renamed, the insert throws before any picture is written.
        db().exec("ALTER TABLE JPList RENAME TO JPListGone");
        QVERIFY_THROWS_EXCEPTION(
            DbError,
            PrizeStore::insert(db(), folder.path(), v, PrizePicture::camera, gradient(64, 48)));
        QVERIFY(!QFile::exists(picture));
    }

    void idOfKey()
    {
        // The digits after K give the id; no digits, or anything else, give 0.
        QCOMPARE(PrizeStore::idOfKey("K12"), 12);
        QCOMPARE(PrizeStore::idOfKey("K"), 0);
        QCOMPARE(PrizeStore::idOfKey("Kx"), 0);
    }

    void savePictureHonoursJpegQuality()
    {
        QTemporaryDir dir;
        const QImage image = gradient(320, 240);
        const QString high = dir.filePath("high.jpg"), low = dir.filePath("low.jpg");
        // Quality 100 must make the file more than twice the size of quality 10; the last two
        // arguments are the same in every call.
        QVERIFY(SavePictureFile(image, high, ".jpg", 100, 24, 6));
        QVERIFY(SavePictureFile(image, low, ".jpg", 10, 24, 6));
        QVERIFY(QFileInfo(high).size() > 2 * QFileInfo(low).size());
        QImageReader reader(high);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(320, 240));
        // The format written follows the extension; quality 0 is passed for png and bmp.
        QVERIFY(SavePictureFile(image, dir.filePath("p.png"), ".png", 0, 24, 6));
        QCOMPARE(QImageReader(dir.filePath("p.png")).format(), QByteArray("png"));
        QVERIFY(SavePictureFile(image, dir.filePath("p.bmp"), ".bmp", 0, 24, 6));
        QCOMPARE(QImageReader(dir.filePath("p.bmp")).format(), QByteArray("bmp"));
    }

    void savePictureFailureKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("JP1.jpg");
        QVERIFY(SavePictureFile(gradient(40, 30), path, ".jpg", 100, 24, 6));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        // A null image, the extension .jpeg and a missing folder each fail, and the old bytes
        // stay.
        QVERIFY(!SavePictureFile(QImage(), path, ".jpg", 100, 24, 6));
        QVERIFY(!SavePictureFile(gradient(4, 4), path, ".jpeg", 100, 24, 6));
        QVERIFY(
            !SavePictureFile(gradient(4, 4), dir.filePath("missing/JP1.jpg"), ".jpg", 100, 24, 6));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void storeReportsUnusablePictures()
    {
        CurrentProgramFolder folder;
        QFile text(folder.file("notes.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();
        // Text named .png, a missing file and the camera with no image each fail with a message,
        // the first two naming the file, and nothing lands in Photos.
        const auto notImage = PrizePicture::store(folder.path(), 4, folder.file("notes.png"), {});
        QVERIFY(notImage.error.contains("notes.png"));
        const auto vanished = PrizePicture::store(folder.path(), 4, folder.file("gone.png"), {});
        QVERIFY(vanished.error.contains("gone.png"));
        const auto noCameraPicture = PrizePicture::store(folder.path(), 4, "yes", QImage());
        QVERIFY(!noCameraPicture.error.isEmpty());
        QVERIFY(!QFile::exists(folder.file("Photos/JP4.png")));
        QVERIFY(!QFile::exists(folder.file("Photos/JP4.jpg")));
    }

    void replaceFileKeepsTargetOnFailure()
    {
        CurrentProgramFolder folder;
        const QString target = folder.file("Photos/JP1.png");
        QVERIFY(gradient(10, 10).save(target));
        const qint64 size = QFileInfo(target).size();
        // replaceFile returns empty text on success and a message on failure; a missing source
        // leaves the target as it was.
        QVERIFY(!PrizePicture::replaceFile(folder.file("nothing.png"), target).isEmpty());
        QCOMPARE(QFileInfo(target).size(), size);
        // Replacing a file with itself succeeds and leaves it unchanged.
        QVERIFY(PrizePicture::replaceFile(target, target).isEmpty());
        QCOMPARE(QFileInfo(target).size(), size);
    }
};

// Runs the slots without a GUI application; the moc include builds this file's Q_OBJECT class.
QTEST_GUILESS_MAIN(PrizeLogicTest)
#include "tst_prizelogic.moc"
