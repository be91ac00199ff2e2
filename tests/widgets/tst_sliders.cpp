#include <QtTest>

#include <QStyleFactory>
#include <QStyleOptionSlider>

#include "cs_slider.h"
#include "ddoublespinbox.h"
#include "dslider.h"

namespace {

void sendWheel(QWidget *widget, QPoint angle)
{
    const QPointF pos(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(pos, widget->mapToGlobal(pos.toPoint()), QPoint(), angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// The band-gain slider as the equaliser window sets it up, with access to
// the long press and to the groove's page repeat.
class BandSlider : public CS_Slider
{
public:
    BandSlider()
    {
        setOrientation(Qt::Vertical);
        setRange(0, 240);
        setTickPosition(QSlider::TicksBothSides);
        setValue(50);
        // One pixel of travel per unit, so that every value has a row.
        resize(40, 200);
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        resize(40, 200 + 240 - (groove.height() - handleRect().height()));
    }
    void fireLongPress() { onTimerLPress(); }
    SliderAction pendingRepeat() const { return repeatAction(); }

    QRect handleRect() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    }
    // A widget row that maps to the given value (the first one found).
    int rowFor(int wanted) const
    {
        for (int y = 0; y < height(); ++y)
            if (pixelToValue(y) == wanted)
                return y;
        return -1;
    }
};

} // namespace

class SlidersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void faderWheel_data();
    void faderWheel();
    void faderScaleNeedsTicks();

    void clickStep_data();
    void clickStep();
    void longPressJump_data();
    void longPressJump();
    void longPressOnTimer();
    void longPressStopsDrag();
    void longPressTargetOutsideRange();
    void shortTickTexts();
    void valueText_data();
    void valueText();

    void spinBoxEditing();
};

void SlidersTest::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void SlidersTest::faderWheel_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<int>("expected");

    QTest::newRow("one notch up") << 40 << QPoint(0, 120) << 41;
    QTest::newRow("two notches up") << 40 << QPoint(0, 240) << 41;
    QTest::newRow("smallest up") << 40 << QPoint(0, 1) << 41;
    QTest::newRow("one notch down") << 40 << QPoint(0, -120) << 39;
    QTest::newRow("zero delta moves nothing") << 40 << QPoint(0, 0) << 40;
    QTest::newRow("horizontal dominates, up") << 40 << QPoint(200, -100) << 41;
    QTest::newRow("horizontal dominates, down") << 40 << QPoint(-200, 100) << 39;
    QTest::newRow("equal magnitudes take vertical") << 40 << QPoint(100, -100) << 39;
    QTest::newRow("at minimum, down") << 0 << QPoint(0, -120) << 0;
    QTest::newRow("at minimum, zero") << 0 << QPoint(0, 0) << 0;
    QTest::newRow("at maximum, up") << 80 << QPoint(0, 120) << 80;
}

void SlidersTest::faderWheel()
{
    QFETCH(int, start);
    QFETCH(QPoint, angle);
    QFETCH(int, expected);

    DSlider fader;
    fader.setOrientation(Qt::Vertical);
    fader.setRange(0, 80);
    fader.setSingleStep(5);
    fader.setPageStep(20);
    fader.setInvertedControls(true);
    fader.setValue(start);
    QSignalSpy changed(&fader, &QSlider::valueChanged);

    sendWheel(&fader, angle);
    QCOMPARE(fader.value(), expected);
    QCOMPARE(changed.count(), expected == start ? 0 : 1);
}

