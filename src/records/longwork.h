#pragma once

#include "core/records/exporttable.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

// Long work of the records window: shows the hourglass while it lasts, and for many rows
// a progress dialog that keeps the window painted and blocks its controls meanwhile.
class LongWork
{
public:
    // From this many rows on there is a progress dialog.
    static constexpr int progressFromRows = 5000;

    LongWork(QWidget *window, int rows);
    ~LongWork();
    LongWork(const LongWork &) = delete;
    LongWork &operator=(const LongWork &) = delete;

    ExportProgress progress();
    // Ends the hourglass and the progress dialog before the closing message.
    void finish();

private:
    QPointer<QProgressDialog> m_dialog;
    bool m_running = true;
};
