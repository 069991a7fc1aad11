/*
 * Checks LanguageSettings::read and write against an INI file in a temporary folder. read uses the
 * stored "interface/language" value when it is "en" or "zh". When that value is missing or
 * unknown, read decides by the locale it is given: a zh locale in any form gives Chinese and every
 * other locale gives English. write must store the choice so that a later read returns it whatever
 * the locale, and it must leave the file's other keys as they were.
 */
#include "core/settings/languagesettings.h"

#include <QTemporaryDir>
#include <QtTest>

using LanguageSettings::Language;
// QTest::addColumn<Language> needs the enum registered as a metatype.
Q_DECLARE_METATYPE(LanguageSettings::Language)

// The interface language: the system's at first start, the user's choice after.
class LanguageSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void followsTheSystemUntilChosen_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Language>("expected");
        QTest::newRow("zh_CN") << QString() << "zh_CN" << Language::Chinese;
        QTest::newRow("zh_TW") << QString() << "zh_TW" << Language::Chinese;
        QTest::newRow("zh-Hans-CN") << QString() << "zh-Hans-CN" << Language::Chinese;
        QTest::newRow("bare zh") << QString() << "zh" << Language::Chinese;
        QTest::newRow("en_US") << QString() << "en_US" << Language::English;
        QTest::newRow("C") << QString() << "C" << Language::English;
        QTest::newRow("de_DE") << QString() << "de_DE" << Language::English;
        // zu_ZA shares a first letter with zh, so a match on that letter alone would fail this
        // row.
        QTest::newRow("zu, not zh") << QString() << "zu_ZA" << Language::English;
        QTest::newRow("chosen en on zh") << "en"
                                         << "zh_CN" << Language::English;
        QTest::newRow("chosen zh on en") << "zh"
                                         << "en_US" << Language::Chinese;
        // The unknown value "fr" is ignored, so the zh_CN locale decides.
        QTest::newRow("unknown stored value") << "fr"
                                              << "zh_CN" << Language::Chinese;
    }

    void followsTheSystemUntilChosen()
    {
        QFETCH(QString, stored);
        QFETCH(QString, locale);
        QFETCH(Language, expected);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("store.ini"));
        // An empty stored value means the key is never written; the temporary QSettings writes the
        // file when it is destroyed at the end of the statement.
        if (!stored.isEmpty())
            QSettings(file, QSettings::IniFormat).setValue("interface/language", stored);
        QCOMPARE(LanguageSettings::read(file, locale), expected);
    }

    void aChoiceIsKeptBesideTheStoreChoice()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("store.ini"));
        // A key in another group must survive both writes, as the last check shows.
        QSettings(file, QSettings::IniFormat).setValue("store/kind", "server");
        QVERIFY(LanguageSettings::write(Language::English, file));
        QCOMPARE(LanguageSettings::read(file, "zh_CN"), Language::English);
        QVERIFY(LanguageSettings::write(Language::Chinese, file));
        QCOMPARE(LanguageSettings::read(file, "en_US"), Language::Chinese);
        QCOMPARE(QSettings(file, QSettings::IniFormat).value("store/kind").toString(), "server");
    }
};

QTEST_GUILESS_MAIN(LanguageSettingsTest)
#include "tst_languagesettings.moc"
