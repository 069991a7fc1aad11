/*
 * Reads and writes the JPList prize table for the prize editor. Rows become PrizeRow values
 * through fromRecord, and the PrizeStore functions load, find, update, insert, delete, reset
 * places and reorder them. Every function that writes runs its SQL inside a Transaction and
 * commits only after its last statement. On a server database the stored picture paths are kept in
 * step with PrizePhotos uploads and removals; on a local file, only the files under Photos hold
 * pictures. insert and resetPlaces first take the Draws turn, so stations working at the same time
 * do not interleave.
 */
#include "core/prizes/prizestore.h"

#include "core/files/files.h"
#include "core/files/storedpath.h"
#include "core/prizes/prizephotos.h"
#include "core/prizes/prizepicture.h"
#include "core/prizes/storedprize.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/sqldialect.h"

#include <QDebug>
#include <QFile>
#include <QSet>

PrizeRow PrizeRow::fromRecord(const RecordSet &rs)
{
    PrizeRow row;
    row.id = int(rs.integer(QStringLiteral("ID")));
    row.orderNum = rs.integer(QStringLiteral("OrderNum"));
    row.name = rs.text(QStringLiteral("JPName"));
    row.places = rs.integer(QStringLiteral("JXNum"));
    // A JXNumPlan that StoredPrize refuses, such as "abc" or -3, reads as 0, which PrizeRow treats
    // as unknown.
    row.planned = StoredPrize::readPlaces(rs.value(QStringLiteral("JXNumPlan"))).value_or(0);
    row.weight = rs.integer(QStringLiteral("JXGroup"));
    row.message = rs.text(QStringLiteral("JXName")).trimmed();
    row.photo = rs.text(QStringLiteral("JPPhoto"));
    // The fault is judged on the raw stored values by the same rule the draw uses, so the editor
    // can show why a row is left out.
    row.fault = StoredPrize::read(rs.value(QStringLiteral("ID")), rs.value(QStringLiteral("JXNum")),
                                  rs.value(QStringLiteral("JXGroup")))
                    .fault;
    return row;
}

namespace PrizeStore
{

namespace
{

// One more than the largest value in use; 1 when there is none.
int nextAfter(const QVariant &largest)
{
    // For example, MAX(ID) 7 gives 8, while an empty table makes MAX return Null, which gives 1.
    return largest.isNull() ? 1 : qint32(largest.toLongLong() + 1);
}

// Stations sharing a server see each other's pictures only through the server; a station on
// its own file keeps them as files alone.
bool sharesPictures(const Database &db)
{
    return SqlDialect::isServer(db);
}

QString photoOf(const Database &db, int id)
{
    const RecordSet rs = db.query(QStringLiteral("SELECT JPPhoto FROM JPList WHERE ID = ?"), {id});
    // Trimmed so that update compares it with the trimmed new path; an id with no row gives an
    // empty path.
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("JPPhoto")).trimmed();
}

// Two spellings of one picture are one name; a refused path stays as it is, to be refused.
QString pictureKey(const QString &stored)
{
    // An empty canonical form means the path was refused, so the trimmed text stands as its own
    // key and still matches an identical stored text.
    const QString canonical = StoredPath::canonical(stored, StoredPath::Folder::Photos);
    return canonical.isEmpty() ? stored.trimmed() : canonical;
}

QStringList unnamed(const Database &db, const QStringList &photos)
{
    QSet<QString> named;
    // In remove this runs after the deletes, so only prizes still in the table count as naming a
    // picture.
    const RecordSet rs = db.query(QStringLiteral("SELECT JPPhoto FROM JPList"));
    for (const QVariantList &row : rs.rows())
        named.insert(pictureKey(row.value(0).toString()));
    QStringList free;
    for (const QString &photo : photos) {
        // Empty paths from prizes without a picture, or from ids with no row, are skipped, and
        // duplicates are given once in the first spelling seen.
        if (!photo.isEmpty() && !named.contains(pictureKey(photo)) && !free.contains(photo))
            free << photo;
    }
    return free;
}

} // namespace

