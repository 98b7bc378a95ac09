/*
 * Updates one unit's firmware from the loaded file. loadFirmwareBytes turns the file into a
 * request and a list of packets. startUpgrade connects to the unit's receiver and sends the
 * request. Each upgradeReady starts sending, one packet per pacer tick. After the last packet the
 * run waits for a result, a timeout, or the unit to drop its link and come back reporting a
 * version. A run number, increased by endRun, invalidates queued reactions from earlier runs. The
 * modal progress dialog can run the event loop, so callers check again afterwards whether the run
 * is still live.
 */
#include "firmware/FirmwareUpgrader.h"

#include "firmware/FirmwareFile.h"
#include "firmware/Logging.h"
#include "firmware/PacketPacer.h"
#include "firmware/UpdateFirmwareFailDialog.h"
#include "firmware/UpdateFirmwareOKDialog.h"
#include "presets/files/BoundedFileReader.h"
#include "protocol/CmdReceiver.h"
#include "protocol/ICmdSender.h"
#include "protocol/ParameterKeys.h"
#include "store/SubjectStore.h"
#include "store/UidTable.h"
#include "units/Device.h"

#include <QDataStream>
#include <QIODevice>
#include <QProgressDialog>
#include <QThread>

namespace {

// The progress dialog is given this fixed size.
constexpr int kProgressDialogWidth = 300;
constexpr int kProgressDialogHeight = 80;

// Fixes the stream format: little-endian integers, floats written as four bytes, and a pinned
// stream version so the byte layout does not depend on the Qt version in use.
QDataStream& littleEndian(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_5_15);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
    return stream;
}

// The replies that carry the unit's firmware version: its whole state and its versions.
bool carriesFirmwareVersion(const Uid& uid)
{
    // Only replies whose special key is the init key or "SynDeviceVersion" count.
    const QString key = UidTable::instance()->specialKeyForUid(uid);
    return key == QLatin1String(ParameterKey::kSynDeviceInit) || key == QLatin1String("SynDeviceVersion");
}

} // namespace

// The failure text used only when the result timer runs out.
const char* const FirmwareUpgrader::kNoResultText = "No result came from the unit.";

FirmwareUpgrader::FirmwareUpgrader(QObject* parent)
    : QObject(parent)
{
    // Each upgrader is made with a pacer of its own; setPacer can swap it later.
    setPacer(std::make_unique<PacketPacer>());
    // Single-shot: one timeout per wait for a result.
    m_resultTimer.setSingleShot(true);
    connect(&m_resultTimer, &QTimer::timeout, this, &FirmwareUpgrader::onResultTimeout);
}

FirmwareUpgrader::~FirmwareUpgrader()
{
    // endRun stops the timers and drops the run's connections before the object goes away. The
    // progress dialog has no parent and is deleted here.
    endRun();
    delete m_progressDialog;
}

FirmwareUpgrader* FirmwareUpgrader::instance()
{
    // Only this shared instance shows the OK and fail dialogs; upgraders made elsewhere with new,
    // such as the one AllUnitsUpgrader makes, show none.
    static FirmwareUpgrader* upgrader = [] {
        auto* created = new FirmwareUpgrader;
        created->connectResultDialogs();
        return created;
    }();
    return upgrader;
}

void FirmwareUpgrader::connectResultDialogs()
{
    // Direct: the dialog's exec() runs inside the emit, in a nested event loop.
    connect(
        this, &FirmwareUpgrader::upgradeSuc, this,
        [] {
            qCDebug(lcFirmware) << "MixerMenuUiController::upgradeSuc()" << QThread::currentThreadId();
            UpdateFirmwareOKDialog dialog;
            dialog.exec();
        },
        Qt::DirectConnection);
    connect(
        this, &FirmwareUpgrader::upgradeFail, this,
        [this] {
            qCDebug(lcFirmware) << "FirmwareUpgrader::upgradeFail()";
            UpdateFirmwareFailDialog dialog;
            // The reason is empty unless the run set a failure text, as the timeout does.
            dialog.setReason(m_failureText);
            dialog.exec();
        },
        Qt::DirectConnection);
}

