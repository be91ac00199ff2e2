#include "dpeqdrawview.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Gain axis ends are kept within this many dB so the int conversion is defined
// and the grid walk stays short.
constexpr double AxisLimitDb = 10000.0;

const QColor Green(0, 255, 0);

QPen makePen(const QColor &color, qreal width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QFont derivedFont(const QFont &base, int addPoints)
{
    QFont f(base);
    f.setBold(true);
    if (f.pointSize() > 0)
        f.setPointSize(f.pointSize() + addPoints);
    else if (f.pixelSize() > 0)
        f.setPixelSize(f.pixelSize() + addPoints);
    return f;
}

// Curve frequencies: 72 points an octave from 10 Hz, rounded to single
// precision, with their natural logarithms for the x mapping.
struct CurveTable {
    float freq[DPeqDrawView::CurvePoints];
    double lnFreq[DPeqDrawView::CurvePoints];
    CurveTable()
    {
        for (int i = 0; i < DPeqDrawView::CurvePoints; ++i) {
            const double f = 10.0 * std::pow(2.0, double(i / 72)) * std::pow(2.0, double(i % 72) / 72.0);
            freq[i] = std::min(float(f), 24000.0f);
            lnFreq[i] = std::log(double(freq[i]));
        }
    }
};

const CurveTable &curveTable()
{
    static const CurveTable table;
    return table;
}

// Maps a slider position to a frequency in [lo, hi] divided geometrically into
// `range` steps, rounded to the nearest hertz.
quint32 sliderToFreq(int pos, double range, quint32 lo, quint32 hi)
{
    if (pos <= 0)
        return lo;
    if (!(range > 0.0) || pos >= range)
        return hi;
    const double lnLo = std::log(double(std::max<quint32>(lo, 1)));
    const double lnHi = std::log(double(std::max<quint32>(hi, 1)));
    const double f = std::exp(lnLo + (lnHi - lnLo) * pos / range);
    const double a = std::min(lo, hi), b = std::max(lo, hi);
    return quint32(std::llround(std::min(b, std::max(a, f))));
}

// Inverse of sliderToFreq, unclamped. A frequency that some position yields
// maps back to exactly that position, so a caller that truncates the result
// gets the same position (and frequency) back.
double freqToSlider(quint32 freq, int range, quint32 lo, quint32 hi)
{
    if (freq == 0 || lo == 0 || hi == 0 || lo == hi)
        return 0.0;
    const double lnLo = std::log(double(lo));
    const double span = std::log(double(hi)) - lnLo;
    const double p = range * (std::log(double(freq)) - lnLo) / span;
    const double r = std::round(p);
    if (range > 0 && r >= 0 && r <= range && std::fabs(p - r) < 0.5
        && sliderToFreq(int(r), range, lo, hi) == freq)
        return r;
    return p;
}

quint32 clampInto(quint32 v, quint32 lo, quint32 hi)
{
    if (v < lo)
        v = lo;
    if (v > hi)
        v = hi;
    return v;
}

float clampInto(float v, float lo, float hi)
{
    if (!(v >= lo))  // NaN too
        v = lo;
    if (v > hi)
        v = hi;
    return v;
}

bool rectHit(const QRectF &r, const QPointF &p)
{
    return r.width() > 0 && r.height() > 0 && p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top()
        && p.y() <= r.bottom();
}

} // namespace

// ---------------------------------------------------------------------------
// Construction and setters

DPeqDrawView::DPeqDrawView(QWidget *parent)
    : QWidget(parent)
    , curveCache(std::make_unique<CurveCache>())
{
    for (QColor &c : bandColors)
        c = QColor(120, 120, 120, 150);
    // The picture covers the whole widget: what lies beneath is not painted
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    moveTimer = new QTimer(this);
    moveTimer->setSingleShot(true);
    connect(moveTimer, &QTimer::timeout, this, &DPeqDrawView::onTimeMouve);
    // The band curves get their points when the bands are set: only as many
    // as the page uses, of the 31 the view can show.
    totalCurve.reserve(CurvePoints);
}

