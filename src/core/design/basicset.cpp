/*
 * Reads and writes the single settings row of BasicSet. read fetches the first row and hands it to
 * fromRow, which copies named columns into the background, the three music slots and the keys.
 * writeMusic and writeKeys each update only their own group of columns with bound values. Their
 * UPDATE has no WHERE clause, so every row of the table takes the values.
 */
#include "core/design/basicset.h"

#include "data/database.h"

namespace
{

// Both tables are indexed by MusicSlotIndex, so their order must stay BackgroundSlot, DrawSlot,
// WinningSlot. fromRow depends on that order; writeMusic names its columns itself.
const char *const flagColumns[BasicSet::MusicSlotCount] = {"isBgMusic", "isStartMusic",
                                                           "isLuckMusic"};
const char *const nameColumns[BasicSet::MusicSlotCount] = {"BgMusic", "StartMusic", "LuckMusic"};

qint64 number(const RecordSet &r, const char *column)
{
    return r.integer(QLatin1String(column));
}

QString text(const RecordSet &r, const char *column)
{
    return r.text(QLatin1String(column));
}

} // namespace

std::optional<BasicSet> BasicSet::read(const Database &db)
{
    const RecordSet r = db.query(QStringLiteral("SELECT * FROM BasicSet LIMIT 1"));
    // An empty result means the table has no row at all, which is reported as nullopt rather than
    // as a default BasicSet.
    if (r.isEmpty())
        return std::nullopt;
    return fromRow(r);
}

BasicSet BasicSet::fromRow(const RecordSet &r)
{
    BasicSet s;
    Background &b = s.background;
    b.type = int(number(r, "BgType"));
    b.width = int(number(r, "BgW"));
    b.height = int(number(r, "BgH"));
    b.color = text(r, "BgColor");
    b.picture = text(r, "BgImg");
    b.picturePosition = int(number(r, "BgImgPos"));
    b.pictureView = int(number(r, "BgImgView"));
    for (int i = 0; i < MusicSlotCount; ++i)
        s.music[i] = {number(r, flagColumns[i]), text(r, nameColumns[i])};
    s.keys = {number(r, "StartKey"), number(r, "StopKey"), number(r, "ClearKey")};
    return s;
}

void BasicSet::writeMusic(const Database &db, const MusicSlots &music)
{
    // Each placeholder pairs a slot's flag with its name, slot by slot; the bound list below must
    // keep exactly this column order.
    db.exec(QStringLiteral("UPDATE BasicSet SET isBgMusic=?,BgMusic=?,isStartMusic=?,StartMusic=?,"
                           "isLuckMusic=?,LuckMusic=?"),
            {music[BackgroundSlot].flag, music[BackgroundSlot].name, music[DrawSlot].flag,
             music[DrawSlot].name, music[WinningSlot].flag, music[WinningSlot].name});
}

void BasicSet::writeKeys(const Database &db, const Keys &keys)
{
    db.exec(QStringLiteral("UPDATE BasicSet SET StartKey=?,StopKey=?,ClearKey=?"),
            {keys.start, keys.stop, keys.clear});
}
