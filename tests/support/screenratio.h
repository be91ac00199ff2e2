#ifndef SCREENRATIO_H
#define SCREENRATIO_H

#include <QtGlobal>

// A painted widget whose screen device pixel ratio the test chooses, as if its
// window moved between screens. A ratio of 0 leaves the screen's own.
template <typename Widget>
class ScreenRatio : public Widget
{
public:
    using Widget::Widget;

    qreal ratio = 0;

protected:
    int metric(typename Widget::PaintDeviceMetric m) const override
    {
        if (ratio > 0 && m == Widget::PdmDevicePixelRatio)
            return qRound(ratio);
        if (ratio > 0 && m == Widget::PdmDevicePixelRatioScaled)
            return qRound(ratio * Widget::devicePixelRatioFScale());
        return Widget::metric(m);
    }
};

#endif // SCREENRATIO_H
