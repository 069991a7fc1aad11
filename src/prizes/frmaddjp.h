#pragma once

#include <QDialog>

class PrizeFields;
class PrizePicturePanel;
class QPushButton;

// Adds one prize at the end of the display order and tells whoever listens which one.
class frmAddJP : public QDialog
{
    Q_OBJECT

public:
    explicit frmAddJP(QWidget *parent = nullptr);

    // "添加": checks, stores the picture, inserts the row; closes only when all succeeded.
    void addPrize();

    PrizeFields *fields() const { return m_fields; }
    PrizePicturePanel *picture() const { return m_picture; }

signals:
    // The prize of that id has been stored; the dialog then closes.
    void prizeAdded(int id);

private:
    PrizePicturePanel *m_picture;
    PrizeFields *m_fields;
    QPushButton *m_cmdAdd;
    QPushButton *m_cmdExit;
};
