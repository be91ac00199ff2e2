#include <QtTest>

#include "relationchart.h"
#include "screenratio.h"

namespace {

using Table = QHash<QString, QStringList>;

// Resizes a hidden chart and delivers the resize, as showing it would.
void sizeChart(RelationChart &chart, int width, int height)
{
    chart.resize(width, height);
    QResizeEvent event(QSize(width, height), QSize());
    QCoreApplication::sendEvent(&chart, &event);
    chart.setAttribute(Qt::WA_PendingResizeEvent, false);
}

// One step of a relation script: op 'i' insert (expect its result), 'r' remove.
struct Step {
    char op;
    QString a;
    QString b;
    int result;
};

// The chart's own picture, without any window background under it.
QImage picture(RelationChart &chart)
{
    QImage image(chart.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    chart.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// A chart at the screen ratio the test chooses, 1 to begin with.
class RatioChart : public ScreenRatio<RelationChart>
{
public:
    RatioChart() { ratio = 1.0; }
};

// A 200 x 100 chart with a blue node L1 at (20, 20), a red node R1 at
// (180, 80) and the line L1-R1.
void buildSmallChart(RelationChart &chart)
{
    chart.setNode(QStringLiteral("L1"), 20, 20, QColor(0, 0, 255));
    chart.setNode(QStringLiteral("R1"), 180, 80, QColor(255, 0, 0));
    chart.addRelation(QStringLiteral("L1"), QStringLiteral("R1"));
    sizeChart(chart, 200, 100);
    chart.drawRelations();
}

// Its picture is at the given ratio with the geometry of the logical size.
void checkPicture(const RelationChart &chart, qreal ratio)
{
    const QPixmap &shown = chart.shownPicture();
    QCOMPARE(shown.devicePixelRatio(), ratio);
    QCOMPARE(shown.size(), QSize(qCeil(200 * ratio), qCeil(100 * ratio)));
    const QImage image = shown.toImage();
    auto at = [&](int x, int y) { return QColor::fromRgba(image.pixel(qFloor((x + 0.5) * ratio), qFloor((y + 0.5) * ratio))); };
    QCOMPARE(at(179, 83).rgba(), QColor(255, 0, 0).rgba());  // R1's dot, beside the line's end
    QCOMPARE(at(100, 50).rgba(), QColor(0, 0, 255).rgba());  // middle of the line, in L1's colour
    QCOMPARE(at(183, 78).rgba(), QColor(255, 0, 0).rgba());  // inside the dot's 5 px radius
    QCOMPARE(at(187, 80).alpha(), 0);                        // outside it
    QCOMPARE(at(100, 10).alpha(), 0);
}

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class RelationChartTest : public QObject
{
    Q_OBJECT

private slots:
    void relations_data();
    void relations();
    void lineInKeyColourOverDots();
    void missingPositionAndEarlyDrawing();
    void emptyNodeTableKeepsDots();
    void screenResolution();
    void followsTheScreenRatio();
};

void RelationChartTest::relations_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<Table>("expected");

    QTest::newRow("insert once") << QList<Step>{{'i', "L1", "R2", 0}} << Table{{"L1", {"R2"}}};
    QTest::newRow("insert twice") << QList<Step>{{'i', "L1", "R2", 0}, {'i', "L1", "R2", 1}}
                                  << Table{{"L1", {"R2"}}};
    QTest::newRow("reversed pair is found") << QList<Step>{{'i', "L1", "R2", 0}, {'i', "R2", "L1", 1}}
                                            << Table{{"L1", {"R2"}}};
    QTest::newRow("second output appends")
        << QList<Step>{{'i', "L1", "R2", 0}, {'i', "L1", "R3", 0}} << Table{{"L1", {"R2", "R3"}}};
    QTest::newRow("joins an existing key b")
        << QList<Step>{{'i', "L1", "R2", 0}, {'i', "R4", "L1", 0}} << Table{{"L1", {"R2", "R4"}}};
    QTest::newRow("remove leaves an empty key")
        << QList<Step>{{'i', "L1", "R2", 0}, {'r', "L1", "R2", 0}} << Table{{"L1", {}}};
    QTest::newRow("remove looks in a's list only")
        << QList<Step>{{'i', "L1", "R2", 0}, {'r', "R2", "L1", 0}} << Table{{"L1", {"R2"}}};
    QTest::newRow("remove of an absent pair")
        << QList<Step>{{'i', "L1", "R2", 0}, {'r', "L1", "R3", 0}, {'r', "L3", "R1", 0}}
        << Table{{"L1", {"R2"}}};
    QTest::newRow("routes of two inputs")
        << QList<Step>{{'i', "L1", "R1", 0}, {'i', "L2", "R1", 0}, {'i', "L2", "R3", 0}, {'r', "L1", "R1", 0}}
        << Table{{"L1", {}}, {"L2", {"R1", "R3"}}};
}

void RelationChartTest::relations()
{
    QFETCH(QList<Step>, steps);
    QFETCH(Table, expected);

    RelationChart chart;
    for (const Step &s : steps) {
        if (s.op == 'i')
            QCOMPARE(chart.insertRelation(s.a, s.b), s.result);
        else
            chart.removeRelation(s.a, s.b);
    }
    QCOMPARE(chart.relationTable(), expected);

    chart.clearRelations();
    QVERIFY(chart.relationTable().isEmpty());
}

void RelationChartTest::lineInKeyColourOverDots()
{
    RelationChart chart;
    sizeChart(chart, 200, 300);
    const QColor magenta(255, 0, 255);
    chart.setNode("L1", 10, 79, magenta);
    chart.setNode("R1", 190, 79, QColor(0, 0, 255));
    chart.setNode("R2", 190, 237, QColor(0, 0, 255));
    chart.drawNodes();
    chart.addRelation("L1", "R2");
    chart.drawRelations();

    const QImage image = picture(chart);
    // Midpoint of the line from (10, 79) to (190, 237).
    const QRgb mid = image.pixel(100, 158);
    QCOMPARE(QColor(mid).rgb(), magenta.rgb());
    QVERIFY(qAlpha(mid) > 200);
    // The line is drawn over the blue dot it ends in.
    QVERIFY(qRed(image.pixel(190, 237)) > 150);
    // The unrelated dot stays blue, the ground transparent.
    QCOMPARE(QColor(image.pixel(190, 79)).rgb(), QColor(0, 0, 255).rgb());
    QCOMPARE(qAlpha(image.pixel(100, 20)), 0);

    // Removing the relation and redrawing takes the line away.
    chart.removeRelation("L1", "R2");
    chart.drawRelations();
    const QImage after = picture(chart);
    QCOMPARE(qAlpha(after.pixel(100, 158)), 0);
    QCOMPARE(QColor(after.pixel(190, 237)).rgb(), QColor(0, 0, 255).rgb());
}

void RelationChartTest::missingPositionAndEarlyDrawing()
{
    RelationChart chart;
    // Before the first resize nothing is drawn and nothing breaks.
    chart.addRelation("L1", "R9");
    chart.drawNodes();
    chart.drawRelations();

    chart.setNode("L1", 100, 100, QColor(255, 0, 0));
    sizeChart(chart, 200, 200);
    // R9 has no position: the line runs to the top-left corner.
    const QImage image = picture(chart);
    QCOMPARE(QColor(image.pixel(50, 50)).rgb(), QColor(255, 0, 0).rgb());

    // A zero-sized resize keeps the pictures, and later drawing goes on in
    // the previous 200 x 200 image.
    sizeChart(chart, 0, 200);
    chart.setNode("R1", 150, 150, QColor(0, 0, 255));
    chart.addRelation("L1", "R1");
    chart.drawNodes();
    chart.drawRelations();
    chart.resize(200, 200);
    chart.setAttribute(Qt::WA_PendingResizeEvent, false);
    const QImage later = picture(chart);
    QCOMPARE(QColor(later.pixel(50, 50)).rgb(), QColor(255, 0, 0).rgb());
    QCOMPARE(QColor(later.pixel(125, 125)).rgb(), QColor(255, 0, 0).rgb());
}

void RelationChartTest::emptyNodeTableKeepsDots()
{
    RelationChart chart;
    chart.setNode("L1", 20, 20, QColor(0, 255, 0));
    sizeChart(chart, 100, 100);
    chart.clearNodes();
    chart.drawNodes();
    chart.drawRelations();
    QCOMPARE(QColor(picture(chart).pixel(20, 20)).rgb(),
             QColor(0, 255, 0).rgb());
    QVERIFY(!chart.hasNode("L1"));
}

void RelationChartTest::screenResolution()
{
    // Run once at the default scale and once with QT_SCALE_FACTOR=2.
    RelationChart chart;
    const qreal ratio = chart.devicePixelRatioF();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    buildSmallChart(chart);
    checkPicture(chart, ratio);
}

void RelationChartTest::followsTheScreenRatio()
{
    RatioChart chart;
    buildSmallChart(chart);
    chart.show();  // a hidden widget is sent its pending resize on every grab
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    checkPicture(chart, 1.0);
    for (const qreal ratio : {2.0, 1.0}) {
        chart.ratio = ratio;
        QVERIFY(!chart.grab().isNull());
        checkPicture(chart, ratio);
        const qint64 key = chart.shownPicture().cacheKey();
        QVERIFY(!chart.grab().isNull());
        QCOMPARE(chart.shownPicture().cacheKey(), key);  // same ratio: nothing redrawn
    }
}

QTEST_MAIN(RelationChartTest)
#include "tst_relationchart.moc"