QList<PrizeRow> load(const Database &db, bool renumber)
{
    // ID breaks ties so that equal positions keep one stable order.
    RecordSet rs = db.query(QStringLiteral("SELECT * FROM JPList ORDER BY OrderNum ASC, ID ASC"));
    QList<PrizeRow> rows;
    for (; !rs.eof(); rs.moveNext())
        rows << PrizeRow::fromRecord(rs);
    // Every row is rewritten even when its number is already right, and the returned rows carry
    // the new numbers. For example, OrderNum 3, 7, 7 becomes 1, 2, 3, with the two 7s ordered by
    // ID.
    if (renumber && !rows.isEmpty()) {
        Transaction tx(db);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            rows[i].orderNum = i + 1;
            db.exec(QStringLiteral("UPDATE JPList SET OrderNum = ? WHERE ID = ?"),
                    {rows[i].orderNum, rows[i].id});
        }
        tx.commit();
    }
    return rows;
}

std::optional<PrizeRow> find(const Database &db, int id)
{
    const RecordSet rs = db.query(QStringLiteral("SELECT * FROM JPList WHERE ID = ?"), {id});
    if (rs.isEmpty())
        return std::nullopt;
    return PrizeRow::fromRecord(rs);
}

int idOfKey(const QString &key)
{
    // For example, "K12" gives 12. Every K is removed, and whatever text is left that is no number
    // gives 0 from toInt.
    return QString(key).remove(QLatin1Char('K')).trimmed().toInt();
}

bool hasParticipants(const Database &db, int id)
{
    // Only whether such a row exists matters, so one row is enough.
    return !db.query(QStringLiteral("SELECT * FROM UserList WHERE JxID = ? LIMIT 1"), {id})
                .isEmpty();
}

void update(const Database &db, const QString &appPath, int id, const PrizeValues &values,
            const QString &photo, bool resetParticipants)
{
    Transaction tx(db);
    // The old picture is read before the row changes, and only on a server, where it is needed to
    // drop the superseded upload.
    const QString before = sharesPictures(db) ? photoOf(db, id) : QString();
    // Participants are cleared in the same transaction as the edit. In the following UPDATE the
    // CASE keeps JXNumPlan only when a plan exists and the saved places equal those already left.
    // For example, with 3 left and a plan of 10, saving 3 keeps 10, while saving 5 makes the plan
    // 5.
    if (resetParticipants)
        db.exec(QStringLiteral("UPDATE UserList SET JxID = 0 WHERE JxID = ?"), {id});
    // The box shows the places left: saved unchanged, they say nothing about the plan.
    db.exec(QStringLiteral("UPDATE JPList SET JXName = ?, JXNumPlan = CASE WHEN JXNum = ? AND"
                           " JXNumPlan > 0 THEN JXNumPlan ELSE ? END, JXNum = ?, JXGroup = ?,"
                           " JPName = ?, JPPhoto = ? WHERE ID = ?"),
            {values.message, values.places, values.places, values.places, values.weight,
             values.name, photo, id});
    if (sharesPictures(db)) {
        if (!photo.trimmed().isEmpty())
            PrizePhotos::upload(db, appPath, photo);
        // The old upload is removed only when the path actually changed, and only after the new
        // one is uploaded.
        if (before != photo.trimmed())
            PrizePhotos::remove(db, {before});
    }
    tx.commit();
}

Added insert(const Database &db, const QString &appPath, const PrizeValues &values,
             const QString &pictureState, const QImage &cameraPicture)
{
    Transaction tx(db);
    // Stations adding prizes on one server at once would otherwise read the same next id.
    SqlDialect::takeTurn(db, SqlDialect::Turn::Draws);
    const RecordSet last = db.query(
        QStringLiteral("SELECT MAX(ID) AS LastId, MAX(OrderNum) AS LastOrder FROM JPList"));
    // Both numbers come from one query taken inside the turn. For example, MAX(ID) 7 and
    // MAX(OrderNum) 5 give id 8 at position 6.
    Added added{nextAfter(last.value(QStringLiteral("LastId"))),
                nextAfter(last.value(QStringLiteral("LastOrder"))),
                {}};
    // The picture is placed before the row because its file name depends on the new id and its
    // stored path goes into the INSERT.
    const PrizePicture::Outcome picture =
        PrizePicture::store(appPath, added.id, pictureState, cameraPicture);
    // On a picture failure the function returns without committing or adding the row, and the
    // caller sees pictureError instead of an exception.
    if (!picture.error.isEmpty()) {
        added.pictureError = picture.error;
        return added;
    }
    try {
        // JXNumPlan starts equal to the places typed, and these are what resetPlaces later puts
        // back.
        db.exec(QStringLiteral("INSERT INTO JPList (ID, JXName, JXNum, JXNumPlan, JXGroup, JPName,"
                               " JPPhoto, OrderNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {added.id, values.message, values.places, values.places, values.weight, values.name,
                 picture.storedPath, added.orderNum});
        if (sharesPictures(db) && !picture.storedPath.isEmpty())
            PrizePhotos::upload(db, appPath, picture.storedPath);
        tx.commit();
    } catch (const DbError &) {
        // No row names the picture just written for the new id.
        const QString written =
            StoredPath::hostFile(appPath, picture.storedPath, StoredPath::Folder::Photos);
        // An empty host path means no picture was stored, so there is nothing to delete.
        if (!written.isEmpty())
            QFile::remove(written);
        // After the cleanup, the same DbError goes on to the caller.
        throw;
    }
    return added;
}

