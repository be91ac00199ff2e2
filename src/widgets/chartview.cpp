// Second response chart: parameter set, setters, queries, mappings and the
// summed response. Drawing and mouse handling are in chartview_draw.cpp.

#include "chartview.h"
#include "chartview_p.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace ChartviewDetail;

int Chartview::selectedItem = Chartview::NoItem;

namespace {

// Quality of each second-order section of a cut filter, by type code 0 to 9;
// 0 marks an absent section. Type 7 keeps its first section at 2.536.
constexpr float cutSectionQs[10][4] = {
    {0.0f, 0.0f, 0.0f, 0.0f},
    {0.707f, 0.0f, 0.0f, 0.0f},
    {0.577f, 0.0f, 0.0f, 0.0f},
    {0.5f, 0.0f, 0.0f, 0.0f},
    {1.306f, 0.5412f, 0.0f, 0.0f},
    {0.577f, 0.577f, 0.0f, 0.0f},
    {0.707f, 0.707f, 0.0f, 0.0f},
    {2.536f, 0.9f, 0.601f, 0.51f},
    {0.577f, 0.577f, 0.577f, 0.577f},
    {0.5412f, 1.306f, 0.5412f, 1.306f},
};

// The maths never sees a frequency or Q of 0 or below (or NaN): stored values
// stay as they are, the responses and mappings use at least these.
constexpr float FreqFloorHz = 1.0f;
constexpr float QFloor = 0.01f;

float atLeast(float v, float floor)
{
    return v >= floor ? v : floor;  // NaN too
}

// Frequencies of the curve points: n points an octave from 15.625 Hz, the
// point k at 15.625 * 2^(k div n) * 2^((k mod n) / n), capped at 20000 Hz,
// for k from `first` to `last`; with their natural logarithms for the x axis.
struct CurvePoints {
    std::vector<float> freq;
    std::vector<double> lnFreq;
    CurvePoints(int first, int last, int n)
    {
        for (int k = first; k <= last; ++k) {
            const float f = 15.625f * float(1 << (k / n)) * std::pow(2.0f, float(k % n) / float(n));
            freq.push_back(std::min(f, MaxHz));
            lnFreq.push_back(std::log(double(freq.back())));
        }
    }
};

// A band's curve: 24 points an octave, k = 8 to 252 (19.7 Hz to 20 kHz, the
// last five at 20 kHz). The total curve: 72 points an octave, k = 27 to 743
// (20.3 Hz to 19963 Hz).
const CurvePoints &bandCurvePoints()
{
    static const CurvePoints points(8, 252, 24);
    return points;
}

const CurvePoints &totalCurvePoints()
{
    static const CurvePoints points(27, 743, 72);
    return points;
}

// The constant of the chart's inverse mappings (not e).
constexpr double DragBase = 2.71828;

// Moves an int range [rangeMin, rangeMax] within [lo, hi] the way the range
// setters do: a min below lo sets the minimum to lo, else a max above hi sets
// the maximum to hi, else both are stored. A result whose minimum is not below
// its maximum is not taken.
void setRange(int &rangeMin, int &rangeMax, int min, int max, int lo, int hi)
{
    if (min < lo) {
        if (lo < rangeMax)
            rangeMin = lo;
    } else if (max > hi) {
        if (rangeMin < hi)
            rangeMax = hi;
    } else if (min < max) {
        rangeMin = min;
        rangeMax = max;
    }
}

} // namespace

Chartview::Chartview(QWidget *parent)
    : QWidget(parent)
{
    // The parameter set starts as a flat chart without bands: every band at
    // 1 kHz, 0 dB, Q 1, peaking; the cuts at the axis ends with no sections.
    for (int i = 0; i < MaxBands; ++i) {
        params.freq[i] = 1000.0f;
        params.gain[i] = 0.0f;
        params.q[i] = 1.0f;
        params.type[i] = 0;
    }
    params.lowCutFreq = MinHz;
    params.highCutFreq = MaxHz;
    params.lowCutType = 0;
    params.highCutType = 0;

    resize(670, 210);
    initColors();
    setLowCutEnabled(true);
    setHighCutEnabled(true);
    params.bandCount = -1;
}

Chartview::~Chartview() = default;

void Chartview::timerPaintIcon()
{
}

