/*
 * Builds the records dialog, passing on the parent, the password gate and the running session.
 */
#include "records/recordwindows.h"

#include "records/frmlucklist.h"

QDialog *createRecordsWindow(QWidget *parent, const PasswordGate &gate, qint64 runningSession)
{
    return new frmLuckList(parent, gate, runningSession);
}