void SlidersTest::faderScaleNeedsTicks()
{
    // A tick line at each labelled value appears only with a tick position;
    // the check looks at the tick lines (right of the 20-pixel label column and
    // left of the groove and handle), not at the label text, so it does not
    // depend on the fonts installed.
    DSlider fader;
    fader.setOrientation(Qt::Vertical);
    fader.setRange(0, 80);
    fader.resize(60, 100);
    const QList<int> values{80, 70, 60, 50, 40, 25, 10, 0};
    QHash<int, QString> labels;
    for (const int v : values)
        labels.insert(v, QString::number(v));
    fader.setScaleLabels(labels);

    QStyleOptionSlider option;
    option.initFrom(&fader);
    option.orientation = Qt::Vertical;
    option.minimum = 0;
    option.maximum = 80;
    option.upsideDown = true;  // vertical sliders run bottom to top
    option.tickPosition = QSlider::TicksLeft;  // the layout the ticks are drawn for
    QList<int> rows;
    int right = 37;  // the tick line ends here, or left of the groove and handle
    for (const int v : values) {
        option.sliderPosition = option.sliderValue = v;
        const QRect handle = fader.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                                           &fader);
        rows << handle.top() + handle.height() / 2;
        right = qMin(right, handle.left() - 1);
    }
    const QRect groove = fader.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &fader);
    right = qMin(right, groove.left() - 1);
    const int left = 21;
    QVERIFY2(right - left >= 4, qPrintable(QStringLiteral("tick span %1..%2, groove %3")
                                                .arg(left).arg(right).arg(groove.left())));

    // Rows with ink across the whole tick span.
    auto tickRows = [&] {
        const QImage image = fader.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb ground = image.pixel(0, 0);
        QList<int> found;
        for (int y = 0; y < image.height(); ++y) {
            bool line = true;
            for (int x = left; x <= right && line; ++x)
                line = image.pixel(x, y) != ground;
            if (line)
                found << y;
        }
        return found;
    };
    fader.setTickPosition(QSlider::NoTicks);
    QCOMPARE(tickRows(), QList<int>());
    fader.setTickPosition(QSlider::TicksLeft);
    std::sort(rows.begin(), rows.end());
    QCOMPARE(tickRows(), rows);
}

void SlidersTest::clickStep_data()
{
    QTest::addColumn<int>("offset");     // press row relative to the handle's centre
    QTest::addColumn<QPoint>("releaseShift");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("movedSignals");

    QTest::newRow("above centre steps up") << -3 << QPoint(0, 0) << 51 << 1;
    QTest::newRow("below centre steps down") << 3 << QPoint(0, 0) << 49 << 1;
    QTest::newRow("level with centre keeps, still signals") << 0 << QPoint(0, 0) << 50 << 1;
    QTest::newRow("release 1 px aside: no step") << -3 << QPoint(1, 0) << 50 << 0;
}

void SlidersTest::clickStep()
{
    QFETCH(int, offset);
    QFETCH(QPoint, releaseShift);
    QFETCH(int, expected);
    QFETCH(int, movedSignals);

    BandSlider slider;
    const QRect handle = slider.handleRect();
    const int centre = (handle.top() + handle.bottom()) / 2;
    const QPoint press(handle.center().x(), centre + offset);
    QVERIFY(handle.contains(press));
    QSignalSpy moved(&slider, &QSlider::sliderMoved);
    QSignalSpy pressed(&slider, &QSlider::sliderPressed);

    sendMouse(&slider, QEvent::MouseButtonPress, press);
    sendMouse(&slider, QEvent::MouseButtonRelease, press + releaseShift);
    QCOMPARE(slider.value(), expected);
    // A press on the handle holds the slider down, so the base class reports
    // the value change as a move too; the step itself reports the new value.
    if (movedSignals) {
        QVERIFY(moved.count() >= 1);
        QCOMPARE(moved.last().first().toInt(), expected);
    } else {
        QCOMPARE(moved.count(), 0);
    }
    QVERIFY(pressed.count() >= 1);
}

void SlidersTest::longPressJump_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("pressMapsTo");
    QTest::addColumn<int>("expected");

    QTest::newRow("up, short of the stop") << 50 << 120 << 190;
    QTest::newRow("up, past the stop") << 50 << 200 << 240;
    QTest::newRow("up, exactly at the stop") << 50 << 190 << 240;
    QTest::newRow("down, above the stop") << 230 << 200 << 190;
    QTest::newRow("down, below the stop") << 230 << 100 << 0;
}

