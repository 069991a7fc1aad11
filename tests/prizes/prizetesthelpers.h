/*
 * Helpers shared by the prize window tests. WindowFixture builds a new program folder, a recording
 * picture-view movie and scripted dialogs, and the remaining functions read the database, the
 * editor's tree list and the values the movie recorded. Tests construct the fixture before any
 * window, call settle() after anything that sends the movie variables, and then read them with
 * lastPicture().
 */
#pragma once

#include "prizes/frmjp.h"
#include "support/recordingmovie.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"
#include "ui/session.h"

#include "movies/flashhost.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTreeWidget>
#include <QtTest>

// Shared by the prize window tests.
namespace PrizeTest
{

// A fresh program folder whose picture-view movie records what it is shown, and scripted
// dialogs.
struct WindowFixture {
    TestFolder folder;
    ScriptedDialogs dialogs;
    // The recording movie is placed at the picture-view movie's path in this folder, so windows
    // built later record the variables they send.
    WindowFixture() { RecordingMovie::install(folder.file(QStringLiteral("sys/imgview.swf"))); }
};

inline const Database &db()
{
    return session().MainDb;
}

// A real picture file of the given size.
inline QString writePicture(const QString &path, QSize size = {64, 48}, QColor color = Qt::red)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    if (!image.save(path))
        qFatal("cannot write test picture %s", qPrintable(path));
    return path;
}

inline QByteArray contents(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, so a comparison against expected contents
    // simply fails.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lets the picture-view movie load and take its pending variables.
inline void settle()
{
    QCoreApplication::processEvents();
    // The second pass handles events that were posted while the first pass was running.
    QCoreApplication::processEvents();
}

inline QStringList column(const frmJP &editor, int column)
{
    QStringList cells;
    for (int i = 0; i < editor.list()->topLevelItemCount(); ++i)
        cells << editor.list()->topLevelItem(i)->text(column);
    return cells;
}

inline QTreeWidgetItem *itemOf(const frmJP &editor, int id)
{
    for (int i = 0; i < editor.list()->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = editor.list()->topLevelItem(i);
        // Rows are matched on the key stored in the Check column's user data, "K" followed by the
        // id, so "K7" is prize 7. The first match wins, and null is returned if there is none.
        if (item->data(frmJP::Check, Qt::UserRole).toString() == QStringLiteral("K%1").arg(id))
            return item;
    }
    return nullptr;
}

inline int selectedId(const frmJP &editor)
{
    const auto items = editor.list()->selectedItems();
    if (items.isEmpty())
        return 0;
    // mid(1) drops the "K", so "K12" gives 12. An empty selection gives 0, and toInt also gives 0
    // for a key it cannot parse.
    return items.first()->data(frmJP::Check, Qt::UserRole).toString().mid(1).toInt();
}

inline QString lastPicture()
{
    RecordingMovie *movie = RecordingMovie::last();
    const QStringList values = movie ? movie->valuesOf(QStringLiteral("vbAddImg")) : QStringList();
    return values.isEmpty() ? QStringLiteral("<none>") : values.last();
}

} // namespace PrizeTest
