#include "dslider.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <cstdlib>

DSlider::DSlider(QWidget *parent)
    : QSlider(parent)
    , tagValue(-1)
{
}

DSlider::~DSlider() = default;

void DSlider::setScaleLabels(const QHash<int, QString> &labels)
{
    scaleLabels = labels;
}

void DSlider::setTagValue(int value)
{
    tagValue = value;
}

void DSlider::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    const int delta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
    // A zero delta (a touchpad's end-of-scroll event, say) moves nothing.
    if (delta > 0)
        setValue(value() + 1);
    else if (delta < 0)
        setValue(value() - 1);
}

void DSlider::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);

    if (tickPosition() != QSlider::NoTicks) {
        QFont font;
        font.setPointSize(10);
        painter.setFont(font);
        for (auto it = scaleLabels.constBegin(); it != scaleLabels.constEnd(); ++it) {
            option.sliderPosition = it.key();
            const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderHandle, this);
            painter.drawText(QRect(0, handle.top(), 20, handle.height()),
                             Qt::AlignHCenter | Qt::AlignVCenter, it.value());
            const int c = handle.top() + handle.height() / 2;
            painter.drawLine(18, c, 37, c);
        }
        option.sliderPosition = option.sliderValue;
    }

    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    option.activeSubControls = QStyle::SC_None;
    option.state &= ~QStyle::State_Sunken;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}
