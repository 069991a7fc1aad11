#pragma once

#include "core/design/basicset.h"
#include "core/payload/payload.h"
#include "data/dberror.h"

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class Database;
class RecordSet;

// The content the draw window sends the stage once it is ready: the screen elements, the
// background, the prizes, their order and the speed. Each step is plain code over record
// sets; the caller hands in where the variables go, how progress is shown and what it does
// between the steps.
namespace StageContent
{

using Variables = QList<QPair<QString, QString>>;

// Where the variables go. Every member but `send` may be left empty.
struct Sink {
    std::function<void(const QString &name, const QString &value)> send;
    // Shows a progress caption and lets pending events run; false stops the loading.
    std::function<bool(const QString &caption)> progress;
    // Shows the caption of a step that lets no events run.
    std::function<void(const QString &caption)> caption;
    // BasicSet was read; its background goes out next, so the window sizes the stage here.
    std::function<void(const BasicSet &settings)> settingsRead;
    // The prizes are read and sent next.
    std::function<void()> prizesStart;
    // The prizes were sent, in this order; their list goes out next.
    std::function<void(const QList<int> &ids)> prizesSent;
    // What the seed element shows: the draw session's seed hash. Empty leaves it out.
    QString seedText;
};

// What the fixed prize elements give the prizes: whether each is shown and its template.
struct PrizeTemplates {
    bool showImage = false;
    bool showName = false;
    bool showMessage = false;
    QString imageStyle;
    QString nameStyle;
    QString messageStyle;
    // The winner element when the design shows it: its look, which the stage is sent with the
    // winner's text after a claim; nothing at the load.
    std::optional<Payload::TextElement> winner;
};

inline const QString elementsCaption = QStringLiteral("正在加载界面...");
inline const QString backgroundCaption = QStringLiteral("正在创建背景...");
inline const QString prizesCaption = QStringLiteral("正在读入抽奖名单..");

// 100 * i / n rounded to the nearest whole number, halves to the even neighbour.
int progressPercent(int i, int n);
// prefix + "(" + percent + "%)".
QString progressCaption(const QString &prefix, int i, int n);

// LuckSkin rows in depth order: sends the visible elements, their texts naming these keys
// (KeyText), and keeps the prize templates. False when the progress callback stopped it.
bool sendElements(RecordSet rows, const QString &appPath, const BasicSet::Keys &keys,
                  PrizeTemplates &templates, const Sink &sink);

// "setAsBgColor", "setAsBgImg" (no picture when the stored one is no file directly in
// Skin/Src) and, for full screen, "autoSize".
Variables backgroundVariables(const BasicSet::Background &b, const QString &appPath, QSize screen);

// The picture sent for a prize: its stored picture, or Photos/User.jpg when it has none, the
// file is missing or the stored path is no file directly in Photos; always with "/".
QString prizePicturePath(const QString &appPath, const QString &storedPhoto);

// JPList rows: sends each prize's picture, name and message as the templates allow and
// collects the ids in the order sent. False when the progress callback stopped it.
bool sendPrizes(RecordSet rows, const PrizeTemplates &templates, const QString &appPath,
                const Sink &sink, QList<int> &ids);

// "vbAddSpeed" from the LuckSpeed rows: 10 - Speed, or "10" without a row.
QString speedValue(const RecordSet &rows);

// The design database lacks a table or row the sequence reads, or cannot be read; the
// description names the file and what is wrong, for the user.
class DesignError : public DbError
{
public:
    using DbError::DbError;
};

// Throws DesignError unless the design database has the tables the sequence reads and a
// BasicSet row; reads only.
void checkDesign(const Database &skinDb);

// What a load leaves the window.
struct Loaded {
    enum class Outcome { Complete, Stopped, NoPrizes };
    Outcome outcome = Outcome::Stopped;
    BasicSet settings;
    QList<int> prizeIds;                               // in the order sent
    std::optional<Payload::TextElement> winnerElement; // as PrizeTemplates::winner
};

// The whole sequence on a cleared page ("ClsPage"): the elements of LuckSkin, the background
// of BasicSet for a screen of `screen` pixels, the prizes of JPList from the highest OrderNum
// down, their order ("vbAddLstArr") and the speed. Without prizes it stops before their list.
// Throws DesignError before sending anything when the design database lacks what it reads,
// and when a read of it fails; DbError when the main database fails. What was sent stays.
Loaded load(const Database &skinDb, const Database &mainDb, const QString &appPath, QSize screen,
            const Sink &sink);

} // namespace StageContent
