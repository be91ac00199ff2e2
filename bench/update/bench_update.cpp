// Firmware update figures: a whole update of a 64 KB file against a fake boot
// loader that answers at once, in seconds and bytes per second, beside the
// limit of the serial line at 115200 baud. Prints; asserts nothing.
//
//   bench_update [runs] [kilobytes]      defaults 3 and 64
//
// The pseudo-terminal has no baud rate of its own, so the figures show what the
// worker's stop-and-wait exchange costs by itself; on the real line every data
// frame (LEN + 5 bytes out) waits for its 5-byte acknowledgement, at 10 bit
// times a byte (8N1).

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

constexpr double kLineBytesPerSecond = 115200.0 / 10.0;

struct Run
{
    double wholeSeconds = 0;      // init to the acknowledgement of the end frame
    double transferSeconds = 0;   // first data frame to end frame, at the device
};

bool runOnce(const QString &file, int size, Run *out)
{
    FakeBootloader device;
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
                              Q_ARG(int, 115200));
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

    QList<Run> results;
    for (int i = 0; i < runs; ++i) {
        Run r;
        if (!runOnce(file, size, &r))
            return 1;
        results << r;
    }
    std::sort(results.begin(), results.end(), [](const Run &a, const Run &b) { return a.wholeSeconds < b.wholeSeconds; });
    const Run median = results.at(results.size() / 2);

    const int frames = (size + UpdateThread::kMaxPayload - 1) / UpdateThread::kMaxPayload;
    // Bytes on the line for the whole exchange: handshake 9 + 4 twice, each
    // data frame LEN + 5 out and 5 back, the end frame 5 out and 5 back.
    const double lineBytes = 2 * (9 + 4) + size + frames * (5 + 5) + (5 + 5);
    const double lineTransfer = lineBytes / kLineBytesPerSecond;
    const double lineWhole = lineTransfer + UpdateThread::kReadyPauseMs / 1e3;
    const double pauseSeconds = UpdateThread::kReadyPauseMs / 1e3;

    std::printf("firmware update, %d bytes in %d data frames, median of %d runs\n", size, frames, runs);
    std::printf("  whole update          %8.3f s   %9.0f bytes/s (with the %.1f s pause after the handshake)\n",
                median.wholeSeconds, size / median.wholeSeconds, pauseSeconds);
    std::printf("  data frames only      %8.3f s   %9.0f bytes/s   %.3f ms a frame\n", median.transferSeconds,
                size / median.transferSeconds, median.transferSeconds * 1e3 / (frames + 1));
    std::printf("line limit at 115200 baud (8N1, %0.f bytes/s, stop-and-wait)\n", kLineBytesPerSecond);
    std::printf("  whole update          %8.3f s   %9.0f bytes/s\n", lineWhole, size / lineWhole);
    std::printf("  data frames only      %8.3f s   %9.0f bytes/s\n", lineTransfer, size / lineTransfer);
    std::printf("ratio measured / line limit: whole %.2f, data frames %.2f\n",
                (size / median.wholeSeconds) / (size / lineWhole),
                (size / median.transferSeconds) / (size / lineTransfer));
    return 0;
}
