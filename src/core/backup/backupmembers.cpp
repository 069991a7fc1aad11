/*
 * Decides what a data backup may hold and ties archive members to the database rows that name
 * them. pathColumns maps each Kind to its table, column, database and data folder. storedFiles
 * reads those columns into StoredFile records, each with the member path it would have in an
 * archive, or an empty one when StoredPath refuses the value. clearRefused blanks the refused
 * values in their rows. checkForm judges a manifest by form and limits alone, and checkNamed ties
 * its entries to the rows.
 */
#include "core/backup/backupmembers.h"

#include "core/files/programfolder.h"
#include "core/settings/musicsettings.h"
#include "data/database.h"

#include <QCoreApplication>
#include <QSet>

namespace BackupMembers
{

namespace
{

using StoredPath::Folder;

// dataFolderOf tries these in order and returns the first that fits.
const Folder memberFolders[] = {Folder::Photos, Folder::SkinSrc, Folder::Music};

// Where each kind of path is kept; the statements are built from these words only.
struct PathColumn {
    const char *table;
    const char *column;
    bool inMainDb;
    Folder folder;
};
// columnOf indexes this by int(kind), so row i must describe the Kind whose value is i.
// clearRefused splices these literals into SQL, so only they ever reach a statement.
const PathColumn pathColumns[] = {
    {"JPList", "JPPhoto", true, Folder::Photos},
    {"LuckSkin", "ImgPath", false, Folder::SkinSrc},
    {"BasicSet", "BgImg", false, Folder::SkinSrc},
    {"BasicSet", "BgMusic", false, Folder::SkinSrc},
    {"BasicSet", "StartMusic", false, Folder::SkinSrc},
    {"BasicSet", "LuckMusic", false, Folder::SkinSrc},
};

const PathColumn &columnOf(Kind kind)
{
    return pathColumns[int(kind)];
}

// A member in the form a backup writes it: "Skin/Src/img_a.png" for "Skin\Src\img_a.png".
QString memberIn(const QString &stored, Folder folder)
{
    // An empty name means the stored-path rule refuses the value, and the member then stays empty.
    const QString name = StoredPath::fileName(stored, folder);
    if (name.isEmpty())
        return {};
    // The prefix's backslashes become "/", the only separator isSafePath allows in an archive.
    return StoredPath::prefix(folder).replace(QLatin1Char('\\'), QLatin1Char('/')) +
           QLatin1Char('/') + name;
}

bool isDatabase(const QString &path)
{
    return path == ProgramFolder::mainDbFile || path == ProgramFolder::designDbFile;
}

void addStored(QList<StoredFile> *files, Kind kind, const QVariant &rowId, const QString &owner,
               const QVariant &value)
{
    const QString stored = value.toString();
    // Blank or whitespace-only values are skipped, which keeps StoredFile.stored non-blank.
    if (stored.trimmed().isEmpty())
        return;
    const bool music =
        kind == Kind::BackgroundMusic || kind == Kind::DrawMusic || kind == Kind::WinningMusic;
    // The unset name marks a music slot with nothing chosen, so it names no file.
    if (music && stored.trimmed() == MusicSettings::unsetName)
        return;
    const Folder folder = columnOf(kind).folder;
    // A music slot holds the bare name of a file in the music folder.
    const QString path =
        music ? StoredPath::prefix(folder) + QLatin1Char('\\') + stored.trimmed() : stored;
    files->append({kind, rowId.toLongLong(), owner, stored, memberIn(path, folder)});
}

} // namespace

std::optional<Folder> dataFolderOf(const QString &member)
{
    for (Folder folder : memberFolders) {
        // A member fits a folder only if rebuilding it through memberIn gives it back unchanged.
        if (memberIn(member, folder) == member)
            return folder;
    }
    return std::nullopt;
}

QString checkForm(const BackupArchive::Manifest &manifest)
{
    // The count is judged before any entry is looked at.
    if (manifest.entries.size() > memberLimit)
        return QCoreApplication::translate(
                   "BackupMembers", "备份文件中有 %1 个文件，超过了 %2 个的上限，已拒绝此备份。")
            .arg(manifest.entries.size())
            .arg(memberLimit);
    qint64 total = 0;
    for (const BackupArchive::Entry &e : manifest.entries) {
        if (!isDatabase(e.path) && !dataFolderOf(e.path))
            return QCoreApplication::translate(
                       "BackupMembers", "备份文件中的 \"%1\" 不是抽奖数据的文件，已拒绝此备份。")
                .arg(e.path);
        // Subtracting keeps the sum of sizes near 2^53 each from overflowing.
        if (e.size > sizeLimit - total)
            return QCoreApplication::translate(
                       "BackupMembers",
                       "备份文件中的数据到 \"%1\" 时超过了 %2 GB 的上限，已拒绝此备份。")
                .arg(e.path)
                .arg(sizeLimit >> 30);
        total += e.size;
    }
    return {};
}

QList<StoredFile> storedFiles(const Database &mainDb, const Database &skinDb)
{
    QList<StoredFile> files;
    const RecordSet prizes =
        mainDb.query(QStringLiteral("SELECT rowid, JPName, JPPhoto FROM JPList ORDER BY rowid"));
    for (const QVariantList &row : prizes.rows()) {
        addStored(&files, Kind::PrizePicture, row.value(0),
                  QCoreApplication::translate("BackupMembers", "奖项 \"%1\" 的图片")
                      .arg(row.value(1).toString()),
                  row.value(2));
    }
    const RecordSet elements =
        skinDb.query(QStringLiteral("SELECT rowid, ObjName, ImgPath FROM LuckSkin ORDER BY rowid"));
    for (const QVariantList &row : elements.rows()) {
        addStored(&files, Kind::ElementPicture, row.value(0),
                  QCoreApplication::translate("BackupMembers", "界面元素 %1 的图片")
                      .arg(row.value(1).toString()),
                  row.value(2));
    }
    const RecordSet settings = skinDb.query(QStringLiteral(
        "SELECT rowid, BgImg, BgMusic, StartMusic, LuckMusic FROM BasicSet ORDER BY rowid"));
    for (const QVariantList &row : settings.rows()) {
        // Each BasicSet row contributes up to four files: one picture and three music slots.
        addStored(&files, Kind::Background, row.value(0),
                  QCoreApplication::translate("BackupMembers", "背景图片"), row.value(1));
        addStored(&files, Kind::BackgroundMusic, row.value(0),
                  QCoreApplication::translate("BackupMembers", "背景音乐"), row.value(2));
        addStored(&files, Kind::DrawMusic, row.value(0),
                  QCoreApplication::translate("BackupMembers", "抽奖音乐"), row.value(3));
        addStored(&files, Kind::WinningMusic, row.value(0),
                  QCoreApplication::translate("BackupMembers", "中奖音乐"), row.value(4));
    }
    return files;
}

void clearRefused(const Database &mainDb, const Database &skinDb, const QList<StoredFile> &files)
{
    for (const StoredFile &f : files) {
        // Only refused values, those with an empty member, are blanked.
        if (!f.member.isEmpty())
            continue;
        const PathColumn &c = columnOf(f.kind);
        (c.inMainDb ? mainDb : skinDb)
            .exec(QStringLiteral("UPDATE %1 SET %2 = '' WHERE rowid = ?")
                      .arg(QLatin1String(c.table), QLatin1String(c.column)),
                  {f.rowId});
    }
}

QString checkNamed(const BackupArchive::Manifest &manifest, const QList<StoredFile> &files)
{
    QSet<QString> named;
    // Refused values add "" to the set, but no manifest path matches it because isSafePath refuses
    // empty paths.
    for (const StoredFile &f : files)
        named.insert(f.member);
    for (const BackupArchive::Entry &e : manifest.entries) {
        // The two databases are exempt because the rows never name them.
        if (!isDatabase(e.path) && !named.contains(e.path))
            return QCoreApplication::translate(
                       "BackupMembers",
                       "备份文件中的 \"%1\" 不是备份的数据所用的文件，已拒绝此备份。")
                .arg(e.path);
    }
    // Any refused value in the restored rows refuses the backup; create blanks such values in its
    // copies, so its own archives pass.
    for (const StoredFile &f : files) {
        if (f.member.isEmpty())
            return QCoreApplication::translate(
                       "BackupMembers", "备份的数据中，%1的路径 \"%2\" 不是程序 %3 文件夹中的文件，"
                                        "已拒绝此备份。")
                .arg(f.owner, f.stored, StoredPath::prefix(columnOf(f.kind).folder));
    }
    return {};
}

} // namespace BackupMembers
