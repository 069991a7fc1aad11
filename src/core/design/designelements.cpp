/*
 * Maps LuckSkin rows to the variables sent to the canvas, and the canvas's reports back to
 * geometry. loadAll finds an element's kind from its ObjType column; every other function finds it
 * from the trimmed name's first three characters. Both lookups use kindNames. loadAll and refresh
 * build records through appendElement, readGeometry and writeGeometry serve DesignDocument's move
 * steps, and the two parse functions split the canvas's Payload::separator fields.
 * addMissingElements adds the seed and winner rows when a design lacks them.
 */
#include "core/design/designelements.h"

#include "core/design/basicset.h"
#include "core/design/designrows.h"
#include "data/database.h"
#include "data/defaultdesign.h"
#include "data/recordset.h"

#include <algorithm>
#include <limits>

namespace DesignElements
{

namespace
{

// Counted on the trimmed name: "txt_jpname" has 10 characters and is a system name, while any name
// of 11 characters is not.
constexpr int systemNameLimit = 10;

struct KindName {
    Kind kind;
    const char *prefix;
    const char *objType;
};

// Each entry ties a kind to both its name prefix and its ObjType. A new kind also needs a case in
// elementRecord and, if it is sized, in isSized.
const KindName kindNames[] = {
    {Kind::Text, "txt", "vbAddTxt"},        {Kind::Picture, "img", "vbAddImg"},
    {Kind::ScrollText, "scr", "vbAddStxt"}, {Kind::Toolbar, "sst", "vbAddToolbar"},
    {Kind::PrizeBox, "ssm", "vbAddJpBox"},
};

Kind kindOfType(const QString &objType)
{
    for (const KindName &k : kindNames) {
        if (objType == QLatin1String(k.objType))
            return k.kind;
    }
    return Kind::Other;
}

// Pictures, scrolling texts and the prize box are sized on the canvas; texts and the tool
// strip size themselves to their content.
bool isSized(Kind kind)
{
    return kind == Kind::Picture || kind == Kind::ScrollText || kind == Kind::PrizeBox;
}

// The canvas record of a row in the designer's form: nothing selected, hidden or not.
QString elementRecord(const RecordSet &r, Kind kind, const QString &appPath)
{
    switch (kind) {
    case Kind::Text:
        return Payload::format(Payload::textFromRow(r));
    case Kind::Picture:
        return Payload::format(Payload::imageFromRow(r, appPath));
    case Kind::ScrollText:
        return Payload::format(Payload::scrollTextFromRow(r));
    case Kind::Toolbar:
        return Payload::format(Payload::toolbarFromRow(r));
    case Kind::PrizeBox:
        return Payload::format(Payload::prizeBoxFromRow(r, true));
    case Kind::Other:
        // Other yields an empty record; loadAll and refresh both skip Other before reaching this
        // point.
        break;
    }
    return {};
}

// The record of a row and the looks it has on the canvas beyond the record.
void appendElement(Variables &v, const RecordSet &r, Kind kind, const QString &appPath)
{
    const QString name = r.text(QStringLiteral("ObjName")).trimmed();
    // The variable's name is the row's ObjType text exactly as stored, and its value is the kind's
    // formatted record.
    v.append({r.text(QStringLiteral("ObjType")), elementRecord(r, kind, appPath)});
    if (kind == Kind::Text) {
        // textSlot is non-empty only for the two system texts, so other texts get no slot
        // variable.
        const QSize slot = textSlot(name, int(r.integer(QStringLiteral("ObjW"))),
                                    int(r.integer(QStringLiteral("ObjH"))));
        if (!slot.isEmpty()) {
            v.append({textSlotVariable, QStringList{name, QString::number(slot.width()),
                                                    QString::number(slot.height())}
                                            .join(Payload::separator)});
        }
    }
    // Read as the draw reads it; the prize box always shows.
    const QString visible = QStringLiteral("isVisible");
    // Either an integer other than 0 or text that Payload::parseBool accepts counts as shown. Only
    // hidden elements get a visibleVariable entry.
    const bool shown = r.integer(visible) != 0 || Payload::parseBool(r.text(visible));
    if (kind != Kind::PrizeBox && !shown)
        v.append({visibleVariable, name + Payload::separator + Payload::boolText(false)});
}

RecordSet rowNamed(const Database &db, const QString &name)
{
    // Both sides are trimmed, so stored names with padding still match. When a name is duplicated,
    // rowid ordering picks the oldest row, whereas writeGeometry's UPDATE touches every matching
    // row.
    return db.query(QStringLiteral("SELECT * FROM LuckSkin WHERE trim(ObjName) = ?"
                                   " ORDER BY rowid LIMIT 1"),
                    {name.trimmed()});
}

// A whole number, held to 16 bits as the canvas's coordinates are; nothing for any other text.
std::optional<int> coordinate(const QString &text)
{
    const QString t = text.trimmed();
    // The bool converts to 1 when a sign leads and to 0 otherwise. A lone "+" then has size 1,
    // which is not greater than start, so it gives nothing.
    const qsizetype start = t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'));
    if (t.size() <= start)
        return std::nullopt;
    for (qsizetype i = start; i < t.size(); ++i) {
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    qlonglong value = t.toLongLong(&ok);
    if (!ok) // too many digits for 64 bits: still a whole number, far out of range
        value = t.startsWith(QLatin1Char('-')) ? std::numeric_limits<qlonglong>::min()
                                               : std::numeric_limits<qlonglong>::max();
    // Values are clamped to the qint16 range: "40000" gives 32767, and a 30-digit negative number
    // becomes the qlonglong minimum and then -32768.
    return int(std::clamp<qlonglong>(value, std::numeric_limits<qint16>::min(),
                                     std::numeric_limits<qint16>::max()));
}

} // namespace

Kind kindOf(const QString &name)
{
    // Names shorter than three characters produce a short prefix that matches no entry, which
    // gives Other.
    const QString prefix = name.trimmed().left(3);
    for (const KindName &k : kindNames) {
        if (prefix == QLatin1String(k.prefix))
            return k.kind;
    }
    return Kind::Other;
}

bool isSystemName(const QString &name)
{
    return name.trimmed().size() <= systemNameLimit;
}

QSize textSlot(const QString &name, int storedW, int storedH)
{
    const QString n = name.trimmed();
    QSize slot;
    if (n == QLatin1String("txt_jpname"))
        slot = QSize(720, 90);
    else if (n == QLatin1String("txt_jxname"))
        slot = QSize(720, 70);
    else
        return {};
    // Width and height override the default separately. For "txt_jpname", a stored width of 0 and
    // height of 60 give 720×60.
    if (storedW > 0)
        slot.setWidth(storedW);
    if (storedH > 0)
        slot.setHeight(storedH);
    return slot;
}

Variables loadAll(const Database &workDb, const QString &appPath)
{
    // "ClsPage" comes first and "getAsDepth" last. The rows are ordered by depth, with rowid
    // breaking ties, so later rows are drawn above earlier ones.
    Variables v{{QStringLiteral("ClsPage"), QStringLiteral("yes")}};
    RecordSet rows =
        workDb.query(QStringLiteral("SELECT * FROM LuckSkin ORDER BY ObjDepth ASC, rowid ASC"));
    for (; !rows.eof(); rows.moveNext()) {
        const Kind kind = kindOfType(rows.text(QStringLiteral("ObjType")));
        // Rows whose ObjType matches no entry in kindNames send nothing.
        if (kind != Kind::Other)
            appendElement(v, rows, kind, appPath);
    }
    v.append({QStringLiteral("getAsDepth"), QStringLiteral("true")});
    return v;
}

Variables refresh(const Database &workDb, const QString &appPath, const QString &name)
{
    const Kind kind = kindOf(name);
    // A name of unknown kind returns an empty list, not "delObj".
    if (kind == Kind::Other)
        return {};
    const RecordSet row = rowNamed(workDb, name);
    if (row.isEmpty())
        return {{QStringLiteral("delObj"), name.trimmed()}};
    Variables v;
    appendElement(v, row, kind, appPath);
    return v;
}

std::optional<Payload::ElementGeometry> readGeometry(const Database &workDb, const QString &name)
{
    const RecordSet row = rowNamed(workDb, name);
    if (row.isEmpty())
        return std::nullopt;
    Payload::ElementGeometry g{name.trimmed(), int(row.integer(QStringLiteral("ObjX"))),
                               int(row.integer(QStringLiteral("ObjY"))), std::nullopt,
                               std::nullopt};
    // Kinds that are not sized keep w and h as nullopt. sameGeometry then compares only position,
    // and writeGeometry binds Null for them.
    if (isSized(kindOf(name))) {
        g.w = int(row.integer(QStringLiteral("ObjW")));
        g.h = int(row.integer(QStringLiteral("ObjH")));
    }
    return g;
}

void writeGeometry(const Database &workDb, const Payload::ElementGeometry &geometry)
{
    const bool sized = isSized(kindOf(geometry.name));
    const auto sizeValue = [sized](const std::optional<int> &value) {
        // A Null is bound for kinds that are not sized and for absent sizes, so coalesce keeps the
        // stored ObjW or ObjH.
        return sized && value ? QVariant(*value) : QVariant();
    };
    // A bound Null keeps the stored size.
    workDb.exec(QStringLiteral("UPDATE LuckSkin SET ObjX = ?, ObjY = ?,"
                               " ObjW = coalesce(?, ObjW), ObjH = coalesce(?, ObjH)"
                               " WHERE trim(ObjName) = ?"),
                {geometry.x, geometry.y, sizeValue(geometry.w), sizeValue(geometry.h),
                 geometry.name.trimmed()});
}

CanvasChange parseCanvasChange(const QString &args)
{
    using Outcome = CanvasChange::Outcome;
    CanvasChange change;
    // split always returns at least one field, so f.at(0) is valid even for empty args.
    const QStringList f = args.split(Payload::separator);
    const QString name = f.at(0).trimmed();
    const Kind kind = kindOf(name);
    const bool sized = isSized(kind);
    // Sized kinds need five fields and the others three; any further fields are ignored.
    if (name.isEmpty() || kind == Kind::Other || f.size() < (sized ? 5 : 3))
        return change;

    const std::optional<int> x = coordinate(f.at(1));
    const std::optional<int> y = coordinate(f.at(2));
    std::optional<int> w, h;
    if (sized) {
        w = coordinate(f.at(3));
        h = coordinate(f.at(4));
    }
    // The geometry is filled even when coordinates are bad, with 0 in place of an unreadable x or
    // y, so the result still carries the element's name.
    change.geometry = {name, x.value_or(0), y.value_or(0), w, h};
    if (!x || !y || (sized && (!w || !h))) {
        change.outcome = Outcome::BadCoordinates;
        return change;
    }
    change.outcome = Outcome::Store;
    return change;
}

CanvasSelection parseCanvasSelection(const QString &args)
{
    using Outcome = CanvasSelection::Outcome;
    CanvasSelection selection;
    // Empty or whitespace-only args keep the Deselect outcome.
    if (args.trimmed().isEmpty())
        return selection;
    if (args.split(Payload::separator).size() < 6) {
        selection.outcome = Outcome::TooFewFields;
        return selection;
    }
    // Six fields with a blank name select nothing.
    if (const auto g = Payload::parseGeometry(args, 6)) {
        selection.outcome = Outcome::Select;
        selection.geometry = *g;
    }
    return selection;
}

void addMissingElements(const Database &workDb)
{
    // Above the others: newDepth counts from the deepest row there is.
    const auto addRow = [&](const QString &name, const QVariantList &values) {
        // An existing row is left untouched, so opening the same design again adds nothing twice.
        if (DesignRows::read(workDb, name))
            return;
        DesignRows::Row row;
        // The values are matched to DesignRows::columns() by position, so the list must have at
        // least as many entries. ObjDepth is then set afresh below.
        for (qsizetype i = 0; i < DesignRows::columns().size(); ++i)
            row.insert(DesignRows::columns().at(i), values.at(i));
        row.insert(QStringLiteral("ObjDepth"), DesignRows::newDepth(workDb, 1));
        DesignRows::write(workDb, name, row);
    };
    const std::optional<BasicSet> settings = BasicSet::read(workDb);
    // The seed row is built from the stored background height when BasicSet has a row, and from
    // DefaultDesign::height otherwise.
    addRow(DefaultDesign::seedElementName,
           DefaultDesign::seedElementRow(settings ? settings->background.height
                                                  : DefaultDesign::height));
    addRow(DefaultDesign::winnerElementName, DefaultDesign::winnerElementRow());
}

} // namespace DesignElements
