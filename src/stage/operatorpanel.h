#pragma once

#include "core/draw/operatordesk.h"
#include "core/draw/peoplechoice.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class TicketEntry;

// The operator's window beside the stage when the stage has a screen of its own: the code
// entry of ticket mode, the draw's start and stop, the prizes' places left and the latest
// wins. Sections stack top to bottom, so that further controls are one more section.
class OperatorPanel : public QWidget
{
    Q_OBJECT

public:
    explicit OperatorPanel(QWidget *parent = nullptr);

    // Key presses and releases anywhere but the code entry go here first, as over the stage;
    // true consumes them.
    void setKeyHook(std::function<bool(QEvent *)> hook);
    // Asked when the window is closed; false keeps it open.
    void setCloseRequest(std::function<bool()> request);

    // A titled section below the others, holding `content`.
    QGroupBox *addSection(const QString &title, QWidget *content);

    void setTicketMode(bool on);
    // Ready for the next code: enabled, taking the keyboard, the last code selected.
    void openTicketEntry();
    // While a draw runs no code is taken; the keyboard goes to the panel for the draw's keys.
    void closeTicketEntry();
    // A refused code: the reason stays shown and the code stays selected for the next scan.
    void refuseTicket(const QString &reason);

    void setDrawRunning(bool running);
    void setPrizes(const QList<OperatorDesk::PrizeLeft> &prizes);
    void setRecentWins(const QList<OperatorDesk::Win> &wins);
    // The people draw as the window has it: on or off, the prizes it can give, the chosen one
    // and the count.
    void setPeopleChoice(bool on, const PeopleChoice &choice);

    TicketEntry *ticketEntry() const { return m_entry; }
    QString refusal() const;

signals:
    void ticketEntered(const QString &code);
    void startPressed();
    void stopPressed();
    void peopleModeToggled(bool on);
    void peoplePrizeChosen(int prizeId);
    void peopleCountChosen(int count);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildTicketSection();
    QWidget *buildDrawSection();
    QWidget *buildPeopleSection();
    void hookKeysOf(QWidget *widget);

    QVBoxLayout *m_sections;
    QGroupBox *m_ticketSection = nullptr;
    TicketEntry *m_entry = nullptr;
    QLabel *m_refusal = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_stop = nullptr;
    QListWidget *m_prizes = nullptr;
    QCheckBox *m_peopleMode = nullptr;
    QComboBox *m_peoplePrize = nullptr;
    QSpinBox *m_peopleCount = nullptr;
    QListWidget *m_wins = nullptr;
    std::function<bool(QEvent *)> m_keyHook;
    std::function<bool()> m_closeRequest;
};
