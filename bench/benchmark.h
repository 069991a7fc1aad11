#pragma once

#include <QSize>
#include <QString>

#include <functional>

// Benchmarks register themselves with BENCHMARK(name) { ... return "key=value ..."; } and
// run in a fresh temporary program folder. The returned text is appended to the result line.
namespace Bench
{

using Function = std::function<QString()>;

struct Registration {
    Registration(const char *name, Function function);
};

// Runs `body` `warmups` times unmeasured, then `runs` times; returns the median in ms.
double medianMs(int warmups, int runs, const std::function<void()> &body);
// Peak resident set size of this process so far, in MiB.
double peakRssMb();
QString figure(const QString &key, double value);
// The screen a stage benchmark renders: 1920 x 1080 unless "--size WxH" says otherwise.
QSize screenSize();
void setScreenSize(QSize size);

} // namespace Bench

#define TAMSU_BENCH_CONCAT2(a, b) a##b
#define TAMSU_BENCH_CONCAT(a, b) TAMSU_BENCH_CONCAT2(a, b)
#define BENCHMARK(name)                                                                            \
    static QString TAMSU_BENCH_CONCAT(benchBody_, __LINE__)();                                     \
    static Bench::Registration TAMSU_BENCH_CONCAT(benchReg_, __LINE__)(                            \
        name, &TAMSU_BENCH_CONCAT(benchBody_, __LINE__));                                          \
    static QString TAMSU_BENCH_CONCAT(benchBody_, __LINE__)()
