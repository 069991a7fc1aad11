/*
 * Shows three fixed-choice lists for the keys that start, stop and cancel a draw, and keeps the
 * chosen positions in the skin database. The constructor builds the lists, lays them out with
 * labels and the save/cancel pair, and calls openAndLoad last, because load sets the current
 * position of every list. Loading turns each stored value back into a position within the list's
 * item count; saving writes the positions as they stand.
 */
#include "settings/frmkey.h"

#include "core/design/basicset.h"
#include "core/settings/keysettings.h"
#include "settings/settingslayout.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace
{

// Start and stop share one name list and clear has its own. The list is not editable, so only a
// listed key can be chosen, and it is kept wide enough for 16 characters.
QComboBox *keyList(QWidget *parent, const char *objectName, const QString &caption,
                   const QStringList &names)
{
    auto *combo = named(new QComboBox(parent), caption);
    combo->setObjectName(QLatin1String(objectName));
    combo->setEditable(false);
    combo->addItems(names);
    combo->setMinimumContentsLength(16);
    return combo;
}

} // namespace

frmKey::frmKey(QWidget *parent) : SettingsDialog(parent, QStringLiteral("快捷键设置"))
{
    setObjectName(QStringLiteral("frmKey"));
    auto *frame =
        named(new QGroupBox(QStringLiteral("键盘选择"), this), QStringLiteral("键盘选择"));
    comboStart =
        keyList(frame, "comboStart", QStringLiteral("开始抽奖"), KeySettings::startStopKeyNames());
    comboStop =
        keyList(frame, "comboStop", QStringLiteral("结束抽奖"), KeySettings::startStopKeyNames());
    ComboClear =
        keyList(frame, "ComboClear", QStringLiteral("取消抽奖"), KeySettings::clearKeyNames());

    auto *form = new QFormLayout(frame);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setContentsMargins(SettingsLayout::frameMargins);
    form->setVerticalSpacing(SettingsLayout::rowSpacing);
    for (QComboBox *combo : {comboStart, comboStop, ComboClear}) {
        // The label text is the combo's accessible name plus a full-width colon, which relies on
        // keyList having passed its caption to named.
        const QString caption = combo->accessibleName() + QStringLiteral("：");
        auto *label = named(new QLabel(caption, frame), caption);
        label->setBuddy(combo);
        form->addRow(label, combo);
    }

    auto *main = new QVBoxLayout(this);
    main->addWidget(frame);
    std::tie(cmdSave, cmdCancel) = SettingsLayout::addSaveCancel(this, main);
    connect(cmdSave, &QPushButton::clicked, this, &frmKey::save);
    openAndLoad();
}

bool frmKey::load()
{
    const std::optional<BasicSet> stored = BasicSet::read(skinDb());
    if (!stored)
        return false;
    const BasicSet::Keys &keys = stored->keys;
    // shownPosition is given the item count so the stored value becomes a position this list
    // actually has.
    comboStart->setCurrentIndex(KeySettings::shownPosition(keys.start, comboStart->count()));
    comboStop->setCurrentIndex(KeySettings::shownPosition(keys.stop, comboStop->count()));
    ComboClear->setCurrentIndex(KeySettings::shownPosition(keys.clear, ComboClear->count()));
    return true;
}

QString frmKey::loadErrorText() const
{
    return QStringLiteral("读取快捷键参数时发生错误,建议恢复数据!");
}

bool frmKey::save()
{
    // The current positions are stored as they are, in start, stop, clear order.
    const BasicSet::Keys keys{comboStart->currentIndex(), comboStop->currentIndex(),
                              ComboClear->currentIndex()};
    return store([&keys](const Database &db) { BasicSet::writeKeys(db, keys); },
                 QStringLiteral("保存快捷键参数时发生错误!"),
                 QStringLiteral("快捷键参数保存成功!"));
}
