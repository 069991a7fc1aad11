/*
 * Tests how MakerInfo filters and reads the maker's contacts. acceptedAddress and acceptedHotline
 * each turn one raw value into the text they keep, or into an empty string when they refuse it.
 * read merges a distributor file with a user file key by key, and distributorFile picks the folder
 * where the distributor file is looked for. The file tests write their inputs into a fresh
 * temporary directory for each row, so an absent user file is just a path that was never written.
 */
#include "core/files/makerinfo.h"
#include "core/files/programfolder.h"

#include <QTemporaryDir>
#include <QtTest>

// Registering Contacts as a metatype lets files_data put a whole expected record in one column and
// QFETCH read it back.
Q_DECLARE_METATYPE(MakerInfo::Contacts)

namespace
{

// Writes text to name inside dir and returns the full path. A failed open or a short write stops
// the whole run through qFatal, so no row runs against a missing or cut-off file.
QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // QFile::write returns the number of bytes written, so comparing it with text.size() also
    // catches a partial write.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Every key is written even when its value is empty, so section("", "", "") gives three keys that
// are present but blank.
QByteArray section(const QByteArray &home, const QByteArray &shop, const QByteArray &hotline)
{
    return "[maker]\nhomepage=" + home + "\nshop=" + shop + "\nhotline=" + hotline + "\n";
}

} // namespace

class MakerInfoTest : public QObject
{
    Q_OBJECT

private slots:
    // The files come from a distributor and a user; a value that is not a plain web address
    // or a short printable line must never reach a link or a label.
    void addresses_data()
    {
        // An empty accepted value means the address is refused.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("accepted");
        QTest::newRow("https") << "https://shop.example.com/a?b=1"
                               << "https://shop.example.com/a?b=1";
        // Blanks around the value are dropped before it is judged, and the trimmed text is what
        // comes back.
        QTest::newRow("http, spaces around") << "  http://example.com/ "
                                             << "http://example.com/";
        // The scheme comes back in lower case, so "HTTPS" is returned as "https".
        QTest::newRow("upper-case scheme") << "HTTPS://example.com"
                                           << "https://example.com";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("data") << "data:text/html,<b>x</b>"
                              << "";
        QTest::newRow("relative") << "www.example.com"
                                  << "";
        QTest::newRow("no host") << "http:///path"
                                 << "";
        // In a URL the part before "@" is user information, so the real host here is evil.test and
        // not the name shown first.
        QTest::newRow("user name as disguise") << "https://example.com@evil.test/"
                                               << "";
        QTest::newRow("newline") << "https://example.com/\nhttps://evil.test"
                                 << "";
        QTest::newRow("escape") << QString("https://example.com/\x1b[2J") << "";
        // U+202E reverses how the following text is displayed, so the shown link could read
        // differently from where it leads.
        QTest::newRow("right-to-left override")
            << QString("https://example.com/\u202Egpj.exe") << "";
        // The address is well formed apart from its 5000-character path, so this row is refused
        // for its length alone.
        QTest::newRow("very long") << "https://example.com/" + QString(5000, 'a') << "";
    }
    void addresses()
    {
        QFETCH(QString, value);
        QFETCH(QString, accepted);
        QCOMPARE(MakerInfo::acceptedAddress(value), accepted);
    }

