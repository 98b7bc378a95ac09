#pragma once

#include <QString>

// Levels, input mutes, channel names and output phase of the unit shown. The output
// mutes and the links are not here: they belong to the mixer record.
struct LevelsData
{
    double input1LevelControl = 0.0;
    double input2LevelControl = 0.0;
    double output1LevelControl = 0.0;
    double output2LevelControl = 0.0;
    bool input1Mute = false;
    bool input2Mute = false;
    QString input1Name;
    QString input2Name;
    QString output1Name;
    QString output2Name;
    bool output1PhaseToggle = false;
    bool output2PhaseToggle = false;

    // Levels 0 dB, mutes and phase off, every name "Default".
    void reset();
};
