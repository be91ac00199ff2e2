/*
 * Adds a click-to-step gesture, a hold-to-jump gesture, a fader caption and optional drawing to
 * the standard slider. A press records its point and which side of the handle centre it fell on,
 * then starts a 700 ms single-shot timer. A release at the same pixel while that timer still runs
 * steps the value by one unit. If the timer fires first, it jumps the value to a stop and sets
 * longPressFired, which blocks moves until the next press. pixelToValue and valueToPixel both
 * measure along the groove less the handle length, so they map between the same pixel span and
 * value range. paintEvent draws the ticks, then the style's groove and handle, then the target bar
 * and the caption on top.
 */
#include "cs_slider.h"
#include "widgetslog.h"

#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QWheelEvent>

namespace {
// Hold time in milliseconds; it is also the window within which a release still counts as a click.
const int kLongPressMs = 700;

// Puts the sign text before n with one decimal; for example ("-", 24.0) gives "-24.0".
QString signedNumber(const char *sign, double n)
{
    return QLatin1String(sign) + QString::number(n, 'f', 1);
}
} // namespace

CS_Slider::CS_Slider(QWidget *parent)
    : QSlider(parent)
    , targetValue(190)
    , showValueText(false)
    , showTargetBar(false)
    , longPressTimer(new QTimer(this))
    , stepDirection(0)
    , pressX(0)
    , pressY(0)
    , longPressFired(false)
{
    // Single-shot, so one press gives at most one timeout, and isActive turns false once it has
    // fired, which mouseReleaseEvent relies on.
    longPressTimer->setSingleShot(true);
    connect(longPressTimer, SIGNAL(timeout()), this, SLOT(onTimerLPress()));
}

CS_Slider::~CS_Slider() = default;

// Subtracts the groove start and maps over the groove length minus the handle length, the distance
// the handle can travel; the direction comes from the style option's upsideDown.
int CS_Slider::pixelToValue(int pos) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (orientation() == Qt::Vertical)
        return QStyle::sliderValueFromPosition(minimum(), maximum(), pos - groove.top(),
                                               groove.height() - handle.height(), option.upsideDown);
    return QStyle::sliderValueFromPosition(minimum(), maximum(), pos - groove.left(),
                                           groove.width() - handle.width(), option.upsideDown);
}

// Uses the same span as pixelToValue; the result is an offset from the groove start, from 0 to
// span, and paintEvent uses it directly as a coordinate.
int CS_Slider::valueToPixel(const QStyleOptionSlider &option, int value) const
{
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int span = orientation() == Qt::Vertical ? groove.height() - handle.height()
                                                   : groove.width() - handle.width();
    return QStyle::sliderPositionFromValue(minimum(), maximum(), value, span, option.upsideDown);
}

// The caption depends only on maximum(). A maximum of 250 selects a piecewise fader law with 190
// as 0 dB; for example, 100 falls in 35..134 and gives (160-100)*0.4 = 24, shown as "-24.0", and
// 200 gives (200-190)*5/25 = 2, shown as "+2.0".
QString CS_Slider::valueText(int value) const
{
    const double v = value;
    if (maximum() == 250) {
        if (value == 0)
            return QStringLiteral("-\u221E");
        if (value >= 1 && value <= 34)
            return signedNumber("-", (60 - v) * 2);
        if (value >= 35 && value <= 134)
            return signedNumber("-", (160 - v) * 0.4);
        if (value >= 135 && value <= 159)
            return signedNumber("-", (135 - v) * 5 / 25 + 10);
        // For example, 170 gives (160-170)*5/30+5 ≈ 3.33, shown as "-3.3".
        if (value >= 160 && value <= 189)
            return signedNumber("-", (160 - v) * 5 / 30 + 5);
        if (value == 190)
            return QStringLiteral("0dB");
        if (value >= 191 && value <= 214)
            return signedNumber("+", (v - 190) * 5 / 25);
        if (value >= 215 && value <= 250)
            return signedNumber("+", (v - 215) * 5 / 35 + 5);
        // The branches above cover 0..250 without gaps, so only a negative value, possible with a
        // negative minimum, gets no caption.
        return QString();
    }
    // Tenths around 120: for example, 95 gives (120-95)/10 = 2.5, shown as "-2.5", while 120
    // itself shows "0.0" with no sign.
    if (maximum() == 240) {
        if (value < 120)
            return signedNumber("-", (120 - v) / 10);
        if (value == 120)
            return QString::number(0.0, 'f', 1);
        return signedNumber("+", (v - 120) / 10);
    }
    return QString();
}

void CS_Slider::mousePressEvent(QMouseEvent *event)
{
    // Each press clears the flag, so moves and the click step work again after an earlier long
    // press.
    longPressFired = false;

    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);

    // The press point is kept for the same-pixel test on release and as the reference point of the
    // long-press jump.
    pressX = event->pos().x();
    pressY = event->pos().y();

    // On a vertical slider, a press above the handle centre (smaller y) steps +1 and one below
    // steps -1; horizontally, left is -1 and right is +1. A press exactly on the centre gives 0.
    // The centre sum is taken in 64 bits so it cannot overflow.
    if (orientation() == Qt::Vertical) {
        const int centre = int((qint64(handle.top()) + handle.bottom()) / 2);
        stepDirection = pressY < centre ? 1 : (pressY > centre ? -1 : 0);
    } else {
        const int centre = int((qint64(handle.left()) + handle.right()) / 2);
        stepDirection = pressX < centre ? -1 : (pressX > centre ? 1 : 0);
    }

    // Emitted before the base handler runs, for a press anywhere on the widget.
    emit sliderPressed();
    // The timer starts before the base handler, which may begin a handle drag or a page repeat on
    // the groove.
    longPressTimer->start(kLongPressMs);
    QSlider::mousePressEvent(event);
}

