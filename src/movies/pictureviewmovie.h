#pragma once

#include "movies/movie.h"
#include "movies/moviefile.h"

#include <QImage>
#include <QWidget>

class PictureViewCanvas;

// Shows one picture file ("vbAddImg"), scaled to fit with its aspect kept.
class PictureViewMovie : public Movie
{
    Q_OBJECT

public:
    PictureViewMovie(const MovieFile &file, QWidget *parent);
    ~PictureViewMovie() override;

    QWidget *widget() override;
    void setVariable(const QString &name, const QString &value) override;

    // The picture being shown; null when none.
    QImage picture() const;

private:
    PictureViewCanvas *m_canvas;
};
