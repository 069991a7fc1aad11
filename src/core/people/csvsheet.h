#pragma once

#include "core/people/sheet.h"

#include <QByteArray>

// A comma separated file as Excel writes it: UTF-8 with or without its mark, UTF-16 with its
// mark, else GB18030 (Excel on Chinese Windows). Fields in double quotes may hold commas,
// line breaks and doubled quotes. A file whose first line has tabs and no comma is read as
// tab separated.
namespace CsvSheet
{

QString decode(const QByteArray &bytes);
Sheet parse(const QString &text);
Sheet read(const QByteArray &bytes);

} // namespace CsvSheet
