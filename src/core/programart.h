#pragma once

#include <QByteArray>
#include <QImage>

// Pictures and sounds the program folder ships with, drawn here rather than stored as files.
namespace ProgramArt {

QImage defaultPrizePicture();
QImage stageBackground(int width, int height);
// A short camera-shutter click as a 16-bit mono WAV file.
QByteArray shutterSound();

} // namespace ProgramArt
