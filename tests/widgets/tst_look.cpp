// Renders every widget of the set as the windows use it, into PNG files under
// the build folder (widget-look/), for a person to look at.
#include <QtTest>

#include <QDir>
#include <QPainter>
#include <QStyleFactory>

#include "cframelesswindow.h"
#include "cs_slider.h"
#include "ddoublespinbox.h"
#include "gate_view.h"
#include "dlevelbar.h"
#include "dslider.h"
#include "qlineeditip.h"
#include "relationchart.h"

#ifndef PANEL_LOOK_DIR
// Relative path, so the PNG files land under the working directory the test is run from; a build
// can define another folder.
#define PANEL_LOOK_DIR "widget-look"
#endif

namespace {

QString lookPath(const QString &name)
{
    // Called before every save, so the folder exists whichever test runs first; the result of
    // mkpath is not checked, and a folder that cannot be made only shows up as a failed save.
    QDir().mkpath(QStringLiteral(PANEL_LOOK_DIR));
    return QStringLiteral(PANEL_LOOK_DIR "/") + name;
}

// Shows a widget off screen and waits until it is painted once.
void showOffscreen(QWidget &widget)
{
    widget.show();
    // QVERIFY returns from this helper only, so an unexposed window is recorded as a failure while
    // the calling test carries on and still grabs.
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
}

class TargetSlider : public CS_Slider
{
public:
    // Set in the constructor, so the target bar is on before the slider is first laid out or
    // painted.
    TargetSlider() { showTargetBar = true; }
};

} // namespace

class LookTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void levelMeters();
    void gainFaders();
    void routingChart();
    void bandGainSliderAndQBox();
    void framelessWindow();
    void gateViewsAndAddressField();
};

void LookTest::initTestCase()
{
    // Fusion gives the same pictures on every platform, independent of the desktop's native style.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The program's own application font.
    QApplication::setFont(QFont(QStringLiteral("Microsoft YaHei"), 9));
}

void LookTest::levelMeters()
{
    // Eight meters as in the main window's strips (13 x 113 inside their
    // sunken frames), configured the way the main window does it.
    const QList<int> values{0, 40, 100, 120, 140, 150, 160, 200};
    QWidget row;
    row.setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    // Eight bars at 20 pixels a step make the row 160 wide, each bar 3 pixels in from its slot.
    row.resize(values.size() * 20, 120);
    QList<DLevelBar *> bars;
    for (int i = 0; i < values.size(); ++i) {
        auto *bar = new DLevelBar(&row);
        bar->setColors(Qt::red, Qt::yellow, Qt::green, 255);
        bar->setRange(0, 160);
        bar->setZones(100, 40, 20);
        bar->setSegmentHeight(1);
        bar->setSegmentSpacing(1);
        // The meters start at 0 and get their values only after the row is exposed, so the picture
        // shows them after a value change.
        bar->setValue(0);
        bar->setGeometry(i * 20 + 3, 3, 13, 113);
        bars.append(bar);
    }
    showOffscreen(row);
    for (int i = 0; i < values.size(); ++i)
        bars[i]->setValue(values[i]);
    const QImage image = row.grab().toImage();
    // Scaled three times so the 13-pixel meters can be seen; a failed write fails the test.
    QVERIFY(image.scaled(image.size() * 3).save(lookPath(QStringLiteral("levelbars-0-40-100-120-140-150-160-200.png"))));
    // 200 lies above the 160 maximum; 56 matches 113 rows at 2 pixels a segment (1 high, 1
    // spacing), rounded down.
    QCOMPARE(bars.last()->litSegmentCount(), 56);
}

void LookTest::gainFaders()
{
    QWidget row;
    row.resize(200, 110);
    // Keys are slider values in the 0..80 range, texts the labels drawn beside them; 0 shows minus
    // infinity.
    const QHash<int, QString> scale{{80, "+10"}, {70, "0"}, {60, "-10"}, {50, "-20"}, {40, "-30"},
                                    {25, "-50"}, {10, "-80"}, {0, QStringLiteral("-\u221E")}};
    const QList<int> widths{40, 60, 80};
    int x = 0;
    for (int w : widths) {
        auto *fader = new DSlider(&row);
        fader->setOrientation(Qt::Vertical);
        fader->setRange(0, 80);
        fader->setTickPosition(QSlider::TicksLeft);
        fader->setScaleLabels(scale);
        fader->setValue(50);
        fader->setGeometry(x, 5, w, 100);
        // Faders start at x 0, 50 and 120, so the 80-pixel one ends at 200, the row's width.
        x += w + 10;
    }
    showOffscreen(row);
    const QImage image = row.grab().toImage();
    QVERIFY(image.scaled(image.size() * 3).save(lookPath(QStringLiteral("gainfaders-40-60-80px.png"))));
}

