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

    using Handler = void (StageMovie::*)(const QString &);
    static const QHash<QString, Handler> &handlers();

    QGraphicsScene *m_scene;
    QPointer<StageView> m_view;
    AnimationClock *m_clock;
    std::unique_ptr<PicturePrefetcher> m_prefetcher;
    std::unique_ptr<ElementLayer> m_elements;
    std::unique_ptr<PrizeShow> m_prizes;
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
};
