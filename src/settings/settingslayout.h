#pragma once

#include <QMargins>
#include <QString>
#include <utility>

class QBoxLayout;
class QDialog;
class QPushButton;

// The common look of the settings dialogs.
namespace SettingsLayout
{

inline const QMargins frameMargins{14, 16, 14, 14};
constexpr int rowSpacing = 10;

// Adds the row with "保存" or another caption (cmdSave, the default button) and "取消"
// (cmdCancel, closes without writing) at the bottom right.
std::pair<QPushButton *, QPushButton *>
addSaveCancel(QDialog *dialog, QBoxLayout *layout,
              const QString &saveCaption = QStringLiteral("保存"));

} // namespace SettingsLayout
