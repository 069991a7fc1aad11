#pragma once

#include "core/prizes/prizechecks.h"

#include <QGroupBox>

class QLineEdit;
struct PrizeRow;

// The frame with the four prize boxes that the editor and the add-prize dialog share:
// name, places, chance (digits only, whole text selected on focus) and winning message.
class PrizeFields : public QGroupBox
{
    Q_OBJECT

public:
    // `nameBoxName` is the name box's control name ("txtJPName" or "txtJpName").
    PrizeFields(const QString &title, const QString &nameBoxName, QWidget *parent = nullptr);

    QLineEdit *box(PrizeField field) const;
    PrizeInput input() const;
    void showPrize(const PrizeRow &row);
    // Empty texts and "0" in both number boxes.
    void clear();
    void setEditable(bool enabled);
    // Focus after a failed check.
    void focusField(PrizeField field);

private:
    QLineEdit *addBox(int row, const QString &label, const QString &name, int maxLength);

    QLineEdit *m_name;
    QLineEdit *m_places;
    QLineEdit *m_weight;
    QLineEdit *m_message;
};

// Lets only the digits 0 to 9 be typed into a box (Enter, Backspace and the editing keys
// still work); other typed characters are dropped without a message.
void installDigitFilter(QLineEdit *box);
