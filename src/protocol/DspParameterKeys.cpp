/*
 * Builds, once, a table that maps each DSP parameter key to the kind and byte offset of its field
 * in DspParameters, and reads and writes fields through that table. A Builder holds a probe
 * DspParameters. The build helpers pass it references to the probe's members, and it turns each
 * address into an offset from the probe's start and appends an entry. The table order is the order
 * of the calls in build. The accessors copy bytes at the stored offset with memcpy, so the caller
 * must pick the accessor that matches the entry's kind.
 */
#include "protocol/DspParameterKeys.h"

#include "protocol/ParameterKeys.h"
#include <cstring>
#include <type_traits>

// Offsets and memcpy access are valid only for a trivially copyable type, so the build fails if
// DspParameters stops being one.
static_assert(std::is_trivially_copyable<DspParameters>::value, "fields are copied as bytes");

namespace {

// Collects table entries into the caller's vector. Every field reference it is given must be a
// member of its own probe, or the measured offset is meaningless.
class Builder
{
public:
    explicit Builder(QVector<DspParameterKeys::Field>& out)
        : m_out(out)
    {}

    // The field is taken as a reference to a 32-bit integer, so word keys can only point at 4-byte
    // fields. Only the EQ band helper passes presetUInt as true.
    void word(const QString& key, const qint32& field, DspParameterKeys::Kind kind, bool presetUInt = false)
    {
        add(key, kind, &field, sizeof field, presetUInt);
    }
    void number(const QString& key, const float& field)
    {
        add(key, DspParameterKeys::Kind::Float, &field, sizeof field, false);
    }
    void text(const QString& key, const char (&field)[DspParameterKeys::TextSize])
    {
        add(key, DspParameterKeys::Kind::Text, field, sizeof field, false);
    }

    const DspParameters& probe() const { return m_probe; }

private:
    // The offset is the distance from the probe's first byte to the field. The assert catches a
    // reference into another object, or a field that runs past the struct's end.
    void add(const QString& key, DspParameterKeys::Kind kind, const void* field, size_t width,
             bool presetUInt)
    {
        const auto offset = static_cast<const char*>(field) - reinterpret_cast<const char*>(&m_probe);
        Q_ASSERT(offset >= 0 && size_t(offset) + width <= sizeof(DspParameters));
        DspParameterKeys::Field f;
        f.key = key;
        f.kind = kind;
        f.offset = int(offset);
        f.presetUInt = presetUInt;
        m_out.append(f);
    }

