#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QString>
#include <Qt>

#include <optional>

// What the main window decides, apart from its widgets.
namespace MainRules
{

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
enum class Entry {
    PrizeList,
    Designer,
    Draw,
    PasswordSettings,
    Music,
    Keys,
    Speed,
    Records,
    Backup,
    Restore,
    DatabaseSettings,
    People
};

// What launcher imgLabs(index) opens.
Entry launcherEntry(int index);
// Whether the entry stands behind the password gate: what could spoil an event's prizes,
// screen, sound, keys, password or data.
bool guarded(Entry entry);
// Whether the entry's window reads the main database as it opens; the draw window checks the
// store itself before each draw.
bool readsMainDb(Entry entry);
// The draw window runs beside the main window; all others are modal.
bool opensModal(Entry entry);

// Window captions, to name a window the user asked for.
inline QString passwordPromptTitle()
{
    return QCoreApplication::translate("MainRules", "密码验证");
}
QString windowTitleOf(Entry entry);
// What the user is told when the window asked for is not part of this build.
QString missingWindowMessage(const QString &windowTitle);

} // namespace MainRules
