/*
 * Builds the single table of parameter keys once. Fourteen section builders drive a
 * CatalogueBuilder, which appends definitions in creation order, indexes them by key and numbers
 * each type's subjects with slots. Chained calls set the address, access side and force flag on
 * the definition just added. After building, the constructor derives the sorted key list and the
 * input and output access key lists. Keys aliased with shared() reuse an owner's slot and do not
 * raise their type's subject count.
 */
#include "store/ParameterCatalogue.h"

#include "store/Logging.h"

#include <QDebug>
#include <algorithm>

// Appends definitions to the catalogue; each add returns the new definition so
// that the call can go on with uid(), in(), out() and force().
class CatalogueBuilder
{
public:
    explicit CatalogueBuilder(ParameterCatalogue& catalogue)
        : m_catalogue(catalogue)
    {}

    // Every definition appended after this call takes this section number, until the next call.
    void section(int number) { m_section = number; }

    // Each typed add stores its default in the union member that matches the declared type.
    CatalogueBuilder& i(const QString& key, int32_t value)
    {
        add(key, SUBJECT_TYPE_INT32).number.i = value;
        return *this;
    }
    CatalogueBuilder& u(const QString& key, uint32_t value)
    {
        add(key, SUBJECT_TYPE_UINT32).number.u = value;
        return *this;
    }
    CatalogueBuilder& f(const QString& key, float value)
    {
        add(key, SUBJECT_TYPE_FLOAT).number.f = value;
        return *this;
    }
    // Text keys carry a maximum length, 16 for t16 and 32 for t32, and an empty default unless one
    // is given.
    CatalogueBuilder& t16(const QString& key, const QString& value = QString())
    {
        return text(key, value, 16);
    }
    CatalogueBuilder& t32(const QString& key, const QString& value = QString())
    {
        return text(key, value, 32);
    }

    // A key naming the subject of an earlier key.
    CatalogueBuilder& shared(const QString& key, const QString& owner)
    {
        // The owner must have been added earlier in the build; Q_ASSERT checks this only in debug
        // builds.
        const ParameterDefinition* first = m_catalogue.find(owner);
        Q_ASSERT(first);
        // Copied before append, because appending to m_parameters may reallocate the vector and
        // leave first pointing at freed storage.
        const ParameterDefinition copy = *first;
        ParameterDefinition* def = append(key, copy.type);
        // A duplicate alias key is skipped; m_last is null then, so calls chained onto it change
        // nothing.
        if (!def)
            return *this;
        *def = copy;
        def->key = key;
        def->section = m_section;
        // The alias reuses the owner's subject, so it never creates it; a chained uid() then
        // replaces the copied address with the alias's own.
        def->firstOfSlot = false;
        return *this;
    }

    CatalogueBuilder& uid(int cmd, int channel, int index, int param)
    {
        return address(UidKind::Base, cmd, channel, index, param);
    }
    CatalogueBuilder& specialUid(int cmd, int channel, int index, int param)
    {
        return address(UidKind::Special, cmd, channel, index, param);
    }
    // in() and out() mark the key as guarded by the input or output side of the preset access
    // check; access() takes the side from a table value.
    CatalogueBuilder& in() { return side(AccessSide::Input); }
    CatalogueBuilder& out() { return side(AccessSide::Output); }
    CatalogueBuilder& access(AccessSide s) { return side(s); }
    // Like the address and access calls, force applies only to the most recent successful add.
    CatalogueBuilder& force()
    {
        if (m_last)
            m_last->forceSet = true;
        return *this;
    }

private:
    CatalogueBuilder& text(const QString& key, const QString& value, int maxLength)
    {
        ParameterDefinition& def = add(key, SUBJECT_TYPE_STRING);
        def.text = value;
        def.maxLength = maxLength;
        return *this;
    }

    // cmd, channel and param are converted to uint8_t, while index passes as int. Example:
    // Aes2Mute1 is addressed as uid(6, 0, 3, 1).
    CatalogueBuilder& address(UidKind kind, int cmd, int channel, int index, int param)
    {
        if (m_last) {
            m_last->uidKind = kind;
            m_last->uid = Uid(uint8_t(cmd), uint8_t(channel), index, uint8_t(param));
        }
        return *this;
    }

