#include <QtTest>

#include "dlevelbar.h"
#include "screenratio.h"

namespace {

// The set-up every meter of the program gets.
void configureLikeMainWindow(DLevelBar &bar)
{
    bar.setColors(Qt::red, Qt::yellow, Qt::green, 255);
    bar.setRange(0, 160);
    bar.setZones(100, 40, 20);
    bar.setSegmentHeight(1);
    bar.setSegmentSpacing(1);
    bar.setValue(0);
}

// Resizes a hidden bar and delivers the resize, as showing it would.
void sizeBar(DLevelBar &bar, int width, int height)
{
    bar.resize(width, height);
    QResizeEvent event(QSize(width, height), QSize());
    QCoreApplication::sendEvent(&bar, &event);
    bar.setAttribute(Qt::WA_PendingResizeEvent, false);
}

QImage picture(DLevelBar &bar)
{
    return bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool near(QRgb actual, const QColor &expected)
{
    return qAbs(qRed(actual) - expected.red()) <= 2 && qAbs(qGreen(actual) - expected.green()) <= 2
        && qAbs(qBlue(actual) - expected.blue()) <= 2;
}

QString rgb(QRgb c)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// A bar at the screen ratio the test chooses, 1 to begin with.
class RatioBar : public ScreenRatio<DLevelBar>
{
public:
    RatioBar() { ratio = 1.0; }
};

// The shown picture of a 13 x 200 bar with the usual set-up and value 120 is
// at the given ratio, keeps the segment layout of the logical size, and has
// crisp segments: every device pixel of a probed logical pixel has its colour.
void checkPicture(const DLevelBar &bar, qreal ratio)
{
    const QPixmap &shown = bar.shownPicture();
    QCOMPARE(shown.devicePixelRatio(), ratio);
    QCOMPARE(shown.size(), QSize(qCeil(13 * ratio), qCeil(200 * ratio)));
    QCOMPARE(bar.lowSegmentCount(), 61);
    QCOMPARE(bar.middleSegmentCount(), 24);
    QCOMPARE(bar.topSegmentCount(), 15);
    QCOMPARE(bar.litSegmentCount(), 73);

    const QImage image = shown.toImage().convertToFormat(QImage::Format_RGB32);
    const struct {
        int x, y;
        QColor colour;
    } probes[] = {
        {6, 198, QColor(0, 255, 0)},            // bottom segment, lit green
        {1, 198, QColor(0, 255, 0)},            // starts at column 1
        {0, 198, QColor(0, 0, 0)},              // column 0 black
        {6, 199, QColor(0, 0, 0)},              // row below the bar black
        {6, 197, QColor(0, 0, 0)},              // gap between segments
        {6, 198 - 2 * 72, QColor(255, 255, 0)}, // last lit segment
        {6, 198 - 2 * 73, QColor(100, 100, 0)}, // first unlit, dimmed
        {6, 0, QColor(100, 0, 0)},              // top segment, dimmed red
    };
    for (const auto &p : probes) {
        const int x0 = qFloor(p.x * ratio), x1 = qCeil((p.x + 1) * ratio) - 1;
        const int y0 = qFloor(p.y * ratio), y1 = qCeil((p.y + 1) * ratio) - 1;
        for (const QPoint d : {QPoint(x0, y0), QPoint(x1, y1)})
            QVERIFY2(near(image.pixel(d), p.colour),
                     qPrintable(QStringLiteral("logical (%1,%2), device (%3,%4): %5")
                                    .arg(p.x).arg(p.y).arg(d.x()).arg(d.y()).arg(rgb(image.pixel(d)))));
    }
}

} // namespace

class LevelBarTest : public QObject
{
    Q_OBJECT

private slots:
    void segmentCounts_data();
    void segmentCounts();
    void renderedPixels();
    void rangeSetters();
    void zoneRules_data();
    void zoneRules();
    void faultyGeometryStaysInsideTheBar_data();
    void faultyGeometryStaysInsideTheBar();
    void tooSmallKeepsPicture();
    void screenResolution();
    void followsTheScreenRatio();
};

void LevelBarTest::segmentCounts_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("middle");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("lit");
    QTest::addColumn<int>("stored");

    QTest::newRow("200 px, 0") << 200 << 0 << 61 << 24 << 15 << 0 << 0;
    QTest::newRow("200 px, 50") << 200 << 50 << 61 << 24 << 15 << 30 << 50;
    QTest::newRow("200 px, 100") << 200 << 100 << 61 << 24 << 15 << 61 << 100;
    QTest::newRow("200 px, 120") << 200 << 120 << 61 << 24 << 15 << 73 << 120;
    QTest::newRow("200 px, 140") << 200 << 140 << 61 << 24 << 15 << 85 << 140;
    QTest::newRow("200 px, 150") << 200 << 150 << 61 << 24 << 15 << 92 << 150;
    QTest::newRow("200 px, 160") << 200 << 160 << 61 << 24 << 15 << 100 << 160;
    QTest::newRow("200 px, 200 clamps") << 200 << 200 << 61 << 24 << 15 << 100 << 160;
    QTest::newRow("200 px, -5 clamps") << 200 << -5 << 61 << 24 << 15 << 0 << 0;
    QTest::newRow("113 px, 150") << 113 << 150 << 34 << 13 << 9 << 51 << 150;
    QTest::newRow("113 px, 160") << 113 << 160 << 34 << 13 << 9 << 56 << 160;
    QTest::newRow("11 px, 140") << 11 << 140 << 2 << 1 << 2 << 3 << 140;
    QTest::newRow("11 px, 160") << 11 << 160 << 2 << 1 << 2 << 5 << 160;
}

