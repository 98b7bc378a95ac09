/*
 * Builds the key tables for compressor, EQ, crossover, link, system-configuration and
 * password-status values, then applies each value to a view listener, to the shared record, or to
 * both. EQ and crossover keys are generated from tab names, band or filter numbers and field
 * suffixes into static hashes on first use. Each hit carries the tab, band or filter and the field
 * that select one listener call. Link keys reuse the controller's own link setters. System
 * configuration tries numeric words, then text fields, then preset names, storing into
 * deviceSystemConfigData and refreshing the menu or top panel where a row asks for it.
 */
#include "mixer/data/MixerDataController.h"

#include "mixer/data/ICompressortDataListener.h"
#include "mixer/data/IEqDataListener.h"
#include "mixer/data/IEqDataListeners.h"
#include "mixer/data/IMixerMenuListener.h"
#include "mixer/data/IMixerTopPanelDataListener.h"
#include "mixer/data/IXOverDataListener.h"
#include "mixer/data/MixerData.h"
#include "mixer/data/ValueRouting.h"

// Key handlers 7 to 12: compressors, EQ, crossover, links, system configuration and
// password-change answers.

using namespace valuerouting;

namespace {

// Names the public handler in log lines, even though the words are applied in
// handleSystemConfigWord, which that handler calls.
constexpr const char* kLogName = "MixerDataController::handleDeviceSystemConfigValueChanged()";

// The order matches eqTabIndex: position i in this array is tab index i.
const QString kEqTabNames[] = {QStringLiteral("Input1"), QStringLiteral("Input2"), QStringLiteral("Output1"),
                               QStringLiteral("Output2")};

// Route is a template parameter so that the struct local to handleEqValueChanged can be filled
// here; decltype(Route::field) gives its field enum.
template <typename Route>
QHash<QString, Route> eqBandRoutes()
{
    using Field = decltype(Route::field);
    const std::pair<const char*, Field> fields[] = {
        {"qFactor", Field::QFactor},         {"dBgain", Field::DBgain},
        {"frequency", Field::Frequency},     {"filterType", Field::FilterType},
        {"isSumEnable", Field::IsSumEnable},
    };
    QHash<QString, Route> routes;
    for (const QString& tab : kEqTabNames) {
        // Splits the tab name before its last character, so "Input1" gives "InputEQ1Edit" and
        // "Output2" gives "OutputEQ2Edit". This works only while the tab number is a single digit.
        const QString prefix =
            tab.left(tab.size() - 1) + QStringLiteral("EQ") + tab.right(1) + QStringLiteral("Edit");
        // Bands run from 0 to 9, and 4 tabs times 10 bands times 5 fields make 200 keys. For
        // example, "InputEQ1Edit3qFactor" maps to tab "Input1", band 3, QFactor. A key for band 10
        // has no row.
        for (int band = 0; band < 10; ++band) {
            for (const auto& field : fields)
                routes.insert(prefix + QString::number(band) + QLatin1String(field.first),
                              Route{tab, band, field.second});
        }
    }
    return routes;
}

template <typename Route>
QHash<QString, Route> eqDelayRoutes()
{
    using Field = decltype(Route::field);
    const std::pair<const char*, Field> fields[] = {
        {"EditingIndex", Field::EditingIndex},
        {"Delay", Field::Delay},
        {"DelayType", Field::DelayType},
    };
    QHash<QString, Route> routes;
    for (const QString& tab : kEqTabNames) {
        // Same split without "Edit", so "Output1" gives keys such as "OutputEQ1Delay" and
        // "OutputEQ1DelayType"; 4 tabs times 3 fields make 12 keys. Lookup is exact, so Delay
        // never matches DelayType.
        const QString prefix = tab.left(tab.size() - 1) + QStringLiteral("EQ") + tab.right(1);
        for (const auto& field : fields)
            routes.insert(prefix + QLatin1String(field.first), Route{tab, field.second});
    }
    return routes;
}

} // namespace