    CatalogueBuilder& side(AccessSide s)
    {
        if (m_last)
            m_last->access = s;
        return *this;
    }

    ParameterDefinition& add(const QString& key, SubjectValueType type)
    {
        ParameterDefinition* def = append(key, type);
        if (!def) {
            // A duplicate: the calls chained onto it go to a throw-away definition.
            m_scratch = ParameterDefinition();
            m_last = nullptr;
            // m_scratch is reset on every duplicate, so values chained onto one never reach the
            // catalogue or a later duplicate.
            return m_scratch;
        }
        // Slots are numbered per type in creation order, independently of other types. The first
        // float key, Analog1LevelControl1, gets slot 0, and Analog1LevelControl2 gets slot 1.
        def->slot = m_catalogue.m_slotCounts[type]++;
        return *def;
    }

    ParameterDefinition* append(const QString& key, SubjectValueType type)
    {
        // The first definition of a key wins; later ones are rejected with a debug line and
        // nothing is appended.
        if (m_catalogue.m_index.contains(key)) {
            qCDebug(lcStore) << QStringLiteral("SubjectFactory::insertSubject(%1)").arg(key);
            m_last = nullptr;
            return nullptr;
        }
        ParameterDefinition def;
        def.key = key;
        def.type = type;
        def.section = m_section;
        // The index is recorded before the append, so it equals the new element's position.
        m_catalogue.m_index.insert(key, m_catalogue.m_parameters.size());
        m_catalogue.m_parameters.append(def);
        // Chained calls modify the new element through m_last until the next append replaces it.
        m_last = &m_catalogue.m_parameters.last();
        return m_last;
    }

    ParameterCatalogue& m_catalogue;
    // Target of chained calls; null after a duplicate, so those calls do nothing.
    ParameterDefinition* m_last = nullptr;
    // Throw-away definition handed back for a duplicate key.
    ParameterDefinition m_scratch;
    // Stamped on each new definition; 0 before the first section() call.
    int m_section = 0;
};

