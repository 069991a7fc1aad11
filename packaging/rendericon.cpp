// Renders the program's icon at the sizes of the icon theme: FOLDER/NxN/apps/NAME.png.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

// Needs the SVG, the folder and at least one size. Exit code 2 marks a usage error and 1 marks a
// file that cannot be read or written.
int main(int argc, char **argv)
{
    if (argc < 4) {
        QTextStream(stderr) << "usage: tamsu-rendericon ICON.svg FOLDER SIZE...\n";
        return 2;
    }
    const QString svg = QString::fromLocal8Bit(argv[1]);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        QTextStream(stderr) << "cannot read " << svg << '\n';
        return 1;
    }
    // The PNG takes the SVG's name without its last suffix, so "a.b.svg" gives "a.b.png".
    const QString name = QFileInfo(svg).completeBaseName();
    for (int i = 3; i < argc; ++i) {
        // toInt gives 0 for anything that is not a whole number, so "abc" fails the check below.
        // Sizes before a bad one have already been written by then.
        const int size = QByteArray(argv[i]).toInt();
        if (size <= 0) {
            QTextStream(stderr) << "not a size: " << argv[i] << '\n';
            return 2;
        }
        // With FOLDER "icons" and size 48 this gives "icons/48x48/apps".
        const QString folder =
            QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage's pixels are not set, so it is cleared to transparent before the SVG is
        // drawn, scaled to fill the whole square.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        // The painter is ended before saving so that all drawing has reached the image.
        painter.end();
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !image.save(path)) {
            QTextStream(stderr) << "cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
