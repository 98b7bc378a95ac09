#pragma once

#include <QByteArray>
#include <QVector>

// The payload of a factory file, all numbers big-endian:
//   u32 136, the unit's hardware configuration (136 bytes, every int32 big-endian),
//   int32 preset count n (0 to 100),
//   n x (u32 length L, L bytes of one preset's PresetData bytes), ascending by location.
namespace FactoryPayload {

constexpr int kHardwareConfigSize = 136;
constexpr int kMaxPresets = 100;
// Room for one preset's bytes: a whole preset takes about 23 KB.
constexpr qint64 kMaxPresetBytes = 64 * 1024;
// Largest factory file read: the container (24 bytes) around the enciphered payload
// (23 bytes more than the plain one) of the hardware block and 100 presets of at most
// kMaxPresetBytes each. A larger file is refused before it is read.
constexpr qint64 kMaxFileSize = 24 + 23 + (4 + kHardwareConfigSize) + 4 + kMaxPresets * (4 + kMaxPresetBytes);

QByteArray build(const QByteArray& hardwareConfig, const QVector<QByteArray>& presets);

// Reads a payload written by build. False for anything else: a hardware block of
// another length, a count outside 0..100, an entry that is empty, longer than
// kMaxPresetBytes or runs past the end, or bytes left over (one debug line says which).
// Nothing is allocated beyond the payload's own size.
bool parse(const QByteArray& payload, QByteArray* hardwareConfig, QVector<QByteArray>* presets);

} // namespace FactoryPayload
