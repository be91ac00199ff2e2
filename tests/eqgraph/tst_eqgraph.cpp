// Equaliser response graph: scales, responses, the curves and what they are
// worked out from, setter clamps, slider mapping, values that come from the
// device or a preset file, and the signals the equaliser window connects to.
// The painting is tested in tst_eqgraph_draw.cpp, the mouse handling in
// tst_eqgraph_mouse.cpp.

#include "eqgraphfixture.h"

#include <cmath>

using namespace EqGraphTest;

// Each slot builds its own Probe, either bare or set up like the equaliser window through the
// fixture, changes it only through the graph's setters, and reads the results back through the
// members the probe opens. Responses are checked in dB against hand-worked values or against one
// another, and curves as arrays of pixel points against the xOfFreq and yOfDb scales. Redraws are
// checked by comparing a graph updated step by step with one given the same values before its
// first paint. Data-driven slots pair a _data function that names rows with a body that fetches
// the same columns by name and type.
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
    void clamps();
    void sliderMapping_data();
    void sliderMapping();
    void sliderRoundTrip();
    void hostileValues_data();
    void hostileValues();
    void signalsBySignature();
};

void TestEqGraph::scales()
{
    Probe g;
    setUpLikeWindow(g);
    QCOMPARE(g.width(), 1000);
    // The setup is 1000 x 300. yOfDb(15) = 20 and yOfDb(-36) = 280 below show that the default 51
    // dB gain axis spans 260 px, hence 260/51 px per dB.
    QVERIFY(qAbs(g.pxPerDb - 260.0 / 51.0) < 1e-9);
    // 20 Hz at x 40 and 20000 Hz at x 980 put 940 px over ln(1000) ≈ 6.9078, about 136.08 px per
    // natural-log unit of frequency.
    QVERIFY(qAbs(g.pxPerLnHz - 136.08) < 0.01);
    // 40 + 136.08 × ln(50) ≈ 40 + 532.34 = 572.34.
    QVERIFY(qAbs(g.xOfFreq(1000) - 572.34) < 0.01);
    QVERIFY(qAbs(g.xOfFreq(20) - 40.0) < 1e-9);
    QVERIFY(qAbs(g.xOfFreq(20000) - 980.0) < 1e-9);
    QVERIFY(qAbs(g.yOfDb(15) - 20.0) < 1e-9);
    QVERIFY(qAbs(g.yOfDb(-36) - 280.0) < 1e-9);
}

void TestEqGraph::curveFrequencies()
{
    // The tested values fit 10 Hz × 2^(i/72), which is 72 points an octave: point 720 is ten
    // octaves up at 10240 Hz, and point 808 reaches about 23890.5 Hz.
    QCOMPARE(Probe::curveFrequency(0), 10.0f);
    QCOMPARE(Probe::curveFrequency(72), 20.0f);
    QCOMPARE(Probe::curveFrequency(720), 10240.0f);
    QVERIFY(qAbs(Probe::curveFrequency(808) - 23890.5f) < 0.1f);
    // Checked over every point, not only the sampled ones, so no two neighbours may be equal or
    // out of order.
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

    // As the row names use them, type 0 is a peak, 1 a low shelf and 2 a high shelf. A peak gives
    // its full gain at its centre, a shelf half its gain at its corner.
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
    // Type 3, bypass, 0 dB, Q of 0 or below and F of 0 all expect flat. The rows with zero
    // tolerance demand exactly 0, not merely near it.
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
    // PeqBand is filled in field order gain, q, freq, type, bypass, with type and bypass narrowed
    // to quint8.
    const PeqBand band{gain, q, freq, quint8(type), quint8(bypass)};
    const float d = g.bandResponse(band, f);
    // The message prints the value to nine significant digits, so a failure shows how far off it
    // was.
    QVERIFY2(qAbs(d - expected) <= tolerance, qPrintable(QString::number(d, 'g', 9)));
}

