// The proof file read by tools/verify-draw.py, the checker anyone may run: a damaged or
// hostile file is refused with exit code 2 and a message, never with a Python traceback or
// a run without end; a sound one still passes.
#include "core/draw/drawexport.h"
#include "core/draw/drawproof.h"
#include "support/filebytes.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Two draws of a session, with their indices and prizes as the seed picks them.
QByteArray soundProof()
{
    DrawReplay::LoggedSession session;
    session.id = 3;
    session.start = QStringLiteral("2026-12-13 08:00:00");
    session.end = QStringLiteral("2026-12-13 09:00:00");
    QByteArray seed;
    for (int i = 0; i < DrawProof::seedSize; ++i)
        seed += char(i);
    session.seed = QString::fromLatin1(seed.toHex());
    session.seedHash = QString::fromLatin1(DrawProof::sha256(seed).toHex());
    const DrawProof::Prizes prizes{{5, 1}, {3, 2}};
    const QByteArray hash = DrawProof::arrayHash(prizes);
    for (qint64 counter = 1; counter <= 2; ++counter) {
        const quint64 index =
            DrawProof::pickIndex(seed, counter, hash, DrawProof::arrayLength(prizes));
        session.draws.append({counter, QStringLiteral("2026-12-13 08:0%1:00").arg(counter),
                              DrawProof::prizesText(prizes), QString::fromLatin1(hash.toHex()),
                              qint64(index), DrawProof::prizeAt(prizes, index), 0});
    }
    return DrawExport::proofText(session).toUtf8();
}

// The sound proof with its first line that starts with `key` replaced by `line`, or left
// out when `line` is empty.
QByteArray withLine(const QByteArray &key, const QByteArray &line)
{
    QList<QByteArray> lines = soundProof().split('\n');
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [&](const QByteArray &l) { return l.startsWith(key); });
    if (line.isEmpty())
        lines.erase(at);
    else
        *at = line;
    return lines.join('\n');
}

// The second draw with another prize than the seed picked.
QByteArray otherPrize()
{
    const QByteArray key = "draw\t2\t";
    const QByteArray proof = soundProof();
    const qsizetype at = proof.indexOf(key);
    QList<QByteArray> fields = proof.mid(at, proof.indexOf('\n', at) - at).split('\t');
    fields.last() = fields.last() == "5" ? "3" : "5";
    return withLine(key, fields.join('\t'));
}

} // namespace

class ProofVerifierTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_python = QStandardPaths::findExecutable("python3");
        if (m_python.isEmpty())
            QSKIP("no python3 on this machine");
    }

    void files_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("sound") << soundProof() << 0;
        QTest::newRow("Windows line ends") << QByteArray(soundProof()).replace("\n", "\r\n") << 0;
        QTest::newRow("prize changed") << otherPrize() << 1;
        QTest::newRow("empty") << QByteArray() << 2;
        QTest::newRow("not a proof file") << QByteArray("hello\n") << 2;
        QTest::newRow("not UTF-8") << soundProof() + "# \xff\xfe\n" << 2;
        QTest::newRow("no header") << withLine("tamsu-draw-proof", {}) << 2;
        QTest::newRow("other version") << withLine("tamsu-draw-proof", "tamsu-draw-proof\t2") << 2;
        QTest::newRow("no seed") << withLine("seed\t", {}) << 2;
        QTest::newRow("no seed hash") << withLine("seed-sha256", {}) << 2;
        QTest::newRow("short seed") << withLine("seed\t", "seed\tabcd") << 2;
        QTest::newRow("seed not hex") << withLine("seed\t", "seed\t" + QByteArray(64, 'g')) << 2;

        // Draw lines refused before anything is computed; the first is well formed.
        const QByteArray hash(64, 'a');
        const QList<std::pair<const char *, QByteArray>> draws{
            {"well formed draw", "1\t2026\t5:1,3:2\t" + hash + "\t0\t5"},
            {"field missing", "1\t2026\t5:1,3:2\t" + hash + "\t0"},
            {"field more", "1\t2026\t5:1,3:2\t" + hash + "\t0\t5\t9"},
            {"prize not a pair", "1\t2026\t5,3:2\t" + hash + "\t0\t5"},
            {"weight 0", "1\t2026\t5:0,3:2\t" + hash + "\t0\t5"},
            {"negative weight", "1\t2026\t5:-4,3:2\t" + hash + "\t0\t5"},
            // An array of a hundred billion entries.
            {"weight beyond 16 bits", "1\t2026\t5:99999999999\t" + hash + "\t0\t5"},
            {"id beyond 16 bits", "1\t2026\t99999:1\t" + hash + "\t0\t5"},
            {"counter 0", "0\t2026\t5:1,3:2\t" + hash + "\t0\t5"},
            {"negative counter", "-1\t2026\t5:1,3:2\t" + hash + "\t0\t5"},
            {"counter beyond 64 bits", "18446744073709551616\t2026\t5:1\t" + hash + "\t0\t5"},
            {"index not a number", "1\t2026\t5:1,3:2\t" + hash + "\tx\t5"},
            {"short array hash", "1\t2026\t5:1,3:2\tabc\t0\t5"},
        };
        for (const auto &[name, fields] : draws) {
            QTest::newRow(name) << withLine("draw\t1\t", "draw\t" + fields)
                                << (fields == draws.first().second ? 1 : 2);
        }
    }
    void files()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        const QString file = dir.filePath("proof.txt");
        writeFile(file, content);
        QProcess p;
        p.start(m_python, {QStringLiteral(TAMSU_SOURCE_DIR "/tools/verify-draw.py"), file});
        QVERIFY2(p.waitForFinished(30000), "the verifier did not finish");
        const QString errors = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(!errors.contains("Traceback"), qPrintable(errors));
        QCOMPARE(p.exitCode(), exitCode);
        if (exitCode == 2)
            QVERIFY2(errors.contains("不是可读的抽奖校验文件"), qPrintable(errors));
    }

private:
    QString m_python;
};

QTEST_GUILESS_MAIN(ProofVerifierTest)

#include "tst_proofverifier.moc"
