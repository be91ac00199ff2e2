// Equaliser response graph: scales, responses, setter clamps, slider mapping,
// drag interaction and values that come from the device or a preset file.

#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cmath>

#include <QtMath>

#include "dpeqdrawview.h"
#include "screenratio.h"

namespace {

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
void configureLikeWindow(Probe &g)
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
void setUpLikeWindow(Probe &g, const QSize &size = QSize(1000, 300))
{
    configureLikeWindow(g);
    g.setAutoUpdate(true);
    g.resize(size);
    g.show();
}

bool allFinite(const QVector<QPointF> &curve)
{
    for (const QPointF &p : curve)
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
    return true;
}

void press(QWidget *w, const QPoint &pos, Qt::MouseButton button)
{
    QMouseEvent e(QEvent::MouseButtonPress, pos, w->mapToGlobal(pos), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void move(QWidget *w, const QPoint &pos, Qt::MouseButton button)
{
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, button, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Press at `from`, move by (dx, dy) and let the drag timer tick once.
void dragBy(Probe &g, const QPoint &from, int dx, int dy, Qt::MouseButton button)
{
    press(&g, from, button);
    QSignalSpy tick(g.moveTimer, &QTimer::timeout);  // connected after the graph's own slot
    move(&g, from + QPoint(dx, dy), button);
    QVERIFY(g.timerPending);
    QVERIFY(tick.wait(5000));
    QVERIFY(!g.timerPending);
}

QPoint centreOf(const QRectF &r)
{
    return r.center().toPoint();
}

} // namespace

class TestEqGraph : public QObject
{
    Q_OBJECT

private slots:
    void scales();
    void curveFrequencies();
    void bandResponse_data();
    void bandResponse();
    void cutSections_data();
    void cutSections();
    void cutMirrorsAndSwitches();
    void curvesAndBypass();
    void curvesFollowEveryChange_data();
    void curvesFollowEveryChange();
    void autoUpdateAndCaching();
    void gridAndLayers();
    void clamps();
    void sliderMapping_data();
    void sliderMapping();
    void sliderRoundTrip();
    void gridFrequencies_data();
    void gridFrequencies();
    void infoText_data();
    void infoText();
    void drag_data();
    void drag();
    void verticalDragKeepsFrequency();
    void pressCancelsPendingTick();
    void pressSelection_data();
    void pressSelection();
    void hostileValues_data();
    void hostileValues();
    void resizeReportsOnce();
    void screenResolution();
    void followsTheScreenRatio();
    void signalsBySignature();
    void renderTypical();
};

void TestEqGraph::scales()
{
    Probe g;
    setUpLikeWindow(g);
    QCOMPARE(g.width(), 1000);
    QVERIFY(qAbs(g.pxPerDb - 260.0 / 51.0) < 1e-9);
    QVERIFY(qAbs(g.pxPerLnHz - 136.08) < 0.01);
    QVERIFY(qAbs(g.xOfFreq(1000) - 572.34) < 0.01);
    QVERIFY(qAbs(g.xOfFreq(20) - 40.0) < 1e-9);
    QVERIFY(qAbs(g.xOfFreq(20000) - 980.0) < 1e-9);
    QVERIFY(qAbs(g.yOfDb(15) - 20.0) < 1e-9);
    QVERIFY(qAbs(g.yOfDb(-36) - 280.0) < 1e-9);
}

void TestEqGraph::curveFrequencies()
{
    QCOMPARE(Probe::curveFrequency(0), 10.0f);
    QCOMPARE(Probe::curveFrequency(72), 20.0f);
    QCOMPARE(Probe::curveFrequency(720), 10240.0f);
    QVERIFY(qAbs(Probe::curveFrequency(808) - 23890.5f) < 0.1f);
    for (int i = 1; i < DPeqDrawView::CurvePoints; ++i)
        QVERIFY(Probe::curveFrequency(i) > Probe::curveFrequency(i - 1));
}

void TestEqGraph::bandResponse_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("q");
    QTest::addColumn<uint>("freq");
    QTest::addColumn<int>("bypass");
    QTest::addColumn<float>("f");
    QTest::addColumn<float>("expected");
    QTest::addColumn<float>("tolerance");

    QTest::newRow("PEQ +6 at centre") << 0 << 6.0f << 1.0f << 1000u << 0 << 1000.0f << 6.0f << 1e-4f;
    QTest::newRow("PEQ -12 narrow at centre") << 0 << -12.0f << 8.0f << 63u << 0 << 63.0f << -12.0f << 1e-4f;
    QTest::newRow("PEQ +9.5 wide at centre") << 0 << 9.5f << 0.3f << 15000u << 0 << 15000.0f << 9.5f << 1e-4f;
    QTest::newRow("PEQ far below") << 0 << 6.0f << 4.0f << 5000u << 0 << 10.0f << 0.0f << 0.01f;
    QTest::newRow("PEQ one octave above, Q 1.41") << 0 << 6.0f << 1.41f << 1000u << 0 << 2000.0f << 1.1406f << 1e-3f;
    QTest::newRow("LS half at corner") << 1 << 6.0f << 0.7f << 1000u << 0 << 1000.0f << 3.0f << 1e-4f;
    QTest::newRow("LS full well below") << 1 << 6.0f << 0.7f << 1000u << 0 << 10.0f << 6.0f << 0.01f;
    QTest::newRow("LS flat well above") << 1 << 6.0f << 0.7f << 1000u << 0 << 23000.0f << 0.0f << 0.01f;
    QTest::newRow("HS half at corner") << 2 << -8.0f << 1.0f << 2000u << 0 << 2000.0f << -4.0f << 1e-4f;
    QTest::newRow("HS full well above") << 2 << -8.0f << 1.0f << 200u << 0 << 20000.0f << -8.0f << 0.01f;
    QTest::newRow("HS flat well below") << 2 << -8.0f << 1.0f << 2000u << 0 << 10.0f << 0.0f << 0.01f;
    QTest::newRow("type 3 flat") << 3 << 6.0f << 1.0f << 1000u << 0 << 1000.0f << 0.0f << 0.0f;
    QTest::newRow("bypassed PEQ flat") << 0 << 6.0f << 1.0f << 1000u << 1 << 1000.0f << 0.0f << 1e-6f;
    QTest::newRow("bypassed LS flat") << 1 << 6.0f << 1.0f << 1000u << 1 << 100.0f << 0.0f << 1e-6f;
    QTest::newRow("0 dB LS flat") << 1 << 0.0f << 1.0f << 1000u << 0 << 100.0f << 0.0f << 1e-6f;
    QTest::newRow("Q 0 flat") << 0 << 6.0f << 0.0f << 1000u << 0 << 1000.0f << 0.0f << 0.0f;
    QTest::newRow("Q negative flat") << 2 << 6.0f << -1.0f << 1000u << 0 << 1000.0f << 0.0f << 0.0f;
    QTest::newRow("F 0 flat") << 1 << 6.0f << 1.0f << 0u << 0 << 1000.0f << 0.0f << 0.0f;
}

void TestEqGraph::bandResponse()
{
    QFETCH(int, type);
    QFETCH(float, gain);
    QFETCH(float, q);
    QFETCH(uint, freq);
    QFETCH(int, bypass);
    QFETCH(float, f);
    QFETCH(float, expected);
    QFETCH(float, tolerance);
    Probe g;
    const PeqBand band{gain, q, freq, quint8(type), quint8(bypass)};
    const float d = g.bandResponse(band, f);
    QVERIFY2(qAbs(d - expected) <= tolerance, qPrintable(QString::number(d, 'g', 9)));
}

void TestEqGraph::cutSections_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("slope");
    QTest::addColumn<double>("expected");  // dB at the corner

    QTest::newRow("Butterworth slope 2 worked value") << 1 << 2 << -12.2645;
    // Every row: at the corner each section gives 20*log10(Q).
    const char *names[] = {"Butterworth", "Bessel", "Linkwitz-Riley"};
    for (int type = 1; type <= 3; ++type) {
        for (int slope = 1; slope <= 8; ++slope) {
            const CutSectionRow &row = cutSectionTable[type - 1][slope - 1];
            double db = 0;
            for (int k = 0; k < row.count; ++k)
                db += 20.0 * std::log10(row.q[k]);
            QTest::addRow("%s slope %d", names[type - 1], slope) << type << slope << db;
        }
    }
    QTest::newRow("slope 0 has no sections") << 1 << 0 << 0.0;
}

void TestEqGraph::cutSections()
{
    QFETCH(int, type);
    QFETCH(int, slope);
    QFETCH(double, expected);
    for (int which = 0; which < 2; ++which) {  // low cut, then high cut
        Probe g;
        if (which == 0)
            g.setLcut(1000, uchar(type), uchar(slope), 0);
        else
            g.setHcut(1000, uchar(type), uchar(slope), 0);
        g.buildCutSections(0, g.lowCut.type, g.lowCut.slope, g.lowCut.off);
        g.buildCutSections(1, g.highCut.type, g.highCut.slope, g.highCut.off);
        const float d = g.cutResponse(1000.0f);
        QVERIFY2(qAbs(d - expected) < 1e-3, qPrintable(QString("which %1: %2").arg(which).arg(d)));
    }
    // The section counts of the table: 2 to 18, as listed.
    if (slope > 0) {
        const int n = cutSectionTable[type - 1][slope - 1].count;
        QVERIFY(n >= 2 && n <= CutMaxSections);
    }
}

void TestEqGraph::cutMirrorsAndSwitches()
{
    Probe hp, lp;
    hp.setLcut(1000, CutLinkwitzRiley, 4, 0);
    hp.setHcut(0, CutNone, 0, 1);
    lp.setLcut(0, CutNone, 0, 1);
    lp.setHcut(1000, CutLinkwitzRiley, 4, 0);
    for (Probe *g : {&hp, &lp}) {
        g->buildCutSections(0, g->lowCut.type, g->lowCut.slope, g->lowCut.off);
        g->buildCutSections(1, g->highCut.type, g->highCut.slope, g->highCut.off);
    }
    // The low-pass at 1000/k mirrors the high-pass at 1000*k.
    for (float k : {1.5f, 2.0f, 4.0f, 10.0f}) {
        QVERIFY(qAbs(hp.cutResponse(1000.0f * k) - lp.cutResponse(1000.0f / k)) < 1e-3);
        QVERIFY(hp.cutResponse(1000.0f / k) < -10.0f);
        QVERIFY(qAbs(hp.cutResponse(1000.0f * 20)) < 0.1);
    }
    // Far below the corner a section falls 40 dB a decade: 8 sections, 320 dB.
    QVERIFY(qAbs((hp.cutResponse(10.0f) - hp.cutResponse(100.0f)) + 320.0f) < 1.0f);

    // off contributes nothing; type 0 with off 0 keeps the previous sections.
    Probe g;
    g.setLcut(1000, CutButterworth, 2, 0);
    g.buildCutSections(0, 1, 2, 0);
    const float butter = g.cutResponse(1000.0f);
    g.buildCutSections(0, 0, 2, 0);
    QCOMPARE(g.cutResponse(1000.0f), butter);
    g.buildCutSections(0, 2, 9, 0);  // slope above 8: unchanged too
    QCOMPARE(g.cutResponse(1000.0f), butter);
    g.buildCutSections(0, 1, 4, 1);
    QCOMPARE(g.cutResponse(1000.0f), 0.0f);
    // A cut at 0 Hz contributes nothing (the high cut would divide by it).
    g.setLcut(0, CutButterworth, 8, 0);
    g.setHcut(0, CutButterworth, 8, 0);
    g.buildCutSections(0, 1, 8, 0);
    g.buildCutSections(1, 1, 8, 0);
    QCOMPARE(g.cutResponse(1000.0f), 0.0f);
    QCOMPARE(g.cutResponse(10.0f), 0.0f);
}

void TestEqGraph::curvesAndBypass()
{
    Probe g;
    setUpLikeWindow(g);
    g.setLcut(100, CutButterworth, 4, 0);
    g.setBand(4, 6.0f, 1.0f, 1000, BandPeaking, 0);
    QCOMPARE(g.totalCurve.size(), int(DPeqDrawView::CurvePoints));
    for (int b = 0; b < 9; ++b)
        QCOMPARE(g.bandCurves[b].size(), int(DPeqDrawView::CurvePoints));
    QVERIFY(g.bandCurves[9].isEmpty());

    // Point 478 (≈ 998 Hz): the band adds its own value to the total.
    const int i = 478;
    const float f = Probe::curveFrequency(i);
    const double band4 = g.bandResponse(g.bands[4], f);
    QVERIFY(band4 > 5.9);
    QVERIFY(qAbs(g.bandCurves[4][i].y() - g.yOfDb(band4)) < 1e-6);
    double sum = g.cutResponse(f);
    for (int b = 0; b < 9; ++b)
        sum += g.bandResponse(g.bands[b], f);
    QVERIFY(qAbs(g.totalCurve[i].y() - g.yOfDb(sum)) < 1e-3);

    const QVector<QPointF> before = g.bandCurves[4];
    g.setBypass(127);
    QCOMPARE(g.bandCurves[4], before);
    for (int k = 0; k < DPeqDrawView::CurvePoints; k += 40)
        QVERIFY(qAbs(g.totalCurve[k].y() - g.yOfDb(g.cutResponse(Probe::curveFrequency(k)))) < 1e-3);
}

namespace {

// Changes a graph may go through after its curves were drawn; each must show
// in the curves as if the graph had been drawn afresh with it.
using GraphChange = void (*)(Probe &);
const GraphChange graphChanges[] = {
    [](Probe &g) { g.setBand(3, 7.5f, 4.0f, 800, BandPeaking, 0); },
    [](Probe &g) { g.setBand(3, -6.0f, 9.0f, 800, BandPeaking, 0); },
    [](Probe &g) { g.setBand(3, -6.0f, 4.0f, 950, BandPeaking, 0); },
    [](Probe &g) { g.setBand(3, -6.0f, 4.0f, 800, BandHighShelf, 0); },
    [](Probe &g) { g.setBand(3, -6.0f, 4.0f, 800, BandPeaking, 1); },
    [](Probe &g) {
        g.bands[6].gain = 9.0f;  // written in place, then any refresh
        g.setSelectedItem(6);
    },
    [](Probe &g) { g.setBypass(127); },
    [](Probe &g) { g.setLcut(150, CutButterworth, 4, 0); },
    [](Probe &g) {
        g.setHcut(5000, CutLinkwitzRiley, 2, 0);
        g.setHcut(5000, CutLinkwitzRiley, 8, 0);
    },
    [](Probe &g) {
        g.setLcut(150, CutBessel, 3, 0);
        g.setLcut(150, CutBessel, 3, 1);
    },
    [](Probe &g) { g.setGainAxis(20, -30); },
    [](Probe &g) { g.setFreqAxis(16000, 30); },
    [](Probe &g) { g.resize(800, 250); },
    [](Probe &g) {
        g.setBandCount(5);
        g.setSelectedItem(2);
    },
    [](Probe &g) {
        g.setBandCount(5);
        g.bands[7].gain = 6.0f;  // changed while not counted
        g.setBandCount(9);
        g.setSelectedItem(7);
    },
    [](Probe &g) {
        g.setAutoUpdate(false);
        g.setBand(1, 11.0f, 2.0f, 100, BandLowShelf, 0);
        g.setLcut(300, CutButterworth, 2, 0);
        g.setAutoUpdate(true);
    },
};

} // namespace

void TestEqGraph::curvesFollowEveryChange_data()
{
    QTest::addColumn<int>("change");
    const char *names[] = {"band gain",      "band Q",         "band frequency", "band type",
                           "band bypass",    "band in place",  "graph bypass",   "low cut",
                           "high cut slope", "cut switched off", "gain axis",    "frequency axis",
                           "size",           "fewer bands",    "band back in count", "values stored unshown"};
    static_assert(sizeof names / sizeof *names == sizeof graphChanges / sizeof *graphChanges, "one name a change");
    for (int i = 0; i < int(sizeof names / sizeof *names); ++i)
        QTest::newRow(names[i]) << i;
}

void TestEqGraph::curvesFollowEveryChange()
{
    QFETCH(int, change);
    auto setBands = [](Probe &g) {
        g.setLcut(60, CutButterworth, 4, 0);
        g.setHcut(12000, CutBessel, 2, 0);
        for (int b = 0; b < 9; ++b) {
            const BandSetting &s = typicalBands[b];
            g.setBand(b, s.gain, s.q, s.freq, s.type, 0);
        }
        g.setSelectedItem(7);  // most fills lie below the selected band
    };
    // Drawn at every step, the change last.
    Probe drawn;
    setUpLikeWindow(drawn);
    setBands(drawn);
    graphChanges[change](drawn);

    // Given every value and the change before it is drawn for the first time.
    Probe anew;
    configureLikeWindow(anew);
    setBands(anew);
    graphChanges[change](anew);
    anew.resize(drawn.size());
    anew.setAutoUpdate(true);
    anew.show();
    QVERIFY(!anew.shownPixmap.isNull());

    QCOMPARE(drawn.totalCurve, anew.totalCurve);
    for (int b = 0; b < DPeqDrawView::MaxBands; ++b)
        QCOMPARE(drawn.bandCurves[b], anew.bandCurves[b]);
    QCOMPARE(drawn.shownPixmap.toImage(), anew.shownPixmap.toImage());
}

void TestEqGraph::autoUpdateAndCaching()
{
    Probe g;
    setUpLikeWindow(g);
    const qint64 gridKey = g.gridPixmap.cacheKey();
    const qint64 shown = g.shownPixmap.cacheKey();
    QVERIFY(shown != gridKey);  // curves drawn on a copy of the grid

    // A repaint only copies the picture.
    g.repaint();
    QCOMPARE(g.shownPixmap.cacheKey(), shown);

    // While auto-update is off the setters only store.
    g.setAutoUpdate(false);
    g.setBand(2, -9.0f, 2.0f, 500, BandPeaking, 0);
    g.setSelectedItem(2);
    g.setFreqLabels({100});
    QCOMPARE(g.shownPixmap.cacheKey(), shown);
    QCOMPARE(g.gridPixmap.cacheKey(), gridKey);
    QCOMPARE(g.bands[2].gain, -9.0f);
    g.setAutoUpdate(true);
    QVERIFY(g.shownPixmap.cacheKey() != shown);
    QCOMPARE(g.gridPixmap.cacheKey(), gridKey);  // grid untouched by the curve redraw

    // A refreshing setter leaves the grid alone; a rebuilding one redraws it.
    const qint64 shown2 = g.shownPixmap.cacheKey();
    g.setBand(9, 3.0f, 1.0f, 100, BandPeaking, 0);  // index 9 of 9: stored nowhere, still refreshes
    QVERIFY(g.shownPixmap.cacheKey() != shown2);
    QCOMPARE(g.gridPixmap.cacheKey(), gridKey);
    QCOMPARE(g.bands[9].freq, 0u);
    g.setHideOverlays(false);
    QVERIFY(g.gridPixmap.cacheKey() != gridKey);
}

namespace {

// Runs of white pixels along a column (vertical) or a row, between two
// positions inclusive: the centre of each run.
QList<double> whiteRuns(const QImage &image, bool vertical, int fixed, int from, int to)
{
    QList<double> runs;
    int start = -1;
    for (int i = from; i <= to + 1; ++i) {
        bool white = false;
        if (i <= to) {
            const QColor c = vertical ? image.pixelColor(fixed, i) : image.pixelColor(i, fixed);
            white = c.red() > 60 && c.red() == c.green() && c.green() == c.blue();
        }
        if (white && start < 0)
            start = i;
        if (!white && start >= 0) {
            runs << (start + i - 1) / 2.0;
            start = -1;
        }
    }
    return runs;
}

int greenPixels(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.green() > 200 && c.red() < 80 && c.blue() < 80;
        }
    return n;
}

} // namespace

