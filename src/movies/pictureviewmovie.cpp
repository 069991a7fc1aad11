/*
 * Shows one picture file in a widget. setVariable passes a trimmed path given as "vbAddImg" to the
 * canvas. The canvas decodes the file at no more than twice its own device-pixel size and paints
 * it centred, aspect kept, over the colour from the movie file's "background" setting, which is
 * "#FFFFFF" when unset. The canvas gets the given parent widget, and the movie's destructor also
 * deletes it directly.
 */
#include "movies/pictureviewmovie.h"
#include "core/files/files.h"

#include "ui/session.h"

#include <QImageReader>
#include <QPainter>

class PictureViewCanvas : public QWidget
{
public:
    PictureViewCanvas(const QColor &background, QWidget *parent)
        : QWidget(parent), m_background(background)
    {
        // The paint event fills every pixel with the background first, so Qt need not erase the
        // widget before painting.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void showPicture(const QString &path)
    {
        // Cleared first, so an empty path or a failed read leaves no earlier picture on show.
        m_picture = QImage();
        if (!path.isEmpty()) {
            QImageReader reader(toHostSeparators(path));
            reader.setAutoTransform(true);
            // Decode no larger than needed: prize photos can be camera-sized.
            const QSize full = reader.size();
            const QSize target = size() * devicePixelRatioF();
            // For a 6000×4000 photo in an 800×600 widget at ratio 1, 6000 exceeds 1600, so it
            // decodes at 1600×1066. While the widget is still unsized, target is empty and the
            // full size is decoded.
            if (full.isValid() && !target.isEmpty() &&
                (full.width() > 2 * target.width() || full.height() > 2 * target.height()))
                reader.setScaledSize(full.scaled(target * 2, Qt::KeepAspectRatio));
            m_picture = reader.read(); // an unreadable file leaves the view empty
        }
        update();
    }

    QImage picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_background);
        if (m_picture.isNull())
            return;
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture is scaled to fit whole and centred; the bands left on either side keep the
        // background colour.
        const QSize shown = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                           shown);
        p.drawImage(target, m_picture);
    }

private:
    QColor m_background;
    QImage m_picture;
};

PictureViewMovie::PictureViewMovie(const MovieFile &file, QWidget *parent)
    : Movie(parent),
      m_canvas(new PictureViewCanvas(
          QColor(file.setting(QStringLiteral("background"), QStringLiteral("#FFFFFF"))), parent))
{
}

PictureViewMovie::~PictureViewMovie()
{
    delete m_canvas;
}

QWidget *PictureViewMovie::widget()
{
    return m_canvas;
}

void PictureViewMovie::setVariable(const QString &name, const QString &value)
{
    // Any other variable name is ignored.
    if (name == QLatin1String("vbAddImg"))
        m_canvas->showPicture(value.trimmed());
}

QImage PictureViewMovie::picture() const
{
    return m_canvas->picture();
}