bool MixerDataController::handleCompressorValueChanged(const QString& key, int valueType, const void* data,
                                                       int len)
{
    using L = ICompressortDataListener;
    // Keys must match as spelt here, for example "Input1CompressorTreshold". The RMS limiter rows
    // exist for the two inputs only.
    static const OpTable<L, double> numbers = {
        {QStringLiteral("Input1CompressorTreshold"), &L::onInput1CompressorThresholdChanged},
        {QStringLiteral("Input1CompressorRatio"), &L::onInput1CompressorRatioChanged},
        {QStringLiteral("Input1CompressordBgain"), &L::onInput1CompressorDBgainChanged},
        {QStringLiteral("Input2CompressorTreshold"), &L::onInput2CompressorThresholdChanged},
        {QStringLiteral("Input2CompressorRatio"), &L::onInput2CompressorRatioChanged},
        {QStringLiteral("Input2CompressordBgain"), &L::onInput2CompressorDBgainChanged},
        {QStringLiteral("Output1CompressorTreshold"), &L::onOutput1CompressorThresholdChanged},
        {QStringLiteral("Output1CompressorRatio"), &L::onOutput1CompressorRatioChanged},
        {QStringLiteral("Output1CompressordBgain"), &L::onOutput1CompressorDBgainChanged},
        {QStringLiteral("Output2CompressorTreshold"), &L::onOutput2CompressorThresholdChanged},
        {QStringLiteral("Output2CompressorRatio"), &L::onOutput2CompressorRatioChanged},
        {QStringLiteral("Output2CompressordBgain"), &L::onOutput2CompressorDBgainChanged},
        {QStringLiteral("Input1RMSLimiterLevelControl"), &L::onInput1RMSLimiterLevelControlChanged},
        {QStringLiteral("Input2RMSLimiterLevelControl"), &L::onInput2RMSLimiterLevelControlChanged},
    };
    // Times are read as int; the other compressor values are read as double.
    static const OpTable<L, int> times = {
        {QStringLiteral("Input1CompressorAttackTime"), &L::onInput1CompressorAttackTimeChanged},
        {QStringLiteral("Input1CompressorHoldTime"), &L::onInput1CompressorHoldTimeChanged},
        {QStringLiteral("Input1CompressorReleaseTime"), &L::onInput1CompressorReleaseTimeChanged},
        {QStringLiteral("Input2CompressorAttackTime"), &L::onInput2CompressorAttackTimeChanged},
        {QStringLiteral("Input2CompressorHoldTime"), &L::onInput2CompressorHoldTimeChanged},
        {QStringLiteral("Input2CompressorReleaseTime"), &L::onInput2CompressorReleaseTimeChanged},
        {QStringLiteral("Output1CompressorAttackTime"), &L::onOutput1CompressorAttackTimeChanged},
        {QStringLiteral("Output1CompressorHoldTime"), &L::onOutput1CompressorHoldTimeChanged},
        {QStringLiteral("Output1CompressorReleaseTime"), &L::onOutput1CompressorReleaseTimeChanged},
        {QStringLiteral("Output2CompressorAttackTime"), &L::onOutput2CompressorAttackTimeChanged},
        {QStringLiteral("Output2CompressorHoldTime"), &L::onOutput2CompressorHoldTimeChanged},
        {QStringLiteral("Output2CompressorReleaseTime"), &L::onOutput2CompressorReleaseTimeChanged},
        {QStringLiteral("Input1RMSLimiterReleaseTime"), &L::onInput1RMSLimiterReleaseTimeChanged},
        {QStringLiteral("Input2RMSLimiterReleaseTime"), &L::onInput2RMSLimiterReleaseTimeChanged},
    };
    const RawValue v{valueType, data, len};
    return callDouble(numbers, key, m_compressorDataListener, v) ||
           callInt(times, key, m_compressorDataListener, v);
}

