#pragma once

#include <QString>

class DesignDocument;

// What the background dialog asks for.
struct BackgroundChoice {
    int type = 0;  // 0 full screen, 1 fixed size
    QString color; // "0xRRGGBB"
    int width = 800, height = 600;
    QString picture; // full path of the chosen or kept file, "" = none
    int position = 0, view = 1;
};

// Applies the choice to the working copy as one undoable step: the picture is copied to
// Skin/Src/sys_bg plus its extension and the first BasicSet row takes the values. Throws
// DbError, with nothing changed, when a file cannot be read or written or the row cannot
// be stored.
void applyBackground(DesignDocument &doc, const BackgroundChoice &choice);
