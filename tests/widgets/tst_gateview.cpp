#include <QtTest>

#include <functional>

#include "gate_view.h"
#include "screenratio.h"

namespace {

// Resizes a hidden view and delivers the resize, as showing it would.
void sizeView(GATE_VIEW &view, int width, int height)
{
    view.resize(qMax(width, 0), qMax(height, 0));
    QResizeEvent event(QSize(width, height), QSize());
    QCoreApplication::sendEvent(&view, &event);
    view.setAttribute(Qt::WA_PendingResizeEvent, false);
}

// The view's own picture, without any window background under it.
QImage picture(GATE_VIEW &view)
{
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

bool isGreen(QRgb c)
{
    return qGreen(c) > 200 && qRed(c) < 60 && qBlue(c) < 60 && qAlpha(c) > 200;
}

// A view at the screen ratio the test chooses, 1 to begin with.
class RatioView : public ScreenRatio<GATE_VIEW>
{
public:
    RatioView() { ratio = 1.0; }
};

// The pictures of a 150 x 100 view with threshold -30 dB and a red grid are at
// the given ratio, with the geometry of the logical size: the device pixel at
// the middle of each logical probe point has the expected look.
void checkPictures(const GATE_VIEW &view, qreal ratio)
{
    for (const QPixmap *p : {&view.gridPicture(), &view.shownPicture()}) {
        QCOMPARE(p->devicePixelRatio(), ratio);
        QCOMPARE(p->size(), QSize(qCeil(150 * ratio), qCeil(100 * ratio)));
    }
    const QImage image = view.shownPicture().toImage();
    auto at = [&](int x, int y) { return image.pixel(qFloor((x + 0.5) * ratio), qFloor((y + 0.5) * ratio)); };
    for (const QPoint p : {QPoint(108, 60), QPoint(108, 40), QPoint(119, 24)})
        QVERIFY2(isGreen(at(p.x(), p.y())), qPrintable(QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y())));
    for (const QPoint p : {QPoint(60, 60), QPoint(120, 60)})
        QVERIFY2(!isGreen(at(p.x(), p.y())), qPrintable(QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y())));
    // The left frame line, centred on the logical column's left edge.
    QCOMPARE(QColor(image.pixel(qFloor(33 * ratio), qFloor(50.5 * ratio))).rgb(), QColor(255, 0, 0).rgb());
    QCOMPARE(qAlpha(at(148, 5)), 0);
}

} // namespace

class GateViewTest : public QObject
{
    Q_OBJECT

private slots:
    void curveOfThreshold_data();
    void curveOfThreshold();
    void ratioZero();
    void gridAndEarlySetters();
    void curveChangesKeepTheGrid();
    void click_data();
    void click();
    void faroutValues();
    void screenResolution();
    void followsTheScreenRatio();
};

void GateViewTest::curveOfThreshold_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<QPoint>>("onCurve");
    QTest::addColumn<QList<QPoint>>("offCurve");

    // 150 x 100: plot from x 33 to 141, y 11 to 82.
    // Threshold -30 dB: knee at (108, 32); line 1 from (141, 11), line 2 down to (108, 82).
    QTest::newRow("-30 dB") << 70 << QList<QPoint>{{108, 60}, {108, 40}, {125, 21}}
                            << QList<QPoint>{{60, 60}, {120, 60}};
    // Threshold -100 dB: the whole diagonal.
    QTest::newRow("-100 dB") << 0 << QList<QPoint>{{87, 46}, {60, 64}} << QList<QPoint>{{108, 60}};
}

void GateViewTest::curveOfThreshold()
{
    QFETCH(int, value);
    QFETCH(QList<QPoint>, onCurve);
    QFETCH(QList<QPoint>, offCurve);

    GATE_VIEW view;
    sizeView(view, 150, 100);
    view.setLiLeVal(value);
    QCOMPARE(view.getLiLeVal(), value - 100);
    const QImage image = picture(view);
    for (const QPoint &p : onCurve)
        QVERIFY2(isGreen(image.pixel(p)), qPrintable(QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y())));
    for (const QPoint &p : offCurve)
        QVERIFY2(!isGreen(image.pixel(p)), qPrintable(QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y())));
}

void GateViewTest::ratioZero()
{
    GATE_VIEW view;
    sizeView(view, 150, 100);
    view.setLiLeVal(70);
    view.setLiRaVal(0);
    QCOMPARE(view.getLiRaVal(), 0);
    const QImage image = picture(view);
    // Line 2 runs from (108, 32) to (33, 82).
    QVERIFY(isGreen(image.pixel(70, 57)));
    QVERIFY(!isGreen(image.pixel(108, 70)));
}

