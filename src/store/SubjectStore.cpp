/*
 * Holds one full set of parameter values for a unit: one subject per catalogue slot, kept in four
 * arrays by value type and sized by the shared parameter catalogue. A key resolves through the
 * catalogue to an index, the index to a type and slot, and the slot to a subject; several keys may
 * share one subject. Named groups hold typed pointers into those arrays. They are wired once at
 * construction from a layout of catalogue indices that is built on first use and shared by all
 * stores. Typed getters and setters, byte intake, mode and rights queries, and preset copying sit
 * on top.
 */
#include "store/SubjectStore.h"

#include "presets/files/PresetData.h"
#include "protocol/ParameterKeys.h"
#include "store/AccessRights.h"
#include "store/Logging.h"
#include "store/ParameterCatalogue.h"

#include <QDebug>

namespace {

// Catalogue indices of the group members and named keys, found once and
// shared by every store.
struct StoreLayout
{
    // Each int is a catalogue index. Each inner array follows the order of the suffix list given
    // to fill in makeLayout, and buildGroups reads it by position, so the two must change
    // together.
    QString eqNames[4];
    int eqBands[4][10][8];
    int eqTail[4][5];
    QString xoverName;
    int xoverFilters[4][4];
    int xoverOutputs[4];
    QString compressorNames[4];
    int compressors[4][6];
    QString rmsLimiterNames[2];
    int rmsLimiters[2][3];
    QString limiterNames[2];
    int limiters[2][6];
    QString networkName;
    int network[4];
    int storeOnDevicePresetName;
    int storeOnDevicePresetIndex;

