// Start-up to main window shown.
#include "benchmark.h"

#include "app/frmmain.h"
#include "app/startup.h"
#include "ui/session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

BENCHMARK("startup")
{
    const QString folder = session().AppPath;
    // Closed first so that every start, including the first, opens the main database itself.
    session().MainDb.close();
    auto startOnce = [&folder] {
        frmMain window;
        if (!Startup::run(window, folder))
            qFatal("start-up failed");
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("main window never shown");
        // Closing again after each start leaves the next one in the same state.
        session().MainDb.close();
    };
    QElapsedTimer cold;
    cold.start();
    startOnce();
    // The first start is timed alone as cold_ms; then one more start runs unmeasured and fifteen
    // are timed.
    const double coldMs = cold.nsecsElapsed() / 1e6;
    const double median = Bench::medianMs(1, 15, startOnce);
    return Bench::figure(QStringLiteral("median_ms"), median) + QLatin1Char(' ') +
           Bench::figure(QStringLiteral("cold_ms"), coldMs);
}
