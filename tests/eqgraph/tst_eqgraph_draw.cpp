// Equaliser response graph: the cached pictures, the grid and its lines, the
// fills and curve as painted, the info and bypass texts, the pictures at the
// screen's device pixel ratio, and a typical graph rendered for a look.

#include "eqgraphfixture.h"

#include <QImage>
#include <QtMath>

#include <cmath>

using namespace EqGraphTest;

class TestEqGraphDraw : public QObject
{
    Q_OBJECT

private slots:
    void autoUpdateAndCaching();
    void gridAndLayers();
    void gridFrequencies_data();
    void gridFrequencies();
    void infoText_data();
    void infoText();
    void resizeReportsOnce();
    void screenResolution();
    void followsTheScreenRatio();
    void renderTypical();
};

void TestEqGraphDraw::autoUpdateAndCaching()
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

void TestEqGraphDraw::gridAndLayers()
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

void TestEqGraphDraw::gridFrequencies_data()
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

void TestEqGraphDraw::gridFrequencies()
{
    QFETCH(uint, max);
    QFETCH(uint, min);
    QFETCH(QList<quint32>, expected);
    Probe g;
    g.setFreqAxis(max, min);
    QCOMPARE(g.gridFrequencies(), expected);
}

void TestEqGraphDraw::infoText_data()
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

void TestEqGraphDraw::infoText()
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

void TestEqGraphDraw::resizeReportsOnce()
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

void TestEqGraphDraw::screenResolution()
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

void TestEqGraphDraw::followsTheScreenRatio()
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

void TestEqGraphDraw::renderTypical()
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

QTEST_MAIN(TestEqGraphDraw)
#include "tst_eqgraph_draw.moc"
