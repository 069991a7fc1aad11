#pragma once

#include "core/design/designfiles.h"
#include "designer/designpanels.h"
#include "designer/frmdesign.h"
#include "movies/flashhost.h"
#include "support/filebytes.h"
#include "support/recordingmovie.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"
#include "ui/session.h"

#include <QAction>
#include <QLineEdit>
#include <QtTest>

#include <memory>

// A program folder with a recording canvas movie and scripted dialogs; opens the designer
// over a stand-in main window.
class DesignWindow
{
public:
    enum class Canvas { Recording, Real };
    explicit DesignWindow(Canvas canvas = Canvas::Recording) : m_main(new QWidget)
    {
        if (canvas == Canvas::Recording)
            RecordingMovie::install(session().DesignMovie);
    }
    ~DesignWindow() { delete window.data(); }

    TestFolder folder;
    ScriptedDialogs dialogs;
    QPointer<frmDesign> window;
    QPointer<RecordingMovie> movie;

    frmDesign *create()
    {
        window = new frmDesign(m_main.get());
        movie = qobject_cast<RecordingMovie *>(window->objMainFlash()->movieObject());
        return window;
    }

    // Opens the designer and waits until the design is on the canvas.
    bool open()
    {
        create();
        window->show();
        return QTest::qWaitFor([this] { return window && window->isLoaded(); });
    }

    // Sends a command of the movie and lets it arrive.
    void command(const QString &name, const QString &args = {}) { movie->deliver(name, args); }
    // Variables sent since the last call.
    QList<QPair<QString, QString>> sentSince() { return movie->takeNew(); }

    QAction *action(const char *name) const { return window->findChild<QAction *>(name); }
    // A control of the window by its object name.
    template <class Control> Control *control(const char *name) const
    {
        return window->findChild<Control *>(QString::fromLatin1(name));
    }
    QString panelText(const char *box) const { return window->findChild<QLineEdit *>(box)->text(); }

    QString designFile() const { return folder.file("Skin/sdb.db"); }
    QString workFile() const { return folder.file("Skin/sdb.tmp"); }

    // One element's stored X, Y, W, H in a design file.
    static QList<qint64> geometryIn(const QString &file, const QString &name)
    {
        Database db = Database::open(file);
        RecordSet r =
            db.query("SELECT ObjX, ObjY, ObjW, ObjH FROM LuckSkin WHERE ObjName = ?", {name});
        if (r.isEmpty())
            return {};
        return {r.integer("ObjX"), r.integer("ObjY"), r.integer("ObjW"), r.integer("ObjH")};
    }

private:
    std::unique_ptr<QWidget> m_main;
};
