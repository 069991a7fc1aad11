/*
 * Exposes the stage's drawn parts to accessibility tools. A factory installed once makes a
 * StageViewAccessible for a "StageView" widget. Its children are the text parts currently showing,
 * followed by every button of each visible tool strip. The movie is found through a dynamic
 * property that attach stores on the view. Part interfaces are made lazily, registered with
 * QAccessible and cached by PartKey, so each part keeps its id; a part whose interface has become
 * invalid gets a fresh one. Text parts recompute what they show on every query, so they follow the
 * stage without notifications.
 */
#include "movies/stageaccessible.h"

#include "data/defaultdesign.h"
#include "movies/peopleshow.h"
#include "movies/prizeshow.h"
#include "movies/stagemovie.h"
#include "scene/elementlayer.h"
#include "scene/namegriditem.h"
#include "scene/noticeitem.h"
#include "scene/textitem.h"
#include "scene/toolbaritem.h"
#include "ui/readonlytext.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace
{

// Name of the dynamic property on the view that holds the StageMovie as a QObject pointer; attach
// writes it and movieOf reads it.
const char movieProperty[] = "tamsuStageMovie";

// A part of the stage: the prize's name or message, the seed hash, the window's notice, the
// people draw's caption, person on show and winners, or one button of a tool strip.
struct PartKey {
    enum Kind {
        PrizeName,
        PrizeMessage,
        SeedHash,
        Notice,
        PeopleCaption,
        Person,
        Winners,
        ToolButton
    } kind;
    // Only ToolButton keys set toolbar and button; other kinds keep the defaults, so they compare
    // and hash equal by kind alone.
    const ToolbarItem *toolbar = nullptr;
    ToolbarItem::Button button = ToolbarItem::Button::StartStop;

    bool operator==(const PartKey &) const = default;
};

// Hashes exactly the fields that the defaulted operator== compares, as QHash needs for equal keys.
size_t qHash(const PartKey &key, size_t seed = 0)
{
    return qHashMulti(seed, int(key.kind), key.toolbar, int(key.button));
}

const StageMovie *movieOf(const QWidget *view)
{
    // Null when the property is unset or holds something other than a StageMovie.
    return qobject_cast<const StageMovie *>(view->property(movieProperty).value<QObject *>());
}

TextItem *prizeText(const StageMovie *movie, PartKey::Kind kind)
{
    // The notice is not a TextItem; partText reads it from the NoticeItem instead.
    if (kind == PartKey::Notice)
        return nullptr;
    // The seed hash is found by the design's element name and counts only while it is visible.
    if (kind == PartKey::SeedHash) {
        auto *seed = movie ? qgraphicsitem_cast<TextItem *>(
                                 movie->elements().item(DefaultDesign::seedElementName))
                           : nullptr;
        return seed && seed->isVisible() ? seed : nullptr;
    }
    const std::optional<int> shown = movie ? movie->shownPrizeId() : std::nullopt;
    if (!shown)
        return nullptr;
    const PrizeShow::Prize prize = movie->prizes().prize(*shown);
    TextItem *text = kind == PartKey::PrizeName ? prize.name : prize.message;
    // A prize text counts only when visible and non-empty, so a message not shown as a win, or a
    // blank name, gives no child.
    return text && text->isVisible() && !text->record().text.isEmpty() ? text : nullptr;
}

// What a text part shows, where on the stage; nothing while it is not shown.
struct ShownText {
    QString text;
    QRectF sceneRect;
};

QString personLine(const Payload::Person &p)
{
    // Empty group or code fields are dropped, so a person with no group reads as name and code
    // separated by two spaces, with no doubled gap.
    QStringList parts{p.name};
    for (const QString &part : {p.group, p.code}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral("  "));
}

// The people draw's parts; the winners in full, also those the grid cuts short.
std::optional<ShownText> peopleText(const StageMovie *movie, PartKey::Kind kind)
{
    if (!movie || !movie->isPeopleMode())
        return std::nullopt;
    const PeopleShow &people = movie->people();
    // Each people part counts only when its rectangle is non-empty.
    if (kind == PartKey::PeopleCaption && !people.captionRect().isEmpty())
        return ShownText{people.caption(), people.captionRect()};
    if (kind == PartKey::Person) {
        if (const auto p = people.shownPerson())
            return ShownText{personLine(*p), people.personRect()};
    }
    if (kind == PartKey::Winners && !people.gridRect().isEmpty())
        return ShownText{people.grid().fullText(), people.gridRect()};
    return std::nullopt;
}

std::optional<ShownText> partText(const StageMovie *movie, PartKey::Kind kind)
{
    if (kind == PartKey::PeopleCaption || kind == PartKey::Person || kind == PartKey::Winners)
        return peopleText(movie, kind);
    if (kind == PartKey::Notice) {
        if (!movie || !movie->notice().isShowing())
            return std::nullopt;
        const NoticeItem &notice = movie->notice();
        // With no body text the headline stands alone; otherwise the headline and body are on two
        // lines.
        const QString text = notice.text().isEmpty()
                                 ? notice.headline()
                                 : notice.headline() + QLatin1Char('\n') + notice.text();
        return ShownText{text, notice.bandRect()};
    }
    if (const TextItem *item = prizeText(movie, kind))
        return ShownText{item->record().text, item->sceneBoundingRect()};
    return std::nullopt;
}

// What a part shows on the screen, for the screen reader's highlight and automation's clicks.
QRect screenRect(const QGraphicsView *view, const QRectF &sceneRect)
{
    // mapFromScene gives a polygon, so its bounding rectangle is taken in viewport coordinates and
    // then moved to global screen coordinates.
    const QRect inView = view->mapFromScene(sceneRect).boundingRect();
    return {view->viewport()->mapToGlobal(inView.topLeft()), inView.size()};
}

class StagePart : public QAccessibleInterface
{
public:
    // Through the QPointer, a part that outlives the view reads a null view and reports itself
    // invalid.
    explicit StagePart(QGraphicsView *view) : m_view(view) {}

    // Parts are drawn items, not QObjects, so there is no object to return.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_view.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

protected:
    QPointer<QGraphicsView> m_view;
};

class PrizeTextPart : public StagePart, public ReadOnlyText
{
public:
    PrizeTextPart(QGraphicsView *view, PartKey::Kind kind) : StagePart(view), m_kind(kind) {}

    using ReadOnlyText::text;

    // Valid while the view lives; whether its text shows is reported through state, not validity.
    bool isValid() const override { return m_view; }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        // Invisible whenever partText finds nothing shown for this kind.
        state.invisible = !shown();
        return state;
    }
    QString text(QAccessible::Text t) const override
    {
        // The grid may cut a long name short on the screen; its description never does.
        const bool full = t == QAccessible::Name || t == QAccessible::Value ||
                          (t == QAccessible::Description && m_kind == PartKey::Winners);
        return full ? shownText() : QString();
    }
    QString shownText() const override
    {
        const auto text = shown();
        return text ? text->text : QString();
    }
    QRect rect() const override
    {
        const auto text = shown();
        return text ? screenRect(m_view, text->sceneRect) : QRect();
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the text interface is offered, served by ReadOnlyText from shownText.
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this)
                                                  : nullptr;
    }