void TestEqGraph::gridAndLayers()
{
    // The picture checked by geometry and colour only, with the labels off, so
    // that no font decides the outcome.
    Probe g;
    g.ratio = 1.0;
    setUpLikeWindow(g);
    g.setShowLabels(false);
    g.setHideOverlays(false);  // rebuilds the grid without labels
    const QImage grid = g.gridPixmap.toImage();
    QCOMPARE(grid.size(), QSize(1000, 300));

    // dB lines every 3 dB from 12 to -33 (the frame lies at 15 and -36), in a
    // column clear of frequency lines (between 500 and 600 Hz).
    const int column = qRound(g.xOfFreq(550));
    const QList<double> rows = whiteRuns(grid, true, column, 21, 279);
    QCOMPARE(rows.size(), 16);
    for (int k = 1; k <= 16; ++k) {
        const double y = 20 + k * double(float(3 * g.pxPerDb));
        QVERIFY2(qAbs(rows[k - 1] - y) <= 1.0, qPrintable(QStringLiteral("line %1 at %2, expected %3")
                                                              .arg(k).arg(rows[k - 1]).arg(y)));
    }
    // The 0 dB line is the fifth and lies at y(0).
    QVERIFY(qAbs(rows[4] - g.yOfDb(0)) <= 1.0);
    // The frame: white at both ends of the column.
    QCOMPARE(grid.pixelColor(column, 20), QColor(Qt::white));
    QCOMPARE(grid.pixelColor(column, 280), QColor(Qt::white));

    // Frequency lines in a row between two dB lines: one per grid frequency
    // inside the axis, at its x.
    const QList<quint32> freqs = g.gridFrequencies();
    const QList<double> columns = whiteRuns(grid, false, 28, 41, 979);
    QCOMPARE(columns.size(), freqs.size() - 2);
    for (int i = 0; i < columns.size(); ++i)
        QVERIFY2(qAbs(columns[i] - g.xOfFreq(freqs[i + 1])) <= 1.0, qPrintable(QString::number(freqs[i + 1])));
    // Labels off: nothing below the plot or left of it.
    for (int y = 282; y < 300; ++y)
        for (int x = 0; x < 1000; x += 3)
            QCOMPARE(grid.pixelColor(x, y), QColor(Qt::black));

    // The band fill lies under the total curve: band 4 peaks at +9 dB, opaque
    // magenta; the green 2 px curve covers the fill's upper edge. The probe
    // column is one where the edge crosses its pixel row near the row's top,
    // so the row is mostly fill: green there only when the curve came last.
    const QColor magenta(200, 0, 200);
    g.setBandColor(4, magenta);
    g.setSelectedItem(255);
    g.setBand(4, 9.0f, 0.7f, 480, BandPeaking, 0);
    const QImage shown = g.shownPixmap.toImage();
    int probe = -1;
    double top = 0;
    for (int x = qRound(g.xOfFreq(480)) + 14; x < qRound(g.xOfFreq(480)) + 80 && probe < 0; ++x) {
        const double f = 20.0 * std::exp((x + 0.5 - 40) / g.pxPerLnHz);
        top = g.yOfDb(g.bandResponse(g.bands[4], float(f)));
        const double frac = top - std::floor(top);
        if (frac > 0.15 && frac < 0.45)
            probe = x;
    }
    QVERIFY(probe > 0);
    const QColor onEdge = shown.pixelColor(probe, int(top));
    QVERIFY2(onEdge.green() > 200 && onEdge.red() < 40, qPrintable(onEdge.name()));
    QCOMPARE(shown.pixelColor(probe, int(top) + 5), magenta);
    QCOMPARE(shown.pixelColor(probe, int(top) - 5), QColor(Qt::black));

    // The bypass caption: green in the middle of the plot only while bypassed
    // and shown; the flat total curve stays at 0 dB, above that area.
    g.setBand(4, 0.0f, 2.0f, 480, BandPeaking, 0);
    const QRect middle(300, 130, 400, 40);
    QVERIFY(g.yOfDb(0) < middle.top() - 10);
    QCOMPARE(greenPixels(g.shownPixmap.toImage(), middle), 0);
    g.setBypass(127);
    QVERIFY(greenPixels(g.shownPixmap.toImage(), middle) > 50);
    g.setShowBypassText(false);
    QCOMPARE(greenPixels(g.shownPixmap.toImage(), middle), 0);
}

