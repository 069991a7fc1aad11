#include "core/prizes/prizephotofetch.h"
#include "core/prizes/prizephotos.h"
#include "core/prizes/prizepicture.h"
#include "core/prizes/prizestore.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "support/filebytes.h"
#include "support/freshserverdb.h"
#include "support/sharedpicture.h"
#include "support/tempprogramfolder.h"

#include <QImage>
#include <QtTest>

#include <memory>

namespace
{

// A small picture file of one colour, as a prize dialog would be given.
QString pictureFile(const QTemporaryDir &dir, const QString &name, Qt::GlobalColor colour)
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

qint64 storedPictures(const Database &db)
{
    return db.query("SELECT COUNT(*) FROM PrizePhoto").value(0).toLongLong();
}

// The paths the store holds pictures for, in order.
QStringList storedPaths(const Database &db)
{
    const RecordSet rows = db.query("SELECT Path FROM PrizePhoto ORDER BY Path");
    QStringList paths;
    for (const QVariantList &row : rows.rows())
        paths << row.at(0).toString();
    return paths;
}

// A picture of `size` bytes of 'x', made on the server as another station would have stored it.
void storeSizedPicture(const Database &db, const QString &storedPath, qint64 size)
{
    db.exec("INSERT INTO PrizePhoto (Path, Data, Digest) SELECT ?, d, encode(sha256(d), 'hex')"
            " FROM (SELECT convert_to(repeat('x', ?), 'UTF8') AS d) AS picture",
            {storedPath, size});
}

// Every file below `root`, relative to `folder`.
QStringList filesBelow(const QString &root, const QString &folder)
{
    QDirIterator files(root, QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    QStringList found;
    while (files.hasNext())
        found << QDir(folder).relativeFilePath(files.next());
    found.sort();
    return found;
}

const QString refused = "不是程序 Photos 文件夹中的文件";
const QString tooLarge = "超过了各抽奖台共享图片的上限";

} // namespace

// Two program folders drawing on one server: a prize picture given at one station is shown by
// the other, and nothing the server holds can make a station write outside its Photos folder.
class PrizePhotosTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PgServer> m_server;
    QTemporaryDir m_pictures;

    Database serverDb()
    {
        Database db = freshServerDb(*m_server);
        Schema::upgradeMainDb(db);
        return db;
    }

private slots:
    void initTestCase() { PG_SERVER_START(m_server); }

    void aPictureGivenAtOneStationReachesTheOther()
    {
        const Database server = serverDb();
        TempProgramFolder one, two;
        const QString red = pictureFile(m_pictures, "red.png", Qt::red);
        const PrizeStore::Added added =
            PrizeStore::insert(server, one.path(), {"电视机", 1, 1, "恭喜"}, red, {});
        QVERIFY2(added.pictureError.isEmpty(), qPrintable(added.pictureError));
        const QString stored = PrizeStore::find(server, added.id)->photo;
        const QString atTwo = two.file("Photos/JP1.png");

        PrizePhotos::Fetched fetched = PrizePhotos::fetchMissing(server, two.path());
        QCOMPARE(fetched.problems, QStringList());
        QCOMPARE(fetched.written, 1);
        QCOMPARE(bytesOf(atTwo), bytesOf(red));
        // Already in step: nothing is written again.
        QCOMPARE(PrizePhotos::fetchMissing(server, two.path()).written, 0);

        // A new picture for the prize, and a file spoilt at the second station, are both put
        // right.
        const QString blue = pictureFile(m_pictures, "blue.png", Qt::blue);
        const PrizePicture::Outcome picture = PrizePicture::store(one.path(), added.id, blue, {});
        QCOMPARE(picture.error, QString());
        PrizeStore::update(server, one.path(), added.id, {"电视机", 1, 1, "恭喜"},
                           picture.storedPath, false);
        QCOMPARE(PrizePhotos::fetchMissing(server, two.path()).written, 1);
        QCOMPARE(bytesOf(atTwo), bytesOf(blue));
        writeFile(atTwo, "not a picture");
        QCOMPARE(PrizePhotos::fetchMissing(server, two.path()).written, 1);
        QCOMPARE(bytesOf(atTwo), bytesOf(blue));

        // Saved without a picture, then deleted: the server keeps no bytes of it.
        PrizeStore::update(server, one.path(), added.id, {"电视机", 1, 1, "恭喜"}, {}, false);
        QCOMPARE(storedPictures(server), 0);
        PrizeStore::update(server, one.path(), added.id, {"电视机", 1, 1, "恭喜"}, stored, false);
        QCOMPARE(storedPictures(server), 1);
        PrizeStore::remove(server, {added.id});
        QCOMPARE(storedPictures(server), 0);
    }

