/*
 * Holds the main window's decisions apart from its widgets. It picks a caption button's picture
 * number, works out where the title-band drag moves the window, and classes each entry. For each
 * entry it says whether the password gate stands before it, whether its window reads the main
 * database and whether it opens modally. It also gives the translated window titles and the
 * message shown when a window is not part of this build. TitleDrag alone keeps state, and it needs
 * press() before moveTarget() returns anything.
 */
#include "app/frmmainrules.h"

namespace MainRules
{

// Released and pressed pictures come in pairs. Minimise uses 1/2, maximise uses 3/4 in the normal
// state and 5/6 otherwise, close uses 7/8 and help uses 11/12. Example: maximise pressed while
// maximised gives 5 + 1 = 6. Index 3 or any unknown index gives 0.
int captionPicture(int index, bool pressed, bool normalState)
{
    int released = 0;
    switch (index) {
    case captionMinimise:
        released = 1;
        break;
    case captionMaximise:
        released = normalState ? 3 : 5;
        break;
    case captionClose:
        released = 7;
        break;
    case captionHelp:
        released = 11;
        break;
    default:
        return 0;
    }
    return pressed ? released + 1 : released;
}

void TitleDrag::press(Qt::MouseButton button, QPoint globalPos, QPoint windowPos)
{
    // A press with any other button leaves the current drag state untouched.
    if (button != Qt::LeftButton)
        return;
    m_active = true;
    m_pressGlobal = globalPos;
    m_windowAtPress = windowPos;
}

std::optional<QPoint> TitleDrag::moveTarget(QPoint globalPos, bool normalState) const
{
    // With no drag under way, or the window not in its normal state, the window stays put.
    if (!m_active || !normalState)
        return std::nullopt;
    // Example: pressed at screen (500,300) with the window at (100,50), then mouse at (520,310)
    // gives (120,60).
    return m_windowAtPress + globalPos - m_pressGlobal;
}

Entry launcherEntry(int index)
{
    // Launchers 0, 1 and 2 open the prize list, the designer and the draw, so index must lie from
    // 0 to 2.
    static const Entry entries[] = {Entry::PrizeList, Entry::Designer, Entry::Draw};
    return entries[index];
}

bool guarded(Entry entry)
{
    // A backup carries the prizes and records; a restore replaces them and the password. The
    // draw itself and the records (deleting them asks on its own) stay open.
    switch (entry) {
    case Entry::Draw:
    case Entry::Records:
        return false;
    case Entry::PrizeList:
    case Entry::Designer:
    case Entry::PasswordSettings:
    case Entry::Music:
    case Entry::Keys:
    case Entry::Speed:
    case Entry::Backup:
    case Entry::Restore:
    case Entry::DatabaseSettings:
    case Entry::People:
        break;
    }
    // Every enumerator is listed with no default, so a switch warning can flag a new entry left
    // unsorted; only Draw and Records return false.
    return true;
}

bool readsMainDb(Entry entry)
{
    return entry == Entry::PrizeList || entry == Entry::Records ||
           entry == Entry::PasswordSettings || entry == Entry::People;
}

bool opensModal(Entry entry)
{
    // Only the draw window is not modal.
    return entry != Entry::Draw;
}

QString windowTitleOf(Entry entry)
{
    switch (entry) {
    case Entry::PrizeList:
        return QCoreApplication::translate("MainRules", "奖项设置");
    case Entry::Designer:
        return QCoreApplication::translate("MainRules", "界面设置");
    case Entry::Draw:
        return QCoreApplication::translate("MainRules", "抽奖");
    case Entry::PasswordSettings:
        return QCoreApplication::translate("MainRules", "密码设置");
    case Entry::Music:
        return QCoreApplication::translate("MainRules", "音乐设置");
    case Entry::Keys:
        return QCoreApplication::translate("MainRules", "快捷键设置");
    case Entry::Speed:
        return QCoreApplication::translate("MainRules", "滚动速度");
    case Entry::Records:
        return QCoreApplication::translate("MainRules", "抽奖记录");
    case Entry::Backup:
        return QCoreApplication::translate("MainRules", "备份数据");
    case Entry::Restore:
        return QCoreApplication::translate("MainRules", "恢复数据");
    case Entry::DatabaseSettings:
        return QCoreApplication::translate("MainRules", "数据库设置");
    case Entry::People:
        return QCoreApplication::translate("MainRules", "参与者名单");
    }
    // Reached only for a value outside the enumeration, and then the title is empty.
    return {};
}

QString missingWindowMessage(const QString &windowTitle)
{
    // %1 becomes the title from windowTitleOf, for example the prize list's caption.
    return QCoreApplication::translate("MainRules", "无法打开“%1”窗口：本程序未包含此窗口。")
        .arg(windowTitle);
}

} // namespace MainRules
