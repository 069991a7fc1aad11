#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class Movie;

// The movie player control: loads a movie file, takes text variables, sends commands.
// ReadyState becomes 4 once the movie file is loaded, always after the event loop has run.
class FlashHost : public QWidget
{
    Q_OBJECT

public:
    // Created inside `container` under a control name.
    FlashHost(QWidget *container, const QString &controlName);
    ~FlashHost() override;

    // Position and size in twips (15 twips to a pixel).
    void Move(int left, int top, int width, int height);

    void setMovie(const QString &path);
    QString movie() const { return m_moviePath; }
    int ReadyState() const { return m_readyState; }
    // Variables set before the movie has loaded are handed to it once it has.
    void SetVariable(const QString &name, const QString &value);

    // Sees the key presses and releases, mouse presses, releases and moves and context-menu
    // requests aimed at the movie before it does; returning true swallows the event.
    using InputHook = std::function<bool(QEvent *event)>;
    void setInputHook(InputHook hook) { m_inputHook = std::move(hook); }

    Movie *movieObject() const { return m_movie.get(); }

signals:
    void FSCommand(const QString &command, const QString &args);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();
    void watchInput(QWidget *widget);

    QString m_moviePath;
    int m_readyState = 0;
    std::unique_ptr<Movie> m_movie;
    QList<std::pair<QString, QString>> m_pendingVariables;
    InputHook m_inputHook;
    int m_loadGeneration = 0;
};
