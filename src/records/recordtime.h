#pragma once

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// Shows stored record times ('YYYY-MM-DD HH:MM:SS') in the locale's short date and long time
// form, exactly as QLocale formats the local date-time. QLocale takes microseconds per call,
// too slow for a hundred thousand records; so each piece of the time format is formatted once
// per hour, minute or second value, each date once, and the zone's name once per day and hour.
class RecordTimeText
{
public:
    explicit RecordTimeText(const QLocale &locale = QLocale::system());

    // A text that is not a stored date and time is shown as it stands.
    QString display(const QString &stored) const;

private:
    struct Piece {
        enum Kind { Literal, Hour, Minute, Second, Millisecond, Zone } kind = Literal;
        QString format;
        // Literal: the one text; Hour, Minute, Second: the text for each value.
        QStringList texts;
    };

    void splitTimeFormat(const QString &format);
    const QString &dateText(QDate date) const;
    const QString &zoneText(QDate date, int hour) const;

    QLocale m_locale;
    QString m_dateFormat;
    QList<Piece> m_pieces;
    mutable QHash<qint64, QString> m_dates;
    mutable QHash<qint64, QString> m_zones;
};
