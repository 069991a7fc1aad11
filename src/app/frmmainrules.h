#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <Qt>

#include <optional>

// What the main window decides, apart from its widgets.
namespace MainRules {

// Members of the caption-button array imgC.
inline constexpr int captionMinimise = 0;
inline constexpr int captionMaximise = 1;
inline constexpr int captionClose = 2;
inline constexpr int captionHelp = 4;

// The 1-based position in the picture list imlC of what caption button `index` shows.
// imgC(1) shows the restore pair whenever the window is not in the normal state.
int captionPicture(int index, bool pressed, bool normalState);

// The title-band drag: a left press starts it, any release ends it, and only a window in
// the normal state moves, keeping the grabbed point under the cursor. Screen positions are
// used so that a window still on its way to the last position does not throw it off.
class TitleDrag
{
public:
    void press(Qt::MouseButton button, QPoint globalPos, QPoint windowPos);
    void release() { m_active = false; }
    bool active() const { return m_active; }
    // Where the window goes when the mouse is at `globalPos`.
    std::optional<QPoint> moveTarget(QPoint globalPos, bool normalState) const;

private:
    bool m_active = false;
    QPoint m_pressGlobal;
    QPoint m_windowAtPress;
};

// Everything the main window opens.
enum class Entry { PrizeList, Designer, Draw, PasswordSettings, Music, Keys, Speed, Records };

// What launcher imgLabs(index) opens.
Entry launcherEntry(int index);
// The window the entry stands for.
QString windowOf(Entry entry);
// The window a click opens: the password prompt first for a guarded entry while the
// password is on.
QString windowToOpen(Entry entry, bool passwordEnabled);
// What the prompt opens after a correct password ("jp", "set"); "" for unguarded entries.
QString passTargetOf(Entry entry);
// Every window the entry needs, so that it is offered only when all of them exist.
QStringList windowsNeeded(Entry entry, bool passwordEnabled);
// The draw window runs beside the main window; all others are modal.
bool opensModal(Entry entry);

} // namespace MainRules