bool MixerDataController::handleEqValueChanged(const QString& key, int valueType, const void* data, int len)
{
    struct BandRoute
    {
        QString tab;
        int band;
        EqBandField field;
    };
    struct DelayRoute
    {
        QString tab;
        EqDelayField field;
    };
    // Both tables are built once, on the first EQ lookup, and shared by later calls; C++11 makes
    // static local initialisation thread-safe.
    static const QHash<QString, BandRoute> bands = eqBandRoutes<BandRoute>();
    static const QHash<QString, DelayRoute> delays = eqDelayRoutes<DelayRoute>();
    const auto band = bands.constFind(key);
    // When a band key's tab has no listener, handleEqBandValueChanged declines it and the delay
    // lookup misses too. The key is then not taken here and goes on to the later handlers.
    if (band != bands.constEnd() &&
        handleEqBandValueChanged(band->tab, band->band, band->field, valueType, data, len))
        return true;
    const auto delay = delays.constFind(key);
    if (delay == delays.constEnd())
        return false;
    return handleEqDelayValueChanged(delay->tab, delay->field, valueType, data, len);
}

bool MixerDataController::handleEqBandValueChanged(const QString& tabName, int band, EqBandField field,
                                                   int valueType, const void* data, int len)
{
    // Either the container is unset or eqDataListener gives null for this tab; in both cases the
    // key is declined without reading the value.
    IEqDataListener* tab =
        m_eqDataListeners ? m_eqDataListeners->eqDataListener(eqTabIndex(tabName)) : nullptr;
    if (!tab)
        return false;
    const RawValue v{valueType, data, len};
    switch (field) {
    case EqBandField::Frequency:
        // Frequency is read as an integer and widened to double, so a value of 1000 reaches the
        // listener as 1000.0.
        tab->setFrequency(band, double(v.readInt()), false);
        break;
    case EqBandField::FilterType:
        tab->setFilterType(band, v.readInt(), false);
        break;
    case EqBandField::IsSumEnable:
        tab->setIsSumEnable(band, v.readBool(), false);
        break;
    case EqBandField::QFactor:
        // Q factor and gain are read as float, unlike frequency and filter type.
        tab->setQFactor(band, v.readFloat(), false);
        break;
    case EqBandField::DBgain:
        tab->setDBgain(band, v.readFloat(), false);
        break;
    }
    // Reached for every field once a tab listener exists, so the key counts as taken.
    return true;
}

bool MixerDataController::handleEqDelayValueChanged(const QString& tabName, EqDelayField field, int valueType,
                                                    const void* data, int len)
{
    IEqDataListener* tab =
        m_eqDataListeners ? m_eqDataListeners->eqDataListener(eqTabIndex(tabName)) : nullptr;
    if (!tab)
        return false;
    const RawValue v{valueType, data, len};
    switch (field) {
    case EqDelayField::DelayType:
        // Unlike the other EQ setters, this one takes no band and no trailing flag.
        tab->setDelayType(v.readInt());
        return true;
    case EqDelayField::Delay:
        // The delay is read as float and passed with Milliseconds as its unit.
        tab->setDelay(v.readFloat(), Milliseconds, false);
        return true;
    case EqDelayField::EditingIndex:
        // EditingIndex is recognised but not applied. Breaking out returns false, so the key
        // continues to the crossover handler and those after it.
        break;
    }
    return false;
}

