#pragma once

#include "movies/flashhost.h"
#include "stage/frmstart.h"
#include "support/recordingmovie.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"
#include "ui/session.h"

#include <QLabel>
#include <QtTest>

#include <memory>

// A program folder with a recording stage movie, scripted dialogs and a stand-in main
// window; opens the draw window and plays the stage's side of the handshake.
class DrawWindow
{
public:
    DrawWindow() : m_main(new QWidget)
    {
        RecordingMovie::install(session().StageMovie);
        m_main->show();
    }
    ~DrawWindow() { delete window.data(); }

    TestFolder folder;
    ScriptedDialogs dialogs;
    QPointer<frmStart> window;
    QPointer<RecordingMovie> movie;

    QWidget *mainWindow() const { return m_main.get(); }

    // The draw window as the main window opens it, not yet shown.
    frmStart *create()
    {
        window = new frmStart(m_main.get());
        return window;
    }

    // Opens the window and waits until the stage movie asks to be told "loadok".
    bool open()
    {
        create();
        window->show();
        const bool asked = QTest::qWaitFor([this] {
            return window && window->flash()->ReadyState() == 4 &&
                   RecordingMovie::last()->names().contains("getIsOk");
        });
        movie = RecordingMovie::last();
        return asked;
    }

    // Opens the window and runs the whole load sequence.
    bool load()
    {
        if (!open())
            return false;
        movie->send("loadok", "yes");
        movie->send("okobj");
        return QTest::qWaitFor([this] { return window && window->isContentShown(); });
    }

    // Sends a command of the movie and lets it arrive.
    void command(const QString &name, const QString &args = {}) { movie->deliver(name, args); }
    // Variables sent since the last call.
    QList<QPair<QString, QString>> sentSince() { return movie->takeNew(); }

    void setKeys(int startKey, int stopKey, int clearKey) const
    {
        folder.openSkinDb().exec("UPDATE BasicSet SET StartKey = ?, StopKey = ?, ClearKey = ?",
                                 {startKey, stopKey, clearKey});
    }

    QString label() const { return window->findChild<QLabel *>("labMsg")->text(); }

private:
    std::unique_ptr<QWidget> m_main;
};
