/*
 * A fake Movie kind for the movie factory that logs each setVariable call in order and emits
 * commands for a test. A file-scope pointer tracks the newest instance, so a test can reach the
 * movie the factory built from a file written by install.
 */
#include "support/recordingmovie.h"

#include "movies/moviefactory.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

namespace
{
// QPointer turns null when that movie is destroyed, so last() then returns null rather than an
// older movie.
QPointer<RecordingMovie> newest;
}

RecordingMovie::RecordingMovie(QWidget *parent) : Movie(parent), m_widget(new QWidget(parent))
{
    newest = this;
}

RecordingMovie::~RecordingMovie()
{
    delete m_widget;
}

void RecordingMovie::setVariable(const QString &name, const QString &value)
{
    variables.append({name, value});
}

QStringList RecordingMovie::names() const
{
    QStringList list;
    for (const auto &v : variables)
        list << v.first;
    return list;
}

QStringList RecordingMovie::valuesOf(const QString &name) const
{
    QStringList list;
    for (const auto &v : variables) {
        if (v.first == name)
            list << v.second;
    }
    return list;
}

void RecordingMovie::install(const QString &movieFilePath)
{
    MovieFactory::registerKind(QStringLiteral("recording"), [](const MovieFile &, QWidget *parent) {
        return std::unique_ptr<Movie>(new RecordingMovie(parent));
    });
    QFile file(movieFilePath);
    file.open(QIODevice::WriteOnly);
    file.write("TamsuMovie 1\nkind=recording\n");
}

RecordingMovie *RecordingMovie::last()
{
    return newest;
}

void RecordingMovie::deliver(const QString &command, const QString &args)
{
    send(command, args);
    QCoreApplication::processEvents();
}

QList<QPair<QString, QString>> RecordingMovie::takeNew()
{
    // For example, with five entries recorded and m_seen at 3, this returns entries 3 and 4 and
    // moves m_seen to 5.
    const auto fresh = variables.mid(m_seen);
    m_seen = variables.size();
    return fresh;
}
