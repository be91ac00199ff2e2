// The second response chart: responses, mappings, clamps and hostile values,
// press and drag, stepping through piled markers, and its pictures (written
// as PNG files to a folder under the temporary directory for a person to
// look at).
#include <QtTest>

#include <QDir>
#include <cmath>
#include <cstring>

#include "chartview.h"
#include "screenratio.h"

namespace {

// The chart's internals, at the screen ratio the test chooses (0: the
// screen's own).
class Probe : public ScreenRatio<Chartview>
{
public:
    using Chartview::bandColors;
    using Chartview::bandCurve;
    using Chartview::bandResponse;
    using Chartview::computeBandCurve;
    using Chartview::computeTotalCurve;
    using Chartview::cutResponse;
    using Chartview::gridPixmap;
    using Chartview::highCutRect;
    using Chartview::lowCutQs;
    using Chartview::lowCutRect;
    using Chartview::markerRects;
    using Chartview::plotBottom;
    using Chartview::pxPerDb;
    using Chartview::pxPerLnHz;
    using Chartview::readoutText;
    using Chartview::shownPixmap;
    using Chartview::totalCurve;
    using Chartview::workPixmap;
    using Chartview::zeroDbY;
};

// Resizes a hidden chart and delivers the resize, as showing it would.
void sizeChart(Chartview &chart, int width, int height)
{
    chart.resize(qMax(width, 0), qMax(height, 0));
    QResizeEvent event(QSize(width, height), QSize());
    QCoreApplication::sendEvent(&chart, &event);
    chart.setAttribute(Qt::WA_PendingResizeEvent, false);
}

// Every band at 1 kHz, 0 dB, Q 1, peaking; the cuts at 20 Hz and 20 kHz
// without sections.
ChartParams flatParams(int bandCount)
{
    ChartParams p{};
    for (int i = 0; i < 31; ++i) {
        p.freq[i] = 1000;
        p.q[i] = 1;
    }
    p.lowCutFreq = 20;
    p.highCutFreq = 20000;
    p.bandCount = bandCount;
    return p;
}

void setBand(ChartParams &p, int i, float freq, float gain, float q, int type = 0)
{
    p.freq[i] = freq;
    p.gain[i] = gain;
    p.q[i] = q;
    p.type[i] = type;
}

// A typical nine-band set: a low shelf, seven peaking bands, a high shelf,
// a 24 dB low cut and a 12 dB high cut.
ChartParams typicalParams()
{
    ChartParams p = flatParams(9);
    setBand(p, 0, 60, 4, 0.8f, Chartview::ShelfType);
    setBand(p, 1, 120, -3, 2);
    setBand(p, 2, 300, 2.5f, 1.4f);
    setBand(p, 3, 800, -6, 4);
    setBand(p, 4, 9000, -4, 0.7f, Chartview::ShelfType);
    setBand(p, 5, 3000, 5, 3);
    setBand(p, 6, 6000, -2, 1);
    setBand(p, 7, 1600, 3, 5);
    setBand(p, 8, 14000, 2, 2);
    p.lowCutFreq = 30;
    p.lowCutType = 6;
    p.highCutFreq = 16000;
    p.highCutType = 1;
    return p;
}

void mouse(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void press(QWidget *w, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonPress, pos, button, button);
    mouse(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

bool finite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y()) && qAbs(p.x()) <= 1e6 && qAbs(p.y()) <= 1e6;
}

bool finite(const QRectF &r)
{
    return finite(r.topLeft()) && finite(r.bottomRight());
}

bool allFinite(const QList<QPointF> &points)
{
    return std::all_of(points.begin(), points.end(), [](const QPointF &p) { return finite(p); });
}

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool isGreen(QRgb c)
{
    return qGreen(c) > 150 && qRed(c) < 100 && qBlue(c) < 100;
}

QString lookPath(const QString &name)
{
    const QString dir = QDir::tempPath() + QStringLiteral("/chartview-look");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

} // namespace

Q_DECLARE_METATYPE(ChartParams)

class ChartviewTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void geometry();
    void bandResponse_data();
    void bandResponse();
    void cutSections_data();
    void cutSections();
    void sumOfBandsAndCuts();
    void mappings_data();
    void mappings();
    void sliderAndPixelMappings();
    void ranges_data();
    void ranges();
    void hostileParams_data();
    void hostileParams();
    void indexesAreChecked();
    void smallCharts_data();
    void smallCharts();
    void drag_data();
    void drag();
    void overlappingMarkers_data();
    void overlappingMarkers();
    void pileAfterChanges_data();
    void pileAfterChanges();
    void readout_data();
    void readout();
    void pictures();
    void screenResolution();
    void followsTheScreenRatio();
};

void ChartviewTest::init()
{
    // The selection is one value shared by every chart.
    Chartview().setSelectedItem(-1);
}

void ChartviewTest::geometry()
{
    Probe chart;
    QVERIFY(chart.gridPixmap.isNull());  // nothing drawn before the first resize
    chart.setParams(typicalParams());
    QVERIFY(chart.shownPixmap.isNull());

    QSignalSpy range(&chart, &Chartview::RangeChange);
    QSignalSpy size(&chart, &Chartview::sizeChange);
    sizeChart(chart, 670, 210);
    QCOMPARE(range.count(), 1);
    QCOMPARE(size.count(), 1);
    QCOMPARE(chart.plotLeftEdge(), 25);
    QCOMPARE(chart.plotRightEdge(), 655);
    QCOMPARE(chart.plotBottom, 190);
    QVERIFY(qAbs(chart.zeroDbY - (15 + 175.0 / 3)) < 1e-4);
    QVERIFY(!chart.shownPixmap.isNull());
}