    // These are indices of single named keys, which the mode, lock, rights, password and firmware
    // getters read directly.
    int currentModeType;
    int lockUnit;
    int presetLockedAccessRights;
    int presetUserAccessRights;
    int presetAdminAccessRights;
    int lockedAccessRights;
    int userAccessRights;
    int adminAccessRights;
    int userModePassword;
    int adminModePassword;
    int developerModePassword;
    int presetAdminPassword;
    int presetDeveloperPassword;
    int firmwareVersion;
};

// Every key the layout names must exist in the catalogue; in debug builds the assert names the
// missing key.
int indexOf(const QString& key)
{
    const int i = ParameterCatalogue::instance().indexOf(key);
    Q_ASSERT_X(i >= 0, "SubjectStore", qPrintable(key));
    return i;
}

// Writes one index per suffix, in suffix order, into consecutive ints starting at out, so out
// needs room for all of them. Example: prefix "XOver" with suffix "Output1Level" looks up
// "XOverOutput1Level".
void fill(int* out, const QString& prefix, std::initializer_list<const char*> suffixes)
{
    for (const char* s : suffixes)
        *out++ = indexOf(prefix + QLatin1String(s));
}

StoreLayout makeLayout()
{
    StoreLayout l;
    const char* const eqNames[4] = {"InputEQ1", "InputEQ2", "OutputEQ1", "OutputEQ2"};
    for (int e = 0; e < 4; ++e) {
        l.eqNames[e] = QLatin1String(eqNames[e]);
        // A band key joins the group name, "Edit", the band number and the field. For example, the
        // frequency of band 3 of OutputEQ2 is "OutputEQ2Edit3frequency".
        for (int b = 0; b < 10; ++b)
            fill(l.eqBands[e][b], l.eqNames[e] + QLatin1String("Edit") + QString::number(b),
                 {"frequency", "qFactor", "dBgain", "filterType", "isSumEnable", "isBandwidth", "qValueMin",
                  "qValueMax"});
        fill(l.eqTail[e], l.eqNames[e],
             {"EditingIndex", "Delay", "DelayType", "Output1Level", "Output2Level"});
    }
    l.xoverName = QStringLiteral("XOver");
    for (int f = 0; f < 4; ++f)
        fill(l.xoverFilters[f], QStringLiteral("XOverEdit") + QString::number(f),
             {"frequency", "filterType", "isSumEnable", "bandpassType"});
    fill(l.xoverOutputs, l.xoverName, {"Output1Level", "Output2Level", "Output1Limiter", "Output2Limiter"});
    const char* const compressorNames[4] = {"Input1Compressor", "Input2Compressor", "Output1Compressor",
                                            "Output2Compressor"};
    for (int k = 0; k < 4; ++k) {
        l.compressorNames[k] = QLatin1String(compressorNames[k]);
        fill(l.compressors[k], l.compressorNames[k],
             {"Treshold", "AttackTime", "HoldTime", "ReleaseTime", "Ratio", "dBgain"});
    }
    for (int n = 0; n < 2; ++n) {
        // The names count from 1, so n = 0 gives "Input1RMSLimiter" and "Output1Limiter".
        l.rmsLimiterNames[n] = QStringLiteral("Input%1RMSLimiter").arg(n + 1);
        fill(l.rmsLimiters[n], l.rmsLimiterNames[n], {"LevelControl", "Level", "ReleaseTime"});
        l.limiterNames[n] = QStringLiteral("Output%1Limiter").arg(n + 1);
        fill(l.limiters[n], l.limiterNames[n], {"VpkControl", "Level", "Ohm", "Watt", "dBu", "ReleaseTime"});
    }
    l.networkName = QStringLiteral("NetworkConfigure");
    // These suffixes begin with a space, so the keys read like "NetworkConfigure IPAddress".
    fill(l.network, l.networkName, {" IsManually", " IPAddress", " SubnetMask", " IsSendToDevice"});
    l.storeOnDevicePresetName = indexOf(QStringLiteral("StoreOnDevicePresetName"));
    l.storeOnDevicePresetIndex = indexOf(QStringLiteral("StoreOnDevicePresetIndex"));

    l.currentModeType = indexOf(QLatin1String(ParameterKey::kCurrentModeTypeSubject));
    l.lockUnit = indexOf(QLatin1String(ParameterKey::kLockUnit));
    l.presetLockedAccessRights = indexOf(QLatin1String(ParameterKey::kPresetLockedAcessRights));
    l.presetUserAccessRights = indexOf(QLatin1String(ParameterKey::kPresetUserAccessRights));
    l.presetAdminAccessRights = indexOf(QLatin1String(ParameterKey::kPresetAdminAccessRights));
    l.lockedAccessRights = indexOf(QLatin1String(ParameterKey::kLockedAcessRights));
    l.userAccessRights = indexOf(QLatin1String(ParameterKey::kUserAccessRights));
    l.adminAccessRights = indexOf(QLatin1String(ParameterKey::kAdminAccessRights));
    l.userModePassword = indexOf(QLatin1String(ParameterKey::kUserModePassword));
    l.adminModePassword = indexOf(QLatin1String(ParameterKey::kAdminModePassword));
    l.developerModePassword = indexOf(QLatin1String(ParameterKey::kDeveloperModePassword));
    l.presetAdminPassword = indexOf(QLatin1String(ParameterKey::kPresetAdminPassword));
    l.presetDeveloperPassword = indexOf(QLatin1String(ParameterKey::kPresetDeveloperPassword));
    l.firmwareVersion = indexOf(QLatin1String(ParameterKey::kFirmwareVersion));
    return l;
}

const StoreLayout& layout()
{
    // Built on the first call from any store, so the catalogue must be ready by then. A
    // function-local static is initialized once, even when first calls run at the same time.
    static const StoreLayout l = makeLayout();
    return l;
}

// Searches the groups in order by name and returns null when none matches, with no debug line.
template <typename Group, size_t N>
Group* findByName(std::array<Group, N>& groups, const QString& name)
{
    for (Group& g : groups)
        if (g.name == name)
            return &g;
    return nullptr;
}

} // namespace

