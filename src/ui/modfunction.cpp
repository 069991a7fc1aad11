#include "ui/modfunction.h"

#include "ui/session.h"
#include "ui/dialogservice.h"
#include "data/dberror.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

void defaultEndProgram(int exitCode)
{
    // Everything written is committed; nothing is left to save.
    std::_Exit(exitCode);
}

EndProgramHandler endHandler = defaultEndProgram;

class SelectAllOnFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto *box = static_cast<QLineEdit *>(watched);
            // After the click that gave focus has placed the caret.
            QTimer::singleShot(0, box, [box] { SelectAllText(box); });
        }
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
    dialog->move(m.left() + (m.width() - d.width()) / 2, m.top() + (m.height() - d.height()) / 2);
}

void SelectAllText(QLineEdit *box)
{
    if (box)
        box->setSelection(0, int(box->text().size()));
}

void selectAllOnFocus(QLineEdit *box)
{
    box->installEventFilter(new SelectAllOnFocus(box));
}

qint32 NextId(const QString &table, const QString &field)
{
    // Identifiers cannot be bound; these come from the program's own code, never from input.
    const QString sql = QStringLiteral("SELECT [%1] FROM [%2] ORDER BY [%1] DESC LIMIT 1")
                            .arg(QString(field).remove(QLatin1Char(']')),
                                 QString(table).remove(QLatin1Char(']')));
    try {
        const RecordSet rs = session().MainDb.query(sql);
        if (rs.isEmpty())
            return 1;
        const QVariant v = rs.value(0);
        return v.isNull() ? 1 : qint32(v.toLongLong() + 1);
    } catch (const DbError &e) {
        dialogs().message(nullptr, QMessageBox::Critical, QStringLiteral("错误"), e.description());
        endProgram(1);
        return 0;
    }
}

void setEndProgramHandler(EndProgramHandler handler)
{
    endHandler = handler ? handler : defaultEndProgram;
}

void endProgram(int exitCode)
{
    endHandler(exitCode);
}
