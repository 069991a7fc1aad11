/*
 * Reads and writes the three ticket switches kept as 0 or 1 integers in the first DrawMode row.
 * read falls back to the struct's defaults when the table has no row.
 */
#include "core/people/ticketmode.h"

#include "data/database.h"

TicketMode TicketMode::read(const Database &db)
{
    const RecordSet rs =
        db.query(QStringLiteral("SELECT TicketMode, WalkIn, MaskCodes FROM DrawMode LIMIT 1"));
    if (rs.isEmpty())
        return {};
    const QVariantList &row = rs.rows().first();
    return {row.value(0).toLongLong() != 0, row.value(1).toLongLong() != 0,
            row.value(2).toLongLong() != 0};
}

void TicketMode::write(const Database &db, const TicketMode &mode)
{
    Transaction tx(db);
    const QVariantList values{int(mode.on), int(mode.walkIn), int(mode.maskCodes)};
    // The existence check and the write share one transaction. The UPDATE has no WHERE, so it sets
    // every row.
    if (db.query(QStringLiteral("SELECT 1 FROM DrawMode LIMIT 1")).isEmpty())
        db.exec(
            QStringLiteral("INSERT INTO DrawMode (TicketMode, WalkIn, MaskCodes) VALUES (?, ?, ?)"),
            values);
    else
        db.exec(QStringLiteral("UPDATE DrawMode SET TicketMode = ?, WalkIn = ?, MaskCodes = ?"),
                values);
    tx.commit();
}
