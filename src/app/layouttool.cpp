// Lays out a program folder next to the built program.
#include "core/files/programfolder.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: tamsu-layout FOLDER\n";
        return 2;
    }
    const QString error = ProgramFolder::layOut(QString::fromLocal8Bit(argv[1]));
    if (!error.isEmpty()) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    return 0;
}
