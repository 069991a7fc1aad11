#include "records/recordwindows.h"

#include "records/frmlucklist.h"

QDialog *createRecordsWindow(QWidget *parent)
{
    return new frmLuckList(parent);
}