void ChartviewTest::bandResponse_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("q");
    QTest::addColumn<float>("freq");
    QTest::addColumn<float>("f");
    QTest::addColumn<float>("expected");
    QTest::addColumn<float>("tolerance");

    QTest::newRow("peaking +6 at centre") << 2 << 0 << 6.0f << 1.0f << 1000.0f << 1000.0f << 6.0f << 1e-4f;
    QTest::newRow("peaking -12 narrow at centre") << 7 << 0 << -12.0f << 8.0f << 63.0f << 63.0f << -12.0f << 1e-4f;
    QTest::newRow("peaking far below") << 3 << 0 << 6.0f << 4.0f << 5000.0f << 20.0f << 0.0f << 0.01f;
    QTest::newRow("low shelf half at F") << 0 << 127 << 6.0f << 0.7f << 1000.0f << 1000.0f << 3.0f << 1e-4f;
    QTest::newRow("low shelf full well below") << 0 << 127 << 6.0f << 0.7f << 1000.0f << 20.0f << 6.0f << 0.01f;
    QTest::newRow("high shelf half at F") << 4 << 127 << -8.0f << 1.0f << 2000.0f << 2000.0f << -4.0f << 1e-4f;
    QTest::newRow("high shelf full well above") << 4 << 127 << -8.0f << 1.0f << 200.0f << 20000.0f << -8.0f << 0.01f;
    QTest::newRow("127 on band 2 is peaking") << 2 << 127 << 6.0f << 0.7f << 1000.0f << 1000.0f << 6.0f << 1e-4f;
    QTest::newRow("other code on band 0 is peaking") << 0 << 1 << 6.0f << 0.7f << 1000.0f << 1000.0f << 6.0f << 1e-4f;
    QTest::newRow("0 dB shelf is flat") << 0 << 127 << 0.0f << 1.0f << 1000.0f << 100.0f << 0.0f << 1e-6f;
    // Q of 0 or below: the maths takes a small floor instead; at its centre a
    // peaking band still shows its gain.
    QTest::newRow("Q 0 at centre") << 1 << 0 << 6.0f << 0.0f << 1000.0f << 1000.0f << 6.0f << 1e-3f;
    QTest::newRow("Q -1 low shelf half at F") << 0 << 127 << 6.0f << -1.0f << 1000.0f << 1000.0f << 3.0f << 1e-3f;
}

void ChartviewTest::bandResponse()
{
    QFETCH(int, band);
    QFETCH(int, type);
    QFETCH(float, gain);
    QFETCH(float, q);
    QFETCH(float, freq);
    QFETCH(float, f);
    QFETCH(float, expected);
    QFETCH(float, tolerance);
    Probe chart;
    ChartParams p = flatParams(9);
    setBand(p, band, freq, gain, q, type);
    chart.setParams(p);
    const float d = chart.bandResponse(band, f);
    QVERIFY2(qAbs(d - expected) <= tolerance, qPrintable(QString::number(d, 'g', 9)));
}

void ChartviewTest::cutSections_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("expected");  // dB at the corner: 20 log10 of each section's Q

    QTest::newRow("0: no section") << 0 << 0.0;
    QTest::newRow("1: 0.707") << 1 << -3.0116;
    QTest::newRow("3: 0.5") << 3 << -6.0206;
    QTest::newRow("4: 1.306, 0.5412") << 4 << -3.0140;
    QTest::newRow("7: 2.536, 0.9, 0.601, 0.51") << 7 << -3.1033;
    QTest::newRow("8: four of 0.577") << 8 << -19.1059;
    QTest::newRow("9: 0.5412, 1.306 twice") << 9 << -6.0280;
}

void ChartviewTest::cutSections()
{
    QFETCH(int, type);
    QFETCH(double, expected);
    for (int which = 0; which < 2; ++which) {
        Probe chart;
        sizeChart(chart, 670, 210);
        ChartParams p = flatParams(0);
        (which == 0 ? p.lowCutFreq : p.highCutFreq) = 1000;
        (which == 0 ? p.lowCutType : p.highCutType) = type;
        chart.setParams(p);
        const QString where = which == 0 ? QStringLiteral("low cut") : QStringLiteral("high cut");
        QVERIFY2(qAbs(chart.cutResponse(1000) - expected) < 1e-3,
                 qPrintable(where + QStringLiteral(": %1").arg(chart.cutResponse(1000))));
        if (type == 0)
            continue;
        // A decade away on the stop side each section falls by about 40 dB.
        const float away = which == 0 ? chart.cutResponse(100) : chart.cutResponse(10000);
        QVERIFY2(away < -39.0f * (type >= 7 ? 4 : type >= 4 ? 2 : 1), qPrintable(where));
        // Switched off, the cut leaves the curve until the next full redraw.
        which == 0 ? chart.setLowCutEnabled(false) : chart.setHighCutEnabled(false);
        QCOMPARE(chart.cutResponse(1000), 0.0f);
        chart.setBypass(false);  // a full redraw
        QVERIFY(qAbs(chart.cutResponse(1000) - expected) < 1e-3);
    }
    // An unknown code leaves the sections as they were.
    Probe chart;
    chart.setLowCutType(7);
    chart.setLowCutType(10);
    chart.applyLowCutType(-1);
    QCOMPARE(QList<float>(chart.lowCutQs, chart.lowCutQs + 4), (QList<float>{2.536f, 0.9f, 0.601f, 0.51f}));
}

