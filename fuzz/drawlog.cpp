// The draw log of a session as a restored backup or a shared server may hold it, checked by
// redoing every draw from the seed. The input has the lines of a proof file ("导出校验文件"),
// a draw line with the id of its record after the prize, and "record" lines for the records:
//   record  id  prize id  time
// Any log must give a report, and its proof file must name every draw.
#include "core/draw/drawexport.h"
#include "core/draw/drawproof.h"
#include "core/draw/drawreplay.h"
#include "fuzzinput.h"

namespace
{

qint64 number(const QStringList &fields, int at)
{
    return fields.value(at).toLongLong();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    DrawReplay::LoggedSession session;
    DrawReplay::StoredRecords records;
    bool running = false;
    for (const QStringList &f : fuzzLines(data, size)) {
        const QString &key = f.first();
        if (key == QLatin1String("session"))
            session.id = number(f, 1);
        else if (key == QLatin1String("start"))
            session.start = f.value(1);
        else if (key == QLatin1String("end"))
            session.end = f.value(1);
        else if (key == QLatin1String("seed"))
            session.seed = f.value(1);
        else if (key == QLatin1String("seed-sha256"))
            session.seedHash = f.value(1);
        else if (key == QLatin1String("running"))
            running = true;
        else if (key == QLatin1String("record"))
            records.insert(number(f, 1), {int(number(f, 2)), f.value(3)});
        else if (key == QLatin1String("draw"))
            session.draws.append({number(f, 1), f.value(2), f.value(3), f.value(4), number(f, 5),
                                  int(number(f, 6)), number(f, 7)});
    }
    const DrawReplay::Report report = DrawReplay::check(session, records, running);
    fuzzCheck(!report.summary.isEmpty() && !DrawReplay::describe({report}).isEmpty(),
              "every log gives a report");
    const QString proof = DrawExport::proofText(session);
    fuzzCheck(proof.count(QStringLiteral("\ndraw\t")) >= session.draws.size(),
              "the proof file names every draw");
    for (const DrawReplay::LoggedDraw &d : std::as_const(session.draws))
        DrawProof::parsePrizes(d.prizes);
    return 0;
}
