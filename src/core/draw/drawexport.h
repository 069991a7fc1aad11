#pragma once

#include "core/draw/drawreplay.h"

#include <QString>

class Database;

// The file that lets anyone check a session without this program (tools/verify-draw.py):
// UTF-8 text, one tab-separated entry a line, lines starting with "#" are remarks.
// Version 2, for sessions logged with a commitment:
//   tamsu-draw-proof 2; session; station; start; seed-sha256; prizes (committed list);
//   commitment (C0); the log's entries in order (audience, change, draw);
//   end (time, draws, chain hash) or broken-off (draws); seed.
// Version 3, for sessions logged since: version 2 with the participant's code as the last
//   field of each draw and the void entries (DrawCommit encodes both free texts).
// Version 1, for sessions logged before commitments:
//   tamsu-draw-proof 1; session; start; end; seed; seed-sha256; draw (counter, time,
//   prizes "id:weight,…", array SHA-256, index, prize id).
namespace DrawExport
{

QString proofText(const DrawReplay::LoggedSession &session);
// A file name to suggest: "抽奖校验-<session>.txt".
QString suggestedName(qint64 sessionId);

// Why a session's file cannot be written yet: its seed stays secret while it runs.
inline const QString runningMessage =
    QStringLiteral("本场抽奖还在进行,种子在结束前保密。请退出抽奖后再导出校验文件。");
inline const QString sealedMessage = QStringLiteral(
    "本场抽奖的种子还没有公开(本场由另一用户或另一台电脑进行),暂时无法导出校验文件。");

struct Prepared {
    QString text;
    // Why there is no file; empty when there is one.
    QString refusal;
};
// The session's file, once this user's sessions left without an end are revealed; refused
// while the session runs here (`runningHere`) or in any copy of the program. Nothing at all
// for a session that is not there. Throws DbError.
Prepared prepare(const Database &db, qint64 sessionId, qint64 runningHere);

} // namespace DrawExport
