/*
 * Loads a draw design and its prize list and sends them to the stage as name/value variables
 * through a Sink. `load` first checks the design database and reads BasicSet. Only then does it
 * clear the page. It sends the LuckSkin elements lowest ObjDepth first, keeping the prize
 * templates that the short-named elements give. Then come the background, a default seed element
 * for designs without one, one record set per JPList prize, the id list and the speed. Every
 * design-database read goes through readDesign, so its failures surface as DesignError naming the
 * file. A false from `sink.progress` ends the sequence early with outcome Stopped.
 */
#include "core/draw/stagecontent.h"

#include "core/design/designelements.h"
#include "core/draw/keytext.h"
#include "core/files/files.h"
#include "core/files/storedpath.h"
#include "core/payload/payload.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/defaultdesign.h"
#include "data/schema.h"

#include <QDir>

namespace StageContent
{

namespace
{

// Names of the fixed elements are shorter than this; user elements are longer.
constexpr int fixedNameLimit = 11;
// fixedText recognises this name and the next one only after trimming ObjName.
const QString prizeNameElement = QStringLiteral("txt_jpname");
const QString prizeMessageElement = QStringLiteral("txt_jxname");
// Fallback prize picture in the stored backslash form; prizePicturePath resolves it inside the
// Photos folder.
const QString defaultPicture = QStringLiteral("Photos\\User.jpg");

// The design tables the sequence reads.
const QStringList designTables{QStringLiteral("LuckSkin"), QStringLiteral("BasicSet"),
                               QStringLiteral("LuckSpeed")};
// Used both by checkDesign and by load, when BasicSet has no row or BasicSet::read gives nothing.
const QString noSettingsRow = QStringLiteral("缺少基本设置: 表 BasicSet 中没有记录");

// Always throws a DesignError whose text starts with the design file's path in native separators
// and ends with `what`. Being [[noreturn]], it can end a branch of a value-returning function.
[[noreturn]] void designFailure(const Database &skinDb, const QString &what)
{
    const QString file = QDir::toNativeSeparators(skinDb.handle().databaseName());
    throw DesignError(QStringLiteral("抽奖界面数据库 \"%1\" %2").arg(file, what));
}

// A read of the design database; its failure names the file.
template <typename Read> auto readDesign(const Database &skinDb, const Read &read)
{
    // Returns whatever `read` returns; only DbError and its subclasses are handled here, anything
    // else propagates untouched.
    try {
        return read();
    } catch (const DesignError &) {
        // DesignError is itself a DbError, so without this clause the next one would wrap it again
        // and the file name would appear twice.
        throw;
    } catch (const DbError &e) {
        designFailure(skinDb, QStringLiteral("无法读取: ") + e.description());
    }
}

bool isVisible(const RecordSet &r)
{
    const QString column = QStringLiteral("isVisible");
    // A row counts as shown when the column's integer value is non-zero or when Payload::parseBool
    // accepts its text, so numeric and textual stores both work.
    return r.integer(column) != 0 || Payload::parseBool(r.text(column));
}

bool carryOn(const Sink &sink, const QString &caption)
{
    // With no progress hook the loading never stops; otherwise the hook's answer decides.
    return !sink.progress || sink.progress(caption);
}

template <typename Hook, typename... Args> void call(const Hook &hook, const Args &...args)
{
    // Skips Sink members left empty; calling an empty std::function would throw
    // std::bad_function_call.
    if (hook)
        hook(args...);
}

// A fixed text element: the prize name or message box, whose style the prizes take.
void fixedText(const RecordSet &r, PrizeTemplates &t, const Sink &sink)
{
    const QString name = r.text(QStringLiteral("ObjName")).trimmed();
    bool *shown = nullptr;
    QString *style = nullptr;
    if (name == prizeNameElement) {
        shown = &t.showName;
        style = &t.nameStyle;
    } else if (name == prizeMessageElement) {
        shown = &t.showMessage;
        style = &t.messageStyle;
    } else {
        // Any other short-named text element is neither sent nor kept.
        return;
    }
    *shown = isVisible(r);
    // Visibility is stored before the check, so a hidden element still clears the flag that
    // sendPrizes reads.
    if (*shown) {
        // The slot the prizes' texts are fitted into, as the designer shows it.
        Payload::PrizeBoxElement box = Payload::prizeBoxFromRow(r, false);
        // The box keeps its position but takes the size DesignElements::textSlot gives for this
        // element.
        const QSize slot = DesignElements::textSlot(name, box.w, box.h);
        box.w = slot.width();
        box.h = slot.height();
        sink.send(QStringLiteral("vbAddJpBox"), Payload::format(box));
    }
    *style = Payload::prizeTextStyle(r);
}

void fixedImage(const RecordSet &r, PrizeTemplates &t, const Sink &sink)
{
    // Any short-named image element is taken as the prize picture template; its style is kept even
    // when it is hidden.
    t.showImage = isVisible(r);
    if (t.showImage)
        sink.send(QStringLiteral("vbAddJpBox"),
                  Payload::format(Payload::prizeBoxFromRow(r, false)));
    t.imageStyle = Payload::prizeImageStyle(r);
}

bool isSeedElement(const RecordSet &r)
{
    // Compared after trimming, and in sendElement before the name-length test, so the seed element
    // is recognised whatever its length.
    return r.text(QStringLiteral("ObjName")).trimmed() == DefaultDesign::seedElementName;
}

bool isWinnerElement(const RecordSet &r)
{
    return r.text(QStringLiteral("ObjName")).trimmed() == DefaultDesign::winnerElementName;
}

// Shown only after a claim with a participant, so only its look is kept.
void keepWinnerElement(const RecordSet &r, PrizeTemplates &t)
{
    // Reset first so that a hidden winner element leaves no template behind from an earlier row.
    t.winner.reset();
    if (!isVisible(r))
        return;
    Payload::TextElement e = Payload::textFromRow(r);
    // The name is set to the exact constant, so a row whose ObjName had spaces around it still
    // yields the name that WinnerText::cleared deletes by.
    e.name = DefaultDesign::winnerElementName;
    // The text stays empty here; WinnerText::shown puts the participant's caption in after a
    // claim.
    e.text.clear();
    t.winner = e;
}

void sendSeedElement(const RecordSet &r, const Sink &sink)
{
    // Nothing is sent when the row is hidden or when the sink carries no seed text; otherwise the
    // row's look goes out with seedText as its text.
    if (!isVisible(r) || sink.seedText.isEmpty())
        return;
    Payload::TextElement e = Payload::textFromRow(r);
    e.text = sink.seedText;
    sink.send(QStringLiteral("vbAddTxt"), Payload::format(e));
}

template <typename Element> Element withKeys(Element e, const BasicSet::Keys &keys)
{
    // Replaces key references in the element's text with the values from BasicSet's keys, via
    // KeyText::filled.
    e.text = KeyText::filled(e.text, keys);
    return e;
}

void sendElement(const RecordSet &r, const QString &appPath, const BasicSet::Keys &keys,
                 PrizeTemplates &t, const Sink &sink)
{
    const QString type = r.text(QStringLiteral("ObjType"));
    // The untrimmed length decides. For example, "txt_jpname" has 10 characters, so it is fixed,
    // while any name of 11 or more is an ordinary user element.
    const bool fixed = r.text(QStringLiteral("ObjName")).size() < fixedNameLimit;
    // The seed and winner tests come first, then fixed templates, then ordinary visible text with
    // its keys filled. Rows of any other ObjType are ignored.
    if (type == QLatin1String("vbAddTxt")) {
        if (isSeedElement(r))
            sendSeedElement(r, sink);
        else if (isWinnerElement(r))
            keepWinnerElement(r, t);
        else if (fixed)
            fixedText(r, t, sink);
        else if (isVisible(r))
            sink.send(type, Payload::format(withKeys(Payload::textFromRow(r), keys)));
    } else if (type == QLatin1String("vbAddImg")) {
        // Ordinary images are resolved against appPath by Payload::imageFromRow and get no key
        // filling.
        if (fixed)
            fixedImage(r, t, sink);
        else if (isVisible(r))
            sink.send(type, Payload::format(Payload::imageFromRow(r, appPath)));
    } else if (type == QLatin1String("vbAddStxt")) {
        // Scrolling text gets its keys filled like plain text; toolbars are sent as they are.
        if (isVisible(r))
            sink.send(type, Payload::format(withKeys(Payload::scrollTextFromRow(r), keys)));
    } else if (type == QLatin1String("vbAddToolbar")) {
        if (isVisible(r))
            sink.send(type, Payload::format(Payload::toolbarFromRow(r)));
    }
}

// Designs made before the seed element existed have no row for it.
bool hasSeedElement(RecordSet rows)
{
    // Walks from the record set's current position to its end and stops at the first seed row.
    for (; !rows.eof(); rows.moveNext()) {
        if (isSeedElement(rows))
            return true;
    }
    return false;
}

} // namespace

int progressPercent(int i, int n)
{
    // With no items the progress counts as complete.
    if (n <= 0)
        return 100;
    // 64-bit arithmetic keeps 100 * i from overflowing int. The quotient and remainder are kept
    // apart so the rounding needs no floating point.
    const qint64 whole = qint64(100) * i / n;
    const qint64 twiceRest = 2 * (qint64(100) * i % n);
    // Rounds half to even. For n = 8, i = 1 gives 12 remainder 4; twiceRest 8 equals n and 12 is
    // even, so 12. For i = 3 it gives 37 remainder 4, and 37 is odd, so 38. For n = 3, i = 2 gives
    // 66 remainder 2; 4 > 3, so 67.
    if (twiceRest > n || (twiceRest == n && whole % 2 != 0))
        return int(whole + 1);
    return int(whole);
}

void checkDesign(const Database &skinDb)
{
    QStringList missing;
    // All missing tables are collected in one read and reported together, joined in one message.
    readDesign(skinDb, [&] { missing = Schema::missingTables(skinDb, designTables); });
    if (!missing.isEmpty())
        designFailure(skinDb, QStringLiteral("缺少表 ") + missing.join(QStringLiteral("、")));
    // Runs only once the tables exist, since querying BasicSet would otherwise fail with a plainer
    // read error.
    const bool hasRow = readDesign(skinDb, [&] {
        return !skinDb.query(QStringLiteral("SELECT 1 FROM BasicSet LIMIT 1")).isEmpty();
    });
    if (!hasRow)
        designFailure(skinDb, noSettingsRow);
}

QString progressCaption(const QString &prefix, int i, int n)
{
    // For example, prefix + "(38%)" for i = 3 and n = 8.
    return prefix + QStringLiteral("(%1%)").arg(progressPercent(i, n));
}

bool sendElements(RecordSet rows, const QString &appPath, const BasicSet::Keys &keys,
                  PrizeTemplates &templates, const Sink &sink)
{
    const int n = rows.recordCount();
    // Row i is 1-based and is sent before progress is asked, so the last caption shows 100%. A
    // stop returns only after the current row went out.
    for (int i = 1; i <= n; ++i, rows.moveNext()) {
        sendElement(rows, appPath, keys, templates, sink);
        if (!carryOn(sink, progressCaption(elementsCaption, i, n)))
            return false;
    }
    return true;
}

Variables backgroundVariables(const BasicSet::Background &b, const QString &appPath, QSize screen)
{
    Variables v;
    // The colour and the image are always sent, in this order.
    v.append({QStringLiteral("setAsBgColor"),
              Payload::format(Payload::BackgroundColor{b.width, b.height, b.color})});
    // The stored picture is resolved in the Skin/Src folder by StoredPath::hostFileOrNote.
    const QString picture =
        StoredPath::hostFileOrNote(appPath, b.picture, StoredPath::Folder::SkinSrc);
    v.append({QStringLiteral("setAsBgImg"),
              Payload::format(Payload::BackgroundImage{picture, b.picturePosition, b.pictureView,
                                                       b.width, b.height})});
    // Only background type 0 gets "autoSize", carrying the screen as "width|height", for example
    // "1920|1080".
    if (b.type == 0) {
        v.append({QStringLiteral("autoSize"),
                  QStringLiteral("%1|%2").arg(screen.width()).arg(screen.height())});
    }
    return v;
}

QString prizePicturePath(const QString &appPath, const QString &storedPhoto)
{
    using StoredPath::Folder;
    const QString path = StoredPath::hostFileOrNote(appPath, storedPhoto, Folder::Photos);
    // FileExists is false for an empty path, so an unresolvable stored photo falls back to the
    // default picture, resolved the same way.
    return FileExists(path) ? path : StoredPath::hostFile(appPath, defaultPicture, Folder::Photos);
}

bool sendPrizes(RecordSet rows, const PrizeTemplates &t, const QString &appPath, const Sink &sink,
                QList<int> &ids)
{
    const int n = rows.recordCount();
    for (int i = 1; i <= n; ++i, rows.moveNext()) {
        // ID is narrowed to int and used both in the stage records and in the returned list.
        const int id = int(rows.integer(QStringLiteral("ID")));
        if (t.showImage) {
            // The picture is resolved only when the image template is shown.
            const QString picture = prizePicturePath(appPath, rows.text(QStringLiteral("JPPhoto")));
            sink.send(QStringLiteral("vbAddJpImg"),
                      Payload::prizeImageRecord(id, t.imageStyle, picture));
        }
        if (t.showName) {
            // Name and message records are told apart by the "JpLst_" and "MsgLst_" prefixes
            // passed to Payload::prizeTextRecord.
            sink.send(QStringLiteral("vbAddJpTxt"),
                      Payload::prizeTextRecord(QStringLiteral("JpLst_"), id, t.nameStyle,
                                               rows.text(QStringLiteral("JPName"))));
        }
        if (t.showMessage) {
            sink.send(QStringLiteral("vbAddMsgTxt"),
                      Payload::prizeTextRecord(QStringLiteral("MsgLst_"), id, t.messageStyle,
                                               rows.text(QStringLiteral("JXName"))));
        }
        // Appended even when no template is shown and before progress is asked, so after a stop
        // `ids` still holds every row handled so far.
        ids.append(id);
        if (!carryOn(sink, progressCaption(prizesCaption, i, n)))
            return false;
    }
    return true;
}

QString speedValue(const RecordSet &rows)
{
    // With no LuckSpeed row the value is "10".
    if (rows.isEmpty())
        return QStringLiteral("10");
    // Speed is subtracted from 10 with no bound; for example, Speed 3 gives "7" and Speed 12 gives
    // "-2".
    return QString::number(10 - rows.integer(QStringLiteral("Speed")));
}

Loaded load(const Database &skinDb, const Database &mainDb, const QString &appPath, QSize screen,
            const Sink &sink)
{
    Loaded loaded;
    // The caption goes out before any checks, so it shows even when the design turns out to be
    // unusable.
    call(sink.caption, elementsCaption);
    // Throws before the page is cleared, so a bad design leaves the stage as it was.
    checkDesign(skinDb);
    // Read before the elements: their texts name the keys.
    const std::optional<BasicSet> settings =
        readDesign(skinDb, [&] { return BasicSet::read(skinDb); });
    // An empty BasicSet::read result is reported like a missing row, even though checkDesign found
    // one.
    if (!settings)
        designFailure(skinDb, noSettingsRow);
    // Clears the page only after every check passed and the settings were read.
    sink.send(QStringLiteral("ClsPage"), QStringLiteral("yes"));
    PrizeTemplates templates;
    const RecordSet elements = readDesign(skinDb, [&] {
        return skinDb.query(QStringLiteral("SELECT * FROM LuckSkin ORDER BY ObjDepth ASC"));
    });
    // A stop here returns the default Stopped outcome, with no settings, winner element or ids
    // filled.
    if (!sendElements(elements, appPath, settings->keys, templates, sink))
        return loaded;

    call(sink.caption, backgroundCaption);
    // Settings and the winner template reach Loaded only once every element was sent.
    loaded.settings = *settings;
    loaded.winnerElement = templates.winner;
    // Called before the background variables go out, so the window can size the stage first.
    call(sink.settingsRead, loaded.settings);
    for (const auto &[name, value] : backgroundVariables(settings->background, appPath, screen))
        sink.send(name, value);
    // Designs without a seed row get DefaultDesign's row, sized by the background height. It goes
    // through sendSeedElement, so seedText and visibility rules apply to it as well.
    if (!hasSeedElement(elements)) {
        sendSeedElement(RecordSet(DefaultDesign::elementColumns(),
                                  {DefaultDesign::seedElementRow(settings->background.height)}),
                        sink);
    }

    call(sink.prizesStart);
    // The main database is queried directly rather than through readDesign, so its failures
    // propagate as plain DbError.
    const RecordSet prizes =
        mainDb.query(QStringLiteral("SELECT * FROM JPList ORDER BY OrderNum DESC"));
    // Without prizes the elements and background are already on the stage, but no id list or speed
    // is sent.
    if (prizes.isEmpty()) {
        loaded.outcome = Loaded::Outcome::NoPrizes;
        return loaded;
    }
    // A stop leaves the outcome Stopped, with the ids sent so far in `loaded.prizeIds`.
    if (!sendPrizes(prizes, templates, appPath, sink, loaded.prizeIds))
        return loaded;
    call(sink.prizesSent, loaded.prizeIds);
    // The id list follows the prize records, in the order they were sent: highest OrderNum first.
    sink.send(QStringLiteral("vbAddLstArr"), Payload::formatIds(loaded.prizeIds));

    // Read through readDesign, so a failure here is a DesignError even though prizes were already
    // sent.
    const RecordSet speed = readDesign(
        skinDb, [&] { return skinDb.query(QStringLiteral("SELECT * FROM LuckSpeed LIMIT 1")); });
    sink.send(QStringLiteral("vbAddSpeed"), speedValue(speed));
    // Complete is set only here, after every step ran.
    loaded.outcome = Loaded::Outcome::Complete;
    return loaded;
}

} // namespace StageContent
