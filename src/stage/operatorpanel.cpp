/*
 * Builds the operator's tool window as a column of titled group boxes: the ticket code entry,
 * which stays hidden until ticket mode is on, start and stop, the people draw controls, and the
 * lists of prizes left and recent wins. Key presses and releases on the panel, on every section
 * and on every control except the code entry are filtered through eventFilter to the key hook, so
 * the stage's keys work wherever the focus is. The owner pushes state in through the setters; what
 * the operator does leaves as signals. Closing asks the close request first.
 */
#include "stage/operatorpanel.h"

#include "stage/ticketentry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{

constexpr int panelTextPixels = 16;

// The lists only show lines; nothing in them can be selected.
QListWidget *listNamed(const char *objectName, const QString &name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(objectName));
    list->setAccessibleName(name);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    return list;
}

QPushButton *buttonNamed(const char *objectName, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAccessibleName(caption);
    // The keyboard stays where the draw's keys and the scanner's codes are read.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Replaces all lines at once, so an empty list of lines empties the widget.
void fill(QListWidget *list, const QStringList &lines)
{
    list->clear();
    list->addItems(lines);
}

} // namespace

OperatorPanel::OperatorPanel(QWidget *parent)
    : QWidget(parent, Qt::Window), m_sections(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("operatorPanel"));
    setWindowTitle(QStringLiteral("抽奖控制台"));
    setAccessibleName(windowTitle());
    setFocusPolicy(Qt::StrongFocus);
    // Read at a glance, a step away from the desk; the skin's sheet would keep its own size.
    setStyleSheet(QStringLiteral("QLabel, QListWidget, QPushButton, QGroupBox { font-size: %1px; }")
                      .arg(panelTextPixels));

    // The draw section is built before the people section because setPeopleChoice, called while
    // the people section is built, reads m_start. setDrawRunning at the end needs all of these
    // widgets in place.
    m_ticketSection = addSection(QStringLiteral("凭券抽奖"), buildTicketSection());
    addSection(QStringLiteral("抽奖"), buildDrawSection());
    addSection(QStringLiteral("抽取人员"), buildPeopleSection());
    // Assigned before addSection, which gives this list and m_wins a stretch of 1 by comparing
    // against these members, so the two lists take the spare height.
    m_prizes = listNamed("panelPrizes", QStringLiteral("奖品剩余名额"), this);
    addSection(QStringLiteral("奖品剩余名额"), m_prizes);
    m_wins = listNamed("panelWins", QStringLiteral("最近中奖"), this);
    addSection(QStringLiteral("最近中奖"), m_wins);
    m_ticketSection->hide();
    // The panel itself is filtered too, so keys reach the hook while the panel has the focus, as
    // after closeTicketEntry.
    installEventFilter(this);
    setDrawRunning(false);
}

QGroupBox *OperatorPanel::addSection(const QString &title, QWidget *content)
{
    auto *section = new QGroupBox(title, this);
    section->setAccessibleName(title);
    auto *layout = new QVBoxLayout(section);
    layout->addWidget(content);
    // While the ticket section is added m_prizes and m_wins are still null, and its content is
    // not, so it gets stretch 0.
    m_sections->addWidget(section, content == m_prizes || content == m_wins ? 1 : 0);
    hookKeysOf(section);
    hookKeysOf(content);
    return section;
}

QWidget *OperatorPanel::buildTicketSection()
{
    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins({});
    auto *caption = new QLabel(QStringLiteral("输入或扫描编号, 回车开始"), box);
    m_entry = new TicketEntry(box);
    // Only function keys reach this lambda, through TicketEntry; with no key hook set they count
    // as not consumed.
    m_entry->setStageKeys([this](QEvent *event) { return m_keyHook && m_keyHook(event); });
    m_entry->show();
    caption->setBuddy(m_entry);
    m_refusal = new QLabel(box);
    m_refusal->setObjectName(QStringLiteral("panelRefusal"));
    m_refusal->setWordWrap(true);
    // The refusal stays hidden until refuseTicket shows it.
    m_refusal->setStyleSheet(QStringLiteral("color: #B00020;"));
    m_refusal->hide();
    layout->addWidget(caption);
    layout->addWidget(m_entry);
    layout->addWidget(m_refusal);
    connect(m_entry, &TicketEntry::entered, this, &OperatorPanel::ticketEntered);
    hookKeysOf(caption);
    hookKeysOf(m_refusal);
    return box;
}

QWidget *OperatorPanel::buildDrawSection()
{
    auto *box = new QWidget(this);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins({});
    m_start = buttonNamed("panelStart", QStringLiteral("开始"), box);
    m_stop = buttonNamed("panelStop", QStringLiteral("停止"), box);
    layout->addWidget(m_start);
    layout->addWidget(m_stop);
    connect(m_start, &QPushButton::clicked, this, &OperatorPanel::startPressed);
    connect(m_stop, &QPushButton::clicked, this, &OperatorPanel::stopPressed);
    return box;
}

void OperatorPanel::hookKeysOf(QWidget *widget)
{
    // The code entry keeps its keys: Enter there gives the code, as in the stage's corner.
    if (widget != m_entry)
        widget->installEventFilter(this);
}

void OperatorPanel::setKeyHook(std::function<bool(QEvent *)> hook)
{
    m_keyHook = std::move(hook);
}

void OperatorPanel::setCloseRequest(std::function<bool()> request)
{
    m_closeRequest = std::move(request);
}

void OperatorPanel::setTicketMode(bool on)
{
    m_ticketSection->setVisible(on);
}

