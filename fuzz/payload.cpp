// The records the stage and the designer's canvas read (built from design and prize rows that
// may come from a restored backup or another station): each parser must take any text, and
// a record it reads must come back the same when written and read again.
#include "core/payload/payload.h"
#include "fuzzinput.h"

using namespace Payload;

namespace
{

template <typename Record, typename Parse> void stable(const QString &text, Parse parse)
{
    const std::optional<Record> record = parse(text);
    if (!record)
        return;
    const QString written = format(*record);
    const std::optional<Record> again = parse(written);
    fuzzCheck(again && format(*again) == written, "a parsed record reads back the same");
}

// A prize's name or message goes into the template of its fixed element and must arrive whole,
// whatever it holds.
void prizeText(const QString &styleRecord, const QString &name)
{
    std::optional<TextElement> e = parseText(styleRecord);
    if (!e)
        return;
    e->text = textPlaceholder;
    const QString style = format(*e).section(separator, 3);
    const auto record = parseText(prizeTextRecord(QStringLiteral("JpLst_"), 7, style, name));
    fuzzCheck(record && record->text == name && record->name == QLatin1String("JpLst_7"),
              "a prize name arrives whole");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    stable<TextElement>(text, parseText);
    stable<ImageElement>(text, parseImage);
    stable<ScrollTextElement>(text, parseScrollText);
    stable<ToolbarElement>(text, parseToolbar);
    stable<PrizeBoxElement>(text, parsePrizeBox);
    stable<BackgroundColor>(text, parseBackgroundColor);
    stable<BackgroundImage>(text, parseBackgroundImage);
    for (int minimum : {3, 6})
        parseGeometry(text, minimum);
    const QList<int> ids = parseIds(text);
    fuzzCheck(parseIds(formatIds(ids)) == ids, "a list of ids reads back the same");
    parseInt(text);

    // A second record after the first line: a prize name for the first as a template.
    const qsizetype newline = text.indexOf(QLatin1Char('\n'));
    if (newline >= 0)
        prizeText(text.left(newline), text.mid(newline + 1));
    return 0;
}
