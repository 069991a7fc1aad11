// Single values the databases hold and the program follows or shows: paths of pictures and
// music, colours and record times. The rule for paths: only a plain file name directly inside
// its folder is followed, and the one stored form of a path is stable.
#include "core/design/colorhex.h"
#include "core/files/storedpath.h"
#include "core/records/recordtime.h"
#include "fuzzinput.h"

namespace
{

void storedPath(const QString &stored, StoredPath::Folder folder)
{
    const QString name = StoredPath::fileName(stored, folder);
    const QString canonical = StoredPath::canonical(stored, folder);
    fuzzCheck(name.isEmpty() == canonical.isEmpty(), "a path is accepted by both or neither");
    if (name.isEmpty()) {
        fuzzCheck(StoredPath::hostFile(fuzzScratch(), stored, folder).isEmpty(),
                  "a refused path gives no file");
        StoredPath::refusedMessage(stored, folder);
        return;
    }
    fuzzCheck(StoredPath::isPlainFileName(name), "an accepted name is a plain file name");
    fuzzCheck(StoredPath::canonical(canonical, folder) == canonical, "the stored form is stable");
    fuzzCheck(StoredPath::fileName(canonical, folder) == name, "the stored form names the file");
    const QString file = StoredPath::hostFile(fuzzScratch(), stored, folder);
    fuzzCheck(file.endsWith(QLatin1Char('/') + name) && file.startsWith(fuzzScratch()),
              "the file lies in the program folder");
}

void colour(const QString &text)
{
    const QColor shown = HexToColor(text);
    fuzzCheck(shown.isValid(), "every stored colour shows");
    if (const std::optional<QString> normal = normalizedColorText(text)) {
        fuzzCheck(HexToColor(*normal) == shown, "the normal form is the same colour");
        fuzzCheck(colorText(shown) == *normal, "the normal form is the colour's text");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    for (StoredPath::Folder folder :
         {StoredPath::Folder::Photos, StoredPath::Folder::SkinSrc, StoredPath::Folder::Music})
        storedPath(text, folder);
    colour(text);
    static const RecordTimeText times[] = {RecordTimeText(QLocale::c()),
                                           RecordTimeText(QLocale(QLocale::Chinese)),
                                           RecordTimeText(QLocale(QLocale::English))};
    for (const RecordTimeText &t : times)
        t.display(text);
    return 0;
}