void ChartviewTest::sumOfBandsAndCuts()
{
    Probe chart;
    sizeChart(chart, 670, 210);
    const ChartParams p = typicalParams();
    chart.setParams(p);

    // Band curve: 245 points from about 19.7 Hz, the last five at 20 kHz.
    chart.computeBandCurve(3);
    QCOMPARE(chart.bandCurve.size(), 245);
    QVERIFY(chart.bandCurve.first().x() < chart.plotLeftEdge());
    for (int k = 240; k < 245; ++k)
        QVERIFY(qAbs(chart.bandCurve[k].x() - chart.freqToPixel(20000)) < 1e-3);

    // Total curve: 717 points from about 20.3 Hz to about 19970 Hz, each the
    // sum of the nine bands and both cuts at its frequency.
    chart.computeTotalCurve();
    QCOMPARE(chart.totalCurve.size(), 717);
    for (int k : {27, 150, 400, 743}) {
        const float f = 15.625f * float(1 << (k / 72)) * std::pow(2.0f, float(k % 72) / 72.0f);
        float sum = chart.cutResponse(f);
        for (int b = 0; b < 9; ++b)
            sum += chart.bandResponse(b, f);
        const QPointF expected = chart.pointOf(f, sum);
        const QPointF pt = chart.totalCurve[k - 27];
        QVERIFY2(qAbs(expected.x() - pt.x()) < 1e-3 && qAbs(expected.y() - pt.y()) < 1e-3,
                 qPrintable(QString::number(k)));
    }
    QVERIFY(qAbs(chart.totalCurve.first().x() - chart.freqToPixel(20.27f)) < 0.05);
    QVERIFY(qAbs(chart.totalCurve.last().x() - chart.freqToPixel(19963.0f)) < 0.05);
}

void ChartviewTest::mappings_data()
{
    QTest::addColumn<float>("hz");
    QTest::addColumn<float>("dB");
    QTest::addColumn<QPointF>("expected");

    // 670 x 210: plot from x 25 to 655 (three decades), y 15 (+12 dB) to 190 (-24 dB).
    QTest::newRow("20 Hz, +12 dB") << 20.0f << 12.0f << QPointF(25, 15);
    QTest::newRow("20 kHz, -24 dB") << 20000.0f << -24.0f << QPointF(655, 190);
    QTest::newRow("200 Hz, 0 dB") << 200.0f << 0.0f << QPointF(235, 15 + 175.0 / 3);
    QTest::newRow("2 kHz, -12 dB") << 2000.0f << -12.0f << QPointF(445, 15 + 175.0 * 2 / 3);
    // 0 Hz and below are taken as 1 Hz: left of the plot, but finite.
    QTest::newRow("0 Hz") << 0.0f << 0.0f << QPointF(25 - std::log(20.0) * 210 / std::log(10.0), 15 + 175.0 / 3);
}

