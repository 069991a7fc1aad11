/*
 * A line edit laid over the stage with a caption label made as its sibling under the same parent.
 * open sets the caption in the area's top left corner and the entry just below it, shows both
 * above the other widgets and takes the keyboard. Function keys go to the stage's hook before the
 * line edit sees them, Escape clears the text, Enter emits the text as entered, and hiding the
 * entry hides its caption.
 */
#include "stage/ticketentry.h"

#include "stage/stageentrylook.h"

#include <QKeyEvent>
#include <QLabel>

namespace
{

constexpr int ticketWidth = 360;
constexpr int cornerMargin = 24;
// Longer than any ticket, receipt or phone number, short enough for the stage.
constexpr int longestCode = 64;

} // namespace

TicketEntry::TicketEntry(QWidget *parent) : QLineEdit(parent), m_caption(new QLabel(parent))
{
    m_caption->setObjectName(QStringLiteral("ticketCaption"));
    m_caption->setText(QStringLiteral("凭券抽奖: 输入或扫描编号, 回车开始"));
    m_caption->hide();
    setObjectName(QStringLiteral("ticketEntry"));
    setAccessibleName(QStringLiteral("参与者编号"));
    setAccessibleDescription(QStringLiteral("输入或扫描参与者编号,回车开始抽奖,Esc 清除"));
    setMaxLength(longestCode);
    StageEntryLook::apply(this, m_caption);
    connect(this, &QLineEdit::returnPressed, this, [this] { emit entered(text()); });
    hide();
}

void TicketEntry::open(const QRect &area)
{
    // The top corner: the bottom one holds the commitment the audience must be able to read.
    m_caption->adjustSize();
    m_caption->move(area.left() + cornerMargin, area.top() + cornerMargin);
    // The entry starts one gap below the caption's last row: a caption at y 24 and 30 pixels high
    // ends at row 53, so the entry sits at y 62.
    setGeometry(m_caption->x(), m_caption->geometry().bottom() + 1 + StageEntryLook::captionGap,
                ticketWidth, StageEntryLook::entryHeight);
    m_caption->show();
    m_caption->raise();
    show();
    raise();
    take();
}

void TicketEntry::take()
{
    // The window is activated as well, since the entry's focus means nothing while another window
    // has the keyboard.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void TicketEntry::hideEvent(QHideEvent *event)
{
    m_caption->hide();
    QLineEdit::hideEvent(event);
}

bool TicketEntry::event(QEvent *event)
{
    // Once a hook is set, function keys never reach the line edit, whatever the hook answers.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && m_stageKeys) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
            return m_stageKeys(event);
    }
    return QLineEdit::event(event);
}

void TicketEntry::keyPressEvent(QKeyEvent *event)
{
    // Escape only clears; it is not passed on to the line edit.
    if (event->key() == Qt::Key_Escape) {
        clear();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