DPeqDrawView::~DPeqDrawView() = default;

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
    if (min == UINT_MAX)
        min = UINT_MAX - 1;
    if (max <= min)
        max = min + 1;
    freqAxisMax = max;
    freqAxisMin = min;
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
        return int(std::trunc(std::min(AxisLimitDb, std::max(-AxisLimitDb, double(v)))));
    };
    gainAxisMax = toAxis(max);
    gainAxisMin = toAxis(min);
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
    plotWidth = std::max(0, width() - marginLeft - marginRight);
    plotHeight = std::max(0, height() - marginTop - marginBottom);

    const double dbSpan = std::fabs(double(gainAxisMax)) + std::fabs(double(gainAxisMin));
    pxPerDb = dbSpan > 0 ? plotHeight / dbSpan : 0.0;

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
    return EqResponse::clampPixels((gainAxisMax - dB) * pxPerDb + plotTop);
}

float DPeqDrawView::curveFrequency(int i)
{
    if (i < 0 || i >= CurvePoints)
        return 0.0f;
    return curveTable().freq[i];
}

float DPeqDrawView::bandAmplitude(const PeqBand &band)
{
    return band.bypass ? 1.0f : EqResponse::amplitude(band.gain);
}

float DPeqDrawView::bandResponse(const PeqBand &band, float f) const
{
    return bandResponse(band, bandAmplitude(band), f);
}

float DPeqDrawView::bandResponse(const PeqBand &band, float A, float f)
{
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
            if (++n == 4) {
                sum -= 10.0 * std::log10(product);
                product = 1.0;
                n = 0;
            }
        }
        if (n)
            sum -= 10.0 * std::log10(product);
    };
    if (lowCut.freq != 0)  // a cut at 0 Hz contributes nothing
        sections(hpSections, double(lowCut.freq) / f);
    if (highCut.freq != 0)
        sections(lpSections, double(f) / highCut.freq);
    return std::isfinite(sum) ? float(sum) : 0.0f;
}

bool DPeqDrawView::CutKey::operator==(const CutKey &o) const
{
    return lowFreq == o.lowFreq && highFreq == o.highFreq && std::equal(hp, hp + CutMaxSections, o.hp)
        && std::equal(lp, lp + CutMaxSections, o.lp);
}

namespace {

// Values compared as the response reads them (a NaN never matches, so such a
// band is always worked out anew).
bool sameBand(const PeqBand &a, const PeqBand &b)
{
    return a.gain == b.gain && a.q == b.q && a.freq == b.freq && a.type == b.type && a.bypass == b.bypass;
}

} // namespace

void DPeqDrawView::computeCurves()
{
    const CurveTable &table = curveTable();
    const int n = std::min<int>(bandCount, MaxBands);
    const EqResponse::LogAxis axis = freqAxis();
    CurveCache &cache = *curveCache;

    const CurveScale scale{axis.lnMin, axis.pxPerLn, axis.left, double(gainAxisMax), pxPerDb, double(plotTop)};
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

    for (int b = n; b < MaxBands; ++b) {
        bandCurves[b].resize(0);
        cache.bandKnown[b] = false;
    }
    double sum[CurvePoints] = {};
    for (int b = 0; b < n; ++b) {
        float *dB = cache.bandDb[b];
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
        if (bypass == 0)
            for (int i = 0; i < CurvePoints; ++i)
                sum[i] += dB[i];
    }

    totalCurve.resize(CurvePoints);
    QPointF *total = totalCurve.data();
    for (int i = 0; i < CurvePoints; ++i)
        total[i] = QPointF(cache.x[i], yOfDb(cache.cutDb[i] + sum[i]));
}

// ---------------------------------------------------------------------------
// Drawing