void GateViewTest::gridAndEarlySetters()
{
    GATE_VIEW view;
    // Before the first resize nothing is drawn; the values are kept.
    view.setLiLeVal(70);
    view.setBorderColor(QColor(255, 0, 0));
    QVERIFY(picture(view).isNull() || qAlpha(picture(view).pixel(0, 0)) == 0);

    sizeView(view, 150, 100);
    QImage image = picture(view);
    QVERIFY(isGreen(image.pixel(108, 60)));
    // The frame line on the plot's left edge, in the grid colour.
    QCOMPARE(QColor(image.pixel(33, 50)).rgb(), QColor(255, 0, 0).rgb());
    // Outside the plot and the labels nothing is painted.
    QCOMPARE(qAlpha(image.pixel(148, 5)), 0);

    // setColor changes nothing on screen.
    view.setColor(QColor(0, 0, 255));
    QCOMPARE(picture(view), image);

    // A zero width keeps both pictures.
    sizeView(view, 0, 100);
    view.resize(150, 100);
    view.setAttribute(Qt::WA_PendingResizeEvent, false);
    QCOMPARE(picture(view), image);
}

void GateViewTest::curveChangesKeepTheGrid()
{
    GATE_VIEW view;
    sizeView(view, 150, 100);
    const qint64 grid = view.gridPicture().cacheKey();
    QVERIFY(!view.gridPicture().isNull());

    // Threshold and ratio changes draw the curve onto a copy of the same grid.
    // An unchanged value redraws the curve as well.
    const std::function<void()> changes[] = {[&] { view.setLiLeVal(70); }, [&] { view.setLiLeVal(70); },
                                             [&] { view.setLiRaVal(0); }};
    qint64 shown = view.shownPicture().cacheKey();
    for (const auto &change : changes) {
        change();
        QCOMPARE(view.gridPicture().cacheKey(), grid);
        QVERIFY(view.shownPicture().cacheKey() != shown);
        QVERIFY(view.shownPicture().cacheKey() != grid);
        shown = view.shownPicture().cacheKey();
    }
    QVERIFY(isGreen(picture(view).pixel(70, 57)));  // the ratio-0 line from the knee to (33, 82)

    // An equal grid colour keeps the grid; a new colour or a new size rebuilds it.
    view.setBorderColor(QColor(255, 255, 255, 100));
    QCOMPARE(view.gridPicture().cacheKey(), grid);
    view.setBorderColor(QColor(255, 0, 0));
    const qint64 recoloured = view.gridPicture().cacheKey();
    QVERIFY(recoloured != grid);
    sizeView(view, 160, 100);
    QVERIFY(view.gridPicture().cacheKey() != recoloured);
}

void GateViewTest::click_data()
{
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("clicked");
    QTest::newRow("(41, 60)") << QPoint(41, 60) << true;
    QTest::newRow("(60, 60)") << QPoint(60, 60) << true;
    QTest::newRow("(40, 50)") << QPoint(40, 50) << false;
    QTest::newRow("(61, 50)") << QPoint(61, 50) << false;
}

void GateViewTest::click()
{
    QFETCH(QPoint, release);
    QFETCH(bool, clicked);
    GATE_VIEW view;
    sizeView(view, 150, 100);
    QSignalSpy spy(&view, &GATE_VIEW::clicked);
    QTest::mousePress(&view, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseRelease(&view, Qt::RightButton, Qt::NoModifier, release);
    QCOMPARE(spy.count(), clicked ? 1 : 0);
}

void GateViewTest::faroutValues()
{
    GATE_VIEW view;
    sizeView(view, 150, 100);
    view.setLiLeVal(INT_MIN);
    view.setLiRaVal(INT_MAX);
    view.setLiLeVal(INT_MAX);
    view.setLiRaVal(INT_MIN);
    QVERIFY(!picture(view).isNull());
}

void GateViewTest::screenResolution()
{
    // Run once at the default scale and once with QT_SCALE_FACTOR=2.
    GATE_VIEW view;
    const qreal ratio = view.devicePixelRatioF();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    view.setBorderColor(QColor(255, 0, 0));
    sizeView(view, 150, 100);
    view.setLiLeVal(70);
    checkPictures(view, ratio);
}

void GateViewTest::followsTheScreenRatio()
{
    RatioView view;
    view.setBorderColor(QColor(255, 0, 0));
    view.resize(150, 100);
    view.show();  // a hidden widget is sent its pending resize on every grab
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setLiLeVal(70);
    checkPictures(view, 1.0);
    const qint64 grid = view.gridPicture().cacheKey();

    // The next paint after a move to a screen of another ratio draws anew; at
    // an unchanged ratio a paint redraws nothing.
    view.ratio = 2.0;
    QVERIFY(!view.grab().isNull());
    checkPictures(view, 2.0);
    const qint64 grid2 = view.gridPicture().cacheKey();
    QVERIFY(grid2 != grid);
    QVERIFY(!view.grab().isNull());
    QCOMPARE(view.gridPicture().cacheKey(), grid2);
    view.ratio = 1.0;
    QVERIFY(!view.grab().isNull());
    checkPictures(view, 1.0);
}

QTEST_MAIN(GateViewTest)
#include "tst_gateview.moc"