void TestEqGraph::cutSections_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("slope");
    QTest::addColumn<double>("expected");  // dB at the corner

    // This duplicates the generated Butterworth slope 2 row with a fixed number. A changed table
    // entry therefore fails here, even though the rows derived from the table would follow it.
    QTest::newRow("Butterworth slope 2 worked value") << 1 << 2 << -12.2645;
    // Every row: at the corner each section gives 20*log10(Q).
    const char *names[] = {"Butterworth", "Bessel", "Linkwitz-Riley"};
    for (int type = 1; type <= 3; ++type) {
        for (int slope = 1; slope <= 8; ++slope) {
            // The table is indexed by type-1 and slope-1, so types 1..3 and slopes 1..8 cover it.
            // Slope 0 has no entry and is added separately below.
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
    // Each row runs twice, once per side, with the same 1000 Hz corner. The expected value assumes
    // the untouched side adds 0 dB at 1000 Hz.
    for (int which = 0; which < 2; ++which) {  // low cut, then high cut
        Probe g;
        if (which == 0)
            g.setLcut(1000, uchar(type), uchar(slope), 0);
        else
            g.setHcut(1000, uchar(type), uchar(slope), 0);
        // Both sides are rebuilt from the stored cut values before the response is read.
        g.buildCutSections(0, g.lowCut.type, g.lowCut.slope, g.lowCut.off);
        g.buildCutSections(1, g.highCut.type, g.highCut.slope, g.highCut.off);
        const float d = g.cutResponse(1000.0f);
        QVERIFY2(qAbs(d - expected) < 1e-3, qPrintable(QString("which %1: %2").arg(which).arg(d)));
    }
    // The section counts of the table: 2 to 18, as listed.
    if (slope > 0) {
        // Only looked up when slope is 1 or more, since slope 0 has no table entry.
        const int n = cutSectionTable[type - 1][slope - 1].count;
        QVERIFY(n >= 2 && n <= CutMaxSections);
    }
}

void TestEqGraph::cutMirrorsAndSwitches()
{
    Probe hp, lp;
    // hp has only a low cut and lp only a high cut, both Linkwitz-Riley slope 4 at 1000 Hz. The
    // other cut on each is switched out with off 1.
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
        // For k = 2, the high-pass at 2000 Hz must equal the low-pass at 500 Hz.
        QVERIFY(qAbs(hp.cutResponse(1000.0f * k) - lp.cutResponse(1000.0f / k)) < 1e-3);
        // Two-thirds of the corner frequency or lower, the high-pass is down more than 10 dB.
        // Twenty times above the corner it is within 0.1 dB of flat.
        QVERIFY(hp.cutResponse(1000.0f / k) < -10.0f);
        QVERIFY(qAbs(hp.cutResponse(1000.0f * 20)) < 0.1);
    }
    // Far below the corner a section falls 40 dB a decade: 8 sections, 320 dB.
    QVERIFY(qAbs((hp.cutResponse(10.0f) - hp.cutResponse(100.0f)) + 320.0f) < 1.0f);

    // off contributes nothing; type 0 with off 0 keeps the previous sections.
    Probe g;
    g.setLcut(1000, CutButterworth, 2, 0);
    // Butterworth slope 2, switched on, gives the reference response at the corner.
    g.buildCutSections(0, 1, 2, 0);
    const float butter = g.cutResponse(1000.0f);
    // Type 0 with off 0 must leave the sections of the call before in place, so the response is
    // identical to the bit.
    g.buildCutSections(0, 0, 2, 0);
    QCOMPARE(g.cutResponse(1000.0f), butter);
    g.buildCutSections(0, 2, 9, 0);  // slope above 8: unchanged too
    QCOMPARE(g.cutResponse(1000.0f), butter);
    // off 1 switches the low cut out whatever its type and slope, giving exactly 0 dB.
    g.buildCutSections(0, 1, 4, 1);
    QCOMPARE(g.cutResponse(1000.0f), 0.0f);
    // A cut at 0 Hz contributes nothing (the high cut would divide by it).
    g.setLcut(0, CutButterworth, 8, 0);
    g.setHcut(0, CutButterworth, 8, 0);
    g.buildCutSections(0, 1, 8, 0);
    g.buildCutSections(1, 1, 8, 0);
    // With both cuts at 0 Hz and slope 8, the response is exactly 0 dB at 1000 Hz and at 10 Hz.
    QCOMPARE(g.cutResponse(1000.0f), 0.0f);
    QCOMPARE(g.cutResponse(10.0f), 0.0f);
}

