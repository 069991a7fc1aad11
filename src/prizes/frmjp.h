#pragma once

#include <QDialog>

class frmAddJP;
class PrizeFields;
class PrizePicturePanel;
class QAction;
class QLabel;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// The prize list editor: the prizes in display order, one prize edited at a time,
// deleting the checked prizes, moving the selected one, and its picture.
class frmJP : public QDialog
{
    Q_OBJECT

public:
    // Chance: as planned, before the first draw; CurrentChance: what the next draw uses.
    enum Column {
        Check,
        Order,
        Name,
        Places,
        Weight,
        Message,
        Photo,
        Chance,
        CurrentChance,
        ColumnCount
    };

    explicit frmJP(QWidget *parent = nullptr);

    // Reloads the list and selects the row of that key ("K" + id); the last row when the key
    // is empty or matches none.
    void rdJXLst(const QString &key);
    void SetEditState(bool enabled);
    // A new add dialog (owned by the caller) whose added prize this list then shows selected.
    frmAddJP *createAddDialog();

    // The handlers of the dialog's buttons.
    void showPrize(QTreeWidgetItem *item);
    void saveSelected();
    // The checked prizes; with none checked, the highlighted one.
    void deleteChecked();
    // Every prize's places back to its planned places, after a question.
    void resetPlaces();
    void moveSelected(int step);
    void handleMovieCommand(const QString &command, const QString &args);

    QTreeWidget *list() const { return m_lstJX; }
    PrizeFields *fields() const { return m_fields; }
    PrizePicturePanel *picture() const { return m_picture; }
    // toolJX's buttons by their 1-based index.
    QAction *toolButton(int index) const;
    QPushButton *saveButton() const { return m_cmdEdt; }

private:
    void buildToolbar();
    void buildList();
    QTreeWidgetItem *selectedItem() const;

    QToolBar *m_toolJX;
    QList<QAction *> m_toolActions;
    QTreeWidget *m_lstJX;
    PrizePicturePanel *m_picture;
    PrizeFields *m_fields;
    QPushButton *m_cmdEdt;
    QPushButton *m_cmdExit;
    QLabel *m_oddsNote;
    bool m_renumberPending = false;
};
