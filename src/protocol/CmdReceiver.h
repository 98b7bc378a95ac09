#pragma once

#include "protocol/FrameParser.h"
#include "protocol/IAttributeSink.h"
#include "protocol/Uid.h"
#include "protocol/WireRecords.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <cstdint>
#include <memory>

// Turns the bytes received from one unit into signals. Attribute frames (types 1, 2
// and 5) become gotAttributeData; control replies become the other signals. Every
// signal is emitted from inside receiveData.
//
// Pointer and reference arguments: the value bytes of gotAttributeData, the array of
// receivedValidPresetIndexs and the record of receivedPresetAttributes exist only while
// the signal is emitted; the recalled preset and the preset names stay until the next
// reply of the same kind. Connect these directly and copy what you keep.
//
// A reply shorter than what it should carry reads as if zero-filled (with a debug line);
// nothing is read past the received bytes.
class CmdReceiver : public QObject
{
    Q_OBJECT
public:
    static constexpr int PresetCount = 100;
    // Longest unfinished frame kept: far above the largest reply a unit sends.
    static constexpr int MaxBufferedBytes = 1024 * 1024;

    explicit CmdReceiver(QObject* parent = nullptr);

    // Appends the bytes to the receive buffer and dispatches every complete frame. An
    // unfinished frame longer than MaxBufferedBytes is dropped.
    void receiveData(const QByteArray& bytes);

    // The same in two steps, for a caller that spreads a burst over several turns of
    // the event loop: appendData only keeps the bytes; dispatchPending dispatches the
    // complete frames in order until none is left, maxFrames have gone or the deadline
    // has passed (at least one frame goes per call). True while complete frames may
    // still wait. Inside a signal of this receiver it dispatches nothing: the call
    // that emits goes on with the frames.
    void appendData(const QByteArray& bytes);
    void appendData(const char* bytes, int size);
    bool dispatchPending(int maxFrames, const QDeadlineTimer& deadline);

    // Called for every attribute frame before gotAttributeData is emitted (meters come
    // many times a second from every unit: a call costs less than a signal). The bytes
    // are the frame's own, in the receive buffer. Null: none.
    void setAttributeSink(IAttributeSink* sink) { m_attributeSink = sink; }

    // The last recalled preset (also one that failed its checks).
    const DevicePresetAttributes& devicePreset() const;
    // Bytes kept and not dispatched yet (an unfinished frame, and complete frames that
    // wait for dispatchPending).
    int bufferedBytes() const { return m_buffer.size() - m_parsed + m_arrived.size(); }
    // Forgets an unfinished frame (a new connection starts a new stream).
    void clearBuffer();

signals:
    void gotAttributeData(Uid uid, uint8_t* newValue, int dataLength);
    void receivedRecallPresetAttributes(DevicePresetAttributes& devicePreset);
    // The first of PresetCount names.
    void receivedPresetNames(PresetName* name);
    // The first of PresetCount values.
    void receivedValidPresetIndexs(int* vails);
    void receivedPresetAttributes(DevicePresetAttributes& devicePreset);
    void receivedRestorePresetAckValue(int ackValue);
    void receivedGetHardwareCfg(DeviceHardwareConfig deviceHardwareConfig);
    void receivedSetHardwareCfg(int ackValue);
    void receivedRecallPresetAndUpdateMixerUI();
    void upgradeReady();
    void upgradeSuc();
    void upgradeFail();

private:
    void dropOversizedRest();
    void dispatchFrame(quint16 frameType, const char* body, int size);
    void parseAttributeData(const char* body, int size);
    void parseCtrlCmd(const QByteArray& body);
    void parseCtrlCmdRecallPreset(const QByteArray& payload);
    void parseCtrlCmdPresetAttributes(const QByteArray& payload);
    void parseCtrlCmdPresetNames(const QByteArray& payload);
    void parseCtrlCmdValidPresets(const QByteArray& payload);
    void parseCtrlCmdUpgradeResult(const QByteArray& payload);

    // Bytes before m_parsed have been dealt with; they go in one step per dispatch call.
    QByteArray m_buffer;
    int m_parsed = 0;
    // Bytes handed over while a frame is dispatched: the frame's bytes in m_buffer stay
    // where they are until its dispatch returns.
    QByteArray m_arrived;
    bool m_dispatching = false;
    bool m_pendingFrames = false;
    IAttributeSink* m_attributeSink = nullptr;
    // Built with the first reply that needs them: most receivers never get one.
    std::unique_ptr<DevicePresetAttributes> m_devicePreset;
    std::unique_ptr<PresetName[]> m_presetNames;
};
