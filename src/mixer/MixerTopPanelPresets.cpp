// Storing the current settings as a preset on the unit and recalling one, for the
// current unit and the carbon-copy members of its groups.
#include "groups/model/GroupManager.h"
#include "mixer/Logging.h"
#include "mixer/MixerTopPanelUiController.h"
#include "mixer/MixerWindow.h"
#include "mixer/RecallOnDeviceDialog.h"
#include "mixer/StoreOnDeviceDialog.h"
#include "mixer/StorePresetMessage.h"
#include "mixer/data/MixerData.h"
#include "protocol/CmdReceiver.h"
#include "protocol/ICmdSender.h"
#include "store/MixerGlobals.h"
#include "store/SubjectSetters.h"
#include "store/SubjectStore.h"
#include "units/Device.h"

#include "ui_MixerWindow.h"

#include <QMessageBox>
#include <QSignalBlocker>
#include <QtEndian>

namespace {

// The rights word used whenever the unit is unlocked and in neither user nor admin mode.
constexpr uint32_t kDeveloperRecallRights = 0xFFFF;
// A flag kept as a dynamic property on the receiver, so that the recall-completion handler is
// connected only once per receiver across many clicks.
const char* const kRecallHandlerProperty = "zorRecallCompletionAttached";

// Store keys are 1-based while combo locations are 0-based: location 0 maps to "Preset1Name".
QString presetNameKey(int location)
{
    return QStringLiteral("Preset%1Name").arg(location + 1);
}

bool isDeveloperUnlocked(const SubjectStore* store)
{
    return !store->isLocked() && store->currentModeType() == DEVELOPER_MODE;
}

// The unit's own effective rights word, as the recall test reads it for the current unit.
uint32_t recallRights(const SubjectStore* store)
{
    // The lock takes precedence over the mode: a locked unit uses its locked rights whatever mode
    // it is in.
    if (store->isLocked())
        return store->lockedAccessRights();
    switch (store->currentModeType()) {
    case USER_MODE:
        return store->userAccessRights();
    case ADMIN_MODE:
        return store->adminAccessRights();
    default:
        return kDeveloperRecallRights;
    }
}

// Only one bit is tested: LoadEmptyPreset for an empty slot, LoadPresets otherwise. The masked
// word turns into true when that bit is set.
bool recallAllowed(uint32_t rights, bool empty)
{
    if (empty)
        return rights & UnitAccessRights::LoadEmptyPreset;
    return rights & UnitAccessRights::LoadPresets;
}

// A member of a carbon-copy group takes a store only where it would itself allow it:
// the save right and its read-only range.
bool memberMayStore(const Device* member, int location)
{
    const SubjectStore* store = member->subjectStore();
    // An unlocked developer-mode member skips both the save-right test and the read-only range
    // test.
    if (isDeveloperUnlocked(store))
        return true;
    if (!(store->unitAccessRights() & UnitAccessRights::SavePresets))
        return false;
    // The range counts protected presets from 1. With a range of 4, locations 0..3 (presets 1..4)
    // are refused and location 4 (preset 5) is allowed. A location of -1 becomes 0, which is never
    // above the range, so it is refused.
    return uint32_t(location + 1) > store->uIntValue(QStringLiteral("ReadOnlyPresetRange"));
}

bool memberMayRecall(const Device* member, int location)
{
    const SubjectStore* store = member->subjectStore();
    const QString name = store->stringValue(presetNameKey(location));
    // Emptiness comes from the member's own stored name: either no name at all or exactly "Empty".
    const bool empty = name.isEmpty() || name == QLatin1String("Empty");
    return recallAllowed(recallRights(store), empty);
}

// Collects the devices from the current unit's group link infos that have the given item linked;
// entries with a null device are skipped. The list is empty when there is no group manager or no
// current unit.
QList<Device*> linkedMembers(const QString& key)
{
    QList<Device*> members;
    GroupManager* groups = MixerWindow::groupManager();
    if (!groups || !currentDevice)
        return members;
    const QList<GroupLinkInfo> infos = groups->linkInfos(currentDevice);
    for (const GroupLinkInfo& info : infos) {
        if (info.device && info.isItemLinked(key))
            members.append(info.device);
    }
    return members;
}

} // namespace

