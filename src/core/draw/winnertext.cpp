/*
 * Builds the winner text variables from the template kept by StageContent::load. `shown` either
 * sends the template with the participant's caption or falls back to `cleared`, which deletes the
 * element by name.
 */
#include "core/draw/winnertext.h"

#include "core/people/codemask.h"

#include <QStringList>

namespace WinnerText
{

QString caption(const ParticipantValues &person, bool maskCodes)
{
    QStringList parts;
    const QString code = maskCodes ? maskCode(person.code) : person.code.trimmed();
    // Name and group have inner whitespace collapsed. Empty parts are dropped, so name "N" and
    // group "G" without a code give "N  G".
    for (const QString &part : {person.name.simplified(), person.group.simplified(), code}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral("  "));
}

Variables shown(const std::optional<Payload::TextElement> &element,
                const std::optional<ParticipantValues> &person, bool maskCodes)
{
    if (!element)
        return {};
    const QString text = person ? caption(*person, maskCodes) : QString();
    // No participant, or a caption with nothing in it, removes the element instead of showing an
    // empty text.
    if (text.isEmpty())
        return cleared(element);
    Payload::TextElement e = *element;
    e.text = text;
    return {{QStringLiteral("vbAddTxt"), Payload::format(e)}};
}

Variables cleared(const std::optional<Payload::TextElement> &element)
{
    if (!element)
        return {};
    return {{QStringLiteral("delObj"), element->name}};
}

} // namespace WinnerText
