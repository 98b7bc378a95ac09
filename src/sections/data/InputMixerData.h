#pragma once

#include <QString>

// The input mixer of the unit shown: level, mute and channel name of the route from
// each analog source and each AES source to each DSP input. In a name, <src>N...M is
// source N into input M.
struct InputMixerData
{
    double analog1LevelControl1 = 0.0;
    double analog1LevelControl2 = 0.0;
    double analog2LevelControl1 = 0.0;
    double analog2LevelControl2 = 0.0;
    bool analog1Mute1 = false;
    bool analog1Mute2 = false;
    bool analog2Mute1 = false;
    bool analog2Mute2 = false;
    QString analog1Channel1Name;
    QString analog1Channel2Name;
    QString analog2Channel1Name;
    QString analog2Channel2Name;

    double aes1LevelControl1 = 0.0;
    double aes1LevelControl2 = 0.0;
    double aes2LevelControl1 = 0.0;
    double aes2LevelControl2 = 0.0;
    bool aes1Mute1 = false;
    bool aes1Mute2 = false;
    bool aes2Mute1 = false;
    bool aes2Mute2 = false;
    QString aes1Channel1Name;
    QString aes1Channel2Name;
    QString aes2Channel1Name;
    QString aes2Channel2Name;

    // Source N into input N at 0 dB, the cross routes muted at -80 dB, every name
    // "Default".
    void reset();
};