void ChartviewTest::mappings()
{
    QFETCH(float, hz);
    QFETCH(float, dB);
    QFETCH(QPointF, expected);
    Probe chart;
    sizeChart(chart, 670, 210);
    const QPointF p = chart.pointOf(hz, dB);
    QVERIFY2(qAbs(p.x() - expected.x()) < 1e-3 && qAbs(p.y() - expected.y()) < 1e-3,
             qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    QCOMPARE(chart.freqToPixel(hz), float(p.x()));

    // Back from pixels with the constant 2.71828 (not e): a shade low, by
    // 1 - 2.71828^ln(f) / f, about 6.6e-7 per unit of ln f.
    if (hz >= 20) {
        const float back = chart.pixelToFreq(float(p.x()));
        const double bias = std::pow(2.71828, std::log(double(hz))) / hz;
        QVERIFY2(qAbs(back / hz - bias) < 2e-6, qPrintable(QString::number(back, 'g', 9)));
        QVERIFY(back < hz);
    }
}

void ChartviewTest::sliderAndPixelMappings()
{
    Probe chart;
    sizeChart(chart, 670, 210);
    chart.setParams(flatParams(1));

    // Only while a cut is selected.
    QCOMPARE(chart.setCutFreqFromSlider(0, 500), 0);
    chart.setCutFreqFromPixel(0, 300);
    chart.setCutFreq(0, 500);
    QCOMPARE(chart.copyParams().lowCutFreq, 20.0f);

    chart.setSelectedItem(Chartview::LowCutItem);
    const QList<QPair<int, int>> worked{{0, 20}, {1000, 20000}, {500, 632}, {250, 112}, {1, 20}};
    for (const auto &[pos, hz] : worked) {
        QCOMPARE(chart.setCutFreqFromSlider(0, pos), hz);
        QCOMPARE(chart.copyParams().lowCutFreq, float(hz));
    }
    QCOMPARE(chart.setCutFreqFromSlider(1, 1000), 20000);  // the high cut, while the low cut is selected
    QCOMPARE(chart.setCutFreqFromSlider(2, 500), 0);
    QCOMPARE(chart.setCutFreqFromSlider(0, 5000), 20000);  // positions beyond the ends are held at them
    QCOMPARE(chart.setCutFreqFromSlider(0, -3), 20);

    // Round trip: a position, its frequency and back. Both ways truncate, and
    // the frequency to whole hertz, so the position comes back at most one
    // step lower from 200 Hz up, and below that at a position of the same
    // frequency give or take a hertz.
    for (int pos : {0, 1, 2, 100, 333, 500, 777, 999, 1000}) {
        const int hz = chart.setCutFreqFromSlider(0, pos);
        const int back = chart.cutSliderPosition(0);
        const QString what = QStringLiteral("%1 (%2 Hz) -> %3").arg(pos).arg(hz).arg(back);
        QVERIFY2(back <= pos, qPrintable(what));
        if (hz >= 200)
            QVERIFY2(back >= pos - 1, qPrintable(what));
        else
            QVERIFY2(qAbs(chart.setCutFreqFromSlider(0, back) - hz) <= 1, qPrintable(what));
    }
    QCOMPARE(chart.cutSliderPosition(5), -1);

    // A pixel gives the frequency under it, truncated to whole hertz; the
    // ends give 20 Hz and 20 kHz.
    for (int x : {26, 100, 381, 654}) {
        chart.setCutFreqFromPixel(1, x);
        const float hz = chart.copyParams().highCutFreq;
        QVERIFY2(chart.freqToPixel(hz) <= x + 1e-3f && x < chart.freqToPixel(hz + 1) + 1e-3f,
                 qPrintable(QStringLiteral("%1: %2 Hz").arg(x).arg(hz)));
    }
    chart.setCutFreqFromPixel(1, 3);
    QCOMPARE(chart.copyParams().highCutFreq, 20.0f);
    chart.setCutFreqFromPixel(1, 700);
    QCOMPARE(chart.copyParams().highCutFreq, 20000.0f);
}

void ChartviewTest::ranges_data()
{
    QTest::addColumn<int>("which");  // 0 band range, 1 low cut, 2 high cut
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("expectedMin");
    QTest::addColumn<int>("expectedMax");

    // The band range is first set to 100..10000.
    QTest::newRow("band: min below 20 sets only min") << 0 << 10 << 30000 << 20 << 10000;
    QTest::newRow("band: max above 20 kHz sets only max") << 0 << 200 << 30000 << 100 << 20000;
    QTest::newRow("band: both") << 0 << 300 << 5000 << 300 << 5000;
    QTest::newRow("band: min above max changes nothing") << 0 << 5000 << 300 << 100 << 10000;
    QTest::newRow("band: empty range changes nothing") << 0 << 300 << 300 << 100 << 10000;
    QTest::newRow("low cut: min below the band range") << 1 << 50 << 500 << 100 << 20000;
    QTest::newRow("low cut: max above the band range") << 1 << 200 << 12000 << 20 << 10000;
    QTest::newRow("low cut: both") << 1 << 200 << 800 << 200 << 800;
    QTest::newRow("low cut: reversed changes nothing") << 1 << 800 << 200 << 20 << 20000;
    QTest::newRow("high cut: both") << 2 << 1000 << 8000 << 1000 << 8000;
    QTest::newRow("high cut: negative min") << 2 << -5 << 0 << 100 << 20000;
}

void ChartviewTest::ranges()
{
    QFETCH(int, which);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, expectedMin);
    QFETCH(int, expectedMax);
    Probe chart;
    sizeChart(chart, 670, 210);
    chart.setFreqRange(100, 10000);
    if (which == 0)
        chart.setFreqRange(min, max);
    else if (which == 1)
        chart.setLowCutRange(min, max);
    else
        chart.setHighCutRange(min, max);

    // The range shows in what the setters store for values beyond both ends.
    ChartParams p = flatParams(1);
    chart.setParams(p);
    chart.setSelectedItem(0);
    int lo, hi;
    if (which == 0) {
        chart.setSelectedFreq(1);
        lo = int(chart.copyParams().freq[0]);
        chart.setSelectedFreq(1e9f);
        hi = int(chart.copyParams().freq[0]);
    } else {
        chart.storeCutFreq(which - 1, -100);
        lo = int(which == 1 ? chart.copyParams().lowCutFreq : chart.copyParams().highCutFreq);
        chart.storeCutFreq(which - 1, 1 << 30);
        hi = int(which == 1 ? chart.copyParams().lowCutFreq : chart.copyParams().highCutFreq);
    }
    QCOMPARE(lo, expectedMin);
    QCOMPARE(hi, expectedMax);
}

void ChartviewTest::hostileParams_data()
{
    QTest::addColumn<ChartParams>("block");
    QTest::addColumn<int>("expectedCount");

    ChartParams p = typicalParams();
    p.bandCount = 40;
    QTest::newRow("bandCount 40") << p << 31;
    p.bandCount = -5;
    QTest::newRow("bandCount -5") << p << -1;
    p = typicalParams();
    p.q[3] = 0;
    p.freq[5] = 0;
    p.lowCutFreq = 0;
    QTest::newRow("Q 0 and F 0") << p << 9;
    p = typicalParams();
    p.q[0] = -1;
    p.freq[2] = -300;
    p.highCutFreq = -5;
    p.lowCutFreq = 1e9f;
    QTest::newRow("negative Q and F, far cut") << p << 9;
    p = typicalParams();
    p.gain[1] = std::numeric_limits<float>::quiet_NaN();
    p.gain[2] = std::numeric_limits<float>::infinity();
    p.gain[3] = 1e30f;
    p.q[4] = std::numeric_limits<float>::infinity();
    p.freq[6] = std::numeric_limits<float>::quiet_NaN();
    p.highCutFreq = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("NaN and infinities") << p << 9;
}

