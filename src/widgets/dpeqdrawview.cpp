// Equaliser response graph: construction, setters and slider mappings, the
// scales, the band and cut responses and the cached curve points. Painting
// and its caches are in dpeqdrawview_draw.cpp, the mouse handling in
// dpeqdrawview_mouse.cpp.

#include "dpeqdrawview.h"
#include "dpeqdrawview_p.h"

#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace DPeqDrawViewDetail;

namespace {

// Gain axis ends are kept within this many dB so the int conversion is defined
// and the grid walk stays short.
constexpr double AxisLimitDb = 10000.0;

// Curve frequencies: 72 points an octave from 10 Hz, rounded to single
// precision, with their natural logarithms for the x mapping.
struct CurveTable {
    // One entry per shared curve point, capped at 24 kHz.
    float freq[DPeqDrawView::CurvePoints];
    double lnFreq[DPeqDrawView::CurvePoints];
    CurveTable()
    {
        for (int i = 0; i < DPeqDrawView::CurvePoints; ++i) {
            // Whole octaves and the fraction are raised separately: i = 72 gives exactly 20 Hz,
            // and i = 80 gives 10*2*2^(8/72) ≈ 21.6 Hz.
            const double f = 10.0 * std::pow(2.0, double(i / 72)) * std::pow(2.0, double(i % 72) / 72.0);
            // Every point past 24 kHz repeats 24000, so the curve ends at one x position there.
            freq[i] = std::min(float(f), 24000.0f);
            // The log is taken of the rounded float, so the x mapping and the response use the
            // same frequency.
            lnFreq[i] = std::log(double(freq[i]));
        }
    }
};

const CurveTable &curveTable()
{
    // Built once, on first use.
    static const CurveTable table;
    return table;
}

// Maps a slider position to a frequency in [lo, hi] divided geometrically into
// `range` steps, rounded to the nearest hertz.
quint32 sliderToFreq(int pos, double range, quint32 lo, quint32 hi)
{
    // The ends are exact: pos 0 or below gives lo, and pos at or past range gives hi, as does a
    // range that is not positive or is NaN.
    if (pos <= 0)
        return lo;
    if (!(range > 0.0) || pos >= range)
        return hi;
    // Interpolates in log frequency, with 0 treated as 1. For example, lo 20, hi 20000, range 100
    // and pos 50 give sqrt(20*20000) ≈ 632.46, rounded to 632.
    const double lnLo = std::log(double(std::max<quint32>(lo, 1)));
    const double lnHi = std::log(double(std::max<quint32>(hi, 1)));
    const double f = std::exp(lnLo + (lnHi - lnLo) * pos / range);
    // Holding the result between the smaller and larger end keeps it inside even for a reversed
    // pair, and stops rounding from stepping past an end.
    const double a = std::min(lo, hi), b = std::max(lo, hi);
    return quint32(std::llround(std::min(b, std::max(a, f))));
}

// Inverse of sliderToFreq, unclamped. A frequency that some position yields
// maps back to exactly that position, so a caller that truncates the result
// gets the same position (and frequency) back.
double freqToSlider(quint32 freq, int range, quint32 lo, quint32 hi)
{
    // Zero inputs or equal ends give position 0 instead of a log of 0 or a division by zero.
    if (freq == 0 || lo == 0 || hi == 0 || lo == hi)
        return 0.0;
    const double lnLo = std::log(double(lo));
    const double span = std::log(double(hi)) - lnLo;
    const double p = range * (std::log(double(freq)) - lnLo) / span;
    // Snaps to the nearest integer only when that position gives freq back exactly. For example,
    // 632 Hz maps to about 49.99; sliderToFreq(50) gives 632, so 50 is returned, and a truncating
    // caller does not get 49.
    const double r = std::round(p);
    if (range > 0 && r >= 0 && r <= range && std::fabs(p - r) < 0.5
        && sliderToFreq(int(r), range, lo, hi) == freq)
        return r;
    return p;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction and setters

DPeqDrawView::DPeqDrawView(QWidget *parent)
    : QWidget(parent)
    , curveCache(std::make_unique<CurveCache>())
{
    // Each band starts out translucent grey until setBandColor changes it.
    for (QColor &c : bandColors)
        c = QColor(120, 120, 120, 150);
    // The picture covers the whole widget: what lies beneath is not painted
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Single-shot timer connected to onTimeMouve.
    moveTimer = new QTimer(this);
    moveTimer->setSingleShot(true);
    connect(moveTimer, &QTimer::timeout, this, &DPeqDrawView::onTimeMouve);
    // The band curves get their points when the bands are set: only as many
    // as the page uses, of the 31 the view can show.
    totalCurve.reserve(CurvePoints);
}

DPeqDrawView::~DPeqDrawView() = default;

// refresh recomputes only the curves, while rebuild also recomputes the scales and the grid. Both
// do nothing while autoUpdate is off; setAutoUpdate(true) then redraws the curves only.
void DPeqDrawView::refresh()
{
    if (!autoUpdate)
        return;
    redrawCurves();
    update();
}

void DPeqDrawView::rebuild()
{
    if (!autoUpdate)
        return;
    updateScales();
    drawGrid();
    redrawCurves();
    update();
}

void DPeqDrawView::setBand(int index, float gain, float q, uint freq, uchar type, uchar bypassBand)
{
    // An index outside the bands changes nothing but still refreshes.
    if (isBand(index)) {
        PeqBand &b = bands[index];
        b.gain = gain;
        b.q = q;
        b.freq = freq;
        b.type = type;
        b.bypass = bypassBand;
    }
    refresh();
}

void DPeqDrawView::setBandCount(uchar count)
{
    // Counts above MaxBands are held to it; nothing is redrawn until the next refresh or rebuild.
    bandCount = std::min<uchar>(count, MaxBands);
}

void DPeqDrawView::setSelectedItem(uchar item)
{
    selectedItem = item;
    refresh();
}

void DPeqDrawView::setLcut(uint freq, uchar type, uchar slope, uchar off)
{
    lowCut.freq = freq;
    lowCut.type = type;
    lowCut.slope = slope;
    lowCut.off = off;
    refresh();
}

void DPeqDrawView::setHcut(uint freq, uchar type, uchar slope, uchar off)
{
    highCut.freq = freq;
    highCut.type = type;
    highCut.slope = slope;
    highCut.off = off;
    refresh();
}

void DPeqDrawView::setBypass(uchar on)
{
    bypass = on;
    refresh();
}

void DPeqDrawView::setAutoUpdate(bool on)
{
    autoUpdate = on;
    if (on) {
        redrawCurves();
        update();
    }
}

void DPeqDrawView::setPlotMargins(uchar top, uchar left, uchar right, uchar bottom)
{
    marginTop = top;
    marginLeft = left;
    marginRight = right;
    marginBottom = bottom;
    refresh();
}

void DPeqDrawView::setFreqAxis(uint max, uint min)
{
    // The axis is logarithmic: its lower end must be at least 1 Hz and its
    // upper end above the lower one.
    if (min < 1)
        min = 1;
    // Leaves room for max = min + 1 without wrapping; for example, min 0 becomes 1, and max 0 then
    // becomes 2.
    if (min == UINT_MAX)
        min = UINT_MAX - 1;
    if (max <= min)
        max = min + 1;
    freqAxisMax = max;
    freqAxisMin = min;
    // The cut and band ranges are pulled inside the new axis, so their slider mappings stay on the
    // plot.
    lcutFreqMax = clampInto(lcutFreqMax, freqAxisMin, freqAxisMax);
    lcutFreqMin = clampInto(lcutFreqMin, freqAxisMin, freqAxisMax);
    hcutFreqMax = clampInto(hcutFreqMax, freqAxisMin, freqAxisMax);
    hcutFreqMin = clampInto(hcutFreqMin, freqAxisMin, freqAxisMax);
    bandFreqMax = clampInto(bandFreqMax, freqAxisMin, freqAxisMax);
    bandFreqMin = clampInto(bandFreqMin, freqAxisMin, freqAxisMax);
    rebuild();
}

void DPeqDrawView::setGainRange(float max, float min)
{
    // Held within the gain axis set by setGainAxis; the axis is not widened to fit.
    gainMax = clampInto(max, float(gainAxisMin), float(gainAxisMax));
    gainMin = clampInto(min, float(gainAxisMin), float(gainAxisMax));
    refresh();
}

void DPeqDrawView::setLcutRange(uint max, uint min)
{
    lcutFreqMax = clampInto(quint32(max), freqAxisMin, freqAxisMax);
    lcutFreqMin = clampInto(quint32(min), freqAxisMin, freqAxisMax);
    refresh();
}

void DPeqDrawView::setHcutRange(uint max, uint min)
{
    hcutFreqMax = clampInto(quint32(max), freqAxisMin, freqAxisMax);
    hcutFreqMin = clampInto(quint32(min), freqAxisMin, freqAxisMax);
    refresh();
}

void DPeqDrawView::setBandFreqRange(uint max, uint min)
{
    bandFreqMax = clampInto(quint32(max), freqAxisMin, freqAxisMax);
    bandFreqMin = clampInto(quint32(min), freqAxisMin, freqAxisMax);
    refresh();
}

void DPeqDrawView::setFreqLabels(const QList<quint16> &labels)
{
    freqLabels = labels;
    rebuild();
}

void DPeqDrawView::setGainLabels(const QList<float> &labels)
{
    gainLabels = labels;
    rebuild();
}

void DPeqDrawView::setShowMarkers(bool on)
{
    showMarkers = on;
    refresh();
}

void DPeqDrawView::setShowBandCurves(bool on)
{
    showBandCurves = on;
    refresh();
}

void DPeqDrawView::setShowBypassText(bool on)
{
    showBypassText = on;
    refresh();
}

void DPeqDrawView::setShowLabels(bool on)
{
    showLabels = on;
    refresh();
}

void DPeqDrawView::setHideOverlays(bool on)
{
    hideOverlays = on;
    rebuild();
}

void DPeqDrawView::setGainAxis(float max, float min)
{
    auto toAxis = [](float v) {
        if (std::isnan(v))
            return 0;
        // NaN becomes 0; other values are held to ±10000 dB and truncated toward zero, so 12.7
        // becomes 12 and -1e9 becomes -10000.
        return int(std::trunc(std::min(AxisLimitDb, std::max(-AxisLimitDb, double(v)))));
    };
    gainAxisMax = toAxis(max);
    gainAxisMin = toAxis(min);
    // The gain range is pulled inside the new axis, as setFreqAxis does for the frequency ranges.
    gainMax = clampInto(gainMax, float(gainAxisMin), float(gainAxisMax));
    gainMin = clampInto(gainMin, float(gainAxisMin), float(gainAxisMax));
    rebuild();
}

void DPeqDrawView::setQRange(float max, float min)
{
    qMax = max;
    qMin = min;
    refresh();
}

void DPeqDrawView::setMarkerMode(uchar mode)
{
    // Any mode above 1 is stored as 1.
    markerMode = mode <= 1 ? mode : 1;
    refresh();
}

void DPeqDrawView::setGridStep(uchar dB)
{
    gridStep = dB > 0 ? dB : 1;  // a step of 0 would never leave the first line
    refresh();
}

void DPeqDrawView::setHandleLevel(int dB)
{
    handleLevel = dB;
    refresh();
}

void DPeqDrawView::setBandColor(int index, const QColor &color)
{
    if (index >= 0 && index < MaxBands)
        bandColors[index] = color;
    refresh();
}

int DPeqDrawView::setLcutFromSlider(int pos, float range)
{
    // The frequency is unsigned, so it is capped at INT_MAX before being returned as int.
    lowCut.freq = sliderToFreq(pos, range, lcutFreqMin, lcutFreqMax);
    refresh();
    return int(std::min<quint32>(lowCut.freq, INT_MAX));
}

int DPeqDrawView::setHcutFromSlider(int pos, float range)
{
    highCut.freq = sliderToFreq(pos, range, hcutFreqMin, hcutFreqMax);
    refresh();
    return int(std::min<quint32>(highCut.freq, INT_MAX));
}

// The result may be fractional; positions that came from setLcutFromSlider map back exactly.
double DPeqDrawView::lcutSliderPos(int range) const
{
    return freqToSlider(lowCut.freq, range, lcutFreqMin, lcutFreqMax);
}

double DPeqDrawView::hcutSliderPos(int range) const
{
    return freqToSlider(highCut.freq, range, hcutFreqMin, hcutFreqMax);
}

// ---------------------------------------------------------------------------
// Scales and response

void DPeqDrawView::updateScales()
{
    plotLeft = marginLeft;
    plotTop = marginTop;
    // The plot size is held at 0 when the margins exceed the widget.
    plotWidth = std::max(0, width() - marginLeft - marginRight);
    plotHeight = std::max(0, height() - marginTop - marginBottom);

    // The span is the sum of the absolute ends; for example, +12 and -24 give 36 dB, so a
    // 360-pixel plot has 10 pixels per dB. A zero span gives a scale of 0.
    const double dbSpan = std::fabs(double(gainAxisMax)) + std::fabs(double(gainAxisMin));
    pxPerDb = dbSpan > 0 ? plotHeight / dbSpan : 0.0;

    // For example, 20 Hz to 20 kHz spans ln 1000 ≈ 6.91, so a 691-pixel plot has about 100 pixels
    // per natural-log unit.
    const double lnSpan = std::log(double(std::max<quint32>(freqAxisMax, 1)))
        - std::log(double(std::max<quint32>(freqAxisMin, 1)));
    pxPerLnHz = lnSpan > 0 ? plotWidth / lnSpan : 0.0;
}

EqResponse::LogAxis DPeqDrawView::freqAxis() const
{
    return {std::log(double(std::max<quint32>(freqAxisMin, 1))), pxPerLnHz, double(plotLeft)};
}

double DPeqDrawView::xOfFreq(double f) const
{
    return freqAxis().x(f);
}

double DPeqDrawView::yOfDb(double dB) const
{
    // The top of the plot is gainAxisMax, so a larger gain gives a smaller y.
    return EqResponse::clampPixels((gainAxisMax - dB) * pxPerDb + plotTop);
}

float DPeqDrawView::curveFrequency(int i)
{
    // Indices outside the table give 0 Hz.
    if (i < 0 || i >= CurvePoints)
        return 0.0f;
    return curveTable().freq[i];
}

float DPeqDrawView::bandAmplitude(const PeqBand &band)
{
    // A bypassed band uses amplitude 1 instead of one derived from its gain.
    return band.bypass ? 1.0f : EqResponse::amplitude(band.gain);
}

float DPeqDrawView::bandResponse(const PeqBand &band, float f) const
{
    return bandResponse(band, bandAmplitude(band), f);
}

float DPeqDrawView::bandResponse(const PeqBand &band, float A, float f)
{
    // Types above BandHighShelf and non-finite gains give a flat 0 dB; any other type that is
    // neither peaking nor low shelf is drawn as a high shelf.
    if (band.type > BandHighShelf || !std::isfinite(band.gain))
        return 0.0f;
    const float freq = float(band.freq);
    switch (band.type) {
    case BandPeaking:
        return EqResponse::peakingResponse(f, freq, band.q, A);
    case BandLowShelf:
        return EqResponse::lowShelfResponse(f, freq, band.q, A);
    default:
        return EqResponse::highShelfResponse(f, freq, band.q, A);
    }
}

// Fills the high-pass list (which 0) or the low-pass list with the Q of each second-order section;
// a Q of 0 marks an empty slot. Off clears the list, slope 0 clears it and adds no section, and
// types 1..3 with slopes 1..8 select a table row.
void DPeqDrawView::buildCutSections(int which, int type, int slope, int off)
{
    double *list = which == 0 ? hpSections : lpSections;
    if (off) {
        std::fill(list, list + CutMaxSections, 0.0);
        return;
    }
    if (type < 1 || type > 3 || slope < 0 || slope > 8)
        return;  // unknown family or slope: the list keeps what it held
    std::fill(list, list + CutMaxSections, 0.0);
    if (slope == 0)
        return;
    const CutSectionRow &row = cutSectionTable[type - 1][slope - 1];
    std::copy(row.q, row.q + row.count, list);
}

float DPeqDrawView::cutResponse(float f) const
{
    // Zero, negative and NaN frequencies give 0 dB.
    if (!(f > 0))
        return 0.0f;
    double sum = 0.0;
    // Each second-order section: -10*log10((1 - u^2)^2 + (u/Q)^2). The terms
    // are multiplied in groups of four before the logarithm is taken; four
    // terms stay far inside the double range even for a corner frequency of
    // 2^32 Hz at 10 Hz.
    auto sections = [&sum](const double *list, double u) {
        double product = 1.0;
        int n = 0;
        for (int k = 0; k < CutMaxSections; ++k) {
            const double q = list[k];
            if (q == 0.0)
                continue;
            product *= EqResponse::sectionPower(u, q);
            // For example, four sections at a power of 1e6 each multiply to 1e24, which
            // contributes -240 dB through a single log10.
            if (++n == 4) {
                sum -= 10.0 * std::log10(product);
                product = 1.0;
                n = 0;
            }
        }
        // The remaining sections, fewer than four, are logged once at the end.
        if (n)
            sum -= 10.0 * std::log10(product);
    };
    // The high-pass uses u = corner/f, the low-pass u = f/corner, so each attenuates on its own
    // side of the corner.
    if (lowCut.freq != 0)  // a cut at 0 Hz contributes nothing
        sections(hpSections, double(lowCut.freq) / f);
    if (highCut.freq != 0)
        sections(lpSections, double(f) / highCut.freq);
    // A non-finite sum is drawn as 0 dB.
    return std::isfinite(sum) ? float(sum) : 0.0f;
}

// Compares the corner frequencies and every section Q exactly; this decides whether the cached cut
// response is still valid.
bool DPeqDrawView::CutKey::operator==(const CutKey &o) const
{
    return lowFreq == o.lowFreq && highFreq == o.highFreq && std::equal(hp, hp + CutMaxSections, o.hp)
        && std::equal(lp, lp + CutMaxSections, o.lp);
}

// Caches three things separately: the x positions keyed on the scale, the cut response keyed on
// the cut, and each band's dB values keyed on its parameters. A band's points are rebuilt when its
// response or the scale changed or its curve was emptied. The total adds the cut to every band, or
// shows the cut alone while bypass is set.
void DPeqDrawView::computeCurves()
{
    const CurveTable &table = curveTable();
    const int n = std::min<int>(bandCount, MaxBands);
    const EqResponse::LogAxis axis = freqAxis();
    CurveCache &cache = *curveCache;

    const CurveScale scale{axis.lnMin, axis.pxPerLn, axis.left, double(gainAxisMax), pxPerDb, double(plotTop)};
    // Compared as a whole; any change of axis or plot geometry recomputes all x positions and
    // forces every band curve to be rebuilt.
    const bool rescaled = !cache.scaleKnown || !(cache.scale == scale);
    if (rescaled) {
        cache.scale = scale;
        cache.scaleKnown = true;
        for (int i = 0; i < CurvePoints; ++i)
            cache.x[i] = axis.xOfLn(table.lnFreq[i]);
    }

    CutKey cut = {lowCut.freq, highCut.freq, {}, {}};
    std::copy(hpSections, hpSections + CutMaxSections, cut.hp);
    std::copy(lpSections, lpSections + CutMaxSections, cut.lp);
    if (!cache.cutKnown || !(cache.cut == cut)) {
        cache.cut = cut;
        cache.cutKnown = true;
        for (int i = 0; i < CurvePoints; ++i)
            cache.cutDb[i] = cutResponse(table.freq[i]);
    }

    // Bands past the count lose both their curve and their cache entry, so raising the count later
    // recomputes them.
    for (int b = n; b < MaxBands; ++b) {
        bandCurves[b].resize(0);
        cache.bandKnown[b] = false;
    }
    double sum[CurvePoints] = {};
    for (int b = 0; b < n; ++b) {
        float *dB = cache.bandDb[b];
        // Cached values are reused only when the stored parameters still match the band's current
        // ones.
        const bool known = cache.bandKnown[b] && sameBand(cache.band[b], bands[b]);
        if (!known) {
            const float A = bandAmplitude(bands[b]);
            for (int i = 0; i < CurvePoints; ++i)
                dB[i] = bandResponse(bands[b], A, table.freq[i]);
            cache.band[b] = bands[b];
            cache.bandKnown[b] = true;
        }
        if (!known || rescaled || bandCurves[b].size() != CurvePoints) {
            bandCurves[b].resize(CurvePoints);
            QPointF *points = bandCurves[b].data();
            for (int i = 0; i < CurvePoints; ++i)
                points[i] = QPointF(cache.x[i], yOfDb(dB[i]));
        }
        // While bypass is set, each band still gets its own curve but adds nothing to the total.
        if (bypass == 0)
            for (int i = 0; i < CurvePoints; ++i)
                sum[i] += dB[i];
    }

    // The total is rewritten on every call, since it depends on the cut and every band.
    totalCurve.resize(CurvePoints);
    QPointF *total = totalCurve.data();
    for (int i = 0; i < CurvePoints; ++i)
        total[i] = QPointF(cache.x[i], yOfDb(cache.cutDb[i] + sum[i]));
}