bool MixerDataController::handleXOverValueChanged(const QString& key, int valueType, const void* data,
                                                  int len)
{
    enum class Field
    {
        Frequency,
        FilterType,
        IsSumEnable,
    };
    struct Route
    {
        int filter;
        Field field;
    };
    // An immediately invoked lambda fills the static table once. For each of
    // XOverData::kFilterCount filters, a key like "XOverEdit2filterType" maps to filter 2,
    // FilterType.
    static const QHash<QString, Route> routes = [] {
        const std::pair<const char*, Field> fields[] = {{"frequency", Field::Frequency},
                                                        {"filterType", Field::FilterType},
                                                        {"isSumEnable", Field::IsSumEnable}};
        QHash<QString, Route> table;
        for (int filter = 0; filter < XOverData::kFilterCount; ++filter) {
            for (const auto& field : fields)
                table.insert(QStringLiteral("XOverEdit") + QString::number(filter) +
                                 QLatin1String(field.first),
                             Route{filter, field.second});
        }
        return table;
    }();
    const auto it = routes.constFind(key);
    if (it == routes.constEnd())
        return false;
    const RawValue v{valueType, data, len};
    IXOverDataListener* listener = m_xoverDataListener;
    switch (it->field) {
    case Field::Frequency: {
        // The value is read before the listener check, and the key counts as taken even with no
        // crossover listener, so unlike the EQ handlers nothing falls through. The record is not
        // written here.
        const int hz = v.readInt();
        if (listener)
            listener->setFrequency(it->filter, hz, false);
        break;
    }
    case Field::FilterType: {
        const int type = v.readInt();
        if (listener)
            listener->setFilterType(it->filter, type, false);
        break;
    }
    case Field::IsSumEnable: {
        const bool on = v.readBool();
        if (listener)
            listener->setIsSumEnable(it->filter, on, false);
        break;
    }
    }
    return true;
}

bool MixerDataController::handleLinkValueChanged(const QString& key, int valueType, const void* data, int len)
{
    // The rows are the controller's own link setters, so a reported link state is stored in the
    // record and announced to each set link listener, just as a local change is.
    static const OpTable<MixerDataController, bool> links = {
        {QStringLiteral("InputLink"), &MixerDataController::setInputLinked},
        {QStringLiteral("OutputLink"), &MixerDataController::setOutputLinked},
    };
    return callBool(links, key, this, RawValue{valueType, data, len});
}

bool MixerDataController::handleDeviceSystemConfigValueChanged(const QString& key, int valueType,
                                                               const void* data, int len)
{
    using TextField = QString DeviceSystemConfigData::*;
    static const QHash<QString, TextField> texts = {
        {QStringLiteral("NetworkConfigure IPAddress"), &DeviceSystemConfigData::ipAddress},
        {QStringLiteral("NetworkConfigure SubnetMask"), &DeviceSystemConfigData::subnetMask},
        {QStringLiteral("MCUFirmwareVersion"), &DeviceSystemConfigData::mcuFirmwareVersion},
        {QStringLiteral("DSPFirmwareVersion"), &DeviceSystemConfigData::dspFirmwareVersion},
        {QStringLiteral("FirmwareVersion"), &DeviceSystemConfigData::firmwareVersion},
        {QStringLiteral("DeviceID"), &DeviceSystemConfigData::deviceId},
    };
    // Word keys come first, then text fields, then preset names; the first that matches ends the
    // search.
    if (handleSystemConfigWord(key, valueType, data, len))
        return true;
    const auto it = texts.constFind(key);
    if (it != texts.constEnd()) {
        // Text fields are only stored, and no listener is told. The value is read by toString
        // straight from the raw bytes.
        m_mixerData->deviceSystemConfigData.*(it.value()) = toString(valueType, data, len);
        return true;
    }
    return handlePresetName(key, valueType, data, len);
}

