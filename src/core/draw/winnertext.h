#pragma once

#include "core/payload/payload.h"
#include "core/people/participant.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The stage's "中奖者" text: who a draw by ticket was for, in the look the design gives the
// winner element. A draw for nobody in particular shows no such text at all.
namespace WinnerText
{

using Variables = QList<QPair<QString, QString>>;

// Name, group and code, those the participant has, two spaces between; the code masked for
// the hall unless `maskCodes` is off. Names are shown as they are.
QString caption(const ParticipantValues &person, bool maskCodes);

// What the stage is sent after a claim: the element with the participant's caption, or the
// element taken away when the draw had no participant or nothing to show of one. Nothing
// while the design does not show the element (`element` empty).
Variables shown(const std::optional<Payload::TextElement> &element,
                const std::optional<ParticipantValues> &person, bool maskCodes);

// What takes the element away when the next draw starts.
Variables cleared(const std::optional<Payload::TextElement> &element);

} // namespace WinnerText