void TestEqGraph::curvesAndBypass()
{
    Probe g;
    setUpLikeWindow(g);
    // With autoUpdate on, the setters refresh the curves, so the arrays below are read straight
    // after the calls with no events processed.
    g.setLcut(100, CutButterworth, 4, 0);
    g.setBand(4, 6.0f, 1.0f, 1000, BandPeaking, 0);
    QCOMPARE(g.totalCurve.size(), int(DPeqDrawView::CurvePoints));
    for (int b = 0; b < 9; ++b)
        QCOMPARE(g.bandCurves[b].size(), int(DPeqDrawView::CurvePoints));
    // Band 9 is past bandCount, so its curve stays empty.
    QVERIFY(g.bandCurves[9].isEmpty());

    // Point 478 (≈ 998 Hz): the band adds its own value to the total.
    const int i = 478;
    const float f = Probe::curveFrequency(i);
    const double band4 = g.bandResponse(g.bands[4], f);
    QVERIFY(band4 > 5.9);
    // bandCurves hold pixel points: y is yOfDb of the band's own dB value.
    QVERIFY(qAbs(g.bandCurves[4][i].y() - g.yOfDb(band4)) < 1e-6);
    double sum = g.cutResponse(f);
    for (int b = 0; b < 9; ++b)
        sum += g.bandResponse(g.bands[b], f);
    // The total is the cuts plus every counted band, summed in dB before mapping to y. The 1e-3
    // tolerance allows the float sum to be taken in another order.
    QVERIFY(qAbs(g.totalCurve[i].y() - g.yOfDb(sum)) < 1e-3);

    const QVector<QPointF> before = g.bandCurves[4];
    // setBypass(127) leaves each band's own curve as it was. Yet the total then equals the cut
    // response alone, checked at every 40th point.
    g.setBypass(127);
    QCOMPARE(g.bandCurves[4], before);
    for (int k = 0; k < DPeqDrawView::CurvePoints; k += 40)
        QVERIFY(qAbs(g.totalCurve[k].y() - g.yOfDb(g.cutResponse(Probe::curveFrequency(k)))) < 1e-3);
}

