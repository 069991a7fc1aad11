#include "core/design/elementcaption.h"

#include "core/design/designelements.h"

namespace ElementCaption
{

namespace
{

struct Caption {
    const char *name;
    const char16_t *caption;
};

// The system elements that the shipped design holds, by what they show on the stage.
const Caption systemCaptions[] = {
    {"ssm_jpbox", u"奖品框"},    {"img_jppic", u"奖品图片"}, {"txt_jpname", u"奖品名称"},
    {"txt_jxname", u"中奖提示"}, {"txt_seed", u"抽奖承诺"},  {"txt_winner", u"中奖者"},
};

} // namespace

QString of(const QString &name)
{
    using Kind = DesignElements::Kind;
    const QString trimmed = name.trimmed();
    if (DesignElements::isSystemName(trimmed)) {
        for (const Caption &c : systemCaptions) {
            if (trimmed == QLatin1String(c.name))
                return QString::fromUtf16(c.caption);
        }
    }
    switch (DesignElements::kindOf(trimmed)) {
    case Kind::Text:
        return QStringLiteral("文字");
    case Kind::Picture:
        return DesignElements::isSystemName(trimmed) ? QStringLiteral("奖品图片")
                                                     : QStringLiteral("图片");
    case Kind::ScrollText:
        return QStringLiteral("滚动文字");
    case Kind::Toolbar:
        return QStringLiteral("工具条");
    case Kind::PrizeBox:
        return QStringLiteral("奖品框");
    case Kind::Other:
        break;
    }
    return trimmed;
}

} // namespace ElementCaption
