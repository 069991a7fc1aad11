#pragma once

#include <QString>

// File and path helpers that need no window.

// True exactly when an existing file (not a folder) has that path; false for "".
bool FileExists(const QString &path);
// The part after the last separator ("\" or "/"); "" when there is none.
QString FileNameOf(const QString &path);
// `length` characters from 0-9 and a-z.
QString RandomName(int length);
// Any path with "\" separators turned into the host's "/".
QString toHostSeparators(const QString &path);