void TestEqGraph::clamps()
{
    Probe g;
    g.setGainRange(20, -40);  // default axis 15 .. -36
    QCOMPARE(g.gainMax, 15.0f);
    QCOMPARE(g.gainMin, -36.0f);
    g.setGainRange(12, -12);
    QCOMPARE(g.gainMax, 12.0f);
    QCOMPARE(g.gainMin, -12.0f);

    g.setFreqAxis(20000, 20);  // default ranges 10 .. 24000 follow the axis
    QCOMPARE(g.lcutFreqMin, 20u);
    QCOMPARE(g.lcutFreqMax, 20000u);
    QCOMPARE(g.hcutFreqMin, 20u);
    QCOMPARE(g.hcutFreqMax, 20000u);
    QCOMPARE(g.bandFreqMin, 20u);
    QCOMPARE(g.bandFreqMax, 20000u);
    g.setLcutRange(30000, 5);
    QCOMPARE(g.lcutFreqMax, 20000u);
    QCOMPARE(g.lcutFreqMin, 20u);
    g.setBandFreqRange(1000, 50);
    QCOMPARE(g.bandFreqMax, 1000u);
    QCOMPARE(g.bandFreqMin, 50u);

    g.setGainAxis(10.7f, -20.9f);  // truncated toward zero, gain range re-clamped
    QCOMPARE(g.gainAxisMax, 10);
    QCOMPARE(g.gainAxisMin, -20);
    QCOMPARE(g.gainMax, 10.0f);
    QCOMPARE(g.gainMin, -12.0f);

    g.setBandCount(40);
    QCOMPARE(int(g.bandCount), 31);
    g.setBandCount(9);
    QCOMPARE(int(g.bandCount), 9);
    g.setMarkerMode(7);
    QCOMPARE(int(g.markerMode), 1);
    g.setMarkerMode(0);
    QCOMPARE(int(g.markerMode), 0);
    g.setGridStep(0);
    QVERIFY(g.gridStep >= 1);

    // A logarithmic axis needs 1 Hz or more at the bottom and a top above it.
    g.setFreqAxis(20000, 0);
    QCOMPARE(g.freqAxisMin, 1u);
    QCOMPARE(g.freqAxisMax, 20000u);
    g.setFreqAxis(50, 50);
    QVERIFY(g.freqAxisMax > g.freqAxisMin);
    g.setFreqAxis(10, 20);
    QVERIFY(g.freqAxisMax > g.freqAxisMin);
}