void FirmwareUpgrader::setPacer(std::unique_ptr<PacketPacer> pacer)
{
    // The old pacer is stopped first; when it is destroyed by the move below, its connection goes
    // with it.
    if (m_pacer)
        m_pacer->stop();
    m_pacer = std::move(pacer);
    connect(m_pacer.get(), &PacketPacer::due, this, &FirmwareUpgrader::onPacerDue);
}

QByteArray FirmwareUpgrader::readFirmwareFile()
{
    const QString path = findFirmwareFile();
    if (path.isEmpty())
        return QByteArray();
    // Reads at most kMaxFileSize bytes. On failure the reason is logged and whatever bytes the
    // result holds are returned.
    const BoundedFileReader::Result read = BoundedFileReader::read(path, kMaxFileSize);
    if (read.status != BoundedFileReader::Status::Ok)
        qCDebug(lcFirmware).noquote() << QStringLiteral("FirmwareUpgrader::readFirmwareFile(): %1: %2")
                                             .arg(path, BoundedFileReader::failureReason(read, kMaxFileSize));
    return read.bytes;
}

bool FirmwareUpgrader::loadFirmwareFile()
{
    // The version a unit reports once it runs the file is in the file's name.
    const QVersionNumber version = firmwareVersionFromFileName(lastFirmwareFile(firmwareFolder()));
    return loadFirmwareBytes(readFirmwareFile(), version);
}

bool FirmwareUpgrader::loadFirmwareBytes(const QByteArray& fileBytes, const QVersionNumber& version)
{
    // An empty file leaves all loaded state as it was.
    if (fileBytes.isEmpty())
        return false;
    // Files above the size limit are refused before any state is overwritten.
    if (fileBytes.size() > kMaxFileSize) {
        qCDebug(lcFirmware) << "FirmwareUpgrader::loadFirmwareBytes(): more than" << kMaxPackets
                            << "packets; not loaded";
        return false;
    }
    // From here on the version, header, request and packets are replaced, even if the result turns
    // out empty.
    m_fileVersion = version;
    FirmwareFileHeader header;
    QDataStream in(fileBytes);
    littleEndian(in) >> header;
    m_header = header;
    m_request = buildUpgradeRequest(m_header);
    // A file shorter than the header gives no packets, so the load returns false.
    m_packets = buildUpgradePackets(fileBytes, m_header.headerWord0);
    qCDebug(lcFirmware) << "FirmwareUpgrader::loadFirmwareFile()" << m_packets.size();
    return !m_request.isEmpty() && !m_packets.isEmpty();
}

// Layout: headerWord0, 32 zero bytes, headerWord1, headerWord2, then a zero 32-bit word, all
// little-endian.
QByteArray FirmwareUpgrader::buildUpgradeRequest(const FirmwareFileHeader& header)
{
    QByteArray request;
    QDataStream out(&request, QIODevice::WriteOnly);
    littleEndian(out) << header.headerWord0;
    for (int i = 0; i < 32; ++i)
        out << quint8(0);
    out << header.headerWord1 << header.headerWord2 << qint32(0);
    return request;
}

QList<QByteArray> FirmwareUpgrader::buildUpgradePackets(const QByteArray& fileBytes, qint32 headerWord0)
{
    QList<QByteArray> packets;
    const int size = fileBytes.size();
    if (size < FirmwareFileHeader::WireSize)
        return packets;
    // Only the bytes after the file header are sent in packets.
    const int payload = size - FirmwareFileHeader::WireSize;
    // One more than the ceiling when the payload fills its last packet: the unit then
    // gets a packet without data, which tells it the file has ended.
    const int count = payload / kPacketDataSize + 1;
    packets.reserve(count);
    for (int i = 0; i < count; ++i) {
        // With P = kPacketDataSize: a payload of 2.5P gives 3 packets of P, P and 0.5P; a payload
        // of exactly 2P gives 3 packets, the last with length 0; an empty payload gives one packet
        // of length 0.
        const int length = i < count - 1 ? kPacketDataSize : payload - kPacketDataSize * (count - 1);
        FirmwarePacketHeader header;
        header.headerWord0 = headerWord0;
        header.length = quint16(length);
        header.index = quint16(i);
        // Packet i carries the bytes that start P·i after the file header.
        packets.append(buildUpgradePacket(
            header, fileBytes.mid(FirmwareFileHeader::WireSize + kPacketDataSize * i, length)));
    }
    return packets;
}