void ChartviewTest::hostileParams()
{
    QFETCH(ChartParams, block);
    QFETCH(int, expectedCount);
    Probe chart;
    sizeChart(chart, 670, 210);
    chart.setParams(block);

    // bandCount is held to -1..31 and the frequencies of the bands in use
    // to the band range (NaN to its low end); everything else is stored as
    // given.
    const ChartParams stored = chart.copyParams();
    QCOMPARE(stored.bandCount, expectedCount);
    for (int i = 0; i < 31; ++i) {
        float f = block.freq[i];
        if (i < expectedCount)
            f = std::isnan(f) ? 20.0f : qBound(20.0f, f, 20000.0f);
        QVERIFY2(sameBits(stored.freq[i], f), qPrintable(QString::number(i)));
        QVERIFY(sameBits(stored.gain[i], block.gain[i]) && sameBits(stored.q[i], block.q[i]));
    }
    QVERIFY(sameBits(stored.lowCutFreq, block.lowCutFreq) && sameBits(stored.highCutFreq, block.highCutFreq));

    // Curves, markers and hit boxes stay finite; each band in use is drawn
    // in a colour of its own.
    chart.computeTotalCurve();
    QVERIFY(allFinite(chart.totalCurve));
    for (int i = 0; i < qMax(expectedCount, 0); ++i) {
        chart.computeBandCurve(i);
        QVERIFY2(allFinite(chart.bandCurve), qPrintable(QString::number(i)));
        QVERIFY(finite(chart.markerRects[i]) && !chart.markerRects[i].isEmpty());
        QVERIFY(chart.bandColors[i].isValid());
        for (int j = 0; j < i; ++j)
            QVERIFY(chart.bandColors[i] != chart.bandColors[j]);
    }
    QVERIFY(finite(chart.lowCutRect) && finite(chart.highCutRect));
    // With no bands no cut marker is drawn, so none can be hit.
    QCOMPARE(chart.lowCutRect.isEmpty(), expectedCount < 0);

    // Selecting and dragging the bands of the set gives finite values.
    QList<GEQ_Param> sent;
    connect(&chart, &Chartview::valueChange, &chart, [&](GEQ_Param v) { sent.append(v); });
    for (int i = 0; i < qBound(0, expectedCount, 9); ++i) {
        const QPoint at = chart.markerRects[i].center().toPoint();
        mouse(&chart, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        mouse(&chart, QEvent::MouseMove, at + QPoint(4, 0), Qt::NoButton, Qt::RightButton);
        mouse(&chart, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    }
    for (const GEQ_Param &v : sent)
        QVERIFY(std::isfinite(v.Q) && v.Q >= 0.3f && v.Q <= 15.0f && v.F >= 20 && v.F <= 20000);
}

void ChartviewTest::indexesAreChecked()
{
    Probe chart;
    sizeChart(chart, 670, 210);
    chart.setParams(typicalParams());
    const ChartParams initial = chart.copyParams();
    const QByteArray before(reinterpret_cast<const char *>(&initial), sizeof initial);
    auto unchanged = [&] {
        const ChartParams now = chart.copyParams();
        return QByteArray(reinterpret_cast<const char *>(&now), sizeof now) == before;
    };
    for (int index : {-1, -100, 9, 31, 1000}) {
        chart.setBandFreq(index, 500);
        chart.updateBandCurve(index);
        QVERIFY2(unchanged(), qPrintable(QString::number(index)));
    }
    for (int index : {-1, 5, 31})
        chart.setBandType(index, 127);
    for (int which : {-1, 2, 100})
        chart.storeCutFreq(which, 500);
    QVERIFY(unchanged());
    QCOMPARE(chart.bandType(-1), -1);
    QCOMPARE(chart.bandType(31), -1);
    QCOMPARE(chart.bandType(0), 127);

    // Selections that are not an item become none; a band beyond the count
    // and a cut take no band setter.
    for (int item : {-7, 31, 150, 255}) {
        chart.setSelectedItem(item);
        QCOMPARE(chart.currentItem(), -1);
    }
    for (int item : {-1, 20, int(Chartview::LowCutItem)}) {
        chart.setSelectedItem(item);
        chart.setSelectedGain(9);
        chart.setSelectedQ(9);
        chart.setSelectedFreq(9999);
        QVERIFY2(unchanged(), qPrintable(QString::number(item)));
    }
    chart.setSelectedItem(3);
    chart.setCutFreq(0, 500);
    QVERIFY(unchanged());
}

void ChartviewTest::smallCharts_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("40 pixels wide") << QSize(40, 210);
    QTest::newRow("35 pixels high") << QSize(670, 35);
    QTest::newRow("10 x 10") << QSize(10, 10);
    QTest::newRow("0 x 0") << QSize(0, 0);
    QTest::newRow("never resized") << QSize(-1, -1);
}

void ChartviewTest::smallCharts()
{
    QFETCH(QSize, size);
    Probe chart;
    if (size.width() >= 0)
        sizeChart(chart, size.width(), size.height());
    chart.setParams(typicalParams());
    QList<GEQ_Param> sent;
    connect(&chart, &Chartview::valueChange, &chart, [&](GEQ_Param v) { sent.append(v); });

    // A selection and its setters redraw over whatever pictures there are.
    chart.setSelectedItem(2);
    chart.setSelectedGain(3);
    chart.setBandType(0, 0);
    chart.setSelectedItem(Chartview::HighCutItem);
    const int hz = chart.setCutFreqFromSlider(1, 500);
    QVERIFY(hz >= 20 && hz <= 20000);
    const int pos = chart.cutSliderPosition(1);
    QVERIFY(pos >= -1 && pos <= 1000);
    for (float x : {-100.0f, 0.0f, 25.0f, 30.0f, 1e6f}) {
        const float f = chart.pixelToFreq(x);
        QVERIFY2(std::isfinite(f) && f > 0, qPrintable(QString::number(x)));
    }
    QVERIFY(finite(chart.pointOf(1000, 0)));

    // Presses on the markers and beside them, and drags to anywhere, give
    // finite, clamped values.
    chart.setSelectedItem(-1);
    QList<QPoint> presses{QPoint(0, 0), QPoint(20, 20)};
    for (const QRectF &box : {chart.markerRects[0], chart.markerRects[4], chart.lowCutRect, chart.highCutRect})
        if (!box.isEmpty())
            presses.append(box.center().toPoint());
    for (const QPoint at : presses) {
        for (const QPoint to : {QPoint(-50, 500), QPoint(900, -40)}) {
            for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
                mouse(&chart, QEvent::MouseButtonPress, at, b, b);
                mouse(&chart, QEvent::MouseMove, to, Qt::NoButton, b);
                mouse(&chart, QEvent::MouseButtonRelease, to, b, Qt::NoButton);
            }
        }
    }
    if (size.width() >= 40 && size.height() >= 35)
        QVERIFY(!sent.isEmpty());
    for (const GEQ_Param &v : sent)
        QVERIFY(std::isfinite(v.G) && qAbs(v.G) <= 12 && std::isfinite(v.Q) && v.F >= 20 && v.F <= 20000);
    chart.computeTotalCurve();
    QVERIFY(allFinite(chart.totalCurve));
    if (size.width() > 0 && size.height() > 0)
        QCOMPARE(chart.grab().size(), size);
}

