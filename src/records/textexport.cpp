/*
 * Writes an export table as UTF-8 comma-separated text with a byte order mark and CRLF line ends,
 * through QSaveFile so the target is replaced only on a successful commit.
 */
#include "records/textexport.h"

#include <QSaveFile>

namespace {

void appendLine(QByteArray &out, const QStringList &fields)
{
    QString line;
    for (const QString &field : fields)
        line += textExportField(field) + QLatin1Char(',');
    // Drops the last comma; an empty field list gives an empty line.
    line.chop(1);
    out += line.toUtf8();
    out += "\r\n";
}

} // namespace

QString textExportField(const QString &text)
{
    const bool needsQuotes = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"'))
                             || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return text;
    QString quoted = text;
    // The text a"b,c is written as "a""b,c".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString writeTextExport(const QString &path, const ExportTable &table,
                        const ExportProgress &progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QByteArray out("\xEF\xBB\xBF");
    appendLine(out, table.header);
    QStringList fields;
    for (int row = 0; row < table.rowCount; ++row) {
        fields.clear();
        for (int column = 0; column < table.header.size(); ++column)
            fields << table.cell(row, column);
        appendLine(out, fields);
        // Every exportProgressStep rows the buffer is written out and the callback, if set, gets
        // the count of rows done, so the buffer never holds more than one step of rows.
        if ((row + 1) % exportProgressStep == 0) {
            if (file.write(out) != out.size())
                return file.errorString();
            out.clear();
            if (progress)
                progress(row + 1);
        }
    }
    if (file.write(out) != out.size() || !file.commit())
        return file.errorString();
    return {};
}
