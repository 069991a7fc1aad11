/*
 * Reads the first worksheet of an .xlsx archive into a Sheet. Archive unpacks members up to a size
 * bound, and Xml walks their XML, refusing declarations and entity references. partsOf finds the
 * first sheet and the shared strings through the workbook and its relationships. cellsOf then
 * feeds rows and cells to a SheetBuilder. Any problem is thrown as a Refusal, and read turns it
 * into a Sheet that carries only the message.
 */
#include "core/people/xlsxsheet.h"

#include <unzip.h>

#include <QFile>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace XlsxSheet
{

namespace
{

// The one message for every structural fault, whichever member or step it was found in.
const QString damaged = QStringLiteral("文件已损坏或不是 Excel 工作簿 (.xlsx)。");
const QString noSheet = QStringLiteral("文件中没有工作表。");

// Why the workbook cannot be read; thrown and caught inside this file only.
struct Refusal {
    QString message;
};

// Owns the unzip handle from opening until destruction; copying is deleted, so the handle is
// closed only once.
class Archive
{
public:
    explicit Archive(const QString &path) : m_zip(unzOpen64(QFile::encodeName(path).constData()))
    {
        unz_global_info64 info{};
        // A null handle, an unreadable directory, or more than SheetLimits::archiveMembers entries
        // each refuse the file as damaged.
        if (m_zip && unzGetGlobalInfo64(m_zip, &info) == UNZ_OK &&
            info.number_entry <= ZPOS64_T(SheetLimits::archiveMembers))
            return;
        // No destructor runs for an object whose constructor throws.
        if (m_zip)
            unzClose(m_zip);
        throw Refusal{damaged};
    }
    ~Archive()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    // The member's bytes; nothing when the archive has no such member.
    std::optional<QByteArray> member(const QString &name)
    {
        // 2: names compared without regard to letter case.
        if (unzLocateFile(m_zip, name.toUtf8().constData(), 2) != UNZ_OK)
            return std::nullopt;
        // A member that is listed but cannot be opened counts as damage, not as missing.
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            throw Refusal{damaged};
        // The sizes an archive declares may lie; what is unpacked is counted.
        QByteArray data;
        char chunk[65536];
        int n = 0;
        while ((n = unzReadCurrentFile(m_zip, chunk, sizeof chunk)) > 0) {
            // The chunk is counted before it is appended, so data never holds more than
            // memberBytes. The message gives the bound in MB, 128 here.
            if (data.size() + n > SheetLimits::memberBytes) {
                unzCloseCurrentFile(m_zip);
                throw Refusal{QStringLiteral("文件中的 %1 解压后超过了 %2 MB，不能导入。")
                                  .arg(name)
                                  .arg(SheetLimits::memberBytes / (1024 * 1024))};
            }
            data.append(chunk, n);
        }
        // Closing checks the member's checksum.
        if (unzCloseCurrentFile(m_zip) != UNZ_OK || n < 0)
            throw Refusal{damaged};
        return data;
    }

private:
    unzFile m_zip;
};

// Reads XML and refuses a document type declaration, where entities would be declared, and any
// entity other than XML's own.
class Xml
{
public:
    explicit Xml(const QByteArray &data) : m_reader(data) {}

    // The next token; NoToken at the end of the document.
    QXmlStreamReader::TokenType next()
    {
        // A document that is malformed or ends early shows up at its end with an error. It is
        // refused rather than taken as a normal end.
        if (m_reader.atEnd()) {
            if (m_reader.hasError())
                throw Refusal{damaged};
            return QXmlStreamReader::NoToken;
        }
        const auto token = m_reader.readNext();
        // Refusing the DTD token stops entity declarations from being taken in; refusing
        // EntityReference covers any entity token the reader reports.
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            throw Refusal{QStringLiteral("文件中含有不允许的声明 (DOCTYPE/ENTITY)，不能导入。")};
        if (token == QXmlStreamReader::Invalid)
            throw Refusal{damaged};
        return token;
    }
    // The next start element; false at the end.
    bool nextStart()
    {
        // Other tokens between start elements are passed over, end tags and text included.
        for (auto token = next(); token != QXmlStreamReader::NoToken; token = next()) {
            if (token == QXmlStreamReader::StartElement)
                return true;
        }
        return false;
    }
    // The text inside the element just started, its children's included but for phonetic
    // guides, which are not shown; ends at its end tag.
    QString text()
    {
        QString text;
        // level counts open elements from the one already started. For example,
        // "<si><r><t>a</t></r></si>" goes 1, 2, 3, 2, 1, 0 and returns "a".
        for (int level = 1; level > 0;) {
            switch (next()) {
            case QXmlStreamReader::StartElement:
                // An rPh element is consumed whole by a nested text() call and its words are
                // dropped, so the level does not change.
                if (name() == QLatin1String("rPh"))
                    skip();
                else
                    ++level;
                break;
            case QXmlStreamReader::EndElement:
                --level;
                break;
            case QXmlStreamReader::Characters:
                text += m_reader.text();
                // Checked after each fragment, so at most one fragment beyond the bound is held
                // before the refusal.
                if (text.size() > SheetLimits::cellChars)
                    throw Refusal{QStringLiteral("文件中有单元格超过了 %1 个字符。")
                                      .arg(SheetLimits::cellChars)};
                break;
            case QXmlStreamReader::NoToken:
                throw Refusal{damaged};
            default:
                break;
            }
        }
        return text;
    }
    void skip() { text(); }
    QStringView name() const { return m_reader.name(); }
    bool isEnd(QLatin1String element) const
    {
        return m_reader.tokenType() == QXmlStreamReader::EndElement && m_reader.name() == element;
    }
    // An attribute by its local name, whatever its prefix.
    QString attribute(QLatin1String local) const
    {
        for (const QXmlStreamAttribute &a : m_reader.attributes()) {
            if (a.name() == local)
                return a.value().toString();
        }
        return {};
    }

private:
    QXmlStreamReader m_reader;
};

// Where the first sheet and the shared strings lie.
struct Parts {
    QString sheet;
    QString sharedStrings;
};

// A relationship's target as a member name; "" for one that climbs out of its folder.
QString memberOf(const QString &target)
{
    // "/xl/worksheets/sheet1.xml" loses its leading slash. "worksheets/sheet1.xml" is taken under
    // xl/ as "xl/worksheets/sheet1.xml", and "../x.xml" gives "".
    const QString name =
        target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
    return name.split(QLatin1Char('/')).contains(QStringLiteral("..")) ? QString() : name;
}

Parts partsOf(Archive &archive)
{
    const std::optional<QByteArray> workbook = archive.member(QStringLiteral("xl/workbook.xml"));
    if (!workbook)
        throw Refusal{damaged};
    QString firstSheet;
    // The loop ends once a sheet's id is found, so a first <sheet> without an id gives way to the
    // next one.
    for (Xml xml(*workbook); firstSheet.isEmpty() && xml.nextStart();) {
        if (xml.name() == QLatin1String("sheet"))
            firstSheet = xml.attribute(QLatin1String("id"));
    }
    if (firstSheet.isEmpty())
        throw Refusal{noSheet};
    const std::optional<QByteArray> rels =
        archive.member(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!rels)
        throw Refusal{damaged};
    Parts parts;
    for (Xml xml(*rels); xml.nextStart();) {
        if (xml.name() != QLatin1String("Relationship"))
            continue;
        // A matched target that climbs out of its folder becomes "" here, and is then refused
        // below as having no sheet.
        const QString target = memberOf(xml.attribute(QLatin1String("Target")));
        // The relationship named by the sheet's id is taken whatever its type. Of the
        // sharedStrings relationships, the last one seen is kept.
        if (xml.attribute(QLatin1String("Id")) == firstSheet)
            parts.sheet = target;
        else if (xml.attribute(QLatin1String("Type")).endsWith(QLatin1String("/sharedStrings")))
            parts.sharedStrings = target;
    }
    if (parts.sheet.isEmpty())
        throw Refusal{noSheet};
    return parts;
}

QStringList sharedStrings(Archive &archive, const QString &member)
{
    // With no relationship or no member, the sheet has no shared strings, and a cell that refers
    // to one is refused in shownText.
    const std::optional<QByteArray> data = member.isEmpty() ? std::nullopt : archive.member(member);
    QStringList strings;
    if (!data)
        return strings;
    for (Xml xml(*data); xml.nextStart();) {
        if (xml.name() != QLatin1String("si"))
            continue;
        if (strings.size() >= SheetLimits::sharedStrings)
            throw Refusal{QStringLiteral("文件中的文字条目超过了 %1 条，不能导入。")
                              .arg(SheetLimits::sharedStrings)};
        strings << xml.text();
    }
    return strings;
}

// One <c> element of a row.
struct Cell {
    int column = 0;
    QString type;
    QString value;
};

QString shownText(const Cell &cell, const QStringList &shared)
{
    if (cell.type == QLatin1String("s")) {
        bool ok = false;
        // The index must be a whole number inside the table. With three strings, "2" gives the
        // third one and "3" is damage.
        const int index = cell.value.trimmed().toInt(&ok);
        if (!ok || index < 0 || index >= shared.size())
            throw Refusal{damaged};
        return shared.at(index);
    }
    // No type, or "n", means a number shown through numberText; any other type keeps its stored
    // text.
    if (cell.type.isEmpty() || cell.type == QLatin1String("n"))
        return numberText(cell.value);
    return cell.value;
}

Sheet cellsOf(const QByteArray &data, const QStringList &shared)
{
    SheetBuilder sheet;
    Xml xml(data);
    // row holds the last row number seen, so a row without r follows it; nextColumn does the same
    // for cells within a row.
    int row = 0;
    int nextColumn = 0;
    std::optional<Cell> cell;
    // Stops as soon as the builder fails, so its first error is the one read returns.
    for (auto token = xml.next(); token != QXmlStreamReader::NoToken && !sheet.failed();
         token = xml.next()) {
        // A cell is stored at its end tag, once its value is known. The next cell without a
        // reference then goes one column to its right.
        if (token == QXmlStreamReader::EndElement && cell && xml.isEnd(QLatin1String("c"))) {
            sheet.setCell(cell->column, shownText(*cell, shared));
            nextColumn = cell->column + 1;
            cell.reset();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("row")) {
            const QString number = xml.attribute(QLatin1String("r"));
            // r that is not a number gives 0, which startRow refuses as an invalid row number.
            row = number.isEmpty() ? row + 1 : number.toInt();
            sheet.startRow(row);
            nextColumn = 0;
        } else if (name == QLatin1String("c")) {
            const QString reference = xml.attribute(QLatin1String("r"));
            // "C7" gives column 2, because the letters stop at the digit.
            const int column = reference.isEmpty() ? nextColumn : columnOfReference(reference);
            if (column < 0)
                throw Refusal{damaged};
            cell = Cell{column, xml.attribute(QLatin1String("t")), {}};
        } else if (cell && (name == QLatin1String("v") || name == QLatin1String("is"))) {
            cell->value = xml.text();
        } else if (cell) {
            // A formula: the value it gave is what shows.
            xml.skip();
        }
    }
    return sheet.take();
}

} // namespace

QString numberText(const QString &stored)
{
    bool ok = false;
    const double number = stored.trimmed().toDouble(&ok);
    // Text that is not a number, or that is infinite or NaN, is shown as stored.
    if (!ok || !std::isfinite(number))
        return stored;
    // Whole values under 1e15 in size print as integers. "1E16" is past that bound and takes the
    // 15 significant digit form, "1e+16".
    if (number == std::trunc(number) && std::fabs(number) < 1e15)
        return QString::number(qint64(number));
    return QString::number(number, 'g', 15);
}

int columnOfReference(const QString &reference)
{
    int column = 0;
    int letters = 0;
    for (const QChar c : reference) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            break;
        // A fourth letter is past any sheet: three letters reach at most "ZZZ", 18278 before the
        // subtraction.
        if (++letters > 3)
            return -1;
        // Base 26 with A as 1: "AB" is 1×26+2 = 28 here, and 27 is returned.
        column = column * 26 + (c.unicode() - 'A' + 1);
    }
    return letters == 0 ? -1 : column - 1;
}

// Members are read in order: workbook, relationships, shared strings, then the sheet. Archive
// closes the zip whenever the try block is left, whether by a return or a throw.
Sheet read(const QString &path)
{
    try {
        Archive archive(path);
        const Parts parts = partsOf(archive);
        const QStringList shared = sharedStrings(archive, parts.sharedStrings);
        const std::optional<QByteArray> data = archive.member(parts.sheet);
        if (!data)
            throw Refusal{noSheet};
        return cellsOf(*data, shared);
    } catch (const Refusal &refusal) {
        return {{}, refusal.message};
    }
}

} // namespace XlsxSheet
