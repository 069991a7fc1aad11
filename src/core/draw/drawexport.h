#pragma once

#include "core/draw/drawreplay.h"

#include <QString>

// The file that lets anyone check a session without this program (tools/verify-draw.py):
// UTF-8 text, one tab-separated entry a line, lines starting with "#" are remarks.
//   tamsu-draw-proof  1
//   session           id
//   start / end       times (end empty when the session did not end)
//   seed              64 hex digits
//   seed-sha256       64 hex digits
//   draw              counter, time, prizes "id:weight,…", array SHA-256, index, prize id
namespace DrawExport
{

QString proofText(const DrawReplay::LoggedSession &session);
// A file name to suggest: "抽奖校验-<session>.txt".
QString suggestedName(qint64 sessionId);

// Why a session's file cannot be written yet: its seed stays secret while it runs.
inline const QString runningMessage =
    QStringLiteral("本场抽奖还在进行,种子在结束前保密。请退出抽奖后再导出校验文件。");

} // namespace DrawExport