void ChartviewTest::drag_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("pressButton");
    QTest::addColumn<int>("moveButtons");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<float>("G");
    QTest::addColumn<float>("Q");
    QTest::addColumn<int>("F");

    // 670 x 210. Band 1 (index 0) at 1 kHz, +6 dB, Q 1: its marker is centred
    // at (381, 44). Band 2 (index 1) at 100 Hz, -6 dB, Q 0.35: (171, 102).
    // The low cut at 20 Hz: (25, 73); the high cut at 10 kHz: (591, 73).
    const int L = Qt::LeftButton, R = Qt::RightButton;
    QTest::newRow("band follows the pointer") << 0 << L << L << QPoint(382, 44) << 1 << 6.0343f << 1.0f << 1002;
    QTest::newRow("band left of the plot") << 0 << L << L << QPoint(10, 44) << 1 << 6.0343f << 1.0f << 20;
    QTest::newRow("band right of the plot") << 0 << L << L << QPoint(660, 44) << 1 << 6.0343f << 1.0f << 20000;
    QTest::newRow("band above the top") << 0 << L << L << QPoint(382, 5) << 1 << 12.0f << 1.0f << 1002;
    QTest::newRow("band below -12 dB") << 0 << L << L << QPoint(382, 160) << 1 << -12.0f << 1.0f << 1002;
    QTest::newRow("right drag of one pixel") << 0 << R << R << QPoint(382, 44) << 1 << 6.0f << 1.0f << 1000;
    QTest::newRow("right drag of two pixels") << 0 << R << R << QPoint(383, 60) << 1 << 6.0f << 1.2f << 1000;
    QTest::newRow("Q 0.35 five pixels left") << 1 << R << R << QPoint(166, 102) << 1 << -6.0f << 0.3f << 100;
    QTest::newRow("Q held at 15") << 1 << R << R << QPoint(500, 102) << 1 << -6.0f << 15.0f << 100;
    QTest::newRow("low cut") << 100 << L << L << QPoint(300, 150) << 1 << 0.0f << 0.0f << 407;
    QTest::newRow("low cut at 20 Hz dragged left") << 100 << L << L << QPoint(5, 73) << 0 << 0.0f << 0.0f << 0;
    QTest::newRow("high cut beyond the right end") << 200 << L << L << QPoint(700, 73) << 1 << 0.0f << 0.0f << 20000;
    QTest::newRow("right drag of a cut") << 200 << R << R << QPoint(300, 73) << 0 << 0.0f << 0.0f << 0;
    QTest::newRow("both buttons") << 0 << L << (L | R) << QPoint(382, 44) << 0 << 0.0f << 0.0f << 0;
    QTest::newRow("middle button") << 0 << int(Qt::MiddleButton) << int(Qt::MiddleButton) << QPoint(382, 44) << 0
                                   << 0.0f << 0.0f << 0;
}

