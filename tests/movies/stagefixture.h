#pragma once

// Loads a stage the way the draw window does: the design of the program folder's skin
// database, its background and a list of prizes, as the variables of the load sequence.

#include "ui/session.h"
#include "data/database.h"
#include "scene/animationclock.h"
#include "core/payload.h"
#include "movies/stagemovie.h"
#include "movies/stageview.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace StageFixture {

struct Prize
{
    int id;
    QString name;
    QString message;
    QString photo; // a path relative to the program folder; empty for the default picture
};

using Variables = QList<QPair<QString, QString>>;

inline bool isVisible(const RecordSet &row)
{
    const QVariant v = row.value(QStringLiteral("isVisible"));
    return v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v.toInt() != 0;
}

// The element and background variables for the design in Skin/sdb.db, with the prize
// templates kept the way the window keeps them.
struct Design
{
    Variables variables;
    QString nameStyle, messageStyle, imageStyle;
    bool showName = false, showMessage = false, showImage = false;
};

inline Design designVariables(const QSize &screen)
{
    using namespace Payload;
    Design d;
    Database skin = Database::open(session().SkinDbConnStr);
    const QString box = QStringLiteral("vbAddJpBox");
    RecordSet r = skin.query(QStringLiteral("SELECT * FROM LuckSkin ORDER BY ObjDepth ASC"));
    for (; !r.eof(); r.moveNext()) {
        const QString type = r.text(QStringLiteral("ObjType"));
        const QString name = r.text(QStringLiteral("ObjName"));
        const bool visible = isVisible(r);
        const bool fixed = name.size() < 11;
        if (type == QLatin1String("vbAddTxt") && fixed) {
            const bool isName = name.trimmed() == QLatin1String("txt_jpname");
            if (!isName && name.trimmed() != QLatin1String("txt_jxname"))
                continue;
            (isName ? d.nameStyle : d.messageStyle) = prizeTextStyle(r);
            (isName ? d.showName : d.showMessage) = visible;
            if (visible)
                d.variables << qMakePair(box, format(prizeBoxFromRow(r, false)));
        } else if (type == QLatin1String("vbAddTxt") && visible) {
            d.variables << qMakePair(type, format(textFromRow(r)));
        } else if (type == QLatin1String("vbAddImg") && fixed) {
            d.imageStyle = prizeImageStyle(r);
            d.showImage = visible;
            if (visible)
                d.variables << qMakePair(box, format(prizeBoxFromRow(r, false)));
        } else if (type == QLatin1String("vbAddImg") && visible) {
            ImageElement e = imageFromRow(r, session().AppPath);
            e.path.replace(QLatin1Char('\\'), QLatin1Char('/'));
            d.variables << qMakePair(type, format(e));
        } else if (type == QLatin1String("vbAddStxt") && visible) {
            d.variables << qMakePair(type, format(scrollTextFromRow(r)));
        } else if (type == QLatin1String("vbAddToolbar") && visible) {
            d.variables << qMakePair(type, format(toolbarFromRow(r)));
        }
    }
    RecordSet b = skin.query(QStringLiteral("SELECT * FROM BasicSet LIMIT 1"));
    const QString w = b.text(QStringLiteral("BgW")), h = b.text(QStringLiteral("BgH"));
    d.variables << qMakePair(QStringLiteral("setAsBgColor"),
                             QStringList{w, h, b.text(QStringLiteral("BgColor"))}.join('|'));
    d.variables << qMakePair(QStringLiteral("setAsBgImg"),
                             QStringList{session().AppPath + b.text(QStringLiteral("BgImg")),
                                         b.text(QStringLiteral("BgImgPos")),
                                         b.text(QStringLiteral("BgImgView")), w, h}
                                 .join('|'));
    if (b.integer(QStringLiteral("BgType")) == 0)
        d.variables << qMakePair(QStringLiteral("autoSize"),
                                 QStringLiteral("%1|%2").arg(screen.width()).arg(screen.height()));
    skin.close();
    return d;
}

inline Variables prizeVariables(const Design &d, const QList<Prize> &prizes, int speedValue = 5)
{
    using namespace Payload;
    Variables v;
    QList<int> ids;
    for (const Prize &p : prizes) {
        const QString photo = session().AppPath
                              + (p.photo.isEmpty() ? QStringLiteral("Photos\\User.jpg") : p.photo);
        if (d.showImage)
            v << qMakePair(QStringLiteral("vbAddJpImg"),
                           prizeImageRecord(p.id, d.imageStyle, photo));
        if (d.showName)
            v << qMakePair(QStringLiteral("vbAddJpTxt"),
                           prizeTextRecord(QStringLiteral("JpLst_"), p.id, d.nameStyle, p.name));
        if (d.showMessage)
            v << qMakePair(QStringLiteral("vbAddMsgTxt"),
                           prizeTextRecord(QStringLiteral("MsgLst_"), p.id, d.messageStyle,
                                           p.message));
        ids << p.id;
    }
    v << qMakePair(QStringLiteral("vbAddLstArr"), formatIds(ids));
    v << qMakePair(QStringLiteral("vbAddSpeed"), QString::number(speedValue));
    return v;
}

inline void send(StageMovie &stage, const Variables &variables)
{
    for (const auto &[name, value] : variables)
        stage.setVariable(name, value);
}

// The default design with these prizes, on a screen of `screen` pixels, the clock stepped
// by hand.
inline void load(StageMovie &stage, const QList<Prize> &prizes, const QSize &screen = {1920, 1080})
{
    stage.clock().setManual(true);
    stage.view()->showOffscreen(screen);
    stage.setVariable(QStringLiteral("ClsPage"), QStringLiteral("yes"));
    const Design d = designVariables(screen);
    send(stage, d.variables);
    send(stage, prizeVariables(d, prizes));
}

// A photo-like JPEG of `size` written under the program folder; returns its stored path.
inline QString writePhoto(const QString &relative, const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, color.lighter(150));
    g.setColorAt(1, color.darker(160));
    p.fillRect(image.rect(), g);
    p.setPen(QPen(Qt::white, size.width() / 60.0));
    p.setBrush(color);
    p.drawEllipse(QRectF(size.width() * 0.3, size.height() * 0.2, size.width() * 0.4,
                         size.height() * 0.6));
    p.end();
    const QString path = session().AppPath + relative;
    QDir().mkpath(path.section('/', 0, -2));
    QImageWriter writer(path, "jpg");
    writer.setQuality(85);
    if (!writer.write(image))
        qFatal("cannot write %s", qPrintable(path));
    return QString(relative).replace('/', '\\');
}

} // namespace StageFixture
