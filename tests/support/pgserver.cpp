/*
 * Builds, runs and tears down a private PostgreSQL 15 server for tests. The constructor checks the
 * machine, makes a temporary folder (handed to the postgres account as root), starts a detached
 * crash watcher, runs initdb, writes the settings, starts the server with pg_ctl and creates the
 * password role; it stops at the first failing step and leaves the reason in m_error. Every
 * external tool goes through run(), which wraps it in runuser as root. Superuser statements use a
 * short-lived QPSQL connection under a name of its own.
 */
#include "support/pgserver.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace
{

// The three tools are looked for only here; unavailableReason reports the first one missing.
const QString binFolder = QStringLiteral("/usr/lib/postgresql/15/bin/");
// The limit for each external step to finish.
constexpr int stepTimeoutMs = 60000;

// Keeps each superuser connection name distinct, even across threads, since QSqlDatabase keeps
// named connections process-wide.
QAtomicInt connectionCounter;

bool asRoot()
{
    return geteuid() == 0;
}

// Null when the account does not exist; unavailableReason refuses a root run in that case, so the
// constructor uses it only past that check.
const passwd *serverAccount()
{
    return getpwnam("postgres");
}

QString dataFolder(const QString &root)
{
    return root + QStringLiteral("/data");
}

// As root the server runs as "postgres", which must reach its folder: a test run's private
// temporary folder (mode 0700) is out of its reach, the shared one is not.
QString parentFolder()
{
    const QString temp = QDir::tempPath();
    if (!asRoot())
        return temp;
    // Walks from the temp folder up to the root; a folder on the way that others cannot enter
    // would shut postgres out, so /tmp is used instead, and a path passable all the way keeps the
    // temp folder.
    for (QDir dir(temp);;) {
        if (!(QFileInfo(dir.absolutePath()).permissions() & QFileDevice::ExeOther))
            return QStringLiteral("/tmp");
        if (!dir.cdUp())
            return temp;
    }
}

// Identifiers cannot be bound; this one is quoted so that any name stays one identifier.
QString quotedIdentifier(QString name)
{
    // Example: a"b becomes "a""b".
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

// Checks in order the three tools, the Qt driver and, as root, the postgres account and runuser;
// the first missing piece is the reason.
QString PgServer::unavailableReason()
{
    for (const char *tool : {"initdb", "pg_ctl", "postgres"}) {
        if (!QFileInfo(binFolder + QLatin1String(tool)).isExecutable())
            return QStringLiteral("PostgreSQL 15 is not installed (no %1%2); scripts/setup "
                                  "installs the postgresql package")
                .arg(binFolder, QLatin1String(tool));
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return QStringLiteral("Qt's QPSQL driver is missing; scripts/setup installs "
                              "libqt6sql6-psql");
    if (asRoot() && !serverAccount())
        return QStringLiteral("running as root and there is no user \"postgres\" to run the "
                              "server as");
    if (asRoot() && QStandardPaths::findExecutable(QStringLiteral("runuser")).isEmpty())
        return QStringLiteral("running as root and runuser is missing");
    return {};
}

// QTemporaryDir replaces the trailing XXXXXX to make the folder name unique.
PgServer::PgServer(Commits commits) : m_dir(parentFolder() + QStringLiteral("/tamsu-pg-XXXXXX"))
{
    // A non-empty reason means the server is never made and isRunning stays false.
    m_error = unavailableReason();
    if (!m_error.isEmpty())
        return;
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("cannot make a temporary folder: ") + m_dir.errorString();
        return;
    }
    if (asRoot() && chown(QFile::encodeName(m_dir.path()).constData(), serverAccount()->pw_uid,
                          serverAccount()->pw_gid) != 0) {
        m_error = QStringLiteral("cannot hand the temporary folder to the user postgres");
        return;
    }
    // The watcher starts before initdb, so a crash during setup still stops the server and removes
    // the folder.
    watchForCrash();
    const bool made =
        run(binFolder + QStringLiteral("initdb"),
            {QStringLiteral("-D"), dataFolder(m_dir.path()), QStringLiteral("-U"), superUser,
             QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"),
             QStringLiteral("--no-sync"), QStringLiteral("--auth-local=trust")});
    // Each failing step has already set m_error.
    if (!made || !configure(commits == Commits::Durable) || !start())
        return;
    // A role statement takes no bound values; both pieces are this fixture's own constants.
    execAsSuperUser(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'")
                        .arg(quotedIdentifier(passwordUser), passwordOfUser));
}

PgServer::~PgServer()
{
    stop();
}

bool PgServer::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    // Merged channels put stderr into the captured output, so the error message holds what the
    // tool printed.
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (asRoot())
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                  QStringLiteral("--"), program} +
                          arguments);
    else
        process.start(program, arguments);
    // A timeout, a crash or a nonzero exit code all count as failure.
    if (!process.waitForFinished(stepTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        m_error = QFileInfo(program).fileName() + QStringLiteral(" failed: ") +
                  QString::fromLocal8Bit(process.readAll()).trimmed() + process.errorString();
        return false;
    }
    return true;
}

