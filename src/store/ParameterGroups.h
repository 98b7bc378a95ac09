/*
 * Holds typed pointers to the subjects of each DSP section, grouped as the catalogue builds them.
 * The groups are an EQ of ten bands, a crossover of four filters, a compressor, an RMS limiter, an
 * output limiter, the network settings and the preset to store. Each pointer starts null and stays
 * null until something fills it; the structs have no destructors and delete nothing.
 */
#pragma once

#include "store/Subject.h"

#include <QString>
#include <array>

// Typed views on the subjects of one DSP section. Every pointer is a subject
// that is also an entry of its store, keyed group name + member suffix.

struct EqBandParameterGroup
{
    // Member types follow the catalogue: frequency and filterType are int keys, isSumEnable and
    // isBandwidth unsigned, and the rest float.
    ValueSubject<int>* frequency = nullptr;
    ValueSubject<float>* qFactor = nullptr;
    ValueSubject<float>* dBgain = nullptr;
    ValueSubject<int>* filterType = nullptr;
    ValueSubject<unsigned int>* isSumEnable = nullptr;
    ValueSubject<unsigned int>* isBandwidth = nullptr;
    ValueSubject<float>* qValueMin = nullptr;
    ValueSubject<float>* qValueMax = nullptr;
};

struct EqParameterGroup
{
    // Group name that member suffixes are appended to, such as InputEQ1.
    QString name;
    // bands[n] matches the catalogue keys named with Edit plus n, such as InputEQ1Edit3frequency
    // for n = 3.
    std::array<EqBandParameterGroup, 10> bands; // band 0 first
    ValueSubject<int>* editingIndex = nullptr;
    ValueSubject<float>* delay = nullptr;
    ValueSubject<int>* delayType = nullptr;
    ValueSubject<float>* output1Level = nullptr;
    ValueSubject<float>* output2Level = nullptr;
};

struct XOverFilterParameterGroup
{
    ValueSubject<int>* frequency = nullptr;
    ValueSubject<int>* filterType = nullptr;
    ValueSubject<unsigned int>* isSumEnable = nullptr;
    ValueSubject<int>* bandpassType = nullptr;
};

struct XOverParameterGroup
{
    QString name;
    // filters[f] matches the catalogue keys XOverEdit0 to XOverEdit3; there bandpassType defaults
    // to f % 2.
    std::array<XOverFilterParameterGroup, 4> filters; // filter 0 first
    ValueSubject<float>* output1Level = nullptr;
    ValueSubject<float>* output2Level = nullptr;
    ValueSubject<float>* output1Limiter = nullptr;
    ValueSubject<float>* output2Limiter = nullptr;
};

struct CompressorParameterGroup
{
    QString name;
    ValueSubject<float>* treshold = nullptr;
    ValueSubject<int>* attackTime = nullptr;
    ValueSubject<int>* holdTime = nullptr;
    ValueSubject<int>* releaseTime = nullptr;
    ValueSubject<float>* ratio = nullptr;
    ValueSubject<float>* dBgain = nullptr;
};

struct RmsLimiterParameterGroup
{
    QString name;
    ValueSubject<float>* levelControl = nullptr;
    // In the catalogue, level is access-guarded but has no address, unlike levelControl and
    // releaseTime.
    ValueSubject<float>* level = nullptr;
    ValueSubject<int>* releaseTime = nullptr;
};

struct LimiterParameterGroup
{
    QString name;
    ValueSubject<float>* vpkControl = nullptr;
    ValueSubject<float>* level = nullptr;
    ValueSubject<float>* ohm = nullptr;
    ValueSubject<float>* watt = nullptr;
    ValueSubject<float>* dBu = nullptr;
    ValueSubject<int>* releaseTime = nullptr;
};

struct NetworkParameterGroup
{
    QString name;
    ValueSubject<unsigned int>* isManually = nullptr;
    StringSubject* ipAddress = nullptr;
    StringSubject* subnetMask = nullptr;
    ValueSubject<unsigned int>* isSendToDevice = nullptr;
};

// The preset to be stored on the unit.
struct PresetSubjects
{
    StringSubject* presetName = nullptr;
    ValueSubject<int>* presetIndex = nullptr;
};
