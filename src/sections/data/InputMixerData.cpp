/*
 * Puts the input mixer back to straight routing by walking groups of member pointers, one group
 * per value. Analog 1 and AES 1 into input 1 and analog 2 and AES 2 into input 2 get the pass
 * settings, and the four cross routes get the opposite ones.
 */
#include "sections/data/InputMixerData.h"

namespace {

constexpr double kPassLevel = 0.0;
// A cross route is both muted and set this low, so it stays inaudible if it is unmuted.
constexpr double kCrossLevel = -80.0;

} // namespace

void InputMixerData::reset()
{
    const QString name = QStringLiteral("Default");
    for (double* level :
         {&analog1LevelControl1, &analog2LevelControl2, &aes1LevelControl1, &aes2LevelControl2})
        *level = kPassLevel;
    for (double* level :
         {&analog1LevelControl2, &analog2LevelControl1, &aes1LevelControl2, &aes2LevelControl1})
        *level = kCrossLevel;
    // The mute groups pair up with the level groups above: each route at 0 dB is unmuted and each
    // route at -80 dB is muted.
    for (bool* mute : {&analog1Mute1, &analog2Mute2, &aes1Mute1, &aes2Mute2})
        *mute = false;
    for (bool* mute : {&analog1Mute2, &analog2Mute1, &aes1Mute2, &aes2Mute1})
        *mute = true;
    for (QString* text :
         {&analog1Channel1Name, &analog1Channel2Name, &analog2Channel1Name, &analog2Channel2Name,
          &aes1Channel1Name, &aes1Channel2Name, &aes2Channel1Name, &aes2Channel2Name})
        *text = name;
}