bool PgServer::configure(bool durable)
{
    QFile conf(dataFolder(m_dir.path()) + QStringLiteral("/postgresql.conf"));
    // Appending keeps initdb's settings; a later line wins in postgresql.conf, so these override
    // earlier values.
    if (!conf.open(QIODevice::Append | QIODevice::Text)) {
        m_error = QStringLiteral("cannot write postgresql.conf: ") + conf.errorString();
        return false;
    }
    // An empty listen_addresses turns TCP off; the socket lies in the temporary folder under
    // m_port, which libpq finds through host() and port().
    QString settings = QStringLiteral("listen_addresses = ''\n"
                                      "unix_socket_directories = '%1'\n"
                                      "port = %2\n"
                                      "max_connections = 40\n"
                                      "shared_buffers = 16MB\n")
                           .arg(m_dir.path())
                           .arg(m_port);
    // Quick mode stops waiting for the disk, which a throwaway server can afford.
    if (!durable)
        settings += QStringLiteral("fsync = off\nsynchronous_commit = off\n"
                                   "full_page_writes = off\n");
    conf.write(settings.toUtf8());
    conf.close();

    // The superuser gets in over the socket as it is; every other role gives its password.
    QFile hba(dataFolder(m_dir.path()) + QStringLiteral("/pg_hba.conf"));
    // Truncated so only these two lines remain; they are matched top down, so the superuser's
    // trust line must come first.
    if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        m_error = QStringLiteral("cannot write pg_hba.conf: ") + hba.errorString();
        return false;
    }
    hba.write(QStringLiteral("local all %1 trust\nlocal all all scram-sha-256\n")
                  .arg(superUser)
                  .toUtf8());
    return true;
}

// A test that crashes never runs the destructor; a small watcher outside the process stops
// the server and removes its folder once the process is gone. A server still starting then
// finds its folder gone and ends by itself.
void PgServer::watchForCrash()
{
    // $1 is this process's pid, $2 pg_ctl, $3 the folder and $4 the runuser prefix or nothing; $4
    // is unquoted so that it splits into words or vanishes. kill -0 polls each second until the
    // pid is gone.
    const QString script = QStringLiteral(
        "while kill -0 \"$1\" 2>/dev/null; do sleep 1; done;"
        " $4 \"$2\" -D \"$3/data\" -m immediate stop >/dev/null 2>&1; rm -rf \"$3\"");
    const QString runAs = asRoot() ? QStringLiteral("runuser -u postgres --") : QString();
    QProcess watcher;
    watcher.setProgram(QStringLiteral("sh"));
    watcher.setArguments({QStringLiteral("-c"), script, QStringLiteral("sh"),
                          QString::number(QCoreApplication::applicationPid()),
                          binFolder + QStringLiteral("pg_ctl"), m_dir.path(), runAs});
    // Holding the test's output open would keep its runner waiting.
    watcher.setStandardOutputFile(QProcess::nullDevice());
    watcher.setStandardErrorFile(QProcess::nullDevice());
    // Detached, so the watcher outlives this process.
    watcher.startDetached();
}

bool PgServer::start()
{
    // Starting a server that runs already does nothing.
    if (m_running)
        return true;
    // -w waits until the server accepts connections, for up to 60 s by -t.
    m_running = run(binFolder + QStringLiteral("pg_ctl"),
                    {QStringLiteral("-D"), dataFolder(m_dir.path()), QStringLiteral("-l"),
                     m_dir.path() + QStringLiteral("/server.log"), QStringLiteral("-w"),
                     QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")});
    return m_running;
}

bool PgServer::stop()
{
    if (!m_running)
        return true;
    // Fast mode ends open sessions and shuts down cleanly; m_running stays true when pg_ctl fails.
    m_running = !run(binFolder + QStringLiteral("pg_ctl"),
                     {QStringLiteral("-D"), dataFolder(m_dir.path()), QStringLiteral("-m"),
                      QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
    return !m_running;
}

bool PgServer::createDatabase(const QString &name)
{
    return execAsSuperUser(QStringLiteral("CREATE DATABASE %1").arg(quotedIdentifier(name)));
}

bool PgServer::execAsSuperUser(const QString &sql)
{
    const QString connection =
        QStringLiteral("tamsu-pgserver-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    bool done = false;
    {
        // The inner scope ends this handle before removeDatabase, which wants no copy of the
        // connection still alive.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(host());
        db.setPort(m_port);
        // The maintenance database postgres exists after initdb, so statements such as CREATE
        // DATABASE have somewhere to run.
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setUserName(superUser);
        if (db.open()) {
            QSqlQuery q(db);
            done = q.exec(sql);
            if (!done)
                m_error = q.lastError().text();
        } else {
            m_error = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return done;
}
