#include "dlevelbar.h"

#include <QPainter>
#include <QResizeEvent>
#include <QtMath>

#include <algorithm>
#include <climits>

namespace {

// Truncates a non-negative segment quotient toward zero and caps it at the
// segments that are left; NaN, negative and huge quotients stay in range.
int segmentsFor(float quotient, int cap)
{
    if (cap <= 0 || !(quotient > 0.0f))
        return 0;
    if (quotient >= float(cap))
        return cap;
    return int(quotient);
}

float difference(int a, qint64 b)
{
    return float(qint64(a) - b);
}

} // namespace

DLevelBar::DLevelBar(QWidget *parent)
    : QWidget(parent)
    , m_value(0)
    , m_maximum(100)
    , m_minimum(0)
    , segmentSpacing(1)
    , segmentHeight(2)
    , colorAlpha(100)
    , dimAlpha(100)
    , lowColor(0, 0, 100)
    , topZone(0)
    , middleZone(0)
    , lowZone(0)
    , lowSegments(0)
    , middleSegments(0)
    , topSegments(0)
{
}

DLevelBar::~DLevelBar() = default;

void DLevelBar::setColors(const QColor &top, const QColor &middle, const QColor &low, int alpha)
{
    topColor = top;
    middleColor = middle;
    lowColor = low;
    colorAlpha = alpha;
    topColor.setAlpha(alpha);
    middleColor.setAlpha(alpha);
    lowColor.setAlpha(alpha);
}

void DLevelBar::setZones(int low, int middle, int fillTop)
{
    qint64 rest;
    if (low != 0 && low <= m_maximum) {
        lowZone = low;
        rest = qint64(m_maximum) - low;
    } else {
        // The low zone keeps its size; the rest of the range follows it.
        rest = qint64(m_maximum) - lowZone;
    }
    rest = qBound<qint64>(INT_MIN, rest, INT_MAX);

    if (middle != 0 && middle <= rest) {
        middleZone = middle;
        if (fillTop != 0)
            topZone = int(rest - middle);
    } else {
        middleZone = int(rest);
        topZone = 0;
    }
}

void DLevelBar::setSegmentHeight(int height)
{
    segmentHeight = height;
}

void DLevelBar::setSegmentSpacing(int spacing)
{
    segmentSpacing = spacing;
}

void DLevelBar::setDimAlpha(int alpha)
{
    dimAlpha = alpha;
}

void DLevelBar::setRange(int minimum, int maximum)
{
    if (!(minimum < maximum))
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    drawBackground();
    drawLevel();
    update();
}

void DLevelBar::setMinimum(int minimum)
{
    if (!(minimum < m_maximum))
        return;
    m_minimum = minimum;
    drawBackground();
    drawLevel();
    update();
}

void DLevelBar::setMaximum(int maximum)
{
    if (!(maximum > m_minimum))
        return;
    m_maximum = maximum;
    drawBackground();
    drawLevel();
    update();
}

void DLevelBar::setValue(int value)
{
    m_value = qBound(m_minimum, value, m_maximum);
    drawLevel();
    update();
}

bool DLevelBar::usableSize(const QPixmap &pixmap) const
{
    return !pixmap.isNull() && barSize.width() > 2 && barSize.height() > 9;
}

// A transparent background picture of the given logical size at the screen's
// resolution.
void DLevelBar::makeBackground(const QSize &size)
{
    const qreal dpr = devicePixelRatioF();
    barSize = size;
    backgroundPixmap = QPixmap(QSize(qCeil(size.width() * dpr), qCeil(size.height() * dpr)));
    backgroundPixmap.setDevicePixelRatio(dpr);
    backgroundPixmap.fill(Qt::transparent);
}

DLevelBar::Geometry DLevelBar::geometry() const
{
    Geometry g;
    g.width = barSize.width();
    g.height = barSize.height();
    // A segment is at least one pixel high and gaps are never negative, so the
    // pitch is never 0.
    g.segHeight = std::max(1, segmentHeight);
    g.pitch = g.segHeight + std::max(0, segmentSpacing);
    const int n = (g.height - 2) / g.pitch;
    if (n < 1) {
        g.count = 0;
        return g;
    }
    g.count = n + 1;
    g.unit = float(qint64(m_maximum) - m_minimum) / float(n);
    return g;
}