void ChartviewTest::drag()
{
    QFETCH(int, item);
    QFETCH(int, pressButton);
    QFETCH(int, moveButtons);
    QFETCH(QPoint, to);
    QFETCH(int, emitted);
    QFETCH(float, G);
    QFETCH(float, Q);
    QFETCH(int, F);

    Probe chart;
    sizeChart(chart, 670, 210);
    ChartParams p = flatParams(2);
    setBand(p, 0, 1000, 6, 1);
    setBand(p, 1, 100, -6, 0.35f);
    p.lowCutType = 1;
    p.highCutFreq = 10000;
    p.highCutType = 1;
    chart.setParams(p);

    const QRectF box = item == 100 ? chart.lowCutRect : item == 200 ? chart.highCutRect : chart.markerRects[item];
    const QPoint at = box.center().toPoint();
    QList<GEQ_Param> sent;
    connect(&chart, &Chartview::valueChange, &chart, [&](GEQ_Param v) { sent.append(v); });
    QSignalSpy selected(&chart, &Chartview::selectChang);

    const auto button = Qt::MouseButton(pressButton);
    mouse(&chart, QEvent::MouseButtonPress, at, button, button);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toInt(), item);
    mouse(&chart, QEvent::MouseMove, to, Qt::NoButton, Qt::MouseButtons(moveButtons));
    QCOMPARE(sent.size(), emitted);
    if (emitted) {
        const GEQ_Param v = sent.first();
        QCOMPARE(int(v.num), item);
        QCOMPARE(int(v.F), F);
        QVERIFY2(qAbs(v.G - G) < 1e-4 && qAbs(v.Q - Q) < 1e-5, qPrintable(QStringLiteral("G %1 Q %2").arg(v.G).arg(v.Q)));
        const ChartParams now = chart.copyParams();
        if (item < 100)
            QVERIFY(now.gain[item] == v.G && now.q[item] == v.Q && int(now.freq[item]) == F);
        else
            QCOMPARE(int(item == 100 ? now.lowCutFreq : now.highCutFreq), F);
    }

    // After the release a move drags nothing; the selection stays.
    mouse(&chart, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
    mouse(&chart, QEvent::MouseMove, at, Qt::NoButton, Qt::MouseButtons(moveButtons));
    QCOMPARE(sent.size(), emitted);
    QCOMPARE(chart.currentItem(), item);
}

void ChartviewTest::overlappingMarkers_data()
{
    QTest::addColumn<bool>("cutsOnBands");
    QTest::addColumn<bool>("cutsSelectable");
    QTest::addColumn<bool>("lowCutShown");
    QTest::addColumn<QList<int>>("presses");

    // Two bands at 1 kHz, 0 dB; the cuts there too, or at the axis ends.
    QTest::newRow("two bands") << false << true << true << QList<int>{1, 0, 1, 0};
    QTest::newRow("cuts over bands") << true << true << true << QList<int>{200, 100, 1, 0, 200};
    QTest::newRow("cuts not selectable") << true << false << true << QList<int>{1, 0, 1};
    QTest::newRow("hidden low cut") << true << true << false << QList<int>{200, 1, 0, 200};
}

void ChartviewTest::overlappingMarkers()
{
    QFETCH(bool, cutsOnBands);
    QFETCH(bool, cutsSelectable);
    QFETCH(bool, lowCutShown);
    QFETCH(QList<int>, presses);

    Probe chart;
    sizeChart(chart, 670, 210);
    chart.setCutMarkersSelectable(cutsSelectable);
    chart.setLowCutMarkerShown(lowCutShown);
    ChartParams p = flatParams(2);
    if (cutsOnBands)
        p.lowCutFreq = p.highCutFreq = 1000;
    chart.setParams(p);

    QSignalSpy selected(&chart, &Chartview::selectChang);
    const QPoint at = chart.markerRects[0].center().toPoint();
    for (int i = 0; i < presses.size(); ++i) {
        press(&chart, at);
        QCOMPARE(selected.count(), i + 1);
        QCOMPARE(selected.last().first().toInt(), presses[i]);
        QCOMPARE(chart.currentItem(), presses[i]);
    }
    // A press on empty plot area selects nothing and still reports it.
    press(&chart, QPoint(600, 170));
    QCOMPARE(selected.last().first().toInt(), -1);
    QCOMPARE(chart.currentItem(), -1);
}

void ChartviewTest::pileAfterChanges_data()
{
    QTest::addColumn<int>("change");  // 0 band index 1 moved away, 1 bandCount shrunk to 1, 2 none
    QTest::addColumn<QList<int>>("presses");

    // Three bands at 1 kHz, 0 dB; the first press takes band index 2.
    QTest::newRow("unchanged pile") << 2 << QList<int>{2, 1, 0, 2};
    QTest::newRow("marker moved away") << 0 << QList<int>{2, 0, 2};
    QTest::newRow("count shrunk") << 1 << QList<int>{2, 0, 0};
}

void ChartviewTest::pileAfterChanges()
{
    QFETCH(int, change);
    QFETCH(QList<int>, presses);
    Probe chart;
    sizeChart(chart, 670, 210);
    ChartParams p = flatParams(3);
    chart.setParams(p);
    const QPoint at = chart.markerRects[0].center().toPoint();
    press(&chart, at);
    QCOMPARE(chart.currentItem(), presses[0]);
    if (change == 0) {
        p.freq[1] = 100;
        chart.setParams(p);
    } else if (change == 1) {
        p.bandCount = 1;
        chart.setParams(p);
    }
    for (int i = 1; i < presses.size(); ++i) {
        press(&chart, at);
        QCOMPARE(chart.currentItem(), presses[i]);
    }
}

void ChartviewTest::readout_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<float>("gain");
    QTest::addColumn<QString>("text");

    QTest::newRow("band, 3.27 dB") << 0 << 3.27f << "F:1234  G:3.2  Q:2.5";
    QTest::newRow("band, -3.27 dB") << 0 << -3.27f << "F:1234  G:-3.3  Q:2.5";
    QTest::newRow("band, -0.1 dB") << 0 << -0.1f << "F:1234  G:-0.2  Q:2.5";
    QTest::newRow("low cut") << 100 << 0.0f << "F:45";
    QTest::newRow("nothing") << -1 << 0.0f << "";
}

