// Cost of one drag step of the equaliser response graph as the operator waits
// for it: inside the real main window (1152 x 790, the graph 1132 x 321) with
// the send path open, the pointer moves, the graph's 10 ms move timer runs
// (band values, curves recomputed and painted into the shown picture), the
// page queues the band's frame and sets the band's controls, and the window
// repaints; in the channel as start-up leaves it and in a full channel. The verdict is on that step's median (<= 2 ms) and its 99th
// percentile (<= 10 ms, the move timer's period), taken over enough steps
// (default 3000) that both stay put from run to run; the slowest step is
// printed beside them but not judged, since a single step can meet a busy
// machine.
//
// After it, for the breakdown only (no verdict), the graph alone at the same
// size: the step without the page or a repaint, the curve computation, the
// redraw into the picture, the copy to the screen and a resize.
//
//   bench_eqgraph [steps] [--window-only]
//
// Runs on the offscreen platform unless another is chosen.

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <utility>

#include "dpeqdrawview.h"
#include "eqwindowrig.h"

namespace {

class Probe : public DPeqDrawView
{
public:
    using DPeqDrawView::DPeqDrawView;
    using DPeqDrawView::computeCurves;
    using DPeqDrawView::markerRects;
    using DPeqDrawView::onTimeMouve;
    using DPeqDrawView::redrawCurves;
};

void sendMouse(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButton button)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, button,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The pointer's path: a band marker pulled back and forth over +-20 x +-8 px.
QPoint stepOffset(int i)
{
    return QPoint((i % 41) - 20, (i % 17) - 8);
}

} // namespace

using EqBench::Figures;
using EqBench::measure;
using EqBench::print;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int steps = 3000;
    bool windowOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window-only") == 0)
            windowOnly = true;
        else
            steps = std::max(10, atoi(argv[i]));
    }

    // ---- the step as the window runs it -----------------------------------
    // Move, then the graph's move-timer slot (run directly, its timer stopped
    // so it does not run twice), which reports the band to the page; the page
    // stores it, queues the band's frame and sets the band's controls. Then
    // the window repaints. Band 5 of input A is dragged, once as start-up
    // leaves the channel (flat bands, cuts off) and once in a full channel.
    EqBench::Rig rig;
    std::printf("equaliser page in the main window %dx%d (graph %dx%d), input A, send path open, %d steps, dpr %.1f\n",
                rig.w.width(), rig.w.height(), rig.graph->width(), rig.graph->height(), steps,
                rig.graph->devicePixelRatioF());
    QTimer *moveTimer = rig.graph->findChild<QTimer *>();
    int emitted = 0;
    QObject::connect(rig.page, &WindowEQ::CommunicationWrite,
                     [&](const QByteArray &, const QByteArray &) { ++emitted; });
    auto dragFigures = [&](const QPoint &band5) {
        sendMouse(rig.graph, QEvent::MouseButtonPress, band5, Qt::LeftButton);
        QApplication::processEvents();
        const Figures f = measure(steps, [&](int i) {
            sendMouse(rig.graph, QEvent::MouseMove, band5 + stepOffset(i), Qt::LeftButton);
            QMetaObject::invokeMethod(rig.graph, "onTimeMouve", Qt::DirectConnection);
            moveTimer->stop();
            QApplication::processEvents();
        });
        sendMouse(rig.graph, QEvent::MouseButtonRelease, band5, Qt::LeftButton);
        return f;
    };
    // Input A's band 5 stands at 850 Hz, 0 dB after start-up; in the full
    // channel at 640 Hz, 0 dB.
    const Figures startup = dragFigures(rig.markerAt(850, 0));
    print("window drag step, channel as at start-up", startup);
    AllData::inputParams[0].eq = EqBench::fullChannel(0);
    rig.page->loadChannel(AllData::inputParams[0].eq, QStringLiteral("INPUT A"));
    QApplication::processEvents();
    const Figures full = dragFigures(rig.markerAt(640, 0));
    print("window drag step, nine bands and both cuts on", full);
    std::printf("  (each: frame queued, controls set, window repainted) frames emitted: %d for %d steps; "
                "the last one queued: %s\n",
                emitted, 2 * steps, EqBench::lastQueuedFrame().isEmpty() ? "NO" : "yes");

    for (const auto &[what, f] : {std::make_pair("start-up channel", startup), std::make_pair("full channel", full)}) {
        std::printf("target, %s: median <= 2000 us -> %s; p99 <= 10000 us (the move timer's period) -> %s "
                    "(slowest step %.0f us, not judged)\n",
                    what, f.median <= 2000.0 ? "met" : "NOT met", f.p99 <= 10000.0 ? "met" : "NOT met", f.max);
    }
    if (windowOnly)
        return 0;

    // ---- the graph alone, for the breakdown --------------------------------
    const QSize size(1132, 321);
    const int runs = std::min(steps, 1000);
    Probe g;
    g.setAutoUpdate(false);
    g.setFreqLabels({20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000});
    g.setGainLabels({-30, -24, -18, -12, -6, 0, 6, 12});
    g.setFreqAxis(20000, 20);
    g.setLcutRange(20000, 20);
    g.setHcutRange(20000, 20);
    g.setGainRange(12, -12);
    g.setPlotMargins(20, 40, 20, 20);
    g.setBandCount(9);
    g.setSelectedItem(0);
    g.setLcut(60, CutButterworth, 4, 0);    // 24 dB choice: 8 sections
    g.setHcut(16000, CutButterworth, 4, 0);
    const float gains[9] = {4, -3, 2.5f, -6, 1, 5, -2, 3, -4};
    for (int b = 0; b < 9; ++b)
        g.setBand(b, gains[b], 1.4f, 30u << b, b == 0 ? BandLowShelf : b == 8 ? BandHighShelf : BandPeaking, 0);
    g.setAutoUpdate(true);
    g.resize(size);
    g.show();
    app.processEvents();

    std::printf("\nbreakdown, no verdict: the graph alone %dx%d, 9 bands, low and high cut Butterworth 24 dB, "
                "%d runs\n",
                size.width(), size.height(), runs);
    const QPoint at = g.markerRects[4].center().toPoint();
    sendMouse(&g, QEvent::MouseButtonPress, at, Qt::LeftButton);
    print("graph drag step (apply + compute + paint)", measure(runs, [&](int i) {
              sendMouse(&g, QEvent::MouseMove, at + stepOffset(i), Qt::LeftButton);
              g.onTimeMouve();
          }));
    g.setAutoUpdate(false);
    print("  curve computation, the dragged band changed", measure(runs, [&](int i) {
              g.setBand(4, float(i % 25) - 12.0f, 1.4f, 480, BandPeaking, 0);
              g.computeCurves();
          }));
    g.setAutoUpdate(true);
    print("  redraw, values unchanged (paint into picture)", measure(runs, [&](int) { g.redrawCurves(); }));
    print("screen paint (copy of the picture)", measure(runs, [&](int) { g.repaint(); }));
    int flip = 0;
    print("resize (scales, grid, curves)", measure(200, [&](int) { g.resize(size + QSize(0, (flip ^= 1))); }));
    return 0;
}