SubjectStore::SubjectStore(const QString& name)
{
    // The name is not kept.
    Q_UNUSED(name)
    const ParameterCatalogue& catalogue = ParameterCatalogue::instance();
    // One default-constructed subject per slot of each type, so all the keys that share a slot
    // share that subject.
    m_ints.reset(new ValueSubject<int>[size_t(catalogue.subjectCount(SUBJECT_TYPE_INT32))]);
    m_uints.reset(new ValueSubject<unsigned int>[size_t(catalogue.subjectCount(SUBJECT_TYPE_UINT32))]);
    // The float count is kept as the length of the float array.
    m_floatCount = catalogue.subjectCount(SUBJECT_TYPE_FLOAT);
    m_floats.reset(new ValueSubject<float>[size_t(m_floatCount)]);
    m_strings.reset(new StringSubject[size_t(catalogue.subjectCount(SUBJECT_TYPE_STRING))]);

    for (const ParameterDefinition& def : catalogue.parameters()) {
        Subject* s = nullptr;
        switch (def.type) {
        case SUBJECT_TYPE_INT32: {
            ValueSubject<int>& v = m_ints[size_t(def.slot)];
            // For int slots only the first definition of the slot sets the start value and
            // forceSet. For the other types every definition sharing the slot writes them, so the
            // last one's values remain.
            if (def.firstOfSlot) {
                v.value = def.number.i;
                v.forceSet = def.forceSet;
            }
            s = &v;
            break;
        }
        case SUBJECT_TYPE_UINT32: {
            ValueSubject<unsigned int>& v = m_uints[size_t(def.slot)];
            v.value = def.number.u;
            v.forceSet = def.forceSet;
            s = &v;
            break;
        }
        case SUBJECT_TYPE_FLOAT: {
            ValueSubject<float>& v = m_floats[size_t(def.slot)];
            v.value = def.number.f;
            v.forceSet = def.forceSet;
            s = &v;
            break;
        }
        case SUBJECT_TYPE_STRING: {
            StringSubject& v = m_strings[size_t(def.slot)];
            v.value = def.text;
            v.maxLength = def.maxLength;
            v.forceSet = def.forceSet;
            s = &v;
            break;
        }
        default:
            // Definitions of any other type get no subject, and subjectAt returns null for them.
            continue;
        }
        // Array subjects start unset, so the first definition of a slot fixes its type.
        s->setValueType(def.type);
        // A shared subject ends up with the key inserted last.
        s->setKey(def.key);
    }
    // The group pointers aim into the arrays just filled. The arrays are never reallocated, so the
    // pointers stay valid for the life of the store.
    buildGroups();
}

SubjectStore::~SubjectStore() = default;

Subject* SubjectStore::subjectAt(int index) const
{
    // index is a catalogue position; its definition gives the typed array and the slot within it.
    const ParameterDefinition& def = ParameterCatalogue::instance().parameters().at(index);
    switch (def.type) {
    case SUBJECT_TYPE_INT32:
        return &m_ints[size_t(def.slot)];
    case SUBJECT_TYPE_UINT32:
        return &m_uints[size_t(def.slot)];
    case SUBJECT_TYPE_FLOAT:
        return &m_floats[size_t(def.slot)];
    case SUBJECT_TYPE_STRING:
        return &m_strings[size_t(def.slot)];
    default:
        return nullptr;
    }
}

template <typename S>
S* SubjectStore::typedAt(int index) const
{
    Subject* s = subjectAt(index);
    // Only debug builds check the type here. Release builds cast without a check, so the catalogue
    // must give each layout index the type asked for.
    Q_ASSERT(dynamic_cast<S*>(s));
    return static_cast<S*>(s);
}

template <typename S>
S* SubjectStore::typed(const QString& key, const char* caller) const
{
    Subject* s = subject(key);
    // Unlike typedAt, this checks the type in every build and returns null on a mismatch. It logs
    // whether the key was missing or of another type.
    auto* typedSubject = dynamic_cast<S*>(s);
    if (!typedSubject)
        qCDebug(lcStore) << caller << (s ? "subject of another type:" : "no subject:") << key;
    return typedSubject;
}

