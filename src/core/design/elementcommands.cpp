/*
 * Turns the designer's element commands into undoable steps, one RowsStep per command pushed on
 * the document. Each command first reads the work database for a fresh name, a depth, the existing
 * row or the neighbour row, and only then builds the step. New elements are a placed() row joined
 * with box() and font() pieces, which pushNew fills out with DesignRows::withDefaults. Pictures
 * are the only case that touches files: addPicture copies the chosen file before pushing, and
 * remove lists the file for deletion when the design is saved.
 */
#include "core/design/elementcommands.h"

#include "core/design/designdocument.h"
#include "core/design/designelements.h"
#include "core/design/designrows.h"
#include "core/design/rowsstep.h"
#include "core/files/files.h"
#include "core/files/storedpath.h"
#include "core/payload/payload.h"
#include "data/database.h"
#include "data/dberror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace ElementCommands
{

namespace
{

using DesignRows::Row;
using Kind = DesignElements::Kind;
using StoredPath::Folder;

// Where every new element starts; paste also uses these as the least coordinates it allows.
constexpr int newX = 50, newY = 50;
// Length of the random part of element names and of picture copy names.
constexpr int randomLength = 16;
// Stored picture paths are relative and use backslashes; every copy made by addPicture is stored
// under this prefix.
const QString pictureFolder = QStringLiteral("Skin\\Src\\");

// A name no row has yet; random names practically never repeat, but a row is never
// overwritten by a new element.
QString freshName(const Database &db, const QString &prefix)
{
    // Keeps drawing candidates until DesignRows::read finds no row under the name.
    for (;;) {
        const QString name = prefix + RandomName(randomLength);
        if (!DesignRows::read(db, name))
            return name;
    }
}

// The columns every new element shares: its name, its kind tag, its stacking depth, the (50, 50)
// start and ObjAlpha 100.
Row placed(const QString &name, const char *type, int depth)
{
    return {{QStringLiteral("ObjName"), name},   {QStringLiteral("ObjType"), QLatin1String(type)},
            {QStringLiteral("ObjDepth"), depth}, {QStringLiteral("ObjX"), newX},
            {QStringLiteral("ObjY"), newY},      {QStringLiteral("ObjAlpha"), 100}};
}

// The white rounded box behind new texts.
Row box()
{
    return {{QStringLiteral("bgColor"), QStringLiteral("0xFFFFFF")},
            {QStringLiteral("bgAlpha"), 50},
            {QStringLiteral("borderNum"), 5},
            {QStringLiteral("borderType"), QStringLiteral("round")}};
}

// Font columns for a new text: the given content, size and boldness, black, never italic or
// underlined; the flags are stored as Payload::boolText.
Row font(const QString &text, int size, bool bold)
{
    return {{QStringLiteral("fTxt"), text},
            {QStringLiteral("fFont"), QStringLiteral("宋体")},
            {QStringLiteral("fColor"), QStringLiteral("0x000000")},
            {QStringLiteral("fSize"), size},
            {QStringLiteral("fBold"), Payload::boolText(bold)},
            {QStringLiteral("fItalic"), Payload::boolText(false)},
            {QStringLiteral("fUnderline"), Payload::boolText(false)}};
}

// `a` is taken by value, so the caller's row is left untouched.
Row joined(Row a, const Row &b)
{
    a.insert(b);
    return a;
}

// Pushes the step that creates the row; the canvas is told the usual way unless the first
// doing says otherwise.
void pushNew(DesignDocument &doc, const QString &caption, const Row &row,
             const DesignElements::Variables &afterFirst,
             const DesignElements::Variables &firstShow = {})
{
    // The single edit has no before side, since the row does not exist yet.
    const QString name = row.value(QStringLiteral("ObjName")).toString();
    auto *step = new RowsStep(doc, caption + name,
                              {{name, std::nullopt, DesignRows::withDefaults(doc.workDb(), row)}});
    // Empty variables mean nothing extra is sent and the effect's usual refresh is shown.
    step->sendAfterFirstDoing(afterFirst);
    step->showFirstDoingAs(firstShow);
    doc.push(step);
}

DesignElements::Variables selectOnCanvas(const QString &name)
{
    // The canvas variable that selects an element: its name followed by "|true".
    return {{QStringLiteral("selMcByName"), name + QStringLiteral("|true")}};
}

// Keeps a value between `least` and the qint16 maximum, 32767. For example, a mouse at (-20,
// 40000) gives (50, 32767).
int coordinate(int value, int least)
{
    return std::clamp(value, least, int(std::numeric_limits<qint16>::max()));
}

// Another row shows the same picture file (a pasted copy), in either spelling of its path.
bool fileShared(const Database &db, const QString &name, const QString &imgPath)
{
    // Paths are compared in canonical form, so both spellings of a Skin\Src path match. The row
    // being removed is excluded by its trimmed name.
    const QString file = StoredPath::canonical(imgPath, Folder::SkinSrc);
    const RecordSet others = db.query(QStringLiteral("SELECT ImgPath FROM LuckSkin"
                                                     " WHERE trim(ObjName) <> ?"),
                                      {name});
    return std::any_of(others.rows().cbegin(), others.rows().cend(), [&](const QVariantList &row) {
        return StoredPath::canonical(row.value(0).toString(), Folder::SkinSrc) == file;
    });
}

// Gives the trimmed name of the nearest row strictly above (up) or strictly below by ObjDepth, or
// nullopt when there is none. Rows at the same depth are ordered by rowid, so the lowest rowid
// above or the highest rowid below is chosen. A row at the element's own depth is never chosen.
std::optional<QString> neighbourOf(const Database &db, qlonglong depth, bool up)
{
    const RecordSet r =
        db.query(up ? QStringLiteral("SELECT ObjName FROM LuckSkin WHERE ObjDepth > ?"
                                     " ORDER BY ObjDepth ASC, rowid ASC LIMIT 1")
                    : QStringLiteral("SELECT ObjName FROM LuckSkin WHERE ObjDepth < ?"
                                     " ORDER BY ObjDepth DESC, rowid DESC LIMIT 1"),
                 {depth});
    if (r.isEmpty())
        return std::nullopt;
    return r.text(QStringLiteral("ObjName")).trimmed();
}

} // namespace

// The new text is placed on top relative to depthBase, with a white box and a bold size-16 font,
// and is visible. Selection is sent after the first doing only, so a redo after an undo does not
// select it again.
QString addText(DesignDocument &doc, int depthBase)
{
    const Database &db = doc.workDb();
    const QString name = freshName(db, QStringLiteral("txt_"));
    Row row = joined(placed(name, "vbAddTxt", DesignRows::newDepth(db, depthBase)), box());
    row.insert(font(QStringLiteral("请点击这里在右边输入文字"), 16, true));
    row.insert(QStringLiteral("isVisible"), 1);
    pushNew(doc, QCoreApplication::translate("ElementCommands", "添加文字 "), row,
            selectOnCanvas(name));
    return name;
}

QString addPicture(DesignDocument &doc, int depthBase, const QString &chosenFile)
{
    const Database &db = doc.workDb();
    // Checked before any name, folder or copy is made, so a missing file throws with nothing
    // changed.
    if (!FileExists(chosenFile))
        throw DbError(QCoreApplication::translate("ElementCommands", "找不到所选的图片文件 \"%1\"")
                          .arg(chosenFile));
    const QString name = freshName(db, QStringLiteral("img_"));
    const int depth = DesignRows::newDepth(db, depthBase);

    const QString fileName = QFileInfo(chosenFile).fileName();
    QString imgPath, copy;
    // Draws random Skin\Src paths that keep the chosen file's last four characters ("a.png" ends
    // in ".png") until one has no existing host file. An empty host path means the stored path is
    // refused, which throws.
    do {
        imgPath =
            pictureFolder + QStringLiteral("img") + RandomName(randomLength) + fileName.right(4);
        copy = StoredPath::hostFile(doc.appPath(), imgPath, Folder::SkinSrc);
        if (copy.isEmpty())
            throw DbError(StoredPath::refusedMessage(imgPath, Folder::SkinSrc));
    } while (QFileInfo::exists(copy));
    // Creates the Skin\Src folder on disk when it is missing.
    QDir().mkpath(QFileInfo(copy).absolutePath());
    // Listed before the copy is made, so that a killed session's copy is deleted on discarding.
    if (!doc.files().addDeleteOnDiscard(imgPath))
        throw DbError(doc.files().journalError());
    QFile source(chosenFile);
    // On a failed copy, both the partial file and its discard listing are removed before throwing,
    // so nothing is left behind.
    if (!source.copy(copy)) {
        QFile::remove(copy);
        doc.files().removeDeleteOnDiscard(imgPath);
        throw DbError(
            QCoreApplication::translate("ElementCommands", "无法把图片 \"%1\" 复制到 \"%2\": %3")
                .arg(chosenFile, copy, source.errorString()));
    }

    // Width and height start at 0 and there is no reflection. ImgPath holds the stored relative
    // path, not the host file path.
    Row row = placed(name, "vbAddImg", depth);
    row.insert({{QStringLiteral("ObjW"), 0},
                {QStringLiteral("ObjH"), 0},
                {QStringLiteral("isImgFilter"), Payload::boolText(false)},
                {QStringLiteral("ImgPath"), imgPath}});
    pushNew(doc, QCoreApplication::translate("ElementCommands", "添加图片 "), row,
            selectOnCanvas(name));
    return name;
}

QString addScrollText(DesignDocument &doc, int depthBase)
{
    const Database &db = doc.workDb();
    const QString name = freshName(db, QStringLiteral("scr_"));
    // ObjDirection 0, a 280×20 box and SrcV 1 are set on top of the boxed, non-bold size-14 font.
    Row row = joined(placed(name, "vbAddStxt", DesignRows::newDepth(db, depthBase)), box());
    row.insert(font(QStringLiteral("这里输入滚动文字信息..."), 14, false));
    row.insert({{QStringLiteral("ObjDirection"), 0},
                {QStringLiteral("ObjW"), 280},
                {QStringLiteral("ObjH"), 20},
                {QStringLiteral("SrcV"), 1}});
    // The canvas selects a scrolling text itself when its record says so.
    Payload::ScrollTextElement shown =
        Payload::scrollTextFromRow(DesignRows::asRecord(DesignRows::withDefaults(db, row)));
    // The selected flag exists only in this payload, not in the row. It replaces the first doing's
    // refresh, so later redos refresh from the row without selecting.
    shown.selected = true;
    pushNew(doc, QCoreApplication::translate("ElementCommands", "添加滚动文字 "), row, {},
            {{QStringLiteral("vbAddStxt"), Payload::format(shown)}});
    return name;
}

// Returns an empty name and pushes nothing for a system name, a Kind::Other name or a missing row.
// Every other column is copied, so a pasted picture keeps the same ImgPath. The new name keeps the
// source's first three characters, so "img_…" yields another "img_…" name.
QString paste(DesignDocument &doc, int depthBase, const QString &clipboardName, QPoint lastMouse)
{
    const Database &db = doc.workDb();
    const QString source = clipboardName.trimmed();
    if (!canCopy(source) || DesignElements::kindOf(source) == Kind::Other)
        return {};
    std::optional<Row> row = DesignRows::read(db, source);
    if (!row)
        return {};
    const QString name = freshName(db, source.left(3) + QLatin1Char('_'));
    row->insert(QStringLiteral("ObjName"), name);
    row->insert(QStringLiteral("ObjDepth"), DesignRows::newDepth(db, depthBase));
    row->insert(QStringLiteral("ObjX"), coordinate(lastMouse.x(), newX));
    row->insert(QStringLiteral("ObjY"), coordinate(lastMouse.y(), newY));
    // No after-first variables are passed, so a pasted element is not selected on the canvas.
    pushNew(doc, QCoreApplication::translate("ElementCommands", "粘贴 "), *row, {});
    return name;
}

// The checks run in order: an empty name gives NothingSelected, a system name gives SystemElement,
// and a name with no row gives NothingSelected. The edit keeps the row as its before side with no
// after, so redo deletes the row and undo restores it.
Refusal remove(DesignDocument &doc, const QString &name)
{
    const Database &db = doc.workDb();
    const QString n = name.trimmed();
    if (n.isEmpty())
        return Refusal::NothingSelected;
    if (DesignElements::isSystemName(n))
        return Refusal::SystemElement;
    const std::optional<Row> row = DesignRows::read(db, n);
    if (!row)
        return Refusal::NothingSelected;

    auto *step = new RowsStep(doc, QCoreApplication::translate("ElementCommands", "删除 ") + n,
                              {{n, row, std::nullopt}});
    const QString imgPath = row->value(QStringLiteral("ImgPath")).toString();
    if (DesignElements::kindOf(n) == Kind::Picture) {
        // A path outside Skin\Src is left alone; the element still goes.
        const QString file = StoredPath::hostFileOrNote(doc.appPath(), imgPath, Folder::SkinSrc);
        // The file is listed only when it exists and no other row shows it. It is listed in
        // canonical form, so both spellings of the path match the save-time list.
        if (FileExists(file) && !fileShared(db, n, imgPath))
            step->deleteOnSave(StoredPath::canonical(imgPath, Folder::SkinSrc));
    }
    doc.push(step);
    return Refusal::None;
}

// Swaps the ObjDepth values of the element and its neighbour in one step. For example, depths 3
// and 5 become 5 and 3. A neighbour name whose row cannot be read also gives NoNeighbour.
Refusal moveDepth(DesignDocument &doc, const QString &name, bool up)
{
    const Database &db = doc.workDb();
    const QString n = name.trimmed();
    const std::optional<Row> row = n.isEmpty() ? std::nullopt : DesignRows::read(db, n);
    if (!row)
        return Refusal::NothingSelected;
    const QVariant depth = row->value(QStringLiteral("ObjDepth"));
    const std::optional<QString> other = neighbourOf(db, depth.toLongLong(), up);
    const std::optional<Row> otherRow = other ? DesignRows::read(db, *other) : std::nullopt;
    if (!otherRow)
        return Refusal::NoNeighbour;

    Row moved = *row, swapped = *otherRow;
    moved.insert(QStringLiteral("ObjDepth"), otherRow->value(QStringLiteral("ObjDepth")));
    swapped.insert(QStringLiteral("ObjDepth"), depth);
    doc.push(new RowsStep(doc,
                          (up ? QCoreApplication::translate("ElementCommands", "上移一层 ")
                              : QCoreApplication::translate("ElementCommands", "下移一层 ")) +
                              n,
                          {{n, row, moved}, {*other, otherRow, swapped}},
                          RowsStep::Effect::SwapDepth));
    return Refusal::None;
}

// Compares QVariants against 10, so rows already at (10, 10) are skipped. When every row is
// already there, no step is pushed.
void repositionAll(DesignDocument &doc)
{
    const QVariant home = 10;
    QList<RowEdit> edits;
    for (const Row &row : DesignRows::readAll(doc.workDb())) {
        if (row.value(QStringLiteral("ObjX")) == home && row.value(QStringLiteral("ObjY")) == home)
            continue;
        Row after = row;
        after.insert(QStringLiteral("ObjX"), home);
        after.insert(QStringLiteral("ObjY"), home);
        edits.append({row.value(QStringLiteral("ObjName")).toString(), row, after});
    }
    if (!edits.isEmpty())
        doc.push(new RowsStep(doc, QCoreApplication::translate("ElementCommands", "全部元素复位"),
                              edits, RowsStep::Effect::ReloadAll));
}

// Any name that DesignElements::isSystemName accepts is refused.
bool canCopy(const QString &name)
{
    return !DesignElements::isSystemName(name);
}

} // namespace ElementCommands
