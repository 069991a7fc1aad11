/*
 * Builds the rows a new skin database starts with: the BasicSet values, a LuckSkin INSERT
 * statement and the stage elements that fill it. Each stage element is kept as an Element, and
 * rowOf turns it into values in exactly the order elementColumns lists, so the two must change
 * together. elementRows gives the seven fixed elements, then the seed-hash text placed for the
 * default height, then the hidden winner text. The last two rows can also be built on their own.
 */
#include "data/defaultdesign.h"

#include <algorithm>

namespace DefaultDesign
{

namespace
{

// Used for all three music names in basicSetValues.
const QString unsetMusic = QStringLiteral("未设置音乐");

// One LuckSkin row before conversion. visible defaults to true so the aggregate initializers in
// elements can leave it out; winnerElement is the one that sets it false.
struct Element {
    const char *name;
    const char *type;
    int depth, direction, x, y, w, h, alpha;
    const char *bgColor;
    int bgAlpha, borderNum;
    const char *borderType;
    const char *text;
    const char *color;
    int size;
    bool bold;
    int scrollSpeed;
    bool visible = true;
};

// Prize box, prize picture, prize name and message, a title, a ticker and the tool strip.
const Element elements[] = {
    {"ssm_jpbox", "vbAddJpBox", 1, 0, 560, 170, 800, 780, 100, "0x000000", 0, 0, "box", "",
     "0xFFE7A0", 48, true, 0},
    {"img_jppic", "vbAddImg", 2, 0, 660, 210, 600, 420, 100, "0x000000", 0, 0, "box", "",
     "0xFFFFFF", 12, false, 0},
    {"txt_jpname", "vbAddTxt", 3, 0, 600, 670, 720, 90, 100, "0x7A0000", 0, 12, "round", "奖品名称",
     "0xFFE082", 64, true, 0},
    {"txt_jxname", "vbAddTxt", 4, 0, 600, 790, 720, 70, 100, "0x7A0000", 0, 12, "round", "中奖信息",
     "0xFFFFFF", 40, false, 0},
    {"txt_defaulttitle0001", "vbAddTxt", 5, 0, 700, 40, 520, 110, 100, "0x5A0000", 45, 24, "round",
     "幸运大抽奖", "0xFFD54F", 84, true, 0},
    {"scr_defaultscroll001", "vbAddStxt", 6, 0, 0, 1000, 1920, 60, 100, "0x000000", 40, 0, "box",
     "欢迎光临本次幸运大抽奖活动  ·  按{开始键}开始抽奖, 再按{停止键}揭晓大奖  ·  祝您好运!",
     "0xFFFFFF", 30, false, 3},
    {"sst_tool", "vbAddToolbar", 7, 0, 1500, 920, 380, 64, 100, "0x000000", 0, 0, "box", "",
     "0xFFFFFF", 12, false, 0},
};

// Small but legible from the hall, clear of the ticker along the bottom edge.
const Element seedElement = {
    "txt_seed", "vbAddTxt", 8,          0,  24, 0,       0,
    0,          100,        "0x000000", 35, 6,  "round", "抽奖承诺: 0000 0000 0000 0000",
    "0xFFFFFF", 22,         false,      0};
// seedElementRow subtracts this from the design height to get the seed text's y: for the default
// 1080 that is 950.
constexpr int seedElementHeight = 130;

// Under the prize's message inside the prize box; hidden until the operator places it, so a
// design looks as before.
const Element winnerElement = {.name = "txt_winner",
                               .type = "vbAddTxt",
                               .depth = 9,
                               .direction = 0,
                               .x = 740,
                               .y = 890,
                               .w = 0,
                               .h = 0,
                               .alpha = 100,
                               .bgColor = "0x7A0000",
                               .bgAlpha = 0,
                               .borderNum = 12,
                               .borderType = "round",
                               .text = "姓名  分组  138****5678",
                               .color = "0xFFE082",
                               .size = 36,
                               .bold = false,
                               .scrollSpeed = 0,
                               .visible = false};

// Yields 24 values, one per elementColumns entry and in its order. ImgPath is always a null text,
// and isImgFilter, fItalic and fUnderline are always "false". fBold is written as the text "true"
// or "false", while isVisible stays a bool. Every element gets the same fontFamily.
QVariantList rowOf(const Element &e)
{
    return QVariantList{QString::fromUtf8(e.name),
                        QString::fromUtf8(e.type),
                        e.depth,
                        e.direction,
                        e.x,
                        e.y,
                        e.w,
                        e.h,
                        e.alpha,
                        QString::fromUtf8(e.bgColor),
                        e.bgAlpha,
                        e.borderNum,
                        QString::fromUtf8(e.borderType),
                        QString(),
                        QStringLiteral("false"),
                        QString::fromUtf8(e.text),
                        fontFamily,
                        QString::fromUtf8(e.color),
                        e.size,
                        QString::fromLatin1(e.bold ? "true" : "false"),
                        QStringLiteral("false"),
                        QStringLiteral("false"),
                        e.scrollSpeed,
                        e.visible};
}

} // namespace

// The 14 values fill, in order, the 14 placeholders of the BasicSet insert in
// insertDefaultSkinRows; the three music flags there are written as literal 0s and take no value
// from this list.
QVariantList basicSetValues()
{
    // ID, BgType (full screen), BgColor, BgW, BgH, BgImg, BgImgPos (centre), BgImgView (stretched),
    // the three music names, then the keys: Space starts and stops, Delete cancels.
    return {1,          0,          QStringLiteral("0x8B0000"),
            width,      height,     backgroundPicture,
            2,          1,          unsetMusic,
            unsetMusic, unsetMusic, 2,
            2,          1};
}

// Position i here must be position i in rowOf's list, because elementInsertSql binds values by
// position.
QStringList elementColumns()
{
    return {
        QStringLiteral("ObjName"),      QStringLiteral("ObjType"), QStringLiteral("ObjDepth"),
        QStringLiteral("ObjDirection"), QStringLiteral("ObjX"),    QStringLiteral("ObjY"),
        QStringLiteral("ObjW"),         QStringLiteral("ObjH"),    QStringLiteral("ObjAlpha"),
        QStringLiteral("bgColor"),      QStringLiteral("bgAlpha"), QStringLiteral("borderNum"),
        QStringLiteral("borderType"),   QStringLiteral("ImgPath"), QStringLiteral("isImgFilter"),
        QStringLiteral("fTxt"),         QStringLiteral("fFont"),   QStringLiteral("fColor"),
        QStringLiteral("fSize"),        QStringLiteral("fBold"),   QStringLiteral("fItalic"),
        QStringLiteral("fUnderline"),   QStringLiteral("SrcV"),    QStringLiteral("isVisible")};
}

// One "?" per column, giving 24 placeholders. A column added here without a matching value in
// rowOf leaves a placeholder unbound.
QString elementInsertSql()
{
    const QStringList columns = elementColumns();
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO LuckSkin (%1) VALUES (%2)")
        .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// Nine rows: the seven fixed elements, then the seed text at y 950, then the winner text. ObjName
// is UNIQUE in LuckSkin, so inserting these into a table that already holds them fails.
QList<QVariantList> elementRows()
{
    QList<QVariantList> rows;
    for (const Element &e : elements)
        rows << rowOf(e);
    rows << seedElementRow(height) << winnerElementRow();
    return rows;
}

// Works on a copy, so the shared template keeps its y of 0. The clamp keeps small designs on
// screen: a height of 720 gives y 590, and a height of 100 gives 0.
QVariantList seedElementRow(int designHeight)
{
    Element e = seedElement;
    e.y = std::max(0, designHeight - seedElementHeight);
    return rowOf(e);
}

// Taken as it stands: depth 9 and not visible.
QVariantList winnerElementRow()
{
    return rowOf(winnerElement);
}

} // namespace DefaultDesign
