/*
 * Edits the three music slots of the draw screen, and shows a hint when the machine has no sound
 * output. Each slot has an on switch, a chosen file, and buttons to pick the file, listen to it
 * and stop it. load fills the slots from the skin database and remembers the stored names, then
 * the enabling rule decides which controls of each slot respond. Listening uses one player shared
 * by all slots, and a 100 ms timer puts the buttons back once playback ends. save asks MusicFiles
 * for a plan, copies new files into the skin source folder, and stores each slot's switch and file
 * name.
 */
#include "settings/frmmusic.h"

#include "ui/session.h"

#include "core/files/programfolder.h"
#include "core/files/storedpath.h"
#include "core/settings/musicfiles.h"
#include "core/settings/musicsettings.h"
#include "settings/musicslotbox.h"
#include "settings/settingslayout.h"
#include "ui/clsmusic.h"
#include "ui/dialogservice.h"
#include "ui/modfunction.h"
#include "ui/soundoutput.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

namespace
{

// Interval of tmM, which polls the player while a slot is being listened to.
constexpr int watchIntervalMs = 100;

struct SlotText {
    const char *key;
    const char *caption;
    const char *toolTip;
    const char *frame;
};

// Entry i describes slot number i + 1, so the order must stay background, draw, winning.
const SlotText slotTexts[BasicSet::MusicSlotCount] = {
    {"Bg", "背景音乐", "启用或禁止背景音乐", "frm1"},
    {"Start", "抽奖音乐", "启用或禁止抽奖音乐", "frm2"},
    {"Luck", "中奖音乐", "启用或禁止中奖音乐", "frm3"},
};

const QString musicFilter = QStringLiteral(
    "音乐文件(*.mp3,*.wav)|*.mp3;*.wav|MP3 Files(*.mp3)|*.mp3|WAV Files(*.wav)|*.wav");

} // namespace

frmMusic::frmMusic(QWidget *parent) : SettingsDialog(parent, QStringLiteral("音乐设置"))
{
    setObjectName(QStringLiteral("frmMusic"));
    auto *main = new QVBoxLayout(this);
    main->setSpacing(SettingsLayout::rowSpacing);
    for (int i = 0; i < BasicSet::MusicSlotCount; ++i) {
        const SlotText &t = slotTexts[i];
        auto *box = new MusicSlotBox(QLatin1String(t.key), QString::fromUtf8(t.caption),
                                     QString::fromUtf8(t.toolTip), QLatin1String(t.frame), this);
        m_slots[i] = box;
        main->addWidget(box);
        const int number = i + 1;
        // Each lambda captures the 1-based slot number, which is the form every slot-taking method
        // expects.
        connect(box->check, &QCheckBox::toggled, this, [this, number] { applyEnabling(number); });
        connect(box->choose, &QPushButton::clicked, this, [this, number] { chooseFile(number); });
        connect(box->listen, &QPushButton::clicked, this, [this, number] { listen(number); });
        connect(box->stop, &QPushButton::clicked, this, [this, number] { stopListening(number); });
        // The listen button follows whether the path text names an existing file, at every change
        // of that text.
        connect(box->path, &QLineEdit::textChanged, this,
                [box](const QString &path) { box->listen->setEnabled(FileExists(path)); });
    }
    const QString noSound = QStringLiteral("未检测到声音设备, 音乐不会发出声音。");
    labNoSound = named(new QLabel(noSound, this), noSound);
    labNoSound->setObjectName(QStringLiteral("labNoSound"));
    labNoSound->setStyleSheet(QStringLiteral("color: gray"));
    labNoSound->setWordWrap(true);
    labNoSound->setVisible(!SoundOutput::present());
    main->addWidget(labNoSound);
    std::tie(cmdSave, cmdCancel) = SettingsLayout::addSaveCancel(this, main);
    connect(cmdSave, &QPushButton::clicked, this, &frmMusic::save);

    tmM = new QTimer(this);
    tmM->setInterval(watchIntervalMs);
    connect(tmM, &QTimer::timeout, this, &frmMusic::checkPlayback);
    // load fills every slot box, so all of them must exist before this call.
    openAndLoad();
}

frmMusic::~frmMusic() = default;

MusicSlotBox *frmMusic::slot(int number) const
{
    // A number outside 1..MusicSlotCount makes std::array::at throw std::out_of_range, so 0, the
    // 'none' value, is not a valid argument.
    return m_slots.at(number - 1);
}

bool frmMusic::load()
{
    const std::optional<BasicSet> stored = BasicSet::read(skinDb());
    if (!stored)
        return false;
    for (int i = 0; i < BasicSet::MusicSlotCount; ++i) {
        const BasicSet::MusicSlot &music = stored->music[i];
        const MusicSettings::Shown shown = MusicSettings::shownFor(music.name, session().AppPath);
        // Stored names are kept in slot order, and save hands them to MusicFiles::plan so the
        // files already in place are left alone.
        m_storedNames << music.name;
        showFile(i + 1, shown.label, shown.path);
        // Set without a signal: the rule runs for every slot just below.
        const QSignalBlocker blocker(m_slots[i]->check);
        m_slots[i]->check->setChecked(music.on());
    }
    // Runs after every slot has both its path and its switch, because the rule reads both.
    for (int number = 1; number <= BasicSet::MusicSlotCount; ++number)
        applyEnabling(number);
    return true;
}

QString frmMusic::loadErrorText() const
{
    return QStringLiteral("数据文件打开错误，找不到音乐参数!");
}