    QVector<DspParameterKeys::Field>& m_out;
    // Its values are never read; it exists only so that its members have addresses to measure.
    DspParameters m_probe;
};

using Kind = DspParameterKeys::Kind;

// Produces the index digits in keys; for example, n(2) gives "2".
QString n(int number)
{
    return QString::number(number);
}

// Adds ten bands per EQ. For k = 3 the keys start with name + "Edit3", as in
// "InputEQ1Edit3filterType". Only filter type and frequency are flagged presetUInt.
void addEq(Builder& b, const QString& name, const DspEqBand* bands)
{
    for (int k = 0; k < 10; ++k) {
        const QString p = name + QLatin1String("Edit") + n(k);
        const DspEqBand& band = bands[k];
        b.word(p + QLatin1String("filterType"), band.filterType, Kind::Int, true);
        b.word(p + QLatin1String("frequency"), band.frequency, Kind::Int, true);
        b.number(p + QLatin1String("dBgain"), band.dBgain);
        b.number(p + QLatin1String("qFactor"), band.qFactor);
        b.word(p + QLatin1String("isSumEnable"), band.isSumEnable, Kind::UInt);
    }
}

// The delay keys reuse the EQ prefix: "InputEQ1" gives "InputEQ1DelayType" and "InputEQ1Delay".
void addDelay(Builder& b, const QString& name, const DspDelay& delay)
{
    b.word(name + QLatin1String("DelayType"), delay.delayType, Kind::Int);
    b.number(name + QLatin1String("Delay"), delay.delay);
}

void addCompressor(Builder& b, const QString& name, const DspCompressor& c)
{
    b.number(name + QLatin1String("Treshold"), c.treshold);
    b.word(name + QLatin1String("AttackTime"), c.attackTime, Kind::Int);
    b.word(name + QLatin1String("HoldTime"), c.holdTime, Kind::Int);
    b.word(name + QLatin1String("ReleaseTime"), c.releaseTime, Kind::Int);
    b.number(name + QLatin1String("Ratio"), c.ratio);
    b.number(name + QLatin1String("dBgain"), c.dBgain);
}

void addRmsLimiter(Builder& b, const QString& name, const DspRmsLimiter& r)
{
    b.number(name + QLatin1String("LevelControl"), r.levelControl);
    b.word(name + QLatin1String("ReleaseTime"), r.releaseTime, Kind::Int);
}

void addLimiter(Builder& b, const QString& name, const DspPeakLimiter& l)
{
    b.number(name + QLatin1String("Ohm"), l.ohm);
    b.number(name + QLatin1String("dBu"), l.dBu);
    b.number(name + QLatin1String("Watt"), l.watt);
    b.number(name + QLatin1String("VpkControl"), l.vpkControl);
    b.word(name + QLatin1String("ReleaseTime"), l.releaseTime, Kind::Int);
}

// The order of the calls below is the table order, so moving a call changes the order in which a
// block is written into a store.
QVector<DspParameterKeys::Field> build()
{
    QVector<DspParameterKeys::Field> fields;
    Builder b(fields);
    const DspParameters& d = b.probe();

    b.word(QLatin1String(ParameterKey::kOperatingMode), d.operatingMode, Kind::UInt);
    b.word(QStringLiteral("AESToAnalog"), d.aesToAnalog, Kind::UInt);

    // Sources 0..3 into input 1, then the same into input 2.
    const char* const sources[4] = {"Analog1", "Analog2", "Aes1", "Aes2"};
    for (int k = 1; k <= 2; ++k) {
        for (int s = 0; s < 4; ++s) {
            const QString source = QLatin1String(sources[s]);
            // Sources are grouped by input. For k = 2 and s = 2 the index is 4 * 1 + 2 = 6, and
            // the keys are "Aes1LevelControl2", "Aes1Mute2" and "Aes1Channel2Name".
            const DspMixerInput& m = d.mixerInputs[4 * (k - 1) + s];
            b.number(source + QLatin1String("LevelControl") + n(k), m.level);
            b.word(source + QLatin1String("Mute") + n(k), m.mute, Kind::UInt);
            b.text(source + QLatin1String("Channel") + n(k) + QLatin1String("Name"), m.name);
        }
    }

    for (int i = 0; i < 2; ++i) {
        const QString p = QLatin1String("Input") + n(i + 1);
        const DspInputChannel& c = d.inputChannels[i];
        b.number(p + QLatin1String("LevelControl"), c.level);
        b.word(p + QLatin1String("Mute"), c.mute, Kind::UInt);
        b.text(p + QLatin1String("Name"), c.name);
        // Only channel 0 adds a link key, named "InputLink" with no index.
        if (i == 0)
            b.word(QStringLiteral("InputLink"), c.link, Kind::UInt);
    }
    for (int i = 0; i < 2; ++i) {
        const QString p = QLatin1String("Output") + n(i + 1);
        const DspOutputChannel& c = d.outputChannels[i];
        b.number(p + QLatin1String("LevelControl"), c.level);
        b.word(p + QLatin1String("Mute"), c.mute, Kind::UInt);
        b.word(p + QLatin1String("PhaseToggle"), c.phase, Kind::UInt);
        b.text(p + QLatin1String("Name"), c.name);
        if (i == 0)
            b.word(QStringLiteral("OutputLink"), c.link, Kind::UInt);
    }

    addEq(b, QStringLiteral("InputEQ1"), d.inputEqBands);
    // The second channel's bands start ten entries into the shared array, which matches the ten
    // bands that addEq reads.
    addEq(b, QStringLiteral("InputEQ2"), d.inputEqBands + 10);
    addDelay(b, QStringLiteral("InputEQ1"), d.inputDelays[0]);
    addDelay(b, QStringLiteral("InputEQ2"), d.inputDelays[1]);
    addCompressor(b, QStringLiteral("Input1Compressor"), d.inputCompressors[0]);
    addCompressor(b, QStringLiteral("Input2Compressor"), d.inputCompressors[1]);
    addRmsLimiter(b, QStringLiteral("Input1RMSLimiter"), d.rmsLimiters[0]);
    addRmsLimiter(b, QStringLiteral("Input2RMSLimiter"), d.rmsLimiters[1]);

    // Adds four crossover filters, with keys from "XOverEdit0frequency" to
    // "XOverEdit3isSumEnable". None of them sets presetUInt.
    for (int f = 0; f < 4; ++f) {
        const QString p = QLatin1String("XOverEdit") + n(f);
        const DspXOverFilter& x = d.xoverFilters[f];
        b.word(p + QLatin1String("frequency"), x.frequency, Kind::Int);
        b.word(p + QLatin1String("filterType"), x.filterType, Kind::Int);
        b.word(p + QLatin1String("isSumEnable"), x.isSumEnable, Kind::UInt);
    }

    addEq(b, QStringLiteral("OutputEQ1"), d.outputEqBands);
    addEq(b, QStringLiteral("OutputEQ2"), d.outputEqBands + 10);
    addDelay(b, QStringLiteral("OutputEQ1"), d.outputDelays[0]);
    addDelay(b, QStringLiteral("OutputEQ2"), d.outputDelays[1]);
    addCompressor(b, QStringLiteral("Output1Compressor"), d.outputCompressors[0]);
    addCompressor(b, QStringLiteral("Output2Compressor"), d.outputCompressors[1]);
    addLimiter(b, QStringLiteral("Output1Limiter"), d.peakLimiters[0]);
    addLimiter(b, QStringLiteral("Output2Limiter"), d.peakLimiters[1]);
    return fields;
}

// Both overloads rely on the offset having been measured inside a DspParameters by Builder::add.
const char* bytesOf(const DspParameters& dsp, const DspParameterKeys::Field& field)
{
    return reinterpret_cast<const char*>(&dsp) + field.offset;
}

char* bytesOf(DspParameters& dsp, const DspParameterKeys::Field& field)
{
    return reinterpret_cast<char*>(&dsp) + field.offset;
}

} // namespace

