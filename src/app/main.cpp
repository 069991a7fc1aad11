#include "app/appwindows.h"
#include "app/frmmain.h"
#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>

int main(int argc, char **argv)
{
    // The FFmpeg backend crashes without a sound device; GStreamer plays into a dummy sink.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication app(argc, argv);
    // The program speaks Chinese; so do the standard buttons and dialogs.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    QApplication::setApplicationName(QStringLiteral("tamsu-draw"));
    QApplication::setOrganizationName(QStringLiteral("Tamsu"));

    // A per-user folder: a lock in the shared temporary folder would keep every other user
    // of the machine from starting the program.
    const auto instanceLock = Startup::claimSingleInstance(
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    if (!instanceLock)
        return 0;

    frmMain window(programWindows());
    if (!Startup::run(window, QApplication::applicationDirPath()))
        return 1;
    window.show();
    return app.exec();
}
