/*
 * Exercises DetailedMessage and DbError::fromDriver. The dialog tests build one warning with
 * Retry, Open and Cancel, where Retry is the Enter default and Open has its own words. They check
 * that the details stay hidden until the toggle is clicked, and that Enter, Escape and the worded
 * button each close the box with the matching answer. The driver-error table passes QSqlError
 * texts and codes through fromDriver, with a flag for server or file store, and compares the
 * description and details.
 */
#include "data/dberror.h"
#include "ui/detailedmessage.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QtTest>

// A message with technical text: the operator reads the words, the text waits folded behind
// "详细信息", and Enter and Escape answer as the caller set them.
class DetailedMessageTest : public QObject
{
    Q_OBJECT

    static MessageRequest outage()
    {
        MessageRequest request;
        request.icon = QMessageBox::Warning;
        request.title = "数据库服务器";
        request.text = "与数据库服务器的连接已断开。";
        request.details = "FATAL: terminating connection due to administrator command";
        request.buttons = QMessageBox::Retry | QMessageBox::Open | QMessageBox::Cancel;
        request.defaultButton = QMessageBox::Retry;
        // Open's label is replaced, so the tests find that button by its text.
        request.buttonTexts = {{QMessageBox::Open, "仅本次使用本机数据"}};
        return request;
    }

    static QPushButton *buttonWithText(const QWidget &box, const QString &text)
    {
        // Returns the first push button with exactly that text, or nullptr when none has it.
        for (auto *button : box.findChildren<QPushButton *>())
            if (button->text() == text)
                return button;
        return nullptr;
    }

private slots:
    void detailsFoldedUntilAsked()
    {
        DetailedMessage box(nullptr, outage());
        box.show();
        // Visibility checks need the window really shown, so each test waits for it to be exposed
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(!box.detailsView()->isVisible());
        QCOMPARE(box.detailsToggle()->text(), QString("详细信息"));
        QCOMPARE(box.detailsToggle()->accessibleName(), QString("详细信息"));
        QTest::mouseClick(box.detailsToggle(), Qt::LeftButton);
        QVERIFY(box.detailsView()->isVisible());
        QCOMPARE(box.detailsView()->toPlainText(), outage().details);
        // The toggle is no answer: the box stays open.
        QVERIFY(box.isVisible());
        QTest::mouseClick(box.detailsToggle(), Qt::LeftButton);
        QVERIFY(!box.detailsView()->isVisible());
    }

    void answers_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        // A key of 0 means click the button named in `clicked` instead of pressing a key. Enter
        // gives the request's default, Retry, and Escape gives Cancel.
        QTest::newRow("Enter") << int(Qt::Key_Return) << QString() << QMessageBox::Retry;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << QString() << QMessageBox::Cancel;
        QTest::newRow("the worded button") << 0 << "仅本次使用本机数据" << QMessageBox::Open;
    }
    void answers()
    {
        QFETCH(int, key);
        QFETCH(QString, clicked);
        QFETCH(QMessageBox::StandardButton, answer);
        DetailedMessage box(nullptr, outage());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        if (key)
            QTest::keyClick(&box, Qt::Key(key));
        else
            QTest::mouseClick(buttonWithText(box, clicked), Qt::LeftButton);
        // The box may hide after the event returns, so the check polls until it does.
        QTRY_VERIFY(!box.isVisible());
        QCOMPARE(box.answer(), answer);
    }

    // A server's lost connection and its timeouts in words, libpq's lines tidied behind them;
    // anything else, and every file error, keeps the store's own text.
    void driverErrors_data()
    {
        QTest::addColumn<QString>("databaseText");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("details");
        const QString lost = "FATAL:  terminating connection due to administrator command\n"
                             "server closed the connection unexpectedly\n"
                             "\tThis probably means the server terminated abnormally\n"
                             "\tbefore or while processing the request.\n";
        // The tidied form collapses the double space after the prefix and drops each line's
        // leading tab and the trailing newline.
        const QString lostTidy = "FATAL: terminating connection due to administrator command\n"
                                 "server closed the connection unexpectedly\n"
                                 "This probably means the server terminated abnormally\n"
                                 "before or while processing the request.";
        // With no code, the lost connection is recognised from its text. In the next row, code
        // 57P01 comes with a short text that is kept whole as the details.
        QTest::newRow("lost, no code")
            << lost << "" << true << "与数据库服务器的连接已断开。" << lostTidy;
        QTest::newRow("admin shutdown") << "terminating connection"
                                        << "57P01" << true << "与数据库服务器的连接已断开。"
                                        << "terminating connection";
        // The trailing newline and " ()" are dropped from the details.
        QTest::newRow("stray ()") << "no connection to the server\n ()"
                                  << "" << true << "与数据库服务器的连接已断开。"
                                  << "no connection to the server";
        QTest::newRow("lock timeout") << "ERROR: canceling statement due to lock timeout"
                                      << "55P03" << true << "其他抽奖台正在使用数据库，等待超时。"
                                      << "ERROR: canceling statement due to lock timeout";
        QTest::newRow("statement timeout")
            << "ERROR: canceling statement due to statement timeout"
            << "57014" << true << "数据库服务器没有在规定时间内答复。"
            << "ERROR: canceling statement due to statement timeout";
        // A server code not otherwise matched keeps the database text as the description and
        // leaves the details empty.
        QTest::newRow("other server error")
            << "ERROR: duplicate key value violates unique constraint"
            << "23505" << true << "ERROR: duplicate key value violates unique constraint"
            << "";
        QTest::newRow("file error") << "no such column: JPNum"
                                    << "1" << false << "no such column: JPNum"
                                    << "";
        // With onServer false the loss wording is not matched, so the text stays as the
        // description.
        QTest::newRow("file error that reads like a loss")
            << "server closed the connection"
            << "" << false << "server closed the connection"
            << "";
    }
    void driverErrors()
    {
        QFETCH(QString, databaseText);
        QFETCH(QString, code);
        QFETCH(bool, onServer);
        QFETCH(QString, description);
        QFETCH(QString, details);
        // The driver text is the same in every row, so the rows differ only in database text, code
        // and the onServer flag.
        const DbError e =
            DbError::fromDriver(QSqlError("QPSQL: Unable to create query", databaseText,
                                          QSqlError::StatementError, code),
                                onServer);
        QCOMPARE(e.description(), description);
        QCOMPARE(e.details(), details);
    }
};

QTEST_MAIN(DetailedMessageTest)
#include "tst_detailedmessage.moc"
