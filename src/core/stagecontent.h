#pragma once

#include "core/drawkeys.h"
#include "core/basicset.h"

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

#include <functional>

class RecordSet;

// The content the draw window sends the stage once it is ready: the screen elements, the
// background, the prizes, their order and the speed. Each step is plain code over record
// sets; the window hands in where the variables go and how progress is shown.
namespace StageContent {

using Variables = QList<QPair<QString, QString>>;

struct Sink
{
    std::function<void(const QString &name, const QString &value)> send;
    // Shows a progress caption and lets pending events run; false stops the loading.
    std::function<bool(const QString &caption)> progress;
};

// What the fixed prize elements give the prizes: whether each is shown and its template.
struct PrizeTemplates
{
    bool showImage = false;
    bool showName = false;
    bool showMessage = false;
    QString imageStyle;
    QString nameStyle;
    QString messageStyle;
};

// The BasicSet row as the draw window uses it.
struct DrawSettings
{
    int bgType = 0; // 0 full screen, 1 fixed size
    int bgW = 0, bgH = 0;
    QString bgColor, bgImg;
    int bgImgPos = 0, bgImgView = 0;
    MusicSettings music;
    DrawKeys::KeySettings keys;
};

inline const QString elementsCaption = QStringLiteral("正在加载界面...");
inline const QString backgroundCaption = QStringLiteral("正在创建背景...");
inline const QString prizesCaption = QStringLiteral("正在读入抽奖名单..");

// 100 * i / n rounded to the nearest whole number, halves to the even neighbour.
int progressPercent(int i, int n);
// prefix + "(" + percent + "%)".
QString progressCaption(const QString &prefix, int i, int n);

// LuckSkin rows in depth order: sends the visible elements, keeps the prize templates.
// False when the progress callback stopped it.
bool sendElements(RecordSet rows, const QString &appPath, PrizeTemplates &templates,
                  const Sink &sink);

// Reads the current row of BasicSet.
DrawSettings drawSettings(const RecordSet &row);
// "setAsBgColor", "setAsBgImg" and, for full screen, "autoSize".
Variables backgroundVariables(const DrawSettings &s, const QString &appPath, QSize screen);

// The picture sent for a prize: its stored picture, or Photos/User.jpg when it has none or
// the file is missing; always with "/".
QString prizePicturePath(const QString &appPath, const QString &storedPhoto);

// JPList rows: sends each prize's picture, name and message as the templates allow and
// collects the ids in the order sent. False when the progress callback stopped it.
bool sendPrizes(RecordSet rows, const PrizeTemplates &templates, const QString &appPath,
                const Sink &sink, QList<int> &ids);

// "vbAddSpeed" from the LuckSpeed rows: 10 - Speed, or "10" without a row.
QString speedValue(const RecordSet &rows);

} // namespace StageContent
