/*
 * Builds test input and reads back results: byte builders for records, floats and checksummed
 * containers, readers that turn store subjects and status fields into variants, and a paint check
 * for image buttons. The free functions keep no state of their own.
 */
#include "TestHelpers.h"

#include "store/DeviceInfo.h"
#include "store/DeviceStatus.h"
#include "store/Subject.h"
#include "store/SubjectStore.h"

#include <QIcon>
#include <QImage>
#include <QPushButton>

#include <cstring>

namespace zortest {

// The copy is exactly m_size bytes with no terminator, so reading data()[size()] is out of bounds.
ExactBytes::ExactBytes(const QByteArray& bytes)
    : m_size(bytes.size())
    , m_data(new char[size_t(m_size)])
{
    memcpy(m_data.get(), bytes.constData(), size_t(m_size));
}

RecordBytes::RecordBytes(int size)
    : m_bytes(size, '\0')
{}

RecordBytes& RecordBytes::hex(int offset, const char* hexBytes)
{
    // Example: hex(4, "0a000000") writes the int32 10 into bytes 4 to 7.
    return raw(offset, QByteArray::fromHex(hexBytes));
}

RecordBytes& RecordBytes::text(int offset, const char* text)
{
    return raw(offset, QByteArray(text));
}

RecordBytes& RecordBytes::raw(int offset, const QByteArray& bytes)
{
    // Checked in debug builds only.
    Q_ASSERT(offset + bytes.size() <= m_bytes.size());
    m_bytes.replace(offset, bytes.size(), bytes);
    return *this;
}

RecordBytes& RecordBytes::append(const QByteArray& bytes)
{
    m_bytes.append(bytes);
    return *this;
}

QByteArray floats(std::initializer_list<float> values)
{
    QByteArray out;
    for (float value : values) {
        quint32 bits;
        // The bit pattern is split low byte first, so the output is little-endian on any host;
        // 1.0f, whose bits are 3F800000, gives 00 00 80 3F.
        memcpy(&bits, &value, 4);
        for (int i = 0; i < 4; ++i)
            out.append(char((bits >> (8 * i)) & 0xFF));
    }
    return out;
}

QVariant subjectValue(const Subject* subject)
{
    // A null subject fails every cast, and so does any other value type; both end in the invalid
    // variant.
    if (auto* v = dynamic_cast<const ValueSubject<int>*>(subject))
        return v->value;
    if (auto* v = dynamic_cast<const ValueSubject<unsigned int>*>(subject))
        return v->value;
    if (auto* v = dynamic_cast<const ValueSubject<float>*>(subject))
        return v->value;
    if (auto* v = dynamic_cast<const ValueSubject<bool>*>(subject))
        return v->value;
    if (auto* v = dynamic_cast<const StringSubject*>(subject))
        return v->value;
    return QVariant();
}

QVariant storeValue(const SubjectStore& store, const QString& key)
{
    return subjectValue(store.subject(key));
}

QVariant statusField(const DeviceStatus& status, const DeviceInfo& info, const QString& field)
{
    // mode and name come from the record; every other known name comes from the status.
    if (field == "output1Mute")
        return status.output1Mute;
    if (field == "output2Mute")
        return status.output2Mute;
    if (field == "isPowerOff")
        return status.isPowerOff;
    if (field == "mode")
        return info.mode;
    if (field == "locked")
        return status.locked;
    if (field == "lockedAccessRights")
        return status.lockedAccessRights;
    if (field == "userAccessRights")
        return status.userAccessRights;
    if (field == "adminAccessRights")
        return status.adminAccessRights;
    if (field == "currentModeType")
        return status.currentModeType;
    if (field == "name")
        return info.name;
    return QVariant();
}

QByteArray withContainerChecksum(const QByteArray& body)
{
    uint sum = 0;
    for (char c : body)
        sum += uchar(c);
    // Example: the body FF 02 sums to 0x101, giving the checksum bytes 01 00 00 00.
    QByteArray checksum(4, '\0');
    checksum[0] = char(sum & 0xFF);
    return body + checksum;
}

bool paintsNothingButItsPicture(QPushButton* button, bool checked, bool down)
{
    const QIcon icon = button->icon();
    const bool wasChecked = button->isChecked();
    // Signals are blocked so that changing the checked state for the render emits nothing; the
    // pressed state is left off afterwards, not restored.
    const bool blocked = button->blockSignals(true);
    button->setIcon(QIcon());
    button->setChecked(checked);
    button->setDown(down);
    QImage image(button->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Without the background flag, the image stays transparent wherever the button itself draws
    // nothing.
    button->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    button->setDown(false);
    button->setChecked(wasChecked);
    button->setIcon(icon);
    button->blockSignals(blocked);
    // Any pixel with nonzero alpha means the button drew something besides its picture.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

} // namespace zortest
