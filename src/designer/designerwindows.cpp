#include "designer/designerwindows.h"

std::function<QDialog *(QWidget *parent)> designerFactory()
{
    return {};
}
