#pragma once

#include "data/database.h"

#include <QCryptographicHash>

// Puts picture bytes on the store as another station would have, with their SHA-256 in hex.
inline void storeSharedPicture(const Database &db, const QString &storedPath,
                               const QByteArray &bytes)
{
    db.exec(
        "INSERT INTO PrizePhoto (Path, Data, Digest) VALUES (?, ?, ?)",
        {storedPath, bytes,
         QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())});
}
