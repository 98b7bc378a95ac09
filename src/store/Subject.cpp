/*
 * Builds subjects and the bytes sent for them. The base subject ignores raw bytes and takes its
 * value type only once. The factory functions create typed subjects and stamp their type at once,
 * so a later setValueType call leaves it as it is. valueBytes writes values in the little-endian
 * layout that the Codec reads in the header decode.
 */
#include "store/Subject.h"

#include "presets/files/PresetData.h"
#include "store/Logging.h"

#include <QDebug>
#include <QtEndian>

Subject::~Subject() = default;

// Text subjects keep this base version, so raw bytes never change them; the number subjects
// override it.
void Subject::setValue(const void* data, int length, int source)
{
    Q_UNUSED(data)
    Q_UNUSED(length)
    Q_UNUSED(source)
}

// The first call wins: a type set by a factory or by the store stays, even if another caller sets
// a different one later.
void Subject::setValueType(SubjectValueType type)
{
    if (m_valueType == SUBJECT_TYPE_UNSET)
        m_valueType = type;
}

void subjectvalue::logShortValue(const QString& key, int needed, int length)
{
    qCDebug(lcStore) << "ValueSubject::setValue(): value of" << key << "needs" << needed << "bytes, got"
                     << length << "- ignored";
}

ValueSubject<int>* newIntSubject(int32_t value)
{
    auto* s = new ValueSubject<int>(value);
    s->setValueType(SUBJECT_TYPE_INT32);
    return s;
}

ValueSubject<unsigned int>* newUIntSubject(uint32_t value)
{
    auto* s = new ValueSubject<unsigned int>(value);
    s->setValueType(SUBJECT_TYPE_UINT32);
    return s;
}

ValueSubject<float>* newFloatSubject(float value)
{
    auto* s = new ValueSubject<float>(value);
    s->setValueType(SUBJECT_TYPE_FLOAT);
    return s;
}

StringSubject* newShortStringSubject(const QString& value)
{
    // 16 is the byte length the text takes when sent; newStringSubject uses 32.
    auto* s = new StringSubject(value, 16);
    s->setValueType(SUBJECT_TYPE_STRING);
    return s;
}

StringSubject* newStringSubject(const QString& value)
{
    auto* s = new StringSubject(value, 32);
    s->setValueType(SUBJECT_TYPE_STRING);
    return s;
}

QByteArray valueBytes(int32_t value)
{
    uchar bytes[4];
    // Example: 258 becomes the bytes 02 01 00 00.
    qToLittleEndian<qint32>(value, bytes);
    return QByteArray(reinterpret_cast<const char*>(bytes), int(sizeof bytes));
}

QByteArray valueBytes(uint32_t value)
{
    uchar bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    return QByteArray(reinterpret_cast<const char*>(bytes), int(sizeof bytes));
}

QByteArray valueBytes(float value)
{
    uchar bytes[4];
    qToLittleEndian<float>(value, bytes);
    return QByteArray(reinterpret_cast<const char*>(bytes), int(sizeof bytes));
}

QByteArray valueBytes(bool value)
{
    const char bytes[4] = {char(value ? 1 : 0), 0, 0, 0};
    return QByteArray(bytes, int(sizeof bytes));
}

QByteArray valueBytes(const QString& text, int length)
{
    return toFixedLengthUtf8(text, length);
}
