#pragma once

// Loads a stage the way the draw window does: the prizes go into the session's JPList and the
// window's own load sequence sends the design of Skin/sdb.db, its background and the prizes.

#include "core/draw/stagecontent.h"
#include "core/files/programart.h"
#include "data/database.h"
#include "movies/stagemovie.h"
#include "movies/stageview.h"
#include "scene/animationclock.h"
#include "ui/session.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QSignalSpy>

namespace StageFixture
{

struct Prize {
    int id;
    QString name;
    QString message;
    QString photo; // a path relative to the program folder; empty for the default picture
};

// Makes these the prizes of JPList, the first of the list shown first.
inline void storePrizes(const QList<Prize> &prizes)
{
    const Database &db = session().MainDb;
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM JPList"));
    for (qsizetype i = 0; i < prizes.size(); ++i) {
        const Prize &p = prizes.at(i);
        db.exec(QStringLiteral("INSERT INTO JPList (ID, JPName, JXNum, JXGroup, JXName, JPPhoto,"
                               " OrderNum) VALUES (?, ?, 1, 1, ?, ?, ?)"),
                {p.id, p.name, p.message, p.photo, prizes.size() - i});
    }
    tx.commit();
}

// The draw window's load sequence for a screen of `screen` pixels, each variable handed to
// `send`; returns what was sent.
inline StageContent::Variables
sendContent(const std::function<void(const QString &, const QString &)> &send, const QSize &screen)
{
    StageContent::Variables sent;
    StageContent::Sink sink;
    sink.send = [&](const QString &name, const QString &value) {
        sent.append({name, value});
        send(name, value);
    };
    const Database skin = Database::open(session().SkinDbConnStr);
    StageContent::load(skin, session().MainDb, session().AppPath, screen, sink);
    return sent;
}

// The default design with these prizes, on a screen of `screen` pixels, the clock stepped
// by hand; returns what was sent.
inline StageContent::Variables load(StageMovie &stage, const QList<Prize> &prizes,
                                    const QSize &screen = {1920, 1080})
{
    stage.clock().setManual(true);
    stage.view()->showOffscreen(screen);
    storePrizes(prizes);
    return sendContent(
        [&stage](const QString &name, const QString &value) { stage.setVariable(name, value); },
        screen);
}

// A photo-like JPEG of `size` written under the program folder; returns its stored path.
inline QString writePhoto(const QString &relative, const QSize &size, const QColor &color)
{
    const QImage image = ProgramArt::samplePhoto(size, color);
    const QString path = session().AppPath + relative;
    QDir().mkpath(path.section('/', 0, -2));
    QImageWriter writer(path, "jpg");
    writer.setQuality(85);
    if (!writer.write(image))
        qFatal("cannot write %s", qPrintable(path));
    return QString(relative).replace('/', '\\');
}

// One clock tick at 60 frames a second.
inline constexpr int frameMs = 16;

// The commands the stage sent, each as its name and its argument.
using Commands = QList<QStringList>;
inline Commands commandsOf(const QSignalSpy &spy)
{
    Commands list;
    for (const QList<QVariant> &c : spy)
        list << QStringList{c.at(0).toString(), c.at(1).toString()};
    return list;
}

} // namespace StageFixture