void DPeqDrawView::paintEvent(QPaintEvent *)
{
    // The window moved to a screen of another device pixel ratio: the grid and
    // the curves are drawn again at the new resolution.
    if (!gridPixmap.isNull() && gridPixmap.devicePixelRatio() != devicePixelRatioF()) {
        updateScales();
        drawGrid();
        redrawCurves();
    }
    QPainter painter(this);
    if (shownPixmap.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawPixmap(0, 0, shownPixmap);
}

void DPeqDrawView::resizeEvent(QResizeEvent *)
{
    updateScales();
    drawGrid();
    redrawCurves();
    update();
    emit sigSizeChange();
}

// Lines at every step of the decade they fall in (10 Hz steps below 100 Hz,
// 100 Hz below 1 kHz, ...), 10 kHz steps from 10 kHz up; an axis that reaches
// past 100 kHz goes on in 100 kHz steps, then 1 MHz, and so on, so that even
// the widest axis has about nine lines a decade. From 10 kHz up the axis top
// always gets its own line.
QList<quint32> DPeqDrawView::gridFrequencies() const
{
    QList<quint32> list;
    quint64 o = freqAxisMin;
    const quint64 max = freqAxisMax;
    while (o <= max) {
        list.append(quint32(o));
        const quint64 t = o - o % 10;
        if (t <= 99) {
            o = t + 10;
        } else if (t <= 999) {
            o = t + 100;
        } else if (t <= 9999) {
            o = t + 1000;
        } else {
            if (o == max)
                break;
            quint64 step = 10000;
            while (t >= step * 10)
                step *= 10;
            o = std::min(t + step, max);
        }
    }
    return list;
}

void DPeqDrawView::drawGrid()
{
    const qreal dpr = devicePixelRatioF();
    if (width() <= 0 || height() <= 0) {
        gridPixmap = QPixmap();
        shownPixmap = QPixmap();
        update();
        return;
    }
    QPixmap picture(QSize(qCeil(width() * dpr), qCeil(height() * dpr)));
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::black);

    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font());
    p.setBrush(Qt::NoBrush);

    const QColor white(Qt::white);
    p.setPen(makePen(white, 1));
    p.drawRect(plotLeft, plotTop, plotWidth, plotHeight);

    if (!hideOverlays) {
        // Decibel lines, from the top of the axis down.
        const float step = float(gridStep * pxPerDb);
        const int labelX = (marginLeft / 2) - ((marginLeft - 1) / 2) - 5;
        const qint64 stepDb = std::max<quint8>(gridStep, 1);
        // The label box starts left of the widget for narrow margins; a font
        // whose labels would lose their sign there is made smaller until the
        // widest label fits the visible part of the box.
        if (showLabels && !gainLabels.isEmpty()) {
            const int room = labelX + marginLeft;
            QFont labelFont = font();
            auto widest = [&] {
                const QFontMetrics fm(labelFont, &picture);
                int w = 0;
                for (qint64 c = gainAxisMax; c >= gainAxisMin; c -= stepDb)
                    if (gainLabels.contains(float(c)))
                        w = std::max(w, fm.horizontalAdvance(QString::number(c) + QStringLiteral("dB")));
                return w;
            };
            while (labelFont.pointSize() > 5 && widest() > room)
                labelFont.setPointSize(labelFont.pointSize() - 1);
            p.setFont(labelFont);
        }
        int k = 0;
        for (qint64 c = gainAxisMax; c >= gainAxisMin; c -= stepDb, ++k) {
            const double y = plotTop + double(k) * step;
            if (showLabels && gainLabels.contains(float(c))) {
                p.setPen(makePen(white, 1));
                p.drawText(QRectF(labelX, int(y) - 9, marginLeft, 20), Qt::AlignRight | Qt::AlignVCenter,
                           QString::number(c) + QStringLiteral("dB"));
            }
            if (c == gainAxisMax || c == gainAxisMin)
                continue;
            p.setPen(makePen(white, c == 0 ? 1.0 : 0.5));
            p.drawLine(QPointF(plotLeft, y), QPointF(plotLeft + plotWidth, y));
        }
    }

    // Frequency lines and labels.
    p.setFont(font());
    const int labelY = (plotTop + plotHeight + marginBottom / 2 + 2) - (marginBottom - 1) / 2;
    for (quint32 o : gridFrequencies()) {
        const double x = float(xOfFreq(o));
        qreal w = 0.5;
        if (o == freqAxisMin || o == freqAxisMax)
            w = 0.8;
        else if (o == 100 || o == 1000 || o == 10000)
            w = 1.0;
        p.setPen(makePen(white, w));
        if (hideOverlays)
            continue;
        if (!(o == freqAxisMin && o == freqAxisMax))
            p.drawLine(QPointF(x, plotTop), QPointF(x, plotTop + plotHeight));
        if (showLabels && o <= 0xFFFF && freqLabels.contains(quint16(o))) {
            const QString text = o <= 999 ? QString::number(o) + QStringLiteral("Hz")
                                           : QString::number(o / 1000) + QStringLiteral("KHz");
            p.drawText(QRectF(int(x) - 39, labelY, 80, marginBottom), Qt::AlignHCenter | Qt::AlignTop, text);
        }
    }
    p.end();

    gridPixmap = picture;
    shownPixmap = gridPixmap;
    update();
}