void OperatorPanel::openTicketEntry()
{
    m_entry->setEnabled(true);
    m_entry->take();
}

void OperatorPanel::closeTicketEntry()
{
    m_refusal->clear();
    m_refusal->hide();
    m_entry->clear();
    m_entry->setEnabled(false);
    // The focus leaves the disabled entry for the panel, whose filter passes the draw's keys to
    // the hook.
    setFocus(Qt::OtherFocusReason);
}

void OperatorPanel::refuseTicket(const QString &reason)
{
    m_refusal->setText(reason);
    m_refusal->setAccessibleName(reason);
    m_refusal->show();
    // Reopening selects the refused code, so the next scan replaces it while the reason stays
    // shown.
    openTicketEntry();
}

QString OperatorPanel::refusal() const
{
    // An empty string means no refusal is showing.
    return m_refusal->isVisible() ? m_refusal->text() : QString();
}

void OperatorPanel::setDrawRunning(bool running)
{
    m_start->setEnabled(!running);
    m_stop->setEnabled(running);
    // The people draw is set up between draws only.
    m_peopleMode->setEnabled(!running);
    // The prize and count stay disabled while the people draw is off, as well as while a draw
    // runs.
    m_peoplePrize->setEnabled(!running && m_peopleMode->isChecked());
    m_peopleCount->setEnabled(!running && m_peopleMode->isChecked());
}

QWidget *OperatorPanel::buildPeopleSection()
{
    auto *box = new QWidget(this);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins({});
    m_peopleMode = new QCheckBox(QStringLiteral("抽取人员"), box);
    m_peopleMode->setObjectName(QStringLiteral("panelPeopleMode"));
    m_peopleMode->setAccessibleName(m_peopleMode->text());
    m_peoplePrize = new QComboBox(box);
    m_peoplePrize->setObjectName(QStringLiteral("panelPeoplePrize"));
    m_peoplePrize->setAccessibleName(QStringLiteral("抽取人员的奖品"));
    m_peopleCount = new QSpinBox(box);
    m_peopleCount->setObjectName(QStringLiteral("panelPeopleCount"));
    m_peopleCount->setAccessibleName(QStringLiteral("抽取人数"));
    m_peopleCount->setSuffix(QStringLiteral(" 人"));
    for (QWidget *widget :
         {static_cast<QWidget *>(m_peopleMode), static_cast<QWidget *>(m_peoplePrize),
          static_cast<QWidget *>(m_peopleCount)}) {
        layout->addWidget(widget, widget == m_peoplePrize ? 1 : 0);
        hookKeysOf(widget);
    }
    // clicked fires only on the operator's own click, so setChecked in setPeopleChoice sends
    // nothing out.
    connect(m_peopleMode, &QCheckBox::clicked, this, &OperatorPanel::peopleModeToggled);
    connect(m_peoplePrize, &QComboBox::activated, this,
            [this](int index) { emit peoplePrizeChosen(m_peoplePrize->itemData(index).toInt()); });
    connect(m_peopleCount, &QSpinBox::valueChanged, this, &OperatorPanel::peopleCountChosen);
    setPeopleChoice(false, {});
    return box;
}

void OperatorPanel::setPeopleChoice(bool on, const PeopleChoice &choice)
{
    // valueChanged would otherwise report the count being set here as if the operator had chosen
    // it.
    const QSignalBlocker blockPrize(m_peoplePrize);
    const QSignalBlocker blockCount(m_peopleCount);
    m_peopleMode->setChecked(on);
    m_peoplePrize->clear();
    const std::optional<OperatorDesk::PrizeLeft> chosen = choice.prize();
    // The chosen prize becomes current only if it is among the givable ones.
    for (const OperatorDesk::PrizeLeft &prize : choice.givable()) {
        m_peoplePrize->addItem(OperatorDesk::describe(prize), prize.id);
        if (chosen && chosen->id == prize.id)
            m_peoplePrize->setCurrentIndex(m_peoplePrize->count() - 1);
    }
    // With nothing to give the range is 0..0; otherwise at least one person, e.g. maxCount 5 gives
    // 1..5, and setValue keeps the count inside that range.
    m_peopleCount->setRange(choice.maxCount() > 0 ? 1 : 0, choice.maxCount());
    m_peopleCount->setValue(choice.count());
    // A running draw shows as a disabled start button, so these stay disabled during a draw, as
    // setDrawRunning keeps them.
    m_peoplePrize->setEnabled(on && m_start->isEnabled());
    m_peopleCount->setEnabled(on && m_start->isEnabled());
}

void OperatorPanel::setPrizes(const QList<OperatorDesk::PrizeLeft> &prizes)
{
    QStringList lines;
    for (const OperatorDesk::PrizeLeft &prize : prizes)
        lines << OperatorDesk::describe(prize);
    fill(m_prizes, lines);
}

void OperatorPanel::setRecentWins(const QList<OperatorDesk::Win> &wins)
{
    QStringList lines;
    for (const OperatorDesk::Win &win : wins)
        lines << OperatorDesk::describe(win);
    fill(m_wins, lines);
}

bool OperatorPanel::eventFilter(QObject *watched, QEvent *event)
{
    // With a hook set, every key press and release on a watched widget goes to it and its answer
    // decides whether the widget sees the key; with none, keys go on as usual.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && m_keyHook)
        return m_keyHook(event);
    return QWidget::eventFilter(watched, event);
}

void OperatorPanel::closeEvent(QCloseEvent *event)
{
    // With no close request set, the window closes.
    if (m_closeRequest && !m_closeRequest()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
