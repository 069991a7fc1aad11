/*
 * Dialog and line-edit helpers: centring a dialog over its parent's top-level window, and
 * selecting a box's whole text either at once or each time it gains focus, through an event filter
 * that the box owns.
 */
#include "ui/modfunction.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace
{

class SelectAllOnFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // The cast holds because selectAllOnFocus installs this filter only on line edits.
            auto *box = static_cast<QLineEdit *>(watched);
            // After the click that gave focus has placed the caret.
            QTimer::singleShot(0, box, [box] { SelectAllText(box); });
        }
        // Returning false lets the box still handle the focus event itself.
        return false;
    }
};

} // namespace

void CenterOnMain(QWidget *dialog)
{
    const QWidget *parent = dialog ? dialog->parentWidget() : nullptr;
    if (!parent)
        return;
    const QRect m = parent->window()->frameGeometry();
    const QSize d = dialog->frameGeometry().size();
    // Example: a 1000x800 window at (100,50) and a 400x300 dialog put the dialog at (400,300).
    dialog->move(m.left() + (m.width() - d.width()) / 2, m.top() + (m.height() - d.height()) / 2);
}

void SelectAllText(QLineEdit *box)
{
    if (box)
        box->setSelection(0, int(box->text().size()));
}

void selectAllOnFocus(QLineEdit *box)
{
    // The box is the filter's parent, so the filter is deleted with the box.
    box->installEventFilter(new SelectAllOnFocus(box));
}