namespace {

// Changes a graph may go through after its curves were drawn; each must show
// in the curves as if the graph had been drawn afresh with it.
using GraphChange = void (*)(Probe &);
// Each entry is applied both to a graph already drawn and to one first drawn after it. The row
// index picks the entry, so the names in curvesFollowEveryChange_data must stay in the same order.
const GraphChange graphChanges[] = {
    [](Probe &g) { g.setBand(3, 7.5f, 4.0f, 800, BandPeaking, 0); },
    [](Probe &g) { g.setBand(3, -6.0f, 9.0f, 800, BandPeaking, 0); },
    [](Probe &g) { g.setBand(3, -6.0f, 4.0f, 950, BandPeaking, 0); },
    [](Probe &g) { g.setBand(3, -6.0f, 4.0f, 800, BandHighShelf, 0); },
    [](Probe &g) { g.setBand(3, -6.0f, 4.0f, 800, BandPeaking, 1); },
    [](Probe &g) {
        // Writing bands[6] directly goes round setBand, so only the later setSelectedItem gives
        // the graph a chance to refresh.
        g.bands[6].gain = 9.0f;  // written in place, then any refresh
        g.setSelectedItem(6);
    },
    [](Probe &g) { g.setBypass(127); },
    [](Probe &g) { g.setLcut(150, CutButterworth, 4, 0); },
    [](Probe &g) {
        // Two calls on the same high cut, where the second changes only the slope.
        g.setHcut(5000, CutLinkwitzRiley, 2, 0);
        g.setHcut(5000, CutLinkwitzRiley, 8, 0);
    },
    [](Probe &g) {
        g.setLcut(150, CutBessel, 3, 0);
        // The same values again, then off 1 switches the cut out.
        g.setLcut(150, CutBessel, 3, 1);
    },
    [](Probe &g) { g.setGainAxis(20, -30); },
    [](Probe &g) { g.setFreqAxis(16000, 30); },
    [](Probe &g) { g.resize(800, 250); },
    [](Probe &g) {
        // With five bands, the result must match a graph given five bands from the start.
        g.setBandCount(5);
        g.setSelectedItem(2);
    },
    [](Probe &g) {
        g.setBandCount(5);
        // Band 7 changes while it is not counted. Once the count comes back, its curve must show
        // the new gain.
        g.bands[7].gain = 6.0f;  // changed while not counted
        g.setBandCount(9);
        g.setSelectedItem(7);
    },
    [](Probe &g) {
        // With autoUpdate off in between, two changes are stored without a redraw. Both must show
        // once it is turned back on.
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
    // A compile-time check that each change has a row name, so adding a lambda without a name
    // fails to build.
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
    // drawn is shown with autoUpdate on before setBands, so it redraws at every setter.
    setUpLikeWindow(drawn);
    setBands(drawn);
    graphChanges[change](drawn);

    // Given every value and the change before it is drawn for the first time.
    Probe anew;
    // anew keeps autoUpdate off through all the setters, so its first curves come from the final
    // values only.
    configureLikeWindow(anew);
    setBands(anew);
    graphChanges[change](anew);
    // anew copies drawn's final size, including the resize of the "size" row, before autoUpdate is
    // turned on.
    anew.resize(drawn.size());
    anew.setAutoUpdate(true);
    anew.show();
    // A pixmap exists, so the image comparison below is not between two empty images.
    QVERIFY(!anew.shownPixmap.isNull());

    QCOMPARE(drawn.totalCurve, anew.totalCurve);
    // All MaxBands curves are compared, so uncounted bands must match too, whether empty or not.
    for (int b = 0; b < DPeqDrawView::MaxBands; ++b)
        QCOMPARE(drawn.bandCurves[b], anew.bandCurves[b]);
    QCOMPARE(drawn.shownPixmap.toImage(), anew.shownPixmap.toImage());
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
    // Both ends lie beyond the 20..20000 axis, so each clamps to the axis.
    g.setLcutRange(30000, 5);
    QCOMPARE(g.lcutFreqMax, 20000u);
    QCOMPARE(g.lcutFreqMin, 20u);
    // Both ends lie inside the axis, so they are kept as given.
    g.setBandFreqRange(1000, 50);
    QCOMPARE(g.bandFreqMax, 1000u);
    QCOMPARE(g.bandFreqMin, 50u);

    g.setGainAxis(10.7f, -20.9f);  // truncated toward zero, gain range re-clamped
    QCOMPARE(g.gainAxisMax, 10);
    QCOMPARE(g.gainAxisMin, -20);
    QCOMPARE(g.gainMax, 10.0f);
    // gainMin of -12 already lies inside -20, so only gainMax moves, from 12 to 10.
    QCOMPARE(g.gainMin, -12.0f);

    // 40 is clamped to 31; going back down to 9 needs no clamping.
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
    // For equal or reversed ends, only the order max > min is checked, not which values are
    // chosen.
    g.setFreqAxis(50, 50);
    QVERIFY(g.freqAxisMax > g.freqAxisMin);
    g.setFreqAxis(10, 20);
    QVERIFY(g.freqAxisMax > g.freqAxisMin);
}

void TestEqGraph::sliderMapping_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("freq");

    // The rows fit 20 × 1000^(pos/1000) rounded to the nearest hertz: pos 500 gives 632.46 → 632,
    // and pos 900 gives 10023.7 → 10024. Positions outside 0..1000 give the range ends.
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
    // Returns the new frequency and stores it in the cut. The low and high cut are held to the
    // same mapping.
    QCOMPARE(g.setLcutFromSlider(pos, 1000), freq);
    QCOMPARE(g.lowCut.freq, uint(freq));
    QCOMPARE(g.setHcutFromSlider(pos, 1000), freq);
    QCOMPARE(g.highCut.freq, uint(freq));

    // The inverse: 1000 Hz (no slider position gives it) sits at 566.32.
    g.setLcut(1000, CutButterworth, 2, 0);
    // ln(1000/20) / ln(20000/20) × 1000 = 3.912 / 6.908 × 1000 ≈ 566.32. The position is
    // fractional because integer positions only give nearby frequencies.
    QVERIFY(qAbs(g.lcutSliderPos(1000) - 566.32) < 0.01);
    g.setHcut(1000, CutButterworth, 2, 0);
    QVERIFY(qAbs(g.hcutSliderPos(1000) - 566.32) < 0.01);
    // A cut at 0 Hz sits at the minimum, not at minus infinity.
    g.setLcut(0, CutButterworth, 2, 0);
    // The log of 0 would be minus infinity, so 0 Hz must come out as position 0.
    QCOMPARE(g.lcutSliderPos(1000), 0.0);
    g.setHcut(0, CutButterworth, 2, 0);
    QCOMPARE(g.hcutSliderPos(1000), 0.0);
    // Equal range ends divide by nothing.
    g.setLcutRange(500, 500);
    // With the range 500..500 the log span is zero: the position must stay finite, and any slider
    // position gives 500 Hz.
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
        // Neighbouring positions differ by the factor 1000^(1/1000) ≈ 1.00693, a step under 1 Hz
        // below about 145 Hz (1 / 0.00693). There two positions can round to one frequency, so the
        // way back may land on the other one.
        const int f = g.setLcutFromSlider(pos, 1000);
        // The position is truncated, not rounded, and the round trip must survive that.
        const int back = int(g.lcutSliderPos(1000));
        QCOMPARE(g.setLcutFromSlider(back, 1000), f);
        if (f >= 150)  // above ~145 Hz every position has a frequency of its own
            QCOMPARE(back, pos);
        const int hf = g.setHcutFromSlider(pos, 1000);
        QCOMPARE(g.setHcutFromSlider(int(g.hcutSliderPos(1000)), 1000), hf);
    }
    // A frequency no position gives settles after one trip.
    g.setLcut(1000, CutButterworth, 2, 0);
    // 1000 Hz lies between positions. The first trip moves it to a position's frequency, and the
    // second keeps that frequency.
    const int f1 = g.setLcutFromSlider(int(g.lcutSliderPos(1000)), 1000);
    const int f2 = g.setLcutFromSlider(int(g.lcutSliderPos(1000)), 1000);
    QCOMPARE(f2, f1);
    // Within 5 Hz, since at 1000 Hz one position step is about 7 Hz.
    QVERIFY(qAbs(f1 - 1000) < 5);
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
    // The case numbers follow the order of the names in hostileValues_data.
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
        // setBand is also called for indices beyond the clamped count of 31.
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
    // Selecting band 3 and repainting makes the graph work out and paint its curves with the
    // hostile values in place.
    g.setSelectedItem(3);
    g.repaint();

