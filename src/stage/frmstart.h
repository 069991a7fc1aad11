#pragma once

#include "core/design/basicset.h"
#include "core/draw/drawclaim.h"
#include "core/draw/operatordesk.h"
#include "core/draw/peoplechoice.h"
#include "core/draw/peopleround.h"
#include "core/draw/shownwins.h"
#include "core/draw/winnertext.h"
#include "core/payload/payload.h"
#include "core/people/ticketmode.h"
#include "data/database.h"
#include "stage/stagewindows.h"

#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <functional>

class AudienceEntry;
class DrawMusic;
class FlashHost;
class OperatorPanel;
class TicketEntry;
class QLabel;
class QScreen;

// The full-screen draw window: hosts the stage movie, sends it the screen design and the
// prizes, runs draws from the keys and the stage's commands, and records the winners.
class frmStart : public QWidget
{
    Q_OBJECT

public:
    // `mainWindow` is hidden while this window runs and shown again when it closes.
    explicit frmStart(QWidget *mainWindow = nullptr);
    ~frmStart() override;

    // How the stage's "viewlist" opens the records window over this one.
    void setRecordsOpener(RecordsOpener open);

    // Builds RandomArray and sends it; 1 when some prize can still be drawn, else 0.
    int ReloadRndArr();
    void vbStartLuck();
    // Claims the win (pick from the session's seed, place, record and log in one commit),
    // then tells the stage where to land. False, doing nothing, while the draw already slows
    // down; false and the draw ended unrecorded (endDrawUnrecorded) when nothing could be
    // claimed.
    bool vbStopLuck();
    void vbCancelLuck();
    // Ends the running draw with nothing recorded, before its stop reached the stage: the
    // stage goes back to its idle page and says "本次抽奖未记录" with `reason`, in the
    // operator's words, until a draw key takes it away. `details`, the technical text, goes
    // to the log and not onto the audience's screen.
    void endDrawUnrecorded(const QString &reason, const QString &details = {});
    // A notice on the stage in its own style, in place of a dialog over the audience's
    // screen; the next draw key only takes it away.
    void showStageNotice(const QString &headline, const QString &text);
    // The key that opens the entry of the audience's lucky number, before the first draw.
    static constexpr int audienceKey = Qt::Key_F2;
    // Opens that entry over the stage; before the first draw only, else the stage says why.
    void openAudienceEntry();
    // Logs the audience's number and shows it on the stage; false, the stage saying why,
    // when refused.
    bool enterAudience(const QString &digits);
    // In ticket mode (frmstartticket.cpp): checks a typed code and, accepted, starts the
    // draw for its participant; refused, the stage says why and the entry stays. False
    // when no draw started.
    bool enterTicket(const QString &code);
    bool ticketMode() const { return m_ticketMode.on; }
    // (frmstartvoid.cpp) After a landed draw whose winner is absent: asks for the reason
    // and, for a participant, whether the draw is given back, then voids the session's last
    // draw and says so on the stage; the next start is the redraw. False when nothing was
    // voided, the stage saying why.
    bool voidLastDraw();
    // The people draw (frmstartpeople.cpp): F4 turns it on and off between draws (never in
    // ticket mode), Up/Down choose the prize and Left/Right or -/+ the count. False for a key
    // that is none of these.
    bool peopleKey(int qtKey);
    bool peopleMode() const { return m_peopleMode; }
    const std::optional<PeopleRound::Round> &peopleRound() const { return m_peopleRound; }
    // A released key by its key code (13 Enter, 32 Space, 34 Page Down, 46 Delete,
    // 17 Ctrl, 27 Escape, 119 F8).
    void SubKey(int KeyAsc);

    bool StageLoaded() const { return m_stageLoaded; }
    bool DrawRunning() const { return m_drawRunning; }
    bool SeveralPrizes() const { return m_severalPrizes; }
    bool isContentShown() const { return m_contentShown; }
    bool isStageNoticeShown() const { return m_noticeShown; }
    QString randomArray() const { return m_randomArray; }
    const DrawClaim::Session &drawSession() const { return m_drawSession; }
    FlashHost *flash() const { return m_flash; }
    DrawMusic *music() const { return m_music; }
    // The operator's window on the other screen when the stage has one of its own; nothing
    // with one screen.
    OperatorPanel *operatorPanel() const;
    // The panel's buttons (frmstartpanel.cpp): what the draw's start and stop keys do.
    void pressStart();
    void pressStop();

signals:
    // The load sequence has finished: the loading panel is gone and the stage is shown.
    void contentShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void onFSCommand(const QString &command, const QString &args);
    void tmLoadTimer();

private:
    void buildControls();
    void openWindow();
    void runLoadSequence();
    void takeSettings(const BasicSet &settings);
    void showContent();
    void setCaption(const QString &caption);
    bool letEventsRun();
    void placeLoadingPanel();
    bool inputHook(QEvent *event);