void SlidersTest::longPressJump()
{
    QFETCH(int, start);
    QFETCH(int, pressMapsTo);
    QFETCH(int, expected);

    BandSlider slider;
    slider.setValue(start);
    const int y = slider.rowFor(pressMapsTo);
    QVERIFY(y >= 0);
    QSignalSpy moved(&slider, &QSlider::sliderMoved);

    sendMouse(&slider, QEvent::MouseButtonPress, QPoint(slider.width() / 2, y));
    slider.fireLongPress();
    QCOMPARE(slider.value(), expected);
    QVERIFY(moved.count() >= 1);
    QCOMPARE(moved.last().first().toInt(), expected);
    // The jump ends the groove's page repeat; the release makes no click step.
    QCOMPARE(slider.pendingRepeat(), QAbstractSlider::SliderNoAction);
    sendMouse(&slider, QEvent::MouseButtonRelease, QPoint(slider.width() / 2, y));
    QCOMPARE(slider.value(), expected);
}

void SlidersTest::longPressOnTimer()
{
    // The real 700 ms timer, with the button held above the handle. The press
    // on the groove also starts the standard page repeat (10 a step after
    // 500 ms); the press point lies far enough above the handle that the
    // repeat cannot reach it before the long press fires, even on a loaded
    // machine, so the jump always goes up to the stop.
    BandSlider slider;
    slider.setValue(0);
    const int y = slider.rowFor(150);
    QVERIFY(y >= 0);
    sendMouse(&slider, QEvent::MouseButtonPress, QPoint(slider.width() / 2, y));
    QTRY_COMPARE_WITH_TIMEOUT(slider.value(), 190, 3000);
    sendMouse(&slider, QEvent::MouseButtonRelease, QPoint(slider.width() / 2, y));
    QCOMPARE(slider.value(), 190);

    // A release before the timer fires stops it: no jump follows.
    slider.setValue(50);
    QSignalSpy moved(&slider, &QSlider::sliderMoved);
    const QRect handle = slider.handleRect();
    sendMouse(&slider, QEvent::MouseButtonPress, QPoint(handle.center().x(), handle.top() + 1));
    sendMouse(&slider, QEvent::MouseButtonRelease, QPoint(handle.center().x(), handle.top() + 1));
    QCOMPARE(slider.value(), 51);
    const int movesAfterClick = moved.count();
    QVERIFY(!QTest::qWaitFor([&] { return moved.count() > movesAfterClick; }, 1200));
    QCOMPARE(slider.value(), 51);
}

void SlidersTest::longPressStopsDrag()
{
    BandSlider slider;
    const QRect handle = slider.handleRect();
    const QPoint grip = handle.center();
    sendMouse(&slider, QEvent::MouseButtonPress, grip);
    sendMouse(&slider, QEvent::MouseMove, grip - QPoint(0, 20));
    const int dragged = slider.value();
    QVERIFY(dragged > 50);

    // The press point maps at or below the value: the jump goes to the minimum.
    slider.fireLongPress();
    QCOMPARE(slider.value(), 0);
    sendMouse(&slider, QEvent::MouseMove, grip - QPoint(0, 60));
    QCOMPARE(slider.value(), 0);
    sendMouse(&slider, QEvent::MouseButtonRelease, grip - QPoint(0, 60));
    QCOMPARE(slider.value(), 0);
}

void SlidersTest::longPressTargetOutsideRange()
{
    BandSlider slider;
    slider.setRange(0, 100);
    slider.setValue(50);
    slider.setPageStep(0);
    QSignalSpy moved(&slider, &QSlider::sliderMoved);
    const int y = slider.rowFor(90);
    sendMouse(&slider, QEvent::MouseButtonPress, QPoint(slider.width() / 2, y));
    slider.fireLongPress();
    QCOMPARE(slider.value(), 50);
    QCOMPARE(moved.count(), 0);
    // Fired all the same: the release makes no click step.
    sendMouse(&slider, QEvent::MouseButtonRelease, QPoint(slider.width() / 2, y));
    QCOMPARE(slider.value(), 50);
}

