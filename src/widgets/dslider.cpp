/*
 * Paints a fader with a text scale beside it. Labels are given as value-to-text pairs, and each
 * one is placed at the handle position the style reports for its value, marked by a short tick
 * line and shrunk in font size until all labels fit. Label boxes, tick rows and the font are
 * worked out together in scaleLayout and cached. A resize, a style or font change, a range or
 * orientation change, or a new label set invalidates the cache, so the next paint rebuilds it. The
 * paint draws the scale first, then only the groove and handle, with the handle always shown
 * unpressed.
 */
#include "dslider.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

DSlider::DSlider(QWidget *parent)
    : QSlider(parent)
    , tagValue(-1)
{
}

DSlider::~DSlider() = default;

void DSlider::setScaleLabels(const QHash<int, QString> &labels)
{
    // Marks and font both depend on the label set, so the cached layout is dropped before update()
    // asks for a repaint that rebuilds it.
    scaleLabels = labels;
    scaleCache.valid = false;
    update();
}

void DSlider::setTagValue(int value)
{
    tagValue = value;
}

void DSlider::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    // The wheel axis with the larger delta decides the direction, so a scroll of (-120, 15) lowers
    // the value by one; setValue keeps the result inside the slider's range.
    const int delta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
    // A zero delta (a touchpad's end-of-scroll event, say) moves nothing.
    if (delta > 0)
        setValue(value() + 1);
    else if (delta < 0)
        setValue(value() - 1);
}

namespace {

constexpr int kLabelColumnWidth = 20; // at most; the column starts at x = 0
constexpr int kTickEnd = 37;
constexpr int kLargestPoints = 10;
constexpr int kSmallestPoints = 6;

// Where the text of a label lands when it is drawn centred in its box.
QRectF inkRect(const QFontMetricsF &fm, const DSlider::ScaleMark &mark)
{
    const QRectF ink = fm.tightBoundingRect(mark.text);
    // Same arithmetic as centred drawing: the text's advance is centred across the box and the
    // line height down it, with the baseline one ascent below the line's top; tightBoundingRect is
    // measured from that baseline, hence the translation.
    const qreal x = mark.box.left() + (mark.box.width() - fm.horizontalAdvance(mark.text)) / 2;
    const qreal baseline = mark.box.top() + (mark.box.height() - fm.height()) / 2 + fm.ascent();
    return ink.translated(x, baseline);
}

// Every label within its box, and a clear row between neighbouring labels.
bool fits(const QFont &font, const QWidget *widget, const QVector<DSlider::ScaleMark> &marks)
{
    // QFontMetricsF takes a non-const paint device, hence the const_cast; measuring against the
    // widget matches the resolution the labels are painted at.
    const QFontMetricsF fm(font, const_cast<QWidget *>(widget));
    qreal lastBottom = -1e9;
    for (const DSlider::ScaleMark &mark : marks) {
        if (fm.horizontalAdvance(mark.text) > mark.box.width())
            return false;
        const QRectF ink = inkRect(fm, mark);
        // Labels with no ink, such as empty or blank text, neither fail nor move lastBottom.
        if (ink.isEmpty())
            continue;
        // Marks arrive sorted top to bottom. A label whose top pixel row is at or above the
        // previous label's bottom row fails, so at least one blank row must separate neighbours.
        // The first label always passes because lastBottom starts far above.
        if (std::floor(ink.top()) <= std::ceil(lastBottom))
            return false;
        lastBottom = ink.bottom();
    }
    return true;
}

} // namespace

int DSlider::labelColumnRight() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Example: a handle starting at x = 15 gives 13; with the handle further right the column
    // stops at 19. A handle at the very left makes this negative, which scaleMarks clamps to a
    // zero-width box.
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // One pixel clear of the handle, which passes over every row of the scale.
    return qMin(kLabelColumnWidth - 1, handle.left() - 2);
}

QVector<DSlider::ScaleMark> DSlider::scaleMarks() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const int width = labelColumnRight() + 1;
    QVector<ScaleMark> marks;
    for (auto it = scaleLabels.constBegin(); it != scaleLabels.constEnd(); ++it) {
        // Each label takes the handle rectangle the style would use with the slider at that value,
        // so its box spans the handle's rows there and its tick sits on the handle's middle row.
        option.sliderPosition = it.key();
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        ScaleMark mark;
        mark.value = it.key();
        mark.text = it.value();
        mark.box = QRect(0, handle.top(), qMax(width, 0), handle.height());
        mark.tickRow = handle.top() + handle.height() / 2;
        marks << mark;
    }
    // QHash order is arbitrary; sorting by row gives the top-to-bottom order fits() relies on, and
    // marks on the same row put the larger value first.
    std::sort(marks.begin(), marks.end(), [](const ScaleMark &a, const ScaleMark &b) {
        return a.tickRow != b.tickRow ? a.tickRow < b.tickRow : a.value > b.value;
    });
    return marks;
}

QFont DSlider::scaleFont() const
{
    const QVector<ScaleMark> marks = scaleMarks();
    QFont font; // the application's family, not the widget's own font
    font.setPointSize(kLargestPoints);
    // Steps down one point at a time from 10; 6 points is returned even when the labels still do
    // not fit.
    while (font.pointSize() > kSmallestPoints && !fits(font, this, marks))
        font.setPointSize(font.pointSize() - 1);
    return font;
}

const DSlider::ScaleLayout &DSlider::scaleLayout() const
{
    if (!scaleCache.valid) {
        scaleCache.font = scaleFont();
        scaleCache.marks = scaleMarks();
        // A pixel clear of the label column.
        scaleCache.tickStart = labelColumnRight() + 2;
        scaleCache.valid = true;
    }
    return scaleCache;
}

void DSlider::resizeEvent(QResizeEvent *event)
{
    scaleCache.valid = false;
    QSlider::resizeEvent(event);
}

void DSlider::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
        scaleCache.valid = false;
        break;
    default:
        break;
    }
    QSlider::changeEvent(event);
}

void DSlider::sliderChange(SliderChange change)
{
    // Only the range and the orientation move the labels; a new value does not.
    if (change == SliderRangeChange || change == SliderOrientationChange)
        scaleCache.valid = false;
    QSlider::sliderChange(change);
}

void DSlider::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);

    // Labels and ticks are painted before the control, so the handle covers them where they meet.
    if (tickPosition() != QSlider::NoTicks) {
        const ScaleLayout &scale = scaleLayout();
        painter.setFont(scale.font);
        for (const ScaleMark &mark : scale.marks) {
            painter.drawText(mark.box, Qt::AlignHCenter | Qt::AlignVCenter, mark.text);
            painter.drawLine(scale.tickStart, mark.tickRow, kTickEnd, mark.tickRow);
        }
    }

    // Only groove and handle are drawn, which leaves out the style's tick marks. With no active
    // subcontrol and no sunken state, the handle is painted as unpressed even during a drag.
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    option.activeSubControls = QStyle::SC_None;
    option.state &= ~QStyle::State_Sunken;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}
