/*
 * A modal dialog that edits where the data is stored: the local file or a server given by host,
 * port, database and user, plus this station's name and stage screen. The constructor builds two
 * group boxes, reads the stored choice from m_settingsFile and shows it. The server fields are
 * enabled only while optServer is checked. Testing and importing first read the server fields
 * through shownServer, which checks only the host and port, and then open the server store,
 * reporting any DbError. save checks the whole choice and writes it. It then copies the station
 * and stage screen into the running session at once, and says a restart is needed when the kind or
 * server address changed.
 */
#include "settings/frmdatabase.h"

#include "core/settings/stagescreens.h"
#include "core/store/storeimport.h"
#include "settings/settingsdialog.h"
#include "settings/settingslayout.h"
#include "ui/dialogservice.h"
#include "ui/modfunction.h"
#include "ui/serverlogin.h"
#include "ui/session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

#include <tuple>

using StoreSettings::Choice;
using StoreSettings::Kind;

namespace
{

constexpr int fieldWidth = 220;

// addRow takes its label text from the box's accessible name, which is expected to hold the
// caption passed here through named.
QLineEdit *field(QWidget *parent, const char *objectName, const QString &caption)
{
    auto *box = named(new QLineEdit(parent), caption);
    box->setObjectName(QLatin1String(objectName));
    box->setMinimumWidth(fieldWidth);
    return box;
}

void addRow(QFormLayout *form, QWidget *parent, QLineEdit *box)
{
    // A full-width colon is appended, e.g. "端口" becomes "端口：". The label is set as the box's
    // buddy.
    const QString caption = box->accessibleName() + QStringLiteral("：");
    auto *label = named(new QLabel(caption, parent), caption);
    label->setBuddy(box);
    form->addRow(label, box);
}

QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = named(new QLabel(text, parent), text);
    label->setWordWrap(true);
    // A disabled label is drawn greyed, so the note reads as a hint rather than a control.
    label->setEnabled(false);
    return label;
}

} // namespace

frmDatabase::frmDatabase(QWidget *parent, const QString &settingsFile)
    : QDialog(parent), m_settingsFile(settingsFile)
{
    setObjectName(QStringLiteral("frmDatabase"));
    setWindowTitle(QStringLiteral("数据库设置"));
    setModal(true);

    auto *main = new QVBoxLayout(this);
    main->setSpacing(SettingsLayout::rowSpacing);
    main->addWidget(buildServerFrame());
    main->addWidget(buildStationFrame());
    // Only the save button is connected here.
    std::tie(cmdSave, cmdCancel) =
        SettingsLayout::addSaveCancel(this, main, QStringLiteral("确定"));
    connect(cmdSave, &QPushButton::clicked, this, &frmDatabase::save);
    // With SetFixedSize the dialog takes the layout's size hint and cannot be resized.
    main->setSizeConstraint(QLayout::SetFixedSize);

    // The choice is shown before adjustSize so the size fits the filled controls, and centring
    // comes after sizing.
    showChoice(StoreSettings::read(m_settingsFile));
    adjustSize();
    CenterOnMain(this);
}

