#include "app/appwindows.h"
#include "app/commandline.h"
#include "app/englishtexts.h"
#include "app/frmmain.h"
#include "app/startup.h"
#include "core/files/programfolder.h"
#include "core/settings/languagesettings.h"
#include "core/store/storesettings.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>

namespace
{

// The names the per-user settings and data folders are found by.
void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("tamsu-draw"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tamsu"));
}

// `--import-local-data`: no window, so no display either.
int importLocalData(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    nameApplication();
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString error;
    const QString folder = ProgramFolder::choose(QCoreApplication::applicationDirPath(), &error);
    if (folder.isEmpty()) {
        err << error << '\n';
        return 1;
    }
    return CommandLine::importLocalData(folder, StoreSettings::defaultFile(), out, err);
}

} // namespace

int main(int argc, char **argv)
{
    // Answered before the application object exists, so neither needs a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto answer = CommandLine::immediateAnswer(arguments)) {
        const QByteArray text = answer->toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return 0;
    }
    if (CommandLine::asksImport(arguments))
        return importLocalData(argc, argv);
    // The FFmpeg backend crashes without a sound device; GStreamer plays into a dummy sink.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication app(argc, argv);
    nameApplication();
    // Chinese is the program's own language; English only where its translation is built in,
    // so a window is never half in one language. The standard buttons and dialogs follow.
    using LanguageSettings::Language;
    QTranslator ownTexts;
    const bool english = LanguageSettings::read(StoreSettings::defaultFile(),
                                                QLocale::system().name()) == Language::English &&
                         EnglishTexts::load(ownTexts);
    if (english)
        QApplication::installTranslator(&ownTexts);
    QTranslator qtTexts;
    const QString qtFile =
        LanguageSettings::qtTranslation(english ? Language::English : Language::Chinese);
    if (!qtFile.isEmpty() &&
        qtTexts.load(qtFile, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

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
