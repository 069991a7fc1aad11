#pragma once

#include <QObject>
#include <QString>

class QWidget;

// A movie played inside a FlashHost: driven by text variables, answering with commands.
class Movie : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~Movie() override = default;

    // The widget that shows the movie; owned by the movie's host.
    virtual QWidget *widget() = 0;
    virtual void setVariable(const QString &name, const QString &value) = 0;

signals:
    // Emitted by the movie; the host delivers it to the window through the event loop.
    void command(const QString &command, const QString &args);
};