void SubjectStore::buildGroups()
{
    // Each i[k] below follows the suffix order given to fill in makeLayout; for example, i[2] of a
    // band is its "dBgain" key.
    const StoreLayout& l = layout();
    for (int e = 0; e < 4; ++e) {
        EqParameterGroup& g = m_eqGroups[size_t(e)];
        g.name = l.eqNames[e];
        for (int b = 0; b < 10; ++b) {
            const int* i = l.eqBands[e][b];
            EqBandParameterGroup& band = g.bands[size_t(b)];
            band.frequency = typedAt<ValueSubject<int>>(i[0]);
            band.qFactor = typedAt<ValueSubject<float>>(i[1]);
            band.dBgain = typedAt<ValueSubject<float>>(i[2]);
            band.filterType = typedAt<ValueSubject<int>>(i[3]);
            band.isSumEnable = typedAt<ValueSubject<unsigned int>>(i[4]);
            band.isBandwidth = typedAt<ValueSubject<unsigned int>>(i[5]);
            band.qValueMin = typedAt<ValueSubject<float>>(i[6]);
            band.qValueMax = typedAt<ValueSubject<float>>(i[7]);
        }
        const int* t = l.eqTail[e];
        g.editingIndex = typedAt<ValueSubject<int>>(t[0]);
        g.delay = typedAt<ValueSubject<float>>(t[1]);
        g.delayType = typedAt<ValueSubject<int>>(t[2]);
        g.output1Level = typedAt<ValueSubject<float>>(t[3]);
        g.output2Level = typedAt<ValueSubject<float>>(t[4]);
    }

    m_xover.name = l.xoverName;
    for (int f = 0; f < 4; ++f) {
        const int* i = l.xoverFilters[f];
        XOverFilterParameterGroup& filter = m_xover.filters[size_t(f)];
        filter.frequency = typedAt<ValueSubject<int>>(i[0]);
        filter.filterType = typedAt<ValueSubject<int>>(i[1]);
        filter.isSumEnable = typedAt<ValueSubject<unsigned int>>(i[2]);
        filter.bandpassType = typedAt<ValueSubject<int>>(i[3]);
    }
    m_xover.output1Level = typedAt<ValueSubject<float>>(l.xoverOutputs[0]);
    m_xover.output2Level = typedAt<ValueSubject<float>>(l.xoverOutputs[1]);
    m_xover.output1Limiter = typedAt<ValueSubject<float>>(l.xoverOutputs[2]);
    m_xover.output2Limiter = typedAt<ValueSubject<float>>(l.xoverOutputs[3]);

    for (int k = 0; k < 4; ++k) {
        CompressorParameterGroup& g = m_compressors[size_t(k)];
        const int* i = l.compressors[k];
        g.name = l.compressorNames[k];
        g.treshold = typedAt<ValueSubject<float>>(i[0]);
        g.attackTime = typedAt<ValueSubject<int>>(i[1]);
        g.holdTime = typedAt<ValueSubject<int>>(i[2]);
        g.releaseTime = typedAt<ValueSubject<int>>(i[3]);
        g.ratio = typedAt<ValueSubject<float>>(i[4]);
        g.dBgain = typedAt<ValueSubject<float>>(i[5]);
    }

    for (int n = 0; n < 2; ++n) {
        RmsLimiterParameterGroup& r = m_rmsLimiters[size_t(n)];
        r.name = l.rmsLimiterNames[n];
        r.levelControl = typedAt<ValueSubject<float>>(l.rmsLimiters[n][0]);
        r.level = typedAt<ValueSubject<float>>(l.rmsLimiters[n][1]);
        r.releaseTime = typedAt<ValueSubject<int>>(l.rmsLimiters[n][2]);

        LimiterParameterGroup& g = m_limiters[size_t(n)];
        const int* i = l.limiters[n];
        g.name = l.limiterNames[n];
        g.vpkControl = typedAt<ValueSubject<float>>(i[0]);
        g.level = typedAt<ValueSubject<float>>(i[1]);
        g.ohm = typedAt<ValueSubject<float>>(i[2]);
        g.watt = typedAt<ValueSubject<float>>(i[3]);
        g.dBu = typedAt<ValueSubject<float>>(i[4]);
        g.releaseTime = typedAt<ValueSubject<int>>(i[5]);
    }

    m_network.name = l.networkName;
    m_network.isManually = typedAt<ValueSubject<unsigned int>>(l.network[0]);
    // The address and the mask are text subjects; the on/off fields are unsigned, like the other
    // on/off values.
    m_network.ipAddress = typedAt<StringSubject>(l.network[1]);
    m_network.subnetMask = typedAt<StringSubject>(l.network[2]);
    m_network.isSendToDevice = typedAt<ValueSubject<unsigned int>>(l.network[3]);

    m_storeOnDevicePreset.presetName = typedAt<StringSubject>(l.storeOnDevicePresetName);
    m_storeOnDevicePreset.presetIndex = typedAt<ValueSubject<int>>(l.storeOnDevicePresetIndex);
}

