#include "settings/musicslotbox.h"

#include "core/settings/musicsettings.h"
#include "settings/settingsdialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace
{

constexpr int nameWidth = 220;
constexpr int pictureSize = 24;
constexpr int glyphPointSize = 12;
constexpr int glyphButtonWidth = 32;
constexpr int checkIndent = 10;
constexpr int checkGap = 3;
// Room between the check box and the slot's controls.
constexpr int contentGap = 6;
// The listen button's note and the stop button's square.
const QString listenGlyph = QStringLiteral("\u266B");
const QString stopGlyph = QStringLiteral("■");

// Shows a long file name shortened in the middle, so that the extension stays in sight;
// text() keeps the whole name.
class NameLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect area = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width());
        style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown,
                              foregroundRole());
    }
};

QPushButton *glyphButton(const QString &glyph, const QString &toolTip, QWidget *parent)
{
    auto *button = named(new QPushButton(glyph, parent), toolTip);
    button->setToolTip(toolTip);
    // Style sheet rules, so that the skin's font size does not shrink the glyph and the
    // button stays narrow in every style.
    button->setStyleSheet(QStringLiteral("font-size: %1pt; padding: 3px 8px").arg(glyphPointSize));
    button->setMinimumWidth(glyphButtonWidth);
    return button;
}

} // namespace

MusicSlotBox::MusicSlotBox(const QString &key, const QString &caption, const QString &toolTip,
                           const QString &frameName, QWidget *parent)
    : QWidget(parent)
{
    frame = named(new QGroupBox(this), caption);
    frame->setObjectName(frameName);
    // Created after the frame, so it lies on top of the frame's edge.
    check = named(new QCheckBox(caption, this), caption);
    check->setObjectName(QStringLiteral("chk") + key);
    check->setToolTip(toolTip);

    auto *picture = named(new QLabel(frame), caption);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MediaVolume).pixmap(pictureSize));
    name = named(new NameLabel(MusicSettings::unsetName, frame), caption);
    name->setObjectName(QStringLiteral("lab") + key);
    name->setFixedWidth(nameWidth);
    QFont underlined = name->font();
    underlined.setUnderline(true);
    name->setFont(underlined);
    name->setStyleSheet(QStringLiteral("color: gray"));
    path = named(new QLineEdit(frame), caption);
    path->setObjectName(QStringLiteral("txt") + key);
    path->setReadOnly(true);
    path->hide();
    choose = named(new QPushButton(QStringLiteral("设置"), frame), QStringLiteral("设置"));
    choose->setObjectName(QStringLiteral("cmdSet") + key);
    listen = glyphButton(listenGlyph, QStringLiteral("试听"), frame);
    listen->setObjectName(QStringLiteral("cmdTest") + key);
    stop = glyphButton(stopGlyph, QStringLiteral("停止"), frame);
    stop->setObjectName(QStringLiteral("cmdStop") + key);
    stop->setEnabled(false);

    auto *row = new QHBoxLayout(frame);
    frame->ensurePolished();
    check->ensurePolished();
    const int contentTop = frameLine() + check->sizeHint().height() / 2 + contentGap;
    row->setContentsMargins(12, std::max(0, contentTop - frame->contentsRect().top()), 12, 10);
    row->addWidget(picture);
    row->addWidget(name, 1);
    row->addWidget(choose);
    row->addWidget(listen);
    row->addWidget(stop);
}

int MusicSlotBox::frameLine() const
{
    // Where the style draws the frame's top edge inside the group box (a skin may add a margin).
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.rect = QRect(0, 0, frame->sizeHint().width(), frame->sizeHint().height());
    option.subControls = QStyle::SC_GroupBoxFrame;
    return frame->style()
        ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, frame)
        .top();
}

int MusicSlotBox::frameOffset() const
{
    return std::max(0, check->sizeHint().height() / 2 - frameLine());
}

QSize MusicSlotBox::sizeHint() const
{
    const QSize f = frame->sizeHint();
    return {std::max(f.width(), checkIndent * 2 + check->sizeHint().width()),
            f.height() + frameOffset()};
}

QSize MusicSlotBox::minimumSizeHint() const
{
    return sizeHint();
}

bool MusicSlotBox::event(QEvent *event)
{
    // The frame and the check box are placed by hand: pass their size changes on.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::event(event);
}

void MusicSlotBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int offset = frameOffset();
    frame->setGeometry(0, offset, width(), height() - offset);
    const QSize checkSize = check->sizeHint();
    check->setGeometry(
        QRect(QPoint(checkIndent, offset + frameLine() - checkSize.height() / 2), checkSize));
    // The frame's edge stops short of the check box instead of running through its caption.
    const QRect gap = check->geometry().translated(0, -offset).adjusted(-checkGap, 0, checkGap, 0);
    frame->setMask(QRegion(frame->rect()).subtracted(gap));
}