void LevelBarTest::segmentCounts()
{
    QFETCH(int, height);
    QFETCH(int, value);
    QFETCH(int, low);
    QFETCH(int, middle);
    QFETCH(int, top);
    QFETCH(int, lit);
    QFETCH(int, stored);

    DLevelBar bar;
    configureLikeMainWindow(bar);
    sizeBar(bar, 13, height);
    bar.setValue(value);

    QCOMPARE(bar.value(), stored);
    QCOMPARE(bar.lowSegmentCount(), low);
    QCOMPARE(bar.middleSegmentCount(), middle);
    QCOMPARE(bar.topSegmentCount(), top);
    QCOMPARE(bar.litSegmentCount(), lit);
}

void LevelBarTest::renderedPixels()
{
    // 200 px high, value 120: 73 lit segments (61 green, 12 yellow). Segment k
    // occupies row 198 - 2k.
    DLevelBar bar;
    configureLikeMainWindow(bar);
    sizeBar(bar, 13, 200);
    bar.setValue(120);
    QImage image = picture(bar);
    QCOMPARE(image.size(), QSize(13, 200));

    const struct {
        int x, y;
        QColor colour;
        const char *what;
    } probes[] = {
        {6, 198, QColor(0, 255, 0), "bottom segment lit green"},
        {1, 198, QColor(0, 255, 0), "segment starts at column 1"},
        {0, 198, QColor(0, 0, 0), "column 0 stays black"},
        {12, 198, QColor(0, 0, 0), "last column stays black"},
        {6, 199, QColor(0, 0, 0), "row below the bar stays black"},
        {6, 197, QColor(0, 0, 0), "gap between segments"},
        {6, 198 - 2 * 60, QColor(0, 255, 0), "last green segment lit"},
        {6, 198 - 2 * 61, QColor(255, 255, 0), "first yellow segment lit"},
        {6, 198 - 2 * 72, QColor(255, 255, 0), "last lit segment"},
        {6, 198 - 2 * 73, QColor(100, 100, 0), "first unlit yellow is dimmed"},
        {6, 198 - 2 * 90, QColor(100, 0, 0), "unlit red is dimmed"},
    };
    for (const auto &p : probes)
        QVERIFY2(near(image.pixel(p.x, p.y), p.colour),
                 qPrintable(QStringLiteral("%1: %2").arg(p.what, rgb(image.pixel(p.x, p.y)))));

    bar.setValue(160);
    image = picture(bar);
    QVERIFY2(near(image.pixel(6, 0), QColor(255, 0, 0)), qPrintable(rgb(image.pixel(6, 0))));
    QVERIFY2(near(image.pixel(6, 198 - 2 * 85), QColor(255, 0, 0)), "first red segment lit");

    bar.setValue(0);
    image = picture(bar);
    QVERIFY2(near(image.pixel(6, 198), QColor(0, 100, 0)), "unlit green is dimmed");
}

void LevelBarTest::rangeSetters()
{
    DLevelBar bar;
    configureLikeMainWindow(bar);
    sizeBar(bar, 13, 200);
    bar.setValue(150);

    bar.setRange(5, 5);
    bar.setRange(9, 3);
    bar.setMinimum(160);
    bar.setMaximum(0);
    QCOMPARE(bar.minimum(), 0);
    QCOMPARE(bar.maximum(), 160);
    QCOMPARE(bar.litSegmentCount(), 92);

    // A new range does not clamp the stored value; the next value does.
    bar.setMaximum(100);
    QCOMPARE(bar.maximum(), 100);
    QCOMPARE(bar.value(), 150);
    bar.setValue(150);
    QCOMPARE(bar.value(), 100);

    QSignalSpy spy(&bar, &DLevelBar::valueChanged);
    bar.setValue(10);
    QCOMPARE(spy.count(), 0);
}

void LevelBarTest::zoneRules_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("middle");
    QTest::addColumn<int>("fillTop");
    QTest::addColumn<QList<int>>("segments"); // low, middle, top
    QTest::addColumn<int>("litAt160");

    // 200 px high, range 0 to 160, after the usual zones 100/40/20.
    QTest::newRow("100/40/20") << 100 << 40 << 20 << QList<int>{61, 24, 15} << 100;
    // The middle zone takes the rest; the top zone is empty: its two leftover
    // segments never light.
    QTest::newRow("100/80/1") << 100 << 80 << 1 << QList<int>{61, 37, 2} << 98;
    // fillTop 0 keeps the earlier top zone of 20.
    QTest::newRow("100/40/0") << 100 << 40 << 0 << QList<int>{61, 24, 15} << 100;
    QTest::newRow("60/40/1") << 60 << 40 << 1 << QList<int>{37, 24, 39} << 100;
}

