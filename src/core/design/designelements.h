#pragma once

#include "core/payload/payload.h"

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

#include <optional>

class Database;

// The screen elements as the designer sees them: the rows of LuckSkin in the working
// database, the records the canvas is sent and what the canvas reports back.
namespace DesignElements
{

enum class Kind { Text, Picture, ScrollText, Toolbar, PrizeBox, Other };
// By the first three characters of the trimmed name.
Kind kindOf(const QString &name);
// System elements have names of at most 10 characters.
bool isSystemName(const QString &name);

using Variables = QList<QPair<QString, QString>>;

// The slot the draw fits a system text into (the prize's name or its winning message), from
// the row's stored width and height; a size not stored (designs made before it could be set)
// gives the slot's default. Empty for every other element.
QSize textSlot(const QString &name, int storedW, int storedH);

// Designer-only looks that follow an element's record on the canvas: the slot of a system
// text ("setTxtSlot", "name|W|H") and a hidden element ("setObjVisible", "name|false"). A
// record sent again shows the element as drawn until told otherwise.
inline const QString textSlotVariable = QStringLiteral("setTxtSlot");
inline const QString visibleVariable = QStringLiteral("setObjVisible");

// "ClsPage", every element in ascending depth (hidden ones too) with its looks, then
// "getAsDepth".
// Throws DbError.
Variables loadAll(const Database &workDb, const QString &appPath);
// Gives a design made before the seed hash or the winner element existed the one it lacks,
// above the others in its default place (the winner's hidden), so the designer can place it.
// Throws DbError.
void addMissingElements(const Database &workDb);
// One element again, with its looks, after its row changed, or ("delObj", name) when it has no row;
// nothing for a name of unknown kind. Throws DbError.
Variables refresh(const Database &workDb, const QString &appPath, const QString &name);
// X, Y and, for the sized kinds, W, H as stored; nothing when no row has the name.
std::optional<Payload::ElementGeometry> readGeometry(const Database &workDb, const QString &name);
// Texts and the tool strip keep their stored size; the sized kinds also take W, H when given.
// Throws DbError.
void writeGeometry(const Database &workDb, const Payload::ElementGeometry &geometry);

// What the canvas reported with "ObjChang" ("name|X|Y" or "name|X|Y|W|H|extra").
struct CanvasChange {
    enum class Outcome { Store, BadCoordinates, NotStored };
    Outcome outcome = Outcome::NotStored;
    Payload::ElementGeometry geometry;
};
CanvasChange parseCanvasChange(const QString &args);

// What the canvas reported with "selObj" ("name|X|Y|W|H|extra", or blank to deselect).
struct CanvasSelection {
    enum class Outcome { Deselect, Select, TooFewFields };
    Outcome outcome = Outcome::Deselect;
    Payload::ElementGeometry geometry;
};
CanvasSelection parseCanvasSelection(const QString &args);

} // namespace DesignElements
