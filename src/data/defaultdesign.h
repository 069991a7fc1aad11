#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

// The draw screen a new installation starts with, laid out for 1920 x 1080.
namespace DefaultDesign {

inline constexpr int width = 1920;
inline constexpr int height = 1080;
inline constexpr int speed = 5;
// Generated into Skin\Src by the program folder's layout.
inline const QString backgroundPicture = QStringLiteral("Skin\\Src\\sys_bg.jpg");
inline const QString fontFamily = QStringLiteral("WenQuanYi Micro Hei");

QVariantList basicSetValues();
QString elementInsertSql();
QList<QVariantList> elementRows();

} // namespace DefaultDesign
