// Link figures: acknowledged frames per second against the fake device, and
// the receive parser's cost per byte. Prints; asserts nothing.
//
//   bench_link [frames]      frames for the throughput run (default 100)

#include "alldata.h"
#include "communicationthread.h"
#include "fakedevice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QTimer>

#include <cstdio>
#include <random>

namespace {

// Calls done() first and returns true as soon as it holds, even at the start. Otherwise it
// processes events in slices of up to 5 ms and returns false once more than timeoutMs has passed.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Fills the send queue with `frames` gain frames and kicks the worker's write. It then waits until
// the queue is empty. The rate comes from the times the fake device stamped on the frames it
// received.
void throughput(int frames)
{
    FakeDevice dev;
    if (!dev.start()) {
        std::printf("throughput: no pseudo-terminal\n");
        return;
    }
    CommunicationThread worker;
    QString state;
    // Any non-empty state ends the wait below, but only "COM_FINISH" counts as an open port.
    QObject::connect(&worker, &CommunicationThread::sigConnectState, &dev, [&](const QString &s) { state = s; });
    QMetaObject::invokeMethod(&worker, "connectInit", Q_ARG(QString, dev.portName()));
    if (!waitFor([&] { return !state.isEmpty(); }, 3000) || state != "COM_FINISH") {
        std::printf("throughput: port did not open\n");
        return;
    }
    int frameBytes = 0;
    {
        // Each frame goes in with its acknowledgement key, and both are appended under the queue
        // mutex. A frame and its key therefore share an index, and the worker never sees one list
        // longer than the other.
        QMutexLocker lock(&queueMutex);
        for (int i = 0; i < frames; ++i) {
            const quint8 seq = AllData::NextSeq();
            const QByteArray f = AllData::BuildFrame(seq, AllData::CMD_GAIN, i % 8);
            frameBytes = f.size();
            sendQueue.append(f);
            ackQueue.append(AllData::AckKey(seq));
        }
    }
    QMetaObject::invokeMethod(&worker, "DataWrite");
    // The timeout grows with the load: 100 frames allow 100 * 200 + 5000 = 25000 ms.
    const bool drained = waitFor([] { QMutexLocker l(&queueMutex); return sendQueue.isEmpty(); }, frames * 200 + 5000);
    const QList<FakeDevice::Frame> got = dev.frames();
    if (!drained || got.size() < 2) {
        std::printf("throughput: queue not drained (%d frames seen)\n", int(got.size()));
        return;
    }
    const double seconds = (got.last().msecs - got.first().msecs) / 1000.0;
    // n frames span n - 1 intervals. For example, 100 frames whose first and last are 4.95 s apart
    // give 99 / 4.95 = 20 frames/s.
    const double rate = (got.size() - 1) / seconds;
    const double designBound = 1000.0 / 50.0;                     // one frame per 50 ms tick
    const double lineBytes = 115200.0 / 10.0;                      // 8N1: 10 bits a byte
    // 115200 baud at 10 bits a byte carries 11520 bytes/s. A 12-byte frame plus the 4 bytes
    // counted for its acknowledgement gives 11520 / 16 = 720 frames/s.
    const double lineFrames = lineBytes / (frameBytes + 4);        // frame out, acknowledgement back
    std::printf("throughput: %d frames of %d bytes acknowledged at once\n", int(got.size()), frameBytes);
    std::printf("  acknowledged frames/s        %8.2f\n", rate);
    std::printf("  poll design bound (50 ms)    %8.2f   -> %.1f %% of the bound (target >= 95 %%)\n",
                designBound, 100.0 * rate / designBound);
    std::printf("  line limit at 115200 8N1     %8.1f   (%d + 4 bytes a frame; %.0f bytes/s)\n",
                lineFrames, frameBytes, lineBytes);
    worker.shutdown(0);
}

// A stream of device frames (some with acknowledgement markers in their
// payloads), acknowledgements and noise.
QByteArray makeStream(int bytes, std::mt19937 &rng)
{
    // Each pick of `kind` out of ten chooses a piece. Kind 0 is a frame with a 400..510-byte tail,
    // kinds 1..4 a frame with a 0..64-byte tail, 5..7 a bare acknowledgement, and 8..9 up to 64
    // random bytes. The last piece may pass `bytes`; the extra reserve covers that.
    QByteArray s;
    s.reserve(bytes + 1024);
    std::uniform_int_distribution<int> kind(0, 9), len(0, 64), big(400, 510), byte(0, 255), seq(0, 220);
    while (s.size() < bytes) {
        const int k = kind(rng);
        if (k < 5) {
            QByteArray payload;
            const int n = (k == 0) ? big(rng) : len(rng);
            payload.append(char(0xF2));
            for (int i = 0; i < n; ++i)
                payload.append(char(byte(rng)));
            // Only kind 1 with more than 8 tail bytes gets the acknowledgement encoding written
            // over payload bytes 4..7.
            if (n > 8 && k == 1)
                payload.replace(4, 4, FakeDevice::encodeAck(quint8(seq(rng))));
            s += FakeDevice::encodeFrame(quint8(seq(rng)), payload);
        } else if (k < 8) {
            s += FakeDevice::encodeAck(quint8(seq(rng)));
        } else {
            const int n = len(rng);
            for (int i = 0; i < n; ++i)
                s.append(char(byte(rng)));
        }
    }
    return s;
}

struct ParseRun
{
    double nsPerByte;
    int delivered;
};

// Feeds the stream in random chunks of 1..maxChunk bytes. After each chunk it calls parseBuffer on
// the one growing buffer, so bytes left in it meet the next chunk. The time is divided by the
// stream's length.
ParseRun parseCost(CommunicationThread &worker, const QByteArray &stream, std::mt19937 &rng, int maxChunk)
{
    int delivered = 0;
    auto c = QObject::connect(&worker, &CommunicationThread::ReadyRead, [&](const QByteArray &) { ++delivered; });
    std::uniform_int_distribution<int> chunk(1, maxChunk);
    QByteArray buffer;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < stream.size();) {
        const int n = qMin(chunk(rng), stream.size() - i);
        buffer.append(stream.constData() + i, n);
        i += n;
        worker.parseBuffer(buffer);
    }
    const qint64 ns = t.nsecsElapsed();
    // The lambda holds a reference to the local counter. Disconnecting keeps later emissions of
    // the worker from writing to it after return.
    QObject::disconnect(c);
    return {double(ns) / stream.size(), delivered};
}

