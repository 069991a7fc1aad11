#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

// The options answered before any window opens: no display is needed to read them.
namespace CommandLine
{

// The text to print and leave with for `--version` or `--help`; nothing for a normal start.
std::optional<QString> immediateAnswer(const QStringList &arguments);

// `--import-local-data`: copy the program folder's database to the server of the stored choice
// without any window.
bool asksImport(const QStringList &arguments);
// Copies `programFolder`'s database into the server chosen in `settingsFile`, with the password
// libpq finds (the user's password file or PGPASSWORD); prints what was copied to `out` or why
// nothing was to `err`. The exit code: 0 when copied.
int importLocalData(const QString &programFolder, const QString &settingsFile, QTextStream &out,
                    QTextStream &err);

} // namespace CommandLine
