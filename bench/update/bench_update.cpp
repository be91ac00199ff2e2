// Firmware update figures: a whole update of a 64 KB file against the fake
// boot loader. Prints; asserts nothing.
//
//   bench_update [runs] [kilobytes]      defaults 3 and 64
//
// The verdict is what the operator waits for: the fake paces the line at
// 115200 baud both ways (every frame and every acknowledgement takes its line
// time, 10 bit times a byte), and the whole update is set against the
// stop-and-wait ceiling of that line: the handshake, the 1 s pause after it,
// each data frame (LEN + 5 bytes out) waiting for its 5-byte acknowledgement,
// and the end frame. A ratio of 1.00 is the ceiling.
//
// After it, the worker's own cost on the pseudo-terminal without pacing (a
// line with no baud rate): how much faster than the line the exchange could
// go, which says the worker is not what the operator waits for.

#include "fakebootloader.h"
#include "updatethread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kBaud = 115200;
constexpr double kLineBytesPerSecond = kBaud / 10.0;

struct Run
{
    double wholeSeconds = 0;      // init to the acknowledgement of the end frame
    double transferSeconds = 0;   // first data frame to end frame, at the device
};

bool runOnce(const QString &file, int size, int baud, Run *out)
{
    FakeBootloader device;
    device.setLinePace(baud);
    if (!device.start())
        return false;
    UpdateThread worker;
    bool done = false;
    int error = 0;
    QObject::connect(&worker, &UpdateThread::progress, &device, [&](int p) { done = done || p == 100; });
    QObject::connect(&worker, &UpdateThread::error, &device, [&](int e) { error = e; });

    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(&worker, "init", Q_ARG(QString, file), Q_ARG(QString, device.portName()),
                              Q_ARG(int, kBaud));
    if (!QTest::qWaitFor([&] { return done || error; }, 600000) || error) {
        std::printf("update failed (error %d)\n", error);
        return false;
    }
    out->wholeSeconds = clock.nsecsElapsed() / 1e9;
    const QList<FakeBootloader::Frame> frames = device.frames();
    qint64 first = -1, last = -1;
    for (const FakeBootloader::Frame &f : frames) {
        if (f.bytes.startsWith("\x01\x01")) {
            if (first < 0)
                first = f.msecs;
            last = f.msecs;
        }
    }
    out->transferSeconds = (last - first) / 1e3;
    if (device.firmware().size() != size) {
        std::printf("the device got %d bytes of %d\n", device.firmware().size(), size);
        return false;
    }
    return true;
}

// The median run (by the whole update) of `runs`, or false.
bool medianRun(const QString &file, int size, int baud, int runs, Run *median)
{
    QList<Run> results;
    for (int i = 0; i < runs; ++i) {
        Run r;
        if (!runOnce(file, size, baud, &r))
            return false;
        results << r;
    }
    std::sort(results.begin(), results.end(),
              [](const Run &a, const Run &b) { return a.wholeSeconds < b.wholeSeconds; });
    *median = results.at(results.size() / 2);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 3;
    const int size = (argc > 2 ? qMax(1, atoi(argv[2])) : 64) * 1024;

    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("firmware.bin"));
    QFile f(file);
    QByteArray content(size, '\0');
    for (int i = 0; i < size; ++i)
        content[i] = char((i * 31 + 7) & 0xFF);
    if (!tmp.isValid() || !f.open(QIODevice::WriteOnly) || f.write(content) != size) {
        std::printf("cannot write the firmware file\n");
        return 1;
    }
    f.close();

    const int frames = (size + UpdateThread::kMaxPayload - 1) / UpdateThread::kMaxPayload;
    // Bytes on the line for the whole exchange: handshake 9 + 4 twice, each
    // data frame LEN + 5 out and 5 back, the end frame 5 out and 5 back.
    const double lineBytes = 2 * (9 + 4) + size + frames * (5 + 5) + (5 + 5);
    const double pauseSeconds = UpdateThread::kReadyPauseMs / 1e3;
    const double ceilingTransfer = (size + frames * (5 + 5)) / kLineBytesPerSecond;
    const double ceilingWhole = lineBytes / kLineBytesPerSecond + pauseSeconds;

    std::printf("firmware update, %d bytes in %d data frames of up to %d bytes, median of %d runs\n", size, frames,
                UpdateThread::kMaxPayload, runs);
    std::printf("stop-and-wait ceiling at %d baud (8N1, %.0f bytes/s), handshake and the %.1f s pause included\n",
                kBaud, kLineBytesPerSecond, pauseSeconds);
    std::printf("  whole update          %8.3f s   %9.0f bytes/s\n", ceilingWhole, size / ceilingWhole);
    std::printf("  data frames only      %8.3f s   %9.0f bytes/s\n", ceilingTransfer, size / ceilingTransfer);

    Run paced;
    if (!medianRun(file, size, kBaud, runs, &paced))
        return 1;
    std::printf("line paced at %d baud both ways (frames and acknowledgements take their line time)\n", kBaud);
    std::printf("  whole update          %8.3f s   %9.0f bytes/s\n", paced.wholeSeconds, size / paced.wholeSeconds);
    std::printf("  data frames only      %8.3f s   %9.0f bytes/s   %.3f ms a frame\n", paced.transferSeconds,
                size / paced.transferSeconds, paced.transferSeconds * 1e3 / (frames + 1));
    std::printf("ratio to the stop-and-wait ceiling (1.00 = the line's limit): whole update %.2f, data frames %.2f\n",
                ceilingWhole / paced.wholeSeconds, ceilingTransfer / paced.transferSeconds);

    Run own;
    if (!medianRun(file, size, 0, runs, &own))
        return 1;
    const double ownTransfer = qMax(own.transferSeconds, 1e-3);
    std::printf("\nthe worker's own cost, unpaced (a pseudo-terminal has no baud rate; not what the operator waits "
                "for)\n");
    std::printf("  whole update          %8.3f s   (%.3f s without the pause)\n", own.wholeSeconds,
                own.wholeSeconds - pauseSeconds);
    std::printf("  data frames only      %8.3f s   %.3f ms a frame, %.1f times faster than the line carries them\n",
                own.transferSeconds, own.transferSeconds * 1e3 / (frames + 1), ceilingTransfer / ownTransfer);
    return 0;
}