void DPeqDrawView::clearHitAreas()
{
    for (QRectF &r : markerRects)
        r = QRectF();
    lcutRect = QRectF();
    hcutRect = QRectF();
}

bool DPeqDrawView::overlaysClickable() const
{
    return showMarkers && !hideOverlays;
}

void DPeqDrawView::redrawCurves()
{
    if (bandCount == 0 || plotWidth <= 0 || gridPixmap.isNull()) {
        // Nothing is drawn, so nothing may be hit either.
        clearHitAreas();
        if (!gridPixmap.isNull())
            shownPixmap = gridPixmap;
        return;
    }

    buildCutSections(0, lowCut.type, lowCut.slope, lowCut.off);
    buildCutSections(1, highCut.type, highCut.slope, highCut.off);
    computeCurves();

    const QRect inner(QPoint(plotLeft + 1, plotTop + 1),
                      QPoint(plotLeft + plotWidth - 1, plotTop + plotHeight - 1));
    auto startPainter = [&inner](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setClipRect(inner);
        painter.setPen(Qt::NoPen);
    };
    const bool fills = showBandCurves && !hideOverlays;
    auto paintFills = [&](QPainter &painter, int from, int to) {
        for (int b = from; b < to; ++b) {
            painter.setBrush(QBrush(bandColors[b]));
            paintSliced(painter, bandCurvePoints(b), true, inner);
        }
    };

    // The fills below the selected item are painted in the same order onto
    // the same grid whatever the selected item does; they are kept, so a
    // step that changes that item paints from there.
    const int kept = fills ? std::min<int>(keptFillCount(), bandCount) : 0;
    QPixmap picture = gridPixmap;
    if (kept > 0) {
        FillLayerKey key;
        key.grid = gridPixmap.cacheKey();
        key.count = kept;
        key.scale = curveCache->scale;
        key.inner = inner;
        std::copy(bands, bands + kept, key.band);
        std::copy(bandColors, bandColors + kept, key.color);
        if (fillLayer.isNull() || !(fillLayerKey == key)) {
            QPixmap layer = gridPixmap;
            QPainter lp(&layer);
            startPainter(lp);
            paintFills(lp, 0, kept);
            lp.end();
            fillLayer = layer;
            fillLayerKey = key;
        }
        picture = fillLayer;
    } else {
        fillLayer = QPixmap();
    }

    QPainter p(&picture);
    startPainter(p);
    if (fills)
        paintFills(p, kept, bandCount);

    p.setPen(makePen(Green, 2));
    p.setBrush(Qt::NoBrush);
    paintSliced(p, totalCurvePoints(), false, inner);

    p.setClipping(false);
    if (markerMode == 0)
        drawGuideLines(p);

    p.setClipRect(inner);
    drawMarkers(p);
    drawInfoText(p);
    drawBypassText(p);
    p.end();

    shownPixmap = picture;
}

