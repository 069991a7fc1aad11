#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The system's long time format without the time zone, as operators expect to read a time
// ("19:10:05", not "19:10:05 UTC").
QString longTimeFormat(const QLocale &locale = QLocale::system());
// A date and time in the short date and long time form.
QString shortDateLongTime(const QDateTime &dateTime, const QLocale &locale = QLocale::system());
