#pragma once

#include <QList>
#include <QRect>
#include <QString>

// Which screen the draw stage opens on and where the operator's panel goes. Chosen per
// computer by the screen's name; a screen that is gone falls back to the automatic choice,
// so the stage never opens where nobody sees it.
namespace StageScreens
{

// The automatic choice, stored as an empty name.
inline const QString autoCaption = QStringLiteral("自动");

struct Screen {
    QString name;
    QRect geometry;
};

// Indexes into the screen list; -1 for none.
struct Placement {
    int stage = -1;
    int panel = -1;

    bool operator==(const Placement &) const = default;
};

// `mainScreen` is the main window's screen (-1 when unknown: the first screen stands for it).
// The stage goes on the stored screen when it is there, else on the first screen that is not
// the main window's, or on the only one. The panel goes on the main window's screen, or on
// the first other screen when the stage took that one; with one screen there is no panel.
Placement place(const QList<Screen> &screens, int mainScreen, const QString &chosen);

// "屏幕 2 (1920×1080)" for the screen at `index`.
QString caption(int index, const Screen &screen);

} // namespace StageScreens
