#pragma once

#include "core/payload.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class Database;

// The screen elements as the designer sees them: the rows of LuckSkin in the working
// database, the records the canvas is sent and what the canvas reports back.
namespace DesignElements {

enum class Kind { Text, Picture, ScrollText, Toolbar, PrizeBox, Other };
// By the first three characters of the trimmed name.
Kind kindOf(const QString &name);
// System elements have names of at most 10 characters.
bool isSystemName(const QString &name);

using Variables = QList<QPair<QString, QString>>;

// "ClsPage", every element in ascending depth (hidden ones too), then "getAsDepth".
// Throws DbError.
Variables loadAll(const Database &workDb, const QString &appPath);
// Gives a design made before the seed hash element existed that element, above the others in
// its default place, so the designer can move it. Throws DbError.
void addMissingSeedElement(const Database &workDb);
// One element again after its row changed, or ("delObj", name) when it has no row;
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
