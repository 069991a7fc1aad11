/*
 * Checks KeyText::filled, which puts key names in place of the {开始键} and {停止键} placeholders in a
 * draw screen text. Key 0 and values outside the list give the stage's start and stop button words
 * instead. Any other text in braces stays as it is. It also checks that the key names match the
 * entries the key dialog lists.
 */
#include "core/draw/keytext.h"
#include "core/settings/keysettings.h"

#include <QtTest>

// The draw keys named in the texts of the draw screen.
class KeyTextTest : public QObject
{
    Q_OBJECT

private slots:
    void filled_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("startKey");
        QTest::addColumn<int>("stopKey");
        QTest::addColumn<QString>("expected");
        const QString ticker = "按{开始键}开始抽奖, 再按{停止键}揭晓大奖";
        QTest::newRow("same key") << ticker << 2 << 2 << "按空格键开始抽奖, 再按空格键揭晓大奖";
        QTest::newRow("different keys")
            << ticker << 1 << 3 << "按回车键开始抽奖, 再按翻页键揭晓大奖";
        QTest::newRow("no keys: the stage's buttons")
            << ticker << 0 << 0 << "按开始按钮开始抽奖, 再按停止按钮揭晓大奖";
        // 9 and -1 both fall outside the list, and each placeholder falls back on its own.
        QTest::newRow("stored value outside the list")
            << ticker << 9 << -1 << "按开始按钮开始抽奖, 再按停止按钮揭晓大奖";
        QTest::newRow("repeated placeholders")
            << "{开始键}{停止键}{开始键} {停止键}" << 1 << 2 << "回车键空格键回车键 空格键";
        // Only the exact placeholder text is replaced; an inner space, a missing brace or an
        // unknown name leaves the text as it is.
        QTest::newRow("unknown placeholder left alone")
            << "按{取消键}取消, {开始键 } {开始键" << 1 << 1 << "按{取消键}取消, {开始键 } {开始键";
        QTest::newRow("no placeholders") << "祝您好运! {}" << 1 << 2 << "祝您好运! {}";
        QTest::newRow("empty") << "" << 1 << 2 << "";
    }
    void filled()
    {
        QFETCH(QString, text);
        QFETCH(int, startKey);
        QFETCH(int, stopKey);
        QFETCH(QString, expected);
        QCOMPARE(KeyText::filled(text, {startKey, stopKey, 0}), expected);
    }

    // The names in texts are those the key dialog lists, without the English hint.
    void namesFollowTheKeyList()
    {
        const QStringList listed = KeySettings::startStopKeyNames();
        QVERIFY(KeySettings::startStopKeyName(0).isEmpty());
        // Index 0 has no name, so the loop starts at 1. Each listed entry must begin with its name
        // followed by '('.
        for (int i = 1; i < listed.size(); ++i) {
            const QString name = KeySettings::startStopKeyName(i);
            QVERIFY2(!name.isEmpty() && listed.at(i).startsWith(name + "("), qPrintable(name));
        }
        QVERIFY(KeySettings::startStopKeyName(listed.size()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(KeyTextTest)
#include "tst_keytext.moc"
