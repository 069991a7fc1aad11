#pragma once

#include "core/files/storedpath.h"
#include "core/prizes/prizephotosync.h"
#include "core/store/storesettings.h"
#include "data/database.h"

#include <QString>

// The one process-wide state, fixed at start-up: where the program folder is, the main
// database and the password state. The documented fields keep their documented names.
struct Session {
    // The program folder in the host's form, always ending in "/".
    QString AppPath;
    QString MainDbConnStr;
    QString SkinDbConnStr;
    QString SkinWorkDbConnStr;
    Database MainDb;
    bool PasswordEnabled = false;
    QString PasswordDigest;
    // Where MainDb lives and this station's name, as chosen for this run.
    StoreSettings::Choice store;
    // The stored choice is a server, but the operator chose this station's own file for this
    // run when the server could not be reached: its prizes are not shared with anyone.
    bool localInsteadOfServer = false;
    // The operator agreed to draw on that file; asked once a run.
    bool localDrawConfirmed = false;
    // A database server password typed for this run; kept in memory only, never written.
    QString serverPassword;
    QString StageMovie;
    QString DesignMovie;
    // The server's prize pictures brought here this run.
    PrizePhotoSync prizePhotos;
};

Session &session();

// Fixes AppPath, the connection texts and the movie paths for a program folder.
void setProgramFolder(const QString &folder);

// The file of a stored path in the program folder ("Photos\JP4.png"), or "" when the path is
// blank or refused by the stored-path rule (then noted in the log); see StoredPath.
QString hostPath(const QString &stored, StoredPath::Folder folder);

namespace MovieFiles
{
inline const QString stage = QStringLiteral("stage.movie");
inline const QString design = QStringLiteral("design.movie");
inline const QString pictureView = QStringLiteral("imgview.swf");
} // namespace MovieFiles
