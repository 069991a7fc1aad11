#pragma once

#include "core/people/participant.h"
#include "core/people/ticketmode.h"

#include <QDialog>

#include <functional>
#include <optional>

class PeopleModel;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
class ValueLabel;
class frmPeopleImport;

// "参与者名单": the participants with their wins, searched as one types; adds, edits and
// deletes them, imports them from a workbook or a comma separated file after a preview, and
// exports the list to a workbook.
class frmPeople : public QDialog
{
    Q_OBJECT

public:
    // Asks for one participant's values; nothing when cancelled. Tests answer from a script.
    using Editor = std::function<std::optional<ParticipantValues>(
        QWidget *parent, const QString &title, const ParticipantValues &initial)>;
    // Runs the import preview and gives its result (QDialog::Accepted to store).
    using PreviewRunner = std::function<int(frmPeopleImport *preview)>;

    explicit frmPeople(QWidget *parent = nullptr);

    void setEditor(Editor editor) { m_editor = std::move(editor); }
    void setPreviewRunner(PreviewRunner runner) { m_runPreview = std::move(runner); }

    // Reads the list again under the search text.
    void reload();
    PeopleModel *model() const { return m_model; }

    void cmdAddClick();
    void cmdEditClick();
    void cmdDeleteClick();
    void cmdImportClick();
    void cmdExportClick();
    // Stores the switches of draws by ticket; they show the stored mode again when the store
    // refused.
    void saveTicketMode();

    // "凭券抽奖": each draw needs a participant's code; "现场登记": unknown codes are added;
    // "中奖者编号打码": the stage shows the winner's code masked.
    QCheckBox *chkTicket;
    QCheckBox *chkWalkIn;
    QCheckBox *chkMaskCodes;
    QLineEdit *txtSearch;
    QTableView *lstPeople;
    ValueLabel *labCount;
    QPushButton *cmdAdd;
    QPushButton *cmdEdit;
    QPushButton *cmdDelete;
    QPushButton *cmdImport;
    QPushButton *cmdExport;
    QPushButton *cmdClose;

private:
    QList<int> selectedRows() const;
    void updateButtons();
    void showTicketMode(const TicketMode &mode);
    // Stores the values typed for a new participant (`id` 0) or an edited one; false when the
    // store refused (then the operator was told why).
    bool store(int id, const ParticipantValues &values);
    void importSheet(const QString &path);

    PeopleModel *m_model = nullptr;
    Editor m_editor;
    PreviewRunner m_runPreview;
};
