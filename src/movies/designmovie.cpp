/*
 * Holds the canvas's scene, view, element layer, background, selection handles and guide lines,
 * and is driven by the window through setVariable, which looks the variable's name up in a static
 * table and calls one handler with the value string. Handlers parse Payload records, then put,
 * change or remove elements. Through afterPut, select, clearSelection and showSelection they keep
 * the selection frame and any running gesture consistent with what changed. The selection is held
 * only as a name and looked up each time, so a removed element simply yields null. Answers and
 * reports go back through the command signal.
 */
#include "movies/designmovie.h"

#include "core/design/designelements.h"
#include "core/files/files.h"
#include "core/payload/payload.h"
#include "movies/designelement.h"
#include "movies/designview.h"
#include "movies/guidelines.h"
#include "scene/backgrounditem.h"
#include "scene/designerlook.h"
#include "scene/elementlayer.h"
#include "scene/pictureitem.h"
#include "scene/prizeboxitem.h"
#include "scene/rendercache.h"
#include "scene/textitem.h"
#include "scene/toolbaritem.h"
#include "ui/session.h"

#include <QGraphicsOpacityEffect>
#include <QGraphicsScene>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

const QColor defaultSelection(0x2D, 0x8C, 0xF0);

// Names reach the canvas with stray blanks now and then; an element without one is no element.
template <class Record> bool trimName(Record &record)
{
    record.name = record.name.trimmed();
    return !record.name.isEmpty();
}

// How much of a hidden element the canvas still shows.
constexpr qreal hiddenOpacity = 0.4;

// Dimmed, so the operator sees the element will not show during the draw.
void showHidden(QGraphicsItem *item, bool hidden)
{
    // Null when the name is unknown, for example from setElementVisible; nothing happens then.
    if (!item)
        return;
    if (!hidden) {
        if (item->graphicsEffect())
            item->setGraphicsEffect(nullptr);
        return;
    }
    // Any effect already set is kept, so hiding twice neither stacks nor replaces the dimming.
    if (item->graphicsEffect())
        return;
    auto *dim = new QGraphicsOpacityEffect;
    dim->setOpacity(hiddenOpacity);
    item->setGraphicsEffect(dim);
}

// A size sent by the window, held to what a design can store.
int slotLength(const QString &text)
{
    // Example: "70000" becomes 32767 and "-5" becomes 0.
    return std::clamp(Payload::parseInt(text), 0, int(std::numeric_limits<qint16>::max()));
}

QColor selectionColour(const MovieFile &file)
{
    // A missing or unreadable setting gives an invalid QColor, hence the default.
    const QColor colour(file.setting(QStringLiteral("selection")));
    return colour.isValid() ? colour : defaultSelection;
}

} // namespace

// Members are initialised in declaration order, so m_scene exists before the view, the element
// layer and the handles are given it. The view is parented to the host, not to this object.
DesignMovie::DesignMovie(const MovieFile &file, QWidget *parent)
    : Movie(parent), m_scene(new QGraphicsScene(this)), m_view(new DesignView(m_scene, parent)),
      m_host(parent), m_elements(std::make_unique<ElementLayer>(m_scene)),
      m_background(new BackgroundItem),
      m_handles(std::make_unique<SelectionHandles>(m_scene, selectionColour(file))),
      m_guides(new GuideLines)
{
    RenderCache::reserveRoom();
    m_view->setAccessibleName(QStringLiteral("DesignMovie"));
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_scene->addItem(m_background);
    m_scene->addItem(m_guides);
    // The scene is exactly the background's area; setBackgroundColor resets it when the design's
    // size may change.
    m_scene->setSceneRect(m_background->boundingRect());
    m_view->anchor();
    // The host takes focus for the canvas, so the arrow keys reach it.
    if (m_host)
        m_host->setFocusProxy(m_view);
    // The view gets the keys, its viewport gets the mouse; eventFilter tells them apart.
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
}

