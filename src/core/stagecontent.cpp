/*
 * Turns skin, prize and speed rows into named values for the draw stage. sendElements must run
 * before sendPrizes, because walking the LuckSkin rows fills the PrizeTemplates that decide which
 * prize pictures, names and messages are sent and in what style. Both loops report progress after
 * each row and stop early when the Sink's progress callback returns false.
 */
#include "core/stagecontent.h"

#include "core/files.h"
#include "data/recordset.h"
#include "core/payload.h"

namespace StageContent {

namespace {

// Names of the fixed elements are shorter than this; user elements are longer.
constexpr int fixedNameLimit = 11;
const QString prizeNameElement = QStringLiteral("txt_jpname");
const QString prizeMessageElement = QStringLiteral("txt_jxname");
const QString defaultPicture = QStringLiteral("Photos/User.jpg");

bool isVisible(const RecordSet &r)
{
    const QString column = QStringLiteral("isVisible");
    // Either reading may make the row visible, whether a nonzero number or text that parseBool
    // accepts.
    return r.integer(column) != 0 || Payload::parseBool(r.text(column));
}

int number(const RecordSet &r, const char *column)
{
    return int(r.integer(QLatin1String(column)));
}

// A fixed text element: the prize name or message box, whose style the prizes take.
void fixedText(const RecordSet &r, PrizeTemplates &t, const Sink &sink)
{
    const QString name = r.text(QStringLiteral("ObjName")).trimmed();
    // shown and style point at the template pair that the element's name selects, so one body
    // serves both fixed text boxes.
    bool *shown = nullptr;
    QString *style = nullptr;
    if (name == prizeNameElement) {
        shown = &t.showName;
        style = &t.nameStyle;
    } else if (name == prizeMessageElement) {
        shown = &t.showMessage;
        style = &t.messageStyle;
    } else {
        // Other short-named text rows send nothing and leave the templates as they were.
        return;
    }
    *shown = isVisible(r);
    // Only the box is sent, as vbAddJpBox. The style is kept even when the box is hidden.
    if (*shown)
        sink.send(QStringLiteral("vbAddJpBox"), Payload::format(Payload::prizeBoxFromRow(r, false)));
    *style = Payload::prizeTextStyle(r);
}

void fixedImage(const RecordSet &r, PrizeTemplates &t, const Sink &sink)
{
    t.showImage = isVisible(r);
    if (t.showImage)
        sink.send(QStringLiteral("vbAddJpBox"), Payload::format(Payload::prizeBoxFromRow(r, false)));
    t.imageStyle = Payload::prizeImageStyle(r);
}

void sendElement(const RecordSet &r, const QString &appPath, PrizeTemplates &t, const Sink &sink)
{
    const QString type = r.text(QStringLiteral("ObjType"));
    // Names shorter than fixedNameLimit mark the fixed prize elements. Longer names are user
    // elements, sent under their own type when visible. Any other ObjType sends nothing.
    const bool fixed = r.text(QStringLiteral("ObjName")).size() < fixedNameLimit;
    if (type == QLatin1String("vbAddTxt")) {
        if (fixed)
            fixedText(r, t, sink);
        else if (isVisible(r))
            sink.send(type, Payload::format(Payload::textFromRow(r)));
    } else if (type == QLatin1String("vbAddImg")) {
        if (fixed)
            fixedImage(r, t, sink);
        else if (isVisible(r))
            sink.send(type, Payload::format(Payload::imageFromRow(r, appPath)));
    } else if (type == QLatin1String("vbAddStxt")) {
        if (isVisible(r))
            sink.send(type, Payload::format(Payload::scrollTextFromRow(r)));
    } else if (type == QLatin1String("vbAddToolbar")) {
        if (isVisible(r))
            sink.send(type, Payload::format(Payload::toolbarFromRow(r)));
    }
}

} // namespace

int progressPercent(int i, int n)
{
    // No rows counts as finished.
    if (n <= 0)
        return 100;
    // Example: i 3, n 8 gives whole 37 and rest 4. Twice the rest equals n and 37 is odd, so the
    // result is 38. For i 1, n 8 it stays 12. qint64 keeps 100 * i from overflowing.
    const qint64 whole = qint64(100) * i / n;
    const qint64 twiceRest = 2 * (qint64(100) * i % n);
    if (twiceRest > n || (twiceRest == n && whole % 2 != 0))
        return int(whole + 1);
    return int(whole);
}

QString progressCaption(const QString &prefix, int i, int n)
{
    return prefix + QStringLiteral("(%1%)").arg(progressPercent(i, n));
}

bool sendElements(RecordSet rows, const QString &appPath, PrizeTemplates &templates,
                  const Sink &sink)
{
    const int n = rows.recordCount();
    // i counts from 1 in step with the rows, so the caption after the last row reads 100%.
    for (int i = 1; i <= n; ++i, rows.moveNext()) {
        sendElement(rows, appPath, templates, sink);
        if (!sink.progress(progressCaption(elementsCaption, i, n)))
            return false;
    }
    return true;
}

DrawSettings drawSettings(const RecordSet &r)
{
    DrawSettings s;
    s.bgType = number(r, "BgType");
    s.bgW = number(r, "BgW");
    s.bgH = number(r, "BgH");
    s.bgColor = r.text(QStringLiteral("BgColor"));
    s.bgImg = r.text(QStringLiteral("BgImg"));
    s.bgImgPos = number(r, "BgImgPos");
    s.bgImgView = number(r, "BgImgView");
    s.music = {number(r, "isBgMusic"),           number(r, "isStartMusic"),
               number(r, "isLuckMusic"),         r.text(QStringLiteral("BgMusic")),
               r.text(QStringLiteral("StartMusic")), r.text(QStringLiteral("LuckMusic"))};
    s.keys = {number(r, "StartKey"), number(r, "StopKey"), number(r, "ClearKey")};
    return s;
}

Variables backgroundVariables(const DrawSettings &s, const QString &appPath, QSize screen)
{
    // Colour and image are always both sent. Only autoSize depends on bgType.
    Variables v;
    v.append({QStringLiteral("setAsBgColor"),
              Payload::format(Payload::BackgroundColor{s.bgW, s.bgH, s.bgColor})});
    // The picture path keeps its stored "\"; the stage reads either separator.
    v.append({QStringLiteral("setAsBgImg"),
              Payload::format(Payload::BackgroundImage{appPath + s.bgImg, s.bgImgPos,
                                                       s.bgImgView, s.bgW, s.bgH})});
    // For example "1920|1080" for the screen size.
    if (s.bgType == 0) {
        v.append({QStringLiteral("autoSize"), QStringLiteral("%1|%2").arg(screen.width())
                                                  .arg(screen.height())});
    }
    return v;
}

QString prizePicturePath(const QString &appPath, const QString &storedPhoto)
{
    // A blank stored photo falls back to the default picture just as a missing file does.
    const QString photo = storedPhoto.trimmed();
    const QString path = toHostSeparators(appPath + photo);
    if (photo.isEmpty() || !FileExists(path))
        return toHostSeparators(appPath) + defaultPicture;
    return path;
}

bool sendPrizes(RecordSet rows, const PrizeTemplates &t, const QString &appPath,
                const Sink &sink, QList<int> &ids)
{
    const int n = rows.recordCount();
    for (int i = 1; i <= n; ++i, rows.moveNext()) {
        const int id = int(rows.integer(QStringLiteral("ID")));
        // The templates from sendElements decide each part. With all of them off, a prize sends
        // nothing.
        if (t.showImage) {
            const QString picture = prizePicturePath(appPath, rows.text(QStringLiteral("JPPhoto")));
            sink.send(QStringLiteral("vbAddJpImg"),
                      Payload::prizeImageRecord(id, t.imageStyle, picture));
        }
        if (t.showName) {
            sink.send(QStringLiteral("vbAddJpTxt"),
                      Payload::prizeTextRecord(QStringLiteral("JpLst_"), id, t.nameStyle,
                                               rows.text(QStringLiteral("JPName"))));
        }
        if (t.showMessage) {
            sink.send(QStringLiteral("vbAddMsgTxt"),
                      Payload::prizeTextRecord(QStringLiteral("MsgLst_"), id, t.messageStyle,
                                               rows.text(QStringLiteral("JXName"))));
        }
        // Every row's ID is collected even when nothing was sent for it. When loading stops, the
        // current prize is already in the list.
        ids.append(id);
        if (!sink.progress(progressCaption(prizesCaption, i, n)))
            return false;
    }
    return true;
}

QString speedValue(const RecordSet &rows)
{
    if (rows.isEmpty())
        return QStringLiteral("10");
    // Reads the current row only and inverts the scale: a stored Speed of 3 sends "7".
    return QString::number(10 - rows.integer(QStringLiteral("Speed")));
}

} // namespace StageContent