    void openDrawSession();
    void closeDrawSession();
    // The session's commitment on the stage (frmstartproof.cpp): the seed element as the
    // design placed it, its text the latest commitment, the audience's number and, after a
    // change of the prizes, a short notice.
    void keepSeedElement(const QString &name, const QString &value);
    QString commitmentCaption(bool changed) const;
    void showCommitment(bool changed);
    void closeAudienceEntry();
    void readTicketMode();
    // The winner's text (frmstartwinner.cpp): shown after a claim for a participant, taken
    // away when the next draw starts.
    void sendWinnerText(const WinnerText::Variables &variables);
    void showWinner(const std::optional<ParticipantValues> &person);
    void clearWinner();
    void openTicketEntry();
    void closeTicketEntry();
    // vbStartLuck: false when the stage was not started.
    bool startDraw();
    // Why a stop recorded nothing, in the operator's words, and the store's own text.
    struct Unrecorded {
        QString reason;
        QString details;
    };
    std::optional<DrawClaim::Claimed> claimAtStop(const QString &time, Unrecorded *unrecorded);

    // The stage's screen and the panel's (frmstartpanel.cpp); no panel with one screen.
    struct Screens {
        QScreen *stage = nullptr;
        QScreen *panel = nullptr;
    };
    Screens chooseScreens() const;
    void openPanel(QScreen *screen);
    void refreshPanelPrizes();
    void panelClaimed(int prizeId, const QString &time, const DrawClaim::Holder &holder,
                      const QString &holderName);
    void setPeopleMode(bool on);
    // The caption to the stage, and the choice to the operator's panel.
    void sendPeopleCaption();
    void syncPanelPeople();
    bool startPeopleDraw();
    bool stopPeopleDraw();
    void landedPeople(const QList<int> &ids);
    void showPeopleCommitment(const QString &caption);
    // Asks "确认要退出抽奖么?" over the operator's screen.
    bool confirmExit();

    // Which wins the audience saw (frmstartshown.cpp).
    void expectLanding(qint64 record, int prizeId, bool replay);
    void landed(int prizeId);
    void stageRunning(bool running);
    void markShownWins();
    void offerUnshownWins();
    bool showNextUnshownWin();
    void setSound(const QString &args);
    void askExit();
    void hideStageNotice();

    QPointer<QWidget> m_mainWindow;
    RecordsOpener m_openRecords;
    QWidget *picShow = nullptr;
    QWidget *picInfo = nullptr;
    QLabel *labMsg = nullptr;
    QTimer tmLoad;
    FlashHost *m_flash = nullptr;
    DrawMusic *m_music = nullptr;
    Database m_skinDb;
    QRect m_screen;

    bool m_stageLoaded = false;
    bool m_drawRunning = false;
    // A stop went out and the stage has not yet reported the draw's end.
    bool m_stopSent = false;
    bool m_severalPrizes = false;
    bool m_loading = false;
    bool m_contentShown = false;
    bool m_closing = false;
    bool m_noticeShown = false;
    // The notice up only tells (a void): a draw key draws at once instead of taking it away.
    bool m_noticeLetsDraw = false;
    // Keys pressed over the stage and not yet released: only their release is a key.
    QSet<int> m_keysDown;
    BasicSet m_settings;
    QString m_randomArray;
    DrawClaim::Session m_drawSession;
    std::optional<Payload::TextElement> m_seedElement;
    bool m_changeShown = false;
    AudienceEntry *m_audienceEntry = nullptr;
    TicketMode m_ticketMode;
    TicketEntry *m_ticketEntry = nullptr;
    // The participant of the next or running draw, by an accepted code; spent at the stop.
    std::optional<DrawClaim::Holder> m_holder;
    // Who that participant is, for the winner's text.
    ParticipantValues m_holderPerson;
    // The winner element as the design shows it; none when hidden.
    std::optional<Payload::TextElement> m_winnerElement;

    bool m_peopleMode = false;
    PeopleChoice m_peopleChoice;
    // The round opened at the last start in people mode; its stop claims the winners.
    std::optional<PeopleRound::Round> m_peopleRound;
    // The round's last winner was voided: the next start redraws one for the same round.
    bool m_peopleRedraw = false;
    // The records of the people stop on their way to the stage.
    QList<qint64> m_peopleLanding;

    QPointer<OperatorPanel> m_panel;
    QList<OperatorDesk::PrizeLeft> m_panelPrizes;
    OperatorDesk::RecentWins m_recentWins;

    // The win on its way to the stage, marked shown once the stage lands on it.
    struct Landing {
        qint64 record = 0;
        int prizeId = 0;
        // An earlier run's unshown win: the stage stops on it as soon as it runs.
        bool replay = false;
    };
    std::optional<Landing> m_landing;
    // Landed wins whose mark the store did not take (its connection lost); tried again.
    QList<qint64> m_shownToMark;
    // Unshown wins of an earlier run the operator chose to show, one per start key.
    QList<ShownWins::UnshownWin> m_replays;
};
