/*
 * Opens an import file and refuses it when it is above SheetLimits::fileBytes. A zip archive or an
 * .xlsx name goes to XlsxSheet, and anything else goes to CsvSheet as bytes.
 */
#include "core/people/sheetfile.h"

#include "core/people/csvsheet.h"
#include "core/people/xlsxsheet.h"

#include <QFile>
#include <QFileInfo>

namespace SheetFile
{

namespace
{

bool isZip(QFile &file)
{
    // peek leaves the read position at the start, so the comma separated path still reads the
    // first bytes.
    return file.peek(4) == QByteArrayLiteral("PK\x03\x04");
}

} // namespace

Sheet read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("无法打开文件“%1”：%2").arg(path, file.errorString())};
    // Refused before any content is read; the message gives the bound in MB, 64 here.
    if (file.size() > SheetLimits::fileBytes)
        return {{},
                QStringLiteral("文件超过了 %1 MB，不能导入。").arg(SheetLimits::fileBytes >> 20)};
    const bool workbookName =
        QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0;
    if (isZip(file) || workbookName) {
        file.close();
        return XlsxSheet::read(path);
    }
    // A file that grew after its size was read is still read no further than the bound.
    const QByteArray bytes = file.read(SheetLimits::fileBytes + 1);
    if (bytes.size() > SheetLimits::fileBytes)
        return {{},
                QStringLiteral("文件超过了 %1 MB，不能导入。").arg(SheetLimits::fileBytes >> 20)};
    return CsvSheet::read(bytes);
}

QString openFilter()
{
    return QStringLiteral("名单文件(*.xlsx;*.csv)|*.xlsx;*.csv|所有文件(*.*)|*.*");
}

} // namespace SheetFile
