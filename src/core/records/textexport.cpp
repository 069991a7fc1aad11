/*
 * Writes an ExportTable as comma-separated text into a QSaveFile, quoting fields as needed. Rows
 * are gathered into a text chunk, which is converted to UTF-8 and written every exportProgressStep
 * rows, with progress reported after each write. The file is committed only after the last chunk
 * is written.
 */
#include "core/records/textexport.h"

#include <QSaveFile>

namespace
{

void appendField(QString &out, const QString &field, bool last)
{
    out += textExportField(field);
    out += last ? QStringLiteral("\r\n") : QStringLiteral(",");
}

} // namespace

QString textExportField(const QString &text)
{
    // For example, say "hi", ok becomes "say ""hi"", ok"; a field with none of the four characters
    // is written unchanged.
    const bool needsQuotes = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                             text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString writeTextExport(const QString &path, const ExportTable &table,
                        const ExportProgress &progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // Built as text a few hundred rows at a time and converted to UTF-8 in one go.
    QString chunk = QChar(0xFEFF);
    const auto flush = [&file, &chunk] {
        const QByteArray bytes = chunk.toUtf8();
        chunk.clear();
        return file.write(bytes) == bytes.size();
    };
    const int columns = int(table.header.size());
    for (int column = 0; column < columns; ++column)
        appendField(chunk, table.header.at(column), column + 1 == columns);
    for (int row = 0; row < table.rowCount; ++row) {
        for (int column = 0; column < columns; ++column)
            appendField(chunk, table.cell(row, column), column + 1 == columns);
        if ((row + 1) % exportProgressStep != 0)
            continue;
        if (!flush())
            return file.errorString();
        if (progress)
            progress(row + 1);
    }
    if (!flush() || !file.commit())
        return file.errorString();
    return {};
}
