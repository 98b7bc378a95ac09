/*
 * Receives the input mixer's per-route values. For each analog and AES source 1 and 2 feeding
 * inputs 1 and 2, it gets a level in dB, a raw mute value and a channel name. It derives from no
 * base, so unlike the other section listeners it gets no link callbacks.
 */
#pragma once

#include <QString>
#include <cstdint>

// The input mixer's values from the unit. <src>N...M is source N into input M; a
// mute value other than 0 means muted.
class IInputDataListener
{
public:
    // For example, onAnalog2LevelControl1Changed carries the level of analog source 2 into input
    // 1.
    virtual void onAnalog1LevelControl1Changed(double dB) = 0;
    virtual void onAnalog1LevelControl2Changed(double dB) = 0;
    virtual void onAnalog2LevelControl1Changed(double dB) = 0;
    virtual void onAnalog2LevelControl2Changed(double dB) = 0;
    // Mutes stay raw uint32 values; the receiver decides muted by comparing with 0.
    virtual void onAnalog1Mute1Changed(uint32_t value) = 0;
    virtual void onAnalog1Mute2Changed(uint32_t value) = 0;
    virtual void onAnalog2Mute1Changed(uint32_t value) = 0;
    virtual void onAnalog2Mute2Changed(uint32_t value) = 0;
    virtual void onAnalog1Channel1NameChanged(const QString& name) = 0;
    virtual void onAnalog1Channel2NameChanged(const QString& name) = 0;
    virtual void onAnalog2Channel1NameChanged(const QString& name) = 0;
    virtual void onAnalog2Channel2NameChanged(const QString& name) = 0;
    // The AES routes repeat the analog pattern: four levels, four mutes, four names.
    virtual void onAes1LevelControl1Changed(double dB) = 0;
    virtual void onAes1LevelControl2Changed(double dB) = 0;
    virtual void onAes2LevelControl1Changed(double dB) = 0;
    virtual void onAes2LevelControl2Changed(double dB) = 0;
    virtual void onAes1Mute1Changed(uint32_t value) = 0;
    virtual void onAes1Mute2Changed(uint32_t value) = 0;
    virtual void onAes2Mute1Changed(uint32_t value) = 0;
    virtual void onAes2Mute2Changed(uint32_t value) = 0;
    virtual void onAes1Channel1NameChanged(const QString& name) = 0;
    virtual void onAes1Channel2NameChanged(const QString& name) = 0;
    virtual void onAes2Channel1NameChanged(const QString& name) = 0;
    virtual void onAes2Channel2NameChanged(const QString& name) = 0;
    // Public virtual destructor, so an implementer can be deleted through this interface.
    virtual ~IInputDataListener() = default;
};
