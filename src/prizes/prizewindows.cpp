/*
 * Creates the prize list editor as a dialog under the given parent.
 */
#include "prizes/prizewindows.h"

#include "prizes/frmjp.h"

QDialog *createPrizeList(QWidget *parent)
{
    return new frmJP(parent);
}
