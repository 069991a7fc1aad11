#include "core/design/backgroundstep.h"
#include "core/design/designdocument.h"
#include "core/design/workingcopy.h"
#include "core/files/storedpath.h"
#include "data/dberror.h"
#include "support/filebytes.h"
#include "support/outsidevictim.h"
#include "support/tempprogramfolder.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace
{

// A program folder with the designer's working copy open in a document.
struct Fixture {
    TempProgramFolder folder;
    Database db;
    std::unique_ptr<DesignDocument> doc;
    QByteArray originalPicture;

    Fixture()
    {
        WorkingCopy::make(WorkingCopy::designPath(folder.path()),
                          WorkingCopy::workPath(folder.path()));
        db = Database::open(WorkingCopy::workPath(folder.path()));
        doc = std::make_unique<DesignDocument>(db, folder.path());
        originalPicture = bytesOf(src("sys_bg.jpg"));
        if (originalPicture.isEmpty())
            qFatal("the program folder has no background picture");
    }

    QString src(const QString &name) const { return folder.file("Skin/Src/" + name); }

    // A file outside the program's folders, as a file dialog would give it.
    QString chosen(const QString &name, const QByteArray &bytes) const
    {
        writeFile(folder.file(name), bytes);
        return folder.file(name);
    }

    QVariantList row() const
    {
        const RecordSet r = db.query("SELECT ID, BgType, BgColor, BgW, BgH, BgImg, BgImgPos,"
                                     " BgImgView FROM BasicSet");
        if (r.recordCount() != 1)
            return {r.recordCount()};
        QVariantList values;
        for (int i = 0; i < r.columns().size(); ++i)
            values << r.value(i).toString();
        return values;
    }

    static BackgroundChoice choice(const QString &picture)
    {
        return {1, "0x123456", 1024, 768, picture, 3, 0};
    }
};

QVariantList rowOf(int id, const BackgroundChoice &c, const QString &stored)
{
    QVariantList values{id, c.type, c.color, c.width, c.height, stored, c.position, c.view};
    for (QVariant &v : values)
        v = v.toString();
    return values;
}

} // namespace