void DLevelBar::computeZoneSegments(const Geometry &g)
{
    if (g.count <= 0) {
        lowSegments = middleSegments = topSegments = 0;
        return;
    }
    // The top zone takes every segment left up to the top edge, so it absorbs
    // the rounding of the two lower zones; zones larger than the bar are cut.
    lowSegments = segmentsFor(float(lowZone) / g.unit, g.count);
    middleSegments = segmentsFor(float(middleZone) / g.unit, g.count - lowSegments);
    topSegments = g.count - lowSegments - middleSegments;
}

DLevelBar::Runs DLevelBar::litRuns(const Geometry &g) const
{
    Runs runs;
    if (g.count <= 0)
        return runs;
    const qint64 L = lowZone;
    const qint64 M = middleZone;
    const qint64 T = topZone;
    const int v = m_value;

    if (v <= L) {
        runs.low = segmentsFor(difference(v, 0) / g.unit, g.count);
        return runs;
    }
    runs.low = segmentsFor(float(L) / g.unit, g.count);
    if (v <= L + M) {
        runs.middle = segmentsFor(difference(v, L) / g.unit, g.count - runs.low);
        return runs;
    }
    runs.middle = segmentsFor(float(M) / g.unit, g.count - runs.low);
    const int left = g.count - runs.low - runs.middle;
    if (v <= L + M + T) {
        // The top zone has its own unit, so that the top of the zones lights
        // every segment of the bar.
        if (topSegments > 0) {
            const float topUnit = float(T) / float(topSegments);
            runs.top = segmentsFor(difference(v, L + M) / topUnit, left);
        }
    } else {
        // Above every zone (the zones do not fill the range): the whole bar.
        runs.top = left;
    }
    return runs;
}

int DLevelBar::litSegmentCount() const
{
    if (!usableSize(backgroundPixmap))
        return 0;
    const Runs runs = litRuns(geometry());
    return runs.low + runs.middle + runs.top;
}

void DLevelBar::drawRun(QPainter &painter, const Geometry &g, int first, int count, const QColor &colour) const
{
    for (int k = first; k < first + count && k < g.count; ++k)
        painter.fillRect(QRect(1, (g.height - 2) - k * g.pitch, g.width - 2, g.segHeight), colour);
}

void DLevelBar::drawBackground()
{
    if (!usableSize(backgroundPixmap))
        return;
    const Geometry g = geometry();
    backgroundPixmap.fill(Qt::black);

    QColor low = lowColor;
    QColor middle = middleColor;
    QColor top = topColor;
    low.setAlpha(dimAlpha);
    middle.setAlpha(dimAlpha);
    top.setAlpha(dimAlpha);

    computeZoneSegments(g);
    {
        QPainter painter(&backgroundPixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        drawRun(painter, g, 0, lowSegments, low);
        drawRun(painter, g, lowSegments, middleSegments, middle);
        drawRun(painter, g, lowSegments + middleSegments, topSegments, top);
    }
    shownPixmap = backgroundPixmap;
}

void DLevelBar::drawLevel()
{
    QPixmap pixmap = backgroundPixmap;
    if (!usableSize(pixmap))
        return;
    const Geometry g = geometry();
    const Runs runs = litRuns(g);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        drawRun(painter, g, 0, runs.low, lowColor);
        drawRun(painter, g, runs.low, runs.middle, middleColor);
        drawRun(painter, g, runs.low + runs.middle, runs.top, topColor);
    }
    shownPixmap = pixmap;
}

void DLevelBar::resizeEvent(QResizeEvent *event)
{
    makeBackground(event->size());
    drawBackground();
    drawLevel();
    QWidget::resizeEvent(event);
}

void DLevelBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // The window moved to a screen of another device pixel ratio: the pictures
    // are drawn again at the new resolution.
    if (!backgroundPixmap.isNull() && backgroundPixmap.devicePixelRatio() != devicePixelRatioF()) {
        makeBackground(barSize);
        drawBackground();
        drawLevel();
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, shownPixmap);
}
