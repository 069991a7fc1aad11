#pragma once

// A design canvas laid out offscreen as the designer window shows it, with records to send it
// and the mouse moves the operator makes on it.

#include "core/payload/payload.h"
#include "movies/designmovie.h"
#include "movies/designview.h"
#include "ui/session.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

namespace DesignFixture
{

inline const QSize designSize(800, 600);

inline MovieFile designFile()
{
    return MovieFile::read(session().DesignMovie);
}

inline Payload::TextElement text(const QString &name, int x, int y, int depth)
{
    return {false,
            name,
            depth,
            x,
            y,
            100,
            QStringLiteral("0x402010"),
            80,
            0,
            {},
            QStringLiteral("设计文字 Title"),
            {{}, QStringLiteral("0xFFE082"), 32, true}};
}

inline Payload::ImageElement picture(const QString &name, const QString &path, const QRect &r,
                                     int depth)
{
    return {false, name, depth, r.x(), r.y(), r.width(), r.height(), 100, false, path};
}

inline Payload::ScrollTextElement scrollText(const QString &name, const QRect &r, int depth)
{
    return {false,
            name,
            depth,
            0,
            r.x(),
            r.y(),
            r.width(),
            r.height(),
            QStringLiteral("0x000000"),
            50,
            {},
            0,
            QStringLiteral("滚动 News"),
            100,
            {{}, QStringLiteral("0xFFFFFF"), 24},
            3};
}

inline Payload::PrizeBoxElement prizeBox(const QString &name, const QRect &r, int depth)
{
    return {name,
            r.x(),
            r.y(),
            r.width(),
            r.height(),
            depth,
            Payload::Font{{}, QStringLiteral("0xFFFFFF"), 14}};
}

// A canvas of the design size at `zoom` percent, its host widget sized as the window sizes it.
struct Canvas {
    explicit Canvas(int zoom = 100) : movie(designFile(), nullptr), spy(&movie, &Movie::command)
    {
        movie.setVariable("setAsBgColor", "800|600|0x102030");
        movie.setVariable("autoSize", QString::number(zoom));
        movie.view()->showOffscreen(designSize * zoom / 100);
    }

    template <class Record> void put(const char *variable, const Record &record)
    {
        movie.setVariable(variable, Payload::format(record));
    }

    QWidget *viewport() const { return movie.view()->viewport(); }
    QPoint onScreen(const QPointF &designPoint) const
    {
        return movie.view()->mapFromScene(designPoint);
    }

    // The arguments of each command sent by that name, oldest first; forgets all sent.
    QStringList take(const QString &command)
    {
        QStringList args;
        for (const QList<QVariant> &sent : std::as_const(spy)) {
            if (sent.at(0).toString() == command)
                args << sent.at(1).toString();
        }
        spy.clear();
        return args;
    }

    void press(const QPoint &at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(viewport(), button, {}, at);
    }
    // Alt held drags freely, without snapping.
    void moveHeld(const QPoint &to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent move(QEvent::MouseMove, to, viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, modifiers);
        QApplication::sendEvent(viewport(), &move);
    }
    void release(const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseRelease(viewport(), Qt::LeftButton, modifiers, at);
    }
    // Press, move there in a few steps and let go.
    void drag(const QPoint &from, const QPoint &to,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(from);
        for (int i = 1; i <= 4; ++i)
            moveHeld(from + (to - from) * i / 4, modifiers);
        release(to, modifiers);
    }

    DesignMovie movie;
    QSignalSpy spy;
};

} // namespace DesignFixture