// A single parseBuffer call on a copy of the whole stream.
ParseRun parseWhole(CommunicationThread &worker, const QByteArray &stream)
{
    int delivered = 0;
    auto c = QObject::connect(&worker, &CommunicationThread::ReadyRead, [&](const QByteArray &) { ++delivered; });
    QByteArray buffer = stream;
    QElapsedTimer t;
    t.start();
    worker.parseBuffer(buffer);
    const qint64 ns = t.nsecsElapsed();
    QObject::disconnect(c);
    return {double(ns) / stream.size(), delivered};
}

// One long frame fed a byte at a time, as a slow line delivers it: the time
// per byte must not grow with the frame's length.
double pendingFrameSeconds(CommunicationThread &worker, int payloadBytes, std::mt19937 &rng)
{
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray payload;
    payload.append(char(0xF2));
    while (payload.size() < payloadBytes - 1)
        payload.append(char(byte(rng)));
    // After each appended byte the parser runs again over the pending frame. A cost that grows
    // with the bytes already held would show as a time ratio above 2 between doubled sizes.
    const QByteArray stream = FakeDevice::encodeFrame(1, payload);
    QByteArray buffer;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < stream.size(); ++i) {
        buffer.append(stream.at(i));
        worker.parseBuffer(buffer);
    }
    return t.nsecsElapsed() / 1e9;
}

void parser()
{
    // No link is open: acknowledgements of device frames go nowhere, payloads
    // are emitted as in the program.
    CommunicationThread worker;
    // A fixed seed makes the same streams and chunk sizes on every run.
    std::mt19937 rng(12345);
    const QByteArray oneMb = makeStream(1 << 20, rng);
    const QByteArray twoMb = makeStream(2 << 20, rng);
    const QByteArray noise = [&] {
        QByteArray n(1 << 20, '\0');
        std::uniform_int_distribution<int> byte(0, 255);
        for (char &ch : n)
            ch = char(byte(rng));
        return n;
    }();

    // Discarded: the first pass brings caches and allocations to a steady state before the
    // measured runs.
    parseCost(worker, oneMb, rng, 4096);    // warm-up
    const ParseRun a = parseCost(worker, oneMb, rng, 4096);
    const ParseRun b = parseCost(worker, twoMb, rng, 4096);
    const ParseRun small = parseCost(worker, oneMb, rng, 16);
    const ParseRun whole1 = parseWhole(worker, oneMb);
    const ParseRun whole2 = parseWhole(worker, twoMb);
    const ParseRun noiseRun = parseWhole(worker, noise);

    std::printf("parser: mixed frames, acknowledgements and noise\n");
    std::printf("  1 MB in chunks of 1..4096    %7.2f ns/byte  (%d payloads)  target <= 50\n", a.nsPerByte, a.delivered);
    std::printf("  2 MB in chunks of 1..4096    %7.2f ns/byte  (%d payloads)  time ratio 2 MB / 1 MB = %.2f\n",
                b.nsPerByte, b.delivered, 2.0 * b.nsPerByte / a.nsPerByte);
    std::printf("  1 MB in chunks of 1..16      %7.2f ns/byte\n", small.nsPerByte);
    std::printf("  1 MB in one piece            %7.2f ns/byte  (%d payloads)\n", whole1.nsPerByte, whole1.delivered);
    std::printf("  2 MB in one piece            %7.2f ns/byte  time ratio 2 MB / 1 MB = %.2f\n",
                whole2.nsPerByte, 2.0 * whole2.nsPerByte / whole1.nsPerByte);
    std::printf("  1 MB of noise in one piece   %7.2f ns/byte\n", noiseRun.nsPerByte);
    std::printf("  one frame fed a byte at a time (a slow line):\n");
    double previous = 0;
    for (int kb = 8; kb <= 64; kb *= 2) {
        // Sizes of 8, 16, 32 and 64 KB are each compared with the one before. For 64 KB the
        // argument is 65536 - 2 = 65534, which stays below the 16-bit limit.
        const double s = pendingFrameSeconds(worker, kb * 1024 - 2, rng);   // payload limit is 16 bits
        if (previous > 0)
            std::printf("    %2d KB frame  %9.4f s  %7.2f ns/byte  time ratio to half the size = %.2f (linear: 2)\n",
                        kb, s, s * 1e9 / (kb * 1024), s / previous);
        else
            std::printf("    %2d KB frame  %9.4f s  %7.2f ns/byte\n", kb, s, s * 1e9 / (kb * 1024));
        previous = s;
    }
    worker.shutdown(0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // At least two frames, since the rate needs a first and a last time stamp.
    const int frames = argc > 1 ? qMax(2, atoi(argv[1])) : 100;
    parser();
    throughput(frames);
    return 0;
}
