#pragma once

#include <QDataStream>
#include <QHash>
#include <QString>
#include <cstdint>

// Command group of a parameter address.
enum EnvCmd : uint8_t
{
    XV_ENVCMD_SYSATTR = 1,
    XV_ENVCMD_USER = 2,
    XV_ENVCMD_NETWORK = 3,
    XV_ENVCMD_AUDCFG = 4,
    XV_ENVCMD_MODEAES = 5,
    XV_ENVCMD_INPUT_MIXER = 6,
    XV_ENVCMD_INPUT_LEVEL = 7,
    XV_ENVCMD_INPUT_EQ = 8,
    XV_ENVCMD_INPUT_DELAY = 9,
    XV_ENVCMD_INPUT_RMSLIMITER = 10,
    XV_ENVCMD_INPUT_INLIMITER = 11,
    XV_ENVCMD_OUTPUT_XOVER = 12,
    XV_ENVCMD_OUTPUT_LEVEL = 13,
    XV_ENVCMD_OUTPUT_EQ = 14,
    XV_ENVCMD_OUTPUT_DELAY = 15,
    XV_ENVCMD_OUTPUT_RMSLIMITER = 16,
    XV_ENVCMD_OUTPUT_LIMITER = 17,
    XV_ENVCMD_ACK = 18,
    XV_ENVCMD_DEVCFG = 19,
    XV_ENVCMD_GAINSLEVEL = 20,
    XV_ENVCMD_PRESET_PRMCFG = 21,
    XV_ENVCMD_TEMPERATURE = 22,
    XV_ENVCMD_SWITCH_USER = 23,
    XV_ENVCMD_USERPASSWORD = 24,
    XV_ENVCMD_DEV_PRM_SYNC = 25,
    XV_ENVCMD_PRESET_NOTIFY = 26,
    XV_ENVCMD_DEVICE_NAME = 27,
    XV_ENVCMD_NUMS = 28,
};

// Wire address of one parameter: 4 bytes {cmd, channel, index low byte, param}.
struct Uid
{
    uint8_t cmd = 0;
    uint8_t channel = 0;
    int32_t index = 0;
    uint8_t param = 0;

    Uid() = default;
    Uid(uint8_t c, uint8_t ch, int32_t idx, uint8_t p)
        : cmd(c)
        , channel(ch)
        , index(idx)
        , param(p)
    {}

    static constexpr int WireSize = 4;
    static constexpr const char* RecordName = "Uid";

    bool isNull() const { return cmd == 0 && channel == 0 && index == 0 && param == 0; }
    // The 4 wire bytes; the index goes as its low 8 bits.
    void writeTo(char* out) const;
    static Uid fromWire(const char* in);
    // Packs the wire form into one number, used as a hash key.
    uint32_t wireKey() const;

    static QString commandName(const Uid& uid);
    QString toString() const;
};

bool operator==(const Uid& a, const Uid& b);
inline bool operator!=(const Uid& a, const Uid& b)
{
    return !(a == b);
}
uint qHash(const Uid& uid, uint seed = 0);

QDataStream& operator<<(QDataStream& out, const Uid& uid);
QDataStream& operator>>(QDataStream& in, Uid& uid);
