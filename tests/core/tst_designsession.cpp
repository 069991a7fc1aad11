#include "core/design/backgroundstep.h"
#include "core/design/designdocument.h"
#include "core/design/designjournal.h"
#include "core/design/designsession.h"
#include "core/design/elementcommands.h"
#include "core/design/workingcopy.h"
#include "data/database.h"
#include "data/dberror.h"
#include "support/filebytes.h"
#include "support/outsidevictim.h"
#include "support/tempprogramfolder.h"

#include <QtTest>

#include <memory>

namespace
{

using Files = QMap<QString, QByteArray>;

// A program folder whose designer sessions can be killed: the objects go, the files stay.
struct Designer {
    TempProgramFolder folder;
    QString app = folder.path();
    Database db;
    std::unique_ptr<DesignDocument> doc;
    int questions = 0;

    // Opens a session as the window does; `answer` is given when the last one is offered back.
    DesignSession::Opening open(bool answer)
    {
        const DesignSession::Opening opening = DesignSession::open(app, [&] {
            ++questions;
            return answer;
        });
        db = Database::open(WorkingCopy::workPath(app));
        doc = std::make_unique<DesignDocument>(db, app);
        if (opening.continued)
            doc->files().resume();
        return opening;
    }
    QStringList save()
    {
        return DesignSession::save(db, WorkingCopy::designPath(app), doc->files());
    }
    void kill()
    {
        doc.reset();
        db.close();
    }

    QString chosen(const QString &name, const QByteArray &bytes) const
    {
        writeFile(folder.file(name), bytes);
        return folder.file(name);
    }
    QString src(const QString &name) const { return folder.file("Skin/Src/" + name); }
    // Every file in Skin/Src with its bytes.
    Files skinSrc() const
    {
        Files files;
        const QDir dir(folder.file("Skin/Src"));
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
            files.insert(name, bytesOf(dir.filePath(name)));
        return files;
    }
    // The rows of the saved design.
    QList<QVariantList> designRows() const
    {
        const Database design = Database::open(WorkingCopy::designPath(app));
        QList<QVariantList> rows;
        for (const char *table : {"BasicSet", "LuckSkin"})
            rows << design.query(QString("SELECT * FROM %1 ORDER BY 1").arg(table)).rows();
        return rows;
    }
    QString storedBackground() const
    {
        return Database::open(WorkingCopy::designPath(app))
            .query("SELECT BgImg FROM BasicSet")
            .value(0)
            .toString();
    }
    bool hasJournal() const { return QFileInfo::exists(DesignJournal::path(app)); }
    QStringList backups() const { return skinSrc().keys().filter(QRegularExpression("^bak_")); }
};

// A saved design with a picture element, then a session that replaces the background, adds a
// picture, deletes the saved picture element and is killed.
struct KilledSession : Designer {
    Files saved;
    QList<QVariantList> savedRows;
    QString keptPicture, addedPicture;

    KilledSession()
    {
        open(false);
        const QString kept = ElementCommands::addPicture(*doc, 0, chosen("kept.png", "kept"));
        keptPicture = doc->files().deleteOnDiscard().value(0).section('\\', -1);
        if (!save().isEmpty() || keptPicture.isEmpty())
            qFatal("the saved design could not be made");
        kill();
        saved = skinSrc();
        savedRows = designRows();

        open(false);
        applyBackground(*doc,
                        {1, "0x123456", 1024, 768, chosen("new.jpg", "new background"), 3, 0});
        ElementCommands::addPicture(*doc, 0, chosen("added.png", "added"));
        addedPicture = doc->files().deleteOnDiscard().value(0).section('\\', -1);
        ElementCommands::remove(*doc, kept);
        kill();
    }
};

// Journals no session writes, each with the check that nothing was followed.
void addHostileJournals()
{
    QTest::addColumn<QByteArray>("journal");
    QTest::addColumn<QString>("told");
    const QString damaged = "已损坏";
    QTest::newRow("not json") << QByteArray("{\"deleteOnSave\": [") << damaged;
    QTest::newRow("not an object") << QByteArray("[\"Skin\\\\Src\\\\sys_bg.jpg\"]") << damaged;
    QTest::newRow("list is a text")
        << QByteArray("{\"deleteOnDiscard\": \"Skin\\\\Src\\\\sys_bg.jpg\"}") << damaged;
    QTest::newRow("entry is a number") << QByteArray("{\"deleteOnDiscard\": [1]}") << damaged;
    QTest::newRow("backup is a list")
        << QByteArray("{\"backgroundBackup\": [\"Skin\\\\Src\\\\bak_sys_bg.jpg\"]}") << damaged;
    QTest::newRow("backup without bak_")
        << QByteArray("{\"backgroundBackup\": \"Skin\\\\Src\\\\sys_bg.jpg\"}") << "备份";
    QTest::newRow("backup in another folder")
        << QByteArray("{\"backgroundBackup\": \"Photos\\\\bak_sys_bg.jpg\"}") << "Skin\\Src";
}

} // namespace

