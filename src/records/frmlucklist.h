#pragma once

#include "core/records/exporttable.h"
#include "ui/passwordgate.h"

#include <QDialog>
#include <functional>

class LuckListModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLayout;
class QPushButton;
class QTreeView;
class ValueLabel;

// "抽奖记录": lists the winner records by time or by prize, deletes checked or all records
// and exports the list to a text file or a workbook; checks the logged draws against their
// seeds and exports a session's proof file. Deleting passes `gate` first; viewing and
// exporting do not.
class frmLuckList : public QDialog
{
    Q_OBJECT

public:
    // `runningSession` is the draw session still running in the window that opened this one:
    // its seed stays secret and the check does not call it broken off.
    explicit frmLuckList(QWidget *parent = nullptr, PasswordGate gate = {},
                         qint64 runningSession = 0);

    // (Re)loads the list in the order chosen in comboRs.
    void LoadRecords();
    LuckListModel *model() const { return m_model; }
    // The list's data columns and rows as the exports write them; voided records only when
    // chkVoided is ticked.
    ExportTable exportTable() const;

    void chkAllClick();
    void cmdDelSelClick();
    void cmdDelAllClick();
    void cmdTotxtClick();
    void cmdToExcelClick();
    // The draw sessions with their seed hashes, the latest chosen.
    void loadSessions();
    // Replays every session and shows the outcome in words.
    void cmdVerifyClick();
    // Writes the chosen session's proof file.
    void cmdProofClick();

private:
    void buildControls();
    QWidget *buildCountLine();
    QLayout *buildProofLine();
    void nameControls();
    void setListUsable(bool usable);
    // The password (when it is on), then the yes/no question.
    bool confirmDelete(const QString &firstLine);
    void runDelete(const std::function<void()> &deletion);
    // Writes the list to the path chosen in the save dialog; "" or the failure's message.
    using ExportWriter =
        std::function<QString(const QString &path, const ExportProgress &progress)>;
    void runExport(QPushButton *button, const QString &filter, const QString &suggested,
                   const QString &doneText, const ExportWriter &write);

    PasswordGate m_gate;

    qint64 m_runningSession = 0;
    LuckListModel *m_model = nullptr;
    QCheckBox *chkAll = nullptr;
    QCheckBox *chkVoided = nullptr;
    ValueLabel *Label1 = nullptr;
    QComboBox *comboRs = nullptr;
    QTreeView *lstUser = nullptr;
    QGroupBox *frm1 = nullptr;
    QGroupBox *frm2 = nullptr;
    QPushButton *cmdToExcel = nullptr;
    QPushButton *cmdTotxt = nullptr;
    QPushButton *cmdDelSel = nullptr;
    QPushButton *cmdDelAll = nullptr;
    QPushButton *cmdExit = nullptr;
    QComboBox *comboSession = nullptr;
    QPushButton *cmdVerify = nullptr;
    QPushButton *cmdProof = nullptr;
};
