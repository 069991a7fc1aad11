// The per-user settings file (store.ini) that names the store and the station: any content
// reads as a choice, and a choice that passes the check names a server that can be tried.
#include "core/store/storesettings.h"
#include "fuzzinput.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = fuzzScratch() + QStringLiteral("store.ini");
    {
        QFile out(file);
        fuzzCheck(out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                      out.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size),
                  "input written");
    }
    const StoreSettings::Choice choice = StoreSettings::read(file);
    const StoreSettings::Problem problem = StoreSettings::check(choice);
    StoreSettings::describe(problem);
    if (problem == StoreSettings::Problem::None && choice.kind == StoreSettings::Kind::Server)
        fuzzCheck(choice.server.port >= 1 && choice.server.port <= 65535 &&
                      !choice.server.host.trimmed().isEmpty(),
                  "a server that passes the check has a host and a port");
    return 0;
}