DesignMovie::~DesignMovie()
{
    // Only a proxy still pointing at this canvas is cleared, so another one set since is left
    // alone.
    if (m_host && m_host->focusProxy() == m_view)
        m_host->setFocusProxy(nullptr);
    // The layer goes while the scene, a child of this object, still exists. The view is deleted by
    // hand because it is not owned by this object; QPointer makes that a no-op if the host already
    // deleted it.
    m_elements.reset();
    delete m_view;
}

QWidget *DesignMovie::widget()
{
    return m_view;
}

int DesignMovie::zoom() const
{
    return m_view->zoom();
}

const QHash<QString, DesignMovie::Handler> &DesignMovie::handlers()
{
    // Built once on first use; setVariable ignores any name that is not in the table.
    static const QHash<QString, Handler> table{
        {QStringLiteral("autoSize"), &DesignMovie::setZoom},
        {QStringLiteral("ClsPage"), &DesignMovie::clearPage},
        {QStringLiteral("vbAddTxt"), &DesignMovie::putText},
        {QStringLiteral("vbAddImg"), &DesignMovie::putImage},
        {QStringLiteral("vbAddStxt"), &DesignMovie::putScrollText},
        {QStringLiteral("vbAddToolbar"), &DesignMovie::putToolbar},
        {QStringLiteral("vbAddJpBox"), &DesignMovie::putPrizeBox},
        {QStringLiteral("selMcByName"), &DesignMovie::selectByName},
        {QStringLiteral("selObj"), &DesignMovie::clearSelectionVariable},
        {QStringLiteral("getAsDepth"), &DesignMovie::answerDepth},
        {QStringLiteral("setAsBgColor"), &DesignMovie::setBackgroundColor},
        {QStringLiteral("setAsBgImg"), &DesignMovie::setBackgroundImage},
        {QStringLiteral("resetAsDepth"), &DesignMovie::swapDepths},
        {QStringLiteral("delObj"), &DesignMovie::deleteElement},
        {QStringLiteral("setTxtSlot"), &DesignMovie::setTextSlot},
        {QStringLiteral("setObjVisible"), &DesignMovie::setElementVisible},
    };
    return table;
}

void DesignMovie::setVariable(const QString &name, const QString &value)
{
    if (const auto it = handlers().constFind(name); it != handlers().constEnd())
        (this->**it)(value);
}

void DesignMovie::setZoom(const QString &value)
{
    // "150" gives 150 and "99.5" rounds to 100. Text that is not a number, zero, a negative or an
    // infinite value falls back to 100, and anything above DesignView::maxZoom is held to it.
    bool ok = false;
    const double percent = value.trimmed().toDouble(&ok);
    m_view->setZoom(ok && percent > 0 && std::isfinite(percent)
                        ? int(std::lround(std::min<double>(percent, DesignView::maxZoom)))
                        : 100);
}

void DesignMovie::clearPage(const QString &)
{
    // No "selObj" report: the window itself asked for the page to be cleared.
    clearSelection(false);
    endGesture();
    m_elements->clear();
}

void DesignMovie::putText(const QString &value)
{
    auto record = Payload::parseText(value);
    // A record that does not parse, or has a blank name, is dropped silently.
    if (!record || !trimName(*record))
        return;
    m_elements->putText(*record);
    afterPut(record->name, record->selected);
}

void DesignMovie::putImage(const QString &value)
{
    auto record = Payload::parseImage(value);
    if (!record || !trimName(*record))
        return;
    record->path = toHostSeparators(record->path);
    // A system-named element in a prize box's picture slot becomes a framed prize box rather than
    // a plain picture.
    if (DesignElements::isSystemName(record->name) &&
        PrizeBoxItem::slotOf(record->name) == PrizeBoxItem::Slot::Picture)
        putPrizePictureFrame(*record);
    else
        m_elements->putImage(*record)->setPlaceholderVisible(true);
    afterPut(record->name, record->selected);
}

