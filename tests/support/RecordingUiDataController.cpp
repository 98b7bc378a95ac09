/*
 * Records what the units report: attribute bytes by key, each callback's name, meter arrays, the
 * recalled preset index and the first preset name.
 */
#include "RecordingUiDataController.h"

#include "protocol/WireRecords.h"

namespace zortest {

void RecordingUiDataController::onAttributeChanged(const QString& key, const void* data, int len)
{
    keys << key;
    // A null pointer or non-positive length stores an empty array, so keys and values stay
    // index-aligned.
    values << (data && len > 0 ? QByteArray(static_cast<const char*>(data), len) : QByteArray());
}

void RecordingUiDataController::onRecallPresetAttributes(const DevicePresetAttributes* preset)
{
    calls << "onRecallPresetAttributes";
    recalledPresetIndex = preset ? preset->info.index : -1;
}

void RecordingUiDataController::onGainLevels(const float* r)
{
    calls << "onGainLevels";
    QList<float> values;
    // Reads exactly 12 floats, so the pointer must address at least that many.
    for (int i = 0; i < 12; ++i)
        values << r[i];
    levels << values;
}

void RecordingUiDataController::onReceivedPresetNames(const PresetName* names)
{
    calls << "onReceivedPresetNames";
    // Only the first entry is read; a null pointer leaves the name empty.
    firstPresetName = names ? TextField::latin1(names[0].name) : QString();
}

QByteArray RecordingUiDataController::valueOf(const QString& key) const
{
    // values is indexed like keys, so the last index of the key selects its bytes.
    const int i = keys.lastIndexOf(key);
    return i < 0 ? QByteArray() : values.at(i);
}

void RecordingUiDataController::clear()
{
    keys.clear();
    values.clear();
    calls.clear();
    levels.clear();
    // Back to -1, the same value it holds before any recall.
    recalledPresetIndex = -1;
    firstPresetName.clear();
}

} // namespace zortest
