#pragma once

#include "movies/movie.h"

#include <QList>
#include <QPair>
#include <QWidget>

// A fake movie that records every variable it is given and sends the commands a test
// tells it to. Movie files of kind "recording" make one; `last()` is the newest.
class RecordingMovie : public Movie
{
    Q_OBJECT

public:
    explicit RecordingMovie(QWidget *parent);
    ~RecordingMovie() override;

    QWidget *widget() override { return m_widget; }
    void setVariable(const QString &name, const QString &value) override;
    void send(const QString &command, const QString &args = {})
    {
        emit this->command(command, args);
    }
    // Sends a command and lets it reach the window.
    void deliver(const QString &command, const QString &args = {});
    // The variables set since the last call.
    QList<QPair<QString, QString>> takeNew();

    QList<QPair<QString, QString>> variables;
    QStringList names() const;
    QStringList valuesOf(const QString &name) const;

    // Registers the kind and writes `path` as a movie file of that kind.
    static void install(const QString &movieFilePath);
    static RecordingMovie *last();

private:
    QWidget *m_widget;
    qsizetype m_seen = 0;
};