Subject* SubjectStore::subject(const QString& key) const
{
    const int index = ParameterCatalogue::instance().indexOf(key);
    return index < 0 ? nullptr : subjectAt(index);
}

int SubjectStore::size() const
{
    return ParameterCatalogue::instance().size();
}

const QStringList& SubjectStore::keys()
{
    return ParameterCatalogue::instance().sortedKeys();
}

EqParameterGroup* SubjectStore::eqGroup(const QString& name)
{
    return findByName(m_eqGroups, name);
}

// This is the only group lookup that writes a debug line when the name does not match.
XOverParameterGroup* SubjectStore::xoverGroup(const QString& name)
{
    if (name == m_xover.name)
        return &m_xover;
    qCDebug(lcStore).noquote() << QStringLiteral("Not find ") + name;
    return nullptr;
}

CompressorParameterGroup* SubjectStore::compressorGroup(const QString& name)
{
    return findByName(m_compressors, name);
}

RmsLimiterParameterGroup* SubjectStore::rmsLimiterGroup(const QString& name)
{
    return findByName(m_rmsLimiters, name);
}

LimiterParameterGroup* SubjectStore::limiterGroup(const QString& name)
{
    return findByName(m_limiters, name);
}

NetworkParameterGroup* SubjectStore::networkGroup(const QString& name)
{
    return name == m_network.name ? &m_network : nullptr;
}

void SubjectStore::setValueFromUi(const QString& key, const void* data, int length)
{
    // Text subjects ignore raw bytes, so UI bytes for a text key change nothing. Number subjects
    // decode the bytes as in ValueSubject::setValue.
    Subject* s = subject(key);
    if (!s) {
        qCDebug(lcStore) << "SubjectStore::setValueFromUi(): no subject:" << key;
        return;
    }
    s->setValue(data, length, Subject::SourceUi);
}

void SubjectStore::setValueFromDevice(const QString& key, const void* data, int length)
{
    Subject* s = subject(key);
    if (!s) {
        qCDebug(lcStore) << "SubjectStore::setValueFromDevice(): no subject:" << key;
        return;
    }
    // Numbers take their byte form here; assigning them again would change nothing.
    s->setValue(data, length, Subject::SourceDevice);
    // Text from a device is read here instead, as Latin-1, taking the bytes up to the first zero
    // within length. Example: length 6 holding "abc", a zero and two more bytes gives "abc";
    // length 0 gives an empty text.
    if (s->valueType() != SUBJECT_TYPE_STRING)
        return;
    auto* text = dynamic_cast<StringSubject*>(s);
    // A negative length, or null data with bytes claimed, leaves the text as it was.
    if (!text || length < 0 || (!data && length > 0))
        return;
    const char* bytes = static_cast<const char*>(data);
    const int size = length == 0 ? 0 : int(qstrnlen(bytes, uint(length)));
    text->assignValue(QString::fromLatin1(bytes, size));
}

// The typed setters below leave the value alone when the key is missing or of another type, and
// they write a debug line either way.
void SubjectStore::setIntValue(const QString& key, int32_t value)
{
    if (auto* s = typed<ValueSubject<int>>(key, "SubjectStore::setIntValue()"))
        s->assignValue(value);
}

void SubjectStore::setUIntValue(const QString& key, uint32_t value)
{
    if (auto* s = typed<ValueSubject<unsigned int>>(key, "SubjectStore::setUIntValue()"))
        s->assignValue(value);
}

void SubjectStore::setFloatValue(const QString& key, float value)
{
    if (auto* s = typed<ValueSubject<float>>(key, "SubjectStore::setFloatValue()"))
        s->assignValue(value);
}

// Returns the key's position in the float array, or -1 for a missing or non-float key. Every store
// is sized by the same catalogue, so they all share these positions.
int SubjectStore::floatSlot(const QString& key)
{
    const ParameterDefinition* def = ParameterCatalogue::instance().find(key);
    if (!def || def->type != SUBJECT_TYPE_FLOAT) {
        qCDebug(lcStore) << "SubjectStore::floatSlot(): no float subject for" << key;
        return -1;
    }
    return def->slot;
}