void SlidersTest::shortTickTexts()
{
    // Ten ticks, three texts: the ticks without a text get their line only.
    BandSlider slider;
    slider.tickValues = {160, 135, 110, 85, 60, 35, 0, 190, 215, 250};
    slider.tickTexts = {"a", "b", "c"};
    const QImage image = slider.grab().toImage().convertToFormat(QImage::Format_RGB32);

    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = Qt::Vertical;
    option.minimum = 0;
    option.maximum = 240;
    option.sliderPosition = option.sliderValue = 50;
    option.upsideDown = true;
    option.tickPosition = QSlider::TicksBothSides;
    const int h2 = slider.handleRect().height() / 2;
    for (int value : {0, 215}) {
        const int y = slider.valueToPixel(option, value) + h2;
        // An antialiased one-pixel line on a whole row shares two rows.
        const int ink = qMin(qGray(image.pixel(6, y - 1)), qGray(image.pixel(6, y)));
        QVERIFY2(ink < 160, qPrintable(QStringLiteral("value %1, row %2").arg(value).arg(y)));
    }
}

void SlidersTest::valueText_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("250: 0") << 250 << 0 << QStringLiteral("-\u221E");
    QTest::newRow("250: 1") << 250 << 1 << "-118.0";
    QTest::newRow("250: 34") << 250 << 34 << "-52.0";
    QTest::newRow("250: 35") << 250 << 35 << "-50.0";
    QTest::newRow("250: 134") << 250 << 134 << "-10.4";
    QTest::newRow("250: 135") << 250 << 135 << "-10.0";
    QTest::newRow("250: 159") << 250 << 159 << "-5.2";
    QTest::newRow("250: 160") << 250 << 160 << "-5.0";
    QTest::newRow("250: 189") << 250 << 189 << "-0.2";
    QTest::newRow("250: 190") << 250 << 190 << "0dB";
    QTest::newRow("250: 191") << 250 << 191 << "+0.2";
    QTest::newRow("250: 214") << 250 << 214 << "+4.8";
    QTest::newRow("250: 215") << 250 << 215 << "+5.0";
    QTest::newRow("250: 250") << 250 << 250 << "+10.0";
    QTest::newRow("240: 0") << 240 << 0 << "-12.0";
    QTest::newRow("240: 119") << 240 << 119 << "-0.1";
    QTest::newRow("240: 120") << 240 << 120 << "0.0";
    QTest::newRow("240: 121") << 240 << 121 << "+0.1";
    QTest::newRow("240: 240") << 240 << 240 << "+12.0";
    QTest::newRow("100: 50") << 100 << 50 << "";
}

void SlidersTest::valueText()
{
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(QString, text);
    CS_Slider slider;
    slider.setRange(0, maximum);
    QCOMPARE(slider.valueText(value), text);
}

void SlidersTest::spinBoxEditing()
{
    DDoubleSpinBox box;
    box.setDecimals(1);
    box.setRange(0.3, 15.0);
    box.setSingleStep(0.1);
    box.setValue(1.0);
    QSignalSpy finished(&box, &QDoubleSpinBox::editingFinished);

    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(box.value(), 1.1);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!box.enterPressed());

    box.stepBy(-3);
    QCOMPARE(box.value(), 0.8);
    QCOMPARE(finished.count(), 2);

    sendWheel(&box, QPoint(0, 120));
    sendWheel(&box, QPoint(0, -240));
    QCOMPARE(box.value(), 0.8);
    QCOMPARE(finished.count(), 2);

    QTest::keyClick(&box, Qt::Key_Return);
    QVERIFY(box.enterPressed());
    QCOMPARE(finished.count(), 3);
    sendWheel(&box, QPoint(0, 120));
    QVERIFY(box.enterPressed());
    QTest::keyClick(&box, Qt::Key_5);
    QVERIFY(!box.enterPressed());
    QTest::keyClick(&box, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(box.enterPressed());
}

QTEST_MAIN(SlidersTest)
#include "tst_sliders.moc"
