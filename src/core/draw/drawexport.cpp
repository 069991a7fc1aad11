#include "core/draw/drawexport.h"

namespace DrawExport
{

namespace
{

QString line(const QStringList &fields)
{
    return fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

} // namespace

QString proofText(const DrawReplay::LoggedSession &session)
{
    QString text = line({QStringLiteral("# 抽奖校验文件: python3 verify-draw.py 本文件")});
    text += line({QStringLiteral("tamsu-draw-proof"), QStringLiteral("1")});
    text += line({QStringLiteral("session"), QString::number(session.id)});
    text += line({QStringLiteral("start"), session.start});
    text += line({QStringLiteral("end"), session.end});
    text += line({QStringLiteral("seed"), session.seed});
    text += line({QStringLiteral("seed-sha256"), session.seedHash});
    for (const DrawReplay::LoggedDraw &d : session.draws) {
        text += line({QStringLiteral("draw"), QString::number(d.counter), d.time, d.prizes,
                      d.arrayHash, QString::number(d.index), QString::number(d.prizeId)});
    }
    return text;
}

QString suggestedName(qint64 sessionId)
{
    return QStringLiteral("抽奖校验-%1.txt").arg(sessionId);
}

} // namespace DrawExport