void LookTest::routingChart()
{
    // The main page's chart: placed nodes as the main window's resize filter
    // does, and a few routes, input node first.
    QWidget frame;
    frame.setStyleSheet(QStringLiteral("background-color: rgb(240, 240, 240);"));
    frame.resize(180, 640);
    RelationChart chart(&frame);
    chart.setGeometry(10, 0, 160, 640);
    // Read after setGeometry, so w is 160 and the right-hand nodes sit at x 150; rows are 158
    // apart.
    const int w = chart.width();
    chart.clearNodes();
    chart.setNode("L1", 10, 79, QColor(255, 0, 255));
    chart.setNode("R1", w - 10, 79, QColor(0, 0, 255));
    chart.setNode("L2", 10, 237, QColor(255, 0, 0));
    chart.setNode("R2", w - 10, 237, QColor(0, 0, 255));
    chart.setNode("L3", 10, 395, QColor(50, 80, 100));
    chart.setNode("R3", w - 10, 395, QColor(0, 0, 255));
    chart.setNode("L4", 10, 553, QColor(200, 180, 50));
    chart.setNode("R4", w - 10, 553, QColor(0, 0, 255));
    chart.clearRelations();
    chart.addRelation("L1", "R1");
    chart.addRelation("L1", "R3");
    chart.addRelation("L2", "R2");
    chart.addRelation("L2", "R4");
    chart.addRelation("L3", "R3");
    chart.addRelation("L4", "R1");
    showOffscreen(frame);
    // The chart draws nothing before its first resize, so nodes and routes are drawn only after
    // the frame is shown.
    chart.drawNodes();
    chart.drawRelations();
    const QImage image = frame.grab().toImage();
    QVERIFY(image.save(lookPath(QStringLiteral("routingchart.png"))));
}

void LookTest::bandGainSliderAndQBox()
{
    QWidget row;
    row.resize(200, 230);
    auto *slider = new CS_Slider(&row);
    auto *target = new TargetSlider;
    target->setParent(&row);
    // The cast gives the initializer list a single element type.
    for (CS_Slider *s : {slider, static_cast<CS_Slider *>(target)}) {
        s->setOrientation(Qt::Vertical);
        s->setRange(0, 240);
        s->setTickPosition(QSlider::TicksBothSides);
        s->tickValues = {160, 135, 110, 85, 60, 35, 0, 190, 215, 250};
        // One blank text per tick value, so every tick gets its line without a visible label.
        s->tickTexts = QList<QString>{" ", " ", " ", " ", " ", " ", " ", " ", " ", " "};
        s->setValue(50);
    }
    slider->setGeometry(5, 5, 40, 200);
    target->setGeometry(60, 5, 40, 200);
    auto *box = new DDoubleSpinBox(&row);
    box->setDecimals(1);
    box->setRange(0.3, 15.0);
    box->setSingleStep(0.1);
    box->setGeometry(110, 5, 70, 24);
    showOffscreen(row);
    const QImage image = row.grab().toImage();
    QVERIFY(image.scaled(image.size() * 2).save(lookPath(QStringLiteral("bandgain-slider-target-qbox.png"))));
}

void LookTest::framelessWindow()
{
    // With no content widget: the red content area in its grey shadow, over
    // a white ground.
    CFramelessWindow window;
    window.resize(160, 100);
    // Grabbed without showing the window; the shadow around the content is partly transparent.
    const QPixmap picture = window.grab();
    QImage ground(picture.size(), QImage::Format_RGB32);
    ground.fill(Qt::white);
    {
        QPainter painter(&ground);
        painter.drawPixmap(0, 0, picture);
    }
    QVERIFY(ground.scaled(ground.size() * 4).save(lookPath(QStringLiteral("framelesswindow.png"))));
}

void LookTest::gateViewsAndAddressField()
{
    // Four gate views on a dark page, thresholds 0, 30, 50 and 70 on the
    // page's scale, ratio 0 on the last; under them the address field.
    QWidget page;
    // Selecting by object name keeps the dark ground on the page itself instead of every child
    // widget.
    page.setStyleSheet(QStringLiteral("QWidget#page { background-color: rgb(40, 44, 52); }"));
    page.setObjectName(QStringLiteral("page"));
    // Views start at x 10, 220, 430 and 640, so the fourth ends at 840, 10 short of the 850-pixel
    // width.
    page.resize(4 * 210 + 10, 210);
    const QList<int> thresholds{0, 30, 50, 70};
    for (int i = 0; i < thresholds.size(); ++i) {
        auto *view = new GATE_VIEW(&page);
        view->setGeometry(10 + i * 210, 10, 200, 150);
        view->setLiLeVal(thresholds[i]);
        // Only the fourth view gets the ratio set to 0.
        if (i == 3)
            view->setLiRaVal(0);
    }
    auto *field = new QLineEditIP(&page);
    field->setGeometry(10, 170, 220, 30);
    QFont font;
    font.setPointSize(12);
    field->setFont(font);
    field->setAddressText(QStringLiteral("192.168.1.10"));
    showOffscreen(page);
    const QImage image = page.grab().toImage();
    QVERIFY(image.scaled(image.size() * 2).save(lookPath(QStringLiteral("gateviews-0-30-50-70-and-address.png"))));
}

// QTEST_MAIN creates the QApplication the style and font calls need; the moc include is required
// because LookTest is declared in this file.
QTEST_MAIN(LookTest)
#include "tst_look.moc"
