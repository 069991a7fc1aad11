// The movie files of the program folder's sys folder: any content gives a movie or none.
#include "movies/moviefile.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const MovieFile movie = MovieFile::parse(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    fuzzCheck(!movie.settings.contains(QStringLiteral("kind")), "the kind is not a setting");
    return 0;
}
