/*
 * Builds, once at static initialization, the ordered list of every key a group can link, which
 * group records and link lookups draw on.
 */
#include "groups/model/LinkableKeys.h"

namespace {

QStringList buildLinkableKeys()
{
    QStringList keys;
    // 4 level keys, 16 source keys (4 sources, 2 inputs, 2 fields), 12 crossover keys, 200 EQ keys
    // (10 bands, 4 EQs, 5 fields) and 14 others make 246.
    keys.reserve(246);
    for (const char* key :
         {"Input1LevelControl", "Input2LevelControl", "Output1LevelControl", "Output2LevelControl"})
        keys << QLatin1String(key);
    for (const char* source : {"Analog1", "Analog2", "Aes1", "Aes2"}) {
        for (int input = 1; input <= 2; ++input) {
            keys << QStringLiteral("%1LevelControl%2").arg(QLatin1String(source)).arg(input);
            keys << QStringLiteral("%1Mute%2").arg(QLatin1String(source)).arg(input);
        }
    }
    for (int filter : {1, 2, 0, 3}) {
        for (const char* field : {"frequency", "filterType", "isSumEnable"})
            keys << QStringLiteral("XOverEdit%1%2").arg(filter).arg(QLatin1String(field));
    }
    // Band numbers run 0 to 9, giving keys such as InputEQ1Edit0dBgain; the loops nest band, then
    // EQ, then field.
    for (int band = 0; band < 10; ++band) {
        for (const char* eq : {"InputEQ1", "InputEQ2", "OutputEQ1", "OutputEQ2"}) {
            for (const char* field : {"dBgain", "frequency", "qFactor", "filterType", "isSumEnable"})
                keys << QStringLiteral("%1Edit%2%3")
                            .arg(QLatin1String(eq))
                            .arg(band)
                            .arg(QLatin1String(field));
        }
    }
    for (const char* key :
         {"Output1LimiterdBu", "Output2LimiterdBu", "Input1Mute", "Input2Mute", "Output1Mute", "Output2Mute",
          "Output1PhaseToggle", "Output2PhaseToggle", "InputLink", "OutputLink", "InputEQ1Delay",
          "InputEQ2Delay", "OutputEQ1Delay", "OutputEQ2Delay"})
        keys << QLatin1String(key);
    return keys;
}

} // namespace

const QStringList linkableKeys = buildLinkableKeys();