void frmMusic::release()
{
    // The timer stops first, so no tick arrives for a player that is gone.
    tmM->stop();
    m_player.reset();
}

void frmMusic::showFile(int number, const QString &label, const QString &path)
{
    MusicSlotBox *box = slot(number);
    box->name->setText(label);
    box->name->setToolTip(path);
    box->path->setText(path);
    // The box may already hold this path; the listen button must follow the file either way.
    box->listen->setEnabled(FileExists(path));
}

void frmMusic::applyEnabling(int number)
{
    MusicSlotBox *box = slot(number);
    // enablingFor weighs the switch against whether the shown file exists. Its stop value is
    // optional, and when it is absent the stop button keeps its state.
    const MusicSettings::Enabling e =
        MusicSettings::enablingFor(box->check->isChecked(), FileExists(box->path->text()));
    box->frame->setEnabled(e.frame);
    box->choose->setEnabled(e.choose);
    box->listen->setEnabled(e.listen);
    if (e.stop)
        box->stop->setEnabled(*e.stop);
}

void frmMusic::chooseFile(int number)
{
    const QString path =
        dialogs().openFileName(this, QStringLiteral("添加音乐"), musicFilter).trimmed();
    // An empty path means the dialog was cancelled, and the slot stays unchanged.
    if (path.isEmpty())
        return;
    // A non-empty problem text from checkChosen rejects the file and keeps the previous one.
    if (const QString problem = MusicFiles::checkChosen(path); !problem.isEmpty()) {
        showWarning(this, problem);
        return;
    }
    showFile(number, FileNameOf(path), path);
}

void frmMusic::listen(int number)
{
    // Only one slot plays at a time. A different slot under test is stopped and gets its listen
    // button back before this one starts.
    if (m_underTest != 0 && m_underTest != number) {
        stopListening(m_underTest);
        slot(m_underTest)->listen->setEnabled(true);
    }
    MusicSlotBox *box = slot(number);
    const QString path = box->path->text();
    // The new player replaces the previous one, which unique_ptr destroys.
    m_player = std::make_unique<clsMusic>();
    if (!FileExists(path)) {
        // The file went away after it was chosen: say so instead of pretending to play.
        m_player.reset();
        box->listen->setEnabled(false);
        showWarning(this, QStringLiteral("音乐文件已不存在，请重新设置:\n%1").arg(path));
        return;
    }
    m_player->setFilename(path);
    m_player->Play();
    tmM->start();
    box->listen->setEnabled(false);
    box->stop->setEnabled(true);
    // m_underTest is set only after playback starts, so a missing file leaves it naming the
    // previous slot.
    m_underTest = number;
}

void frmMusic::stopListening(int number)
{
    if (m_player)
        m_player->StopPlaying();
    // Here the listen button stays disabled and m_underTest is unchanged; checkPlayback restores
    // the listen button on a later tick.
    slot(number)->stop->setEnabled(false);
}

void frmMusic::checkPlayback()
{
    if (!m_player)
        return;
    // Keeps waiting while the player has neither reached its end nor reports state 0.
    if (!m_player->atEnd() && m_player->State() != 0)
        return;
    m_player->StopPlaying();
    if (m_underTest != 0) {
        slot(m_underTest)->stop->setEnabled(false);
        slot(m_underTest)->listen->setEnabled(true);
    }
    // The player itself is kept; only polling stops until the next listen.
    tmM->stop();
}

bool frmMusic::save()
{
    // The events let through after copying may hold another click on "保存".
    if (m_saving)
        return false;
    // Resets m_saving on every return below, including the early ones.
    const QScopedValueRollback<bool> saving(m_saving, true);
    std::array<QString, BasicSet::MusicSlotCount> paths;
    for (int i = 0; i < BasicSet::MusicSlotCount; ++i)
        paths[i] = m_slots[i]->path->text().trimmed();
    const QString folder = ProgramFolder::musicFolder(session().AppPath);
    // The storing loop below indexes placements by slot, so the plan must give one placement per
    // slot, in slot order.
    const MusicFiles::Plan plan = MusicFiles::plan(paths, m_storedNames, folder);
    if (!plan.error.isEmpty()) {
        showWarning(this, plan.error);
        return false;
    }
    for (const MusicFiles::Placement &p : plan.placements) {
        // An empty copyFrom means the file needs no copy.
        if (p.copyFrom.isEmpty())
            continue;
        const QString stored = StoredPath::inFolder(StoredPath::Folder::SkinSrc, p.name);
        const QString target =
            StoredPath::hostFile(session().AppPath, stored, StoredPath::Folder::SkinSrc);
        // An empty target means StoredPath refused to place the name in the folder. The save then
        // stops without writing the database, while files copied by earlier placements stay where
        // they are.
        if (target.isEmpty()) {
            showError(this, StoredPath::refusedMessage(stored, StoredPath::Folder::SkinSrc));
            return false;
        }
        if (const QString problem = MusicFiles::copyReplacing(p.copyFrom, target);
            !problem.isEmpty()) {
            showError(this, problem);
            return false;
        }
    }
    // Pending events run here, before the database write, while m_saving is still true.
    QCoreApplication::processEvents();

    BasicSet::MusicSlots chosen;
    for (int i = 0; i < BasicSet::MusicSlotCount; ++i)
        chosen[i] = {m_slots[i]->check->isChecked() ? 1 : 0, plan.placements[i].name};
    return store([&chosen](const Database &db) { BasicSet::writeMusic(db, chosen); },
                 QStringLiteral("保存音乐参数时发生错误!"), QStringLiteral("音乐参数已经保存!"));
}
