/*
 * Receives the main level strip values. Link callbacks come from one base and output mute
 * callbacks from the other, so a single implementer serves both. Input mutes arrive already as
 * bool, unlike the input mixer's raw mute values.
 */
#pragma once

#include "mixer/data/ILinkListener.h"
#include "store/IOutputMuteDataListener.h"

#include <QString>

// Levels, input mutes, channel names and output phase from the unit; the output mutes
// arrive through the second base.
class ILevelsDataListener : public ILinkListener, public IOutputMuteDataListener
{
public:
    // Levels for both inputs and outputs arrive in dB.
    virtual void onInput1LevelControlChanged(double dB) = 0;
    virtual void onInput2LevelControlChanged(double dB) = 0;
    virtual void onOutput1LevelControlChanged(double dB) = 0;
    virtual void onOutput2LevelControlChanged(double dB) = 0;
    virtual void onInput1MuteChanged(bool muted) = 0;
    virtual void onInput2MuteChanged(bool muted) = 0;
    virtual void onInput1NameChanged(const QString& name) = 0;
    virtual void onInput2NameChanged(const QString& name) = 0;
    virtual void onOutput1NameChanged(const QString& name) = 0;
    virtual void onOutput2NameChanged(const QString& name) = 0;
    virtual void onOutput1PhaseToggleChanged(bool inverted) = 0;
    virtual void onOutput2PhaseToggleChanged(bool inverted) = 0;
    // Public and virtual, unlike the protected destructor of the link base.
    virtual ~ILevelsDataListener() = default;
};
