/*
 * Gives the caption shown for an element's name: a system element listed in systemCaptions gets
 * its own translated text, any other the translated caption of its kind, and a name of no known
 * kind comes back trimmed.
 */
#include "core/design/elementcaption.h"

#include "core/design/designelements.h"

#include <QCoreApplication>

namespace ElementCaption
{

namespace
{

// Both point to string literals; QT_TRANSLATE_NOOP only marks each caption for translation, and
// of() translates it in the ElementCaption context.
struct Caption {
    const char *name;
    const char *caption;
};

// The system elements that the shipped design holds, by what they show on the stage.
const Caption systemCaptions[] = {
    {"ssm_jpbox", QT_TRANSLATE_NOOP("ElementCaption", "奖品框")},
    {"img_jppic", QT_TRANSLATE_NOOP("ElementCaption", "奖品图片")},
    {"txt_jpname", QT_TRANSLATE_NOOP("ElementCaption", "奖品名称")},
    {"txt_jxname", QT_TRANSLATE_NOOP("ElementCaption", "中奖提示")},
    {"txt_seed", QT_TRANSLATE_NOOP("ElementCaption", "抽奖承诺")},
    {"txt_winner", QT_TRANSLATE_NOOP("ElementCaption", "中奖者")},
};

} // namespace

QString of(const QString &name)
{
    using Kind = DesignElements::Kind;
    const QString trimmed = name.trimmed();
    if (DesignElements::isSystemName(trimmed)) {
        for (const Caption &c : systemCaptions) {
            if (trimmed == QLatin1String(c.name))
                return QCoreApplication::translate("ElementCaption", c.caption);
        }
    }
    // Names that are not system names, and system names without an entry, fall through to their
    // kind.
    switch (DesignElements::kindOf(trimmed)) {
    case Kind::Text:
        return QCoreApplication::translate("ElementCaption", "文字");
    case Kind::Picture:
        // A system picture without its own entry still reads as a prize picture.
        return DesignElements::isSystemName(trimmed)
                   ? QCoreApplication::translate("ElementCaption", "奖品图片")
                   : QCoreApplication::translate("ElementCaption", "图片");
    case Kind::ScrollText:
        return QCoreApplication::translate("ElementCaption", "滚动文字");
    case Kind::Toolbar:
        return QCoreApplication::translate("ElementCaption", "工具条");
    case Kind::PrizeBox:
        return QCoreApplication::translate("ElementCaption", "奖品框");
    case Kind::Other:
        break;
    }
    return trimmed;
}

} // namespace ElementCaption
