/*
 * Routes one unit's incoming frames to its DeviceDataController. The receiver hands each attribute
 * frame to onGotAttributeData, which looks the frame's Uid up in the UidTable. A Uid with a plain
 * key updates that one value. A Uid with only a special key is decoded into its record and passed
 * to the matching record method. Preset attributes and preset names come in as receiver signals
 * instead and reach the same controller. init must run before onDeviceConnected or
 * onDeviceDisconnected, which use the stored controller pointer without a check.
 */
#include "store/IncomingCmdHandler.h"

#include "protocol/CmdReceiver.h"
#include "protocol/CmdSender.h"
#include "protocol/ICmdSender.h"
#include "protocol/ParameterKeys.h"
#include "protocol/WireRecords.h"
#include "store/DeviceDataController.h"
#include "store/DeviceStatus.h"
#include "store/Logging.h"
#include "store/UidTable.h"

#include <QByteArray>
#include <QDebug>
#include <QtEndian>

namespace {

// Meters and temperature arrive many times a second: no line for them.
bool isQuietGroup(uint8_t cmd)
{
    return cmd == XV_ENVCMD_GAINSLEVEL || cmd == XV_ENVCMD_TEMPERATURE;
}

// A null pointer or a length of zero or less gives fromBytes an empty array, so the record is
// built from no bytes at all.
template <typename Record>
Record recordFrom(const uint8_t* data, int length)
{
    Record record;
    fromBytes(length > 0 && data ? QByteArray(reinterpret_cast<const char*>(data), length) : QByteArray(),
              record);
    return record;
}

// The meter record arrives many times a second: read in place when it is complete.
MeterLevels meterLevelsFrom(const uint8_t* data, int length)
{
    // A payload shorter than WireSize takes the general recordFrom path. A complete one reads each
    // level as a little-endian float at offset 4 * i, so level 2 comes from bytes 8 to 11 and any
    // trailing bytes are ignored.
    if (length < MeterLevels::WireSize)
        return recordFrom<MeterLevels>(data, length);
    MeterLevels meters;
    for (int i = 0; i < MeterLevels::Count; ++i)
        meters.levels[i] = qFromLittleEndian<float>(data + 4 * i);
    return meters;
}

// Gives the command name, channel, index and param, separated by spaces, for the log lines below.
QString addressText(const Uid& uid)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(Uid::commandName(uid))
        .arg(uid.channel)
        .arg(uid.index)
        .arg(uid.param);
}

} // namespace

void IncomingCmdHandler::init(CmdReceiver* receiver, DeviceDataController* dataController)
{
    m_receiver = receiver;
    m_dataController = dataController;

    // The receiver belongs to the link, which the owner of this handler destroys first.
    m_receiver->setAttributeSink(this);
    // The receiver is the context object of both connections, so they end when it is destroyed.
    // Preset attributes go straight to the controller, while names pass through
    // onReceivedPresetNames to get a log line.
    QObject::connect(
        m_receiver, &CmdReceiver::receivedRecallPresetAttributes, m_receiver,
        [this](DevicePresetAttributes& preset) { m_dataController->onRecallPresetAttributes(&preset); });
    QObject::connect(m_receiver, &CmdReceiver::receivedPresetNames, m_receiver,
                     [this](PresetName* names) { onReceivedPresetNames(names); });
}

void IncomingCmdHandler::onDeviceConnected()
{
    // The init request goes out before the preset-name request, both through the controller's
    // sender.
    ICmdSender* sender = m_dataController->cmdSender();
    sender->sendSynDeviceInit();
    sender->sendGetAllPresetNameCommand();
}

void IncomingCmdHandler::onDeviceDisconnected()
{
    // What the meters of a unit show with no signal, r0 to r11.
    static const float rest[DeviceDataController::MeterCount] = {-64, -64, -80, -80, -46, -46,
                                                                 -40, -40, 0,   0,   -40, -40};
    // The rest values take the same path as live meters, so the store and the user interface treat
    // them like any other meter block.
    m_dataController->onGainLevels(rest);
}

void IncomingCmdHandler::onGotAttributeData(Uid uid, const uint8_t* data, int length)
{
    // A null pointer or a negative length is treated as an empty payload, so the log line and the
    // record readers never read from it.
    if (length < 0 || !data)
        length = 0;
    // Quiet groups only skip log lines; their frames are still stored and dispatched.
    const bool quiet = isQuietGroup(uid.cmd);
    const UidTable* table = UidTable::instance();

    const QString key = table->keyForUid(uid);
    // A Uid with a plain key is a single value: it goes to updateSubjectFromDevice and the
    // special-key branch is skipped.
    if (!key.isEmpty()) {
        if (!quiet) {
            QString line =
                QStringLiteral("IncomingCmdHandler::onGotAttributeData() %1 base subjectKey= %2 %3")
                    .arg(addressText(uid), key)
                    .arg(length);
            // Password values never reach the log.
            if (!key.endsWith(QLatin1String("Password")) && !UidTable::instance()->isSecretUid(uid)) {
                // The bytes are logged as hex pairs separated by spaces, so a payload of 1 and 255
                // reads "= 01 ff".
                line += QStringLiteral(" = ");
                line +=
                    QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(data), length).toHex(' '));
            }
            qCDebug(lcStore).noquote() << line;
        }
        m_dataController->updateSubjectFromDevice(key, data, length);
        return;
    }

    // Without a plain key, the Uid may map to a special key that names a whole record. An empty or
    // unknown special key matches no branch, so the frame is dropped after its log line.
    const QString special = table->specialKeyForUid(uid);
    if (!quiet) {
        qCDebug(lcStore).noquote()
            << QStringLiteral("IncomingCmdHandler::onGotAttributeData() %1 other subjectKey= %2 %3")
                   .arg(addressText(uid), special)
                   .arg(length);
    }

    // Each record is decoded into a local copy and passed by pointer, so the controller may read
    // it only during the call.
    if (special == QLatin1String("GainLevels")) {
        m_dataController->onGainLevels(meterLevelsFrom(data, length).levels);
    } else if (special == QLatin1String("SyncDevicePreset")) {
        const DspParameters dsp = recordFrom<DspParameters>(data, length);
        m_dataController->onSyncDevicePreset(&dsp);
    } else if (special == QLatin1String(ParameterKey::kSyncDeviceModes)) {
        const DeviceModes modes = recordFrom<DeviceModes>(data, length);
        m_dataController->onSyncDeviceModes(&modes);
    } else if (special == QLatin1String(ParameterKey::kSynDeviceInit)) {
        // The begin and end lines bracket the controller's handling of the init record in the log.
        qCDebug(lcStore) << "IncomingCmdHandler::onGotAttributeData()" << special << "begin";
        const DeviceInitData init = recordFrom<DeviceInitData>(data, length);
        m_dataController->updateDeviceInit(&init);
        qCDebug(lcStore) << "IncomingCmdHandler::onGotAttributeData()" << special << "end";
    } else if (special == QLatin1String("SynDeviceVersion")) {
        const DeviceVersions versions = recordFrom<DeviceVersions>(data, length);
        m_dataController->onSynDeviceVersion(&versions);
    } else if (special == QLatin1String(ParameterKey::kSetDeviceUserModePassword)) {
        // This password key is stored like a plain value: under the special key itself, with its
        // raw bytes.
        m_dataController->updateSubjectFromDevice(special, data, length);
    }
}

void IncomingCmdHandler::onReceivedPresetNames(const PresetName* names)
{
    qCDebug(lcStore) << "IncomingCmdHandler::onReceivedPresetNames()";
    m_dataController->onReceivedPresetNames(names);
}
