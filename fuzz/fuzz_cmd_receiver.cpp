// Feeds the input to a command receiver in chunks whose sizes are derived from the
// input, with every signal connected to a reader that touches the whole payload it is
// given, so reading past any payload shows up under AddressSanitizer.

#include "protocol/CmdReceiver.h"

#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

volatile unsigned g_sink = 0;

void touch(const void* data, size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum += p[i];
    g_sink = g_sink + sum;
}

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void connectReaders(CmdReceiver& receiver)
{
    QObject::connect(&receiver, &CmdReceiver::gotAttributeData, [](Uid uid, uint8_t* value, int length) {
        check(length >= 0);
        check(uid.index >= 0 && uid.index <= 255);
        touch(value, size_t(length));
    });
    QObject::connect(&receiver, &CmdReceiver::receivedRecallPresetAttributes,
                     [](DevicePresetAttributes& preset) {
                         check(checkPresetRecord(preset) == PresetRecordCheck::Ok);
                         touch(&preset, sizeof(preset));
                     });
    QObject::connect(&receiver, &CmdReceiver::receivedPresetNames,
                     [](PresetName* names) { touch(names, sizeof(PresetName) * CmdReceiver::PresetCount); });
    QObject::connect(&receiver, &CmdReceiver::receivedValidPresetIndexs,
                     [](int* values) { touch(values, sizeof(int) * CmdReceiver::PresetCount); });
    QObject::connect(&receiver, &CmdReceiver::receivedPresetAttributes,
                     [](DevicePresetAttributes& preset) { touch(&preset, sizeof(preset)); });
    QObject::connect(&receiver, &CmdReceiver::receivedRestorePresetAckValue,
                     [](int ack) { touch(&ack, sizeof(ack)); });
    QObject::connect(&receiver, &CmdReceiver::receivedGetHardwareCfg,
                     [](DeviceHardwareConfig config) { touch(&config, sizeof(config)); });
    QObject::connect(&receiver, &CmdReceiver::receivedSetHardwareCfg,
                     [](int ack) { touch(&ack, sizeof(ack)); });
    QObject::connect(&receiver, &CmdReceiver::receivedRecallPresetAndUpdateMixerUI, []() { touch("", 0); });
    QObject::connect(&receiver, &CmdReceiver::upgradeReady, []() { touch("", 0); });
    QObject::connect(&receiver, &CmdReceiver::upgradeSuc, []() { touch("", 0); });
    QObject::connect(&receiver, &CmdReceiver::upgradeFail, []() { touch("", 0); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool installed = (qInstallMessageHandler(quiet), true);
    Q_UNUSED(installed);

    uint64_t state = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i)
        state = (state ^ data[i]) * 1099511628211ull;
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };

    CmdReceiver receiver;
    connectReaders(receiver);
    size_t pos = 0;
    while (pos < size) {
        const uint64_t r = next();
        size_t chunk = 1 + size_t((r >> 8) % (size_t(1) << (r % 12)));
        chunk = qMin(chunk, size - pos);
        receiver.receiveData(QByteArray(reinterpret_cast<const char*>(data + pos), int(chunk)));
        pos += chunk;
    }
    return 0;
}
