// Throughput of the unit link without the socket: frames per second that the command
// receiver turns into signals for a stream of meter frames (76 bytes each) arriving in
// 64 KiB reads, and the time the command sender takes per attribute frame handed to an
// in-memory link, with its debug line going to a no-op handler and with debug output off.

#include "protocol/CmdReceiver.h"
#include "protocol/CmdSender.h"
#include "protocol/IDataSender.h"
#include "store/UidTable.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr int KiB = 1024;
constexpr int MiB = 1024 * KiB;
constexpr int MeterFrameSize = 76;

void noOpHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

// An attribute-data frame for the meter levels: Uid {20, 0, 0, 0} and 12 floats.
QByteArray meterFrame(int n)
{
    QByteArray frame(MeterFrameSize, '\0');
    char* p = frame.data();
    std::memcpy(p, "\x02\xAA\x01\xAA", 4);
    qToLittleEndian<quint32>(MeterFrameSize - 16, p + 4);
    qToLittleEndian<quint16>(5, p + 8);
    p[16] = 20;
    for (int i = 0; i < 12; ++i)
        qToLittleEndian<float>(-80.0f + float((n + i) % 80), p + 20 + 4 * i);
    std::memcpy(p + MeterFrameSize - 4, "\x23\x01\x11\x11", 4);
    return frame;
}

const QByteArray& meterStream(int size)
{
    static QByteArray stream;
    if (stream.size() != size) {
        stream.clear();
        stream.reserve(size);
        for (int n = 0; stream.size() + MeterFrameSize <= size; ++n)
            stream += meterFrame(n);
    }
    return stream;
}

void BM_ReceiveMeterFrames64KiB(benchmark::State& state)
{
    const QByteArray& stream = meterStream(int(state.range(0)));
    const qint64 framesPerPass = stream.size() / MeterFrameSize;
    CmdReceiver receiver;
    qint64 received = 0;
    float sum = 0;
    QObject::connect(&receiver, &CmdReceiver::gotAttributeData, &receiver,
                     [&](Uid, uint8_t* value, int length) {
                         ++received;
                         if (length >= 4)
                             sum += qFromLittleEndian<float>(value);
                     });
    const QtMessageHandler previous = qInstallMessageHandler(noOpHandler);
    for (auto _ : state) {
        for (int pos = 0; pos < stream.size(); pos += 64 * KiB)
            receiver.receiveData(
                QByteArray::fromRawData(stream.constData() + pos, qMin(64 * KiB, stream.size() - pos)));
    }
    qInstallMessageHandler(previous);
    benchmark::DoNotOptimize(sum);
    if (received != framesPerPass * qint64(state.iterations()))
        state.SkipWithError("frames lost");
    state.counters["frames/s"] = benchmark::Counter(double(received), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(state.iterations() * stream.size());
}

// Keeps only the byte count, as a socket that never blocks would.
class NullLink : public IDataSender
{
public:
    void sendData(const QByteArray& bytes) override { written += bytes.size(); }
    qint64 written = 0;
};

void sendAttributeFrames(benchmark::State& state)
{
    NullLink link;
    CmdSender sender(&link, UidTable::instance());
    const uint8_t value[4] = {0x00, 0x00, 0x80, 0x3f};
    for (auto _ : state)
        sender.sendSetAttribute(Uid(7, 0, 0, 0), value, 4);
    if (link.written != 32 * qint64(state.iterations()))
        state.SkipWithError("wrong frame size");
    state.SetItemsProcessed(state.iterations());
}

void BM_SendAttributeDebugToNoOpHandler(benchmark::State& state)
{
    const QtMessageHandler previous = qInstallMessageHandler(noOpHandler);
    sendAttributeFrames(state);
    qInstallMessageHandler(previous);
}

void BM_SendAttributeDebugOff(benchmark::State& state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("zor.protocol.debug=false"));
    const QtMessageHandler previous = qInstallMessageHandler(noOpHandler);
    sendAttributeFrames(state);
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
}

void BM_SendHeartbeat(benchmark::State& state)
{
    NullLink link;
    CmdSender sender(&link, UidTable::instance());
    for (auto _ : state)
        sender.sendHeartBeatCommand();
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_ReceiveMeterFrames64KiB)->Arg(16 * MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SendAttributeDebugToNoOpHandler);
BENCHMARK(BM_SendAttributeDebugOff);
BENCHMARK(BM_SendHeartbeat);

BENCHMARK_MAIN();