    void hotlines_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("accepted");
        QTest::newRow("number") << " 021-5555 0100 "
                                << "021-5555 0100";
        // Non-ASCII words pass unchanged, so a hotline may be a line of text and not only digits.
        QTest::newRow("words") << "周一至周五 9:00-18:00"
                               << "周一至周五 9:00-18:00";
        // Markup is neither stripped nor refused; the value is returned exactly as given.
        QTest::newRow("markup is kept as text") << "<b>1</b>"
                                                << "<b>1</b>";
        QTest::newRow("control character") << QString("400\x07") << "";
        QTest::newRow("line break") << "400\n500"
                                    << "";
        // U+2028 breaks a line just as "\n" does, so it is refused like the line break above.
        QTest::newRow("line separator") << QString("400\u2028500") << "";
        // One character past maxHotlineLength is enough to refuse the value.
        QTest::newRow("too long") << QString(MakerInfo::maxHotlineLength + 1, '1') << "";
    }
    void hotlines()
    {
        QFETCH(QString, value);
        QFETCH(QString, accepted);
        QCOMPARE(MakerInfo::acceptedHotline(value), accepted);
    }

    // The user's file wins key by key; a key it lacks comes from the distributor.
    void files_data()
    {
        QTest::addColumn<QByteArray>("distributor");
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<MakerInfo::Contacts>("expected");
        // The three distinct values in full let each row show which key came from which file.
        const QByteArray full = section("https://a.example", "https://shop.a.example", "111");
        // QByteArray() is null, unlike QByteArray(""); files() treats a null user column as having
        // no user file at all.
        QTest::newRow("shipped empty")
            << section("", "", "") << QByteArray() << MakerInfo::Contacts{};
        QTest::newRow("distributor only")
            << full << QByteArray()
            << MakerInfo::Contacts{"https://a.example", "https://shop.a.example", "111"};
        QTest::newRow("user changes one key")
            << full << QByteArray("[maker]\nhotline=222\n")
            << MakerInfo::Contacts{"https://a.example", "https://shop.a.example", "222"};
        // An empty user value still counts as present, so it hides the distributor's shop instead
        // of letting it through.
        QTest::newRow("user hides one") << full << QByteArray("[maker]\nshop=\n")
                                        << MakerInfo::Contacts{"https://a.example", "", "111"};
        // A user value that acceptedAddress refuses leaves homepage empty; the distributor's
        // address is not used in its place.
        QTest::newRow("bad user value hides, never falls back")
            << full << QByteArray("[maker]\nhomepage=javascript:alert(1)\n")
            << MakerInfo::Contacts{"", "https://shop.a.example", "111"};
        // The input "111, 222" must come back whole as "111,222": it is not cut at the comma, and
        // the space after the comma is gone.
        QTest::newRow("comma stays in the value") << section("", "", "111, 222") << QByteArray()
                                                  << MakerInfo::Contacts{"", "", "111,222"};
        // A key written before any [maker] header is outside the section, so it is ignored.
        QTest::newRow("keys outside the section")
            << QByteArray("homepage=https://a.example\n") << QByteArray() << MakerInfo::Contacts{};
        // The text holds a NUL byte, so the QByteArray is built with an explicit length; sizeof
        // minus one drops the NUL that ends the literal.
        static constexpr char garbage[] = "\xff\xfe\x00[maker\n=\x01\x02";
        QTest::newRow("binary garbage")
            << QByteArray(garbage, sizeof garbage - 1) << QByteArray() << MakerInfo::Contacts{};
        // The comment line pads the file past maxFileSize bytes, so even the valid homepage and
        // hotline before it must not be read.
        QTest::newRow("oversized file is not read")
            << section("https://a.example", "", "111") + "; " +
                   QByteArray(MakerInfo::maxFileSize, 'x') + "\n"
            << QByteArray() << MakerInfo::Contacts{};
    }
    void files()
    {
        QFETCH(QByteArray, distributor);
        QFETCH(QByteArray, user);
        QFETCH(MakerInfo::Contacts, expected);
        QTemporaryDir dir;
        const QString shipped = write(dir, "shipped.ini", distributor);
        // With a null user column, own names a file that is never created.
        const QString own =
            user.isNull() ? dir.filePath("absent.ini") : write(dir, "own.ini", user);
        const MakerInfo::Contacts got = MakerInfo::read(shipped, own);
        // Each field is compared on its own, so a failure names the field that differs.
        QCOMPARE(got.homePage, expected.homePage);
        QCOMPARE(got.shop, expected.shop);
        QCOMPARE(got.hotline, expected.hotline);
    }

    // The shipped file and no file at all show nothing.
    void shippedFileIsEmpty()
    {
        QCOMPARE(MakerInfo::read(QStringLiteral(TAMSU_SOURCE_DIR "/resources/maker.ini"), {}),
                 MakerInfo::Contacts{});
        QCOMPARE(MakerInfo::read({}, {}), MakerInfo::Contacts{});
    }

    // An installed program reads the file installed beside its template; a built one, the
    // file in its own folder.
    void distributorFileIsFound()
    {
        QTemporaryDir dir;
        const QString bin = dir.filePath("prefix/bin");
        const QString share = dir.filePath("prefix/share/tamsu-draw");
        QVERIFY(QDir().mkpath(bin));
        // layOut is expected to return an empty string here; afterwards distributorFile, given
        // bin, must find the file in this share folder.
        QCOMPARE(ProgramFolder::layOut(share), QString());
        QCOMPARE(MakerInfo::distributorFile(bin), share + "/maker.ini");
        QCOMPARE(MakerInfo::distributorFile(share), share + "/maker.ini");
        // build/out is never created and has no share folder beside it, so the file is looked for
        // in that folder itself.
        const QString out = dir.filePath("build/out");
        QCOMPARE(MakerInfo::distributorFile(out), out + "/maker.ini");
    }
};

// QTEST_GUILESS_MAIN builds a main that runs every private slot under a QCoreApplication, with no
// GUI.
QTEST_GUILESS_MAIN(MakerInfoTest)
#include "tst_makerinfo.moc"
