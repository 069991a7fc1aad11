#include "app/frmmainrules.h"

namespace MainRules {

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
    if (button != Qt::LeftButton)
        return;
    m_active = true;
    m_pressGlobal = globalPos;
    m_windowAtPress = windowPos;
}

std::optional<QPoint> TitleDrag::moveTarget(QPoint globalPos, bool normalState) const
{
    if (!m_active || !normalState)
        return std::nullopt;
    return m_windowAtPress + globalPos - m_pressGlobal;
}

Entry launcherEntry(int index)
{
    static const Entry entries[] = {Entry::PrizeList, Entry::Designer, Entry::Draw};
    return entries[index];
}

QString windowOf(Entry entry)
{
    switch (entry) {
    case Entry::PrizeList:
        return QStringLiteral("frmJP");
    case Entry::Designer:
        return QStringLiteral("frmDesign");
    case Entry::Draw:
        return QStringLiteral("frmStart");
    case Entry::PasswordSettings:
        return QStringLiteral("frmPassWord");
    case Entry::Music:
        return QStringLiteral("frmMusic");
    case Entry::Keys:
        return QStringLiteral("frmKey");
    case Entry::Speed:
        return QStringLiteral("frmSetSpeed");
    case Entry::Records:
        return QStringLiteral("frmLuckList");
    }
    return {};
}

QString passTargetOf(Entry entry)
{
    switch (entry) {
    case Entry::PrizeList:
        return QStringLiteral("jp");
    case Entry::PasswordSettings:
        return QStringLiteral("set");
    default:
        return {};
    }
}

QString windowToOpen(Entry entry, bool passwordEnabled)
{
    if (passwordEnabled && !passTargetOf(entry).isEmpty())
        return QStringLiteral("frmPass");
    return windowOf(entry);
}

QStringList windowsNeeded(Entry entry, bool passwordEnabled)
{
    QStringList needed{windowOf(entry)};
    const QString first = windowToOpen(entry, passwordEnabled);
    if (first != needed.first())
        needed << first;
    return needed;
}

bool opensModal(Entry entry)
{
    return entry != Entry::Draw;
}

} // namespace MainRules
