#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A throwaway PostgreSQL 15 server in a temporary folder, for tests and benchmarks. It listens
// only on a Unix socket in that folder; the constructor starts it, the destructor stops it and
// removes the folder. As root the server runs as the unprivileged user "postgres", since
// initdb refuses root.
class PgServer
{
public:
    // The superuser connects over the socket without a password.
    static inline const QString superUser = QStringLiteral("postgres");
    // A role that must give its password, as a station with a password would.
    static inline const QString passwordUser = QStringLiteral("station");
    static inline const QString passwordOfUser = QStringLiteral("station-secret");

    // Durable commits wait for the disk, as on a real server; quick ones make tests quicker.
    enum class Commits { Quick, Durable };

    explicit PgServer(Commits commits = Commits::Quick);
    ~PgServer();
    PgServer(const PgServer &) = delete;
    PgServer &operator=(const PgServer &) = delete;

    // Why no server can run on this machine, in words; "" when one can.
    static QString unavailableReason();

    bool isRunning() const { return m_running; }
    // What went wrong when the server did not start or a step failed.
    QString error() const { return m_error; }
    // The host for libpq: the folder of the server's socket.
    QString host() const { return m_dir.path(); }
    int port() const { return m_port; }

    // Stops the server, keeping its data; start() brings it back on the same socket.
    bool stop();
    bool start();
    // An empty database owned by the superuser.
    bool createDatabase(const QString &name);

private:
    bool run(const QString &program, const QStringList &arguments);
    bool configure(bool durable);
    bool execAsSuperUser(const QString &sql);
    void watchForCrash();

    QTemporaryDir m_dir;
    int m_port = 5432;
    bool m_running = false;
    QString m_error;
};

// For a test's initTestCase: skips the whole test where no server can run here, fails it
// where the server does not start.
#define PG_SERVER_START(server)                                                                    \
    do {                                                                                           \
        if (const QString reason = PgServer::unavailableReason(); !reason.isEmpty())               \
            QSKIP(qPrintable(reason));                                                             \
        (server) = std::make_unique<PgServer>();                                                   \
        QVERIFY2((server)->isRunning(), qPrintable((server)->error()));                            \
    } while (false)
