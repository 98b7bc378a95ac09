#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>

class QPushButton;
class Subject;
class SubjectStore;
struct DeviceInfo;
struct DeviceStatus;

namespace zortest {

// A heap copy of exactly the given bytes (none for empty ones), so that a read past them
// is caught by the address sanitizer.
class ExactBytes
{
public:
    explicit ExactBytes(const QByteArray& bytes);
    const char* data() const { return m_data.get(); }
    int size() const { return m_size; }

private:
    int m_size;
    std::unique_ptr<char[]> m_data;
};

// Record bytes written by hand: zero bytes of the given size with the given bytes at
// their offsets.
class RecordBytes
{
public:
    explicit RecordBytes(int size);
    // Little-endian numbers are given as their hex bytes.
    RecordBytes& hex(int offset, const char* hexBytes);
    // Text bytes as they stand, without a terminator.
    RecordBytes& text(int offset, const char* text);
    RecordBytes& raw(int offset, const QByteArray& bytes);
    // Bytes after the end, making the record longer.
    RecordBytes& append(const QByteArray& bytes);
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The little-endian IEEE 754 bytes of each value, in order.
QByteArray floats(std::initializer_list<float> values);

// The value a subject holds (int, unsigned, float, bool or text) as a variant; invalid
// for a null subject or any other kind.
QVariant subjectValue(const Subject* subject);
// The value of the store's subject for the key, as subjectValue gives it.
QVariant storeValue(const SubjectStore& store, const QString& key);

// A field of a unit's status or record by its member name ("output1Mute", "mode",
// "name", ...), as a variant; invalid for an unknown name.
QVariant statusField(const DeviceStatus& status, const DeviceInfo& info, const QString& field);

// A preset container's bytes followed by their checksum: the low byte of the sum of
// all bytes, then three zero bytes.
QByteArray withContainerChecksum(const QByteArray& body);

// Whether an image button draws nothing but its picture: with the picture taken away,
// in the given checked and pressed state, it leaves every pixel transparent. The
// button's picture is put back afterwards.
bool paintsNothingButItsPicture(QPushButton* button, bool checked, bool down);

} // namespace zortest
