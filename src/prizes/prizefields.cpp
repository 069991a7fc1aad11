/*
 * Builds the frame of four labelled prize boxes and the helpers that guard what is typed into
 * them. The constructor adds each row through addBox, which names the box, caps its length and
 * pairs it with its caption. Text boxes span two columns and drop split surrogate halves after
 * each user edit. The two number boxes start at "0", keep half width and accept only typed digits
 * through DigitFilter. input, showPrize and clear move data between the boxes and a PrizeInput or
 * PrizeRow, and box maps a PrizeField to its box so that focusField can focus the field a check
 * rejected.
 */
#include "prizes/prizefields.h"

#include "core/prizes/prizestore.h"
#include "ui/modfunction.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace
{

// Minimum width in pixels of every box; the number boxes are fixed at half of it, 110 pixels.
constexpr int boxWidth = 220;

class DigitFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true swallows the event, so anything that is not a key press passes through
    // untouched.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false; // shortcuts such as select-all and undo
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint())
            return false; // Enter, Backspace, arrows, Tab
        // One non-digit anywhere in the event's text rejects the whole press: text "1a" is dropped
        // entirely rather than keeping the "1".
        for (const QChar c : text) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return true;
        }
        return false;
    }
};

// The length limit counts UTF-16 units, so a character outside the basic plane typed at the
// limit keeps only its first half, which would be stored as a replacement character.
void keepWholeCharacters(QLineEdit *box)
{
    // textEdited fires only on user edits, not on setText, so the setText below does not run this
    // handler again.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        QString whole;
        whole.reserve(text.size());
        // A high surrogate is kept only together with its low partner, and every lone surrogate is
        // dropped. With a limit of 20, text of 19 units followed by a two-unit character arrives
        // as 20 units; the stray high half is dropped and 19 units remain.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                whole.append(c).append(text.at(++i));
            else if (!c.isSurrogate())
                whole.append(c);
        }
        const qsizetype dropped = text.size() - whole.size();
        if (dropped == 0)
            return;
        // The cursor sits after the edit, so it moves back by the number of dropped units and is
        // clamped into the shortened text.
        const qsizetype cursor = box->cursorPosition();
        box->setText(whole);
        box->setCursorPosition(int(std::clamp<qsizetype>(cursor - dropped, 0, whole.size())));
    });
}

} // namespace

void installDigitFilter(QLineEdit *box)
{
    // The filter is parented to the box, so it is deleted together with the box.
    box->installEventFilter(new DigitFilter(box));
    // An input method would bypass the key filter.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->setInputMethodHints(Qt::ImhDigitsOnly);
}

PrizeFields::PrizeFields(const QString &title, const QString &nameBoxName, QWidget *parent)
    : QGroupBox(title, parent)
{
    setObjectName(QStringLiteral("frm2"));
    setAccessibleName(title);
    // addBox reaches this grid through layout(), so the grid must be installed before the first
    // addBox call.
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(10);
    // The length limit also chooses the kind of box: PrizeChecks::textBoxLength makes a spanning
    // text box, and any other value makes a short number box.
    m_name = addBox(0, tr("奖品名称："), nameBoxName, PrizeChecks::textBoxLength);
    m_places =
        addBox(1, tr("奖品名额："), QStringLiteral("txtJxNum"), PrizeChecks::numberBoxLength);
    m_weight =
        addBox(2, tr("中奖几率："), QStringLiteral("txtJxGroup"), PrizeChecks::numberBoxLength);
    m_message =
        addBox(3, tr("中奖提示："), QStringLiteral("txtJxName"), PrizeChecks::textBoxLength);
    // The note sits in column 2 of the weight row, beside the half-width weight box.
    auto *ratio = new QLabel(tr("(总数比)"), this);
    ratio->setAccessibleName(ratio->text());
    grid->addWidget(ratio, 2, 2);
    for (QLineEdit *number : {m_places, m_weight}) {
        number->setText(QStringLiteral("0"));
        number->setFixedWidth(boxWidth / 2);
        installDigitFilter(number);
        selectAllOnFocus(number);
    }
    // Column 2 takes the spare width, so the text boxes spanning columns 1 and 2 grow while the
    // number boxes stay left-aligned at their fixed width.
    grid->setColumnStretch(2, 1);
}

QLineEdit *PrizeFields::addBox(int row, const QString &label, const QString &name, int maxLength)
{
    // The cast relies on the constructor having set a QGridLayout on this frame.
    auto *grid = static_cast<QGridLayout *>(layout());
    auto *caption = new QLabel(label, this);
    auto *box = new QLineEdit(this);
    box->setObjectName(name);
    box->setAccessibleName(label);
    box->setMaxLength(maxLength);
    box->setMinimumWidth(boxWidth);
    caption->setBuddy(box);
    caption->setAccessibleName(label);
    grid->addWidget(caption, row, 0);
    // Texts take the frame's width; numbers keep a short box.
    if (maxLength == PrizeChecks::textBoxLength) {
        grid->addWidget(box, row, 1, 1, 2);
        keepWholeCharacters(box);
    } else
        grid->addWidget(box, row, 1, Qt::AlignLeft);
    return box;
}

// Message also serves as the fallback: any value outside the first three cases yields the message
// box.
QLineEdit *PrizeFields::box(PrizeField field) const
{
    switch (field) {
    case PrizeField::Name:
        return m_name;
    case PrizeField::Places:
        return m_places;
    case PrizeField::Weight:
        return m_weight;
    case PrizeField::Message:
        break;
    }
    return m_message;
}

// The raw texts in the order name, places, weight, message; nothing is parsed or checked here.
PrizeInput PrizeFields::input() const
{
    return {m_name->text(), m_places->text(), m_weight->text(), m_message->text()};
}

void PrizeFields::showPrize(const PrizeRow &row)
{
    m_message->setText(row.message);
    m_places->setText(QString::number(row.places));
    m_weight->setText(QString::number(row.weight));
    m_name->setText(row.name);
}

void PrizeFields::clear()
{
    m_message->clear();
    m_name->clear();
    m_places->setText(QStringLiteral("0"));
    m_weight->setText(QStringLiteral("0"));
}

void PrizeFields::setEditable(bool enabled)
{
    for (QLineEdit *b : {m_name, m_places, m_weight, m_message})
        b->setEnabled(enabled);
}

// Focuses whichever box the box() mapping returns for the field.
void PrizeFields::focusField(PrizeField field)
{
    box(field)->setFocus(Qt::OtherFocusReason);
}