// The stage shows the prize picture's element as a frame that holds each prize's picture; the
// canvas shows the same frame holding the picture of a prize that has none of its own.
void DesignMovie::putPrizePictureFrame(const Payload::ImageElement &record)
{
    // Kept to tell whether putPrizeBox reused the existing item or made a new one.
    const QGraphicsItem *before = m_elements->item(record.name);
    PrizeBoxItem *box = m_elements->putPrizeBox(
        {record.name, record.x, record.y, record.w, record.h, record.depth, std::nullopt});
    Payload::ImageElement sample{false,
                                 record.name,
                                 0,
                                 0,
                                 0,
                                 record.w,
                                 record.h,
                                 record.alpha,
                                 record.reflection,
                                 session().AppPath + QStringLiteral("Photos/User.jpg")};
    const QRectF area(0, 0, record.w, record.h);
    // A reused box built by the code below has exactly two children, the picture first and the tag
    // last, and is updated in place. A new box, or one with some other child count, gets fresh
    // children.
    if (box == before && box->childItems().size() == 2) {
        if (auto *picture = qgraphicsitem_cast<PictureItem *>(box->childItems().constFirst()))
            picture->setRecord(sample);
        static_cast<DesignerTagItem *>(box->childItems().constLast())->setArea(area);
        return;
    }
    box->setOutlineVisible(true);
    auto *picture = new PictureItem(sample, box);
    picture->setFitted(true);
    picture->setInset(PrizeBoxItem::frameInset);
    picture->setAcceptedMouseButtons(Qt::NoButton);
    new DesignerTagItem(record.name, area, box);
}

void DesignMovie::putScrollText(const QString &value)
{
    // The canvas has no clock: a scrolling text stands at its start.
    auto record = Payload::parseScrollText(value);
    if (!record || !trimName(*record))
        return;
    m_elements->putScrollText(*record);
    afterPut(record->name, record->selected);
}

void DesignMovie::putToolbar(const QString &value)
{
    auto record = Payload::parseToolbar(value);
    if (!record || !trimName(*record))
        return;
    // A toolbar is shown inactive and is never selected on arrival.
    m_elements->putToolbar(*record)->setActive(false);
    afterPut(record->name, false);
}

void DesignMovie::putPrizeBox(const QString &value)
{
    auto record = Payload::parsePrizeBox(value);
    if (!record || !trimName(*record))
        return;
    const QGraphicsItem *before = m_elements->item(record->name);
    PrizeBoxItem *box = m_elements->putPrizeBox(*record);
    // Only a new box: showing the outline renders the box anew.
    if (box != before)
        box->setOutlineVisible(true);
    afterPut(record->name, false);
}

void DesignMovie::afterPut(const QString &name, bool select)
{
    // A record sent again shows the element as drawn until told it is hidden.
    showHidden(m_elements->item(name), false);
    // A drag of the replaced element ends, since its start geometry no longer matches the record.
    if (m_gesture && m_gesture->name == name)
        endGesture();
    // select reports "selObj"; otherwise only the frame is redrawn to the new geometry.
    if (select)
        this->select(name);
    else if (name == m_selected)
        showSelection();
}

void DesignMovie::selectByName(const QString &value)
{
    const QStringList fields = value.split(Payload::separator);
    // Value is "name|flag". Only a true flag on an existing element selects; a false one does not
    // deselect. split always returns at least one field, so first() is always valid.
    const QString name = fields.first().trimmed();
    if (fields.size() >= 2 && Payload::parseBool(fields.at(1)) && m_elements->item(name))
        select(name);
}

void DesignMovie::clearSelectionVariable(const QString &value)
{
    // Only the literal "Null" clears, and without a report because the window asked for it.
    if (value.trimmed() == QLatin1String("Null"))
        clearSelection(false);
}

void DesignMovie::answerDepth(const QString &)
{
    // An empty canvas, or one of negative depths only, starts at 1.
    int highest = 0;
    // Example: depths 3 and -1 give 3, so the answer is 4.
    for (const QGraphicsItem *item : m_elements->items())
        highest = std::max(highest, DesignElement::depth(item));
    emit command(QStringLiteral("setVbDepth"), QString::number(highest + 1));
}

