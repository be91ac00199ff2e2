#ifndef CHARTVIEW_P_H
#define CHARTVIEW_P_H

// Helpers of the second response chart's two source files.

#include <QtGlobal>

#include <algorithm>
#include <climits>
#include <cmath>

namespace ChartviewDetail {

// The frequency axis of the chart.
constexpr float MinHz = 20.0f;
constexpr float MaxHz = 20000.0f;

// Truncation toward zero that never casts NaN, an infinity or a value beyond
// the int range: NaN gives 0, the rest is held at the int limits.
inline int toInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    return int(v);
}

inline qint16 toInt16(double v)
{
    return qint16(std::clamp(toInt(v), -32768, 32767));
}

// v held within [lo, hi]; NaN becomes lo.
inline float clampInto(float v, float lo, float hi)
{
    if (!(v >= lo))
        return lo;
    return v > hi ? hi : v;
}

} // namespace ChartviewDetail

#endif // CHARTVIEW_P_H
