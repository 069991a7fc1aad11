#include "drawwindow.h"

#include "core/payload/peoplepayload.h"
#include "core/people/participantstore.h"
#include "core/people/ticketmode.h"
#include "core/prizes/storedprize.h"
#include "stage/audienceentry.h"
#include "stage/drawmusic.h"
#include "support/musicfixture.h"
#include "ui/clsmusic.h"

using Sent = QList<QPair<QString, QString>>;

// Running draws in the loaded draw window: keys, the stage's commands and the records.
class DrawControlTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DrawWindow> w;

    // Two drawable prizes, 7 (three places, weight 2) and 8 (one place, weight 1).
    bool loadTwoPrizes(int startKey = 2, int stopKey = 2, int clearKey = 1)
    {
        w->setKeys(startKey, stopKey, clearKey);
        w->folder.addPrize(7, "电视机", 3, 2, {}, {}, 1);
        w->folder.addPrize(8, "雨伞", 1, 1, {}, {}, 2);
        if (!w->load())
            return false;
        w->sentSince();
        return true;
    }

    // The program folder's quarter-second sound as background, draw and winning music.
    void setMusic() const
    {
        const QString src = session().AppPath + "Skin/Src/";
        for (const char *name : {"bg.wav", "draw.wav", "win.wav"})
            QVERIFY(QFile::copy(session().AppPath + "Music/1.wav", src + name));
        w->folder.openSkinDb().exec("UPDATE BasicSet SET isBgMusic = 1, BgMusic = ?,"
                                    " isStartMusic = 1, StartMusic = ?,"
                                    " isLuckMusic = 1, LuckMusic = ?",
                                    {"bg.wav", "draw.wav", "win.wav"});
    }

    static qint64 placesOf(int id)
    {
        return session()
            .MainDb.query("SELECT JXNum FROM JPList WHERE ID = ?", {id})
            .integer("JXNum");
    }

