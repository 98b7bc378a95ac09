/*
 * Pushes user-interface edits out to the units and brings unit reports into the user-interface
 * store. A typed setter checks its subject, assigns the value to the user-interface subject, and
 * then passes the value's byte form to sendToDevices. sendToDevices writes the current unit first
 * and then each unit the link source returns. Unit reports arrive in two forms: a single
 * attribute, which onAttributeChanged writes into the store before telling the mixer controller,
 * or a whole record, which the on... methods hand unchanged to the IncomingDataUpdater built over
 * the same store. setCurrentDevice sets m_current and the proxy's command sender together.
 */
#include "store/UiDataController.h"

#include "protocol/UiCmdSenderProxy.h"
#include "store/DeviceDataController.h"
#include "store/IDeviceDataController.h"
#include "store/ILinkInfoSource.h"
#include "store/IMixerDataController.h"
#include "store/IncomingDataUpdater.h"
#include "store/Logging.h"
#include "store/MixerGlobals.h"
#include "store/Subject.h"
#include "store/SubjectStore.h"

#include <QDebug>

namespace {

// The subject as the setter's type, or null with a debug line.
template <typename S>
S* typedSubject(Subject* subject, const char* caller)
{
    // Three checks run in order, each with its own debug line: the subject exists, it has the
    // setter's type, and the global currentDevice is set. The last check means a setter stores
    // nothing while no unit is current, not even in the user-interface store.
    if (!subject) {
        qCDebug(lcStore) << caller << "no subject";
        return nullptr;
    }
    // This cast fails for a subject of another value type, for example a float subject passed to
    // setIntValue.
    auto* typed = dynamic_cast<S*>(subject);
    if (!typed) {
        qCDebug(lcStore) << caller << "subject of another type:" << subject->key();
        return nullptr;
    }
    if (!currentDevice) {
        qCDebug(lcStore) << caller << "no current unit:" << subject->key();
        return nullptr;
    }
    return typed;
}

} // namespace

UiDataController::UiDataController(SubjectStore* uiStore, ILinkInfoSource* linkInfoSource)
    : m_uiStore(uiStore)
    , m_updater(new IncomingDataUpdater(uiStore))
    , m_proxy(new UiCmdSenderProxy)
    , m_linkInfoSource(linkInfoSource)
{
    // The updater gets this controller as its notifier; notify is the IUiNotifier method this
    // class provides.
    m_updater->setNotifier(this);
}

UiDataController::~UiDataController() = default;

void UiDataController::setMixerDataController(IMixerDataController* controller)
{
    m_mixer = controller;
}

void UiDataController::setCurrentDevice(IDeviceDataController* device)
{
    m_current = device;
    // A null unit gives the proxy a null sender, which keeps the proxy in step with m_current.
    m_proxy->setCmdSender(device ? device->cmdSender() : nullptr);
}

void UiDataController::setIntValue(Subject* subject, int32_t value)
{
    auto* s = typedSubject<ValueSubject<int>>(subject, "UiDataController::setIntValue()");
    if (!s)
        return;
    // The value is stored before it is sent. It is sent even when assignValue keeps the old value,
    // so the unit is rewritten on every call.
    s->assignValue(value);
    const QByteArray bytes = valueBytes(value);
    sendToDevices(s->key(), bytes.constData(), bytes.size());
}

void UiDataController::setUIntValue(Subject* subject, uint32_t value)
{
    auto* s = typedSubject<ValueSubject<unsigned int>>(subject, "UiDataController::setUIntValue()");
    if (!s)
        return;
    s->assignValue(value);
    const QByteArray bytes = valueBytes(value);
    sendToDevices(s->key(), bytes.constData(), bytes.size());
}

void UiDataController::setFloatValue(Subject* subject, float value)
{
    auto* s = typedSubject<ValueSubject<float>>(subject, "UiDataController::setFloatValue()");
    if (!s)
        return;
    s->assignValue(value);
    const QByteArray bytes = valueBytes(value);
    sendToDevices(s->key(), bytes.constData(), bytes.size());
}