// The checks run in order: a name that is not blank and not "empty" in any letter case, a selected
// slot, and the read-only range unless the resolver is in developer mode. After that the
// confirmation dialog runs, and the store stops there if there is no unit or it is a demo.
void MixerTopPanelUiController::onStoreClicked()
{
    const QString name = m_ui->presetNameLineEdit->text().trimmed();
    if (name.isEmpty() || name.toLower() == QLatin1String("empty")) {
        QMessageBox::information(
            nullptr, QStringLiteral("Alert"),
            QStringLiteral("Preset name can't be empty or Empty or contains illegal characters!"),
            QMessageBox::Ok);
        return;
    }
    const int location = m_ui->presetComboBox->currentIndex();
    if (location < 0)
        return;
    if (!m_mixerData->accessRightsResolver.isDeveloperMode()) {
        const uint32_t range = m_mixerData->deviceSystemConfigData.readOnlyPresetRange;
        // With a range of 3, location 2 (preset 3) is refused and the message suggests location 4.
        // Widening to qulonglong keeps range + 1 from wrapping to 0 when the range is at its
        // maximum.
        if (uint32_t(location + 1) <= range) {
            QMessageBox::information(
                nullptr, QStringLiteral("Read-Only"),
                QStringLiteral("Presets 1 to %1 are protected. Please save to location %2 or above.")
                    .arg(range)
                    .arg(qulonglong(range) + 1),
                QMessageBox::Ok);
            return;
        }
    }
    StoreOnDeviceDialog dialog;
    if (dialog.exec() != QDialog::Accepted || !currentDevice || currentDevice->info().isDemo)
        return;

    // The panel record, the UI data store and the combo text are all updated before anything is
    // sent.
    m_topPanelData->currentPresetIndex = location;
    m_topPanelData->currentPresetName = name;
    if (SubjectStore* store = uiDataPathStore()) {
        store->setStringValue(presetNameKey(location), name);
        store->setStringValue(QStringLiteral("CurrentPresetName"), name);
        store->setIntValue(QStringLiteral("CurrentPresetIndex"), location);
    }
    {
        const QSignalBlocker blocker(m_ui->presetComboBox);
        // The item text takes the form "N: name", which onRecallClicked splits on ':' to detect an
        // empty slot.
        m_ui->presetComboBox->setItemText(location,
                                          QString::number(location + 1) + QStringLiteral(": ") + name);
    }
    storeDevicePreset(location, name);
}

void MixerTopPanelUiController::storeDevicePreset(int location, const QString& name)
{
    // Writes the index and name into the store's store-on-device preset subjects, skipping any
    // subject that is null, then builds the message and sends it to the unit and its group.
    if (SubjectStore* store = uiDataPathStore()) {
        PresetSubjects* preset = store->storeOnDevicePreset();
        if (preset->presetIndex)
            preset->presetIndex->assignValue(location);
        if (preset->presetName)
            preset->presetName->assignValue(name);
    }
    sendStorePresetToGroup(storePresetMessage(location, name));
}

void MixerTopPanelUiController::sendStorePresetToGroup(const QByteArray& message)
{
    if (!currentDevice)
        return;
    // The current unit gets the message first, with no rights check here; only the group members
    // are filtered afterwards.
    currentDevice->cmdSender()->sendSetPresetParaCommand(message);
    // The slot is read back from the message as a little-endian 32-bit value at byte offset 16. A
    // message shorter than 20 bytes gives -1.
    const int location = message.size() >= 20 ? qFromLittleEndian<qint32>(message.constData() + 16) : -1;
    const QList<Device*> members = linkedMembers(QStringLiteral("StoreOnDevicePresetIndex"));
    for (Device* member : members) {
        if (!memberMayStore(member, location)) {
            qCDebug(lcMixer) << "sendStorePresetToGroup: skipped, not allowed on" << member->info().mac;
            continue;
        }
        member->cmdSender()->sendSetPresetParaCommand(message);
    }
}

