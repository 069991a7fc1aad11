#include "stage/audienceentry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>

namespace
{

const QString title = QStringLiteral("现场幸运数字");
constexpr int entryWidth = 520;
constexpr int entryHeight = 64;
constexpr int captionGap = 8;

} // namespace

AudienceEntry::AudienceEntry(QWidget *parent) : QLineEdit(parent), m_caption(new QLabel(parent))
{
    m_caption->setObjectName(QStringLiteral("audienceCaption"));
    m_caption->setText(QStringLiteral("现场幸运数字 (1-18 位数字, 回车确认, Esc 取消)"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setStyleSheet(QStringLiteral(
        "QLabel#audienceCaption { font-size: 20px; color: #FFF3C8; background: #8B1A1A;"
        " border-radius: 8px; padding: 4px 12px; }"));
    m_caption->hide();
    setObjectName(QStringLiteral("audienceEntry"));
    setAccessibleName(title);
    setAccessibleDescription(QStringLiteral("输入 1 至 18 位数字,回车确认,Esc 取消"));
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,18}")), this));
    setAlignment(Qt::AlignCenter);
    // Its own sheet: the program's skin styles line edits for dialogs, too small for a stage.
    setStyleSheet(QStringLiteral(
        "QLineEdit#audienceEntry { font-size: 30px; padding: 4px 16px; color: #8B1A1A;"
        " background: #FFF8EC; border: 3px solid #E0B040; border-radius: 12px; }"));
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (hasAcceptableInput())
            emit entered(text());
    });
    hide();
}

void AudienceEntry::open(const QRect &area)
{
    clear();
    setGeometry(area.center().x() - entryWidth / 2, area.center().y() - entryHeight / 2, entryWidth,
                entryHeight);
    m_caption->adjustSize();
    m_caption->move(area.center().x() - m_caption->width() / 2,
                    y() - m_caption->height() - captionGap);
    m_caption->show();
    m_caption->raise();
    show();
    raise();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void AudienceEntry::hideEvent(QHideEvent *event)
{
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