QByteArray FirmwareUpgrader::buildUpgradePacket(const FirmwarePacketHeader& header, const QByteArray& data)
{
    QByteArray packet;
    packet.reserve(FirmwarePacketHeader::WireSize + data.size());
    QDataStream out(&packet, QIODevice::WriteOnly);
    // The header fields are followed by the raw data with writeRawData, which, unlike operator<<
    // for QByteArray, writes no length prefix.
    littleEndian(out) << header.headerWord0 << header.length << header.index;
    out.writeRawData(data.constData(), data.size());
    return packet;
}

void FirmwareUpgrader::startUpgrade(Device* device)
{
    // A null unit is ignored and no signal is emitted.
    if (!device)
        return;
    qCDebug(lcFirmware) << "FirmwareUpgrader::startUpgrade()" << device->info().name;
    if (isRunning()) {
        qCDebug(lcFirmware) << "FirmwareUpgrader::startUpgrade(): the run for"
                            << (m_device ? m_device->info().name : QString()) << "ends without a result";
        // The run that was under way ends without a result signal, so whoever started it never
        // hears back.
        endRun();
    }
    m_device = device;
    m_packagesSent = false;
    m_resultReported = false;
    m_nextPacket = 0;
    m_linkLost = false;
    m_failureText.clear();
    m_state = RunState::WaitingForReady;
    connectCmdReceiver();
    // The first call shows the modal dialog, and the event loop may run inside it: a Cancel there
    // ends the run, which the check below catches.
    setProgress(0);
    if (!m_device || m_state != RunState::WaitingForReady)
        return;
    // An offline unit fails at once and is never sent the request.
    if (!m_device->status().online) {
        qCDebug(lcFirmware) << "FirmwareUpgrader::startUpgrade(): the unit is offline";
        onUpgradeFail();
        return;
    }
    // The next step comes from the unit as upgradeReady.
    sendUpgradeRequest();
}

void FirmwareUpgrader::connectCmdReceiver()
{
    CmdReceiver* receiver = m_device->cmdReceiver();
    // Drops every connection from this receiver to the upgrader, including any left over from an
    // earlier run.
    disconnect(receiver, nullptr, this, nullptr);
    // endRun increases m_runId, so lambdas that captured the old number do nothing.
    const quint64 run = m_runId;
    // Queued: every reaction runs from the event loop. Replies that were queued for an
    // ended run are dropped by the run number.
    const auto forRun = [this, run](void (FirmwareUpgrader::*handler)()) {
        return [this, run, handler] {
            if (run == m_runId && isRunning())
                (this->*handler)();
        };
    };
    m_runConnections = {
        connect(receiver, &CmdReceiver::upgradeReady, this, forRun(&FirmwareUpgrader::onUpgradeReady),
                Qt::QueuedConnection),
        connect(receiver, &CmdReceiver::upgradeSuc, this, forRun(&FirmwareUpgrader::onUpgradeSuc),
                Qt::QueuedConnection),
        connect(receiver, &CmdReceiver::upgradeFail, this, forRun(&FirmwareUpgrader::onUpgradeFail),
                Qt::QueuedConnection),
        connect(m_device, &Device::deviceStatusChanged, this,
                forRun(&FirmwareUpgrader::onDeviceStatusChanged)),
        // Direct: the value bytes exist only during the signal; only the Uid is looked at.
        connect(receiver, &CmdReceiver::gotAttributeData, this,
                [this, run](Uid uid) {
                    if (run == m_runId && isRunning())
                        onAttributeData(uid);
                }),
    };
}

void FirmwareUpgrader::sendUpgradeRequest()
{
    if (!m_request.isEmpty())
        m_device->cmdSender()->sendUpgradeRequestCmd(m_request);
}