bool DPeqDrawView::FillLayerKey::operator==(const FillLayerKey &o) const
{
    if (grid != o.grid || count != o.count || !(scale == o.scale) || inner != o.inner)
        return false;
    for (int b = 0; b < count; ++b)
        if (!sameBand(band[b], o.band[b]) || color[b] != o.color[b])
            return false;
    return true;
}

int DPeqDrawView::keptFillCount() const
{
    if (isBand(selectedItem))
        return selectedItem;
    if (selectedItem == SelectionLowCut || selectedItem == SelectionHighCut)
        return bandCount;
    return 0;
}

// The curve points of band b as its fill takes them: from the axis start on
// the 0 dB line through every point right of the last one taken.
QPolygonF DPeqDrawView::bandCurvePoints(int band) const
{
    QPolygonF points;
    if (band < 0 || band >= MaxBands)
        return points;
    points.reserve(bandCurves[band].size() + 1);
    double lastX = xOfFreq(freqAxisMin);
    points.append(QPointF(lastX, yOfDb(0)));
    for (const QPointF &pt : bandCurves[band]) {
        if (pt.x() > lastX) {
            points.append(pt);
            lastX = pt.x();
        }
    }
    return points;
}

// The total curve's points from its first on, each right of the one before.
QPolygonF DPeqDrawView::totalCurvePoints() const
{
    QPolygonF points;
    if (totalCurve.isEmpty())
        return points;
    points.reserve(totalCurve.size());
    points.append(totalCurve.first());
    double lastX = totalCurve.first().x();
    for (int i = 1; i < totalCurve.size(); ++i) {
        const QPointF &pt = totalCurve[i];
        if (pt.x() > lastX) {
            points.append(pt);
            lastX = pt.x();
        }
    }
    return points;
}

