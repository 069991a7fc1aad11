#pragma once

#include "core/design/basicset.h"

#include <QString>

// Texts of the draw screen may name the draw keys by placeholder, so that a ticker saying which
// key to press stays true when the keys are changed. The designer shows the placeholders as
// they are; the stage shows the keys.
namespace KeyText
{

inline const QString startPlaceholder = QStringLiteral("{开始键}");
inline const QString stopPlaceholder = QStringLiteral("{停止键}");

// `text` with every placeholder replaced by its key's name as the key dialog lists it
// ("回车键"); without a key, by the stage button that does the same. Other braces stay.
QString filled(const QString &text, const BasicSet::Keys &keys);

} // namespace KeyText