void LevelBarTest::zoneRules()
{
    QFETCH(int, low);
    QFETCH(int, middle);
    QFETCH(int, fillTop);
    QFETCH(QList<int>, segments);
    QFETCH(int, litAt160);

    DLevelBar bar;
    configureLikeMainWindow(bar);
    bar.setZones(low, middle, fillTop);
    sizeBar(bar, 13, 200);
    bar.setValue(160);
    QCOMPARE((QList<int>{bar.lowSegmentCount(), bar.middleSegmentCount(), bar.topSegmentCount()}), segments);
    QCOMPARE(bar.litSegmentCount(), litAt160);
}

void LevelBarTest::faultyGeometryStaysInsideTheBar_data()
{
    QTest::addColumn<int>("segmentHeight");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("lit");

    // Height and spacing 0: a segment is still one pixel high.
    QTest::newRow("pitch 0") << 0 << 0 << 0 << 160 << 160 << 199 << 199;
    QTest::newRow("negative spacing") << 1 << -3 << 0 << 160 << 80 << 199 << 99;
    // Range 23..160: the two lower zones fill the bar, the top zone has no segment.
    QTest::newRow("top zone without segments") << 1 << 1 << 23 << 160 << 150 << 100 << 100;
    // Range 50..160: the zones are larger than the bar.
    QTest::newRow("zones past the bar") << 1 << 1 << 50 << 160 << 120 << 100 << 100;
    // Range 0..200 after zones for 0..160: values above the zones fill the bar.
    QTest::newRow("value above the zones") << 1 << 1 << 0 << 200 << 180 << 100 << 100;
    QTest::newRow("segments taller than the bar") << 300 << 1 << 0 << 160 << 160 << 0 << 0;
}

void LevelBarTest::faultyGeometryStaysInsideTheBar()
{
    QFETCH(int, segmentHeight);
    QFETCH(int, spacing);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, total);
    QFETCH(int, lit);

    DLevelBar bar;
    configureLikeMainWindow(bar);
    bar.setSegmentHeight(segmentHeight);
    bar.setSegmentSpacing(spacing);
    sizeBar(bar, 13, 200);
    bar.setRange(minimum, maximum);
    bar.setValue(value);

    const int sum = bar.lowSegmentCount() + bar.middleSegmentCount() + bar.topSegmentCount();
    QCOMPARE(sum, total);
    QVERIFY(bar.lowSegmentCount() >= 0 && bar.middleSegmentCount() >= 0 && bar.topSegmentCount() >= 0);
    QCOMPARE(bar.litSegmentCount(), lit);
    QVERIFY(!bar.grab().isNull());
}

void LevelBarTest::tooSmallKeepsPicture()
{
    DLevelBar bar;
    configureLikeMainWindow(bar);
    sizeBar(bar, 13, 9);
    QCOMPARE(bar.lowSegmentCount() + bar.middleSegmentCount() + bar.topSegmentCount(), 0);

    sizeBar(bar, 13, 100);
    bar.setValue(160);
    const int before = bar.topSegmentCount();
    QVERIFY(before > 0);
    sizeBar(bar, 2, 100);
    QCOMPARE(bar.topSegmentCount(), before);
    bar.setValue(0);
    // The last usable picture (fully lit) is what is still shown.
    const QImage image = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(near(image.pixel(1, 98), QColor(0, 255, 0)), qPrintable(rgb(image.pixel(1, 98))));
}

void LevelBarTest::screenResolution()
{
    // Run once at the default scale and once with QT_SCALE_FACTOR=2.
    DLevelBar bar;
    const qreal ratio = bar.devicePixelRatioF();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    configureLikeMainWindow(bar);
    sizeBar(bar, 13, 200);
    bar.setValue(120);
    checkPicture(bar, ratio);
    QCOMPARE(bar.grab().size(), QSize(qCeil(13 * ratio), qCeil(200 * ratio)));
}

void LevelBarTest::followsTheScreenRatio()
{
    RatioBar bar;
    configureLikeMainWindow(bar);
    bar.resize(13, 200);
    bar.show();  // a hidden widget is sent its pending resize on every grab
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    bar.setValue(120);
    checkPicture(bar, 1.0);

    // The next paint after a move to a screen of another ratio draws anew; at
    // an unchanged ratio a paint redraws nothing.
    for (const qreal ratio : {2.0, 1.0}) {
        bar.ratio = ratio;
        QVERIFY(!bar.grab().isNull());
        checkPicture(bar, ratio);
        const qint64 key = bar.shownPicture().cacheKey();
        QVERIFY(!bar.grab().isNull());
        QCOMPARE(bar.shownPicture().cacheKey(), key);
    }
}

QTEST_MAIN(LevelBarTest)
#include "tst_levelbar.moc"
