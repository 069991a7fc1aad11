/*
 * Reads a small text movie file of at most 64 KiB. Its first line must be the magic line; later
 * lines are key=value settings, and blank lines or lines starting with # are skipped. The kind
 * setting is moved out of the settings into kind.
 */
#include "movies/moviefile.h"

#include <QFile>

namespace
{
const QByteArray magic = "TamsuMovie 1";
constexpr qint64 maxMovieFileSize = 64 * 1024;
} // namespace

MovieFile MovieFile::read(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened, or is over the limit, gives an empty MovieFile.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxMovieFileSize)
        return {};
    return parse(file.readAll());
}

MovieFile MovieFile::parse(const QByteArray &content)
{
    const QList<QByteArray> lines = content.split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != magic)
        return {};
    MovieFile movie;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines.at(i)).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines with no = or with nothing before it. A key that appears twice keeps its last
        // value.
        if (eq <= 0)
            continue;
        movie.settings.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    // take removes kind, so settings holds only the other keys; without a kind line, kind is
    // empty.
    movie.kind = movie.settings.take(QStringLiteral("kind"));
    return movie;
}
