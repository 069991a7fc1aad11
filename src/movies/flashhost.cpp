/*
 * Hosts a Movie as a child widget and plays it from a movie file. setMovie records the path, drops
 * any earlier movie and queued variables, and schedules load for the next turn of the event loop.
 * load builds the movie through MovieFactory, fills the host with its widget, routes its input
 * through eventFilter and forwards its commands as FSCommand. Variables set before the movie
 * exists are queued and replayed once it has loaded.
 */
#include "movies/flashhost.h"

#include "core/design/twips.h"
#include "movies/movie.h"
#include "movies/moviefactory.h"
#include "movies/moviefile.h"

#include <QEvent>
#include <QTimer>

FlashHost::FlashHost(QWidget *container, const QString &controlName) : QWidget(container)
{
    setObjectName(controlName);
    setAccessibleName(controlName);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

FlashHost::~FlashHost() = default;

void FlashHost::Move(int left, int top, int width, int height)
{
    // Integer division truncates each value: at 15 twips to a pixel, 1500 twips becomes 100 px and
    // 1510 also becomes 100.
    setGeometry(left / twipsPerPixel, top / twipsPerPixel, width / twipsPerPixel,
                height / twipsPerPixel);
}

void FlashHost::setMovie(const QString &path)
{
    m_moviePath = path;
    m_readyState = 1;
    m_movie.reset();
    m_pendingVariables.clear();
    // Each call bumps the generation. If setMovie is called twice before the loop runs, the first
    // timer sees 1 against 2 and does nothing, so only the latest path loads.
    const int generation = ++m_loadGeneration;
    // Loading finishes from the event loop, as with a real player.
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == m_loadGeneration)
            load();
    });
}

void FlashHost::load()
{
    const MovieFile file = MovieFile::read(m_moviePath);
    m_movie = MovieFactory::create(file, this);
    if (!m_movie)
        return; // a missing or foreign movie file never becomes ready
    QWidget *view = m_movie->widget();
    view->setParent(this);
    view->setGeometry(rect());
    view->show();
    // Filters the movie widget and the children it has at this moment.
    watchInput(view);
    // Queued: a command never runs inside the SetVariable call that caused it.
    connect(m_movie.get(), &Movie::command, this, &FlashHost::FSCommand, Qt::QueuedConnection);
    m_readyState = 4;
    // The list is emptied before the replay, so the pending list is empty from here on.
    const auto pending = std::exchange(m_pendingVariables, {});
    for (const auto &[name, value] : pending)
        m_movie->setVariable(name, value);
}

void FlashHost::SetVariable(const QString &name, const QString &value)
{
    if (m_movie)
        m_movie->setVariable(name, value);
    else
        m_pendingVariables.append({name, value});
}

void FlashHost::watchInput(QWidget *widget)
{
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool FlashHost::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::ContextMenu:
        // Only these input types reach the hook. A true answer stops the event before the movie
        // widget sees it.
        if (m_inputHook && m_inputHook(event))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FlashHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the movie widget covering the whole host after every resize.
    if (m_movie)
        m_movie->widget()->setGeometry(rect());
}