private:
    std::optional<ShownText> shown() const
    {
        return m_view ? partText(movieOf(m_view), m_kind) : std::nullopt;
    }

    PartKey::Kind m_kind;
};

class ToolButtonPart : public StagePart, public QAccessibleActionInterface
{
public:
    ToolButtonPart(QGraphicsView *view, ToolbarItem *toolbar, ToolbarItem::Button button)
        : StagePart(view), m_toolbar(toolbar), m_button(button)
    {
    }

    // Needs both the view and the toolbar; the QPointer goes null if the toolbar is deleted.
    bool isValid() const override { return m_view && m_toolbar; }
    QAccessible::Role role() const override { return QAccessible::PushButton; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_toolbar || !m_toolbar->isVisible();
        // Disabled whenever the toolbar reports the button as not enabled.
        state.disabled = !pressable();
        return state;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && m_toolbar ? m_toolbar->caption(m_button) : QString();
    }
    QRect rect() const override
    {
        if (!m_toolbar)
            return {};
        return screenRect(m_view, m_toolbar->mapRectToScene(m_toolbar->buttonRect(m_button)));
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override
    {
        // No action is offered while the button cannot be pressed.
        return pressable() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString &name) override
    {
        // Pressability is checked again at call time, since it may have changed since actionNames.
        if (name == pressAction() && pressable())
            m_toolbar->press(m_button);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    const ToolbarItem *toolbar() const { return m_toolbar; }

private:
    bool pressable() const { return m_toolbar && m_toolbar->isEnabled(m_button); }

    QPointer<ToolbarItem> m_toolbar;
    ToolbarItem::Button m_button;
};

// The stage's view, with the parts of the stage as its children in place of its viewport.
class StageViewAccessible : public QAccessibleWidget
{
public:
    explicit StageViewAccessible(QGraphicsView *view) : QAccessibleWidget(view) {}

    ~StageViewAccessible() override
    {
        // Frees the interfaces that part() registered.
        for (const QAccessible::Id id : std::as_const(m_parts))
            QAccessible::deleteAccessibleInterface(id);
    }

    // The list is rebuilt on every call, so child indices shift as parts appear and disappear.
    int childCount() const override { return int(parts().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<PartKey> keys = parts();
        return index >= 0 && index < keys.size() ? part(keys.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const QList<PartKey> keys = parts();
        for (int i = 0; i < keys.size(); ++i) {
            // Matching by registered id works because each key's interface is registered once and
            // then reused from m_parts.
            if (m_parts.value(keys.at(i)) ==
                QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child)))
                return i;
        }
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (const PartKey &key : parts()) {
            QAccessibleInterface *child = part(key);
            // Returns the first child in parts() order whose screen rectangle holds the point, so
            // the notice comes before overlapping prize text.
            if (child->rect().contains(x, y))
                return child;
        }
        return nullptr;
    }

private:
    QGraphicsView *view() const { return static_cast<QGraphicsView *>(widget()); }

    QList<PartKey> parts() const
    {
        QList<PartKey> keys;
        const StageMovie *movie = movieOf(view());
        if (!movie)
            return keys;
        // This fixed order is the children's index order.
        for (const PartKey::Kind kind :
             {PartKey::Notice, PartKey::PrizeName, PartKey::PrizeMessage, PartKey::PeopleCaption,
              PartKey::Person, PartKey::Winners, PartKey::SeedHash}) {
            if (partText(movie, kind))
                keys.append(PartKey{kind});
        }
        for (const ToolbarItem *toolbar : movie->elements().toolbars()) {
            if (!toolbar->isVisible())
                continue;
            // Every button of a visible strip is listed, even a disabled one, which reports itself
            // disabled through its state.
            for (const ToolbarItem::Button button : ToolbarItem::buttons())
                keys.append(PartKey{PartKey::ToolButton, toolbar, button});
        }
        return keys;
    }

    // One interface per part for as long as the part lasts, so that its id stays the same.
    QAccessibleInterface *part(const PartKey &key) const
    {
        // A key with no cached interface yields a zero id, which this test skips.
        if (const QAccessible::Id id = m_parts.value(key)) {
            QAccessibleInterface *known = QAccessible::accessibleInterface(id);
            if (known && known->isValid())
                return known;
            // An interface whose view or toolbar is gone is unregistered, then replaced below.
            QAccessible::deleteAccessibleInterface(id);
        }
        QAccessibleInterface *made = nullptr;
        if (key.kind == PartKey::ToolButton)
            made = new ToolButtonPart(view(), const_cast<ToolbarItem *>(key.toolbar), key.button);
        else
            made = new PrizeTextPart(view(), key.kind);
        // Registered interfaces belong to QAccessible until deleteAccessibleInterface, which the
        // destructor calls for each cached id.
        m_parts.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    mutable QHash<PartKey, QAccessible::Id> m_parts;
};

QAccessibleInterface *stageFactory(const QString &className, QObject *object)
{
    // Other widgets get no interface from here, so Qt's own factories handle them.
    if (className != QLatin1String("StageView"))
        return nullptr;
    auto *view = qobject_cast<QGraphicsView *>(object);
    return view ? new StageViewAccessible(view) : nullptr;
}

} // namespace

namespace StageAccessible
{

void attach(StageView *view, const StageMovie *movie)
{
    // A function-local static runs the lambda once, so the factory is installed only on the first
    // attach.
    static const bool installed = [] {
        QAccessible::installFactory(stageFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // The property stores a plain QObject pointer; the parts only read the movie through const
    // pointers.
    auto *object = static_cast<QObject *>(const_cast<StageMovie *>(movie));
    view->setProperty(movieProperty, QVariant::fromValue(object));
    // An interface made for the view before the factory was known is replaced by the stage's.
    QAccessibleInterface *known = QAccessible::queryAccessibleInterface(view);
    // QAccessible caches an interface per object. Deleting one that is not the stage's lets the
    // next query go through stageFactory.
    if (known && !dynamic_cast<StageViewAccessible *>(known))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

} // namespace StageAccessible
