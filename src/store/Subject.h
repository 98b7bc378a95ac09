#pragma once

#include "protocol/SubjectValueType.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>

// One named, typed parameter value. Subjects notify nobody: whoever changes
// a value also sends or announces it.
class Subject
{
public:
    // Where raw value bytes come from.
    static constexpr int SourceUi = 1;
    static constexpr int SourceDevice = 2;

    Subject() = default;
    virtual ~Subject();
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    // Takes a new value from raw value bytes; the base does nothing.
    virtual void setValue(const void* data, int length, int source);

    const QString& key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }

    SubjectValueType valueType() const { return m_valueType; }
    // Sets the type only while it is still unset.
    void setValueType(SubjectValueType type);

private:
    QString m_key;
    SubjectValueType m_valueType = SUBJECT_TYPE_UNSET;
};

namespace subjectvalue {
// Width of the byte form and little-endian decoding of each value type.
template <typename T>
struct Codec;
template <>
struct Codec<int>
{
    static constexpr int width = 4;
    static int read(const unsigned char* p)
    {
        return int(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    }
    static bool differs(int a, int b) { return a != b; }
};
template <>
struct Codec<unsigned int>
{
    static constexpr int width = 4;
    static unsigned int read(const unsigned char* p) { return unsigned(Codec<int>::read(p)); }
    static bool differs(unsigned int a, unsigned int b) { return a != b; }
};
template <>
struct Codec<float>
{
    static constexpr int width = 4;
    static float read(const unsigned char* p)
    {
        const uint32_t bits = Codec<unsigned int>::read(p);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    // Unequal, or NaN on either side; +0 and -0 are equal.
    static bool differs(float a, float b) { return !(a == b); }
};
template <>
struct Codec<bool>
{
    static constexpr int width = 1;
    static bool read(const unsigned char* p) { return p[0] != 0; }
    static bool differs(bool a, bool b) { return a != b; }
};

// Debug line for a value given fewer bytes than its type needs.
void logShortValue(const QString& key, int needed, int length);
} // namespace subjectvalue

// A number or bool subject. value and forceSet are read directly by the data paths.
template <typename T>
class ValueSubject : public Subject
{
public:
    ValueSubject() = default;
    explicit ValueSubject(T initial)
        : value(initial)
    {}

    // Stores the value when it is a change or forceSet is on.
    void assignValue(T newValue)
    {
        if (forceSet || subjectvalue::Codec<T>::differs(value, newValue))
            value = newValue;
    }

    // Reads the value from the start of its little-endian byte form; bytes past
    // its width are ignored, a value shorter than its width is ignored.
    void setValue(const void* data, int length, int source) override
    {
        Q_UNUSED(source)
        if (!data || length <= 0)
            return;
        if (length < subjectvalue::Codec<T>::width) {
            subjectvalue::logShortValue(key(), subjectvalue::Codec<T>::width, length);
            return;
        }
        assignValue(subjectvalue::Codec<T>::read(static_cast<const unsigned char*>(data)));
    }

    T value{};
    bool forceSet = false;
};

// A text subject. Raw value bytes never change it; only assignValue does.
class StringSubject : public Subject
{
public:
    StringSubject() = default;
    explicit StringSubject(const QString& initial, int32_t maxBytes = 32)
        : value(initial)
        , maxLength(maxBytes)
    {}

    void assignValue(const QString& newValue)
    {
        if (forceSet || value != newValue)
            value = newValue;
    }

    QString value;
    // Bytes the text occupies when sent to a unit (16 or 32).
    int32_t maxLength = 32;
    bool forceSet = false;
};

// New subjects with their value type set; the caller owns them.
ValueSubject<int>* newIntSubject(int32_t value);
ValueSubject<unsigned int>* newUIntSubject(uint32_t value);
ValueSubject<float>* newFloatSubject(float value);
StringSubject* newShortStringSubject(const QString& value);
StringSubject* newStringSubject(const QString& value);

// The bytes a unit takes a value as: a number as its 4 little-endian bytes, a bool as 4
// bytes with the value (0 or 1) first, a text as exactly length bytes of UTF-8, cut or
// zero-padded, the last byte zero.
QByteArray valueBytes(int32_t value);
QByteArray valueBytes(uint32_t value);
QByteArray valueBytes(float value);
QByteArray valueBytes(bool value);
QByteArray valueBytes(const QString& text, int length);
// Any other type (a double, a pointer) is refused at compile time rather than converted.
template <typename T>
QByteArray valueBytes(T value) = delete;