void SubjectStore::setStringValue(const QString& key, const QString& value)
{
    if (auto* s = typed<StringSubject>(key, "SubjectStore::setStringValue()"))
        s->assignValue(value);
}

void SubjectStore::setStringValue(const QString& key, const char* text, int maxBytes)
{
    auto* s = typed<StringSubject>(key, "SubjectStore::setStringValue()");
    if (!s)
        return;
    // Reads at most maxBytes and stops at the first zero. Null text, or a maxBytes of 0 or less,
    // stores an empty text.
    const int size = (!text || maxBytes <= 0) ? 0 : int(qstrnlen(text, uint(maxBytes)));
    s->assignValue(QString::fromLatin1(text, size));
}

int32_t SubjectStore::intValue(const QString& key) const
{
    // The typed getters return 0 or an empty text for a missing key or one of another type.
    const auto* s = typed<ValueSubject<int>>(key, "SubjectStore::intValue()");
    return s ? s->value : 0;
}

uint32_t SubjectStore::uIntValue(const QString& key) const
{
    const auto* s = typed<ValueSubject<unsigned int>>(key, "SubjectStore::uIntValue()");
    return s ? s->value : 0u;
}

QString SubjectStore::stringValue(const QString& key) const
{
    const auto* s = typed<StringSubject>(key, "SubjectStore::stringValue()");
    return s ? s->value : QString();
}

int32_t SubjectStore::currentModeType() const
{
    // These getters go straight to the layout's index, with no key lookup and with no type check
    // outside debug builds.
    return typedAt<ValueSubject<int>>(layout().currentModeType)->value;
}

bool SubjectStore::isLocked() const
{
    return typedAt<ValueSubject<unsigned int>>(layout().lockUnit)->value != 0;
}

uint32_t SubjectStore::presetLockedAccessRights() const
{
    return typedAt<ValueSubject<unsigned int>>(layout().presetLockedAccessRights)->value;
}

uint32_t SubjectStore::presetUserAccessRights() const
{
    return typedAt<ValueSubject<unsigned int>>(layout().presetUserAccessRights)->value;
}

uint32_t SubjectStore::presetAdminAccessRights() const
{
    return typedAt<ValueSubject<unsigned int>>(layout().presetAdminAccessRights)->value;
}

uint32_t SubjectStore::lockedAccessRights() const
{
    return typedAt<ValueSubject<unsigned int>>(layout().lockedAccessRights)->value;
}

uint32_t SubjectStore::userAccessRights() const
{
    return typedAt<ValueSubject<unsigned int>>(layout().userAccessRights)->value;
}

uint32_t SubjectStore::adminAccessRights() const
{
    return typedAt<ValueSubject<unsigned int>>(layout().adminAccessRights)->value;
}

QString SubjectStore::userModePassword() const
{
    return typedAt<StringSubject>(layout().userModePassword)->value;
}

QString SubjectStore::adminModePassword() const
{
    return typedAt<StringSubject>(layout().adminModePassword)->value;
}

QString SubjectStore::developerModePassword() const
{
    return typedAt<StringSubject>(layout().developerModePassword)->value;
}

QString SubjectStore::presetAdminPassword() const
{
    return typedAt<StringSubject>(layout().presetAdminPassword)->value;
}

QString SubjectStore::presetDeveloperPassword() const
{
    return typedAt<StringSubject>(layout().presetDeveloperPassword)->value;
}

QVersionNumber SubjectStore::firmwareVersion() const
{
    // normalized drops trailing zero parts, so "2.1.0" gives 2.1; text that does not start with a
    // number gives a null version.
    return QVersionNumber::fromString(typedAt<StringSubject>(layout().firmwareVersion)->value).normalized();
}

uint32_t SubjectStore::presetAccessRights() const
{
    // Chooses among the three preset rights words by lock state and mode. The last argument, 3,
    // has both of the bits that canChangeKey tests set.
    return AccessRights::select(isLocked(), currentModeType(), presetLockedAccessRights(),
                                presetUserAccessRights(), presetAdminAccessRights(), 3u);
}

