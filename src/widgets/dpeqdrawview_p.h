#ifndef DPEQDRAWVIEW_P_H
#define DPEQDRAWVIEW_P_H

// Helpers of the equaliser graph's source files.

#include "dpeqdrawview.h"

namespace DPeqDrawViewDetail {

inline quint32 clampInto(quint32 v, quint32 lo, quint32 hi)
{
    if (v < lo)
        v = lo;
    if (v > hi)
        v = hi;
    return v;
}

inline float clampInto(float v, float lo, float hi)
{
    if (!(v >= lo))  // NaN too
        v = lo;
    if (v > hi)
        v = hi;
    return v;
}

// Values compared as the response reads them (a NaN never matches, so such a
// band is always worked out anew).
inline bool sameBand(const PeqBand &a, const PeqBand &b)
{
    return a.gain == b.gain && a.q == b.q && a.freq == b.freq && a.type == b.type && a.bypass == b.bypass;
}

} // namespace DPeqDrawViewDetail

#endif // DPEQDRAWVIEW_P_H
