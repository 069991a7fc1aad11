#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The fuzz input as the program reads a text from a file or a database: UTF-8, with every
// invalid sequence replaced.
inline QString fuzzText(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input's lines, each split at tabs (the form of the seed files).
inline QList<QStringList> fuzzLines(const uint8_t *data, size_t size)
{
    QList<QStringList> lines;
    for (const QString &line : fuzzText(data, size).split(QLatin1Char('\n')))
        lines.append(line.split(QLatin1Char('\t')));
    return lines;
}

// A broken promise of the code under test: reported like a sanitizer finding, so the fuzzer
// keeps the input.
inline void fuzzCheck(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

// A folder for the files a target writes, in memory where the system offers it; removed at
// exit.
inline QString fuzzScratch()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/tamsu-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/tamsu-fuzz-XXXXXX"));
    fuzzCheck(dir.isValid(), "scratch folder");
    return dir.path() + QLatin1Char('/');
}
