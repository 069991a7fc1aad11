#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

// Pictures and sounds the program folder ships with, drawn here rather than stored as files.
namespace ProgramArt
{

QImage defaultPrizePicture();
QImage stageBackground(int width, int height);
// A photo-like picture in one hue (a gradient and a disc), standing in for a camera-sized
// prize photo where the stage is tried or measured.
QImage samplePhoto(QSize size, const QColor &color);
// A short camera-shutter click as a 16-bit mono WAV file.
QByteArray shutterSound();

} // namespace ProgramArt
