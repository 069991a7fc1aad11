#pragma once

#include <QString>

// BasicSet's music columns: switches (1 on) and file names inside Skin/Src.
struct MusicSettings
{
    int isBgMusic = 0;
    int isStartMusic = 0;
    int isLuckMusic = 0;
    QString bgMusic;
    QString startMusic;
    QString luckMusic;
};
