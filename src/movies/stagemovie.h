#pragma once

#include "core/draw/drawrun.h"
#include "movies/movie.h"
#include "movies/moviefile.h"
#include "movies/stageview.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>

#include <memory>
#include <optional>

class AnimationClock;
class BackgroundItem;
class CelebrationItem;
class NoticeItem;
class PeopleShow;
class PicturePrefetcher;
class PrizeShow;
class QGraphicsItem;
class QGraphicsScene;
class ScrollTextItem;
class ElementLayer;

// The draw stage: the screen the audience watches. It draws the design, the background and
// the prizes it is sent, runs the draws it is told to start and stop, lands on the winner
// the window chose ("setLuckWinner" before "setAsStopLuck") and reports it with "getluck".
// It never says more than the records: a prize's message shows only with a landed win, the
// cycle holds only the prizes of the latest array ("vbAddRndArr"), a called-off draw goes
// back to the idle page, and the window's notices ("vbShowNotice") appear in its own style.
// An element the window shows only at times (the winner's text) goes again with "delObj".
//
// A people draw ("vbPeopleMode" "yes"; "no" goes back to prizes, and neither changes while a
// draw runs) cycles through the round's participants in the design's prize box instead of
// the prizes:
//   "vbPeopleList"     one person a line, "id|name|group|code", the code masked already; see
//                      Payload::formatPeople. A list sent while a draw runs waits for its end.
//   "vbPeopleCaption"  the prize being given, shown above the people ("三等奖 × 10").
//   "setLuckWinners"   "id,id,…", 1 to 50 distinct ids of the list, before "setAsStopLuck";
//                      without a valid list the draw cycles on.
// "setAsStartLuck", "setAsStopLuck" and "setAsCancelLuck" work as for prizes; the stop slows
// down to the first winner, "getluck" reports "people:" and the winners' ids in order as it
// lands, and after a moment alone on the card the first winner makes way for a grid of all.
// "ClsPage" forgets the list and the caption.
class StageMovie : public Movie
{
    Q_OBJECT

public:
    StageMovie(const MovieFile &file, QWidget *parent);
    ~StageMovie() override;

    QWidget *widget() override;
    void setVariable(const QString &name, const QString &value) override;

    // For tests, benchmarks and the window's checks.
    AnimationClock &clock() const { return *m_clock; }
    StageView *view() const { return m_view; }
    QGraphicsScene *scene() const { return m_scene; }
    const DrawRun &draw() const { return m_run; }
    const PrizeShow &prizes() const { return *m_prizes; }
    const ElementLayer &elements() const { return *m_elements; }
    const BackgroundItem &background() const { return *m_background; }
    const CelebrationItem &celebration() const { return *m_celebration; }
    const NoticeItem &notice() const { return *m_notice; }
    // The prizes a draw cycles through: those of the order that the array holds.
    QList<int> cycle() const { return m_cycle; }
    std::optional<int> shownPrizeId() const;
    QList<int> randomArray() const { return m_randomArray; }
    bool isSoundOn() const { return m_soundOn; }
    const PeopleShow &people() const { return *m_people; }
    bool isPeopleMode() const { return m_peopleMode; }

private:
    void answerReady(const QString &value);
    void clearPage(const QString &value);
    void putPrizeBox(const QString &value);
    void putText(const QString &value);
    void removeElement(const QString &value);
    void putImage(const QString &value);
    void putScrollText(const QString &value);
    void putToolbar(const QString &value);
    void setBackgroundColor(const QString &value);
    void setBackgroundImage(const QString &value);
    void setScreenSize(const QString &value);
    void coverScreen();
    void putPrizePicture(const QString &value);
    void putPrizeName(const QString &value);
    void putPrizeMessage(const QString &value);
    void setOrder(const QString &value);
    void setSpeed(const QString &value);
    void setRandomArray(const QString &value);
    void startDraw(const QString &value);
    void setWinner(const QString &value);
    void stopDraw(const QString &value);
    void cancelDraw(const QString &value);
    void setSound(const QString &value);
    void showNotice(const QString &value);

    void tick(int ms);
    void showPrize(std::optional<int> id);
    void updateCycle();
    void showIdlePage();
    void prefetchAhead();
    void land();
    void toolbarCommand(const QString &command, const QString &args);
    void syncToolbars();
    void updateClock();
    void updateClock(const QList<ScrollTextItem *> &scrolls);

    // The people draw (stagepeople.cpp).
    void setPeopleList(const QString &value);
    void setPeopleMode(const QString &value);
    void setPeopleCaption(const QString &value);
    void setPeopleWinners(const QString &value);
    void startPeopleDraw();
    void stopPeopleDraw();
    void cancelPeopleDraw();
    void advancePeople(int ms);
    void landPeople();
    // The draw the stage runs now: the people's in people mode, else the prizes'.
    const DrawRun &activeRun() const;

    using Handler = void (StageMovie::*)(const QString &);
    static const QHash<QString, Handler> &handlers();

    QGraphicsScene *m_scene;
    QPointer<StageView> m_view;
    AnimationClock *m_clock;
    std::unique_ptr<PicturePrefetcher> m_prefetcher;
    std::unique_ptr<ElementLayer> m_elements;
    std::unique_ptr<PrizeShow> m_prizes;
    std::unique_ptr<PeopleShow> m_people;
    BackgroundItem *m_background;
    CelebrationItem *m_celebration;
    NoticeItem *m_notice;
    DrawRun m_run;
    QList<int> m_order;
    QList<int> m_randomArray;
    // The prizes of the array, once one came; until then every prize of the order cycles.
    QSet<int> m_drawable;
    bool m_arrayKnown = false;
    QList<int> m_cycle;
    std::optional<int> m_winner;
    bool m_contentAsked = false;
    bool m_fullScreen = false;
    bool m_soundOn = true;
    int m_slowdownMs;
    bool m_peopleMode = false;
};
