// The draw screen's design (Skin/sdb.db) and the prize list, as a restored backup or a shared
// server may hold them, turned into what the draw window sends the stage. The input has a line
// per row: the table's letter, then the values in column order (L LuckSkin, B BasicSet,
// S LuckSpeed, P JPList); "\N" is Null, "\B" starts bytes, "\T" text, and a number is stored as
// one, as SQLite gives them back (a column without a type keeps numbers as text). A line "#L" and
// names sets a table's columns, as a damaged or older file may have others. Every record sent must
// be one the stage can read, and the prize order sent must be the one loaded.
#include "core/design/basicset.h"
#include "core/draw/stagecontent.h"
#include "core/payload/payload.h"
#include "data/dberror.h"
#include "data/defaultdesign.h"
#include "data/recordset.h"
#include "fuzzinput.h"

#include <QSize>

namespace
{

struct Table {
    QStringList columns;
    QList<QVariantList> rows;
};

QHash<QChar, Table> tablesOf(const QList<QStringList> &lines)
{
    QHash<QChar, Table> tables{
        {u'L', {DefaultDesign::elementColumns(), {}}},
        {u'B',
         {QStringLiteral("ID BgType BgColor BgW BgH BgImg BgImgPos BgImgView isBgMusic "
                         "isStartMusic isLuckMusic BgMusic StartMusic LuckMusic StartKey StopKey "
                         "ClearKey LuckType isHideName LeftHideNum RightHideNum ReStr")
              .split(u' '),
          {}}},
        {u'S', {{QStringLiteral("Speed")}, {}}},
        {u'P',
         {QStringLiteral("ID JXName JXNum JXGroup JPName JPPhoto OrderNum").split(u' '), {}}}};
    for (const QStringList &line : lines) {
        const QString &key = line.first();
        if (key.size() == 2 && key.front() == u'#' && tables.contains(key.back())) {
            tables[key.back()].columns = line.mid(1);
            continue;
        }
        if (key.size() != 1 || !tables.contains(key.front()))
            continue;
        Table &table = tables[key.front()];
        QVariantList row;
        for (qsizetype i = 1; i <= table.columns.size(); ++i) {
            const QString value = line.value(i);
            bool whole = false, number = false;
            const qint64 n = value.toLongLong(&whole);
            const double d = value.toDouble(&number);
            if (value == QLatin1String("\\N"))
                row << QVariant();
            else if (value.startsWith(QLatin1String("\\B")))
                row << value.mid(2).toUtf8();
            else if (value.startsWith(QLatin1String("\\T")))
                row << value.mid(2);
            else
                row << (whole ? QVariant(n) : number ? QVariant(d) : QVariant(value));
        }
        table.rows << row;
    }
    return tables;
}

// What the stage does with each variable it is sent.
bool stageReads(const QString &name, const QString &value)
{
    using namespace Payload;
    if (name == QLatin1String("vbAddTxt") || name == QLatin1String("vbAddJpTxt") ||
        name == QLatin1String("vbAddMsgTxt"))
        return bool(parseText(value));
    if (name == QLatin1String("vbAddImg") || name == QLatin1String("vbAddJpImg"))
        return bool(parseImage(value));
    if (name == QLatin1String("vbAddStxt"))
        return bool(parseScrollText(value));
    if (name == QLatin1String("vbAddToolbar"))
        return bool(parseToolbar(value));
    if (name == QLatin1String("vbAddJpBox"))
        return bool(parsePrizeBox(value));
    if (name == QLatin1String("setAsBgColor"))
        return bool(parseBackgroundColor(value));
    if (name == QLatin1String("setAsBgImg"))
        return bool(parseBackgroundImage(value));
    if (name == QLatin1String("autoSize"))
        return bool(parseGeometry(QStringLiteral("x|") + value, 3));
    parseIds(value);
    parseInt(value);
    return true;
}

// The draw window's load, step by step over the rows.
void load(const QHash<QChar, Table> &tables, const StageContent::Sink &sink)
{
    const auto rows = [&](char letter) {
        const Table &t = tables.value(QLatin1Char(letter));
        return RecordSet(t.columns, t.rows);
    };
    const QString appPath = QStringLiteral("/nonexistent/");
    // Without a BasicSet row the elements still go out, naming no keys.
    const RecordSet basic = rows('B');
    const BasicSet settings = basic.isEmpty() ? BasicSet() : BasicSet::fromRow(basic);
    StageContent::PrizeTemplates templates;
    if (!StageContent::sendElements(rows('L'), appPath, settings.keys, templates, sink))
        return;
    if (basic.isEmpty())
        return;
    for (const auto &[name, value] :
         StageContent::backgroundVariables(settings.background, appPath, QSize(1920, 1080)))
        sink.send(name, value);
    QList<int> ids;
    if (!StageContent::sendPrizes(rows('P'), templates, appPath, sink, ids))
        return;
    sink.send(QStringLiteral("vbAddLstArr"), Payload::formatIds(ids));
    fuzzCheck(Payload::parseIds(Payload::formatIds(ids)) == ids, "the prize order arrives");
    sink.send(QStringLiteral("vbAddSpeed"), StageContent::speedValue(rows('S')));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    StageContent::Sink sink;
    sink.send = [&](const QString &name, const QString &value) {
        fuzzCheck(stageReads(name, value), "the stage reads every record sent");
    };
    sink.seedText = QStringLiteral("种子哈希: 0123 4567 89ab cdef");
    try {
        load(tablesOf(fuzzLines(data, size)), sink);
    } catch (const DbError &) {
        // A column the rows lack: the window reports the design as unreadable.
    }
    return 0;
}
