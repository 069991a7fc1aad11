#pragma once

#include "core/people/peopleimport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The preview of an import ("导入参与者名单"): the sheet's first rows under the field each column
// is taken as (a combo per column, first guessed from the header), the rows that cannot be taken
// with their row numbers and reasons, and a confirm button. Nothing is stored here; the opener
// stores plan().rows once this is accepted.
class frmPeopleImport : public QDialog
{
    Q_OBJECT

public:
    // Rows of the preview table below the combos.
    static constexpr int shownRows = 20;

    frmPeopleImport(QWidget *parent, Sheet sheet, QSet<QString> storedCodes);

    const PeopleImport::Plan &plan() const { return m_plan; }
    QComboBox *fieldBox(int column) const { return m_fields.value(column); }
    // Puts `field` on `column` as the combo would.
    void chooseField(int column, PeopleField field);

    QTableWidget *tblPreview;
    QTableWidget *tblBad;
    QLabel *labSummary;
    QPushButton *cmdConfirm;
    QPushButton *cmdCancel;

private:
    void replan();

    Sheet m_sheet;
    QSet<QString> m_stored;
    QList<PeopleField> m_mapping;
    QList<QComboBox *> m_fields;
    PeopleImport::Plan m_plan;
};
