// Cost of one drag step of the equaliser response graph at the equaliser
// window's size: the band values change, the curves of nine bands and both
// cuts are recomputed at 809 points and painted into the shown picture; then
// the same step as the window runs it on its 10 ms move timer, inside the real
// main window with the send path open: the graph's step, the band's frame
// queued, the band's controls set, and the repaint that follows.
// Prints the median, the 99th percentile and the slowest step.
// Run: QT_QPA_PLATFORM=offscreen bench_eqgraph

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTextStream>

#include <cstdio>

#include "dpeqdrawview.h"
#include "eqwindowrig.h"

#include <QTimer>

namespace {

class Probe : public DPeqDrawView
{
public:
    using DPeqDrawView::DPeqDrawView;
    using DPeqDrawView::buildCutSections;
    using DPeqDrawView::computeCurves;
    using DPeqDrawView::highCut;
    using DPeqDrawView::lowCut;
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

} // namespace

using EqBench::Figures;
using EqBench::measure;
using EqBench::print;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // The graph's share of the equaliser window (1017 x 578 less the frame,
    // the title, the channel bar and the control area).
    const QSize size(1007, 209);
    const int runs = 1000;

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

    std::printf("equaliser graph %dx%d, 9 bands, low and high cut Butterworth 24 dB, %d runs, dpr %.1f\n",
                size.width(), size.height(), runs, g.devicePixelRatioF());

    // One drag step as the move timer runs it: press on band 5's marker, then
    // each step moves the pointer and applies the displacement (frequency and
    // gain change, sigGQF, curve recomputation and painting into the picture).
    const QPoint at = g.markerRects[4].center().toPoint();
    sendMouse(&g, QEvent::MouseButtonPress, at, Qt::LeftButton);
    const Figures drag = measure(runs, [&](int i) {
        sendMouse(&g, QEvent::MouseMove, at + QPoint((i % 41) - 20, (i % 17) - 8), Qt::LeftButton);
        g.onTimeMouve();
    });
    print("drag step (apply + compute + paint)", drag);

    const Figures compute = measure(runs, [&](int) {
        g.buildCutSections(0, g.lowCut.type, g.lowCut.slope, g.lowCut.off);
        g.buildCutSections(1, g.highCut.type, g.highCut.slope, g.highCut.off);
        g.computeCurves();
    });
    print("  of which curve computation", compute);

    const Figures redraw = measure(runs, [&](int) { g.redrawCurves(); });
    print("  redraw (compute + paint into picture)", redraw);

    const Figures blit = measure(runs, [&](int) { g.repaint(); });
    print("screen paint (copy of the picture)", blit);

    int flip = 0;
    const Figures resize = measure(200, [&](int) {
        g.resize(size + QSize(0, (flip ^= 1)));
    });
    print("resize (scales, grid, curves)", resize);

    // The step as the window runs it: move, then the graph's move-timer slot
    // (run directly, its timer stopped so it does not run twice), which
    // reports the band to the page; the page stores it, queues the band's
    // frame and sets the band's controls. Then the window repaints.
    g.hide();
    std::printf("\n");
    EqBench::Rig rig;
    std::printf("equaliser page in the main window %dx%d (graph %dx%d), input A, send path open\n", rig.w.width(),
                rig.w.height(), rig.graph->width(), rig.graph->height());
    QTimer *moveTimer = rig.graph->findChild<QTimer *>();
    int emitted = 0;
    QObject::connect(rig.page, &WindowEQ::CommunicationWrite, [&](const QByteArray &, const QByteArray &) { ++emitted; });
    // Input A's band 5 stands at 850 Hz, 0 dB after start-up.
    const QPoint band5 = rig.markerAt(850, 0);
    sendMouse(rig.graph, QEvent::MouseButtonPress, band5, Qt::LeftButton);
    auto windowStep = [&](int i) {
        sendMouse(rig.graph, QEvent::MouseMove, band5 + QPoint((i % 41) - 20, (i % 17) - 8), Qt::LeftButton);
        QMetaObject::invokeMethod(rig.graph, "onTimeMouve", Qt::DirectConnection);
        moveTimer->stop();
    };
    const Figures windowDrag = measure(runs, windowStep);
    print("window drag step (graph, frame queued, controls)", windowDrag);
    const Figures windowDragPaint = measure(runs, [&](int i) {
        windowStep(i);
        QApplication::processEvents();
    });
    print("window drag step + repaint", windowDragPaint);
    sendMouse(rig.graph, QEvent::MouseButtonRelease, band5, Qt::LeftButton);
    std::printf("  frames emitted: %d for %d steps; the last one queued: %s\n", emitted, 2 * runs,
                EqBench::lastQueuedFrame().isEmpty() ? "NO" : "yes");

    std::printf("target: drag step <= 2000 us -> %s\n", drag.median <= 2000.0 ? "met" : "NOT met");
    std::printf("target: window drag step + repaint <= 10000 us (the move timer's period), slowest -> %s\n",
                windowDragPaint.max <= 10000.0 ? "met" : "NOT met");
    return 0;
}
