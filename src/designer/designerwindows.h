#pragma once

#include <functional>

class QDialog;
class QWidget;

// The screen designer's window for the shell; empty while this build has none, which keeps
// its launcher disabled.
std::function<QDialog *(QWidget *parent)> designerFactory();
