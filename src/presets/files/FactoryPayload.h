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

QByteArray build(const QByteArray& hardwareConfig, const QVector<QByteArray>& presets);

// Reads a payload written by build. False for anything else: a hardware block of
// another length, a count outside 0..100, an entry that is empty or runs past the
// end, or bytes left over. Nothing is allocated beyond the payload's own size.
bool parse(const QByteArray& payload, QByteArray* hardwareConfig, QVector<QByteArray>* presets);

} // namespace FactoryPayload
