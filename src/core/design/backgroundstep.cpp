#include "core/design/backgroundstep.h"

#include "core/design/designdocument.h"
#include "core/files/files.h"
#include "core/files/storedpath.h"
#include "data/database.h"
#include "data/dberror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUndoCommand>

#include <functional>
#include <optional>

namespace
{

using StoredPath::Folder;

const QString storedBase = QStringLiteral("Skin\\Src\\sys_bg");
constexpr int pictureColumn = 4;

// The background columns of the first BasicSet row exactly as stored, Nulls included:
// BgType, BgColor, BgW, BgH, BgImg, BgImgPos, BgImgView.
struct BackgroundRow {
    std::optional<qint64> id; // none: the table has no row
    QVariantList values;

    QString picture() const
    {
        return id ? values.value(pictureColumn).toString().trimmed() : QString();
    }
};

// A file as it was or is to be.
struct FileContent {
    bool exists = false;
    QByteArray bytes;
};

// The sys_bg file a step writes; no path when the step stores no picture.
struct PictureFile {
    QString path;
    FileContent before;
    FileContent after;
};

BackgroundRow readRow(const Database &db)
{
    const RecordSet r = db.query(QStringLiteral(
        "SELECT ID, BgType, BgColor, BgW, BgH, BgImg, BgImgPos, BgImgView FROM BasicSet LIMIT 1"));
    BackgroundRow row;
    if (r.isEmpty())
        return row;
    row.id = r.integer(QStringLiteral("ID"));
    for (int i = 1; i < r.columns().size(); ++i)
        row.values << r.value(i);
    return row;
}

// Gives the row's ID; a row without one is inserted and gets it from the store.
qint64 storeRow(const Database &db, const BackgroundRow &row, bool insert)
{
    QVariantList values = row.values;
    if (insert) {
        values.prepend(row.id ? QVariant(*row.id) : QVariant());
        db.exec(QStringLiteral("INSERT INTO BasicSet (ID, BgType, BgColor, BgW, BgH, BgImg,"
                               " BgImgPos, BgImgView) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                values);
        return row.id ? *row.id : readRow(db).id.value_or(0);
    }
    values << *row.id;
    db.exec(QStringLiteral("UPDATE BasicSet SET BgType=?, BgColor=?, BgW=?, BgH=?, BgImg=?,"
                           " BgImgPos=?, BgImgView=? WHERE ID=?"),
            values);
    return *row.id;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QCoreApplication::translate("BackgroundStep", "无法读取图片文件 \"%1\": %2")
                          .arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw DbError(QCoreApplication::translate("BackgroundStep", "无法读取图片文件 \"%1\": %2")
                          .arg(path, file.errorString()));
    return bytes;
}

FileContent contentOf(const QString &path)
{
    return FileExists(path) ? FileContent{true, readFile(path)} : FileContent{};
}

// Written beside the target and renamed over it, so a failed write keeps the old file.
void put(const QString &path, const FileContent &content)
{
    if (!content.exists) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            throw DbError(
                QCoreApplication::translate("BackgroundStep", "无法删除图片文件 \"%1\"").arg(path));
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content.bytes) != content.bytes.size() ||
        !file.commit()) {
        throw DbError(QCoreApplication::translate("BackgroundStep", "无法复制图片到 \"%1\": %2")
                          .arg(path, file.errorString()));
    }
}

// The file of a stored path in Skin\Src that this step writes; refused paths throw.
QString writableFile(const QString &appPath, const QString &stored)
{
    const QString file = StoredPath::hostFile(appPath, stored, Folder::SkinSrc);
    if (file.isEmpty())
        throw DbError(StoredPath::refusedMessage(stored, Folder::SkinSrc));
    return file;
}

// The picture the design points at is copied once per session before anything may replace
// it, so discarding the session puts it back. A picture this session made needs none, and a
// second backup would hold a picture already replaced. A stored path outside Skin\Src names
// nothing this step replaces and is never followed. Gives the backup's file, or "".
QString backUpStoredPicture(DesignDocument &doc, const QString &storedPicture)
{
    DesignFiles &files = doc.files();
    const QString original =
        StoredPath::hostFileOrNote(doc.appPath(), storedPicture, Folder::SkinSrc);
    if (original.isEmpty() || !files.backgroundBackup().isEmpty() || !FileExists(original) ||
        files.deleteOnDiscard().contains(StoredPath::canonical(storedPicture, Folder::SkinSrc))) {
        return {};
    }
    const QString stored = StoredPath::inFolder(
        Folder::SkinSrc,
        DesignFiles::backupPrefix + StoredPath::fileName(storedPicture, Folder::SkinSrc));
    const QString backup = writableFile(doc.appPath(), stored);
    const QByteArray bytes = readFile(original);
    // Listed before it is written, so that a killed session's backup is always put back or
    // deleted; one an older session left is gone first and can never be put back instead.
    put(backup, {});
    if (!files.setBackgroundBackup(stored)) {
        files.setBackgroundBackup({});
        throw DbError(files.journalError());
    }
    try {
        put(backup, {true, bytes});
    } catch (const DbError &) {
        files.setBackgroundBackup({});
        throw;
    }
    return backup;
}

// Puts the picture file in place, then writes the row. A row that cannot be written puts the
// file back, so no row names a file that is not there.
void putFileThenRow(const PictureFile &picture, bool forward, const std::function<void()> &writeRow)
{
    if (picture.path.isEmpty()) {
        writeRow();
        return;
    }
    put(picture.path, forward ? picture.after : picture.before);
    try {
        writeRow();
    } catch (const DbError &) {
        try {
            put(picture.path, forward ? picture.before : picture.after);
        } catch (const DbError &) {
            // The old row stays; it names this file only if it did so before.
        }
        throw;
    }
}

class BackgroundStep : public QUndoCommand
{
public:
    BackgroundStep(DesignDocument &doc, BackgroundRow before, BackgroundRow after,
                   PictureFile picture)
        : QUndoCommand(QCoreApplication::translate("BackgroundStep", "背景设置")), m_doc(doc),
          m_before(std::move(before)), m_after(std::move(after)), m_picture(std::move(picture))
    {
    }

