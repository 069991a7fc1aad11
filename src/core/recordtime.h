#pragma once

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// Shows stored record times ('YYYY-MM-DD HH:MM:SS') in the locale's short date and long time
// form (without the zone), exactly as QLocale formats them. QLocale takes microseconds per call,
// too slow for a hundred thousand records; so each piece of the time format is formatted once
// per hour, minute or second value, and each date once.
class RecordTimeText
{
public:
    explicit RecordTimeText(const QLocale &locale = QLocale::system());

    // A text that is not a stored date and time is shown as it stands.
    QString display(const QString &stored) const;

private:
    struct Piece {
        enum Kind { Literal, Hour, Minute, Second, Millisecond } kind = Literal;
        QString format;
        // Literal: the one text; Hour, Minute, Second: the text for each value.
        QStringList texts;
    };

    void splitTimeFormat(const QString &format);
    const QString &dateText(QDate date) const;

    QLocale m_locale;
    QString m_dateFormat;
    QList<Piece> m_pieces;
    mutable QHash<qint64, QString> m_dates;
};
