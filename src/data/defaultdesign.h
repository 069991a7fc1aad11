#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The draw screen a new installation starts with, laid out for 1920 x 1080.
namespace DefaultDesign
{

inline constexpr int width = 1920;
inline constexpr int height = 1080;
inline constexpr int speed = 5;
// Generated into Skin\Src by the program folder's layout.
inline const QString backgroundPicture = QStringLiteral("Skin\\Src\\sys_bg.jpg");
inline const QString fontFamily = QStringLiteral("WenQuanYi Micro Hei");

// The small text that shows the hash of the draw session's seed on the stage.
inline const QString seedElementName = QStringLiteral("txt_seed");
// The text that names the winning participant after a draw by ticket.
inline const QString winnerElementName = QStringLiteral("txt_winner");

QVariantList basicSetValues();
// The LuckSkin columns that elementInsertSql() fills, in its order.
QStringList elementColumns();
QString elementInsertSql();
QList<QVariantList> elementRows();
// The seed hash's row, in the bottom-left corner of a design of this size; designs made
// before it existed show it there.
QVariantList seedElementRow(int designHeight);
// The winner's row, hidden: designs show it only once the operator places it.
QVariantList winnerElementRow();

} // namespace DefaultDesign
