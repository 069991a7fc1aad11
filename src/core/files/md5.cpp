/*
 * Hashes the text's UTF-8 bytes with MD5; any length other than 32 yields the 16 hex digits from
 * index 8.
 */
#include "core/files/md5.h"

#include <QCryptographicHash>

QString Md5Digest(const QString &text, int length)
{
    const QString full = QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
    return length == 32 ? full : full.mid(8, 16);
}