void TestEqGraph::sliderMapping_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("freq");

    QTest::newRow("0") << 0 << 20;
    QTest::newRow("below 0") << -5 << 20;
    QTest::newRow("500, geometric mean") << 500 << 632;
    QTest::newRow("1000") << 1000 << 20000;
    QTest::newRow("above range") << 1500 << 20000;
    QTest::newRow("100 (39.91 Hz, nearest)") << 100 << 40;
    QTest::newRow("333 (199.86 Hz, nearest)") << 333 << 200;
    QTest::newRow("900") << 900 << 10024;
}

void TestEqGraph::sliderMapping()
{
    QFETCH(int, pos);
    QFETCH(int, freq);
    Probe g;
    g.setFreqAxis(20000, 20);
    QCOMPARE(g.setLcutFromSlider(pos, 1000), freq);
    QCOMPARE(g.lowCut.freq, uint(freq));
    QCOMPARE(g.setHcutFromSlider(pos, 1000), freq);
    QCOMPARE(g.highCut.freq, uint(freq));

    // The inverse: 1000 Hz (no slider position gives it) sits at 566.32.
    g.setLcut(1000, CutButterworth, 2, 0);
    QVERIFY(qAbs(g.lcutSliderPos(1000) - 566.32) < 0.01);
    g.setHcut(1000, CutButterworth, 2, 0);
    QVERIFY(qAbs(g.hcutSliderPos(1000) - 566.32) < 0.01);
    // A cut at 0 Hz sits at the minimum, not at minus infinity.
    g.setLcut(0, CutButterworth, 2, 0);
    QCOMPARE(g.lcutSliderPos(1000), 0.0);
    g.setHcut(0, CutButterworth, 2, 0);
    QCOMPARE(g.hcutSliderPos(1000), 0.0);
    // Equal range ends divide by nothing.
    g.setLcutRange(500, 500);
    g.setLcut(600, CutButterworth, 2, 0);
    QVERIFY(std::isfinite(g.lcutSliderPos(1000)));
    QCOMPARE(g.setLcutFromSlider(300, 1000), 500);
}