// ---------------------------------------------------------------------------
// Parameter set

void Chartview::setParams(ChartParams block)
{
    params = block;
    params.bandCount = std::clamp(params.bandCount, -1, int(MaxBands));
    for (int i = 0; i < params.bandCount; ++i)
        params.freq[i] = clampInto(params.freq[i], float(freqMin), float(freqMax));
    redrawAll();
}

ChartParams Chartview::copyParams() const
{
    return params;
}

void Chartview::setBandFreq(int index, int hz)
{
    if (isBand(index))
        params.freq[index] = float(std::clamp(hz, freqMin, freqMax));
}

void Chartview::setBandType(int index, int type)
{
    if (index < 0 || index > 4)
        return;
    params.type[index] = type;
    redraw();
}

int Chartview::bandType(int index) const
{
    return index >= 0 && index < MaxBands ? params.type[index] : -1;
}

void Chartview::updateBandCurve(int index)
{
    if (isBand(index))
        computeBandCurve(index);
}

void Chartview::setSelectedFreq(float hz)
{
    if (!isBand(selectedItem))
        return;
    setBandFreq(selectedItem, toInt(hz));
    redrawSelected();
}

void Chartview::setSelectedGain(float dB)
{
    if (!isBand(selectedItem))
        return;
    params.gain[selectedItem] = dB;
    redrawSelected();
}

void Chartview::setSelectedQ(float q)
{
    if (!isBand(selectedItem))
        return;
    params.q[selectedItem] = q;
    redrawSelected();
}

void Chartview::setFreqRange(int min, int max)
{
    setRange(freqMin, freqMax, min, max, int(MinHz), int(MaxHz));
}

void Chartview::setHighCutRange(int min, int max)
{
    setRange(highCutMin, highCutMax, min, max, freqMin, freqMax);
}

void Chartview::setLowCutRange(int min, int max)
{
    setRange(lowCutMin, lowCutMax, min, max, freqMin, freqMax);
}

void Chartview::storeCutFreq(int which, int hz)
{
    if (which == 0)
        params.lowCutFreq = float(std::clamp(hz, lowCutMin, lowCutMax));
    else if (which == 1)
        params.highCutFreq = float(std::clamp(hz, highCutMin, highCutMax));
}

float Chartview::cutFreq(int which) const
{
    return which == 0 ? params.lowCutFreq : params.highCutFreq;
}

void Chartview::setCutFreq(int which, int hz)
{
    if (!isCut(selectedItem))
        return;
    storeCutFreq(which, hz);
    redrawSelected();
}

void Chartview::setCutFreqFromPixel(int which, int x)
{
    if (!isCut(selectedItem) || (which != 0 && which != 1))
        return;
    int hz;
    if (x <= plotLeft) {
        if (cutFreq(which) == MinHz)
            return;
        hz = int(MinHz);
    } else if (x >= plotLeft + plotWidth) {
        if (cutFreq(which) == MaxHz)
            return;
        hz = int(MaxHz);
    } else {
        hz = toInt(pixelToFreq(float(x)));
    }
    storeCutFreq(which, hz);
    redrawSelected();
}

int Chartview::setCutFreqFromSlider(int which, int pos)
{
    if (!isCut(selectedItem) || (which != 0 && which != 1))
        return 0;
    pos = std::clamp(pos, 0, 1000);
    float hz;
    if (pos == 0) {
        hz = MinHz;
    } else if (pos == 1000) {
        hz = MaxHz;
    } else {
        // plotWidth / pxPerLnHz is the three decades of the axis in natural
        // log units; a plot without width keeps the same scale.
        const double decades = pxPerLnHz > 0 ? double(plotWidth) / pxPerLnHz : 3.0 * std::log(10.0);
        hz = float(std::pow(DragBase, decades / 1000.0 * pos + std::log(double(MinHz))));
    }
    storeCutFreq(which, toInt(hz));
    redrawSelected();
    return toInt(cutFreq(which));
}

int Chartview::cutSliderPosition(int which) const
{
    if (plotWidth <= 0 || (which != 0 && which != 1))
        return -1;
    const double lnF = std::log(double(atLeast(cutFreq(which), FreqFloorHz)));
    const double p = (lnF - std::log(double(MinHz))) * pxPerLnHz / (plotWidth / 1000.0);
    // A ten-thousandth of a step absorbs the rounding of the scale, so that
    // 20000 Hz reads 1000 and not 999.
    return toInt(std::clamp(p + 1e-4, 0.0, 1000.0));
}