QStringList remove(const Database &db, const QList<int> &ids)
{
    Transaction tx(db);
    QStringList photos;
    for (int id : ids) {
        // The photo is read before its row is deleted. An id with no row adds an empty path, which
        // unnamed drops.
        photos << photoOf(db, id);
        // The prize's winner records are deleted together with it, in the same transaction.
        db.exec(QStringLiteral("DELETE FROM LuckList WHERE jpID = ?"), {id});
        db.exec(QStringLiteral("DELETE FROM JPList WHERE ID = ?"), {id});
    }
    if (sharesPictures(db))
        PrizePhotos::remove(db, photos);
    // Computed inside the transaction after the deletes, so a picture still named by a remaining
    // prize, in either spelling, is not returned.
    const QStringList free = unnamed(db, photos);
    tx.commit();
    return free;
}

PlacesReset resetPlaces(const Database &db)
{
    Transaction tx(db);
    // A station drawing meanwhile takes its place before or after, never in between.
    SqlDialect::takeTurn(db, SqlDialect::Turn::Draws);
    const RecordSet rows = db.query(
        QStringLiteral("SELECT ID, JPName, JXNum, JXNumPlan FROM JPList ORDER BY OrderNum, ID"));
    PlacesReset reset;
    QStringList changes;
    for (const QVariantList &row : rows.rows()) {
        const QString name = row.at(1).toString();
        const std::optional<int> planned = StoredPrize::readPlaces(row.at(3));
        // Planned places that are unknown, damaged or 0 cannot be a target, so the prize is listed
        // in skipped rather than being set to 0.
        if (!planned || *planned < 1) {
            reset.skipped << name;
            continue;
        }
        const std::optional<int> left = StoredPrize::readPlaces(row.at(2));
        // Rows already at their plan are neither written nor counted. A damaged JXNum reads as
        // nothing, which differs from any plan, so such a row is rewritten.
        if (left == planned)
            continue;
        db.exec(QStringLiteral("UPDATE JPList SET JXNum = ? WHERE ID = ?"), {*planned, row.at(0)});
        ++reset.changed;
        changes << QStringLiteral("%1 (编号 %2): %3 -> %4")
                       .arg(name, row.at(0).toString(), row.at(2).toString())
                       .arg(*planned);
    }
    tx.commit();
    // Logged after the commit: the count, then every change joined by semicolons.
    qInfo().noquote() << QStringLiteral("奖品名额已重置为计划名额: %1 个奖项").arg(reset.changed)
                      << changes.join(QStringLiteral("; "));
    return reset;
}

bool move(const Database &db, int id, int step)
{
    const auto prize = find(db, id);
    if (!prize)
        return false;
    // For example, orderNum 4 with step -1 looks for the row at 3. A gap in the numbering makes
    // the move return false.
    const qint64 target = prize->orderNum + step;
    const RecordSet neighbour =
        db.query(QStringLiteral("SELECT * FROM JPList WHERE OrderNum = ? LIMIT 1"), {target});
    if (neighbour.isEmpty())
        return false;
    // Both positions are swapped in one transaction: the neighbour takes the prize's old number,
    // then the prize takes the target.
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE JPList SET OrderNum = ? WHERE ID = ?"),
            {prize->orderNum, neighbour.integer(QStringLiteral("ID"))});
    db.exec(QStringLiteral("UPDATE JPList SET OrderNum = ? WHERE ID = ?"), {target, id});
    tx.commit();
    return true;
}

} // namespace PrizeStore