    // A picture that cannot go to the server keeps the prize from being saved half.
    void anUnreadablePictureSavesNothing()
    {
        const Database server = serverDb();
        TempProgramFolder one;
        server.exec("INSERT INTO JPList (ID, JPName, JXNum, JXGroup, JXName, OrderNum)"
                    " VALUES (3, '雨伞', 2, 1, '恭喜', 1)");
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 PrizeStore::update(server, one.path(), 3, {"大雨伞", 2, 1, "好运"},
                                                    "Photos\\JP3.png", false));
        const PrizeRow row = *PrizeStore::find(server, 3);
        QCOMPARE(row.name, QString("雨伞"));
        QCOMPARE(row.photo, QString());
        QCOMPARE(storedPictures(server), 0);
    }

    // Each row a server may hold, and what a station does with it: only a plain file in Photos
    // no larger than the limit is written; anything else is said once and not followed.
    void everyStoredRowHasOneOutcome_data()
    {
        QTest::addColumn<QString>("stored");  // the row's path; the prize names the same
        QTest::addColumn<qint64>("size");     // -1 for a small picture
        QTest::addColumn<QString>("written"); // relative to the program folder; "" for none
        QTest::addColumn<QString>("problem"); // part of what is said; "" for nothing
        const qint64 small = -1, limit = PrizePhotos::maxBytes;
        QTest::newRow("the dialogs' own form") << "Photos\\JP7.jpg" << small << "Photos/JP7.jpg"
                                               << "";
        QTest::newRow("forward slash") << "Photos/JP7.jpg" << small << "Photos/JP7.jpg"
                                       << "";
        QTest::newRow("blanks around") << " Photos\\JP7.jpg " << small << "Photos/JP7.jpg"
                                       << "";
        QTest::newRow("as large as allowed") << "Photos\\JP7.jpg" << limit << "Photos/JP7.jpg"
                                             << "";
        QTest::newRow("one byte too large") << "Photos\\JP7.jpg" << limit + 1 << "" << tooLarge;
        QTest::newRow("a name longer than any file's")
            << "Photos\\" + QString(100000, 'a') << small << ""
            << "";
        QTest::newRow("empty") << "" << small << ""
                               << "";
        QTest::newRow("up and out") << "..\\..\\x" << small << "" << refused;
        QTest::newRow("up from Photos") << "Photos\\..\\x" << small << "" << refused;
        QTest::newRow("up out of Photos") << "Photos\\..\\..\\x" << small << "" << refused;
        QTest::newRow("up with slashes") << "Photos/../x" << small << "" << refused;
        QTest::newRow("absolute") << "/etc/x" << small << "" << refused;
        QTest::newRow("drive letter") << "C:\\x" << small << "" << refused;
        QTest::newRow("unc") << "\\\\server\\share\\x" << small << "" << refused;
        QTest::newRow("another folder") << "Skin\\sdb.db" << small << "" << refused;
        QTest::newRow("below Photos") << "Photos\\a\\x" << small << "" << refused;
        QTest::newRow("Photos itself") << "Photos\\.." << small << "" << refused;
        QTest::newRow("a stream") << "Photos\\JP7.jpg:x" << small << "" << refused;
        QTest::newRow("a control character") << "Photos\\JP\n7.jpg" << small << "" << refused;
    }
    void everyStoredRowHasOneOutcome()
    {
        QFETCH(QString, stored);
        QFETCH(qint64, size);
        QFETCH(QString, written);
        QFETCH(QString, problem);
        const Database server = serverDb();
        QTemporaryDir outer;
        const QString folder = outer.filePath("a/b/station/");
        QVERIFY(QDir().mkpath(folder + "Photos"));
        const QByteArray small("\x89PNG\0\r\n bytes", 14);
        const QByteArray bytes = size < 0 ? small : QByteArray(size, 'x');
        server.exec("INSERT INTO JPList (ID, JPName, JPPhoto) VALUES (7, 'x', ?)", {stored});
        if (size < 0)
            storeSharedPicture(server, stored, bytes);
        else
            storeSizedPicture(server, stored, size);

        const PrizePhotos::Fetched fetched = PrizePhotos::fetchMissing(server, folder);

        QCOMPARE(fetched.written, written.isEmpty() ? 0 : 1);
        if (problem.isEmpty()) {
            QCOMPARE(fetched.problems, QStringList());
        } else {
            QCOMPARE(fetched.problems.size(), 1);
            QVERIFY2(fetched.problems.first().contains(problem),
                     qPrintable(fetched.problems.first()));
        }
        QCOMPARE(filesBelow(outer.path(), folder),
                 written.isEmpty() ? QStringList() : QStringList{written});
        if (!written.isEmpty())
            QCOMPARE(bytesOf(folder + written), bytes);
        QVERIFY(!QFile::exists("/etc/x"));
        // Nor is a file at a refused path read for the server.
        if (problem == refused)
            QVERIFY_THROWS_EXCEPTION(DbError, PrizePhotos::upload(server, folder, stored));
    }

    // What a station sends: one row under the one stored form of the name, never more than
    // the limit, never a file outside Photos.
    void uploadKeepsToOneNameAndTheLimit_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("file"); // the file written first, relative to the folder
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("key"); // the row then held; "" for none
        QTest::addColumn<QString>("problem");
        const qint64 limit = PrizePhotos::maxBytes;
        QTest::newRow("the dialogs' own form")
            << "Photos\\JP1.jpg"
            << "Photos/JP1.jpg" << qint64(100) << "Photos\\JP1.jpg"
            << "";
        QTest::newRow("forward slash") << "Photos/JP1.jpg"
                                       << "Photos/JP1.jpg" << qint64(100) << "Photos\\JP1.jpg"
                                       << "";
        QTest::newRow("blanks around") << " Photos/JP1.jpg "
                                       << "Photos/JP1.jpg" << qint64(100) << "Photos\\JP1.jpg"
                                       << "";
        QTest::newRow("as large as allowed") << "Photos\\JP1.jpg"
                                             << "Photos/JP1.jpg" << limit << "Photos\\JP1.jpg"
                                             << "";
        QTest::newRow("one byte too large") << "Photos\\JP1.jpg"
                                            << "Photos/JP1.jpg" << limit + 1 << "" << tooLarge;
        QTest::newRow("up from Photos") << "Photos\\..\\x"
                                        << "x" << qint64(100) << "" << refused;
        QTest::newRow("empty") << ""
                               << "Photos/x" << qint64(100) << "" << refused;
        QTest::newRow("a folder below") << "Photos\\a\\x"
                                        << "Photos/a/x" << qint64(100) << "" << refused;
    }
    void uploadKeepsToOneNameAndTheLimit()
    {
        QFETCH(QString, stored);
        QFETCH(QString, file);
        QFETCH(qint64, size);
        QFETCH(QString, key);
        QFETCH(QString, problem);
        const Database server = serverDb();
        TempProgramFolder station;
        const QByteArray bytes(size, 'p');
        writeFile(station.file(file), bytes);

        try {
            PrizePhotos::upload(server, station.path(), stored);
            QVERIFY2(problem.isEmpty(), "the picture was sent");
        } catch (const DbError &e) {
            QVERIFY2(!problem.isEmpty() && e.description().contains(problem),
                     qPrintable(e.description()));
        }
        QCOMPARE(storedPaths(server), key.isEmpty() ? QStringList() : QStringList{key});
        if (!key.isEmpty())
            QCOMPARE(server.query("SELECT Data FROM PrizePhoto").value(0).toByteArray(), bytes);
    }

    // "Photos\same.jpg" and "Photos/same.jpg" are one file at every station: rows under both
    // spellings, left by older stations, give one picture, the same each time; a new upload
    // leaves a single row; the row goes only when no prize names it in either spelling.
    void twoSpellingsAreOnePicture()
    {
        const Database server = serverDb();
        TempProgramFolder one, two;
        server.exec("INSERT INTO JPList (ID, JPName, JPPhoto) VALUES (1, 'a', 'Photos\\same.jpg'),"
                    " (2, 'b', 'Photos/same.jpg')");
        storeSharedPicture(server, "Photos/same.jpg", "slash");
        storeSharedPicture(server, "Photos\\same.jpg", "backslash");
        const QString atTwo = two.file("Photos/same.jpg");

        PrizePhotos::Fetched fetched = PrizePhotos::fetchMissing(server, two.path());
        QCOMPARE(fetched.problems, QStringList());
        QCOMPARE(fetched.written, 1);
        QCOMPARE(bytesOf(atTwo), QByteArray("backslash"));
        QCOMPARE(PrizePhotos::fetchMissing(server, two.path()).written, 0);

        writeFile(one.file("Photos/same.jpg"), "new");
        PrizePhotos::upload(server, one.path(), "Photos/same.jpg");
        QCOMPARE(storedPaths(server), QStringList{"Photos\\same.jpg"});
        QCOMPARE(PrizePhotos::fetchMissing(server, two.path()).written, 1);
        QCOMPARE(bytesOf(atTwo), QByteArray("new"));

        server.exec("DELETE FROM JPList WHERE ID = 1");
        PrizePhotos::remove(server, {"Photos\\same.jpg"});
        QCOMPARE(storedPaths(server), QStringList{"Photos\\same.jpg"});
        server.exec("DELETE FROM JPList WHERE ID = 2");
        PrizePhotos::remove(server, {"Photos/same.jpg"});
        QCOMPARE(storedPaths(server), QStringList());
    }

    // A link where the picture or the Photos folder should be is not written through.
    void linksAreNotFollowed_data()
    {
        QTest::addColumn<QString>("link"); // relative to the program folder
        QTest::newRow("the picture") << "Photos/JP7.jpg";
        QTest::newRow("the folder") << "Photos";
    }
    void linksAreNotFollowed()
    {
        QFETCH(QString, link);
        const Database server = serverDb();
        TempProgramFolder station;
        QTemporaryDir outside;
        writeFile(outside.filePath("JP7.jpg"), "victim");
        if (link == "Photos")
            QVERIFY(QDir(station.file("Photos")).removeRecursively());
        const QString target = link == "Photos" ? outside.path() : outside.filePath("JP7.jpg");
        QVERIFY(QFile::link(target, station.file(link)));
        server.exec("INSERT INTO JPList (ID, JPName, JPPhoto) VALUES (7, 'x', 'Photos\\JP7.jpg')");
        storeSharedPicture(server, "Photos\\JP7.jpg", "from the server");

        const PrizePhotos::Fetched fetched = PrizePhotos::fetchMissing(server, station.path());

        QCOMPARE(fetched.written, 0);
        QCOMPARE(fetched.problems.size(), 1);
        QCOMPARE(bytesOf(outside.filePath("JP7.jpg")), QByteArray("victim"));
        QCOMPARE(QDir(outside.path()).entryList(QDir::Files), QStringList{"JP7.jpg"});
    }

    // The fetch of start-up runs on its own thread and connection, and ends when asked.
    void aFetchOfItsOwn()
    {
        const ServerAddress address = freshServerAddress(*m_server);
        const Database server = ServerStore::open(address);
        Schema::upgradeMainDb(server);
        server.exec("INSERT INTO JPList (ID, JPName, JPPhoto) VALUES (1, 'a', 'Photos\\JP1.jpg'),"
                    " (2, 'b', 'Photos\\JP2.jpg')");
        storeSharedPicture(server, "Photos\\JP1.jpg", "one");
        storeSharedPicture(server, "Photos\\JP2.jpg", "two");
        TempProgramFolder station;
        PrizePhotos::KnownFiles known;
        const auto connect = [address] { return ServerStore::open(address); };

        PrizePhotoFetch fetch(connect, station.path(), &known);
        const PrizePhotos::Fetched &fetched = fetch.wait();
        QCOMPARE(fetched.problems, QStringList());
        QCOMPARE(fetched.written, 2);
        QCOMPARE(bytesOf(station.file("Photos/JP2.jpg")), QByteArray("two"));
        QCOMPARE(known.size(), 0); // written files are hashed when next asked

        // Asked to stop before it starts, nothing is fetched.
        QFile::remove(station.file("Photos/JP1.jpg"));
        std::stop_source stop;
        stop.request_stop();
        QCOMPARE(
            PrizePhotos::fetchMissing(server, station.path(), &known, stop.get_token()).written, 0);
        // Left before it ended, it stops without a fault.
        {
            PrizePhotoFetch left(connect, station.path(), &known);
        }

        // A server that cannot be reached is reported, not thrown.
        ServerAddress nowhere = address;
        nowhere.database = "no_such_database";
        PrizePhotoFetch failed([nowhere] { return ServerStore::open(nowhere); }, station.path(),
                               nullptr);
        QCOMPARE(failed.wait().problems.size(), 1);
        QCOMPARE(failed.wait().written, 0);
    }

    // Bytes spoilt on the server are not written over a station's file.
    void bytesNotMatchingTheirDigestAreNotWritten()
    {
        const Database server = serverDb();
        TempProgramFolder two;
        writeFile(two.file("Photos/JP2.png"), "the station's own");
        server.exec("INSERT INTO JPList (ID, JPName, JPPhoto) VALUES (2, 'x', 'Photos\\JP2.png')");
        server.exec("INSERT INTO PrizePhoto (Path, Data, Digest) VALUES (?, ?, ?)",
                    {"Photos\\JP2.png", QByteArray("spoilt"), QString(64, '0')});
        const PrizePhotos::Fetched fetched = PrizePhotos::fetchMissing(server, two.path());
        QCOMPARE(fetched.written, 0);
        QCOMPARE(fetched.problems.size(), 1);
        QCOMPARE(bytesOf(two.file("Photos/JP2.png")), QByteArray("the station's own"));
    }
};

QTEST_GUILESS_MAIN(PrizePhotosTest)
#include "tst_prizephotos.moc"
