/*
 * Lets the user pick the prize scrolling speed on a slider running from SpeedSettings::slowest to
 * fastest. The constructor builds the controls and then calls openAndLoad, which opens the design
 * database and runs load to put the stored speed, as converted by shownSpeed, on the slider. save
 * hands the slider's value to SpeedSettings::write through store, which closes the dialog on
 * success.
 */
#include "settings/frmsetspeed.h"

#include "core/settings/speedsettings.h"
#include "settings/settingslayout.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <tuple>

namespace
{
constexpr int largeStep = 5;
constexpr int sliderWidth = 260;
} // namespace

frmSetSpeed::frmSetSpeed(QWidget *parent) : SettingsDialog(parent, QStringLiteral("滚动速度"))
{
    setObjectName(QStringLiteral("frmSetSpeed"));
    auto *frame = named(new QGroupBox(QStringLiteral("设置奖品滚动速度"), this),
                        QStringLiteral("设置奖品滚动速度"));
    speed = named(new QSlider(Qt::Horizontal, frame), QStringLiteral("奖品滚动速度"));
    speed->setObjectName(QStringLiteral("speed"));
    speed->setRange(SpeedSettings::slowest, SpeedSettings::fastest);
    speed->setSingleStep(1);
    // Page Up, Page Down and clicks on the groove move the slider five steps; arrow keys move it
    // one.
    speed->setPageStep(largeStep);
    speed->setTickPosition(QSlider::TicksBelow);
    speed->setTickInterval(1);
    speed->setMinimumWidth(sliderWidth);
    auto *slow = named(new QLabel(QStringLiteral("慢"), frame), QStringLiteral("慢"));
    auto *fast = named(new QLabel(QStringLiteral("快"), frame), QStringLiteral("快"));

    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(SettingsLayout::frameMargins);
    row->addWidget(slow);
    row->addWidget(speed, 1);
    row->addWidget(fast);

    auto *main = new QVBoxLayout(this);
    main->addWidget(frame);
    std::tie(cmdSave, cmdCancel) = SettingsLayout::addSaveCancel(this, main);
    connect(cmdSave, &QPushButton::clicked, this, &frmSetSpeed::save);
    // Must come last, because load sets the slider, which has to exist by then.
    openAndLoad();
}

bool frmSetSpeed::load()
{
    speed->setValue(SpeedSettings::shownSpeed(SpeedSettings::read(skinDb())));
    // Always true, so the dialog counts as not loaded only when reading throws a DbError, which
    // openAndLoad catches and reports.
    return true;
}

QString frmSetSpeed::loadErrorText() const
{
    return QStringLiteral("读取滚动速度参数时发生错误!");
}

bool frmSetSpeed::save()
{
    const int value = speed->value();
    return store([value](const Database &db) { SpeedSettings::write(db, value); },
                 QStringLiteral("保存滚动速度参数时发生错误!"));
}
