#include "designer.h"

#include "core/design/designdocument.h"
#include "designer/designpanels.h"
#include "designer/frmsetdesign.h"
#include "scene/textitem.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

// Editing the design in the window with its real canvas: the commands, the panels and the
// background dialog, each change one undo step over the working copy.
class DesignEditingTest : public QObject
{
    Q_OBJECT

    static QString textOnCanvas(const Designer &d, const QString &name)
    {
        auto *item = qgraphicsitem_cast<TextItem *>(d.canvas()->elements().item(name));
        return item ? item->record().text : QString();
    }

private slots:
    // A new text is selected at once; typing into its content stores "|" as "ｌ" and shows it;
    // undo takes the typing back, then the text itself; redo brings both again.
    void addTextAndType()
    {
        Designer d;
        QVERIFY(d.open());
        QVERIFY(d.action("cmdAddText")->isEnabled());
        d.trigger("cmdAddText");
        const QStringList added = d.namesStartingWith("txt_");
        const QString name = d.window->SelectedName();
        QCOMPARE(name.size(), 20);
        QVERIFY(added.contains(name));
        QVERIFY(d.control<QGroupBox>("frmTxt")->isVisibleTo(d.window));
        auto *content = d.control<QPlainTextEdit>("txtContent");
        QCOMPARE(content->toPlainText(), QStringLiteral("请点击这里在右边输入文字"));

        content->setPlainText(QStringLiteral("a|b 🎉 \"引号\""));
        QCOMPARE(d.column(name, "fTxt").toString(), QStringLiteral("aｌb 🎉 \"引号\""));
        QCOMPARE(textOnCanvas(d, name), QStringLiteral("aｌb 🎉 \"引号\""));

        QTest::keyClick(d.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(d.column(name, "fTxt").toString(), QStringLiteral("请点击这里在右边输入文字"));
        QTest::keyClick(d.window, Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QVERIFY(!d.column(name, "fTxt").isValid());
        QVERIFY(!d.canvas()->elements().item(name));
        QTest::keyClick(d.window, Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(d.window, Qt::Key_Y, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(textOnCanvas(d, name), QStringLiteral("aｌb 🎉 \"引号\""));
    }

    // Copy and paste from the keyboard on the canvas, the system elements' refusals, and what
    // the selection allows.
    void copyPasteDeleteFromKeyboard()
    {
        Designer d;
        QVERIFY(d.open());
        d.click({960, 80}); // the title text
        const QString title = d.window->SelectedName();
        QCOMPARE(title, QStringLiteral("txt_defaulttitle0001"));
        QVERIFY(d.action("cmdCopy")->isEnabled());
        QVERIFY(!d.action("cmdPaste")->isEnabled());
        QTest::keyClick(d.viewport(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(d.window->ClipboardName(), title);

        d.click({100, 700}); // the background only
        QVERIFY(d.window->SelectedName().isEmpty());
        QVERIFY(d.action("cmdPaste")->isEnabled());
        QTest::mouseMove(d.viewport(), d.at({300, 400}));
        QMouseEvent move(QEvent::MouseMove, d.at({300, 400}),
                         d.viewport()->mapToGlobal(d.at({300, 400})), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(d.viewport(), &move);
        QTest::keyClick(d.viewport(), Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        const QStringList texts = d.namesStartingWith("txt_");
        QString copy;
        for (const QString &n : texts) {
            if (n.size() == 20 && n != title)
                copy = n;
        }
        QVERIFY(!copy.isEmpty());
        QCOMPARE(d.stored(copy).mid(0, 2), QList<qint64>({300, 400}));
        QCOMPARE(d.column(copy, "fTxt"), d.column(title, "fTxt"));

        d.click({700, 700}); // the prize name, a system text
        QCOMPARE(d.window->SelectedName(), QStringLiteral("txt_jpname"));
        QVERIFY(!d.action("cmdCopy")->isEnabled());
        QVERIFY(!d.action("cmdDelete")->isEnabled());
        QVERIFY(d.action("cmdUp")->isEnabled());
        QTest::keyClick(d.viewport(), Qt::Key_Delete);
        QCOMPARE(d.dialogs.lastText(), QStringLiteral("系统变量不能删除!"));
        QVERIFY(d.column("txt_jpname", "ObjName").isValid());

        d.click(d.placeOf(copy) + QPointF(20, 20));
        QCOMPARE(d.window->SelectedName(), copy);
        QTest::keyClick(d.viewport(), Qt::Key_Delete);
        QCoreApplication::processEvents();
        QVERIFY(!d.column(copy, "ObjName").isValid());
        QVERIFY(!d.canvas()->elements().item(copy));
    }

    // A picture is copied into the design's folder and dropped again on discard; a file that
    // is no picture is refused; the reflection doubles the stored height, undo halves it.
    void pictures()
    {
        Designer d;
        QVERIFY(d.open());
        const QString notPicture = d.folder.file("notes.png");
        QFile f(notPicture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        d.dialogs.fileNames.enqueue(notPicture);
        d.trigger("cmdAddPicture");
        QCOMPARE(d.dialogs.fileDialogTitles.last(), QStringLiteral("选择图片元素的图片"));
        QVERIFY(d.dialogs.lastText().contains(QStringLiteral("不是可以读取的图片")));
        QVERIFY(d.namesStartingWith("img_").size() == 1);

        const QString photo = d.folder.file("photo.png");
        QImage image(120, 60, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(photo));
        d.dialogs.fileNames.enqueue(photo);
        d.trigger("cmdAddPicture");
        const QString name = d.window->SelectedName();
        QVERIFY(name.startsWith("img_"));
        const QString stored = d.column(name, "ImgPath").toString();
        QVERIFY(stored.startsWith("Skin\\Src\\img"));
        QVERIFY(stored.endsWith(".png"));
        const QString copied = hostPath(stored, StoredPath::Folder::SkinSrc);
        QVERIFY(QFile::exists(copied));

        QVERIFY(d.control<QGroupBox>("ifmImg")->isVisibleTo(d.window));
        // The size as the canvas reports it once it has drawn the picture.
        emit d.canvas()->command("ObjChang", name + "|50|50|120|60|9");
        QCoreApplication::processEvents();
        d.control<QCheckBox>("chkFilter")->click();
        QCOMPARE(d.column(name, "ObjH").toInt(), 120);
        QCOMPARE(d.column(name, "isImgFilter").toString(), QStringLiteral("true"));
        QTest::keyClick(d.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(d.column(name, "ObjH").toInt(), 60);

        // A slider moved with the keyboard stores its value too.
        auto *alpha = d.control<QSlider>("imgAlpha");
        alpha->setFocus();
        QTest::keyClick(alpha, Qt::Key_Left);
        QCOMPARE(d.column(name, "ObjAlpha").toInt(), 95);

        d.dialogs.answers.enqueue(QMessageBox::No);
        d.window->close();
        QVERIFY(!QFile::exists(copied));
    }

    // The general panel: a typed X is stored when the box is left and the canvas follows.
    void generalPanel()
    {
        Designer d;
        QVERIFY(d.open());
        d.click({1510, 930});
        QCOMPARE(d.window->SelectedName(), QStringLiteral("sst_tool"));
        auto *x = d.control<QLineEdit>("txtX");
        x->setFocus();
        x->selectAll();
        QTest::keyClicks(x, "12a");
        QCOMPARE(x->text(), QStringLiteral("12"));
        QTest::keyClick(x, Qt::Key_Return);
        QCOMPARE(d.stored("sst_tool").value(0), 12);
        QCOMPARE(d.placeOf("sst_tool").x(), 12.0);
    }

    // The background dialog from the window: its colour reaches the working copy and the
    // canvas, undo puts the old one back.
    void backgroundDialog()
    {
        Designer d;
        QVERIFY(d.open());
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<frmSetDesign *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            seen = true;
            d.dialogs.colors.enqueue(QColor(0x12, 0x34, 0x56));
            dialog->chooseColor();
            dialog->cmdSave->click();
        });
        d.trigger("cmdBackground");
        QVERIFY(seen);
        Database work = Database::open(d.workFile());
        QCOMPARE(work.query("SELECT BgColor FROM BasicSet").text("BgColor"),
                 QStringLiteral("0x123456"));
        QVERIFY(d.window->DesignModified());
        QVERIFY(d.action("cmdUndo")->isEnabled());
        d.trigger("cmdUndo");
        QCOMPARE(work.query("SELECT BgColor FROM BasicSet").text("BgColor"),
                 QStringLiteral("0x8B0000"));
    }
};

QTEST_MAIN(DesignEditingTest)
#include "tst_designediting.moc"