QWidget *frmDatabase::buildServerFrame()
{
    const QString caption = QStringLiteral("数据存放位置");
    auto *frame = named(new QGroupBox(caption, this), caption);
    optLocal =
        named(new QRadioButton(StoreSettings::localCaption, frame), StoreSettings::localCaption);
    optLocal->setObjectName(QStringLiteral("optLocal"));
    optServer =
        named(new QRadioButton(StoreSettings::serverCaption, frame), StoreSettings::serverCaption);
    optServer->setObjectName(QStringLiteral("optServer"));
    // The radio buttons share a group box and are auto-exclusive, so checking optLocal unchecks
    // optServer and this slot runs both ways.
    connect(optServer, &QRadioButton::toggled, this, &frmDatabase::enableServerFields);

    m_serverFields = new QWidget(frame);
    txtHost = field(m_serverFields, "txtHost", QStringLiteral("服务器地址"));
    txtPort = field(m_serverFields, "txtPort", QStringLiteral("端口"));
    txtPort->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), txtPort));
    selectAllOnFocus(txtPort);
    txtDatabase = field(m_serverFields, "txtDatabase", QStringLiteral("数据库"));
    txtUser = field(m_serverFields, "txtUser", QStringLiteral("用户名"));
    cmdTest = named(new QPushButton(QStringLiteral("测试连接"), m_serverFields),
                    QStringLiteral("测试连接"));
    cmdTest->setObjectName(QStringLiteral("cmdTest"));
    connect(cmdTest, &QPushButton::clicked, this, &frmDatabase::testConnection);
    cmdImport = named(new QPushButton(QStringLiteral("从本机数据导入"), m_serverFields),
                      QStringLiteral("从本机数据导入"));
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    connect(cmdImport, &QPushButton::clicked, this, &frmDatabase::importLocalData);

    auto *form = new QFormLayout(m_serverFields);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The left margin of 24 indents the server fields under the radio buttons.
    form->setContentsMargins(24, 0, 0, 0);
    for (QLineEdit *box : {txtHost, txtPort, txtDatabase, txtUser})
        addRow(form, m_serverFields, box);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdTest);
    buttons->addWidget(cmdImport);
    buttons->addStretch();
    // An empty label puts the two buttons in the field column.
    form->addRow(QString(), buttons);
    form->addRow(note(QStringLiteral("密码不会保存在程序中：请写在本用户的 ~/.pgpass 文件里，"
                                     "或在需要时输入，只在本次运行中使用。"),
                      m_serverFields));

    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(SettingsLayout::frameMargins);
    column->setSpacing(SettingsLayout::rowSpacing);
    column->addWidget(optLocal);
    column->addWidget(optServer);
    column->addWidget(m_serverFields);
    return frame;
}

QWidget *frmDatabase::buildStationFrame()
{
    const QString caption = QStringLiteral("本抽奖台");
    auto *frame = named(new QGroupBox(caption, this), caption);
    txtStation = field(frame, "txtStation", QStringLiteral("抽奖台名称"));
    txtStation->setMaxLength(StoreSettings::stationMaxLength);
    auto *form = new QFormLayout(frame);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setContentsMargins(SettingsLayout::frameMargins);
    addRow(form, frame, txtStation);
    form->addRow(note(QStringLiteral("抽奖台名称会记录在每条中奖记录中。"), frame));
    const QString screenCaption = QStringLiteral("抽奖屏幕");
    cboStageScreen = named(new QComboBox(frame), screenCaption);
    cboStageScreen->setObjectName(QStringLiteral("cboStageScreen"));
    auto *screenLabel = named(new QLabel(screenCaption + QStringLiteral("："), frame),
                              screenCaption + QStringLiteral("："));
    screenLabel->setBuddy(cboStageScreen);
    form->addRow(screenLabel, cboStageScreen);
    form->addRow(note(QStringLiteral("抽奖画面全屏显示在此屏幕上；有两个屏幕时，另一个屏幕显示"
                                     "抽奖控制台。自动：不是主窗口所在的屏幕。"),
                      frame));
    return frame;
}

void frmDatabase::showChoice(const Choice &choice)
{
    (choice.kind == Kind::Server ? optServer : optLocal)->setChecked(true);
    txtHost->setText(choice.server.host);
    txtPort->setText(QString::number(choice.server.port));
    txtDatabase->setText(choice.server.database);
    txtUser->setText(choice.server.user);
    txtStation->setText(choice.station);
    showStageScreen(choice.stageScreen);
    // setChecked emits toggled only on a change. When a local choice leaves optServer unchecked as
    // it was, no signal fires, so the fields are enabled here explicitly.
    enableServerFields();
}

void frmDatabase::showStageScreen(const QString &name)
{
    cboStageScreen->clear();
    // "Auto" comes first with empty data, so an empty stored name selects it; the early return
    // leaves the first item current.
    cboStageScreen->addItem(StageScreens::autoCaption, QString());
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i) {
        const StageScreens::Screen screen{screens.at(i)->name(), screens.at(i)->geometry()};
        cboStageScreen->addItem(StageScreens::caption(i, screen), screen.name);
    }
    if (name.isEmpty())
        return;
    int index = cboStageScreen->findData(name);
    // A screen not plugged in now stays chosen; the stage uses it once it is back.
    if (index < 0) {
        cboStageScreen->addItem(QStringLiteral("%1 (未连接)").arg(name), name);
        index = cboStageScreen->count() - 1;
    }
    cboStageScreen->setCurrentIndex(index);
}

