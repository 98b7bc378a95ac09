#pragma once

#include "protocol/WireRecords.h"

#include <QString>
#include <QVector>
#include <cstdint>

// The parameter keys carried by the DSP parameter block: one entry per carried field,
// in the order a unit's block is written into a store. The link words of input 2 and
// output 2 are not carried. Used both to take a block apart into a store and to
// convert between a block and a preset.
class DspParameterKeys
{
public:
    // Value type of a key (the type of its subject and of its preset item).
    enum class Kind : uint8_t
    {
        Int,
        UInt,
        Float,
        Text,
    };

    struct Field
    {
        QString key;
        Kind kind = Kind::Int;
        int offset = 0; // byte offset of the field inside DspParameters
        // A preset filled from a record holds the value as unsigned although the
        // key's type is signed (EQ band frequency and filter type).
        bool presetUInt = false;
    };

    static constexpr int TextSize = 16;

    static const QVector<Field>& fields();

    // Field access; the field's kind decides which one applies (Int and UInt are the
    // same 32-bit word).
    static int32_t word(const DspParameters& dsp, const Field& field);
    static float number(const DspParameters& dsp, const Field& field);
    // TextSize bytes, not necessarily zero-terminated.
    static const char* text(const DspParameters& dsp, const Field& field);
    static void setWord(DspParameters& dsp, const Field& field, int32_t value);
    static void setNumber(DspParameters& dsp, const Field& field, float value);
    static char* text(DspParameters& dsp, const Field& field);
};
