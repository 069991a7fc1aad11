/*
 * A Qt accessibility factory builds interfaces for the program's own widgets by class name.
 * Picture buttons and click labels take their role from the widget and gain a press action; value
 * labels expose their value and a read-only text interface; tool bar separators become separators;
 * and plain widgets take a role that setWidgetRole stored in a dynamic property.
 * installWidgetAccessibility registers the factory once, and widgets call it when they are made,
 * so it is in place before Qt asks for their interfaces.
 */
#include "ui/widgetaccessible.h"

#include "ui/clicklabel.h"
#include "ui/picturebutton.h"
#include "ui/readonlytext.h"
#include "ui/valuelabel.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace
{

// Name of the dynamic property that holds the role as an int.
const char roleProperty[] = "tamsuAccessibleRole";

// A picture button or click label: the role it is given, the press action when it is a button
// or a link and enabled, and its shown text as the name when it was given none.
template <class Clickable> class ClickableAccessible : public QAccessibleWidget
{
public:
    explicit ClickableAccessible(Clickable *widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override { return target()->accessibleRole(); }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Links are marked linked so clients announce them as links.
        state.linked = role() == QAccessible::Link;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        // Only labels have shown text to fall back on; a picture button's name stays as it was
        // given.
        if constexpr (std::is_base_of_v<QLabel, Clickable>) {
            if (t == QAccessible::Name && text.isEmpty())
                text = target()->text();
        }
        return text;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Press goes first, so it is offered as the default action.
        if (pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &name) override
    {
        // A press request on a disabled widget, or on one whose role is neither button nor link,
        // goes to the base class.
        if (name == pressAction() && pressable())
            target()->click();
        else
            QAccessibleWidget::doAction(name);
    }

    // No keyboard shortcut is reported for any action.
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    Clickable *target() const { return static_cast<Clickable *>(widget()); }

    bool pressable() const
    {
        const QAccessible::Role r = role();
        return widget()->isEnabled() && (r == QAccessible::PushButton || r == QAccessible::Link);
    }
};

class ValueLabelAccessible : public QAccessibleWidget, public ReadOnlyText
{
public:
    explicit ValueLabelAccessible(ValueLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    using ReadOnlyText::text;

    QString shownText() const override { return static_cast<ValueLabel *>(widget())->value(); }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? shownText() : QAccessibleWidget::text(t);
    }

    // Text clients get the ReadOnlyText part; every other interface comes from the base class.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
};

QAccessibleInterface *widgetFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("PictureButton")) {
        // qobject_cast guards against another class with the same name; on a mismatch null is
        // returned and Qt falls back to its default interface.
        if (auto *button = qobject_cast<PictureButton *>(object))
            return new ClickableAccessible<PictureButton>(button);
    } else if (className == QLatin1String("ClickLabel")) {
        if (auto *label = qobject_cast<ClickLabel *>(object))
            return new ClickableAccessible<ClickLabel>(label);
    } else if (className == QLatin1String("ValueLabel")) {
        if (auto *label = qobject_cast<ValueLabel *>(object))
            return new ValueLabelAccessible(label);
    } else if (className == QLatin1String("QToolBarSeparator")) {
        // Qt shows a tool bar's separator as an unnamed panel.
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Separator);
    } else if (className == QLatin1String("QWidget")) {
        const QVariant role = object->property(roleProperty);
        // A plain widget without the property gets null, and so Qt's default interface.
        if (role.isValid())
            return new QAccessibleWidget(static_cast<QWidget *>(object),
                                         QAccessible::Role(role.toInt()));
    }
    return nullptr;
}

} // namespace

void installWidgetAccessibility()
{
    // The static's initialiser runs the lambda once, even with concurrent callers, so the factory
    // is installed only once.
    static const bool installed = [] {
        QAccessible::installFactory(widgetFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void setWidgetRole(QWidget *widget, QAccessible::Role role)
{
    // Installs the factory before the property is set, so the role is read when Qt asks for this
    // widget.
    installWidgetAccessibility();
    widget->setProperty(roleProperty, int(role));
}