namespace {

// Drops the points of an x-ordered polyline that lie within `tolerance` pixels
// of the line through their kept neighbours (Douglas-Peucker). A flat stretch
// of a curve becomes one segment; the drawn picture does not change visibly.
QPolygonF simplified(const QPolygonF &in, double tolerance)
{
    const int n = in.size();
    if (n < 3)
        return in;
    std::vector<char> keep(size_t(n), 0);
    keep[0] = keep[size_t(n - 1)] = 1;
    std::vector<std::pair<int, int>> stack;
    stack.emplace_back(0, n - 1);
    while (!stack.empty()) {
        const auto [a, b] = stack.back();
        stack.pop_back();
        if (b <= a + 1)
            continue;
        const QPointF A = in[a], B = in[b];
        const double dx = B.x() - A.x(), dy = B.y() - A.y();
        const double len = std::hypot(dx, dy);
        double worst = -1.0;
        int at = -1;
        for (int i = a + 1; i < b; ++i) {
            const double ex = in[i].x() - A.x(), ey = in[i].y() - A.y();
            const double d = len > 0 ? std::fabs(dy * ex - dx * ey) / len : std::hypot(ex, ey);
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        if (worst > tolerance) {
            keep[size_t(at)] = 1;
            stack.emplace_back(a, at);
            stack.emplace_back(at, b);
        }
    }
    QPolygonF out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        if (keep[size_t(i)])
            out.append(in[i]);
    return out;
}

} // namespace

// Draws an x-ordered polyline (fill: the area between it and the 0 dB line)
// in vertical slices of whole pixel columns, each clipped to its columns and
// fed only the points that reach into it (plus a margin wider than the pen).
// Within each slice the result equals drawing the whole shape at once; the
// antialiasing rasteriser, whose cost grows with the square of a shape's
// width, is fed narrow shapes instead of one as wide as the plot.
void DPeqDrawView::paintSliced(QPainter &painter, const QPolygonF &rawPoints, bool fill,
                               const QRect &clip) const
{
    if (rawPoints.size() < 2 || clip.isEmpty())
        return;
    const qreal dpr = std::max<qreal>(painter.device()->devicePixelRatioF(), 1.0);
    const QPolygonF points = simplified(rawPoints, 0.1 / dpr);
    const double y0 = yOfDb(0);
    // Logical pixels, whole device pixels at the usual scale factors. The
    // stroke's outline has more edges than a fill: its best slice is narrower.
    const int slice = fill ? 128 : 64;
    const double margin = 4.0;
    const int n = points.size();
    int first = 0;  // first point that may reach into the current slice
    for (int xa = (clip.left() / slice) * slice; xa <= clip.right(); xa += slice) {
        const QRect part = clip.intersected(QRect(xa, clip.top(), slice, clip.height()));
        if (part.isEmpty())
            continue;
        const double lo = part.left() - margin;
        const double hi = part.left() + part.width() + margin;
        while (first + 1 < n && points[first + 1].x() <= lo)
            ++first;
        if (points[first].x() >= hi)
            continue;  // the curve starts right of this slice
        if (first == n - 1)
            break;  // the curve ended left of this slice
        int last = first;
        while (last + 1 < n && points[last].x() < hi)
            ++last;
        QPolygonF piece(points.mid(first, last - first + 1));
        painter.setClipRect(part);
        if (fill) {
            piece.append(QPointF(piece.last().x(), y0));
            piece.append(QPointF(piece.first().x(), y0));
            painter.drawPolygon(piece, Qt::OddEvenFill);
        } else {
            painter.drawPolyline(piece);
        }
    }
    painter.setClipRect(clip);
}

void DPeqDrawView::drawMarkers(QPainter &painter)
{
    if (hideOverlays || !showMarkers) {
        clearHitAreas();
        return;
    }
    painter.save();
    painter.setPen(makePen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(derivedFont(font(), 1));

    const double hw = markerWidth / 2.0, hh = markerHeight / 2.0;
    auto centredRect = [&](double x, double y) { return QRectF(x - hw, y - hh, markerWidth, markerHeight); };
    auto brushFor = [&](bool selected) {
        return (markerMode == 1 && selected) ? QBrush(Green) : QBrush(Qt::NoBrush);
    };

    for (int b = 0; b < bandCount; ++b) {
        const QRectF r = centredRect(xOfFreq(bands[b].freq), yOfDb(bands[b].gain));
        markerRects[b] = r;
        painter.setBrush(brushFor(b == selectedItem));
        painter.drawEllipse(r);
        painter.drawText(r, Qt::AlignCenter, QString::number(b + 1));
    }

    const double hy = yOfDb(handleLevel);
    lcutRect = centredRect(xOfFreq(lowCut.freq), hy);
    painter.setBrush(brushFor(selectedItem == SelectionLowCut));
    drawPolygon(painter, lcutRect.center(), 6, markerWidth);
    painter.drawText(lcutRect, Qt::AlignCenter, QStringLiteral("L"));

    hcutRect = centredRect(xOfFreq(highCut.freq), hy);
    painter.setBrush(brushFor(selectedItem == SelectionHighCut));
    drawPolygon(painter, hcutRect.center(), 6, markerWidth);
    painter.drawText(hcutRect, Qt::AlignCenter, QStringLiteral("H"));
    painter.restore();
}

void DPeqDrawView::drawPolygon(QPainter &painter, const QPointF &centre, int corners, int size)
{
    if (corners < 3)
        return;
    const double r = size / 2;
    painter.save();
    painter.translate(centre);
    painter.rotate(180.0 / corners);
    QPainterPath path;
    path.moveTo(0, -r);
    for (int i = 0; i < corners; ++i) {
        const double a = qDegreesToRadians(i * 360.0 / corners);
        path.lineTo(r * std::sin(a), -r * std::cos(a));
    }
    path.lineTo(0, -r);
    painter.drawPath(path);
    painter.restore();
}

QString DPeqDrawView::infoText() const
{
    if (isBand(selectedItem)) {
        const PeqBand &b = bands[selectedItem];
        return QStringLiteral("%1(Gain:%2dB Q:%3 Freq:%4Hz)")
            .arg(selectedItem + 1)
            .arg(double(b.gain), 0, 'f', 1)
            .arg(double(b.q), 0, 'g', 6)
            .arg(b.freq);
    }
    if (selectedItem == SelectionLowCut)
        return QStringLiteral("L(Freq:%1Hz)").arg(lowCut.freq);
    if (selectedItem == SelectionHighCut)
        return QStringLiteral("H(Freq:%1Hz)").arg(highCut.freq);
    return QString();
}

void DPeqDrawView::drawInfoText(QPainter &painter)
{
    if (!showMarkers || hideOverlays)
        return;
    const QString text = infoText();
    if (text.isEmpty())
        return;
    painter.save();
    painter.setPen(makePen(Green, 2));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(derivedFont(font(), 3));
    painter.drawText(QRectF(plotLeft + 10, plotTop + plotHeight - 40, width(), 30),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

void DPeqDrawView::drawBypassText(QPainter &painter)
{
    if (hideOverlays || !showBypassText || bypass == 0)
        return;
    painter.save();
    QFont f(font());
    f.setBold(true);
    f.setPointSize(int(std::min(512.0, std::max(1.0, std::trunc(12.0 * pxPerDb)))));
    painter.setFont(f);
    painter.setPen(makePen(Green, 1));
    painter.drawText(QRect(plotLeft, plotTop, plotWidth, plotHeight), Qt::AlignCenter,
                     QStringLiteral("EQ BYPASS"));
    painter.restore();
}

void DPeqDrawView::drawGuideLines(QPainter &painter)
{
    if (!showMarkers || hideOverlays)
        return;
    QPointF c;
    if (isBand(selectedItem))
        c = QPointF(xOfFreq(bands[selectedItem].freq), yOfDb(bands[selectedItem].gain));
    else if (selectedItem == SelectionLowCut)
        c = QPointF(xOfFreq(lowCut.freq), yOfDb(handleLevel));
    else if (selectedItem == SelectionHighCut)
        c = QPointF(xOfFreq(highCut.freq), yOfDb(handleLevel));
    else
        return;
    painter.save();
    QPen pen = makePen(Green, 2);
    pen.setDashPattern({0.1, 5});
    painter.setPen(pen);
    painter.drawLine(QPointF(0, c.y()), QPointF(width(), c.y()));
    painter.drawLine(QPointF(c.x(), 0), QPointF(c.x(), height()));
    painter.restore();
}

// ---------------------------------------------------------------------------
// Interaction

void DPeqDrawView::mousePressEvent(QMouseEvent *event)
{
    // A tick still pending from an earlier drag would apply that drag's last
    // position to the item this press selects.
    moveTimer->stop();
    timerPending = false;
    moveGain = false;
    moveFreq = false;
    dragArmed = false;
    const SelectionIndex before = selectedItem;

    pressPos = event->localPos().toPoint();
    const QPointF hit(pressPos);

    // Markers and handles that are not shown cannot be pressed or dragged.
    if (!overlaysClickable())
        return;

    if (markerMode == 0) {
        const int s = std::min(width(), height()) / 10 - 1;
        int vx = 0, hy = 0;
        const QRectF *r = nullptr;
        if (isBand(selectedItem))
            r = &markerRects[selectedItem];
        else if (selectedItem == SelectionLowCut)
            r = &lcutRect;
        else if (selectedItem == SelectionHighCut)
            r = &hcutRect;
        if (r) {
            vx = int(r->center().x() - 25);
            hy = int(r->center().y() - 25);
        } else {
            selectedItem = SelectionNone;
        }
        const int px = pressPos.x(), py = pressPos.y();
        const bool inV = px >= vx && px <= vx + s && py >= 0 && py <= height() - 1;
        const bool inH = px >= 0 && px <= width() - 1 && py >= hy && py <= hy + s;
        if (inV && inH) {
            moveGain = moveFreq = true;
        } else if (inV) {
            moveFreq = true;
        } else if (inH) {
            moveGain = true;
        } else {
            selectedItem = SelectionNone;
        }
    }

    for (int b = 0; b < bandCount; ++b) {
        if (rectHit(markerRects[b], hit)) {
            selectedItem = SelectionIndex(b);
            moveGain = moveFreq = true;
        }
    }
    if (rectHit(lcutRect, hit))
        selectedItem = SelectionLowCut;
    else if (rectHit(hcutRect, hit))
        selectedItem = SelectionHighCut;

    // Snapshot of the selected item; a drag needs the rectangle it was drawn in.
    if (isBand(selectedItem)) {
        pressRect = markerRects[selectedItem];
        pressQ = bands[selectedItem].q;
        pressGain = bands[selectedItem].gain;
        pressFreq = bands[selectedItem].freq;
        dragArmed = !pressRect.isEmpty();
    } else if (selectedItem == SelectionLowCut) {
        pressRect = lcutRect;
        pressFreq = lowCut.freq;
        dragArmed = !pressRect.isEmpty();
    } else if (selectedItem == SelectionHighCut) {
        pressRect = hcutRect;
        pressFreq = highCut.freq;
        dragArmed = !pressRect.isEmpty();
    }

    if (selectedItem != before) {
        redrawCurves();
        update();
    }
}

void DPeqDrawView::mouseMoveEvent(QMouseEvent *event)
{
    lastPos = event->localPos().toPoint();
    dragButtons = event->buttons();
    if (!timerPending) {
        timerPending = true;
        moveTimer->start(10);
    }
}

void DPeqDrawView::onTimeMouve()
{
    timerPending = false;
    if (!dragArmed)
        return;

    const int dx = lastPos.x() - pressPos.x();
    const int dy = lastPos.y() - pressPos.y();
    const QPointF c = pressRect.center();
    const double cx = c.x() + dx;
    const double cy = c.y() + dy;

    // Frequency under cx, clamped and rounded to the nearest hertz. Without
    // horizontal movement the frequency held at the press is kept as it was.
    auto freqAt = [&](quint32 lo, quint32 hi) -> quint32 {
        if (dx == 0 || !(pxPerLnHz > 0))
            return pressFreq;
        const double f = std::exp(freqAxis().lnAt(cx));
        const double a = std::min(lo, hi), b = std::max(lo, hi);
        return quint32(std::llround(std::min(b, std::max(a, f))));
    };

    if (dragButtons == Qt::LeftButton) {
        if (isBand(selectedItem)) {
            PeqBand &band = bands[selectedItem];
            if (moveFreq)
                band.freq = freqAt(bandFreqMin, bandFreqMax);
            if (moveGain) {
                if (dy == 0 || !(pxPerDb > 0))
                    band.gain = pressGain;
                else
                    band.gain = clampInto(float(gainAxisMax - (cy - plotTop) / pxPerDb), gainMin, gainMax);
            }
            emit sigGQF(selectedItem, band.gain, band.q, band.freq);
        } else if (selectedItem == SelectionLowCut) {
            const quint32 f = freqAt(lcutFreqMin, lcutFreqMax);
            lowCut.freq = f;
            emit sigLcut(f);
        } else if (selectedItem == SelectionHighCut) {
            const quint32 f = freqAt(hcutFreqMin, hcutFreqMax);
            highCut.freq = f;
            emit sigHcut(f);
        } else {
            return;
        }
    } else if (dragButtons == Qt::RightButton && isBand(selectedItem)) {
        if (std::abs(dx) <= 4)
            return;
        PeqBand &band = bands[selectedItem];
        band.q = pressQ + float(dx / 5) / 10.0f;
        if (band.q > qMax)
            band.q = qMax;
        else if (band.q < qMin)
            band.q = qMin;
        emit sigGQF(selectedItem, band.gain, band.q, band.freq);
    } else {
        return;
    }
    redrawCurves();
    update();
}