    void undo() override { change(m_after, m_before, false); }

    void redo() override
    {
        // The first doing happened before the step was pushed.
        if (m_firstRedo) {
            m_firstRedo = false;
            return;
        }
        change(m_before, m_after, true);
    }

private:
    void change(const BackgroundRow &from, const BackgroundRow &to, bool forward)
    {
        const Database &db = m_doc.workDb();
        try {
            backUpStoredPicture(m_doc, from.picture());
            putFileThenRow(m_picture, forward, [&] {
                if (m_before.id)
                    storeRow(db, to, false);
                else if (to.id) // the step inserted the row: redo inserts it again
                    storeRow(db, to, true);
                else
                    db.exec(QStringLiteral("DELETE FROM BasicSet WHERE ID=?"), {*from.id});
            });
        } catch (const DbError &e) {
            m_doc.reportFailure(e.description());
        }
        emit m_doc.backgroundChanged();
        m_doc.markChanged();
    }

    DesignDocument &m_doc;
    BackgroundRow m_before;
    BackgroundRow m_after;
    PictureFile m_picture;
    bool m_firstRedo = true;
};

} // namespace

void applyBackground(DesignDocument &doc, const BackgroundChoice &choice)
{
    const Database &db = doc.workDb();
    const BackgroundRow before = readRow(db);

    PictureFile picture;
    QString stored;
    if (FileExists(choice.picture)) {
        stored = storedBase + QFileInfo(choice.picture).fileName().right(4);
        picture.path = writableFile(doc.appPath(), stored);
        picture.after = {true, readFile(choice.picture)};
        picture.before = contentOf(picture.path);
    }
    BackgroundRow after{before.id,
                        {choice.type, choice.color, choice.width, choice.height, stored,
                         choice.position, choice.view}};

    DesignFiles &files = doc.files();
    const QString backup = backUpStoredPicture(doc, before.picture());
    // A picture the design did not have is listed before it is written, like the backup.
    const bool added = !picture.path.isEmpty() && !picture.before.exists &&
                       !files.deleteOnDiscard().contains(stored);
    try {
        if (added && !files.addDeleteOnDiscard(stored))
            throw DbError(files.journalError());
        putFileThenRow(picture, true, [&] { after.id = storeRow(db, after, !before.id); });
    } catch (const DbError &) {
        if (added)
            files.removeDeleteOnDiscard(stored);
        if (!backup.isEmpty()) {
            QFile::remove(backup);
            files.setBackgroundBackup({});
        }
        throw;
    }

    doc.push(new BackgroundStep(doc, before, after, picture));
    emit doc.backgroundChanged();
    doc.markChanged();
}