class BackgroundStepTest : public QObject
{
    Q_OBJECT

private slots:
    // A new picture takes the sys_bg name with its extension; undo puts back the row and the
    // file's old content (or removes a file the step made), redo the new ones.
    void pictureStoredUndoneAndRedone_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::newRow("new file") << ".png";
        QTest::newRow("over the old picture") << ".jpg";
    }
    void pictureStoredUndoneAndRedone()
    {
        QFETCH(QString, extension);
        Fixture f;
        const QVariantList original = f.row();
        const QString target = f.src("sys_bg" + extension);
        const QByteArray before = bytesOf(target);
        const BackgroundChoice c = Fixture::choice(f.chosen("pick" + extension, "new picture"));
        QSignalSpy background(f.doc.get(), &DesignDocument::backgroundChanged);
        QSignalSpy changed(f.doc.get(), &DesignDocument::changed);

        applyBackground(*f.doc, c);
        const QVariantList applied = rowOf(1, c, "Skin\\Src\\sys_bg" + extension);
        QCOMPARE(f.row(), applied);
        QCOMPARE(bytesOf(target), QByteArray("new picture"));
        QCOMPARE(background.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.doc->undoStack().count(), 1);

        f.doc->undoStack().undo();
        QCOMPARE(f.row(), original);
        QCOMPARE(QFile::exists(target), !before.isEmpty());
        QCOMPARE(bytesOf(target), before);
        QCOMPARE(background.count(), 2);

        f.doc->undoStack().redo();
        QCOMPARE(f.row(), applied);
        QCOMPARE(bytesOf(target), QByteArray("new picture"));
        QCOMPARE(background.count(), 3);
    }

    // The backup holds the picture the design had, however often the background is replaced,
    // so discarding the session restores it and removes what the session made.
    void backupMadeOnceAndRestoredOnDiscard()
    {
        Fixture f;
        const QString backup = f.src("bak_sys_bg.jpg");
        applyBackground(*f.doc, Fixture::choice(f.chosen("a.jpg", "first")));
        QCOMPARE(f.doc->files().backgroundBackup(), QString("Skin\\Src\\bak_sys_bg.jpg"));
        QCOMPARE(bytesOf(backup), f.originalPicture);

        applyBackground(*f.doc, Fixture::choice(f.chosen("b.jpg", "second")));
        applyBackground(*f.doc, Fixture::choice(f.chosen("c.png", "third")));
        applyBackground(*f.doc, Fixture::choice(f.chosen("d.png", "fourth")));
        QCOMPARE(bytesOf(backup), f.originalPicture);
        QCOMPARE(bytesOf(f.src("sys_bg.jpg")), QByteArray("second"));

        QVERIFY(f.doc->files().discard().isEmpty());
        QCOMPARE(bytesOf(f.src("sys_bg.jpg")), f.originalPicture);
        QVERIFY(!QFile::exists(backup));
        QVERIFY(!QFile::exists(f.src("sys_bg.png")));
    }

    // After a save the saved picture is the one to keep: the next change backs it up again.
    void backupAgainAfterSave()
    {
        Fixture f;
        applyBackground(*f.doc, Fixture::choice(f.chosen("a.jpg", "saved")));
        f.doc->files().commitSave();
        applyBackground(*f.doc, Fixture::choice(f.chosen("b.jpg", "later")));
        QCOMPARE(bytesOf(f.src("bak_sys_bg.jpg")), QByteArray("saved"));
    }

    // Keeping the stored picture copies it onto itself; no picture, or one that has gone,
    // stores none.
    void keptMissingAndNoPicture_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("stored");
        QTest::newRow("kept") << "Skin/Src/sys_bg.jpg"
                              << "Skin\\Src\\sys_bg.jpg";
        QTest::newRow("none") << ""
                              << "";
        QTest::newRow("gone") << "gone.png"
                              << "";
    }
    void keptMissingAndNoPicture()
    {
        QFETCH(QString, picture);
        QFETCH(QString, stored);
        Fixture f;
        const BackgroundChoice c = Fixture::choice(picture.isEmpty() ? "" : f.folder.file(picture));
        applyBackground(*f.doc, c);
        QCOMPARE(f.row(), rowOf(1, c, stored));
        QCOMPARE(bytesOf(f.src("sys_bg.jpg")), f.originalPicture);
        QVERIFY(!QFile::exists(f.src("sys_bg.png")));
    }

    // A stored background that leads out of Skin/Src is never read, backed up, renamed or
    // written: applying, undoing, redoing and discarding leave the file outside whole and
    // nothing beside it.
    void storedPictureOutsideSkinSrcIsLeftAlone_data() { OutsideVictim::addForms(); }
    void storedPictureOutsideSkinSrcIsLeftAlone()
    {
        QFETCH(QString, form);
        Fixture f;
        const OutsideVictim victim;
        const QString stored = victim.stored(form, f.folder.path(), "Skin\\Src");
        f.db.exec("UPDATE BasicSet SET BgImg = ?", {stored});
        applyBackground(*f.doc, Fixture::choice(f.chosen("pick.png", "new picture")));
        QVERIFY(victim.whole());
        QVERIFY(f.doc->files().backgroundBackup().isEmpty());
        QCOMPARE(bytesOf(f.src("sys_bg.png")), QByteArray("new picture"));
        f.doc->undoStack().undo();
        f.doc->undoStack().redo();
        QVERIFY(victim.whole());
        QVERIFY(f.doc->files().discard().isEmpty());
        QVERIFY(victim.whole());
        QVERIFY(!QFile::exists(f.src("sys_bg.png")));
    }

    // A chosen file whose last four characters are no part of a plain file name is refused
    // with the rule's message, and nothing changes.
    void unusablePictureNameIsRefused()
    {
        Fixture f;
        const QVariantList original = f.row();
        const BackgroundChoice c = Fixture::choice(f.chosen("pick.jp|", "new"));
        try {
            applyBackground(*f.doc, c);
            QFAIL("no error");
        } catch (const DbError &e) {
            QCOMPARE(e.description(), StoredPath::refusedMessage("Skin\\Src\\sys_bg.jp|",
                                                                 StoredPath::Folder::SkinSrc));
        }
        QCOMPARE(f.row(), original);
        QVERIFY(f.doc->files().isEmpty());
    }

    // A copy that cannot be made changes nothing: no row, no file, no backup, no step.
    void failedCopyChangesNothing()
    {
        Fixture f;
        QVERIFY(QDir().mkpath(f.src("sys_bg.png")));
        const QVariantList original = f.row();
        QSignalSpy background(f.doc.get(), &DesignDocument::backgroundChanged);
        try {
            applyBackground(*f.doc, Fixture::choice(f.chosen("pick.png", "new")));
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY(e.description().contains(f.src("sys_bg.png")));
        }
        QCOMPARE(f.row(), original);
        QCOMPARE(bytesOf(f.src("sys_bg.jpg")), f.originalPicture);
        QVERIFY(!QFile::exists(f.src("bak_sys_bg.jpg")));
        QVERIFY(f.doc->files().isEmpty());
        QCOMPARE(f.doc->undoStack().count(), 0);
        QCOMPARE(background.count(), 0);
    }

    // A design without the row gets one; undo takes it away and redo brings the same back.
    void missingRowInsertedAndUndone()
    {
        Fixture f;
        f.db.exec("DELETE FROM BasicSet");
        const BackgroundChoice c = Fixture::choice({});
        applyBackground(*f.doc, c);
        const QVariantList inserted = f.row();
        QCOMPARE(inserted.size(), 8);
        QCOMPARE(inserted.mid(1), rowOf(0, c, "").mid(1));
        f.doc->undoStack().undo();
        QCOMPARE(f.row(), QVariantList{0});
        f.doc->undoStack().redo();
        QCOMPARE(f.row(), inserted);
    }
};

QTEST_GUILESS_MAIN(BackgroundStepTest)
#include "tst_backgroundstep.moc"
