// The layers' one-way rule, read from the includes of the source tree: a layer includes only
// itself and the layers it stands on, and the widget-free layers include no widget header.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

const QStringList windowFolders = {"stage", "prizes", "records", "settings", "designer"};

// The folders each layer may include from, besides itself; the shell may include anything.
QStringList allowedFor(const QString &layer)
{
    static const QHash<QString, QStringList> below = {
        {"data", {}},
        {"core", {"data"}},
        {"scene", {"core", "data"}},
        {"ui", {"core", "data"}},
        {"movies", {"scene", "ui", "core", "data"}},
    };
    if (windowFolders.contains(layer))
        return {"core", "ui", "movies", "data"};
    return below.value(layer);
}

bool widgetFree(const QString &layer)
{
    return layer == QLatin1String("core") || layer == QLatin1String("data");
}

// One line per forbidden include under `srcRoot` ("core/draw/x.cpp:3 includes ui/") and per
// core file outside a domain folder.
QStringList violations(const QString &srcRoot)
{
    static const QRegularExpression local(QStringLiteral("^\\s*#\\s*include\\s+\"([a-z]+)/"));
    static const QRegularExpression widget(
        QStringLiteral("^\\s*#\\s*include\\s+<(QtWidgets|QWidget|QDialog|QApplication)\\b"));
    QStringList found;
    QDirIterator it(srcRoot, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(srcRoot).relativeFilePath(path);
        const QString layer = relative.section(QLatin1Char('/'), 0, 0);
        if (layer == QLatin1String("app"))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            found << relative + QStringLiteral(" cannot be read");
            continue;
        }
        // Core is kept in one folder per domain (draw, design, prizes, records...).
        if (layer == QLatin1String("core") && relative.count(QLatin1Char('/')) < 2)
            found << relative + QStringLiteral(" lies outside a domain folder");
        const QStringList allowed = allowedFor(layer) << layer;
        int number = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++number;
            const auto m = local.match(line);
            if (m.hasMatch() && !allowed.contains(m.captured(1)))
                found << QStringLiteral("%1:%2 includes %3/")
                             .arg(relative)
                             .arg(number)
                             .arg(m.captured(1));
            if (widgetFree(layer) && widget.match(line).hasMatch())
                found << QStringLiteral("%1:%2 includes a widget header").arg(relative).arg(number);
        }
    }
    found.sort();
    return found;
}

void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class LayersTest : public QObject
{
    Q_OBJECT

private slots:
    void sourceTreeKeepsTheLayers()
    {
        const QStringList found = violations(QStringLiteral(TAMSU_SOURCE_DIR "/src"));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The check itself sees what it must: upward includes, window folders reaching into each
    // other, widgets in the widget-free layers, core files outside a domain; the shell is free.
    void forbiddenIncludesAreFound()
    {
        QTemporaryDir dir;
        const QString src = dir.path() + QStringLiteral("/src");
        writeFile(src + "/core/draw/ok.h", "#include \"data/database.h\"\n#include <QString>\n");
        writeFile(src + "/core/draw/up.cpp",
                  "#include \"core/draw/ok.h\"\n#include \"stage/frmstart.h\"\n");
        writeFile(src + "/core/files/widget.cpp", "#include <QWidget>\n");
        writeFile(src + "/core/loose.h", "#include <QString>\n");
        writeFile(src + "/scene/item.cpp", "#include \"ui/session.h\"\n");
        writeFile(src + "/prizes/frmjp.cpp", "#include \"movies/flashhost.h\"\n"
                                             "#include \"records/frmlucklist.h\"\n");
        writeFile(src + "/records/list.cpp", "#include \"app/frmmain.h\"\n");
        writeFile(src + "/app/frmmain.cpp", "#include \"prizes/frmjp.h\"\n#include <QWidget>\n");
        QCOMPARE(violations(src), QStringList({"core/draw/up.cpp:2 includes stage/",
                                               "core/files/widget.cpp:1 includes a widget header",
                                               "core/loose.h lies outside a domain folder",
                                               "prizes/frmjp.cpp:2 includes records/",
                                               "records/list.cpp:1 includes app/",
                                               "scene/item.cpp:1 includes ui/"}));
    }
};

QTEST_GUILESS_MAIN(LayersTest)
#include "tst_layers.moc"
