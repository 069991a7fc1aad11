#pragma once

#include <QString>

// What the operator calls an element: the designer's canvas tags elements with it instead of
// their stored names, which mean nothing to the operator.
namespace ElementCaption
{

// The system elements by their role ("奖品框", "奖品名称", ...); any other element by its kind
// ("文字", "图片", "滚动文字").
QString of(const QString &name);

} // namespace ElementCaption