void FirmwareUpgrader::onUpgradeReady()
{
    qCDebug(lcFirmware) << "cmdReceiver::onUpgradeReady()";
    // A repeated ready signal does not start the packets a second time.
    if (m_packagesSent)
        return;
    m_packagesSent = true;
    m_state = RunState::Sending;
    m_nextPacket = 0;
    sendNextPackage();
}

void FirmwareUpgrader::sendNextPackage()
{
    const int count = m_packets.size();
    // With no packets left, or none at all, the run goes straight to waiting for the result.
    if (m_nextPacket >= count) {
        enterWaitingForResult();
        return;
    }
    const int index = m_nextPacket;
    qCDebug(lcFirmware) << "FirmwareUpgrader::sendUpgradePackages()"
                        << QStringLiteral("%1/%2").arg(index).arg(count);
    // A unit that went offline in the middle of sending fails the run.
    if (!m_device || !m_device->status().online) {
        qCDebug(lcFirmware) << "FirmwareUpgrader::sendUpgradePackages(): the unit is offline";
        onUpgradeFail();
        return;
    }
    m_device->cmdSender()->sendUpgradePackageCmd(m_packets.at(index));
    ++m_nextPacket;
    // Before the progress: the unit may restart at once, and the dialog runs the event loop.
    if (m_nextPacket >= count)
        enterWaitingForResult();
    // Captured before setProgress because the nested event loop may end the run or start a new
    // one.
    const quint64 run = m_runId;
    // The modal progress dialog lets the event loop run: the run may end in there.
    setProgress(progressAfter(index + 1, count));
    // The pause follows every packet, the last one too.
    if (run == m_runId && isRunning())
        m_pacer->start(m_packetIntervalMs);
}

void FirmwareUpgrader::enterWaitingForResult()
{
    // Makes the call idempotent, so the result timer is started only once.
    if (m_state == RunState::WaitingForResult)
        return;
    qCDebug(lcFirmware) << "FirmwareUpgrader: every packet sent; waiting for the result of"
                        << (m_device ? m_device->info().name : QString());
    m_state = RunState::WaitingForResult;
    // Only a link drop after this point counts as the unit restarting.
    m_linkLost = false;
    m_resultTimer.start(m_resultTimeoutMs);
}

void FirmwareUpgrader::onPacerDue()
{
    // A tick after the last packet finds the state already WaitingForResult and sends nothing.
    if (m_state == RunState::Sending)
        sendNextPackage();
}

void FirmwareUpgrader::onUpgradeSuc()
{
    qCDebug(lcFirmware) << "cmdReceiver::upgradeSuc()";
    // A second success for the same run is ignored.
    if (m_resultReported)
        return;
    m_resultReported = true;
    // The run is ended before the emit, so slots such as the one in AllUnitsUpgrader that starts
    // the next unit see an idle upgrader.
    endRun();
    hideProgress();
    emit upgradeSuc();
}

void FirmwareUpgrader::onUpgradeFail()
{
    qCDebug(lcFirmware) << "cmdReceiver::upgradeFail()";
    m_resultReported = true;
    endRun();
    hideProgress();
    emit upgradeFail();
}

void FirmwareUpgrader::onDeviceStatusChanged()
{
    // Only going offline matters here; coming back online is detected through the version replies.
    if (!m_device || m_device->status().online)
        return;
    if (m_state == RunState::WaitingForResult) {
        // A unit restarts to flash its new firmware: wait for it to come back.
        if (!m_linkLost)
            qCDebug(lcFirmware) << "FirmwareUpgrader: the unit dropped its link after the last packet; "
                                   "waiting for it to come back";
        m_linkLost = true;
        return;
    }
    qCDebug(lcFirmware) << "FirmwareUpgrader: the unit went offline during the update";
    // Losing the unit while waiting for ready or while sending ends the run as failed.
    onUpgradeFail();
}

void FirmwareUpgrader::onAttributeData(const Uid& uid)
{
    // Reacts only after the unit dropped its link while waiting, and only to replies that carry
    // the firmware version.
    if (m_state != RunState::WaitingForResult || !m_linkLost || !carriesFirmwareVersion(uid))
        return;
    // The unit's data path stores the version during the same signal: compare afterwards.
    const quint64 run = m_runId;
    QMetaObject::invokeMethod(
        this,
        [this, run] {
            if (run == m_runId)
                compareReportedVersion();
        },
        Qt::QueuedConnection);
}

