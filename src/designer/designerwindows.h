#pragma once

#include <functional>

class QDialog;
class QWidget;

// The screen designer's window for the shell.
std::function<QDialog *(QWidget *parent)> designerFactory();
