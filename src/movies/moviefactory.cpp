/*
 * Turns a movie file's kind string into a new Movie. A function-local registry holds the built-in
 * makers for design, pictureview and stage; registerKind adds or replaces entries and create looks
 * the kind up.
 */
#include "movies/moviefactory.h"

#include "movies/designmovie.h"
#include "movies/movie.h"
#include "movies/pictureviewmovie.h"
#include "movies/stagemovie.h"

#include <QHash>

namespace MovieFactory
{

namespace
{

QHash<QString, Maker> &makers()
{
    // The built-in kinds are added once, on the first call, before any registerKind call can
    // replace them.
    static QHash<QString, Maker> map = [] {
        QHash<QString, Maker> m;
        m.insert(QStringLiteral("design"), [](const MovieFile &file, QWidget *parent) {
            return std::unique_ptr<Movie>(new DesignMovie(file, parent));
        });
        m.insert(QStringLiteral("pictureview"), [](const MovieFile &file, QWidget *parent) {
            return std::unique_ptr<Movie>(new PictureViewMovie(file, parent));
        });
        m.insert(QStringLiteral("stage"), [](const MovieFile &file, QWidget *parent) {
            return std::unique_ptr<Movie>(new StageMovie(file, parent));
        });
        return m;
    }();
    return map;
}

} // namespace

void registerKind(const QString &kind, Maker maker)
{
    makers().insert(kind, std::move(maker));
}

std::unique_ptr<Movie> create(const MovieFile &file, QWidget *parent)
{
    const auto it = makers().constFind(file.kind);
    // An unknown kind, including the empty kind of an unreadable file, gives nullptr.
    return it == makers().constEnd() ? nullptr : (*it)(file, parent);
}

} // namespace MovieFactory