void CS_Slider::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs no long press, a release at the exact press pixel, and a timer still running.
    // The step is done in 64 bits and held within the range; for example, value 250 at maximum 250
    // with direction +1 gives 251, which is held to 250.
    if (!longPressFired && event->pos() == QPoint(pressX, pressY) && longPressTimer->isActive()) {
        qint64 v = qint64(value()) + stepDirection;
        if (v <= minimum())
            v = minimum();
        else if (v >= maximum())
            v = maximum();
        setValue(int(v));
        emit sliderMoved(int(v));
    }
    // Stopping the timer here means an early release never triggers the jump.
    longPressTimer->stop();
    QSlider::mouseReleaseEvent(event);
}

void CS_Slider::mouseMoveEvent(QMouseEvent *event)
{
    // After a jump, drags are swallowed until the release, so the handle following the mouse
    // cannot overwrite the jumped value.
    if (longPressFired)
        return;
    QSlider::mouseMoveEvent(event);
}

// Picks the stop from the value pv under the press point. For example, with range 0..250, value
// 100 and target 190: pv 150 jumps to 190, pv 200 jumps to 250 because the target is not beyond
// it, and pv 50 jumps to 0.
void CS_Slider::onTimerLPress()
{
    longPressFired = true;
    qCDebug(lcWidgets) << "TIME" << minimum() << maximum() << targetValue;
    // A target outside the range cancels the jump, but the flag stays set, so moves are still
    // ignored until the release.
    if (targetValue < minimum() || targetValue > maximum())
        return;

    const int t = targetValue;
    const int v = value();
    const int pv = pixelToValue(orientation() == Qt::Vertical ? pressY : pressX);
    int next;
    if (pv > v)
        next = t > pv ? t : maximum();
    else
        next = t < pv ? t : minimum();

    // The jump ends the press: a page repeat started by a press on the groove
    // would otherwise carry the value on past the stop.
    setRepeatAction(SliderNoAction);
    // Both setValue and an explicit sliderMoved, so listeners of either signal see the jump.
    setValue(next);
    emit sliderMoved(next);
}

void CS_Slider::wheelEvent(QWheelEvent *event)
{
    // sliderMoved is emitted with the resulting position even when the wheel did not change it.
    QAbstractSlider::wheelEvent(event);
    emit sliderMoved(sliderPosition());
    // Accepted even at the ends of the range, so the wheel event never reaches a parent.
    event->accept();
}

void CS_Slider::keyPressEvent(QKeyEvent *event)
{
    // Every key press, handled or not, emits sliderMoved with the current position.
    QAbstractSlider::keyPressEvent(event);
    emit sliderMoved(sliderPosition());
}

void CS_Slider::keyReleaseEvent(QKeyEvent *event)
{
    // The release goes to QWidget rather than the slider bases and still emits sliderMoved, so one
    // keystroke emits it twice.
    QWidget::keyReleaseEvent(event);
    emit sliderMoved(sliderPosition());
}

void CS_Slider::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QStyleOptionSlider option;
    initStyleOption(&option);

    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);

    // The ticks are drawn first, so the groove and handle paint over them. Each line sits at its
    // value's offset plus half the handle height.
    if (tickPosition() == QSlider::TicksBothSides && orientation() == Qt::Vertical && !tickValues.isEmpty()) {
        painter.setPen(Qt::black);
        const int h2 = handle.height() / 2;
        for (int i = 0; i < tickValues.size(); ++i) {
            const int y = valueToPixel(option, tickValues.at(i)) + h2;
            painter.drawLine(5, y, width() - 5, y);
            // A text list shorter than the value list leaves the extra ticks bare.
            if (i < tickTexts.size())
                painter.drawText(QPoint(0, y - 2), tickTexts.at(i));
        }
    }

    // A copy of the option with no active part and no sunken state, so the handle never looks
    // pressed; tick marks are left out, and the lines above stand in for them.
    QStyleOptionSlider drawOption = option;
    drawOption.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    drawOption.activeSubControls = QStyle::SC_None;
    drawOption.state &= ~QStyle::State_Sunken;
    style()->drawComplexControl(QStyle::CC_Slider, &drawOption, &painter, this);

    // Above or left of the handle, the bar runs from the target offset to the handle start.
    // Otherwise it runs from the handle end to the target offset plus the handle length. When the
    // target equals the handle start, nothing is drawn.
    if (showTargetBar) {
        const int t = valueToPixel(option, targetValue);
        const bool vertical = orientation() == Qt::Vertical;
        const int handleStart = vertical ? handle.top() : handle.left();
        const int handleEnd = vertical ? handle.bottom() : handle.right();
        if (t != handleStart) {
            int from;
            int to;
            if (t < handleStart) {
                from = t;
                to = handleStart;
            } else {
                from = handleEnd;
                to = t + (handleEnd - handleStart);
            }
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 255, 0));
            if (vertical) {
                const int w = groove.width() - 5;
                // Centred on the groove and 5 px narrower than it; the +1 includes both end
                // pixels.
                painter.drawRoundedRect(QRectF(groove.center().x() - w / 2, from, w + 1, to - from + 1), 0, 0);
            } else {
                const int h = groove.height() - 5;
                painter.drawRoundedRect(QRectF(from, groove.center().y() - h / 2, to - from + 1, h + 1), 0, 0);
            }
        }
    }

    // The caption comes last, centred over the whole widget.
    if (showValueText) {
        painter.setFont(font());
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignVCenter, valueText(value()));
    }
}
