// One datagram on the discovery port, through the decoding the receiver uses: whole,
// and cut in two at a place derived from the input.

#include "FuzzSupport.h"
#include "units/AnnouncementDecoder.h"

#include <QHostAddress>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>

namespace {

using fuzzsupport::check;

// Every device the decoder reports must carry this address as its ip, since it is the sender
// passed to feedDatagram.
constexpr quint32 kSender = 0x7F000001; // 127.0.0.1

// Bounds each reported device: type 1 to 3, name at most 16, mac 32 and ip 16 characters, never a
// demo, and an ip that reads back as kSender whatever the payload says.
void checkFound(const QList<DeviceInfo>& found)
{
    for (const DeviceInfo& info : found) {
        check(info.deviceType >= 1 && info.deviceType <= 3);
        check(info.name.size() <= 16 && info.mac.size() <= 32 && info.ip.size() <= 16);
        check(!info.isDemo);
        check(QHostAddress(info.ip).toIPv4Address() == kSender);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::silenceLog();

    const QByteArray datagram(reinterpret_cast<const char*>(data), int(size));

    DeviceInfo info;
    if (AnnouncementDecoder::decodeAnnouncement(datagram, info))
        check(info.deviceType >= 1 && info.deviceType <= 3);

    AnnouncementDecoder whole;
    checkFound(whole.feedDatagram(kSender, datagram));
    // Even one whole datagram must leave no more buffered for the sender than the cap.
    check(whole.pendingBytes(kSender) <= AnnouncementDecoder::MaxBufferedBytesPerSender);

    AnnouncementDecoder split;
    // The cut runs from 0 to size inclusive: data[0] = 200 with size 50 gives 200 % 51 = 47, and a
    // cut of 0 feeds an empty half and then the whole datagram.
    const int cut = size ? int(data[0]) % (int(size) + 1) : 0;
    checkFound(split.feedDatagram(kSender, datagram.left(cut)));
    checkFound(split.feedDatagram(kSender, datagram.mid(cut)));
    // Only kSender was fed, so at most one sender can be left pending.
    check(split.pendingSenderCount() <= 1);
    return 0;
}