bool SubjectStore::canChangeKey(const QString& key) const
{
    const ParameterDefinition* def = ParameterCatalogue::instance().find(key);
    // Keys outside the catalogue, and keys marked with no access side, can always be changed.
    if (!def || def->access == AccessSide::None)
        return true;
    const uint32_t rights = presetAccessRights();
    // Input keys need the bit of value 1, and all other keys need the bit of value 2. Example:
    // rights of 2 allow output keys and refuse input keys.
    return def->access == AccessSide::Input ? (rights & 1u) != 0 : (rights & 2u) != 0;
}

uint32_t SubjectStore::unitAccessRights() const
{
    // Makes the same choice over the unit's own rights words, with AllRights as the last argument.
    return AccessRights::select(isLocked(), currentModeType(), lockedAccessRights(), userAccessRights(),
                                adminAccessRights(), AccessRights::AllRights);
}

bool SubjectStore::canUpgradeFirmware() const
{
    AccessRights rights;
    rights.setRights(unitAccessRights());
    return rights.canUpgradeFirmware();
}

QString SubjectStore::modeName() const
{
    // Lock outranks mode. Any mode other than user or admin, including an unknown value, is named
    // developer.
    if (isLocked())
        return QStringLiteral("Lock Mode");
    switch (currentModeType()) {
    case USER_MODE:
        return QStringLiteral("User Mode");
    case ADMIN_MODE:
        return QStringLiteral("Admin Mode");
    default:
        return QStringLiteral("Developer Mode");
    }
}

void SubjectStore::saveSubjectValuesToPreset(PresetData& preset) const
{
    // Only items already in the preset are written; the store adds none.
    for (auto it = preset.begin(); it != preset.end(); ++it) {
        PresetItem& item = it.value();
        Subject* s = subject(it.key());
        if (!s)
            continue;
        // The item's type name decides which subject type is accepted. When the subject is of
        // another type, the item keeps its old value.
        if (item.typeName == QLatin1String("uint32_t")) {
            if (const auto* v = dynamic_cast<const ValueSubject<unsigned int>*>(s)) {
                item.value = QVariant(uint(v->value));
                qCDebug(lcStore) << "SubjectStore::saveSubjectValuesToPreset()" << it.key() << v->value;
            }
        } else if (item.typeName == QLatin1String("int32_t")) {
            if (const auto* v = dynamic_cast<const ValueSubject<int>*>(s)) {
                item.value = QVariant(int(v->value));
                qCDebug(lcStore) << "SubjectStore::saveSubjectValuesToPreset()" << it.key() << v->value;
            }
        } else if (item.typeName == QLatin1String("float")) {
            if (const auto* v = dynamic_cast<const ValueSubject<float>*>(s))
                item.value = QVariant(v->value);
        } else if (item.typeName == QLatin1String("QString")) {
            if (const auto* v = dynamic_cast<const StringSubject*>(s))
                item.value = QVariant(v->value);
        }
    }
}

void SubjectStore::loadSubjectValuesFromPreset(const PresetData& preset)
{
    for (auto it = preset.begin(); it != preset.end(); ++it) {
        const PresetItem& item = it.value();
        // Keys the store does not have are skipped, and an item whose type name matches none of
        // the four is left unread.
        if (!subject(it.key()))
            continue;
        // Each typed setter goes through assignValue, so a subject of a mismatched type only
        // writes a debug line.
        if (item.typeName == QLatin1String("uint32_t"))
            setUIntValue(it.key(), item.value.toUInt());
        else if (item.typeName == QLatin1String("int32_t"))
            setIntValue(it.key(), item.value.toInt());
        else if (item.typeName == QLatin1String("float"))
            setFloatValue(it.key(), item.value.toFloat());
        else if (item.typeName == QLatin1String("QString"))
            setStringValue(it.key(), item.value.toString());
    }
}

// Both lists come from the catalogue and are shared by every store.
const QStringList& SubjectStore::inputAccessKeys()
{
    return ParameterCatalogue::instance().inputAccessKeys();
}

const QStringList& SubjectStore::outputAccessKeys()
{
    return ParameterCatalogue::instance().outputAccessKeys();
}
