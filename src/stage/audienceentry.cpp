/*
 * Line edit for the audience's lucky number, shown centred over an area with a caption above it.
 * Enter emits entered only for 1 to 18 digits, and Escape emits cancelled and is not passed on to
 * the line edit.
 */
#include "stage/audienceentry.h"

#include "stage/stageentrylook.h"

#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>

namespace
{

const QString title = QStringLiteral("现场幸运数字");
constexpr int entryWidth = 520;

} // namespace

// The caption is created in the parent, not in the entry, so it can sit above the entry outside
// its bounds.
AudienceEntry::AudienceEntry(QWidget *parent) : QLineEdit(parent), m_caption(new QLabel(parent))
{
    m_caption->setObjectName(QStringLiteral("audienceCaption"));
    m_caption->setText(QStringLiteral("现场幸运数字 (1-18 位数字, 回车确认, Esc 取消)"));
    m_caption->hide();
    setObjectName(QStringLiteral("audienceEntry"));
    setAccessibleName(title);
    setAccessibleDescription(QStringLiteral("输入 1 至 18 位数字,回车确认,Esc 取消"));
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,18}")), this));
    StageEntryLook::apply(this, m_caption);
    connect(this, &QLineEdit::returnPressed, this, [this] {
        // The validator treats empty text as unacceptable, so Enter on an empty entry emits
        // nothing.
        if (hasAcceptableInput())
            emit entered(text());
    });
    hide();
}

void AudienceEntry::open(const QRect &area)
{
    clear();
    // Centred on the area: for an area centre at x 960, the entry spans x 700 to 1220.
    setGeometry(area.center().x() - entryWidth / 2,
                area.center().y() - StageEntryLook::entryHeight / 2, entryWidth,
                StageEntryLook::entryHeight);
    m_caption->adjustSize();
    m_caption->move(area.center().x() - m_caption->width() / 2,
                    y() - m_caption->height() - StageEntryLook::captionGap);
    m_caption->show();
    m_caption->raise();
    show();
    raise();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void AudienceEntry::hideEvent(QHideEvent *event)
{
    // The caption is not a child, so it has to be hidden along with the entry.
    m_caption->hide();
    QLineEdit::hideEvent(event);
}

void AudienceEntry::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        emit cancelled();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
