// Connection figures of the real main window against the fake device. Prints;
// asserts nothing.
//
//   1. A fader sweep of 2 s at 60 moves/s on input A: moves, frames the device
//      received, frames the send path merged away, and the time from the last
//      move until the device holds the final value (target <= 2 poll ticks,
//      100 ms). Once with a device that acknowledges at once, once with one
//      that takes 20 ms.
//   2. The device's whole parameter set: from the frame's delivery to the
//      window (and from the device writing it) until every view has been
//      refreshed and repainted on the window, with the completion message up
//      (target <= 20 ms); and from the device writing it at the pace of a
//      115200 baud line (goal: the line's floor + one poll tick + 20 ms). The
//      clock stops at the end of the main window's repaint that follows the
//      refresh (its views drawn and handed to the screen), or at the message
//      when that comes later.
//
//   bench_connection [runs]    whole-set runs (default 20)
//
// Runs on the offscreen platform unless another is chosen, with the program's
// default logging.

#include "e2esupport.h"

#include "dslider.h"

#include <QDebug>
#include <QEvent>
#include <QMessageBox>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace E2E;

namespace {

constexpr int kPollMs = 50;

void quietHandler(QtMsgType, const QMessageLogContext &, const QString &) {}

QElapsedTimer &benchClock()
{
    static QElapsedTimer c;
    return c;
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    return true;
}

// Time stamps (nanoseconds of benchClock()) of every message box shown and
// hidden.
class ShowStamp : public QObject
{
public:
    std::vector<qint64> shown;
    std::vector<qint64> hidden;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && qobject_cast<QMessageBox *>(o))
            shown.push_back(benchClock().nsecsElapsed());
        else if (e->type() == QEvent::Hide && qobject_cast<QMessageBox *>(o))
            hidden.push_back(benchClock().nsecsElapsed());
        return false;
    }
};

// The application, stamping the end of every repaint of one window: its
// update request handled, the dirty widgets painted and flushed to the screen.
class RepaintStampingApp : public QApplication
{
public:
    using QApplication::QApplication;
    QWidget *window = nullptr;
    std::vector<qint64> repainted;

    bool notify(QObject *o, QEvent *e) override
    {
        const bool repaint = window && o == window && e->type() == QEvent::UpdateRequest;
        const bool result = QApplication::notify(o, e);
        if (repaint)
            repainted.push_back(benchClock().nsecsElapsed());
        return result;
    }
};

RepaintStampingApp *stampingApp()
{
    return static_cast<RepaintStampingApp *>(QCoreApplication::instance());
}

