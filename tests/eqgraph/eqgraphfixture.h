#ifndef EQGRAPHFIXTURE_H
#define EQGRAPHFIXTURE_H

// Shared fixture of the equaliser graph tests: a probe that opens the graph's
// internals, the equaliser window's configuration of the graph with a typical
// band set, and the mouse actions of a drag.

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cmath>

#include "dpeqdrawview.h"
#include "screenratio.h"

namespace EqGraphTest {

// Opens the graph's internals to the test, at the screen ratio the test
// chooses (0: the screen's own).
class Probe : public ScreenRatio<DPeqDrawView>
{
public:
    using DPeqDrawView::bandCount;
    using DPeqDrawView::bandCurves;
    using DPeqDrawView::bandResponse;
    using DPeqDrawView::bands;
    using DPeqDrawView::bandFreqMax;
    using DPeqDrawView::bandFreqMin;
    using DPeqDrawView::curveFrequency;
    using DPeqDrawView::cutResponse;
    using DPeqDrawView::buildCutSections;
    using DPeqDrawView::freqAxisMax;
    using DPeqDrawView::freqAxisMin;
    using DPeqDrawView::gainAxisMax;
    using DPeqDrawView::gainAxisMin;
    using DPeqDrawView::gainMax;
    using DPeqDrawView::gainMin;
    using DPeqDrawView::gridFrequencies;
    using DPeqDrawView::gridPixmap;
    using DPeqDrawView::gridStep;
    using DPeqDrawView::hcutFreqMax;
    using DPeqDrawView::hcutFreqMin;
    using DPeqDrawView::hcutRect;
    using DPeqDrawView::highCut;
    using DPeqDrawView::infoText;
    using DPeqDrawView::lcutFreqMax;
    using DPeqDrawView::lcutFreqMin;
    using DPeqDrawView::lcutRect;
    using DPeqDrawView::lowCut;
    using DPeqDrawView::markerMode;
    using DPeqDrawView::markerRects;
    using DPeqDrawView::moveTimer;
    using DPeqDrawView::pxPerDb;
    using DPeqDrawView::pxPerLnHz;
    using DPeqDrawView::selectedItem;
    using DPeqDrawView::shownPixmap;
    using DPeqDrawView::timerPending;
    using DPeqDrawView::totalCurve;
    using DPeqDrawView::xOfFreq;
    using DPeqDrawView::yOfDb;

};

struct BandSetting {
    float gain, q;
    uint freq;
    uchar type;
};

// A typical nine-band set of the equaliser window.
const BandSetting typicalBands[9] = {
    {4.0f, 0.8f, 40, BandLowShelf}, {-3.0f, 2.0f, 120, BandPeaking}, {2.5f, 1.4f, 300, BandPeaking},
    {-6.0f, 4.0f, 800, BandPeaking}, {0.0f, 1.0f, 1600, BandPeaking}, {5.0f, 3.0f, 3000, BandPeaking},
    {-2.0f, 1.0f, 6000, BandPeaking}, {3.0f, 5.0f, 9000, BandPeaking}, {-4.0f, 0.7f, 14000, BandHighShelf},
};

// Configures the graph the way the equaliser window does when it loads a
// channel, leaving its redraws held.
inline void configureLikeWindow(Probe &g)
{
    g.setAutoUpdate(false);
    g.setFreqLabels({20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000});
    g.setGainLabels({-30, -24, -18, -12, -6, 0, 6, 12});
    g.setFreqAxis(20000, 20);
    g.setLcutRange(20000, 20);
    g.setHcutRange(20000, 20);
    g.setGainRange(12, -12);
    g.setBypass(0);
    g.setShowBandCurves(true);
    g.setShowLabels(true);
    g.setPlotMargins(20, 40, 20, 20);
    g.setShowMarkers(true);
    g.setShowBypassText(true);
    g.setBandCount(9);
    g.setSelectedItem(0);
    g.setLcut(20, CutNone, 0, 1);
    g.setHcut(20000, CutNone, 0, 1);
    for (int b = 0; b < 9; ++b)
        g.setBand(b, 0.0f, 1.0f, 30 * (1u << b), BandPeaking, 0);  // 30 Hz .. 7680 Hz, one octave apart
}

// The window's configuration, then the window-like geometry, shown.
inline void setUpLikeWindow(Probe &g, const QSize &size = QSize(1000, 300))
{
    configureLikeWindow(g);
    g.setAutoUpdate(true);
    g.resize(size);
    g.show();
}

inline bool allFinite(const QVector<QPointF> &curve)
{
    for (const QPointF &p : curve)
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
    return true;
}

inline void press(QWidget *w, const QPoint &pos, Qt::MouseButton button)
{
    QMouseEvent e(QEvent::MouseButtonPress, pos, w->mapToGlobal(pos), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

inline void move(QWidget *w, const QPoint &pos, Qt::MouseButton button)
{
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, button, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Press at `from`, move by (dx, dy) and let the drag timer tick once.
inline void dragBy(Probe &g, const QPoint &from, int dx, int dy, Qt::MouseButton button)
{
    press(&g, from, button);
    QSignalSpy tick(g.moveTimer, &QTimer::timeout);  // connected after the graph's own slot
    move(&g, from + QPoint(dx, dy), button);
    QVERIFY(g.timerPending);
    QVERIFY(tick.wait(5000));
    QVERIFY(!g.timerPending);
}

inline QPoint centreOf(const QRectF &r)
{
    return r.center().toPoint();
}

} // namespace EqGraphTest

#endif // EQGRAPHFIXTURE_H
