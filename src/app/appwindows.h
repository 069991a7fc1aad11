#pragma once

// Registers the application shell's own dialogs: the password prompt and settings.
void registerAppWindows();