// Milliseconds from t0 until the window has repainted after a refresh that
// ended in the message box `box` of the stamps: the end of the last repaint
// of the window between t0 and the box's answer, or the box's showing when
// that is later. -1 when the box was not both shown and answered.
double repaintedMs(const ShowStamp &stamp, size_t box, qint64 t0)
{
    if (stamp.shown.size() <= box || stamp.hidden.size() <= box)
        return -1;
    qint64 stop = stamp.shown[box];
    for (qint64 r : stampingApp()->repainted)
        if (r > t0 && r < stamp.hidden[box])
            stop = std::max(stop, r);
    return (stop - t0) / 1e6;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void sweep(int ackDelayMs)
{
    Rig rig;
    if (!rig.start()) {
        std::printf("sweep: no pseudo-terminal\n");
        return;
    }
    if (!rig.connectFully()) {
        std::printf("sweep: no connection\n");
        return;
    }
    rig.device.setAckDelay(ackDelayMs);
    const int mark = rig.device.payloads().size();
    const QByteArray gainA = bytes({code(AllData::CMD_GAIN), 0});

    // Triangle 0..80..0 so that every move changes the value.
    int moves = 0;
    int value = 0;
    int step = 1;
    qint64 lastMoveAt = 0;
    QTimer mover;
    mover.setTimerType(Qt::PreciseTimer);
    QElapsedTimer running;
    QObject::connect(&mover, &QTimer::timeout, [&] {
        if (moves >= 120) {
            mover.stop();
            return;
        }
        if (running.elapsed() * 60 < qint64(moves) * 1000)
            return;   // the next move is due at moves / 60 s
        value += step;
        if (value == 80 || value == 0)
            step = -step;
        rig.w->gainSlider(0)->setValue(value);
        lastMoveAt = rig.device.elapsed();
        ++moves;
    });
    running.start();
    mover.start(1);
    waitFor([&] { return !mover.isActive(); }, 5000);

    const int finalValue = value;
    const bool settled = waitFor(
        [&] {
            if (!queueEmpty())
                return false;
            const QList<QByteArray> got = rig.payloadsFrom(mark);
            for (int i = got.size() - 1; i >= 0; --i) {
                if (got.at(i).left(2) == gainA)
                    return quint8(got.at(i).at(2)) == finalValue;
            }
            return false;
        },
        5000);

    int sent = 0;
    qint64 finalAt = -1;
    const QList<FakeDevice::Frame> frames = rig.device.frames().mid(mark);
    for (const FakeDevice::Frame &f : frames) {
        if (f.payload.left(2) == gainA) {
            ++sent;
            finalAt = f.msecs;
        }
    }
    std::printf("fader sweep, device acknowledging after %d ms: 2 s at 60 moves/s\n", ackDelayMs);
    std::printf("  moves                      %6d\n", moves);
    std::printf("  frames sent                %6d\n", sent);
    std::printf("  frames merged away         %6d\n", moves - sent);
    if (settled && finalAt >= 0) {
        const qint64 settle = qMax<qint64>(0, finalAt - lastMoveAt);
        std::printf("  last move -> device holds final value  %5lld ms = %.1f poll ticks (target <= 2 ticks, 100 ms)\n",
                    static_cast<long long>(settle), double(settle) / kPollMs);
    } else {
        std::printf("  the device did not reach the final value %d\n", finalValue);
    }
}

void wholeSet(int runs)
{
    Rig rig;
    if (!rig.start() || !rig.connectFully()) {
        std::printf("whole set: no connection\n");
        return;
    }
    rig.device.setLevelStream(false);
    ShowStamp stamp;
    qApp->installEventFilter(&stamp);
    stampingApp()->window = rig.w->window();
    // Two sets that differ in every channel's gain, mute and phase, sent in
    // turn: each one changes what the views show, so each one repaints them
    // (a set equal to the shown one changes nothing on the screen).
    QByteArray other = parameterBlock();
    for (int ch = 0; ch < 8; ++ch) {
        const int at = ch < 4 ? inputAt(ch) : outputAt(ch - 4);
        other[at] = char(quint8(other.at(at)) + 20);
        other[at + 1] = char(quint8(other.at(at + 1)) ^ 1);
        const int phase = ch < 4 ? at + 58 : at + 61;
        other[phase] = char(quint8(other.at(phase)) ^ 1);
    }
    const QByteArray sets[2] = {bytes({0xF2, 0x00}) + parameterBlock() + char(0) + char(1),
                                bytes({0xF2, 0x00}) + other + char(0) + char(1)};
    const QByteArray &payload = sets[0];
    int turn = 0;
    auto nextSet = [&]() -> const QByteArray & { return sets[turn++ % 2]; };

    // Delivered to the window: the dispatch, store, refresh of every view.
    std::vector<double> dispatch;
    for (int i = 0; i < runs; ++i) {
        const size_t before = stamp.hidden.size();
        const qint64 t0 = benchClock().nsecsElapsed();
        rig.w->CommunicationData(nextSet());   // returns once the message is answered
        const double ms = repaintedMs(stamp, before, t0);
        if (ms >= 0)
            dispatch.push_back(ms);
    }

    // Written by the device: the serial line, the worker's poll tick (0..50 ms),
    // the queued delivery, then the same work.
    // Each run starts at a different point of the worker's poll period (the
    // previous run ended on a tick), as a device's frame does.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> phase(0, kPollMs - 1);
    auto deviceWrites = [&] {
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer idle;
            idle.start();
            const int wait = phase(rng);
            waitFor([&] { return idle.elapsed() >= wait; }, kPollMs);
            const size_t before = stamp.hidden.size();
            const qint64 t0 = benchClock().nsecsElapsed();
            rig.device.sendFrame(nextSet());
            if (!waitFor([&] { return stamp.hidden.size() > before; }, 3000))
                break;
            const double shownMs = repaintedMs(stamp, before, t0);
            if (shownMs >= 0)
                ms.push_back(shownMs);
            waitFor([&] { return QApplication::activeModalWidget() == nullptr; }, 3000);
        }
        return ms;
    };
    const std::vector<double> endToEnd = deviceWrites();

    // The same, with the device's bytes paced as a 115200 baud line carries
    // them: the line's own floor, then at most one poll tick of the worker.
    rig.device.setLinePace(115200);
    const std::vector<double> paced = deviceWrites();
    rig.device.setLinePace(0);
    const int lineBytes = FakeDevice::encodeFrame(1, payload).size();
    const double floorMs = lineBytes * 10 * 1000.0 / 115200;

    // The page refresh alone.
    std::vector<double> refresh;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        rig.w->refreshAll();
        refresh.push_back(t.nsecsElapsed() / 1e6);
    }
    qApp->removeEventFilter(&stamp);
    stampingApp()->window = nullptr;

    auto row = [](const char *what, const std::vector<double> &v) {
        if (v.empty()) {
            std::printf("  %-44s   no runs\n", what);
            return;
        }
        std::printf("  %-44s median %7.2f ms   max %7.2f ms   (%d runs)\n", what, median(v),
                    *std::max_element(v.begin(), v.end()), int(v.size()));
    };
    std::printf("whole parameter set (%d bytes) -> every view refreshed and repainted (target <= 20 ms)\n",
                int(payload.size()));
    row("delivered to the window -> views repainted", dispatch);
    row("written by the device -> views repainted", endToEnd);
    row("paced at 115200 baud -> views repainted", paced);
    std::printf("  %-44s %7.1f ms   (%d bytes at 115200 8N1) + poll tick %d ms + 20 ms = goal %.1f ms\n",
                "line floor", floorMs, lineBytes, kPollMs, floorMs + kPollMs + 20);
    if (!paced.empty())
        std::printf("  %-44s %s\n", "paced median within the goal",
                    median(paced) <= floorMs + kPollMs + 20 ? "yes" : "NO");
    row("page refresh alone", refresh);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    RepaintStampingApp app(argc, argv);
    benchClock().start();
    QApplication::setQuitOnLastWindowClosed(false);
    qInstallMessageHandler(quietHandler);
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 20;

    sweep(0);
    sweep(20);
    wholeSet(runs);
    return 0;
}
