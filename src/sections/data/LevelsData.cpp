/*
 * Restores the levels record to its defaults with chained assignments that set every member of the
 * record.
 */
#include "sections/data/LevelsData.h"

void LevelsData::reset()
{
    input1LevelControl = input2LevelControl = output1LevelControl = output2LevelControl = 0.0;
    input1Mute = input2Mute = false;
    const QString name = QStringLiteral("Default");
    input1Name = input2Name = output1Name = output2Name = name;
    output1PhaseToggle = output2PhaseToggle = false;
}