private slots:
    void init() { w = std::make_unique<DrawWindow>(); }
    void cleanup() { w.reset(); }

    void startSendsTheArrayFirst()
    {
        QVERIFY(loadTwoPrizes());
        w->window->vbStartLuck();
        QCOMPARE(w->sentSince(), Sent({{"vbAddRndArr", "8|7|7"}, {"setAsStartLuck", "yes"}}));
        w->window->vbCancelLuck();
        QCOMPARE(w->sentSince(), Sent({{"setAsCancelLuck", "yes"}}));
    }

    // The array sent at the load and at each start is hashed there, so the stop finds its
    // hash ready.
    void startHashesTheArray()
    {
        QVERIFY(loadTwoPrizes());
        QVERIFY(w->window->drawSession().arrayHashes.holds("8:1,7:2"));
        session().MainDb.exec("UPDATE JPList SET JXGroup = 4 WHERE ID = 8");
        QVERIFY(!w->window->drawSession().arrayHashes.holds("8:4,7:2"));
        w->window->vbStartLuck();
        QVERIFY(w->window->drawSession().arrayHashes.holds("8:4,7:2"));
    }

    // The stop claims the win before the stage hears it: one place less, the record and the
    // log entry, and the stage is told which prize to land on; a cancel after it is ignored.
    void stopClaimsTheWinFirst()
    {
        QVERIFY(loadTwoPrizes());
        w->command("asstart");
        w->command("setlucktype", "yes");
        w->sentSince();
        QVERIFY(w->window->vbStopLuck());
        const Sent sent = w->sentSince();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).first, QString("setLuckWinner"));
        QCOMPARE(sent.at(1), (QPair<QString, QString>("setAsStopLuck", "yes")));
        const int winner = sent.at(0).second.toInt();
        const RecordSet record = session().MainDb.query("SELECT ID, jpID FROM LuckList");
        QCOMPARE(record.recordCount(), 1);
        QCOMPARE(record.integer("jpID"), qint64(winner));
        QCOMPARE(placesOf(7) + placesOf(8), qint64(3));
        const RecordSet log =
            session().MainDb.query("SELECT SessionID, Counter, PrizeID, LuckListID FROM DrawLog");
        QCOMPARE(log.recordCount(), 1);
        QCOMPARE(log.integer("SessionID"), w->window->drawSession().id);
        QCOMPARE(log.integer("Counter"), qint64(1));
        QCOMPARE(log.integer("PrizeID"), qint64(winner));
        QCOMPARE(log.integer("LuckListID"), record.integer("ID"));

        // Neither the cancel key nor the stage's cancel button can take the win back.
        QTest::keyClick(w->movie->widget(), Qt::Key_Delete);
        w->command("cancelluck");
        QVERIFY(!w->window->vbStopLuck());
        QVERIFY(w->sentSince().isEmpty());
        // The stage's report only shows the win; it is stored once.
        w->command("getluck", QString::number(winner));
        w->command("setlucktype", "no");
        QCOMPARE(session().MainDb.query("SELECT count(*) FROM LuckList").value(0).toInt(), 1);
        QVERIFY(w->dialogs.shown.isEmpty());
    }

    // No place left at the stop (or no draw running), or a store that fails: nothing is won,
    // nothing changed, the draw is called off and the stage says so in its own style, with
    // an array without the prizes that are gone; the next draw key only takes that away.
    void stopWithoutAWin_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<Sent>("sent");
        QTest::newRow("no place left")
            << "UPDATE JPList SET JXNum = 0"
            << Sent({{"vbAddRndArr", ""},
                     {"setAsCancelLuck", "yes"},
                     {"vbShowNotice", "本次抽奖未记录\n当前无奖项可进行抽取,请重设奖项数!"}});
        QTest::newRow("store fails")
            << "ALTER TABLE LuckList RENAME TO LuckListGone"
            << Sent({{"setAsCancelLuck", "yes"},
                     {"vbShowNotice", "本次抽奖未记录\n抽奖结果无法保存,本次抽奖已取消。"}});
    }
    void stopWithoutAWin()
    {
        QFETCH(QString, spoil);
        QFETCH(Sent, sent);
        QVERIFY(loadTwoPrizes());
        QVERIFY(!w->window->vbStopLuck()); // no draw runs yet
        w->command("asstart");
        w->command("setlucktype", "yes");
        w->sentSince();
        session().MainDb.exec(spoil);
        const QString places =
            session().MainDb.query("SELECT group_concat(JXNum) FROM JPList").value(0).toString();
        QVERIFY(!w->window->vbStopLuck());
        QCOMPARE(w->sentSince(), sent);
        w->command("setlucktype", "no");
        QVERIFY(w->window->isStageNoticeShown());
        QVERIFY2(w->dialogs.shown.isEmpty(), qPrintable(w->dialogs.texts().join('\n')));
        QCOMPARE(
            session().MainDb.query("SELECT group_concat(JXNum) FROM JPList").value(0).toString(),
            places);
        QCOMPARE(session().MainDb.query("SELECT count(*) FROM DrawLog").value(0).toInt(), 0);

        QTest::keyClick(w->movie->widget(), Qt::Key_Space);
        QCOMPARE(w->sentSince(), Sent({{"vbShowNotice", ""}}));
        QVERIFY(!w->window->isStageNoticeShown());
    }

    // A draw that could pick nothing does not start; the stage says nothing is left.
    void nothingDrawable()
    {
        QVERIFY(loadTwoPrizes());
        session().MainDb.exec("UPDATE JPList SET JXNum = 0 WHERE ID = 7");
        session().MainDb.exec("UPDATE JPList SET JXGroup = 0 WHERE ID = 8");
        w->command("asstart");
        QCOMPARE(w->sentSince(),
                 Sent({{"vbAddRndArr", ""},
                       {"vbShowNotice", "奖品已全部抽完\n当前无奖项可进行抽取,请重设奖项数!"}}));
        QVERIFY(w->dialogs.shown.isEmpty());
    }

    // With Enter as the start key and every place gone, Enter puts the notice up and the
    // next Enter only takes it down: no draw is tried, no dialog appears, however often.
    void enterOnTheNothingLeftNotice()
    {
        QVERIFY(loadTwoPrizes(1, 1, 1));
        session().MainDb.exec("UPDATE JPList SET JXNum = 0");
        QWidget *stage = w->movie->widget();
        for (int round = 0; round < 3; ++round) {
            QTest::keyClick(stage, Qt::Key_Return);
            QCOMPARE(w->sentSince().last().first, QString("vbShowNotice"));
            QVERIFY(w->window->isStageNoticeShown());
            QTest::keyClick(stage, Qt::Key_Return);
            QCOMPARE(w->sentSince(), Sent({{"vbShowNotice", ""}}));
            QVERIFY(!w->window->isStageNoticeShown());
        }
        QVERIFY(w->dialogs.shown.isEmpty());
    }

    // The audience's number is typed over the stage before the first draw: Escape leaves the
    // entry without one, Enter gives it and the stage shows it with the commitment. After a
    // draw the key only says why it is too late.
    void audienceNumber()
    {
        QVERIFY(loadTwoPrizes());
        QWidget *stage = w->movie->widget();
        QTest::keyClick(stage, Qt::Key(frmStart::audienceKey));
        auto *entry = w->window->findChild<QLineEdit *>("audienceEntry");
        QVERIFY(entry && entry->isVisible());
        QCOMPARE(entry->accessibleName(), QString("现场幸运数字"));
        QTest::keyClicks(entry, "12");
        QTest::keyClick(entry, Qt::Key_Escape);
        QVERIFY(!entry->isVisible());
        QVERIFY(w->sentSince().isEmpty());

        QTest::keyClick(stage, Qt::Key(frmStart::audienceKey));
        QCOMPARE(entry->text(), QString());
        QTest::keyClicks(entry, "2026x1213");
        QTest::keyClick(entry, Qt::Key_Return);
        QVERIFY(!entry->isVisible());
        QCOMPARE(w->window->drawSession().audience, QString("20261213"));
        const Sent sent = w->sentSince();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().first, QString("vbAddTxt"));
        QVERIFY(sent.first().second.contains(
            DrawCommit::caption(w->window->drawSession().commitment) + "  现场幸运数字: 20261213"));

        w->window->vbStartLuck();
        w->command("setlucktype", "yes");
        QVERIFY(w->window->vbStopLuck());
        w->command("setlucktype", "no");
        w->sentSince();
        QTest::keyClick(stage, Qt::Key(frmStart::audienceKey));
        QVERIFY(!entry->isVisible());
        QVERIFY(w->window->isStageNoticeShown());
    }

    // In ticket mode each draw starts from a code typed in the stage's corner: the start key
    // alone only points there, a refused code keeps the entry with the reason on the stage,
    // an accepted one starts the draw whose win spends the ticket.
    void ticketMode()
    {
        TicketMode::write(session().MainDb, {true, false});
        const int id = ParticipantStore::add(session().MainDb, {"T1", "张三", "", 1, 0});
        QVERIFY(loadTwoPrizes());
        auto *entry = w->window->findChild<QLineEdit *>("ticketEntry");
        QVERIFY(entry && entry->isVisible());
        // One screen: the entry is over the stage and there is no panel.
        QVERIFY(!w->window->operatorPanel());
        QCOMPARE(entry->accessibleName(), QString("参与者编号"));
        QCOMPARE(w->window->focusWidget(), entry);
        const auto started = [this] {
            const Sent sent = w->sentSince();
            return std::any_of(sent.cbegin(), sent.cend(),
                               [](const auto &v) { return v.first == "setAsStartLuck"; });
        };

        QTest::keyClick(w->movie->widget(), Qt::Key_Space);
        w->command("asstart");
        QVERIFY(!started());
        QCOMPARE(w->window->focusWidget(), entry);

        QTest::keyClicks(entry, "X9");
        QTest::keyClick(entry, Qt::Key_Return);
        const Sent refused = w->sentSince();
        QCOMPARE(refused, Sent({{"vbShowNotice", "凭券抽奖\n编号 X9 不在参与者名单中"}}));
        QVERIFY(entry->isVisible());

        entry->setText(" T1 ");
        QTest::keyClick(entry, Qt::Key_Return);
        QVERIFY(started());
        QVERIFY(!entry->isVisible());
        w->command("setlucktype", "yes");
        QVERIFY(w->window->vbStopLuck());
        QCOMPARE(session()
                     .MainDb.query("SELECT count(*) FROM LuckList WHERE ParticipantID = ?", {id})
                     .value(0)
                     .toInt(),
                 1);
        QCOMPARE(ParticipantStore::findByCode(session().MainDb, "T1")->values.used, 1);
        w->command("setlucktype", "no");
        QVERIFY(entry->isVisible());
        w->sentSince();

        QVERIFY(!w->window->enterTicket("T1"));
        const Sent usedUp = w->sentSince();
        QCOMPARE(usedUp.size(), 1);
        QVERIFY2(usedUp.first().second.contains("编号 T1 的抽奖次数已用完: "),
                 qPrintable(usedUp.first().second));
        QVERIFY(w->dialogs.shown.isEmpty());
    }

    // F4 turns the people draw on and off; the arrows and -/+ choose the prize and the count
    // within the prize's places, each sending the caption again. Off, they do nothing.
    void peopleModeKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("caption");
        QTest::newRow("count up") << QList<int>{Qt::Key_Right} << "电视机 × 2";
        QTest::newRow("count up to the places")
            << QList<int>{Qt::Key_Right, Qt::Key_Plus, Qt::Key_Right, Qt::Key_Right}
            << "电视机 × 3";
        QTest::newRow("count never below one")
            << QList<int>{Qt::Key_Right, Qt::Key_Left, Qt::Key_Minus} << "电视机 × 1";
        QTest::newRow("next prize shrinks the count")
            << QList<int>{Qt::Key_Right, Qt::Key_Down} << "雨伞 × 1";
        QTest::newRow("previous prize, round the list") << QList<int>{Qt::Key_Up} << "雨伞 × 1";
    }
    void peopleModeKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, caption);
        QVERIFY(loadTwoPrizes());
        QTest::keyClick(w->movie->widget(), Qt::Key_F4);
        QVERIFY(w->window->peopleMode());
        QCOMPARE(w->sentSince(),
                 Sent({{"vbPeopleMode", "yes"}, {"vbPeopleCaption", "电视机 × 1"}}));
        QString last;
        for (const int key : keys) {
            QTest::keyClick(w->movie->widget(), Qt::Key(key));
            const Sent sent = w->sentSince();
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.first().first, QString("vbPeopleCaption"));
            last = sent.first().second;
        }
        QCOMPARE(last, caption);

        QTest::keyClick(w->movie->widget(), Qt::Key_F4);
        QVERIFY(!w->window->peopleMode());
        QVERIFY(w->sentSince().contains(QPair<QString, QString>("vbPeopleMode", "no")));
        QTest::keyClick(w->movie->widget(), Qt::Key_Down);
        QVERIFY(w->sentSince().isEmpty());
        // Back to the prize draw as before.
        w->window->vbStartLuck();
        QCOMPARE(w->sentSince(), Sent({{"vbAddRndArr", "8|7|7"}, {"setAsStartLuck", "yes"}}));
    }

    // A ticket's draw is for its holder: no people draw in ticket mode.
    void noPeopleModeWithTickets()
    {
        TicketMode::write(session().MainDb, {true, false});
        QVERIFY(loadTwoPrizes());
        QTest::keyClick(w->movie->widget(), Qt::Key_F4);
        QVERIFY(!w->window->peopleMode());
        QCOMPARE(w->sentSince(), Sent({{"vbShowNotice", "抽取人员\n凭券抽奖时不能抽取人员"}}));
    }

    // A round of people: the start commits to the eligible list and sends it, codes masked;
    // the stop claims every winner before the stage hears who, a record each with its
    // participant and the prize's places spent; F8 voids the last winner and the next start
    // redraws one from the same list. Nobody eligible starts nothing.
    void peopleRound()
    {
        QVERIFY(loadTwoPrizes());
        QTest::keyClick(w->movie->widget(), Qt::Key_F4);
        QTest::keyClick(w->movie->widget(), Qt::Key_Right);
        w->sentSince();
        w->window->vbStartLuck();
        const Sent refused = w->sentSince();
        QVERIFY(!refused.contains(QPair<QString, QString>("setAsStartLuck", "yes")));
        QVERIFY(!refused.isEmpty() && refused.last().first == "vbShowNotice");
        QVERIFY2(refused.last().second.startsWith("无法开始抽奖\n"),
                 qPrintable(refused.last().second));
        QVERIFY(!w->window->peopleRound());
        QTest::keyClick(w->movie->widget(), Qt::Key_Space); // takes the notice away

        QList<int> ids;
        for (const char *code : {"13800000001", "13800000002", "13800000003"})
            ids << ParticipantStore::add(session().MainDb, {code, "张三", "销售部", 1, 0});

        w->window->vbStartLuck();
        Sent sent = w->sentSince();
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.last(), (QPair<QString, QString>("setAsStartLuck", "yes")));
        const auto list = std::find_if(sent.cbegin(), sent.cend(),
                                       [](const auto &v) { return v.first == "vbPeopleList"; });
        QVERIFY(list != sent.cend());
        const QList<Payload::Person> people = Payload::parsePeople(list->second);
        QCOMPARE(people.size(), 3);
        for (const Payload::Person &person : people) {
            QVERIFY(ids.contains(person.id));
            QVERIFY2(!person.code.contains("0000000"), qPrintable(person.code));
        }
        QCOMPARE(w->window->peopleRound()->wanted, 2);

        w->command("setlucktype", "yes");
        QVERIFY(w->window->vbStopLuck());
        sent = w->sentSince();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).first, QString("setLuckWinners"));
        QCOMPARE(sent.at(1), (QPair<QString, QString>("setAsStopLuck", "yes")));
        const std::optional<QList<int>> winners = Payload::parseWinnerIds(sent.at(0).second);
        QVERIFY(winners && winners->size() == 2);
        RecordSet records =
            session().MainDb.query("SELECT ParticipantID FROM LuckList WHERE jpID = 7 ORDER BY ID");
        QCOMPARE(records.recordCount(), 2);
        QList<int> stored;
        for (; !records.eof(); records.moveNext())
            stored << int(records.integer("ParticipantID"));
        QCOMPARE(stored, *winners);
        QCOMPARE(placesOf(7), qint64(1));
        w->command("getluck", Payload::peopleLuck(*winners));
        w->command("setlucktype", "no");
        w->sentSince();

        // The last winner is absent: voided, and the next stop lands on one more from the
        // round's list, never on someone drawn in it already.
        QTest::keyClick(w->movie->widget(), Qt::Key_F8);
        QCOMPARE(w->dialogs.reasonRequests.size(), 1);
        QCOMPARE(placesOf(7), qint64(2));
        w->window->vbStartLuck();
        QCOMPARE(w->sentSince().last(), (QPair<QString, QString>("setAsStartLuck", "yes")));
        w->command("setlucktype", "yes");
        QVERIFY(w->window->vbStopLuck());
        const std::optional<QList<int>> redrawn =
            Payload::parseWinnerIds(w->sentSince().value(0).second);
        QVERIFY(redrawn && redrawn->size() == 1);
        QVERIFY(!winners->contains(redrawn->first()));
        QCOMPARE(placesOf(7), qint64(1));
        w->command("setlucktype", "no");
        w->sentSince();

        QCOMPARE(session().MainDb.query("SELECT count(*) FROM LuckList").value(0).toInt(), 3);
        QVERIFY(w->dialogs.shown.isEmpty());
    }

    // With the winner's text placed in the design, the stop shows who the ticket's draw was
    // for, the code masked, and the next start takes it away before the stage runs again.
    void winnerTextFollowsTheTicket()
    {
        w->folder.openSkinDb().exec("UPDATE LuckSkin SET isVisible = 1 WHERE ObjName = ?",
                                    {"txt_winner"});
        TicketMode::write(session().MainDb, {true, false});
        ParticipantStore::add(session().MainDb, {"13812345678", "张三", "销售部", 2, 0});
        QVERIFY(loadTwoPrizes());
        const auto winnerSent = [this] {
            Sent sent;
            for (const auto &v : w->sentSince()) {
                if (v.first == "setAsStartLuck" || v.second.contains("txt_winner"))
                    sent << (v.first == "vbAddTxt"
                                 ? qMakePair(v.first, Payload::parseText(v.second)->text)
                                 : v);
            }
            return sent;
        };

        QVERIFY(w->window->enterTicket("13812345678"));
        QCOMPARE(winnerSent(), Sent({{"delObj", "txt_winner"}, {"setAsStartLuck", "yes"}}));
        w->command("setlucktype", "yes");
        QVERIFY(w->window->vbStopLuck());
        QCOMPARE(winnerSent(), Sent({{"vbAddTxt", "张三  销售部  138****5678"}}));
        w->command("setlucktype", "no");

        QVERIFY(w->window->enterTicket("13812345678"));
        QCOMPARE(winnerSent(), Sent({{"delObj", "txt_winner"}, {"setAsStartLuck", "yes"}}));
    }

    // The winner is absent: F8 after the landing asks for the reason (and, for a ticket,
    // whether its draw comes back), voids the win, gives its place back to the stage's array
    // and says so; the next start key draws at once. Cancelled, nothing changes.
    void voidTheLastDraw_data()
    {
        QTest::addColumn<bool>("ticket");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("draw for nobody") << false << false;
        QTest::newRow("ticket, draw kept") << true << false;
        QTest::newRow("cancelled") << false << true;
    }
    void voidTheLastDraw()
    {
        QFETCH(bool, ticket);
        QFETCH(bool, cancelled);
        const int id = ParticipantStore::add(session().MainDb, {"T1", "", "", 1, 0});
        TicketMode::write(session().MainDb, {ticket, false});
        QVERIFY(loadTwoPrizes());
        // Nothing drawn yet: the stage says so, no question is asked.
        QTest::keyClick(w->movie->widget(), Qt::Key_F8);
        QCOMPARE(w->sentSince(), Sent({{"vbShowNotice", "无法作废\n本场还没有可以作废的抽奖"}}));
        QVERIFY(w->dialogs.reasonRequests.isEmpty());
        QTest::keyClick(w->movie->widget(), Qt::Key_Space);

        if (ticket)
            QVERIFY(w->window->enterTicket("T1"));
        else
            w->window->vbStartLuck();
        w->command("setlucktype", "yes");
        QVERIFY(w->window->vbStopLuck());
        // Not while the stage is still landing.
        QVERIFY(!w->window->voidLastDraw());
        int winner = 0;
        for (const auto &[name, value] : w->sentSince()) {
            if (name == "setLuckWinner")
                winner = value.toInt();
        }
        w->command("getluck", QString::number(winner));
        w->command("setlucktype", "no");
        w->sentSince();

        if (cancelled)
            w->dialogs.reasonAnswers.enqueue(std::nullopt);
        // In ticket mode the keyboard is back in the code entry: F8 still reaches the draw.
        QWidget *keyboard = w->movie->widget();
        if (ticket) {
            keyboard = w->window->findChild<QLineEdit *>("ticketEntry");
            QVERIFY(keyboard && keyboard->isVisible());
        }
        QTest::keyClick(keyboard, Qt::Key_F8);
        QCOMPARE(w->dialogs.reasonRequests.size(), 1);
        const ReasonRequest asked = w->dialogs.reasonRequests.first();
        QVERIFY2(asked.text.contains("作废第 1 次抽奖"), qPrintable(asked.text));
        QCOMPARE(asked.reason, QString("未到场"));
        QCOMPARE(asked.tickText.isEmpty(), !ticket);
        const auto voidTime = [] {
            return session().MainDb.query("SELECT VoidReason FROM LuckList").value(0).toString();
        };
        if (cancelled) {
            QCOMPARE(voidTime(), QString());
            QCOMPARE(placesOf(7) + placesOf(8), qint64(3));
            QVERIFY(w->sentSince().isEmpty());
            return;
        }
        QCOMPARE(voidTime(), QString("未到场"));
        QCOMPARE(placesOf(7) + placesOf(8), qint64(4));
        const Sent sent = w->sentSince();
        const QString prize = winner == 7 ? "电视机" : "雨伞";
        QCOMPARE(sent.at(0), (QPair<QString, QString>("vbAddRndArr", "8|7|7")));
        QCOMPARE(sent.at(1),
                 (QPair<QString, QString>("vbShowNotice", "已作废: " + prize + " — 重抽")));
        if (ticket) {
            QCOMPARE(ParticipantStore::findByCode(session().MainDb, "T1")->values.used, 0);
            QVERIFY(w->window->findChild<QLineEdit *>("ticketEntry")->isVisible());
            QVERIFY(w->window->enterTicket("T1"));
        } else {
            // The redraw starts with the first key, the notice going with it.
            QTest::keyClick(w->movie->widget(), Qt::Key_Space);
        }
        QVERIFY(w->sentSince().contains({"setAsStartLuck", "yes"}));
        QVERIFY(!w->window->isStageNoticeShown());
        QVERIFY(w->dialogs.shown.isEmpty());
        QCOMPARE(session()
                     .MainDb.query("SELECT count(*) FROM LuckList WHERE ParticipantID = ?", {id})
                     .value(0)
                     .toInt(),
                 ticket ? 1 : 0);
    }

    // Prizes changed between draws: the stop logs the change and the stage shows the new
    // commitment with a short notice.
    void changedPrizesShowTheNewCommitment()
    {
        QVERIFY(loadTwoPrizes());
        const QByteArray committed = w->window->drawSession().commitment;
        w->folder.mainDb().exec("UPDATE JPList SET JXGroup = 5 WHERE ID = 7");
        w->window->vbStartLuck();
        w->command("setlucktype", "yes");
        w->sentSince();
        QVERIFY(w->window->vbStopLuck());
        const QByteArray changed = w->window->drawSession().commitment;
        QVERIFY(changed != committed);
        const Sent sent = w->sentSince();
        QVERIFY(std::any_of(sent.cbegin(), sent.cend(), [&](const auto &v) {
            return v.first == "vbAddTxt" &&
                   v.second.contains(DrawCommit::caption(changed) + "  (奖项已变更)");
        }));
    }

    // Only a key pressed over the stage counts when released: the release of an Enter that
    // closed a message, or was pressed in another window, never starts or stops a draw.
    void releaseWithoutPress()
    {
        QVERIFY(loadTwoPrizes(1, 1, 1));
        QWidget *stage = w->movie->widget();
        QTest::keyRelease(stage, Qt::Key_Return);
        QVERIFY(w->sentSince().isEmpty());
        QTest::keyPress(stage, Qt::Key_Return);
        QVERIFY(w->sentSince().isEmpty());
        QTest::keyRelease(stage, Qt::Key_Return);
        QCOMPARE(w->sentSince().last().first, QString("setAsStartLuck"));
        w->command("setlucktype", "yes");
        QTest::keyRelease(stage, Qt::Key_Return);
        QVERIFY(w->sentSince().isEmpty());
        QVERIFY(w->window->DrawRunning());
    }

    // A damaged prize row is named once, as the window loads; the sound prizes stay drawable
    // to their last place and no draw brings the message back.
    void damagedRowNamedOnce_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("fault");
        const QString range = "不是 0 到 32767 之间的整数";
        QTest::newRow("places text")
            << "JXNum" << QVariant("abc") << "名额\"abc\"不是 0 到 2147483647 之间的整数";
        QTest::newRow("weight 2.5") << "JXGroup" << QVariant(2.5) << "中奖几率\"2.5\"" + range;
        QTest::newRow("weight 1e12")
            << "JXGroup" << QVariant(1e12) << "中奖几率\"1000000000000\"" + range;
    }
    void damagedRowNamedOnce()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, fault);
        w->folder.addPrize(9, "音箱", 5, 1, {}, {}, 3);
        session().MainDb.exec(QString("UPDATE JPList SET %1 = ? WHERE ID = 9").arg(column),
                              {value});
        QVERIFY(loadTwoPrizes());
        QCOMPARE(w->dialogs.shown.size(), 1);
        QCOMPARE(w->dialogs.shown.first().icon, QMessageBox::Warning);
        QCOMPARE(w->dialogs.shown.first().title, StoredPrize::faultsTitle());
        QCOMPARE(w->dialogs.lastText(),
                 "以下奖项的数据有误，不参与抽奖，请在奖项设置中改正：\n“音箱”：" + fault);
        for (int draw = 1; draw <= 4; ++draw) {
            w->command("asstart");
            const Sent sent = w->sentSince();
            QVERIFY(!sent.isEmpty() && sent.first().first == "vbAddRndArr");
            QVERIFY(!sent.first().second.split('|').contains("9"));
            w->command("setlucktype", "yes");
            QVERIFY(w->window->vbStopLuck());
            w->command("setlucktype", "no");
            w->sentSince();
        }
        QCOMPARE(w->dialogs.shown.size(), 1);
        QCOMPARE(placesOf(7) + placesOf(8), qint64(0));
        QCOMPARE(
            session().MainDb.query("SELECT count(*) FROM LuckList WHERE jpID = 9").value(0).toInt(),
            0);
    }

    // Each key, by its settings and whether a draw runs, reaches the stage or not; a key
    // over the movie goes through the input hook, one over the panel through its own event.
    void keys_data()
    {
        QTest::addColumn<int>("startKey");
        QTest::addColumn<int>("stopKey");
        QTest::addColumn<int>("clearKey");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("overMovie");
        QTest::addColumn<QString>("sent");
        QTest::newRow("Space starts")
            << 2 << 2 << 1 << false << int(Qt::Key_Space) << true << "setAsStartLuck";
        QTest::newRow("Space stops")
            << 2 << 2 << 1 << true << int(Qt::Key_Space) << true << "setAsStopLuck";
        QTest::newRow("Enter starts, panel")
            << 1 << 1 << 1 << false << int(Qt::Key_Return) << false << "setAsStartLuck";
        QTest::newRow("Enter is not the key")
            << 2 << 2 << 1 << false << int(Qt::Key_Return) << true << "";
        QTest::newRow("Page Down starts")
            << 3 << 2 << 1 << false << int(Qt::Key_PageDown) << true << "setAsStartLuck";
        QTest::newRow("Page Down stops")
            << 2 << 3 << 1 << true << int(Qt::Key_PageDown) << true << "setAsStopLuck";
        QTest::newRow("Page Down stops, panel")
            << 2 << 3 << 1 << true << int(Qt::Key_PageDown) << false << "setAsStopLuck";
        QTest::newRow("Page Down not set")
            << 2 << 2 << 1 << false << int(Qt::Key_PageDown) << true << "";
        QTest::newRow("Delete cancels")
            << 2 << 2 << 1 << true << int(Qt::Key_Delete) << true << "setAsCancelLuck";
        QTest::newRow("Ctrl cancels")
            << 2 << 2 << 2 << true << int(Qt::Key_Control) << true << "setAsCancelLuck";
        QTest::newRow("ClearKey 0") << 2 << 2 << 0 << true << int(Qt::Key_Delete) << true << "";
        QTest::newRow("Delete while idle")
            << 2 << 2 << 1 << false << int(Qt::Key_Delete) << true << "";
    }
    void keys()
    {
        QFETCH(int, startKey);
        QFETCH(int, stopKey);
        QFETCH(int, clearKey);
        QFETCH(bool, running);
        QFETCH(int, key);
        QFETCH(bool, overMovie);
        QFETCH(QString, sent);
        QVERIFY(loadTwoPrizes(startKey, stopKey, clearKey));
        w->command("setlucktype", running ? "yes" : "no");
        QWidget *target =
            overMovie ? w->movie->widget() : w->window->findChild<QWidget *>("picShow");
        QTest::keyClick(target, Qt::Key(key));
        QStringList names;
        for (const auto &v : w->sentSince())
            names << v.first;
        names.removeAll("vbAddRndArr");
        names.removeAll("setLuckWinner");
        QCOMPARE(names, sent.isEmpty() ? QStringList() : QStringList{sent});
    }

    // A held key repeats its release; only the real release counts, or one held Space
    // would start and stop draws over and over.
    void heldKey()
    {
        QVERIFY(loadTwoPrizes());
        QTest::keyPress(w->movie->widget(), Qt::Key_Space);
        QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ", true);
        QCoreApplication::sendEvent(w->movie->widget(), &repeated);
        QVERIFY(w->sentSince().isEmpty());
        QTest::keyRelease(w->movie->widget(), Qt::Key_Space);
        QCOMPARE(w->sentSince().last().first, QString("setAsStartLuck"));
    }

    void setlucktype_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<QString>("args");
        QTest::addColumn<bool>("after");
        QTest::newRow("yes") << false << "yes" << true;
        QTest::newRow("capitals and blanks") << false << " YES " << true;
        QTest::newRow("no") << true << "no" << false;
        QTest::newRow("other args change nothing") << true << "maybe" << true;
        QTest::newRow("empty changes nothing") << false << "" << false;
    }
    void setlucktype()
    {
        QFETCH(bool, before);
        QFETCH(QString, args);
        QFETCH(bool, after);
        QVERIFY(loadTwoPrizes());
        w->command("setlucktype", before ? "yes" : "no");
        w->command("SetLuckType", args);
        QCOMPARE(w->window->DrawRunning(), after);
    }

    void setvmusic_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<int>("volume");
        QTest::newRow("off") << "no" << -10000;
        QTest::newRow("on") << "yes" << 0;
        QTest::newRow("anything else is on") << "" << 0;
    }
    void setvmusic()
    {
        QFETCH(QString, args);
        QFETCH(int, volume);
        QVERIFY(loadTwoPrizes());
        w->window->music()->setSoundOn(false);
        w->command("setvmusic", args);
        QCOMPARE(w->sentSince(), Sent({{"setChangAsSound", args}}));
        QCOMPARE(w->window->music()->volume(), volume);
        QCOMPARE(w->window->music()->player()->Volume(), volume);
    }

    // "asstop" "no" stops the draw and leaves the music off, even with winning music set.
    void asstopNo()
    {
        setMusic();
        QVERIFY(loadTwoPrizes());
        w->command("asstart");
        w->command("setlucktype", "yes");
        QCOMPARE(w->window->music()->player()->State(), 1);
        w->command("asstop", "no");
        QCOMPARE(w->sentSince().last(), (QPair<QString, QString>("setAsStopLuck", "yes")));
        QCOMPARE(w->window->music()->player()->State(), 0);
        QVERIFY(!w->window->music()->timer().isActive());
    }

    // A stop during the slow-down, by key or by the tool strip, changes nothing: the stage
    // hears one stop, the winning music starts once and keeps playing, one win is recorded.
    // The next draw stops again.
    void oneStopPerDraw_data()
    {
        QTest::addColumn<QString>("again");
        QTest::newRow("key") << "Space";
        QTest::newRow("tool strip") << "yes";
        QTest::newRow("tool strip, music off") << "no";
    }
    void oneStopPerDraw()
    {
        QFETCH(QString, again);
        setMusic();
        // Long enough to be still playing when the test looks.
        MusicFixture::writeFile(session().AppPath + "Skin/Src/win.wav",
                                MusicFixture::wavBytes(20000));
        QVERIFY(loadTwoPrizes());
        const DrawMusic *m = w->window->music();
        QSignalSpy started(m, &DrawMusic::started);
        w->command("asstart");
        w->command("setlucktype", "yes");
        QTest::keyClick(w->movie->widget(), Qt::Key_Space);
        if (again == "Space")
            QTest::keyClick(w->movie->widget(), Qt::Key_Space);
        else
            w->command("asstop", again);
        QStringList names;
        for (const auto &v : w->sentSince())
            names << v.first;
        QCOMPARE(names,
                 QStringList({"vbAddRndArr", "setAsStartLuck", "setLuckWinner", "setAsStopLuck"}));
        QCOMPARE(started.size(), 2);
        QCOMPARE(started.at(1).at(0).value<DrawMusic::Kind>(), DrawMusic::Winning);
        QCOMPARE(m->player()->Filename(), session().AppPath + "Skin/Src/win.wav");
        QCOMPARE(m->player()->State(), 1);

        w->command("getluck", "7");
        w->command("setlucktype", "no");
        QCOMPARE(session().MainDb.query("SELECT count(*) FROM LuckList").value(0).toInt(), 1);

        w->command("asstart");
        w->command("setlucktype", "yes");
        w->sentSince();
        QTest::keyClick(w->movie->widget(), Qt::Key_Space);
        names.clear();
        for (const auto &v : w->sentSince())
            names << v.first;
        QCOMPARE(names, QStringList({"setLuckWinner", "setAsStopLuck"}));
        QCOMPARE(started.last().at(0).value<DrawMusic::Kind>(), DrawMusic::Winning);
        QVERIFY(w->dialogs.shown.isEmpty());
    }

    // The stage's draw commands during a draw, in any letter case: what each sends and
    // which music plays afterwards (empty: the music is stopped).
    void drawCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("args");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("music");
        QTest::newRow("asstart") << "asstart"
                                 << "" << QStringList{"vbAddRndArr", "setAsStartLuck"}
                                 << "draw.wav";
        const QStringList stop{"setLuckWinner", "setAsStopLuck"};
        QTest::newRow("asstop") << "asstop"
                                << "yes" << stop << "win.wav";
        QTest::newRow("AsStop, other args") << "AsStop"
                                            << "" << stop << "win.wav";
        QTest::newRow("cancelluck") << "cancelluck"
                                    << "" << QStringList{"setAsCancelLuck"} << "bg.wav";
        QTest::newRow("CancelLuck") << "CancelLuck"
                                    << "" << QStringList{"setAsCancelLuck"} << "bg.wav";
        QTest::newRow("nextjx") << "nextjx"
                                << "" << QStringList{} << "";
    }
    void drawCommands()
    {
        QFETCH(QString, command);
        QFETCH(QString, args);
        QFETCH(QStringList, sent);
        QFETCH(QString, music);
        setMusic();
        QVERIFY(loadTwoPrizes());
        const DrawMusic *m = w->window->music();
        QCOMPARE(m->player()->Filename(), session().AppPath + "Skin/Src/bg.wav");
        QVERIFY(m->timer().isActive());
        w->command("asstart");
        w->command("setlucktype", "yes");
        w->sentSince();
        w->command(command, args);
        QStringList names;
        for (const auto &v : w->sentSince())
            names << v.first;
        QCOMPARE(names, sent);
        QCOMPARE(m->timer().isActive(), !music.isEmpty());
        if (music.isEmpty())
            QCOMPARE(m->player()->State(), 0);
        else
            QCOMPARE(m->player()->Filename(), session().AppPath + "Skin/Src/" + music);
        QVERIFY(w->dialogs.shown.isEmpty());
    }

    // Escape and "home" ask first; No keeps the window as it was.
    void exit_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("Escape, yes") << true << QMessageBox::Yes;
        QTest::newRow("Escape, no") << true << QMessageBox::No;
        QTest::newRow("home, yes") << false << QMessageBox::Yes;
        QTest::newRow("home, no") << false << QMessageBox::No;
    }
    void exit()
    {
        QFETCH(bool, byKey);
        QFETCH(QMessageBox::StandardButton, answer);
        QVERIFY(loadTwoPrizes());
        w->dialogs.answers.enqueue(answer);
        if (byKey)
            QTest::keyClick(w->movie->widget(), Qt::Key_Escape);
        else
            w->command("home");
        QCOMPARE(w->dialogs.texts(), QStringList{"确认要退出抽奖么?"});
        QCOMPARE(w->dialogs.shown.first().title, QString("提示"));
        QCOMPARE(w->dialogs.shown.first().icon, QMessageBox::NoIcon);
        if (answer == QMessageBox::Yes) {
            QTRY_VERIFY(w->window.isNull());
            QVERIFY(w->mainWindow()->isVisible());
        } else {
            QVERIFY(w->window->isVisible());
            QVERIFY(!w->mainWindow()->isVisible());
        }
    }

    void viewlistAndMsg()
    {
        QVERIFY(loadTwoPrizes());
        QList<QWidget *> openedOver;
        w->window->setRecordsOpener(
            [&openedOver](QWidget *parent, qint64) { openedOver << parent; });
        w->command("viewlist");
        QCOMPARE(openedOver, QList<QWidget *>{w->window.data()});
        w->command("msg", "你好");
        QCOMPARE(w->dialogs.texts(), QStringList{"你好"});
        QCOMPARE(w->dialogs.shown.first().title, QString("系统提示"));
        QCOMPARE(w->dialogs.shown.first().icon, QMessageBox::Information);
    }

    // Unknown commands and odd args do nothing and break nothing.
    void oddCommands()
    {
        QVERIFY(loadTwoPrizes());
        for (const char *command : {"", "pleasereloaduser", "nosuchcommand", "nextjx", "loadok"})
            w->command(command, "|||");
        QVERIFY(w->sentSince().isEmpty());
        QVERIFY(w->dialogs.shown.isEmpty());
        QCOMPARE(session().MainDb.query("SELECT count(*) AS n FROM LuckList").integer("n"), 0);
    }
};

QTEST_MAIN(DrawControlTest)
#include "tst_drawcontrol.moc"