class DesignSessionTest : public QObject
{
    Q_OBJECT

private slots:
    // After a kill the next opening asks. No: the saved design and its pictures exactly.
    // Yes: the session goes on with its lists, so saving keeps the new background and deletes
    // the deleted element's picture, and discarding ends as No does. No backup stays behind.
    void killedSessionRecovered_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("ending");
        QTest::newRow("no") << false << "";
        QTest::newRow("yes, then save") << true << "save";
        QTest::newRow("yes, then discard") << true << "discard";
    }
    void killedSessionRecovered()
    {
        QFETCH(bool, answer);
        QFETCH(QString, ending);
        KilledSession s;
        QCOMPARE(bytesOf(s.src("sys_bg.jpg")), QByteArray("new background"));
        QVERIFY(s.hasJournal());

        const DesignSession::Opening opening = s.open(answer);
        QCOMPARE(s.questions, 1);
        QCOMPARE(opening.continued, answer);
        QCOMPARE(opening.problems, QStringList());
        if (ending == "save")
            QCOMPARE(s.save(), QStringList());
        else if (ending == "discard")
            QCOMPARE(s.doc->files().discard(), QStringList());

        if (ending == "save") {
            QCOMPARE(s.storedBackground(), QString("Skin\\Src\\sys_bg.jpg"));
            QCOMPARE(bytesOf(s.src("sys_bg.jpg")), QByteArray("new background"));
            QVERIFY(!QFile::exists(s.src(s.keptPicture)));
            QCOMPARE(bytesOf(s.src(s.addedPicture)), QByteArray("added"));
            QVERIFY(s.designRows() != s.savedRows);
        } else {
            QCOMPARE(s.designRows(), s.savedRows);
            QCOMPARE(s.skinSrc(), s.saved);
        }
        QCOMPARE(s.backups(), QStringList());
        QVERIFY(!s.hasJournal());
    }

    // Killed while saving: once the design was written, the next opening finishes the save
    // without asking; before that, the session's work is offered as after any kill.
    void killedWhileSaving_data()
    {
        QTest::addColumn<bool>("designWritten");
        QTest::newRow("design written") << true;
        QTest::newRow("design not written") << false;
    }
    void killedWhileSaving()
    {
        QFETCH(bool, designWritten);
        KilledSession s;
        s.open(true);
        s.doc->files().beginSave();
        if (designWritten)
            WorkingCopy::save(s.db, WorkingCopy::designPath(s.app));
        s.kill();
        s.questions = 0;

        const DesignSession::Opening opening = s.open(false);
        QCOMPARE(s.questions, designWritten ? 0 : 1);
        QCOMPARE(opening.problems, QStringList());
        QCOMPARE(bytesOf(s.src("sys_bg.jpg")),
                 designWritten ? QByteArray("new background") : s.saved.value("sys_bg.jpg"));
        QCOMPARE(QFile::exists(s.src(s.keptPicture)), !designWritten);
        QCOMPARE(QFile::exists(s.src(s.addedPicture)), designWritten);
        QCOMPARE(s.backups(), QStringList());
        QVERIFY(!s.hasJournal());
    }

    // A picture whose adding was undone goes with the save, one still shown stays; a save that
    // fails keeps both and lists nothing more to delete.
    void undoneAdditionGoesWithTheSave_data()
    {
        QTest::addColumn<bool>("undone");
        QTest::addColumn<bool>("fails");
        QTest::newRow("shown") << false << false;
        QTest::newRow("undone") << true << false;
        QTest::newRow("undone, save fails") << true << true;
    }
    void undoneAdditionGoesWithTheSave()
    {
        QFETCH(bool, undone);
        QFETCH(bool, fails);
        Designer d;
        d.open(false);
        ElementCommands::addPicture(*d.doc, 0, d.chosen("added.png", "added"));
        const QString added = d.src(d.doc->files().deleteOnDiscard().value(0).section('\\', -1));
        if (undone)
            d.doc->undoStack().undo();
        const QString design = WorkingCopy::designPath(d.app);
        if (fails) {
            QVERIFY(QFile::remove(design));
            QVERIFY(QDir().mkpath(design + "/keep"));
            QVERIFY_THROWS_EXCEPTION(DbError, d.save());
            QVERIFY(d.doc->files().deleteOnSave().isEmpty());
            QVERIFY(!d.doc->files().saving());
        } else {
            QCOMPARE(d.save(), QStringList());
            QVERIFY(!d.hasJournal());
        }
        QCOMPARE(QFile::exists(added), !undone || fails);
    }

    // Only the lists are left (killed after closing dropped the working copy): the pictures
    // are put right without a question.
    void listsWithoutWorkingCopyPutRightQuietly()
    {
        KilledSession s;
        QVERIFY(QFile::remove(WorkingCopy::workPath(s.app)));
        s.open(true);
        QCOMPARE(s.questions, 0);
        QCOMPARE(s.skinSrc(), s.saved);
        QVERIFY(!s.hasJournal());
    }

    // A journal no session wrote is not followed: the saved pictures stay as they are, and
    // the opening says why.
    void hostileJournalFollowsNothing_data() { addHostileJournals(); }
    void hostileJournalFollowsNothing()
    {
        QFETCH(QByteArray, journal);
        QFETCH(QString, told);
        Designer d;
        const Files before = d.skinSrc();
        writeFile(DesignJournal::path(d.app), journal);
        const DesignSession::Opening opening = d.open(false);
        QVERIFY2(opening.problems.join('\n').contains(told),
                 qPrintable(opening.problems.join('\n')));
        QCOMPARE(d.skinSrc(), before);
        QVERIFY(!d.hasJournal());
    }

    // Entries leading out of Skin/Src, in every list and both ways a session ends, leave the
    // file outside whole; each is told about.
    void journalEntriesOutsideSkinSrcFollowNothing_data() { OutsideVictim::addForms(); }
    void journalEntriesOutsideSkinSrcFollowNothing()
    {
        QFETCH(QString, form);
        for (const char *list : {"deleteOnSave", "deleteOnDiscard", "backgroundBackup"}) {
            for (const bool saving : {false, true}) {
                Designer d;
                const OutsideVictim victim;
                const QString stored = victim.stored(form, d.app, "Skin\\Src");
                QJsonObject object{{"saving", saving}};
                object.insert(list, QString(list) == "backgroundBackup"
                                        ? QJsonValue(stored)
                                        : QJsonValue(QJsonArray{stored}));
                writeFile(DesignJournal::path(d.app), QJsonDocument(object).toJson());
                const QByteArray background = bytesOf(d.src("sys_bg.jpg"));

                const DesignSession::Opening opening = d.open(false);
                QVERIFY2(victim.whole(), list);
                QVERIFY2(!opening.problems.isEmpty(), list);
                QCOMPARE(bytesOf(d.src("sys_bg.jpg")), background);
            }
        }
    }

    // A journal that is a link is neither read nor written through.
    void linkedJournalIsNotFollowed()
    {
        Designer d;
        const OutsideVictim victim;
        QVERIFY(QFile::link(victim.path(), DesignJournal::path(d.app)));
        const DesignSession::Opening opening = d.open(false);
        QVERIFY(opening.problems.join('\n').contains("已损坏"));
        QVERIFY(d.doc->files().addDeleteOnSave("Skin\\Src\\x.png"));
        QVERIFY(victim.whole());
        const QFileInfo journal(DesignJournal::path(d.app));
        QVERIFY(journal.isFile() && !journal.isSymLink());
    }

    // A backup that is a link is never put back over the background.
    void linkedBackupIsNotPutBack()
    {
        Designer d;
        const OutsideVictim victim;
        const QByteArray background = bytesOf(d.src("sys_bg.jpg"));
        QVERIFY(QFile::link(victim.path(), d.src("bak_sys_bg.jpg")));
        writeFile(DesignJournal::path(d.app),
                  R"({"backgroundBackup": "Skin\\Src\\bak_sys_bg.jpg"})");
        const DesignSession::Opening opening = d.open(false);
        QVERIFY(victim.whole());
        QCOMPARE(bytesOf(d.src("sys_bg.jpg")), background);
        QVERIFY(QFileInfo(d.src("sys_bg.jpg")).isFile() &&
                !QFileInfo(d.src("sys_bg.jpg")).isSymLink());
        QVERIFY2(!opening.problems.isEmpty(), "not told");
    }
};

QTEST_GUILESS_MAIN(DesignSessionTest)
#include "tst_designsession.moc"
