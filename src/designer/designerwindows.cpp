#include "designer/designerwindows.h"

#include "designer/frmdesign.h"

// Gives the shell a factory that makes the designer dialog under a parent.
std::function<QDialog *(QWidget *parent)> designerFactory()
{
    return [](QWidget *parent) { return new frmDesign(parent); };
}
