// tamsu-bench --list | tamsu-bench NAME
#include "benchdialogs.h"
#include "benchfolder.h"
#include "benchmark.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

namespace Bench
{

namespace
{
QMap<QString, Function> &registry()
{
    // A function-local static lets registrations from other files' static initialisers run before
    // main in any order; QMap keeps names sorted, so --list prints them alphabetically.
    static QMap<QString, Function> map;
    return map;
}
} // namespace

Registration::Registration(const char *name, Function function)
{
    // A second registration under the same name replaces the first.
    registry().insert(QString::fromLatin1(name), std::move(function));
}

double medianMs(int warmups, int runs, const std::function<void()> &body)
{
    for (int i = 0; i < warmups; ++i)
        body();
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        body();
        times << timer.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    // The median is the element at index size / 2 after sorting: five runs give index 2, and an
    // even count such as 50 takes the upper middle, index 25. Zero runs give 0.
    return times.isEmpty() ? 0 : times.at(times.size() / 2);
}

double peakRssMb()
{
    // Reads the Linux proc file; where it cannot be opened the figure is 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

QString figure(const QString &key, double value)
{
    // Three decimals: a value of 12.3456 prints as "median_ms=12.346".
    return QStringLiteral("%1=%2").arg(key, QString::number(value, 'f', 3));
}

namespace
{
QSize chosenScreen(1920, 1080);
} // namespace

QSize screenSize()
{
    return chosenScreen;
}

void setScreenSize(QSize size)
{
    chosenScreen = size;
}

} // namespace Bench

int main(int argc, char **argv)
{
    // The offscreen platform is used unless the caller set one, while the media backend is always
    // set to gstreamer.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList args = app.arguments();
    // LED walls are often 3840 x 2160 or 3840 x 1080: "--size 3840x2160" before the name.
    if (args.size() == 4 && args.at(1) == QLatin1String("--size")) {
        // Each side must have 3 to 5 digits.
        static const QRegularExpression form(QStringLiteral("^(\\d{3,5})x(\\d{3,5})$"));
        const auto m = form.match(args.at(2));
        if (!m.hasMatch()) {
            QTextStream(stderr) << "--size takes WIDTHxHEIGHT, such as 3840x2160\n";
            return 2;
        }
        Bench::setScreenSize(QSize(m.captured(1).toInt(), m.captured(2).toInt()));
        // Dropping the option and its value leaves the same arguments as a run without --size.
        args.remove(1, 2);
    }
    if (args.size() != 2) {
        QTextStream(stderr)
            << "usage: tamsu-bench --list | tamsu-bench [--size WIDTHxHEIGHT] NAME\n";
        return 2;
    }
    if (args.at(1) == QLatin1String("--list")) {
        for (const QString &name : Bench::registry().keys())
            out << name << '\n';
        return 0;
    }
    const auto it = Bench::registry().constFind(args.at(1));
    if (it == Bench::registry().constEnd()) {
        QTextStream(stderr) << "unknown benchmark: " << args.at(1) << '\n';
        return 2;
    }
    // Dialogs is made before Folder and so outlives it, since locals are destroyed in reverse
    // order.
    Bench::Dialogs dialogs;
    Bench::Folder folder;
    const QString figures = (*it)();
    out << args.at(1) << ' ' << figures << '\n';
    return 0;
}
