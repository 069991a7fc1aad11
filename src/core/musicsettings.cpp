#include "core/musicsettings.h"

#include "core/files.h"
#include "data/database.h"

namespace MusicSettings
{

namespace
{
const char *const flagColumns[slotCount] = {"isBgMusic", "isStartMusic", "isLuckMusic"};
const char *const nameColumns[slotCount] = {"BgMusic", "StartMusic", "LuckMusic"};
} // namespace

std::optional<Slots> read(const Database &db)
{
    const RecordSet rs = db.query(QStringLiteral("SELECT * FROM BasicSet LIMIT 1"));
    if (rs.isEmpty())
        return std::nullopt;
    Slots stored;
    for (int i = 0; i < slotCount; ++i) {
        // Any flag but 0 counts as on, as for the other switches of the program.
        stored[i].on = rs.integer(QLatin1String(flagColumns[i])) != 0;
        stored[i].name = rs.text(QLatin1String(nameColumns[i]));
    }
    return stored;
}

void write(const Database &db, const Slots &stored)
{
    db.exec(QStringLiteral("UPDATE BasicSet SET isBgMusic=?,BgMusic=?,isStartMusic=?,StartMusic=?,"
                           "isLuckMusic=?,LuckMusic=?"),
            {stored[0].on ? 1 : 0, stored[0].name, stored[1].on ? 1 : 0, stored[1].name,
             stored[2].on ? 1 : 0, stored[2].name});
}

QString musicFolder(const QString &appPath)
{
    return appPath + QStringLiteral("Skin/Src/");
}

Shown shownFor(const QString &storedName, const QString &folder)
{
    if (!storedName.isEmpty() && FileExists(folder + storedName))
        return {storedName, folder + storedName};
    return {unsetName, QString()};
}

Enabling enablingFor(bool ticked, bool fileExists)
{
    if (ticked)
        return {true, true, fileExists, std::nullopt};
    return {false, false, false, false};
}

} // namespace MusicSettings