const QVector<DspParameterKeys::Field>& DspParameterKeys::fields()
{
    // The table is built on the first call only. The function-local static gives one-time
    // initialisation and returns the same vector for the rest of the program.
    static const QVector<Field> table = build();
    return table;
}

int32_t DspParameterKeys::word(const DspParameters& dsp, const Field& field)
{
    Q_ASSERT(field.kind == Kind::Int || field.kind == Kind::UInt);
    int32_t value;
    // memcpy avoids reading through a pointer of the wrong type or alignment. Int and UInt entries
    // both yield the raw 32 bits.
    std::memcpy(&value, bytesOf(dsp, field), sizeof value);
    return value;
}

float DspParameterKeys::number(const DspParameters& dsp, const Field& field)
{
    Q_ASSERT(field.kind == Kind::Float);
    float value;
    std::memcpy(&value, bytesOf(dsp, field), sizeof value);
    return value;
}

const char* DspParameterKeys::text(const DspParameters& dsp, const Field& field)
{
    Q_ASSERT(field.kind == Kind::Text);
    // The pointer points into dsp, so it stays valid only as long as dsp does.
    return bytesOf(dsp, field);
}

void DspParameterKeys::setWord(DspParameters& dsp, const Field& field, int32_t value)
{
    Q_ASSERT(field.kind == Kind::Int || field.kind == Kind::UInt);
    // A UInt value passed as int32_t keeps its bit pattern; for example, -1 stores the bits
    // 0xFFFFFFFF.
    std::memcpy(bytesOf(dsp, field), &value, sizeof value);
}

void DspParameterKeys::setNumber(DspParameters& dsp, const Field& field, float value)
{
    Q_ASSERT(field.kind == Kind::Float);
    std::memcpy(bytesOf(dsp, field), &value, sizeof value);
}

char* DspParameterKeys::text(DspParameters& dsp, const Field& field)
{
    Q_ASSERT(field.kind == Kind::Text);
    // Writes go straight into dsp's text bytes, and the caller must stay within TextSize.
    return bytesOf(dsp, field);
}
