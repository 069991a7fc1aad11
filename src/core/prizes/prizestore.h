#pragma once

#include "core/prizes/prizechecks.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Database;
class QImage;
class RecordSet;

// One row of JPList as the prize dialogs show it.
struct PrizeRow {
    int id = 0;
    qint64 orderNum = 0;
    QString name;
    qint64 places = 0;
    // The places typed for the prize, which a reset puts back; 0 when unknown.
    qint64 planned = 0;
    qint64 weight = 0;
    QString message;
    QString photo; // relative to the program folder, "" for none
    // Why the draw leaves the row out (StoredPrize::read); "" for a sound row.
    QString fault;

    // "K" + id: how the editor's list names the row.
    QString key() const { return QStringLiteral("K%1").arg(id); }
    static PrizeRow fromRecord(const RecordSet &rs);
};

// The prize SQL of the editor and the add-prize dialog. Failures throw DbError.
namespace PrizeStore
{

// Every prize in display order; with `renumber` the order is first rewritten as 1, 2, 3 ...
QList<PrizeRow> load(const Database &db, bool renumber = false);
std::optional<PrizeRow> find(const Database &db, int id);
// The id of a "K" + id list key; 0 when it holds no number.
int idOfKey(const QString &key);

// Whether a participant is recorded as having won the prize.
bool hasParticipants(const Database &db, int id);
// Writes the edited fields; typed places other than those left become the planned places. With
// `resetParticipants` the prize's participants are cleared in the same transaction. On a server the
// picture file under `appPath` goes with the row.
void update(const Database &db, const QString &appPath, int id, const PrizeValues &values,
            const QString &photo, bool resetParticipants);

// What adding a prize gave: its id and order number, or why its picture could not be put in
// place (then nothing was added).
struct Added {
    int id = 0;
    int orderNum = 0;
    QString pictureError;
};
// Adds a prize under the next id and order number, each one more than the largest in use (1 for
// an empty table), read in the insert's own transaction. The picture (a PrizePicture state and
// the camera picture) is first stored for the new id; when the row cannot be added that file
// is removed again and DbError is thrown, so nothing is half-saved. On a server the picture
// goes with the row.
Added insert(const Database &db, const QString &appPath, const PrizeValues &values,
             const QString &pictureState, const QImage &cameraPicture);
// Deletes the prizes and their winner records together, and on a server their pictures.
// Gives the stored pictures of the deleted prizes that no remaining prize names (in either
// spelling), whose files may go.
QStringList remove(const Database &db, const QList<int> &ids);
// What putting every prize's places back to its planned places did.
struct PlacesReset {
    int changed = 0;
    // Prizes left as they were: their planned places are unknown or damaged.
    QStringList skipped;
};
// In one transaction, in turn with the draws of other stations: each prize's places left
// become its planned places. Winner records stay. Each change goes to the log.
PlacesReset resetPlaces(const Database &db);
// Swaps the prize with its neighbour one place later (step 1) or earlier (step -1);
// false when there is no such neighbour or no such prize.
bool move(const Database &db, int id, int step);

} // namespace PrizeStore
