#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

// Small music files for the tests: a real WAV of silence and files that only look like music.
namespace MusicFixture
{

inline QByteArray wavBytes(int milliseconds, quint16 marker = 0)
{
    constexpr quint32 rate = 8000;
    const quint32 samples = rate * quint32(milliseconds) / 1000;
    const quint32 dataSize = samples * 2;
    QByteArray bytes;
    const auto u32 = [&bytes](quint32 v) { bytes.append(reinterpret_cast<const char *>(&v), 4); };
    const auto u16 = [&bytes](quint16 v) { bytes.append(reinterpret_cast<const char *>(&v), 2); };
    bytes.append("RIFF");
    u32(qToLittleEndian(36 + dataSize));
    bytes.append("WAVEfmt ");
    u32(qToLittleEndian(16u));
    u16(qToLittleEndian(quint16(1)));
    u16(qToLittleEndian(quint16(1)));
    u32(qToLittleEndian(rate));
    u32(qToLittleEndian(rate * 2));
    u16(qToLittleEndian(quint16(2)));
    u16(qToLittleEndian(quint16(16)));
    bytes.append("data");
    u32(qToLittleEndian(dataSize));
    QByteArray data(int(dataSize), '\0');
    // A marker in the first sample tells otherwise equal files apart.
    if (dataSize >= 2)
        qToLittleEndian(marker, data.data());
    return bytes + data;
}

// An MP3 as far as its header goes.
inline QByteArray mp3Bytes(const QByteArray &tag = "tag")
{
    return QByteArray("ID3\x03\x00\x00\x00\x00\x00\x00", 10) + tag + QByteArray(512, '\x55');
}

inline QString writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace MusicFixture
