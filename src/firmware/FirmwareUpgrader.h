#pragma once

#include "protocol/Uid.h"
#include "protocol/WireRecords.h"

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVersionNumber>

#include <memory>

#include "units/Device.h"
class PacketPacer;
class QProgressDialog;

// Sends a firmware file to one unit: the 48-byte upgrade request, then, once the unit
// is ready, the file in packets of 1024 bytes with a pause after each (100 ms unless
// set otherwise), then waits for the unit's result. The pause is a timer: the GUI
// thread keeps running during a transfer.
//
// A run ends with exactly one of upgradeSuc, upgradeFail or upgradeCancelled. It fails
// when the unit reports a failure, or when the unit goes offline before the last packet
// is out; a result or a cancel stops the packets at once. A unit that never answers the
// request leaves the run waiting until a new run starts or the user cancels it in the
// progress dialog.
//
// Once every packet is out, a unit restarts to flash the new firmware and so drops its
// link: that is no failure. The run then takes the unit's result reply, or, once the
// unit is back and reports its firmware version, compares it with the file's (equal:
// success, else failure). A unit that does neither within the result time (3 minutes)
// fails with failureText() saying that no result came.
class FirmwareUpgrader : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPacketDataSize = 1024;
    static constexpr int kDefaultPacketIntervalMs = 100;
    // How long the run waits for a result after the last packet.
    static constexpr int kDefaultResultTimeoutMs = 3 * 60 * 1000;
    static const char* const kNoResultText;
    // Packets are numbered by a 16-bit index; a file needing more is refused.
    static constexpr int kMaxPackets = 65536;
    // The largest file whose packets the index can number: the 12-byte header, then
    // 65535 full packets and a last one of up to 1023 bytes.
    static constexpr qint64 kMaxFileSize = 12 + qint64(kMaxPackets) * kPacketDataSize - 1;

    explicit FirmwareUpgrader(QObject* parent = nullptr);
    ~FirmwareUpgrader() override;

    // The single-unit upgrader, whose results show the OK and Fail dialogs. Never destroyed.
    static FirmwareUpgrader* instance();

    // Reads the firmware file and builds the request and the packets. False (keeping
    // what was loaded before) when there is no file, it cannot be read, it is shorter
    // than its 12-byte header, or it is larger than kMaxFileSize (then it is not read).
    bool loadFirmwareFile();
    // The same from the bytes of a file; version: the file's, which the unit reports once
    // it runs the new firmware (null: none is known, a unit coming back never succeeds).
    bool loadFirmwareBytes(const QByteArray& fileBytes, const QVersionNumber& version = QVersionNumber());

    // Starts one run for the unit; a run still going on ends first, without a result.
    void startUpgrade(Device* device);
    // Ends the current run: no further packets; emits upgradeCancelled. Nothing when idle.
    void cancelUpgrade();

    // A run is going on (waiting for the unit or sending).
    bool isRunning() const { return m_state != RunState::Idle; }
    // The packets are going out.
    bool isSending() const { return m_state == RunState::Sending; }
    // Every packet is out; the unit's result is awaited.
    bool isWaitingForResult() const { return m_state == RunState::WaitingForResult; }
    Device* device() const { return m_device; }

    const FirmwareFileHeader& header() const { return m_header; }
    const QByteArray& request() const { return m_request; }
    const QList<QByteArray>& packets() const { return m_packets; }
    // Why the last run failed, when there is more to say than that it failed: empty
    // unless the unit gave no result in time (kNoResultText).
    const QString& failureText() const { return m_failureText; }
    // Null until the first run.
    QProgressDialog* progressDialog() const { return m_progressDialog; }

    void setPacketInterval(int ms) { m_packetIntervalMs = ms; }
    int packetInterval() const { return m_packetIntervalMs; }
    // The wait for a result after the last packet (tests shorten it).
    void setResultTimeout(int ms) { m_resultTimeoutMs = ms; }
    int resultTimeout() const { return m_resultTimeoutMs; }
    // Replaces the timer that paces the packets.
    void setPacer(std::unique_ptr<PacketPacer> pacer);

    // The 48-byte request: word 0, 32 zero bytes, words 1 and 2, a zero word.
    static QByteArray buildUpgradeRequest(const FirmwareFileHeader& header);
    // The packets of a whole file (header included): every packet but the last carries
    // 1024 bytes, the last the rest of the payload, which may be none.
    static QList<QByteArray> buildUpgradePackets(const QByteArray& fileBytes, qint32 headerWord0);
    static QByteArray buildUpgradePacket(const FirmwarePacketHeader& header, const QByteArray& data);
    // Percent shown after the sent-th of total packets.
    static int progressAfter(int sent, int total) { return total > 0 ? 100 * sent / total : 100; }

signals:
    void upgradeSuc();
    void upgradeFail();
    void upgradeCancelled();
    void upgradeFirmwareProgress(int progress);

private:
    enum class RunState
    {
        Idle,
        WaitingForReady,
        Sending,
        WaitingForResult,
    };

    static QByteArray readFirmwareFile();
    void connectResultDialogs();
    void connectCmdReceiver();
    void sendUpgradeRequest();
    void onUpgradeReady();
    void sendNextPackage();
    void onPacerDue();
    void onUpgradeSuc();
    void onUpgradeFail();
    void onDeviceStatusChanged();
    void enterWaitingForResult();
    void onAttributeData(const Uid& uid);
    void compareReportedVersion();
    void onResultTimeout();
    void endRun();
    void setProgress(int percent);
    void hideProgress();

    FirmwareFileHeader m_header;
    QByteArray m_request;
    QList<QByteArray> m_packets;
    QVersionNumber m_fileVersion;
    QPointer<Device> m_device;
    QProgressDialog* m_progressDialog = nullptr;
    bool m_packagesSent = false;
    bool m_resultReported = false;
    QList<QMetaObject::Connection> m_runConnections;

    RunState m_state = RunState::Idle;
    // Tells replies of an ended run (still queued) from those of the current one.
    quint64 m_runId = 0;
    int m_nextPacket = 0;
    int m_packetIntervalMs = kDefaultPacketIntervalMs;
    std::unique_ptr<PacketPacer> m_pacer;
    // While waiting for the result: the unit dropped its link (and may come back).
    bool m_linkLost = false;
    int m_resultTimeoutMs = kDefaultResultTimeoutMs;
    QTimer m_resultTimer;
    QString m_failureText;
};