// The empty-slot case is tested first so that it gets its own message. After that, recallAllowed
// can only fail for a non-empty slot that lacks LoadPresets. Each refusal shows a box and returns
// false.
bool MixerTopPanelUiController::checkRecallAccessRights(uint32_t rights, bool empty)
{
    if (empty && !(rights & UnitAccessRights::LoadEmptyPreset)) {
        QMessageBox::about(nullptr, QStringLiteral("Access Rights"),
                           QStringLiteral("You do not have sufficient access rights to load empty presets."));
        return false;
    }
    if (!recallAllowed(rights, empty)) {
        QMessageBox::about(nullptr, QStringLiteral("Access Rights"),
                           QStringLiteral("You do not have sufficient access rights to load presets."));
        return false;
    }
    return true;
}

void MixerTopPanelUiController::onRecallClicked()
{
    const DeviceSystemConfigData& config = m_mixerData->deviceSystemConfigData;
    const AccessRightsResolver& resolver = m_mixerData->accessRightsResolver;
    // The rights come from the window's record, not from the unit's store. Lock wins over mode,
    // and any mode other than user or admin keeps the developer value.
    uint32_t rights = kDeveloperRecallRights;
    if (resolver.isLocked())
        rights = config.lockedAcessRights;
    else if (resolver.mode() == USER_MODE)
        rights = config.userAccessRights;
    else if (resolver.mode() == ADMIN_MODE)
        rights = config.adminAccessRights;
    // Everything after the last ':' must be exactly " Empty", with the leading space, matching the
    // "N: name" item format. For example, "3: Empty" counts as empty, but "3:Empty" does not.
    const bool empty =
        m_ui->presetComboBox->currentText().split(QLatin1Char(':')).last() == QLatin1String(" Empty");
    if (!checkRecallAccessRights(rights, empty) || !currentDevice)
        return;

    CmdReceiver* receiver = currentDevice->cmdReceiver();
    if (!receiver->property(kRecallHandlerProperty).toBool()) {
        receiver->setProperty(kRecallHandlerProperty, true);
        // The recall button is the connection's context, so the handler goes away together with
        // that button.
        QObject::connect(receiver, &CmdReceiver::receivedRecallPresetAndUpdateMixerUI,
                         m_ui->deviceRecallButton, [this] { onRecallCompleted(); });
    }
    RecallOnDeviceDialog dialog;
    // The slot is read from the combo box when the dialog is accepted, not when the click
    // happened.
    if (dialog.exec() == QDialog::Accepted)
        recallDevicePresetOnGroup(m_ui->presetComboBox->currentIndex());
}

void MixerTopPanelUiController::recallDevicePresetOnGroup(int location)
{
    if (!currentDevice)
        return;
    // As with storing, the current unit recalls unconditionally, and each member is checked
    // against its own rights and its own name for that slot.
    currentDevice->cmdSender()->sendRecallPresetCommand(location);
    const QList<Device*> members = linkedMembers(QStringLiteral("RecallDevicePresetIndex"));
    for (Device* member : members) {
        if (!memberMayRecall(member, location)) {
            qCDebug(lcMixer) << "recallDevicePresetOnGroup: skipped, not allowed on" << member->info().mac;
            continue;
        }
        member->cmdSender()->sendRecallPresetCommand(location);
    }
}

void MixerTopPanelUiController::onRecallCompleted()
{
    // Refreshes the window's mode and rights first, then pushes the panel record's mute states and
    // operating mode onto the current Device and notifies its status.
    MixerWindow::instance()->refreshModeAndRights();
    if (!currentDevice)
        return;
    setDeviceOutput1MuteStatus(currentDevice, isOutput1Muted());
    setDeviceOutput2MuteStatus(currentDevice, isOutput2Muted());
    currentDevice->info().mode = m_topPanelData->operatingMode;
    currentDevice->onStatusChanged();
}
