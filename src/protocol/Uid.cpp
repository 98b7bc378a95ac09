/*
 * Implements Uid's four-byte wire form and its helpers. writeTo, fromWire, wireKey and the stream
 * operators all pack cmd, channel, the low byte of index and param. Equality, hashing and toString
 * use the full 32-bit index.
 */
#include "protocol/Uid.h"

namespace {
// Looked up directly by the numeric cmd value.
const char* const kCommandNames[] = {
    "",
    "XV_ENVCMD_SYSATTR",
    "XV_ENVCMD_USER",
    "XV_ENVCMD_NETWORK",
    "XV_ENVCMD_AUDCFG",
    "//5XV_ENVCMD_MODEAES//5",
    "XV_ENVCMD_INPUT_MIXER",
    "XV_ENVCMD_INPUT_LEVEL",
    "XV_ENVCMD_INPUT_EQ",
    "XV_ENVCMD_INPUT_DELAY",
    "XV_ENVCMD_INPUT_RMSLIMITER",
    "XV_ENVCMD_INPUT_INLIMITER",
    "XV_ENVCMD_OUTPUT_XOVER",
    "XV_ENVCMD_OUTPUT_LEVEL",
    "XV_ENVCMD_OUTPUT_EQ",
    "XV_ENVCMD_OUTPUT_DELAY",
    "XV_ENVCMD_OUTPUT_RMSLIMITER",
    "//17XV_ENVCMD_OUTPUT_LIMITER//17",
    "XV_ENVCMD_ACK",
    "//19XV_ENVCMD_DEVCFG//19",
    "XV_ENVCMD_GAINSLEVEL",
    "XV_ENVCMD_PRESET_PRMCFG",
    "XV_ENVCMD_TEMPERATURE",
    "XV_ENVCMD_SWITCH_USER",
    "XV_ENVCMD_USERPASSWORD",
    "XV_ENVCMD_DEV_PRM_SYNC",
    "XV_ENVCMD_PRESET_NOTIFY",
    "XV_ENVCMD_DEVICE_NAME",
    "XV_ENVCMD_NUMS",
};
constexpr int kCommandNameCount = int(sizeof(kCommandNames) / sizeof(kCommandNames[0]));
} // namespace

// Only the low 8 bits of index fit, so index 300 goes out as byte 44.
void Uid::writeTo(char* out) const
{
    out[0] = char(cmd);
    out[1] = char(channel);
    out[2] = char(uint8_t(index & 0xFF));
    out[3] = char(param);
}

// index comes from one byte and so lands in 0..255. A Uid written with index 300 reads back as 44
// and compares unequal to the one written.
Uid Uid::fromWire(const char* in)
{
    return Uid(uint8_t(in[0]), uint8_t(in[1]), int32_t(uint8_t(in[2])), uint8_t(in[3]));
}

uint32_t Uid::wireKey() const
{
    return uint32_t(cmd) | (uint32_t(channel) << 8) | (uint32_t(uint8_t(index & 0xFF)) << 16) |
           (uint32_t(param) << 24);
}

QString Uid::commandName(const Uid& uid)
{
    // cmd values at or past the table's 29 entries give a null QString.
    if (uid.cmd < kCommandNameCount)
        return QString::fromLatin1(kCommandNames[uid.cmd]);
    return QString();
}

QString Uid::toString() const
{
    // Prints the full index, so index 300 shows as 300, not the 44 that goes on the wire.
    return QStringLiteral("{%1, %2, %3, %4}").arg(cmd).arg(channel).arg(index).arg(param);
}

bool operator==(const Uid& a, const Uid& b)
{
    return a.cmd == b.cmd && a.channel == b.channel && a.index == b.index && a.param == b.param;
}

// wireKey holds only the low byte of index, so the XOR folds in the upper 24 bits. Uids that
// differ only above bit 7 of index, which operator== tells apart, then usually hash differently.
uint qHash(const Uid& uid, uint seed)
{
    return ::qHash(uid.wireKey() ^ (uint32_t(uid.index) & 0xFFFFFF00u), seed);
}

QDataStream& operator<<(QDataStream& out, const Uid& uid)
{
    out << quint8(uid.cmd) << quint8(uid.channel) << quint8(uid.index & 0xFF) << quint8(uid.param);
    return out;
}

// Like fromWire, this yields an index in 0..255.
QDataStream& operator>>(QDataStream& in, Uid& uid)
{
    quint8 cmd = 0, channel = 0, index = 0, param = 0;
    in >> cmd >> channel >> index >> param;
    uid = Uid(cmd, channel, index, param);
    return in;
}
