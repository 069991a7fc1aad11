/*
 * Table-driven checks of the DrawKeys mapping: from a key code, the running state and three key
 * settings to a draw action; which keys count as draw keys; and how Qt key values turn into the
 * module's own codes. Each _data slot builds named rows that QTest feeds one at a time to the slot
 * of the same name. That slot fetches the columns in declared order and compares a single call
 * against the expected value. The key settings travel as a brace-initialised triple in start,
 * stop, clear order.
 */
#include "core/draw/drawkeys.h"

#include <QtTest>

using namespace DrawKeys;
// Registering Action as a metatype lets QTest keep it in a data column and hand it back through
// QFETCH.
Q_DECLARE_METATYPE(DrawKeys::Action)

class DrawKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void actionFor_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("startKey");
        QTest::addColumn<int>("stopKey");
        QTest::addColumn<int>("clearKey");
        QTest::addColumn<Action>("expected");
        // By these rows, start and stop settings 1, 2 and 3 pair with Enter, Space and Page Down,
        // and 0 pairs with no key; Enter while idle starts with startKey 1 but does nothing with
        // startKey 2.
        QTest::newRow("Enter starts") << enterCode << false << 1 << 2 << 1 << Action::Start;
        QTest::newRow("Enter stops") << enterCode << true << 2 << 1 << 1 << Action::Stop;
        QTest::newRow("Enter not a start key") << enterCode << false << 2 << 1 << 1 << Action::None;
        QTest::newRow("Enter not a stop key") << enterCode << true << 1 << 2 << 1 << Action::None;
        QTest::newRow("Space starts") << spaceCode << false << 2 << 0 << 0 << Action::Start;
        QTest::newRow("Space stops") << spaceCode << true << 0 << 2 << 0 << Action::Stop;
        QTest::newRow("Page Down starts") << pageDownCode << false << 3 << 2 << 0 << Action::Start;
        QTest::newRow("Page Down stops") << pageDownCode << true << 2 << 3 << 0 << Action::Stop;
        // A key acts only when it is the one chosen for the current phase: Page Down idle needs
        // startKey 3, so with startKey 2 nothing happens even though Page Down is the stop key.
        QTest::newRow("Page Down, start key Space")
            << pageDownCode << false << 2 << 3 << 0 << Action::None;
        QTest::newRow("Page Down, stop key Enter")
            << pageDownCode << true << 3 << 1 << 0 << Action::None;
        QTest::newRow("Space with Page Down set")
            << spaceCode << false << 3 << 3 << 0 << Action::None;
        // Clear settings 1 and 2 pair with Delete and Ctrl, and cancelling needs a running draw,
        // so the same Delete while idle gives None.
        QTest::newRow("Delete cancels") << deleteCode << true << 2 << 2 << 1 << Action::Cancel;
        QTest::newRow("Delete idle") << deleteCode << false << 2 << 2 << 1 << Action::None;
        QTest::newRow("Ctrl cancels") << ctrlCode << true << 2 << 2 << 2 << Action::Cancel;
        // With clearKey 0 neither Delete nor Ctrl cancels, even in the middle of a draw.
        QTest::newRow("ClearKey 0: Delete") << deleteCode << true << 2 << 2 << 0 << Action::None;
        QTest::newRow("ClearKey 0: Ctrl") << ctrlCode << true << 2 << 2 << 0 << Action::None;
        QTest::newRow("start key none") << enterCode << false << 0 << 1 << 0 << Action::None;
        // A setting of 7 matches no key, so even Space yields None.
        QTest::newRow("value out of range") << spaceCode << false << 7 << 7 << 7 << Action::None;
        // Escape asks to exit in either state and under any settings, even when every setting is
        // 0.
        QTest::newRow("Escape idle") << escapeCode << false << 0 << 0 << 0 << Action::AskExit;
        QTest::newRow("Escape running") << escapeCode << true << 2 << 2 << 1 << Action::AskExit;
        // F8 voids only while idle; the same key during a draw gives None.
        QTest::newRow("F8 idle voids") << voidCode << false << 2 << 2 << 1 << Action::Void;
        QTest::newRow("F8 while running") << voidCode << true << 2 << 2 << 1 << Action::None;
        // 65 is none of the draw codes, so it falls through to None.
        QTest::newRow("other key") << 65 << true << 2 << 2 << 1 << Action::None;
        // Key code 0 must not match settings of 0, which choose no key.
        QTest::newRow("no key") << 0 << false << 0 << 0 << 0 << Action::None;
    }
    void actionFor()
    {
        QFETCH(int, key);
        QFETCH(bool, running);
        QFETCH(int, startKey);
        QFETCH(int, stopKey);
        QFETCH(int, clearKey);
        QFETCH(Action, expected);
        // The settings are passed in start, stop, clear order, the same order the rows list them
        // in.
        QCOMPARE(DrawKeys::actionFor(key, running, {startKey, stopKey, clearKey}), expected);
    }

    // Any of the three keys takes a notice away, whatever state the draw is in; Escape and
    // keys that are not set do not.
    void isDrawKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("startKey");
        QTest::addColumn<int>("stopKey");
        QTest::addColumn<int>("clearKey");
        QTest::addColumn<bool>("expected");
        QTest::newRow("start key") << enterCode << 1 << 2 << 1 << true;
        QTest::newRow("stop key") << pageDownCode << 1 << 3 << 1 << true;
        QTest::newRow("clear key") << ctrlCode << 1 << 1 << 2 << true;
        // Space counts only when some setting picks it; here the settings pick Enter and Page
        // Down.
        QTest::newRow("Space, not set") << spaceCode << 1 << 3 << 1 << false;
        QTest::newRow("Delete, clear key 0") << deleteCode << 1 << 1 << 0 << false;
        // Escape and F8 keep fixed meanings in actionFor but are not counted here under any
        // settings.
        QTest::newRow("Escape") << escapeCode << 1 << 1 << 1 << false;
        QTest::newRow("F8") << voidCode << 1 << 1 << 1 << false;
        QTest::newRow("no key, none set") << 0 << 0 << 0 << 0 << false;
    }
    void isDrawKey()
    {
        QFETCH(int, key);
        QFETCH(int, startKey);
        QFETCH(int, stopKey);
        QFETCH(int, clearKey);
        QFETCH(bool, expected);
        QCOMPARE(DrawKeys::isDrawKey(key, {startKey, stopKey, clearKey}), expected);
    }

    void keyCodeOf_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("code");
        // Return and the keypad Enter both map to enterCode, so either one acts when Enter is
        // chosen.
        QTest::newRow("Return") << int(Qt::Key_Return) << enterCode;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << enterCode;
        QTest::newRow("Space") << int(Qt::Key_Space) << spaceCode;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << pageDownCode;
        // Qt keys outside the draw set (Page Up, F7, letters) map to 0, the same code the
        // actionFor rows use for no key.
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << deleteCode;
        QTest::newRow("Ctrl") << int(Qt::Key_Control) << ctrlCode;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << escapeCode;
        QTest::newRow("F8") << int(Qt::Key_F8) << voidCode;
        QTest::newRow("F7") << int(Qt::Key_F7) << 0;
        QTest::newRow("letter") << int(Qt::Key_A) << 0;
    }
    void keyCodeOf()
    {
        QFETCH(int, qtKey);
        QFETCH(int, code);
        QCOMPARE(DrawKeys::keyCodeOf(qtKey), code);
    }
};

// A GUI-less main is enough, because only plain functions are called and no widget is made.
QTEST_GUILESS_MAIN(DrawKeysTest)
#include "tst_drawkeys.moc"