void TestEqGraph::sliderRoundTrip()
{
    // Position -> frequency -> position (truncated, as the equaliser window
    // does) -> frequency gives the same frequency for every position.
    Probe g;
    g.setFreqAxis(20000, 20);
    for (int pos = 0; pos <= 1000; ++pos) {
        const int f = g.setLcutFromSlider(pos, 1000);
        const int back = int(g.lcutSliderPos(1000));
        QCOMPARE(g.setLcutFromSlider(back, 1000), f);
        if (f >= 150)  // above ~145 Hz every position has a frequency of its own
            QCOMPARE(back, pos);
        const int hf = g.setHcutFromSlider(pos, 1000);
        QCOMPARE(g.setHcutFromSlider(int(g.hcutSliderPos(1000)), 1000), hf);
    }
    // A frequency no position gives settles after one trip.
    g.setLcut(1000, CutButterworth, 2, 0);
    const int f1 = g.setLcutFromSlider(int(g.lcutSliderPos(1000)), 1000);
    const int f2 = g.setLcutFromSlider(int(g.lcutSliderPos(1000)), 1000);
    QCOMPARE(f2, f1);
    QVERIFY(qAbs(f1 - 1000) < 5);
}

void TestEqGraph::gridFrequencies_data()
{
    QTest::addColumn<uint>("max");
    QTest::addColumn<uint>("min");
    QTest::addColumn<QList<quint32>>("expected");

    QList<quint32> window;
    for (quint32 f = 20; f <= 90; f += 10)
        window << f;
    for (quint32 f = 100; f <= 900; f += 100)
        window << f;
    for (quint32 f = 1000; f <= 10000; f += 1000)
        window << f;
    window << 20000;
    QTest::newRow("20 .. 20000") << 20000u << 20u << window;

    QList<quint32> def;
    for (quint32 f = 10; f <= 90; f += 10)
        def << f;
    for (quint32 f = 100; f <= 900; f += 100)
        def << f;
    for (quint32 f = 1000; f <= 10000; f += 1000)
        def << f;
    def << 20000 << 24000;
    QTest::newRow("10 .. 24000") << 24000u << 10u << def;

    QList<quint32> odd = window;
    odd << 20005;
    QTest::newRow("20 .. 20005") << 20005u << 20u << odd;
    QTest::newRow("25 .. 70") << 70u << 25u << QList<quint32>{25, 30, 40, 50, 60, 70};
    QTest::newRow("100 .. 250, step past the top") << 250u << 100u << QList<quint32>{100, 200};

    // Past 100 kHz the steps widen a decade at a time: about nine lines a
    // decade however wide the axis.
    QList<quint32> wide{1};
    for (quint64 decade = 10; decade <= 100000000; decade *= 10)
        for (quint64 k = 1; k <= 9; ++k)
            wide << quint32(k * decade);
    wide << 1000000000u << 2000000000u << 3000000000u << 4000000000u << UINT_MAX;
    QTest::newRow("1 .. UINT_MAX") << UINT_MAX << 1u << wide;
    QList<quint32> past = window;
    for (quint32 f = 30000; f <= 100000; f += 10000)
        past << f;
    past << 200000 << 250000;
    QTest::newRow("20 .. 250000") << 250000u << 20u << past;
}

void TestEqGraph::gridFrequencies()
{
    QFETCH(uint, max);
    QFETCH(uint, min);
    QFETCH(QList<quint32>, expected);
    Probe g;
    g.setFreqAxis(max, min);
    QCOMPARE(g.gridFrequencies(), expected);
}

void TestEqGraph::infoText_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("text");

    QTest::newRow("band index 1") << 1 << "2(Gain:-3.5dB Q:1.4 Freq:1000Hz)";
    QTest::newRow("band index 2") << 2 << "3(Gain:6.0dB Q:0.7 Freq:12500Hz)";
    QTest::newRow("low cut") << 100 << "L(Freq:80Hz)";
    QTest::newRow("high cut") << 200 << "H(Freq:16000Hz)";
    QTest::newRow("band beyond the count") << 12 << "";
    QTest::newRow("no band at 50") << 50 << "";
    QTest::newRow("none") << 255 << "";
}

void TestEqGraph::infoText()
{
    QFETCH(int, selected);
    QFETCH(QString, text);
    Probe g;
    g.setBandCount(9);
    g.setBand(1, -3.5f, 1.4f, 1000, BandPeaking, 0);
    g.setBand(2, 6.0f, 0.7f, 12500, BandHighShelf, 0);
    g.setLcut(80, CutButterworth, 2, 0);
    g.setHcut(16000, CutBessel, 4, 0);
    g.setSelectedItem(uchar(selected));
    QCOMPARE(g.infoText(), text);
}

void TestEqGraph::drag_data()
{
    QTest::addColumn<int>("item");      // band 0..8, 100 low cut, 200 high cut
    QTest::addColumn<float>("startQ");
    QTest::addColumn<int>("button");    // 1 left, 2 right
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("emits");
    QTest::addColumn<uint>("freq");
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("q");

    // Band 5 sits at 960 Hz, 0 dB, Q 1 (band frequencies are 30 * 2^b).
    const float dB26 = float(-26.0 / (260.0 / 51.0));
    QTest::newRow("left +50 px: 960 Hz * e^(50/136.08)") << 5 << 1.0f << 1 << 50 << 0 << true << 1386u << 0.0f << 1.0f;
    QTest::newRow("left down 26 px, frequency kept") << 5 << 1.0f << 1 << 0 << 26 << true << 960u << dB26 << 1.0f;
    QTest::newRow("left up 100 px, gain limited") << 5 << 1.0f << 1 << 0 << -100 << true << 960u << 12.0f << 1.0f;
    QTest::newRow("left far left, frequency limited") << 5 << 1.0f << 1 << -700 << 0 << true << 20u << 0.0f << 1.0f;
    QTest::newRow("right +7 px") << 5 << 1.0f << 2 << 7 << 0 << true << 960u << 0.0f << 1.1f;
    QTest::newRow("right +4 px, nothing") << 5 << 1.0f << 2 << 4 << 0 << false << 960u << 0.0f << 1.0f;
    QTest::newRow("right -9 px") << 5 << 1.0f << 2 << -9 << 0 << true << 960u << 0.0f << 0.9f;
    QTest::newRow("right -10 px") << 5 << 1.0f << 2 << -10 << 0 << true << 960u << 0.0f << 0.8f;
    QTest::newRow("right +20 px from 14.95, limited") << 5 << 14.95f << 2 << 20 << 0 << true << 960u << 0.0f << 15.0f;
    QTest::newRow("right -100 px, limited") << 5 << 1.0f << 2 << -100 << 0 << true << 960u << 0.0f << 0.3f;
    QTest::newRow("low cut +50 px") << 100 << 0.0f << 1 << 50 << 0 << true << 144u << 0.0f << 0.0f;
    QTest::newRow("low cut vertical only") << 100 << 0.0f << 1 << 0 << 30 << true << 100u << 0.0f << 0.0f;
    QTest::newRow("high cut -50 px") << 200 << 0.0f << 1 << -50 << 0 << true << 6925u << 0.0f << 0.0f;
    QTest::newRow("high cut right button, nothing") << 200 << 0.0f << 2 << 30 << 0 << false << 10000u << 0.0f
                                                    << 0.0f;
}

