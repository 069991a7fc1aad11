#include "records/recordwindows.h"

#include "records/frmlucklist.h"

QDialog *createRecordsWindow(QWidget *parent, const PasswordGate &gate)
{
    return new frmLuckList(parent, gate);
}
