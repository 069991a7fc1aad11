#pragma once

#include "movies/moviefile.h"

#include <functional>
#include <memory>

class Movie;
class QWidget;

// Makes the C++ movie named by a movie file's kind.
namespace MovieFactory
{

using Maker = std::function<std::unique_ptr<Movie>(const MovieFile &file, QWidget *parent)>;

// Adds or replaces a kind (tests add recording fakes this way).
void registerKind(const QString &kind, Maker maker);
// nullptr when the kind is unknown.
std::unique_ptr<Movie> create(const MovieFile &file, QWidget *parent);

} // namespace MovieFactory