void Chartview::applyCutType(float *qs, int type)
{
    if (type < 0 || type > 9)
        return;
    std::copy(cutSectionQs[type], cutSectionQs[type] + 4, qs);
}

void Chartview::setLowCutType(int type)
{
    params.lowCutType = type;
    applyCutType(lowCutQs, type);
    redraw();
}

void Chartview::setHighCutType(int type)
{
    params.highCutType = type;
    applyCutType(highCutQs, type);
    redraw();
}

void Chartview::applyLowCutType(int type)
{
    applyCutType(lowCutQs, type);
}

void Chartview::applyHighCutType(int type)
{
    applyCutType(highCutQs, type);
}

void Chartview::setLowCutEnabled(bool on)
{
    if (on)
        applyCutType(lowCutQs, params.lowCutType);
    else
        std::fill(lowCutQs, lowCutQs + 4, 0.0f);
}

void Chartview::setHighCutEnabled(bool on)
{
    if (on)
        applyCutType(highCutQs, params.highCutType);
    else
        std::fill(highCutQs, highCutQs + 4, 0.0f);
}

void Chartview::setBypass(bool on)
{
    bypass = on;
    redraw();
}

void Chartview::setDrawingEnabled(bool on)
{
    drawingEnabled = on;
    if (!on)
        return;
    selectedItem = NoItem;
    if (viewWidth >= 0)
        redrawAll();
}

void Chartview::setLowCutMarkerShown(bool shown)
{
    showLowCutMarker = shown;
}

void Chartview::setHighCutMarkerShown(bool shown)
{
    showHighCutMarker = shown;
}

void Chartview::setCutMarkersSelectable(bool on)
{
    cutMarkersSelectable = on;
}

void Chartview::setSelectedItem(int item)
{
    if (!(item >= 0 && item < MaxBands) && !isCut(item))
        item = NoItem;
    selectedItem = item;
    if (!drawingEnabled)
        return;
    if (item == NoItem) {
        redrawAll();
        return;
    }
    rebuildWorkPixmap();
    redrawSelected();
}

// ---------------------------------------------------------------------------
// Queries and mappings

int Chartview::currentItem() const
{
    return selectedItem;
}

double Chartview::xOf(float hz) const
{
    return freqAxis().x(double(atLeast(hz, FreqFloorHz)));
}

double Chartview::yOf(float dB) const
{
    return EqResponse::clampPixels((gainAxisMax - double(dB)) * pxPerDb + plotTop);
}

QPointF Chartview::pointOf(float hz, float dB) const
{
    return QPointF(xOf(hz), yOf(dB));
}

float Chartview::freqToPixel(float hz) const
{
    return float(xOf(hz));
}

float Chartview::pixelToFreq(float x) const
{
    if (!(pxPerLnHz > 0))
        return x <= plotLeft ? MinHz : MaxHz;  // a plot without width
    // Held at the largest float, so that no caller truncates an infinity.
    const double hz = std::pow(DragBase, freqAxis().lnAt(double(x)));
    return float(std::min(hz, double(std::numeric_limits<float>::max())));
}

float Chartview::dragFrequency(int x) const
{
    if (x <= plotLeft)
        return MinHz;
    if (x >= plotLeft + plotWidth)
        return MaxHz;
    return pixelToFreq(float(x));
}

int Chartview::plotLeftEdge() const
{
    return toInt(plotLeft);
}

int Chartview::plotRightEdge() const
{
    return toInt(plotLeft + plotWidth);
}

void Chartview::updateGeometry()
{
    plotLeft = marginLeft + 5;
    plotTop = marginTop + 5;
    // A chart smaller than its margins has a plot of no width or height.
    plotWidth = std::max(0.0f, viewWidth - marginLeft - marginRight - 10);
    plotHeight = std::max(0.0f, viewHeight - marginTop - marginBottom - 10);
    plotRight = toInt(plotLeft + plotWidth);
    pxPerDb = plotHeight / float(std::abs(gainAxisMax) + std::abs(gainAxisMin));
    pxPerLnHz = float(plotWidth / 3.0 / std::log(10.0));
    zeroDbY = plotTop + 12 * pxPerDb;
    readoutPos.setY(plotTop + 33 * pxPerDb);
    drawGrid();
    emit RangeChange();
}

