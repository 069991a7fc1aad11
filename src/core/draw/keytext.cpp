#include "core/draw/keytext.h"

#include "core/settings/keysettings.h"

namespace KeyText
{

namespace
{

QString keyOrButton(qint64 stored, const QString &button)
{
    const QString key = KeySettings::startStopKeyName(stored);
    return key.isEmpty() ? button : key;
}

} // namespace

QString filled(const QString &text, const BasicSet::Keys &keys)
{
    if (!text.contains(QLatin1Char('{')))
        return text;
    QString result = text;
    // Neither name holds a brace, so the second replacement cannot touch the first's output.
    result.replace(startPlaceholder, keyOrButton(keys.start, QStringLiteral("开始按钮")));
    result.replace(stopPlaceholder, keyOrButton(keys.stop, QStringLiteral("停止按钮")));
    return result;
}

} // namespace KeyText
