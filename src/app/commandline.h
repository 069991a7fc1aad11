#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The options answered before any window opens: no display is needed to read them.
namespace CommandLine {

// The text to print and leave with for `--version` or `--help`; nothing for a normal start.
std::optional<QString> immediateAnswer(const QStringList &arguments);

QString versionText();
QString helpText();

} // namespace CommandLine