void TestEqGraph::drag()
{
    QFETCH(int, item);
    QFETCH(float, startQ);
    QFETCH(int, button);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, emits);
    QFETCH(uint, freq);
    QFETCH(float, gain);
    QFETCH(float, q);

    Probe g;
    setUpLikeWindow(g);
    g.setLcut(100, CutButterworth, 2, 0);
    g.setHcut(10000, CutButterworth, 2, 0);
    g.setHandleLevel(-30);  // handles away from the band markers
    if (item < 100)
        g.setBand(item, 0.0f, startQ, g.bands[item].freq, BandPeaking, 0);

    QSignalSpy gqf(&g, &DPeqDrawView::sigGQF);
    QSignalSpy lcut(&g, &DPeqDrawView::sigLcut);
    QSignalSpy hcut(&g, &DPeqDrawView::sigHcut);
    const QRectF r = item == 100 ? g.lcutRect : item == 200 ? g.hcutRect : g.markerRects[item];
    dragBy(g, centreOf(r), dx, dy, button == 1 ? Qt::LeftButton : Qt::RightButton);
    QCOMPARE(int(g.selectedItem), item);

    if (item < 100) {
        QCOMPARE(gqf.count(), emits ? 1 : 0);
        QCOMPARE(lcut.count() + hcut.count(), 0);
        if (emits) {
            const QList<QVariant> args = gqf.takeFirst();
            QCOMPARE(args.at(0).toInt(), item);
            QVERIFY(qAbs(args.at(1).toFloat() - gain) < 1e-4);
            QVERIFY(qAbs(args.at(2).toFloat() - q) < 1e-4);
            QCOMPARE(args.at(3).toUInt(), freq);
        }
        QCOMPARE(g.bands[item].freq, freq);
        QVERIFY(qAbs(g.bands[item].gain - gain) < 1e-4);
        QVERIFY(qAbs(g.bands[item].q - q) < 1e-4);
    } else {
        QSignalSpy &spy = item == 100 ? lcut : hcut;
        QCOMPARE(spy.count(), emits ? 1 : 0);
        QCOMPARE(gqf.count(), 0);
        if (emits)
            QCOMPARE(spy.takeFirst().at(0).toUInt(), freq);
        QCOMPARE(item == 100 ? g.lowCut.freq : g.highCut.freq, freq);
    }

    // Each tick applies the whole displacement since the press: moving back
    // to the press point restores the values held at the press.
    if (emits && button == 1) {
        QSignalSpy tick(g.moveTimer, &QTimer::timeout);
        move(&g, centreOf(r), Qt::LeftButton);
        QVERIFY(tick.wait(5000));
        if (item < 100) {
            QCOMPARE(g.bands[item].freq, item < 100 ? 30u << item : 0u);
            QCOMPARE(g.bands[item].gain, 0.0f);
        } else {
            QCOMPARE(item == 100 ? g.lowCut.freq : g.highCut.freq, item == 100 ? 100u : 10000u);
        }
    }
}

void TestEqGraph::verticalDragKeepsFrequency()
{
    // However the marker's x falls, a drag without horizontal movement sends
    // the frequency the band or cut already had.
    Probe g;
    setUpLikeWindow(g);
    g.setShowBandCurves(false);  // only the markers matter here
    g.setHandleLevel(-33);
    QSignalSpy gqf(&g, &DPeqDrawView::sigGQF);
    QSignalSpy lcut(&g, &DPeqDrawView::sigLcut);
    for (uint f = 21; f < 20000; f = f * 115 / 100 + 1) {
        g.setBand(0, -6.0f, 1.0f, f, BandPeaking, 0);
        dragBy(g, centreOf(g.markerRects[0]), 0, -15, Qt::LeftButton);
        QCOMPARE(int(g.selectedItem), 0);
        QCOMPARE(gqf.count(), 1);
        QCOMPARE(gqf.takeFirst().at(3).toUInt(), f);

        g.setLcut(f, CutButterworth, 4, 0);
        dragBy(g, centreOf(g.lcutRect), 0, 12, Qt::LeftButton);
        QCOMPARE(int(g.selectedItem), 100);
        QCOMPARE(lcut.count(), 1);
        QCOMPARE(lcut.takeFirst().at(0).toUInt(), f);
    }
}

void TestEqGraph::pressCancelsPendingTick()
{
    // A drag of band 5 leaves a tick pending; a new press on band 2 before the
    // tick must neither move band 2 with band 5's drag nor report it.
    Probe g;
    setUpLikeWindow(g);
    g.setShowBandCurves(false);
    const uint freq5 = g.bands[5].freq;
    const uint freq2 = g.bands[2].freq;
    QSignalSpy gqf(&g, &DPeqDrawView::sigGQF);

    press(&g, centreOf(g.markerRects[5]), Qt::LeftButton);
    move(&g, centreOf(g.markerRects[5]) + QPoint(60, 30), Qt::LeftButton);
    QVERIFY(g.moveTimer->isActive());
    press(&g, centreOf(g.markerRects[2]), Qt::LeftButton);
    QCOMPARE(int(g.selectedItem), 2);
    QVERIFY(!g.moveTimer->isActive());
    QVERIFY(!g.timerPending);
    QCOMPARE(gqf.count(), 0);
    QCOMPARE(g.bands[5].freq, freq5);
    QCOMPARE(g.bands[2].freq, freq2);
    QCOMPARE(g.bands[2].gain, 0.0f);

    // The new drag ticks with its own displacement only.
    QSignalSpy tick(g.moveTimer, &QTimer::timeout);
    move(&g, centreOf(g.markerRects[2]) + QPoint(0, 26), Qt::LeftButton);
    QVERIFY(tick.wait(5000));
    QCOMPARE(gqf.count(), 1);
    QCOMPARE(gqf.first().at(0).toInt(), 2);
    QCOMPARE(gqf.first().at(3).toUInt(), freq2);
    QVERIFY(qAbs(gqf.first().at(1).toFloat() - float(-26.0 / (260.0 / 51.0))) < 1e-4);
    QCOMPARE(g.bands[5].freq, freq5);
}

