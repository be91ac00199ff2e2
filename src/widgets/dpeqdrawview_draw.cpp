// Equaliser response graph: the cached pictures (grid, fill layer, shown
// picture), the sliced painting of curves and fills, the markers and their hit
// areas, the info and bypass texts and the guide lines.

#include "dpeqdrawview.h"
#include "dpeqdrawview_p.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace DPeqDrawViewDetail;

namespace {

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

} // namespace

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
