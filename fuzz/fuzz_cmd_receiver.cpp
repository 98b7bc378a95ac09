// Feeds the input to a command receiver in chunks whose sizes are derived from the
// input, with every signal connected to a reader that touches the whole payload it is
// given, so reading past any payload shows up under AddressSanitizer.

#include "FuzzSupport.h"
#include "protocol/CmdReceiver.h"

#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using fuzzsupport::check;
using fuzzsupport::touch;

// Each reader reads as many bytes as its signal claims, so a payload shorter than its claim is
// caught under AddressSanitizer. The receiver is the context object and lives in the same thread,
// so each slot runs directly inside receiveData.
void connectReaders(CmdReceiver& receiver)
{
    QObject::connect(&receiver, &CmdReceiver::gotAttributeData, &receiver,
                     [](Uid uid, uint8_t* value, int length) {
                         // A negative length or a uid index outside 0 to 255 ends the run as a
                         // crash.
                         check(length >= 0);
                         check(uid.index >= 0 && uid.index <= 255);
                         touch(value, size_t(length));
                     });
    QObject::connect(&receiver, &CmdReceiver::receivedRecallPresetAttributes, &receiver,
                     [](DevicePresetAttributes& preset) {
                         // A preset handed out for recall must already pass the whole-preset
                         // check.
                         check(checkPresetRecord(preset) == PresetRecordCheck::Ok);
                         touch(&preset, sizeof(preset));
                     });
    QObject::connect(&receiver, &CmdReceiver::receivedPresetNames, &receiver,
                     [](PresetName* names) { touch(names, sizeof(PresetName) * CmdReceiver::PresetCount); });
    QObject::connect(&receiver, &CmdReceiver::receivedValidPresetIndexs, &receiver,
                     [](int* values) { touch(values, sizeof(int) * CmdReceiver::PresetCount); });
    QObject::connect(&receiver, &CmdReceiver::receivedPresetAttributes, &receiver,
                     [](DevicePresetAttributes& preset) { touch(&preset, sizeof(preset)); });
    QObject::connect(&receiver, &CmdReceiver::receivedRestorePresetAckValue, &receiver,
                     [](int ack) { touch(&ack, sizeof(ack)); });
    QObject::connect(&receiver, &CmdReceiver::receivedGetHardwareCfg, &receiver,
                     [](DeviceHardwareConfig config) { touch(&config, sizeof(config)); });
    QObject::connect(&receiver, &CmdReceiver::receivedSetHardwareCfg, &receiver,
                     [](int ack) { touch(&ack, sizeof(ack)); });
    QObject::connect(&receiver, &CmdReceiver::receivedRecallPresetAndUpdateMixerUI, &receiver,
                     []() { touch("", 0); });
    QObject::connect(&receiver, &CmdReceiver::upgradeReady, &receiver, []() { touch("", 0); });
    QObject::connect(&receiver, &CmdReceiver::upgradeSuc, &receiver, []() { touch("", 0); });
    QObject::connect(&receiver, &CmdReceiver::upgradeFail, &receiver, []() { touch("", 0); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::silenceLog();

    // A fresh receiver for each input, so nothing buffered carries over between inputs.
    CmdReceiver receiver;
    connectReaders(receiver);
    // Chunks of 1 to 4096 bytes, so a message split across calls must be put back together by
    // receiveData before any signal fires.
    fuzzsupport::forEachChunk(data, size, [&receiver](const uint8_t* chunk, size_t length) {
        receiver.receiveData(QByteArray(reinterpret_cast<const char*>(chunk), int(length)));
    });
    return 0;
}