void TestEqGraph::pressSelection_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<int>("selected");   // after the press
    QTest::addColumn<int>("gqfCount");   // after a left drag of +40 px, -20 px
    QTest::addColumn<int>("lcutCount");

    QTest::newRow("marker overlapping the L handle selects the low cut") << 0 << 100 << 0 << 1;
    QTest::newRow("two overlapping markers: the higher band") << 1 << 4 << 1 << 0;
    QTest::newRow("empty space keeps band 3, drag sends it unchanged") << 2 << 3 << 1 << 0;
    QTest::newRow("empty space keeps the low cut, drag moves it") << 3 << 100 << 0 << 1;
    QTest::newRow("markers hidden: nothing selected or dragged") << 4 << 3 << 0 << 0;
    QTest::newRow("overlays hidden: nothing selected or dragged") << 5 << 3 << 0 << 0;
    QTest::newRow("selection names no band: nothing dragged") << 6 << 50 << 0 << 0;
    QTest::newRow("selection beyond the band count: nothing dragged") << 7 << 20 << 0 << 0;
    QTest::newRow("marker mode 0: press on a marker") << 8 << 4 << 1 << 0;
}

void TestEqGraph::pressSelection()
{
    QFETCH(int, scenario);
    QFETCH(int, selected);
    QFETCH(int, gqfCount);
    QFETCH(int, lcutCount);

    Probe g;
    setUpLikeWindow(g);
    g.setLcut(500, CutButterworth, 2, 0);
    g.setHandleLevel(-30);
    g.setSelectedItem(3);
    QPoint at(700, 250);  // empty space
    const uint freq3 = g.bands[3].freq;
    switch (scenario) {
    case 0:
        g.setBand(2, -30.0f, 1.0f, 505, BandPeaking, 0);
        at = centreOf(g.markerRects[2]);
        break;
    case 1:
        g.setBand(4, 0.0f, 1.0f, 250, BandPeaking, 0);
        g.setBand(3, 0.0f, 1.0f, 245, BandPeaking, 0);
        at = centreOf(g.markerRects[4]) + QPoint(-2, 0);
        break;
    case 2:
        break;
    case 3:
        g.setSelectedItem(100);
        break;
    case 4:
        g.setShowMarkers(false);
        at = QPoint(g.xOfFreq(g.bands[5].freq), g.yOfDb(0));
        break;
    case 5:
        g.setHideOverlays(true);
        at = QPoint(g.xOfFreq(g.bands[5].freq), g.yOfDb(0));
        break;
    case 6:
        g.setSelectedItem(50);
        break;
    case 7:
        g.setSelectedItem(20);
        break;
    case 8:
        g.setMarkerMode(0);
        at = centreOf(g.markerRects[4]);
        break;
    }
    QSignalSpy gqf(&g, &DPeqDrawView::sigGQF);
    QSignalSpy lcut(&g, &DPeqDrawView::sigLcut);
    dragBy(g, at, 40, -20, Qt::LeftButton);
    QCOMPARE(int(g.selectedItem), selected);
    QCOMPARE(gqf.count(), gqfCount);
    QCOMPARE(lcut.count(), lcutCount);
    if (scenario == 2) {
        QCOMPARE(gqf.first().at(3).toUInt(), freq3);
        QCOMPARE(gqf.first().at(1).toFloat(), 0.0f);
        // A right drag from the same kind of press changes its Q.
        dragBy(g, at, 12, 0, Qt::RightButton);
        QCOMPARE(gqf.count(), 2);
        QVERIFY(qAbs(gqf.last().at(2).toFloat() - 1.2f) < 1e-5);
    }
    if (scenario == 3)
        QVERIFY(g.lowCut.freq > 500);
    if (scenario == 4 || scenario == 5) {
        for (int b = 0; b < 9; ++b)
            QVERIFY(g.markerRects[b].isEmpty());
        QVERIFY(g.lcutRect.isEmpty());
    }
}

void TestEqGraph::hostileValues_data()
{
    QTest::addColumn<int>("scenario");
    const char *names[] = {
        "Q 0", "Q negative", "F 0", "gain NaN", "gain 1e30 dB", "Q 1e-30", "band type 200",
        "bandCount 40", "low cut 0 Hz", "high cut 0 Hz", "cut 4e9 Hz", "cut slope 99",
        "axis minimum 0", "axis max equals min", "axis reversed", "grid step 0", "gain axis 0 0",
        "gain axis huge", "widget smaller than margins", "margins 255",
    };
    for (int i = 0; i < int(sizeof names / sizeof *names); ++i)
        QTest::newRow(names[i]) << i;
}

void TestEqGraph::hostileValues()
{
    QFETCH(int, scenario);
    Probe g;
    setUpLikeWindow(g);
    g.setLcut(80, CutButterworth, 4, 0);
    g.setHcut(16000, CutBessel, 4, 0);
    switch (scenario) {
    case 0: g.setBand(3, 6.0f, 0.0f, 1000, BandPeaking, 0); break;
    case 1: g.setBand(3, 6.0f, -2.0f, 1000, BandLowShelf, 0); break;
    case 2: g.setBand(3, 6.0f, 1.0f, 0, BandHighShelf, 0); break;
    case 3: g.setBand(3, std::nanf(""), 1.0f, 1000, BandPeaking, 0); break;
    case 4: g.setBand(3, 1e30f, 1.0f, 1000, BandPeaking, 0); break;
    case 5: g.setBand(3, 12.0f, 1e-30f, 1000, BandPeaking, 0); break;
    case 6: g.setBand(3, 12.0f, 1.0f, 1000, 200, 0); break;
    case 7:
        g.setBandCount(40);
        for (int b = 0; b < 40; ++b)
            g.setBand(b, 3.0f, 1.0f, 20 + b * 500, BandPeaking, 0);
        QCOMPARE(int(g.bandCount), 31);
        break;
    case 8: g.setLcut(0, CutButterworth, 8, 0); break;
    case 9: g.setHcut(0, CutLinkwitzRiley, 8, 0); break;
    case 10: g.setLcut(4000000000u, CutButterworth, 8, 0); g.setHcut(4000000000u, CutBessel, 8, 0); break;
    case 11: g.setLcut(100, CutButterworth, 99, 0); break;
    case 12: g.setFreqAxis(20000, 0); break;
    case 13: g.setFreqAxis(500, 500); break;
    case 14: g.setFreqAxis(20, 20000); break;
    case 15: g.setGridStep(0); g.resize(900, 250); break;
    case 16: g.setGainAxis(0, 0); break;
    case 17: g.setGainAxis(1e30f, -1e30f); break;
    case 18: g.resize(30, 15); break;
    case 19: g.setPlotMargins(255, 255, 255, 255); g.resize(600, 200); break;
    }
    g.setSelectedItem(3);
    g.repaint();

    if (g.bandCount && g.pxPerLnHz > 0) {
        QCOMPARE(g.totalCurve.size(), int(DPeqDrawView::CurvePoints));
        QVERIFY(allFinite(g.totalCurve));
        for (int b = 0; b < g.bandCount; ++b)
            QVERIFY(allFinite(g.bandCurves[b]));
    }
    if (scenario <= 2 || scenario == 6) {  // the faulty band draws flat
        for (const QPointF &p : g.bandCurves[3])
            QCOMPARE(p.y(), g.yOfDb(0));
    }
    if (scenario == 8 || scenario == 9)  // a cut at 0 Hz sits at the slider minimum
        QCOMPARE(scenario == 8 ? g.lcutSliderPos(1000) : g.hcutSliderPos(1000), 0.0);
    QVERIFY(std::isfinite(g.lcutSliderPos(1000)));
    QVERIFY(std::isfinite(g.hcutSliderPos(1000)));

    // Drags on whatever is there stay finite and in range.
    QSignalSpy gqf(&g, &DPeqDrawView::sigGQF);
    if (g.width() > 100) {
        dragBy(g, QPoint(g.width() / 2, g.height() / 2), 30, 10, Qt::LeftButton);
        dragBy(g, QPoint(g.width() / 2, g.height() / 2), 30, 0, Qt::RightButton);
    }
    for (const QList<QVariant> &args : gqf) {
        QVERIFY(args.at(0).toInt() >= 0 && args.at(0).toInt() < 31);
        QVERIFY(std::isfinite(args.at(2).toFloat()));
    }
}

