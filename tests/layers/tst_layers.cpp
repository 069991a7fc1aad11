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

// Core's domains, each including only itself and those after it.
const QStringList coreDomains = {"backup", "draw",   "settings", "design",  "store",
                                 "people", "prizes", "records",  "payload", "files"};

// "" when a core file in `domain` may include from core/`target`/, else why not.
QString coreDomainViolation(const QString &domain, const QString &target)
{
    const qsizetype from = coreDomains.indexOf(domain);
    const qsizetype to = coreDomains.indexOf(target);
    if (from < 0)
        return QStringLiteral("lies in no known domain folder");
    if (to < 0)
        return QStringLiteral("includes core/%1/, no known domain").arg(target);
    if (to < from)
        return QStringLiteral("includes core/%1/, a domain above its own").arg(target);
    return {};
}

// What one include line of `relative` breaks, "" when nothing.
QString lineViolation(const QString &relative, const QString &line)
{
    static const QRegularExpression local(QStringLiteral("^\\s*#\\s*include\\s+\"([a-z]+)/"));
    static const QRegularExpression coreInclude(
        QStringLiteral("^\\s*#\\s*include\\s+\"core/([a-z]+)/"));
    static const QRegularExpression widget(
        QStringLiteral("^\\s*#\\s*include\\s+<(QtWidgets|QWidget|QDialog|QApplication)\\b"));
    const QStringList parts = relative.split(QLatin1Char('/'));
    const QString layer = parts.first();
    const auto m = local.match(line);
    if (m.hasMatch() && !(allowedFor(layer) << layer).contains(m.captured(1)))
        return QStringLiteral("includes %1/").arg(m.captured(1));
    if (widgetFree(layer) && widget.match(line).hasMatch())
        return QStringLiteral("includes a widget header");
    const auto c = coreInclude.match(line);
    if (layer == QLatin1String("core") && parts.size() > 2 && c.hasMatch())
        return coreDomainViolation(parts.at(1), c.captured(1));
    return {};
}

// One line per forbidden include under `srcRoot` ("core/draw/x.cpp:3 includes ui/") and per
// core file outside a domain folder.
QStringList violations(const QString &srcRoot)
{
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
        int number = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++number;
            const QString why = lineViolation(relative, line);
            if (!why.isEmpty())
                found << QStringLiteral("%1:%2 %3").arg(relative).arg(number).arg(why);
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
    // other, widgets in the widget-free layers, core files outside a domain or reaching up to
    // a domain above their own; the shell is free.
    void forbiddenIncludesAreFound()
    {
        QTemporaryDir dir;
        const QString src = dir.path() + QStringLiteral("/src");
        writeFile(src + "/core/draw/ok.h", "#include \"data/database.h\"\n#include <QString>\n");
        writeFile(src + "/core/draw/up.cpp",
                  "#include \"core/draw/ok.h\"\n#include \"stage/frmstart.h\"\n");
        writeFile(src + "/core/files/widget.cpp", "#include <QWidget>\n");
        writeFile(src + "/core/loose.h", "#include <QString>\n");
        writeFile(src + "/core/files/upward.h", "#include \"core/draw/ok.h\"\n");
        writeFile(src + "/core/prizes/down.h", "#include \"core/files/x.h\"\n");
        writeFile(src + "/scene/item.cpp", "#include \"ui/session.h\"\n");
        writeFile(src + "/prizes/frmjp.cpp", "#include \"movies/flashhost.h\"\n"
                                             "#include \"records/frmlucklist.h\"\n");
        writeFile(src + "/records/list.cpp", "#include \"app/frmmain.h\"\n");
        writeFile(src + "/app/frmmain.cpp", "#include \"prizes/frmjp.h\"\n#include <QWidget>\n");
        QCOMPARE(
            violations(src),
            QStringList({"core/draw/up.cpp:2 includes stage/",
                         "core/files/upward.h:1 includes core/draw/, a domain above its own",
                         "core/files/widget.cpp:1 includes a widget header",
                         "core/loose.h lies outside a domain folder",
                         "prizes/frmjp.cpp:2 includes records/", "records/list.cpp:1 includes app/",
                         "scene/item.cpp:1 includes ui/"}));
    }
};

QTEST_GUILESS_MAIN(LayersTest)
#include "tst_layers.moc"