void DesignMovie::setBackgroundColor(const QString &value)
{
    const auto record = Payload::parseBackgroundColor(value);
    if (!record)
        return;
    m_background->setColor(*record);
    // A new colour record may change the design's size, so the scene rect and the view's anchor
    // are redone; a background image does not touch them.
    m_scene->setSceneRect(m_background->boundingRect());
    m_view->anchor();
}

void DesignMovie::setBackgroundImage(const QString &value)
{
    if (const auto record = Payload::parseBackgroundImage(value))
        m_background->setPicture(*record);
}

void DesignMovie::swapDepths(const QString &value)
{
    const QStringList fields = value.split(Payload::separator);
    if (fields.size() < 2)
        return;
    // Both names must exist. Depths 2 and 5 become 5 and 2; the same name twice leaves the depth
    // unchanged.
    QGraphicsItem *a = m_elements->item(fields.at(0).trimmed());
    QGraphicsItem *b = m_elements->item(fields.at(1).trimmed());
    if (!a || !b)
        return;
    const qreal z = a->zValue();
    a->setZValue(b->zValue());
    b->setZValue(z);
}

void DesignMovie::deleteElement(const QString &value)
{
    const QString name = value.trimmed();
    // The selection is cleared with a report before removal so the window learns of it, and a drag
    // of the element is ended so it cannot move a removed item.
    if (name == m_selected)
        clearSelection(true);
    if (m_gesture && m_gesture->name == name)
        endGesture();
    m_elements->remove(name);
}

// The prize's name or message is fitted into its slot as the stage fits it, the slot framed.
void DesignMovie::setTextSlot(const QString &value)
{
    const QStringList fields = value.split(Payload::separator);
    // Value is "name|width|height"; each length is held to 0..32767 by slotLength.
    if (fields.size() < 3)
        return;
    auto *text = qgraphicsitem_cast<TextItem *>(m_elements->item(fields.at(0).trimmed()));
    if (!text)
        return;
    const QSizeF slot(slotLength(fields.at(1)), slotLength(fields.at(2)));
    text->setFrame(slot);
    // An existing edge child is reused, so only the first call for a text creates one.
    DesignerEdgeItem *edge = nullptr;
    for (QGraphicsItem *child : text->childItems()) {
        if ((edge = dynamic_cast<DesignerEdgeItem *>(child)))
            break;
    }
    if (!edge)
        edge = new DesignerEdgeItem(text->boxRect(), text);
    edge->setArea(text->boxRect());
    // The new frame changes the text's box, so the selection frame is redrawn to match.
    if (text == selectedItem())
        showSelection();
}

void DesignMovie::setElementVisible(const QString &value)
{
    const QStringList fields = value.split(Payload::separator);
    // Value is "name|visible"; a false flag dims the element, a true one restores it.
    if (fields.size() >= 2)
        showHidden(m_elements->item(fields.at(0).trimmed()), !Payload::parseBool(fields.at(1)));
}

QGraphicsItem *DesignMovie::selectedItem() const
{
    return m_selected.isEmpty() ? nullptr : m_elements->item(m_selected);
}

void DesignMovie::select(const QString &name)
{
    // Reports even when the name is unchanged; mousePress calls this only for a different name.
    m_selected = name;
    showSelection();
    m_view->setAccessibleDescription(name);
    emit command(QStringLiteral("selObj"), DesignElement::geometryText(name, selectedItem()));
}

void DesignMovie::clearSelection(bool report)
{
    // Nothing is selected, so nothing is reported; clearing twice sends a single "selObj".
    if (m_selected.isEmpty())
        return;
    m_selected.clear();
    m_handles->hide();
    m_view->setAccessibleDescription(QString());
    if (report)
        emit command(QStringLiteral("selObj"), QString());
}

void DesignMovie::showSelection()
{
    const QGraphicsItem *item = selectedItem();
    // The handles allow resizing only for the types DesignElement::isResizable accepts.
    if (item)
        m_handles->show(DesignElement::rect(item), DesignElement::isResizable(item));
    else
        m_handles->hide();
}