void UiDataController::setBoolValue(Subject* subject, bool value)
{
    auto* s = typedSubject<ValueSubject<bool>>(subject, "UiDataController::setBoolValue()");
    if (!s)
        return;
    s->assignValue(value);
    const QByteArray bytes = valueBytes(value);
    sendToDevices(s->key(), bytes.constData(), bytes.size());
}

void UiDataController::setStringValue(Subject* subject, const QString& value)
{
    auto* s = typedSubject<StringSubject>(subject, "UiDataController::setStringValue()");
    if (!s)
        return;
    s->assignValue(value);
    // The text's byte form is bounded by the subject's maxLength.
    const QByteArray bytes = valueBytes(value, s->maxLength);
    sendToDevices(s->key(), bytes.constData(), bytes.size());
}

void UiDataController::sendToDevices(const QString& key, const void* data, int len)
{
    // setCurrentDevice hands this controller the shown unit's data controller.
    if (!currentDevice || !m_current) {
        qCDebug(lcStore) << "UiDataController::sendToDevices(): no current unit:" << key;
        return;
    }
    // The current unit is written first. Its own preset access check may refuse the value, and
    // that refusal does not stop the linked units below.
    m_current->setValue(key, data, len);
    // With no link source, the value goes to the current unit only.
    if (!m_linkInfoSource)
        return;
    // isLoadingPreset is passed through so the link source can widen the list while a preset file
    // is applied.
    const QList<IDeviceDataController*> linked =
        m_linkInfoSource->linkedDataControllers(currentDevice, key, isLoadingPreset);
    for (IDeviceDataController* target : linked)
        target->setValue(key, data, len);
}

void UiDataController::onAttributeChanged(const QString& key, const void* data, int len)
{
    // The store is written before the mixer is told, so the store already holds the new value when
    // the mixer controller hears of it.
    m_uiStore->setValueFromDevice(key, data, len);
    notify(key, data, len);
}

void UiDataController::notify(const QString& key, const void* data, int len)
{
    if (!m_mixer)
        return;
    // The user-interface subject supplies only the value type; the bytes passed to the mixer are
    // the ones received.
    const Subject* subject = m_uiStore->subject(key);
    if (!subject) {
        qCDebug(lcStore) << "UiDataController::notify(): no subject:" << key;
        return;
    }
    m_mixer->handleValueChanged(key, subject->valueType(), data, len);
}

void UiDataController::syncFromDevice()
{
    if (!m_current) {
        qCDebug(lcStore) << "UiDataController::syncFromDevice(): no current unit";
        return;
    }
    // A unit controller without a store gives nothing to sync.
    const SubjectStore* unitStore = m_current->subjectStore();
    if (!unitStore)
        return;
    // Both stores hold the same keys; typed subjects keep no raw bytes to offer.
    for (const QString& key : SubjectStore::keys()) {
        Subject* uiSubject = m_uiStore->subject(key);
        if (uiSubject && unitStore->subject(key))
            uiSubject->setValue(nullptr, 0, Subject::SourceUi);
    }
}

ICmdSender* UiDataController::cmdSender()
{
    // Returns the proxy rather than the unit's own sender, so callers can keep one pointer while
    // setCurrentDevice retargets it.
    return m_proxy.get();
}

void UiDataController::onRecallPresetAttributes(const DevicePresetAttributes* preset)
{
    // This handler and the record handlers below pass their record unchanged to the updater, which
    // was built over the user-interface store.
    m_updater->updateRecallPreset(preset);
}

void UiDataController::onSyncDevicePreset(const DspParameters* dsp)
{
    m_updater->updateDspParameters(dsp);
}

void UiDataController::onGainLevels(const float* levels)
{
    m_updater->updateGainLevels(levels);
}

void UiDataController::onSyncDeviceModes(const DeviceModes* modes)
{
    m_updater->updateModes(modes);
}

void UiDataController::onSyncDeviceSystemConfig(const DeviceSystemConfig* config)
{
    m_updater->updateSystemConfig(config);
}

void UiDataController::onSynDeviceVersion(const DeviceVersions* versions)
{
    m_updater->updateVersions(versions);
}

void UiDataController::updateDeviceInit(const DeviceInitData* init)
{
    m_updater->updateDeviceInitSubjects(init);
}

void UiDataController::onReceivedPresetNames(const PresetName* names)
{
    m_updater->updatePresetNames(names);
}
