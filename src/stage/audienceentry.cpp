#include "stage/audienceentry.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace
{

const QString title = QStringLiteral("现场幸运数字");
constexpr int entryWidth = 520;
constexpr int entryHeight = 64;

} // namespace

AudienceEntry::AudienceEntry(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("audienceEntry"));
    setAccessibleName(title);
    setAccessibleDescription(QStringLiteral("输入 1 至 18 位数字,回车确认,Esc 取消"));
    setPlaceholderText(QStringLiteral("现场幸运数字 (1-18 位数字, 回车确认, Esc 取消)"));
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,18}")), this));
    setAlignment(Qt::AlignCenter);
    QFont big = font();
    big.setPixelSize(28);
    setFont(big);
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
    show();
    raise();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void AudienceEntry::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        emit cancelled();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
