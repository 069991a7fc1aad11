#pragma once

#include <QString>

// MD5 of the text's UTF-8 bytes in lower-case hex: 32 digits for length 32, otherwise the
// middle 16 digits (positions 9 to 24), the form the password uses.
QString Md5Digest(const QString &text, int length = 32);
