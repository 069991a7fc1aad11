#include "core/prizephotos.h"
#include "core/prizepicture.h"
#include "core/prizestore.h"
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

    void onlyFilesInPhotosAreWritten_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written"); // relative to the program folder; "" for refused
        QTest::newRow("the dialogs' own form") << "Photos\\JP7.jpg"
                                               << "Photos/JP7.jpg";
        QTest::newRow("forward slash") << "Photos/JP7.jpg"
                                       << "Photos/JP7.jpg";
        QTest::newRow("up and out") << "..\\..\\x"
                                    << "";
        QTest::newRow("up out of Photos") << "Photos\\..\\..\\x"
                                          << "";
        QTest::newRow("absolute") << "/etc/x"
                                  << "";
        QTest::newRow("drive letter") << "C:\\x"
                                      << "";
        QTest::newRow("another folder") << "Skin\\sdb.db"
                                        << "";
        QTest::newRow("below Photos") << "Photos\\a\\x"
                                      << "";
        QTest::newRow("Photos itself") << "Photos\\.."
                                       << "";
        QTest::newRow("a stream") << "Photos\\JP7.jpg:x"
                                  << "";
    }
    void onlyFilesInPhotosAreWritten()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        const Database server = serverDb();
        QTemporaryDir outer;
        const QString folder = outer.filePath("a/b/station/");
        QVERIFY(QDir().mkpath(folder + "Photos"));
        const QByteArray bytes("\x89PNG\0\r\n bytes", 14);
        server.exec("INSERT INTO JPList (ID, JPName, JPPhoto) VALUES (7, 'x', ?)", {stored});
        storeSharedPicture(server, stored, bytes);

        const PrizePhotos::Fetched fetched = PrizePhotos::fetchMissing(server, folder);

        QCOMPARE(fetched.written, written.isEmpty() ? 0 : 1);
        QCOMPARE(fetched.problems.size(), written.isEmpty() ? 1 : 0);
        QDirIterator files(outer.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList found;
        while (files.hasNext())
            found << QDir(folder).relativeFilePath(files.next());
        QCOMPARE(found, written.isEmpty() ? QStringList() : QStringList{written});
        if (!written.isEmpty())
            QCOMPARE(bytesOf(folder + written), bytes);
        QVERIFY(!QFile::exists("/etc/x"));
        // Nor is a file at such a path read for the server.
        if (written.isEmpty())
            QVERIFY_THROWS_EXCEPTION(DbError, PrizePhotos::upload(server, folder, stored));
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
