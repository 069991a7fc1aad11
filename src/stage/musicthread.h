#pragma once

class QThread;

// The thread the draw music's players live on: one for the whole run, started when first
// needed, so the media framework is set up there once and never on the window's thread.
namespace MusicThread
{

// The thread to put new players on.
QThread *current();

// Gives up a thread that hangs inside the media framework: later players go on a new thread,
// and this one ends (and is deleted) whenever it returns, without anyone waiting for it.
void abandon(QThread *thread);

} // namespace MusicThread