namespace {

QString num(int n)
{
    return QString::number(n);
}

// Identity keys are all text; only DeviceName gets an address, and the version and ID keys carry
// none.
void buildIdentity(CatalogueBuilder& b)
{
    b.section(1);
    b.t16(QStringLiteral("DeviceName")).uid(27, 0, 0, 0);
    b.t32(QStringLiteral("MCUFirmwareVersion"));
    b.t32(QStringLiteral("DSPFirmwareVersion"));
    b.t32(QStringLiteral("FirmwareVersion"));
    b.t32(QStringLiteral("DeviceID"));
}

void buildSystem(CatalogueBuilder& b)
{
    b.section(2);
    b.u(QStringLiteral("IsPowerOff"), 0).uid(19, 0, 0, 2);
    // LockUnit is the only forced key in this section.
    b.u(QStringLiteral("LockUnit"), 0).uid(19, 0, 0, 1).force();
    b.u(QStringLiteral("OperatingMode"), 0).uid(5, 0, 0, 0);
    b.u(QStringLiteral("AESToAnalog"), 0).uid(5, 0, 0, 1);
    b.i(QStringLiteral("Temperature"), 0).uid(22, 0, 0, 0);
}

void buildInputMixer(CatalogueBuilder& b)
{
    b.section(3);
    struct Source
    {
        const char* name;
        int index;
        float restLevel;
    };
    // Analog sources rest at -64 and AES sources at -80. A source's index, 0 to 3, becomes the
    // index field of its addresses.
    const Source pairs[2][2] = {{{"Analog1", 0, -64.0f}, {"Analog2", 1, -64.0f}},
                                {{"Aes1", 2, -80.0f}, {"Aes2", 3, -80.0f}}};
    // Within a pair, all level controls come before the levels, then the names, then the mutes.
    // The order runs Analog1LevelControl1, Analog1LevelControl2, Analog2LevelControl1,
    // Analog2LevelControl2, Analog1Level1, and so on.
    for (const auto& pair : pairs) {
        for (const Source& s : pair)
            for (int c = 1; c <= 2; ++c)
                b.f(QLatin1String(s.name) + QLatin1String("LevelControl") + num(c), 0.0f)
                    .uid(6, c - 1, s.index, 0)
                    .in();
        // Level keys carry no address and no access side.
        for (const Source& s : pair)
            for (int c = 1; c <= 2; ++c)
                b.f(QLatin1String(s.name) + QLatin1String("Level") + num(c), s.restLevel);
        for (const Source& s : pair)
            for (int c = 1; c <= 2; ++c)
                b.t16(QLatin1String(s.name) + QLatin1String("Channel") + num(c) + QLatin1String("Name"))
                    .uid(6, c - 1, s.index, 2);
        for (const Source& s : pair)
            for (int c = 1; c <= 2; ++c)
                b.u(QLatin1String(s.name) + QLatin1String("Mute") + num(c), 0).uid(6, c - 1, s.index, 1).in();
    }
}

void buildChannels(CatalogueBuilder& b)
{
    b.section(4);
    const QString input = QStringLiteral("Input");
    const QString output = QStringLiteral("Output");
    // Loops run one key kind at a time, so both channels of a kind are created together.
    for (int n = 1; n <= 2; ++n)
        b.f(input + num(n) + QLatin1String("LevelControl"), 0.0f).uid(7, n - 1, 0, 0).in();
    for (int n = 1; n <= 2; ++n)
        b.f(input + num(n) + QLatin1String("Level"), -46.0f);
    for (int n = 1; n <= 2; ++n)
        b.u(input + num(n) + QLatin1String("Mute"), 0).uid(7, n - 1, 0, 1);
    for (int n = 1; n <= 2; ++n)
        b.t16(input + num(n) + QLatin1String("Name")).uid(7, n - 1, 0, 3);
    // On the output side, only PhaseToggle and OutputLink are access-guarded; level controls,
    // mutes and names are not.
    for (int n = 1; n <= 2; ++n)
        b.f(output + num(n) + QLatin1String("LevelControl"), 0.0f).uid(13, n - 1, 0, 0);
    for (int n = 1; n <= 2; ++n)
        b.f(output + num(n) + QLatin1String("Level"), -40.0f);
    for (int n = 1; n <= 2; ++n)
        b.u(output + num(n) + QLatin1String("Mute"), 0).uid(13, n - 1, 0, 1);
    for (int n = 1; n <= 2; ++n)
        b.u(output + num(n) + QLatin1String("PhaseToggle"), 0).uid(13, n - 1, 0, 2).out();
    for (int n = 1; n <= 2; ++n)
        b.t16(output + num(n) + QLatin1String("Name")).uid(13, n - 1, 0, 4);
    b.u(QStringLiteral("InputLink"), 0).uid(7, 0, 0, 2).in();
    b.u(QStringLiteral("OutputLink"), 0).uid(13, 0, 0, 3).out();
}

void buildEqBlocks(CatalogueBuilder& b)
{
    b.section(5);
    struct Block
    {
        const char* name;
        int bandGroup;
        int delayGroup;
        int channel;
        AccessSide side;
    };
    // Both input EQs share command groups 8 and 9, and both output EQs share 14 and 15; the
    // channel tells the two blocks apart.
    const Block blocks[] = {{"InputEQ1", 8, 9, 0, AccessSide::Input},
                            {"InputEQ2", 8, 9, 1, AccessSide::Input},
                            {"OutputEQ1", 14, 15, 0, AccessSide::Output},
                            {"OutputEQ2", 14, 15, 1, AccessSide::Output}};
    // Default band frequencies in band order, from 20 for band 0 to 20000 for band 9.
    const int frequencies[10] = {20, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 20000};
    for (const Block& e : blocks) {
        const QString name = QLatin1String(e.name);
        for (int band = 0; band < 10; ++band) {
            // Keys read like InputEQ1Edit3frequency, with the band number before the member name.
            const QString p = name + QLatin1String("Edit") + num(band);
            // The band number is the address index. Within a band, the address param is 0 for
            // isSumEnable, 1 for filterType, 2 for frequency, 3 for dBgain and 4 for qFactor.
            b.i(p + QLatin1String("frequency"), frequencies[band])
                .uid(e.bandGroup, e.channel, band, 2)
                .access(e.side);
            b.f(p + QLatin1String("qFactor"), 0.7f).uid(e.bandGroup, e.channel, band, 4).access(e.side);
            b.f(p + QLatin1String("dBgain"), 0.0f).uid(e.bandGroup, e.channel, band, 3).access(e.side);
            b.i(p + QLatin1String("filterType"), 0).uid(e.bandGroup, e.channel, band, 1).access(e.side);
            b.u(p + QLatin1String("isSumEnable"), 0).uid(e.bandGroup, e.channel, band, 0).access(e.side);
            // isBandwidth, qValueMin and qValueMax have neither an address nor an access side.
            b.u(p + QLatin1String("isBandwidth"), 0);
            b.f(p + QLatin1String("qValueMin"), 0.2f);
            b.f(p + QLatin1String("qValueMax"), 25.0f);
        }
        // EditingIndex is access-guarded but has no address; the two output levels below have
        // neither.
        b.i(name + QLatin1String("EditingIndex"), 0).access(e.side);
        b.f(name + QLatin1String("Delay"), 0.0f).uid(e.delayGroup, e.channel, 0, 1).access(e.side);
        b.i(name + QLatin1String("DelayType"), 0).uid(e.delayGroup, e.channel, 0, 0).access(e.side);
        b.f(name + QLatin1String("Output1Level"), 0.0f);
        b.f(name + QLatin1String("Output2Level"), 0.0f);
    }
}

void buildXOver(CatalogueBuilder& b)
{
    b.section(6);
    // f / 2 picks address channel 0 or 1 and f % 2 picks the index, so filter 3 maps to uid(12, 1,
    // 1, …). Even filters default to 19 and odd filters to 20001.
    const int frequencies[4] = {19, 20001, 19, 20001};
    for (int f = 0; f < 4; ++f) {
        const QString p = QStringLiteral("XOverEdit") + num(f);
        b.i(p + QLatin1String("frequency"), frequencies[f]).uid(12, f / 2, f % 2, 2).out();
        b.i(p + QLatin1String("filterType"), 0).uid(12, f / 2, f % 2, 1).out();
        b.u(p + QLatin1String("isSumEnable"), 0).uid(12, f / 2, f % 2, 0).out();
        // bandpassType has no address and defaults to f % 2: 0, 1, 0, 1.
        b.i(p + QLatin1String("bandpassType"), f % 2);
    }
    for (const char* o : {"Output1Level", "Output2Level", "Output1Limiter", "Output2Limiter"})
        b.f(QLatin1String("XOver") + QLatin1String(o), 0.0f);
}

void buildCompressors(CatalogueBuilder& b)
{
    b.section(7);
    struct Block
    {
        const char* name;
        int group;
        int channel;
        AccessSide side;
    };
    // Input compressors use group 10 and output compressors group 16. Each takes params 0 to 5 in
    // member order, on index 0.
    const Block blocks[] = {{"Input1Compressor", 10, 0, AccessSide::Input},
                            {"Input2Compressor", 10, 1, AccessSide::Input},
                            {"Output1Compressor", 16, 0, AccessSide::Output},
                            {"Output2Compressor", 16, 1, AccessSide::Output}};
    for (const Block& k : blocks) {
        const QString p = QLatin1String(k.name);
        b.f(p + QLatin1String("Treshold"), 24.0f).uid(k.group, k.channel, 0, 0).access(k.side);
        b.i(p + QLatin1String("AttackTime"), 50).uid(k.group, k.channel, 0, 1).access(k.side);
        b.i(p + QLatin1String("HoldTime"), 10).uid(k.group, k.channel, 0, 2).access(k.side);
        b.i(p + QLatin1String("ReleaseTime"), 50).uid(k.group, k.channel, 0, 3).access(k.side);
        b.f(p + QLatin1String("Ratio"), 5.0f).uid(k.group, k.channel, 0, 4).access(k.side);
        b.f(p + QLatin1String("dBgain"), 0.0f).uid(k.group, k.channel, 0, 5).access(k.side);
    }
}

void buildRmsLimiters(CatalogueBuilder& b)
{
    b.section(8);
    // Only the input side has RMS limiters; their Level key is access-guarded but has no address.
    for (int n = 1; n <= 2; ++n) {
        const QString p = QStringLiteral("Input") + num(n) + QLatin1String("RMSLimiter");
        b.f(p + QLatin1String("LevelControl"), 0.0f).uid(11, n - 1, 0, 0).in();
        b.f(p + QLatin1String("Level"), 0.0f).in();
        b.i(p + QLatin1String("ReleaseTime"), 0).uid(11, n - 1, 0, 1).in();
    }
}

void buildOutputLimiters(CatalogueBuilder& b)
{
    b.section(9);
    // Params 0 to 4 go to VpkControl, Ohm, Watt, dBu and ReleaseTime; Level has no address.
    for (int n = 1; n <= 2; ++n) {
        const QString p = QStringLiteral("Output") + num(n) + QLatin1String("Limiter");
        b.f(p + QLatin1String("VpkControl"), 98.0f).uid(17, n - 1, 0, 0).out();
        b.f(p + QLatin1String("Level"), 0.0f).out();
        b.f(p + QLatin1String("Ohm"), 4.0f).uid(17, n - 1, 0, 1).out();
        b.f(p + QLatin1String("Watt"), 1200.0f).uid(17, n - 1, 0, 2).out();
        b.f(p + QLatin1String("dBu"), 39.04f).uid(17, n - 1, 0, 3).out();
        b.i(p + QLatin1String("ReleaseTime"), 0).uid(17, n - 1, 0, 4).out();
    }
}

void buildUnitAccessRights(CatalogueBuilder& b)
{
    b.section(10);
    // All three rights words default to every bit set. The address index names the role: 0 locked,
    // 1 user, 2 admin.
    b.u(QStringLiteral("AdminAccessRights"), 0xFFFFFFFFu).uid(19, 0, 2, 8);
    b.u(QStringLiteral("LockedAcessRights"), 0xFFFFFFFFu).uid(19, 0, 0, 8);
    b.u(QStringLiteral("UserAccessRights"), 0xFFFFFFFFu).uid(19, 0, 1, 8);
}

void buildModePasswords(CatalogueBuilder& b)
{
    b.section(11);
    // Mode m is the address param: 0 User, 1 Admin, 2 Developer. SetDevice keys use index 0 and
    // the plain password keys index 1, both in the special list.
    const char* const modes[3] = {"User", "Admin", "Developer"};
    for (int m = 0; m < 3; ++m)
        b.t16(QLatin1String("SetDevice") + QLatin1String(modes[m]) + QLatin1String("ModePassword"))
            .specialUid(24, 0, 0, m);
    for (int m = 0; m < 3; ++m)
        b.t16(QLatin1String(modes[m]) + QLatin1String("ModePassword")).specialUid(24, 0, 1, m);
    // The three status keys name one subject.
    const QString owner = QStringLiteral("ChangeUserModePasswordStatus");
    // The owner is added first, with default -2; each alias copies it and then takes param 1 or 2.
    b.i(owner, -2).uid(18, 0, 1, 0);
    b.shared(QStringLiteral("ChangeAdminModePasswordStatus"), owner).uid(18, 0, 1, 1);
    b.shared(QStringLiteral("ChangeDeveloperModePasswordStatus"), owner).uid(18, 0, 1, 2);
}

void buildNetwork(CatalogueBuilder& b)
{
    b.section(12);
    // No network key gets an address.
    b.u(QStringLiteral("NetworkConfigure IsManually"), 0);
    b.t32(QStringLiteral("NetworkConfigure IPAddress"), QStringLiteral("0.0.0.0"));
    b.t32(QStringLiteral("NetworkConfigure SubnetMask"), QStringLiteral("255.255.255.0"));
    b.u(QStringLiteral("NetworkConfigure IsSendToDevice"), 0);
}

void buildSystemConfig(CatalogueBuilder& b)
{
    b.section(13);
    b.i(QStringLiteral("CurrentModeTypeSubject"), 2).uid(23, 0, 0, 0);
    b.u(QStringLiteral("PowerOnPreset"), 0).uid(19, 0, 0, 5);
    b.u(QStringLiteral("ReadOnlyPresetRange"), 0).uid(19, 0, 0, 6);
    b.u(QStringLiteral("AutoPowerDown"), 0).uid(19, 0, 0, 7);
    b.u(QStringLiteral("DisplayMode"), 0).uid(19, 0, 0, 0);
    // LinkedDeviceIndex is the only key in this section without an address.
    b.i(QStringLiteral("LinkedDeviceIndex"), 0);
}

void buildPresets(CatalogueBuilder& b)
{
    b.section(14);
    // Preset rights default to 255 and use the same index roles as the unit rights: 0 locked, 1
    // user, 2 admin. The two password keys share command 21, param 0, with indexes 0 and 1.
    b.u(QStringLiteral("PresetAdminAccessRights"), 255).uid(21, 0, 2, 1);
    b.u(QStringLiteral("PresetLockedAcessRights"), 255).uid(21, 0, 0, 1);
    b.u(QStringLiteral("PresetUserAccessRights"), 255).uid(21, 0, 1, 1);
    b.t16(QStringLiteral("PresetAdminPassword")).uid(21, 0, 0, 0);
    b.t16(QStringLiteral("PresetDeveloperPassword")).uid(21, 0, 1, 0);
    // The store-on-device and recall keys are forced and have no address.
    b.i(QStringLiteral("StoreOnDevicePresetIndex"), 0).force();
    b.t32(QStringLiteral("StoreOnDevicePresetName")).force();
    const QString empty = QStringLiteral("Empty");
    b.t32(QStringLiteral("CurrentPresetName"), empty);
    b.i(QStringLiteral("CurrentPresetIndex"), 0);
    // Keys number presets 1 to 100, while PresetIndexN defaults to N - 1, so PresetIndex1 holds 0.
    // Each PresetIndexN is followed by PresetNName.
    for (int p = 1; p <= 100; ++p) {
        b.i(QStringLiteral("PresetIndex") + num(p), p - 1);
        b.t32(QStringLiteral("Preset") + num(p) + QLatin1String("Name"), empty);
    }
    b.i(QStringLiteral("RecallDevicePresetIndex"), 0).force();
}

} // namespace