// ---------------------------------------------------------------------------
// Response

Chartview::BandShape Chartview::bandShape(int band) const
{
    BandShape b;
    b.freq = atLeast(params.freq[band], FreqFloorHz);
    b.q = atLeast(params.q[band], QFloor);
    b.A = EqResponse::amplitude(params.gain[band]);
    b.kind = band == 0 && params.type[0] == ShelfType ? BandShape::LowShelf
        : band == 4 && params.type[4] == ShelfType   ? BandShape::HighShelf
                                                      : BandShape::Peaking;
    return b;
}

float Chartview::responseOf(const BandShape &b, float hz)
{
    switch (b.kind) {
    case BandShape::LowShelf:
        return EqResponse::lowShelfResponse(hz, b.freq, b.q, b.A);
    case BandShape::HighShelf:
        return EqResponse::highShelfResponse(hz, b.freq, b.q, b.A);
    default:
        return EqResponse::peakingResponse(hz, b.freq, b.q, b.A);
    }
}

float Chartview::bandResponse(int band, float hz) const
{
    return responseOf(bandShape(band), hz);
}

namespace {

// -10 * log10 of one section's |1/H|^2, rounded to float before the logarithm
// (held below the float limit, so a far-off corner gives a deep but finite
// value).
float sectionDb(double u, float q)
{
    const double power = std::min(EqResponse::sectionPower(u, double(q)), double(std::numeric_limits<float>::max()));
    const float rounded = float(power);
    if (!(rounded > 0.0f))
        return 0.0f;
    return float(-10.0 * std::log10(double(rounded)));
}

} // namespace

float Chartview::highPassResponse(float hz, float corner, float q)
{
    return sectionDb(double(atLeast(corner, FreqFloorHz)) / atLeast(hz, FreqFloorHz), atLeast(q, QFloor));
}

float Chartview::lowPassResponse(float hz, float corner, float q)
{
    return sectionDb(double(atLeast(hz, FreqFloorHz)) / atLeast(corner, FreqFloorHz), atLeast(q, QFloor));
}

float Chartview::cutResponse(float hz) const
{
    float sum = 0.0f;
    for (int i = 0; i < 4; ++i) {
        if (lowCutQs[i] != 0.0f)
            sum += highPassResponse(hz, params.lowCutFreq, lowCutQs[i]);
        if (highCutQs[i] != 0.0f)
            sum += lowPassResponse(hz, params.highCutFreq, highCutQs[i]);
    }
    return sum;
}

EqResponse::LogAxis Chartview::freqAxis() const
{
    return {std::log(double(MinHz)), double(pxPerLnHz), double(plotLeft)};
}

void Chartview::computeBandCurve(int band)
{
    bandCurve.clear();
    if (band < 0 || band >= MaxBands)
        return;
    const CurvePoints &points = bandCurvePoints();
    const EqResponse::LogAxis axis = freqAxis();
    const BandShape shape = bandShape(band);
    bandCurve.reserve(int(points.freq.size()));
    for (size_t k = 0; k < points.freq.size(); ++k)
        bandCurve.append(QPointF(axis.xOfLn(points.lnFreq[k]), yOf(responseOf(shape, points.freq[k]))));
}

void Chartview::computeTotalCurve()
{
    totalCurve.clear();
    const CurvePoints &points = totalCurvePoints();
    const EqResponse::LogAxis axis = freqAxis();
    const int count = std::clamp(params.bandCount, 0, int(MaxBands));
    BandShape shapes[MaxBands];
    for (int b = 0; b < count; ++b)
        shapes[b] = bandShape(b);
    totalCurve.reserve(int(points.freq.size()));
    for (size_t k = 0; k < points.freq.size(); ++k) {
        const float f = points.freq[k];
        float sum = 0.0f;
        for (int b = 0; b < count; ++b)
            sum += responseOf(shapes[b], f);
        sum += cutResponse(f);
        totalCurve.append(QPointF(axis.xOfLn(points.lnFreq[k]), yOf(sum)));
    }
}