void ChartviewTest::readout()
{
    QFETCH(int, item);
    QFETCH(float, gain);
    QFETCH(QString, text);
    Probe chart;
    sizeChart(chart, 670, 210);
    ChartParams p = flatParams(1);
    setBand(p, 0, 1234.9f, gain, 2.46f);
    p.lowCutFreq = 45.7f;
    chart.setParams(p);
    chart.setSelectedItem(item);
    QCOMPARE(chart.readoutText(), text);
}

void ChartviewTest::pictures()
{
    Probe chart;
    chart.resize(670, 210);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    chart.setParams(typicalParams());
    const QImage typical = chart.grab().toImage();
    QVERIFY(typical.save(lookPath(QStringLiteral("typical.png"))));

    // What the screen shows is the shown picture, copied.
    QCOMPARE(typical.convertToFormat(QImage::Format_RGB32),
             chart.shownPixmap.toImage().convertToFormat(QImage::Format_RGB32));
    const qint64 grid = chart.gridPixmap.cacheKey();
    const qint64 shown = chart.shownPixmap.cacheKey();
    chart.repaint();
    QCOMPARE(chart.gridPixmap.cacheKey(), grid);
    QCOMPARE(chart.shownPixmap.cacheKey(), shown);

    QCOMPARE(QColor(typical.pixel(3, 3)), QColor(25, 25, 25));
    // The white frame lines at 20 Hz and 20 kHz, +12 dB and -24 dB.
    for (const QPoint p : {QPoint(25, 170), QPoint(655, 170), QPoint(300, 15), QPoint(300, 190)})
        QVERIFY2(qRed(typical.pixel(p)) > 200, qPrintable(QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y())));
    // The total curve is green.
    const QPointF onCurve = chart.totalCurve[360];
    QVERIFY(isGreen(typical.pixel(int(onCurve.x()), int(onCurve.y()))));
    // Band 4's disc (index 3) in its colour below its number.
    const QPoint disc = chart.markerRects[3].center().toPoint() + QPoint(0, 5);
    QCOMPARE(QColor(typical.pixel(disc)), chart.bandColors[3]);

    // Band 4 selected: a green ring around it and the readout; then the
    // equaliser bypassed: the caption over it all.
    chart.setSelectedItem(3);
    const QImage selected = chart.grab().toImage();
    const QPoint ring = chart.markerRects[3].center().toPoint() + QPoint(11, 0);
    QVERIFY(isGreen(selected.pixel(ring)));
    QVERIFY(!isGreen(typical.pixel(ring)));
    chart.setBypass(true);
    const QImage bypassed = chart.grab().toImage();
    QVERIFY(bypassed.save(lookPath(QStringLiteral("selected-bypass.png"))));
    QVERIFY(bypassed != selected);

    // A chart of 31 bands.
    ChartParams all = flatParams(31);
    for (int i = 0; i < 31; ++i)
        setBand(all, i, 25.0f * std::pow(2.0f, i / 3.2f), 10.0f * std::sin(i * 0.7f), 3);
    chart.setSelectedItem(-1);
    chart.setBypass(false);
    chart.setParams(all);
    const QImage many = chart.grab().toImage();
    QVERIFY(many.save(lookPath(QStringLiteral("31-bands.png"))));
    const QPoint last = chart.markerRects[30].center().toPoint() + QPoint(0, 5);
    QCOMPARE(QColor(many.pixel(last)), chart.bandColors[30]);
}

void ChartviewTest::screenResolution()
{
    // Run once at the default scale and once with QT_SCALE_FACTOR=2.
    Probe chart;
    const qreal ratio = chart.devicePixelRatioF();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    sizeChart(chart, 670, 210);
    chart.setParams(typicalParams());
    chart.setSelectedItem(2);
    for (const QPixmap *p : {&chart.gridPixmap, &chart.workPixmap, &chart.shownPixmap}) {
        QCOMPARE(p->devicePixelRatio(), ratio);
        QCOMPARE(p->size(), QSize(qCeil(670 * ratio), qCeil(210 * ratio)));
    }
}

void ChartviewTest::followsTheScreenRatio()
{
    Probe chart;
    chart.ratio = 1;
    chart.resize(670, 210);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    chart.setParams(typicalParams());
    chart.setSelectedItem(2);
    QCOMPARE(chart.shownPixmap.devicePixelRatio(), 1.0);

    // The next paint after a move to a screen of another ratio draws anew,
    // the selection included; at an unchanged ratio a paint redraws nothing.
    chart.ratio = 2;
    QVERIFY(!chart.grab().isNull());
    QCOMPARE(chart.gridPixmap.devicePixelRatio(), 2.0);
    QCOMPARE(chart.shownPixmap.devicePixelRatio(), 2.0);
    QCOMPARE(chart.shownPixmap.size(), QSize(1340, 420));
    QCOMPARE(chart.currentItem(), 2);
    const qint64 shown = chart.shownPixmap.cacheKey();
    QVERIFY(!chart.grab().isNull());
    QCOMPARE(chart.shownPixmap.cacheKey(), shown);
}

QTEST_MAIN(ChartviewTest)
#include "tst_chartview.moc"