ParameterCatalogue::ParameterCatalogue()
{
    // The reserve covers every key the builders add, so m_parameters does not reallocate while
    // m_last points into it.
    m_parameters.reserve(700);
    m_index.reserve(700);
    CatalogueBuilder b(*this);
    // Builder order fixes creation order, section numbers and slots; moving a call renumbers the
    // slots of every later key of the same types.
    buildIdentity(b);
    buildSystem(b);
    buildInputMixer(b);
    buildChannels(b);
    buildEqBlocks(b);
    buildXOver(b);
    buildCompressors(b);
    buildRmsLimiters(b);
    buildOutputLimiters(b);
    buildUnitAccessRights(b);
    buildModePasswords(b);
    buildNetwork(b);
    buildSystemConfig(b);
    buildPresets(b);

    // Keys whose access side is None join neither access list; both lists keep creation order.
    for (const ParameterDefinition& def : qAsConst(m_parameters)) {
        m_sortedKeys.append(def.key);
        if (def.access == AccessSide::Input)
            m_inputAccessKeys.append(def.key);
        else if (def.access == AccessSide::Output)
            m_outputAccessKeys.append(def.key);
    }
    // QString comparison runs on UTF-16 code units, which gives ordinal, case-sensitive order.
    std::sort(m_sortedKeys.begin(), m_sortedKeys.end());
}

const ParameterCatalogue& ParameterCatalogue::instance()
{
    // A function-local static, built once on the first call; concurrent first calls wait for that
    // single initialisation, under C++ static-local rules.
    static const ParameterCatalogue catalogue;
    return catalogue;
}

// The pointer points into the catalogue's vector, which is not changed after construction.
const ParameterDefinition* ParameterCatalogue::find(const QString& key) const
{
    const int i = indexOf(key);
    return i < 0 ? nullptr : &m_parameters.at(i);
}

int ParameterCatalogue::subjectCount(SubjectValueType type) const
{
    // Types outside 0 to SUBJECT_TYPE_RAW count as zero instead of indexing past m_slotCounts.
    if (type < 0 || type > SUBJECT_TYPE_RAW)
        return 0;
    return m_slotCounts[type];
}

int ParameterCatalogue::subjectCount() const
{
    // Aliases from shared() add nothing here, because they take no slot of their own.
    int total = 0;
    for (int n : m_slotCounts)
        total += n;
    return total;
}