    // Curve sizes and finiteness are checked only while some band is counted and the frequency
    // scale is positive.
    if (g.bandCount && g.pxPerLnHz > 0) {
        QCOMPARE(g.totalCurve.size(), int(DPeqDrawView::CurvePoints));
        QVERIFY(allFinite(g.totalCurve));
        for (int b = 0; b < g.bandCount; ++b)
            QVERIFY(allFinite(g.bandCurves[b]));
    }
    // Rows 0, 1, 2 and 6 (Q 0, Q negative, F 0, type 200) must give band 3 a curve at the y of 0
    // dB at every point.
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
    // The drags are skipped when the widget is 100 px wide or less, as in the 30 x 15 row.
    if (g.width() > 100) {
        dragBy(g, QPoint(g.width() / 2, g.height() / 2), 30, 10, Qt::LeftButton);
        dragBy(g, QPoint(g.width() / 2, g.height() / 2), 30, 0, Qt::RightButton);
    }
    // Whatever the drags emitted must carry a band index in 0..30 and a finite third argument.
    for (const QList<QVariant> &args : gqf) {
        QVERIFY(args.at(0).toInt() >= 0 && args.at(0).toInt() < 31);
        QVERIFY(std::isfinite(args.at(2).toFloat()));
    }
}

void TestEqGraph::signalsBySignature()
{
    // The equaliser window connects by signature: names, types and order.
    const QMetaObject &mo = DPeqDrawView::staticMetaObject;
    QCOMPARE(QByteArray(mo.className()), QByteArray("DPeqDrawView"));
    // methodOffset skips the inherited methods, so exactly five are declared by the class itself,
    // in this order.
    const int o = mo.methodOffset();
    QCOMPARE(mo.methodCount() - o, 5);
    QCOMPARE(mo.method(o + 0).methodSignature(), QByteArray("sigGQF(int,float,float,uint)"));
    QCOMPARE(mo.method(o + 1).methodSignature(), QByteArray("sigLcut(uint)"));
    QCOMPARE(mo.method(o + 2).methodSignature(), QByteArray("sigHcut(uint)"));
    QCOMPARE(mo.method(o + 3).methodSignature(), QByteArray("sigSizeChange()"));
    QCOMPARE(mo.method(o + 4).methodSignature(), QByteArray("onTimeMouve()"));
    // The slot keeps this exact spelling, and its access must stay protected.
    QCOMPARE(mo.method(o + 4).access(), QMetaMethod::Protected);
}

QTEST_MAIN(TestEqGraph)
#include "tst_eqgraph.moc"