void FirmwareUpgrader::compareReportedVersion()
{
    if (m_state != RunState::WaitingForResult || !m_device)
        return;
    const QVersionNumber reported = m_device->subjectStore()->firmwareVersion().normalized();
    const QVersionNumber expected = m_fileVersion.normalized();
    // A null file version never counts as a success. Example: a reported 2.1.0 normalises to 2.1
    // and matches a file named "...v2.1".
    const bool updated = !expected.isNull() && reported == expected;
    qCDebug(lcFirmware) << "FirmwareUpgrader: the unit is back with firmware" << reported.toString()
                        << "; the file is" << expected.toString();
    if (updated)
        onUpgradeSuc();
    else
        onUpgradeFail();
}

void FirmwareUpgrader::onResultTimeout()
{
    if (m_state != RunState::WaitingForResult)
        return;
    qCDebug(lcFirmware) << "FirmwareUpgrader: no result from"
                        << (m_device ? m_device->info().name : QString()) << "within" << m_resultTimeoutMs
                        << "ms";
    // The only place in the upgrader that sets a failure text; startUpgrade cleared it for the
    // run.
    m_failureText = QString::fromLatin1(kNoResultText);
    onUpgradeFail();
}

void FirmwareUpgrader::cancelUpgrade()
{
    // Without a run under way, nothing is emitted.
    if (!isRunning())
        return;
    qCDebug(lcFirmware) << "FirmwareUpgrader::cancelUpgrade()"
                        << (m_device ? m_device->info().name : QString());
    endRun();
    hideProgress();
    emit upgradeCancelled();
}

void FirmwareUpgrader::endRun()
{
    // Invalidates every queued lambda and every connection made for the old run.
    ++m_runId;
    m_state = RunState::Idle;
    m_resultTimer.stop();
    if (m_pacer)
        m_pacer->stop();
    // Drops only this run's connections; the receiver's other connections stay.
    for (const QMetaObject::Connection& connection : qAsConst(m_runConnections))
        disconnect(connection);
    m_runConnections.clear();
}

void FirmwareUpgrader::setProgress(int percent)
{
    if (!m_progressDialog) {
        // Created once, without a parent, and reused by later runs; the destructor deletes it.
        m_progressDialog = new QProgressDialog(QStringLiteral("Updating Firmware..."),
                                               QStringLiteral("Cancel"), 0, 100, nullptr);
        m_progressDialog->setWindowTitle(QStringLiteral("Updating Firmware..."));
        m_progressDialog->setFixedSize(kProgressDialogWidth, kProgressDialogHeight);
        // With autoClose and autoReset off, reaching the maximum does not reset or close the
        // dialog; hideProgress takes care of hiding it.
        m_progressDialog->setAutoClose(false);
        m_progressDialog->setAutoReset(false);
        // A minimum duration of 0 shows the dialog at once instead of after a delay.
        m_progressDialog->setMinimumDuration(0);
        m_progressDialog->setModal(true);
        // Cancel, Escape and the close button end the run.
        connect(m_progressDialog, &QProgressDialog::canceled, this, &FirmwareUpgrader::cancelUpgrade);
        connect(m_progressDialog, &QDialog::rejected, this, &FirmwareUpgrader::cancelUpgrade);
        m_progressDialog->show();
    }
    // On a modal dialog, setValue processes events, which is why callers check the run again
    // afterwards.
    m_progressDialog->setValue(percent);
    m_progressDialog->setLabelText(QString::number(percent) + QStringLiteral(" %"));
    emit upgradeFirmwareProgress(percent);
    // Reaching 100 % hides the dialog without waiting for the result.
    if (percent >= 100)
        hideProgress();
}

void FirmwareUpgrader::hideProgress()
{
    // The dialog is only hidden, never deleted here, so the next run reuses it.
    if (m_progressDialog)
        m_progressDialog->hide();
}