bool MixerDataController::handleSystemConfigWord(const QString& key, int valueType, const void* data, int len)
{
    using Apply = void (*)(MixerDataController&, uint32_t);
    // Each row takes the controller by reference because only captureless lambdas convert to this
    // function pointer type, so they cannot capture this.
    static const QHash<QString, Apply> words = {
        {QStringLiteral("DisplayMode"),
         [](MixerDataController& c, uint32_t v) {
             c.m_mixerData->deviceSystemConfigData.displayMode = v;
             if (c.m_menuListener)
                 c.m_menuListener->onDisplayModeChanged();
         }},
        {QStringLiteral("LockUnit"),
         [](MixerDataController& c, uint32_t v) {
             // Any non-zero word locks the unit, which is set through the record's setLocked
             // rather than a plain field write.
             c.m_mixerData->setLocked(v != 0);
             if (c.m_menuListener)
                 c.m_menuListener->onLockUnitChanged();
         }},
        {QStringLiteral("IsPowerOff"),
         [](MixerDataController& c, uint32_t v) {
             // Power-off is only passed to the top panel as a bool; it is not kept in the record.
             if (c.m_topPanelDataListener)
                 c.m_topPanelDataListener->onIsPowerOffChanged(v != 0);
         }},
        {QStringLiteral("PowerOnPreset"),
         [](MixerDataController& c, uint32_t v) { c.m_mixerData->deviceSystemConfigData.powerOnPreset = v; }},
        {QStringLiteral("ReadOnlyPresetRange"),
         [](MixerDataController& c, uint32_t v) {
             c.m_mixerData->deviceSystemConfigData.readOnlyPresetRange = v;
         }},
        {QStringLiteral("AutoPowerDown"),
         [](MixerDataController& c, uint32_t v) { c.m_mixerData->deviceSystemConfigData.autoPowerDown = v; }},
        {QStringLiteral("LockedAcessRights"),
         [](MixerDataController& c, uint32_t v) {
             c.m_mixerData->setLockedAcessRights(v);
             logWord(kLogName, "m_mixerData->deviceSystemConfigData.lockedAcessRights", v);
         }},
        {QStringLiteral("UserAccessRights"),
         [](MixerDataController& c, uint32_t v) {
             c.m_mixerData->setUserAccessRights(v);
             logWord(kLogName, "m_mixerData->deviceSystemConfigData.userAccessRights", v);
         }},
        {QStringLiteral("AdminAccessRights"),
         [](MixerDataController& c, uint32_t v) {
             // Of the three rights rows, only this one refreshes the menu; the locked and user
             // rows only store and log.
             c.m_mixerData->setAdminAccessRights(v);
             logWord(kLogName, "m_mixerData->deviceSystemConfigData.adminAccessRights", v);
             if (c.m_menuListener)
                 c.m_menuListener->onAccessRightsChanged();
         }},
        {QStringLiteral("NetworkConfigure IsManually"),
         [](MixerDataController& c, uint32_t v) { c.m_mixerData->deviceSystemConfigData.isManually = v; }},
    };
    const auto it = words.constFind(key);
    if (it == words.constEnd())
        return false;
    // The word is read once with toUint32 and handed to the matching row.
    it.value()(*this, toUint32(valueType, data, len));
    return true;
}

bool MixerDataController::handlePresetName(const QString& key, int valueType, const void* data, int len)
{
    // A negative result is treated as no preset-name key and declined, which ends
    // handleDeviceSystemConfigValueChanged with false.
    const int number = presetNumber(key);
    if (number < 0)
        return false;
    const QString name = toString(valueType, data, len);
    // The name goes only to the top panel and is not stored; the key is taken even without a
    // listener.
    if (m_topPanelDataListener)
        m_topPanelDataListener->onPresetNameChanged(number, name);
    return true;
}

bool MixerDataController::handleChangePasswordStatusValueChanged(const QString& key, int valueType,
                                                                 const void* data, int len)
{
    if (key != QLatin1String("ChangeUserModePasswordStatus") &&
        key != QLatin1String("ChangeAdminModePasswordStatus") &&
        key != QLatin1String("ChangeDeveloperModePasswordStatus"))
        return false;
    // All three status keys share one field, so a later answer overwrites an earlier one. The menu
    // is notified only after the write.
    m_mixerData->changePasswordStatus = toInt32(valueType, data, len);
    if (m_menuListener)
        m_menuListener->onChangePasswordStatusChanged();
    return true;
}
