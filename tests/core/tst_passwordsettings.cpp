/*
 * Tests PasswordSettings. check judges the password box and its confirmation, while digest and
 * matches hash and compare trimmed text. read and save keep the on flag and the digest in the
 * LuckPass row of a temporary program folder's database. Each database test starts from a new
 * TempProgramFolder, whose delivered row reads as off with an empty digest.
 */
#include "core/files/md5.h"
#include "core/settings/passwordsettings.h"
#include "data/dberror.h"
#include "support/tempprogramfolder.h"

#include <QtTest>

using namespace PasswordSettings;

namespace
{

// One LuckPass row kept as raw variants, so a test can tell a NULL digest from an empty one.
struct Row {
    QVariant flag;
    QVariant digest;
};

QList<Row> rows(const Database &db)
{
    QList<Row> all;
    // Reads every row, so a save that added a second row would show up in the size.
    const RecordSet rs = db.query("SELECT isPassWord, PassStr FROM LuckPass");
    for (const QVariantList &r : rs.rows())
        all.append({r.value(0), r.value(1)});
    return all;
}

} // namespace

class PasswordSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void check_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<Problem>("problem");
        // When the password is off, neither box is checked.
        QTest::newRow("off ignores the boxes") << false << ""
                                               << "x" << Problem::None;
        QTest::newRow("empty") << true << ""
                               << "" << Problem::EmptyPassword;
        // The text is trimmed first, so blanks alone count as empty.
        QTest::newRow("blanks only") << true << " \t"
                                     << " \t" << Problem::EmptyPassword;
        QTest::newRow("mismatch") << true << "abc"
                                  << "abd" << Problem::Mismatch;
        QTest::newRow("case counts") << true << "abc"
                                     << "ABC" << Problem::Mismatch;
        // Both texts are trimmed before they are compared.
        QTest::newRow("blanks around do not count") << true << " abc"
                                                    << "abc  " << Problem::None;
    }
    void check()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(Problem, problem);
        QCOMPARE(PasswordSettings::check(enabled, password, confirmation), problem);
    }

    // The middle of the MD5 of the trimmed text, compared exactly.
    void digestAndMatch()
    {
        QCOMPARE(digest("abc"), QString("3cd24fb0d6963f7d"));
        QCOMPARE(digest("  abc\t"), digest("abc"));
        // The digest equals Md5Digest at 16 characters, non-ASCII text included.
        QCOMPARE(digest("密码"), Md5Digest("密码", 16));
        QVERIFY(matches(" abc ", "3cd24fb0d6963f7d"));
        // The comparison is exact, so the same digest in upper case does not match.
        QVERIFY(!matches("abc", "3CD24FB0D6963F7D"));
        // Empty text does not match a NULL digest.
        QVERIFY(!matches("", QString()));
    }

    void read_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("digest");
        QTest::newRow("delivered row") << "" << false << "";
        QTest::newRow("on") << "UPDATE LuckPass SET isPassWord=1, PassStr='0123456789abcdef'"
                            << true << "0123456789abcdef";
        QTest::newRow("any number but 0 is on")
            << "UPDATE LuckPass SET isPassWord=-3, PassStr=' d '" << true << "d";
        QTest::newRow("null digest")
            << "UPDATE LuckPass SET isPassWord=1, PassStr=NULL" << true << "";
        // With no row at all, read gives off and an empty digest.
        QTest::newRow("no row") << "DELETE FROM LuckPass" << false << "";
    }
    void read()
    {
        QFETCH(QString, setUp);
        QFETCH(bool, enabled);
        QFETCH(QString, digest);
        TempProgramFolder folder;
        if (!setUp.isEmpty())
            folder.mainDb().exec(setUp);
        const State state = PasswordSettings::read(folder.mainDb());
        QCOMPARE(state.enabled, enabled);
        QCOMPARE(state.digest, digest);
    }

    // Switching on stores the digest, never the text; switching off keeps the digest; a
    // missing row is added rather than the change vanishing; quotes are bound as text.
    void save()
    {
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        // This text is hashed and bound as a parameter; rows(db) still reading the table
        // afterwards shows the table was not dropped.
        const QString hostile = "x'); DROP TABLE LuckPass; --";
        PasswordSettings::save(db, true, hostile);
        QCOMPARE(rows(db).size(), 1);
        QCOMPARE(rows(db).first().flag.toInt(), 1);
        QCOMPARE(rows(db).first().digest.toString(), digest(hostile));
        QCOMPARE(PasswordSettings::read(db).digest, digest(hostile));

        // Turning the password off changes only the flag; the text given is ignored.
        PasswordSettings::save(db, false, "ignored");
        QCOMPARE(rows(db).first().flag.toInt(), 0);
        QCOMPARE(rows(db).first().digest.toString(), digest(hostile));

        db.exec("DELETE FROM LuckPass");
        // Saving recreates the missing row, with an empty-string digest rather than NULL.
        PasswordSettings::save(db, false, QString());
        QCOMPARE(rows(db).size(), 1);
        QCOMPARE(rows(db).first().flag.toInt(), 0);
        QVERIFY(!rows(db).first().digest.isNull());
        QCOMPARE(rows(db).first().digest.toString(), QString());

        db.exec("DELETE FROM LuckPass");
        PasswordSettings::save(db, true, "abc");
        QCOMPARE(rows(db).size(), 1);
        QCOMPARE(PasswordSettings::read(db).enabled, true);
        QCOMPARE(PasswordSettings::read(db).digest, digest("abc"));
    }

    void failureThrows()
    {
        TempProgramFolder folder;
        // Once the table is gone, save and read both throw DbError instead of returning defaults.
        folder.mainDb().exec("DROP TABLE LuckPass");
        QVERIFY_THROWS_EXCEPTION(DbError, PasswordSettings::save(folder.mainDb(), true, "abc"));
        QVERIFY_THROWS_EXCEPTION(DbError, PasswordSettings::read(folder.mainDb()));
    }
};

QTEST_GUILESS_MAIN(PasswordSettingsTest)
#include "tst_passwordsettings.moc"
