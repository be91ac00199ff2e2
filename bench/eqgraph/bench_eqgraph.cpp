// Cost of one drag step of the equaliser response graph at the equaliser
// window's size: the band values change, the curves of nine bands and both
// cuts are recomputed at 809 points and painted into the shown picture.
// Prints median and spread per step. Run: QT_QPA_PLATFORM=offscreen bench_eqgraph

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "dpeqdrawview.h"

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

struct Figures {
    double median, p10, p90, max;
};

template <typename F>
Figures measure(int runs, F step)
{
    std::vector<double> us;
    us.reserve(runs);
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        step(i);
        us.push_back(t.nsecsElapsed() / 1000.0);
    }
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us[us.size() / 10], us[us.size() * 9 / 10], us.back()};
}

void print(const char *what, const Figures &f)
{
    std::printf("%-46s median %8.1f us   p10 %8.1f   p90 %8.1f   max %8.1f\n", what, f.median, f.p10, f.p90,
                f.max);
}

void sendMouse(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButton button)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, button,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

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

    std::printf("target: drag step <= 2000 us -> %s\n", drag.median <= 2000.0 ? "met" : "NOT met");
    return 0;
}