void frmDatabase::enableServerFields()
{
    m_serverFields->setEnabled(optServer->isChecked());
}

Choice frmDatabase::shownChoice() const
{
    Choice choice;
    choice.kind = optServer->isChecked() ? Kind::Server : Kind::LocalFile;
    choice.server.host = txtHost->text().trimmed();
    // An empty box reads as 0, which the check refuses.
    choice.server.port = txtPort->text().toInt();
    choice.server.database = txtDatabase->text().trimmed();
    choice.server.user = txtUser->text().trimmed();
    choice.station = txtStation->text().trimmed();
    // An empty string stands for "auto".
    choice.stageScreen = cboStageScreen->currentData().toString();
    return choice;
}

std::optional<ServerAddress> frmDatabase::shownServer()
{
    Choice choice = shownChoice();
    // The kind is forced to Server so the check judges the server fields even while Local is
    // selected. Only a missing host or a bad port stops the test; other problems, such as those in
    // the station name, are not looked at here.
    choice.kind = Kind::Server;
    const StoreSettings::Problem problem = StoreSettings::check(choice);
    if (problem == StoreSettings::Problem::NoHost || problem == StoreSettings::Problem::BadPort) {
        showWarning(this, StoreSettings::describe(problem));
        return std::nullopt;
    }
    return choice.server;
}

void frmDatabase::testConnection()
{
    const auto server = shownServer();
    if (!server)
        return;
    try {
        const Database db = openServerStore(this, *server);
        showInfo(this,
                 QStringLiteral("连接成功!\n服务器版本：%1").arg(ServerStore::serverVersion(db)));
    } catch (const DbError &e) {
        // Only DbError is caught; any other exception leaves this method.
        showDbError(this, {}, e);
    }
}

void frmDatabase::importLocalData()
{
    const auto server = shownServer();
    if (!server)
        return;
    if (!askYesNo(this, QStringLiteral(
                            "将本机数据文件中的奖项、中奖记录、密码和抽奖日志以及奖品图片复制到"
                            "服务器 %1 上的数据库 \"%2\"。\n"
                            "只能导入到空的数据库；本机的数据文件不会改动。\n\n"
                            "是否继续?")
                            .arg(server->host, server->database)))
        return;
    try {
        const Database db = openServerStore(this, *server);
        // The data is copied from the program folder in session().AppPath.
        const StoreImport::Outcome outcome = StoreImport::copyFolder(session().AppPath, db);
        showInfo(this, StoreImport::describe(outcome));
    } catch (const DbError &e) {
        showDbError(this, {}, e);
    }
}

bool frmDatabase::save()
{
    const Choice choice = shownChoice();
    // Any problem other than None refuses the save, and the dialog stays open.
    if (const auto problem = StoreSettings::check(choice);
        problem != StoreSettings::Problem::None) {
        showWarning(this, StoreSettings::describe(problem));
        return false;
    }
    if (!StoreSettings::write(choice, m_settingsFile)) {
        showError(
            this,
            QStringLiteral("保存数据库设置时发生错误!\n无法写入文件 \"%1\"。").arg(m_settingsFile));
        return false;
    }
    // The station's name goes with the next win at once, the screen with the next draw; the store
    // in use is opened at start.
    Choice &running = session().store;
    running.station = choice.station;
    running.stageScreen = choice.stageScreen;
    // The restart notice appears when the kind changes or when the server address changes under
    // Server. A new station name or screen alone closes the dialog without a message.
    if (choice.kind != running.kind ||
        (choice.kind == StoreSettings::Kind::Server && choice.server != running.server))
        showInfo(this, restartMessage);
    // accept closes the dialog with the Accepted result.
    accept();
    return true;
}
