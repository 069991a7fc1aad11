/*
 * Builds a QMessageBox-like dialog from a MessageRequest: the icon spans two grid rows, the text
 * sits beside it, the button box goes under the text and a hidden read-only details pane fills the
 * bottom row. A checkable 详细信息 button in the button box shows or hides the pane. It has no
 * standard role, so clicking it never closes the dialog. Clicking a standard button records it as
 * the answer and accepts. Closing the box any other way leaves the escape answer chosen at
 * construction.
 */
#include "ui/detailedmessage.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace
{

QString detailsCaption()
{
    return DetailedMessage::tr("详细信息");
}

QStyle::StandardPixmap pixmapOf(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Warning:
        return QStyle::SP_MessageBoxWarning;
    case QMessageBox::Critical:
        return QStyle::SP_MessageBoxCritical;
    case QMessageBox::Question:
        return QStyle::SP_MessageBoxQuestion;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

// What closing the box without a button means, as QMessageBox decides it.
QMessageBox::StandardButton escapeAnswer(QMessageBox::StandardButtons buttons)
{
    for (const auto button : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Close,
                              QMessageBox::Abort, QMessageBox::Ok})
        if (buttons & button)
            return button;
    return QMessageBox::NoButton;
}

} // namespace

DetailedMessage::DetailedMessage(QWidget *parent, const MessageRequest &request)
    : QDialog(parent), m_answer(escapeAnswer(request.buttons)),
      m_toggle(new QPushButton(detailsCaption(), this)), m_details(new QPlainTextEdit(this)),
      m_buttons(new QDialogButtonBox(this))
{
    setWindowTitle(request.title);
    auto *layout = new QGridLayout(this);

    auto *icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(pixmapOf(request.icon), nullptr, this).pixmap(side));
    icon->setAlignment(Qt::AlignTop);
    layout->addWidget(icon, 0, 0, 2, 1);

    auto *text = new QLabel(request.text, this);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setAccessibleName(request.title);
    text->setAccessibleDescription(request.text);
    layout->addWidget(text, 0, 1);

    m_details->setPlainText(request.details);
    m_details->setReadOnly(true);
    m_details->setAccessibleName(detailsCaption());
    m_details->setVisible(false);
    layout->addWidget(m_details, 2, 0, 1, 2);

    m_toggle->setCheckable(true);
    // Auto-default is off so that Enter never presses the details toggle instead of the real
    // default button.
    m_toggle->setAutoDefault(false);
    m_toggle->setAccessibleName(detailsCaption());
    m_toggle->setAccessibleDescription(tr("显示或隐藏技术细节"));
    connect(m_toggle, &QPushButton::toggled, m_details, &QWidget::setVisible);
    m_buttons->addButton(m_toggle, QDialogButtonBox::ActionRole);

    // QMessageBox and QDialogButtonBox standard buttons share their flag values, so the int cast
    // carries the same buttons across.
    m_buttons->setStandardButtons(QDialogButtonBox::StandardButtons(int(request.buttons)));
    for (QAbstractButton *button : m_buttons->buttons()) {
        const auto which = QMessageBox::StandardButton(int(m_buttons->standardButton(button)));
        // The toggle is the button that maps to NoButton here, so it keeps its caption and is
        // never made default.
        if (which == QMessageBox::NoButton)
            continue;
        if (const auto words = request.buttonTexts.constFind(which);
            words != request.buttonTexts.cend())
            button->setText(*words);
        if (auto *push = qobject_cast<QPushButton *>(button);
            push && which == request.defaultButton) {
            push->setDefault(true);
            push->setFocus();
        }
    }
    // The toggle's clicks reach this handler too; returning early on NoButton keeps it from
    // setting an answer or closing the box.
    connect(m_buttons, &QDialogButtonBox::clicked, this, [this](QAbstractButton *button) {
        const auto which = QMessageBox::StandardButton(int(m_buttons->standardButton(button)));
        if (which == QMessageBox::NoButton)
            return;
        m_answer = which;
        accept();
    });
    layout->addWidget(m_buttons, 1, 1);
}