void TestEqGraph::resizeReportsOnce()
{
    Probe g;
    setUpLikeWindow(g);
    QSize seen;
    int count = 0;
    connect(&g, &DPeqDrawView::sigSizeChange, &g, [&] {
        ++count;
        seen = (g.shownPixmap.size() / g.shownPixmap.devicePixelRatio());
    });
    g.resize(800, 240);
    QCOMPARE(count, 1);
    QCOMPARE(seen, QSize(800, 240));
    QCOMPARE((g.gridPixmap.size() / g.gridPixmap.devicePixelRatio()), QSize(800, 240));
    g.resize(640, 200);
    QCOMPARE(count, 2);
    QCOMPARE(seen, QSize(640, 200));
}

// The graph's pictures are at the given ratio and hold the total curve at the
// device pixels of its logical points.
void checkPictures(const Probe &g, qreal ratio)
{
    const QSize device(qCeil(g.width() * ratio), qCeil(g.height() * ratio));
    QCOMPARE(g.gridPixmap.devicePixelRatio(), ratio);
    QCOMPARE(g.shownPixmap.devicePixelRatio(), ratio);
    QCOMPARE(g.gridPixmap.size(), device);
    QCOMPARE(g.shownPixmap.size(), device);
    const QImage image = g.shownPixmap.toImage();
    for (const int i : {150, 300, 450, 600}) {
        const QPointF p = g.totalCurve[i];
        const QColor c = image.pixelColor(qFloor(p.x() * ratio), qFloor(p.y() * ratio));
        QVERIFY2(c.green() > 200 && c.red() < 80 && c.blue() < 80,
                 qPrintable(QStringLiteral("point %1 at (%2,%3): %4").arg(i).arg(p.x()).arg(p.y()).arg(c.name())));
    }
}

void TestEqGraph::screenResolution()
{
    // Run once at the default scale and once with QT_SCALE_FACTOR=2.
    Probe g;
    setUpLikeWindow(g);
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const qreal ratio = g.devicePixelRatioF();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    g.setShowBandCurves(false);
    g.setBand(4, 9.0f, 1.0f, 480, BandPeaking, 0);
    checkPictures(g, ratio);
    // Geometry stays logical.
    QVERIFY(qAbs(g.xOfFreq(20000) - 980.0) < 1e-9);
    QVERIFY(qAbs(g.markerRects[4].center().x() - g.xOfFreq(480)) < 1e-9);
}

void TestEqGraph::followsTheScreenRatio()
{
    Probe g;
    setUpLikeWindow(g);
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.setShowBandCurves(false);
    g.setBand(4, 9.0f, 1.0f, 480, BandPeaking, 0);
    const qreal own = g.devicePixelRatioF();
    const QRectF marker = g.markerRects[4];

    // The next paint after a move to a screen of another ratio draws anew; at
    // an unchanged ratio a paint redraws nothing.
    QSignalSpy sized(&g, &DPeqDrawView::sigSizeChange);
    for (const qreal ratio : {own == 2.0 ? 1.0 : 2.0, own}) {
        g.ratio = ratio;
        QVERIFY(!g.grab().isNull());
        checkPictures(g, ratio);
        QCOMPARE(g.markerRects[4], marker);
        const qint64 key = g.shownPixmap.cacheKey();
        QVERIFY(!g.grab().isNull());
        QCOMPARE(g.shownPixmap.cacheKey(), key);
    }
    QCOMPARE(sized.count(), 0);  // the logical size did not change
}

void TestEqGraph::signalsBySignature()
{
    // The equaliser window connects by signature: names, types and order.
    const QMetaObject &mo = DPeqDrawView::staticMetaObject;
    QCOMPARE(QByteArray(mo.className()), QByteArray("DPeqDrawView"));
    const int o = mo.methodOffset();
    QCOMPARE(mo.methodCount() - o, 5);
    QCOMPARE(mo.method(o + 0).methodSignature(), QByteArray("sigGQF(int,float,float,uint)"));
    QCOMPARE(mo.method(o + 1).methodSignature(), QByteArray("sigLcut(uint)"));
    QCOMPARE(mo.method(o + 2).methodSignature(), QByteArray("sigHcut(uint)"));
    QCOMPARE(mo.method(o + 3).methodSignature(), QByteArray("sigSizeChange()"));
    QCOMPARE(mo.method(o + 4).methodSignature(), QByteArray("onTimeMouve()"));
    QCOMPARE(mo.method(o + 4).access(), QMetaMethod::Protected);
}

void TestEqGraph::renderTypical()
{
    // The equaliser window's graph with a typical nine-band set and both cuts,
    // rendered for a look (eqgraph.png beside the test program).
    Probe g;
    setUpLikeWindow(g, QSize(1005, 210));
    g.setAutoUpdate(false);
    for (int b = 0; b < 9; ++b)
        g.setBand(b, typicalBands[b].gain, typicalBands[b].q, typicalBands[b].freq, typicalBands[b].type, 0);
    g.setBandColor(3, QColor(200, 80, 80, 150));
    g.setLcut(60, CutButterworth, 4, 0);
    g.setHcut(16000, CutLinkwitzRiley, 2, 0);
    g.setSelectedItem(3);
    g.setAutoUpdate(true);

    const QImage shot = g.grab().toImage();
    QVERIFY(shot.save(QStringLiteral("eqgraph.png")));
    QCOMPARE(shot.size(), QSize(1005, 210));
    QCOMPARE(QColor(shot.pixel(2, 2)), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(40, 100)), QColor(Qt::white));  // frame, left edge

    // The total curve is green where it crosses 2 kHz; the selected marker
    // (band index 3) is filled green.
    const int x = qRound(g.xOfFreq(2000));
    bool green = false;
    for (int y = 21; y < 190; ++y) {
        const QColor c = shot.pixelColor(x, y);
        if (c.green() > 200 && c.red() < 80 && c.blue() < 80)
            green = true;
    }
    QVERIFY(green);
    const QPoint m = g.markerRects[3].center().toPoint() + QPoint(-6, 0);
    QVERIFY(shot.pixelColor(m).green() > 200);

    g.setBypass(127);
    QVERIFY(g.grab().toImage().save(QStringLiteral("eqgraph_bypass.png")));
}

QTEST_MAIN(TestEqGraph)
#include "tst_eqgraph.moc"
