// Second response chart: the cached pictures, the painting of grid, fills,
// curve, markers and texts, and the mouse handling.

#include "chartview.h"
#include "chartview_p.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QResizeEvent>
#include <QtMath>

#include <cmath>

using namespace ChartviewDetail;

const QColor Chartview::bandFillColor(80, 0, 0);
const QColor Chartview::curveColor(0, 255, 0);

namespace {

const QString FontFamily = QStringLiteral("Norasi");

// Every chart line uses square caps and bevel joins; widths are in logical pixels, since the
// pictures carry the device pixel ratio.
QPen makePen(const QColor &color, qreal width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// A font size in points from a pixel scale, at least 1 point and at most 512.
int pointSize(double points)
{
    // Used for the readout (3 dB of plot height) and the bypass text (12 dB); with pxPerDb 5 they
    // get 15 and 60 points.
    return std::clamp(toInt(points), 1, 512);
}

// The gain as the device's gain codes hold it: dB * 10 + 120 truncated toward
// zero, read back in 0.1 dB steps (3.27 dB reads 3.2, -3.27 dB reads -3.3).
double onGainCodeGrid(float dB)
{
    const double code = std::trunc(double(dB) * 10.0 + 120.0);
    // A NaN or infinite gain gives a non-finite code, so the raw value is shown instead.
    return std::isfinite(code) ? (code - 120.0) / 10.0 : double(dB);
}

} // namespace

void Chartview::initColors()
{
    // One colour per band in index order; band i's disc is filled with colors[i].
    static const QColor colors[MaxBands] = {
        {170, 0, 0},    {0, 85, 0},      {170, 0, 127},  {0, 0, 127},    {85, 0, 0},
        {85, 0, 255},   {170, 85, 0},    {170, 85, 127}, {255, 85, 0},   {0, 170, 127},
        {85, 170, 0},   {85, 170, 127},  {129, 129, 0},  {61, 91, 45},   {94, 62, 94},
        // bands 16 to 31
        {0, 85, 170},   {170, 0, 85},    {0, 127, 63},   {127, 63, 0},   {63, 0, 127},
        {0, 127, 127},  {191, 64, 64},   {64, 64, 191},  {64, 128, 64},  {160, 96, 32},
        {96, 32, 160},  {32, 96, 96},    {128, 32, 64},  {64, 96, 32},   {48, 48, 96},
        {112, 80, 48},
    };
    // Each chart holds its own copy; drawBandMarker reads bandColors, so this must have run before
    // the first marker is drawn.
    std::copy(colors, colors + MaxBands, bandColors);
}

// ---------------------------------------------------------------------------
// Events

void Chartview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Stored before drawing, because drawGrid sizes its picture from viewWidth and viewHeight.
    viewWidth = float(event->size().width());
    viewHeight = float(event->size().height());
    updateGeometry();
    redrawAll();
    // redrawAll shows no selection, so a selection that survives the resize is applied again to
    // bring back its ring and readout.
    if (selectedItem != NoItem)
        setSelectedItem(selectedItem);
    emit sizeChange();
}

void Chartview::paintEvent(QPaintEvent *)
{
    // The window moved to a screen of another device pixel ratio: everything
    // is drawn again at the new resolution.
    if (!gridPixmap.isNull() && gridPixmap.devicePixelRatio() != devicePixelRatioF()) {
        painting = true;
        drawGrid();
        redrawAll();
        if (selectedItem != NoItem)
            setSelectedItem(selectedItem);
        painting = false;
    }
    // Without pictures (zero size, failed allocation) the widget is left unpainted.
    if (shownPixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, shownPixmap);
}

void Chartview::repaintNow()
{
    if (painting)
        update();
    else
        repaint();
}

void Chartview::mousePressEvent(QMouseEvent *event)
{
    const QPointF point = event->localPos();
    mouseDown = true;
    // Kept in whole pixels; a right drag measures its Q change from this x.
    pressPos = QPoint(qRound(point.x()), qRound(point.y()));

    // Next marker of the pile pressed last time, as long as it is still
    // under the pointer; otherwise a fresh hit test.
    int item = NoItem;
    bool fromPile = false;
    // The union box of the last pile decides whether the press is a repeat. Items are taken from
    // the end, skipping ones no longer under the pointer. Example: bands 2, 5 and 7 stacked: the
    // first press selects 7 leaving [2, 5], the next 5, then 2; with the pile empty a fresh hit
    // test selects 7 again.
    if (!hitList.isEmpty() && hitUnion.contains(point)) {
        while (!hitList.isEmpty() && !fromPile) {
            item = hitList.takeLast();
            fromPile = canHit(item, point);
        }
    }
    if (!fromPile)
        item = hitTest(point);
    // The selection is static, so this changes it for every chart.
    selectedItem = item;

    // Rebuilt before drawing so the work picture leaves out the new selected band's fill, which
    // redrawSelected draws itself; otherwise that fill would appear twice.
    rebuildWorkPixmap();
    emit selectChang(selectedItem);
    if (selectedItem == NoItem) {
        redrawAll();
        // With no selection mouseMoveEvent ignores drags until the next hit.
        hasSelection = false;
        setFocus(Qt::OtherFocusReason);
        return;
    }
    // Q at the press, so a right drag sets Q relative to where it started instead of adding up per
    // move.
    if (isBand(selectedItem))
        pressQ = params.q[selectedItem];
    hasSelection = true;
    redrawSelected();
}

void Chartview::mouseMoveEvent(QMouseEvent *event)
{
    // Only between a press that hit a marker and the release.
    if (!mouseDown || !hasSelection || selectedItem == NoItem)
        return;
    const Qt::MouseButtons buttons = event->buttons();
    const int x = qRound(event->localPos().x());
    const int y = qRound(event->localPos().y());
    const int item = selectedItem;
    // Starts zeroed with the item in its last field, so a cut drag reports only its frequency.
    GEQ_Param value{0.0f, 0.0f, 0, qint16(item)};

    // The buttons must equal one button exactly; any combination falls to the last branch.
    if (buttons == Qt::LeftButton && isBand(item)) {
        setBandFreq(item, toInt(dragFrequency(x)));
        // A plot without height puts the pointer above or below the 0 dB line.
        const float gain = pxPerDb > 0 ? gainAxisMax - (y - plotTop) / pxPerDb : (y <= plotTop ? 12.0f : -12.0f);
        params.gain[item] = clampInto(gain, -12.0f, 12.0f);
    } else if (buttons == Qt::LeftButton && isCut(item)) {
        const int which = item == LowCutItem ? 0 : 1;
        // A cut already at the axis end with the pointer past that end: nothing is stored, drawn
        // or emitted, so moves beyond the edge send no repeats.
        if ((x <= plotLeft && cutFreq(which) == MinHz) || (x >= plotLeft + plotWidth && cutFreq(which) == MaxHz))
            return;
        storeCutFreq(which, toInt(dragFrequency(x)));
        // Reports the frequency after clamping into the cut's range.
        value.F = toInt16(cutFreq(which));
    } else if (buttons == Qt::RightButton && isBand(item)) {
        // Ten pixels per 1.0 of Q, with under 2 px ignored so a plain right click leaves Q alone.
        // Example: pressQ 1.4, dx +25 gives 3.9; dx -30 gives -1.6, clamped to 0.3.
        const int dx = x - pressPos.x();
        if (std::abs(dx) >= 2)
            params.q[item] = clampInto(pressQ + float(dx) / 10.0f, 0.3f, 15.0f);
    } else {
        return;  // both buttons, the middle one, or a right drag of a cut
    }
    // A band drag reports all three values, whichever one changed.
    if (isBand(item)) {
        value.G = params.gain[item];
        value.Q = params.q[item];
        value.F = toInt16(params.freq[item]);
    }
    // Drawn before the signal, so the picture already shows the new values when receivers react.
    redrawSelected();
    emit valueChange(value);
}

void Chartview::mouseReleaseEvent(QMouseEvent *)
{
    // Ends dragging; the selection and the pile stay.
    mouseDown = false;
}

// ---------------------------------------------------------------------------
// Hit test

bool Chartview::canHit(int item, QPointF point) const
{
    // Boxes are set only when markers are drawn, so only markers drawn since the last
    // clearHitBoxes can be hit. The cut conditions match those drawCutMarker draws under.
    if (isBand(item))
        return markerRects[item].contains(point);
    if (!cutMarkersSelectable)
        return false;
    if (item == LowCutItem)
        return showLowCutMarker && params.bandCount >= 0 && lowCutRect.contains(point);
    if (item == HighCutItem)
        return showHighCutMarker && params.bandCount >= 1 && highCutRect.contains(point);
    return false;
}

int Chartview::hitTest(QPointF point)
{
    hitList.clear();
    // A zero width marks the union empty, so uniteHitRect takes the first hit box whole.
    if (hitUnion.width() > 0 && hitUnion.height() > 0)
        hitUnion.setWidth(0);
    auto take = [&](int item, const QRectF &box) {
        if (canHit(item, point)) {
            hitList.append(item);
            uniteHitRect(box);
        }
    };
    // bandCount -1 checks no band.
    for (int i = 0; i < std::min<int>(params.bandCount, MaxBands); ++i)
        take(i, markerRects[i]);
    // Cuts are appended after the bands, matching the drawing order, so the last entry is the
    // marker on top: high cut, then low cut, then the highest band.
    take(LowCutItem, lowCutRect);
    take(HighCutItem, highCutRect);
    return hitList.isEmpty() ? NoItem : hitList.takeLast();
}

void Chartview::uniteHitRect(const QRectF &box)
{
    // An empty union (zero width or height) becomes the first box.
    if (hitUnion.width() <= 0 || hitUnion.height() <= 0)
        hitUnion = box;
    else if (box.left() < hitUnion.left())
        hitUnion.setLeft(box.left());
    else if (box.top() < hitUnion.top())
        hitUnion.setTop(box.top());
    else if (box.right() > hitUnion.right())
        hitUnion.setRight(box.right());
    else if (box.bottom() > hitUnion.bottom())
        hitUnion.setBottom(box.bottom());
}

// ---------------------------------------------------------------------------
// Pictures

void Chartview::drawGrid()
{
    // viewWidth and viewHeight stay -1 until the first resize; all three pictures are dropped so
    // the redraws and paintEvent do nothing.
    const int w = toInt(viewWidth);
    const int h = toInt(viewHeight);
    if (w < 1 || h < 1) {
        gridPixmap = workPixmap = shownPixmap = QPixmap();
        return;
    }
    // At the screen's resolution; everything is drawn in logical pixels.
    const qreal dpr = devicePixelRatioF();
    // Device pixels rounded up: 301×200 at ratio 1.5 gives 452×300. A failed allocation keeps the
    // old grid.
    QPixmap picture(qCeil(w * dpr), qCeil(h * dpr));
    if (picture.isNull())
        return;
    picture.setDevicePixelRatio(dpr);
    picture.fill(QColor(25, 25, 25));

    QPainter p(&picture);
    p.setFont(QFont(FontFamily, labelFontSize, QFont::Normal, false));
    const QColor minor(255, 255, 255, 100);
    const int left = toInt(plotLeft);
    const int right = toInt(plotLeft + plotWidth);

    // dB lines from +12 down to -24, every 3 dB; labels every 6 dB.
    const double drop = 36.0 * pxPerDb;
    for (int level = 12; level >= -24; level -= 3) {
        // Example: plotTop 10, pxPerDb 5, level -6 gives y = 10 + 18 × 5 = 100.
        const int yi = toInt(plotTop + (12 - level) * double(pxPerDb));
        if (level % 6 == 0) {
            p.setPen(makePen(Qt::white, 0.5));
            p.drawText(QRect(left - labelWidth, yi - labelFontSize, labelWidth, 2 * labelFontSize), Qt::AlignHCenter,
                       QString::number(level));
        }
        // Solid white at both axis ends and 0 dB; other lines translucent.
        const bool white = level == 0 || level == 12 || level == -24;
        p.setPen(makePen(white ? QColor(Qt::white) : minor, 0.8));
        p.drawLine(left, yi, right, yi);
    }
    // Stored here, so fills and curve clipping need drawGrid to have run for the current geometry.
    plotBottom = toInt(plotTop + drop);

    const int labelTop = toInt(plotTop + drop + 2);
    const QLineF edge(plotLeft, plotTop, plotLeft, plotTop + drop);
    p.setPen(makePen(Qt::white, 0.8));
    p.drawText(QRect(left - 15, labelTop, 30, 15), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("20"));
    p.drawLine(edge);

    // Frequency lines: 30 Hz to 100 Hz in 10 Hz steps, then every 100 Hz,
    // 1 kHz and 10 kHz step up to 10 kHz, and the 20 kHz edge.
    QList<int> lines;
    // Steps 10, 100 and 1000 give 30..100, 200..1000 and 2000..10000: 26 lines, plus 20000.
    for (int step = 10; step <= 1000; step *= 10)
        for (int f = (step == 10 ? 30 : 2 * step); f <= 10 * step; f += step)
            lines.append(f);
    lines.append(20000);
    for (int f : lines) {
        // Offset from MinHz at pxPerLnHz per natural-log unit: a frequency ten times MinHz lies ln
        // 10 ≈ 2.30 units right, 92 px at pxPerLnHz 40.
        const int v = toInt((std::log(double(f)) - std::log(double(MinHz))) * pxPerLnHz);
        // The 20 kHz line is put on the plot's right edge instead of computed, so rounding cannot
        // move it off the edge.
        const int x = f == 20000 ? right : toInt(plotLeft + v);
        p.setPen(makePen(f == 20000 ? QColor(Qt::white) : minor, 0.8));
        p.drawLine(QLineF(x, plotTop, x, plotTop + drop));
        static const QList<int> labelled{50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
        if (labelled.contains(f)) {
            // Integer division: 2000 shows "2K", 10000 "10K".
            const QString text = f >= 1000 ? QString::number(f / 1000) + QStringLiteral("K") : QString::number(f);
            p.setPen(makePen(Qt::white, 0.8));
            p.drawText(QRect(toInt(plotLeft + v - 15), labelTop, 30, 15), Qt::AlignHCenter | Qt::AlignVCenter, text);
        }
    }
    p.end();
    gridPixmap = picture;
}

void Chartview::clearHitBoxes()
{
    // Cleared before each redraw so only markers drawn this time can be hit; hidden cut markers
    // keep an empty box.
    for (QRectF &r : markerRects)
        r = QRectF();
    lowCutRect = QRectF();
    highCutRect = QRectF();
}

void Chartview::redraw()
{
    if (selectedItem == NoItem) {
        redrawAll();
    } else {
        // A parameter change also moves unselected bands' fills, so the work picture is rebuilt
        // too.
        rebuildWorkPixmap();
        redrawSelected();
    }
}

void Chartview::rebuildWorkPixmap()
{
    // QPixmap copies are implicitly shared; painting detaches this copy and leaves the grid
    // untouched.
    workPixmap = gridPixmap;
    if (!drawingEnabled || workPixmap.isNull())
        return;
    QPainter p(&workPixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The selected band is skipped; redrawSelected draws its fill on every drag step. With a cut
    // or nothing selected, all bands are drawn.
    for (int i = 0; i < params.bandCount; ++i) {
        if (i == selectedItem)
            continue;
        computeBandCurve(i);
        drawBandFill(p);
    }
}

void Chartview::redrawAll()
{
    if (!drawingEnabled || gridPixmap.isNull())
        return;
    shownPixmap = gridPixmap;
    // Section Qs come from the stored type codes on every full redraw.
    applyCutType(lowCutQs, params.lowCutType);
    applyCutType(highCutQs, params.highCutType);
    clearHitBoxes();
    // bandCount -1 shows the grid alone, without cut markers, at once.
    if (params.bandCount == -1) {
        repaintNow();
        return;
    }
    {
        QPainter p(&shownPixmap);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Order: fills, summed curve, band discs, cut discs on top, the same order hitTest stacks
        // its pile in.
        for (int i = 0; i < params.bandCount; ++i) {
            computeBandCurve(i);
            drawBandFill(p);
        }
        computeTotalCurve();
        drawTotalCurve(p);
        for (int i = 0; i < params.bandCount; ++i)
            drawBandMarker(p, i, false, 2);
        drawCutMarker(p, 0, false, 2);
        drawCutMarker(p, 1, false, 2);
        if (bypass)
            drawBypassText(p);
    }
    update();
}

void Chartview::redrawSelected()
{
    // The work picture already holds the grid and other bands' fills, so each drag step draws only
    // the selected fill, the curve, the markers and the readout, and repaints at once so the
    // marker follows the pointer.
    if (!drawingEnabled || workPixmap.isNull())
        return;
    shownPixmap = workPixmap;
    clearHitBoxes();
    const int item = selectedItem;
    {
        QPainter p(&shownPixmap);
        p.setRenderHint(QPainter::Antialiasing, true);
        if (isBand(item)) {
            computeBandCurve(item);
            drawBandFill(p);
        }
        computeTotalCurve();
        drawTotalCurve(p);
        for (int i = 0; i < params.bandCount; ++i)
            if (i != item)
                drawBandMarker(p, i, false, 2);
        // The selected item last, on top of the others.
        if (item == LowCutItem) {
            // The unselected cut first, so the selected one ends on top.
            drawCutMarker(p, 1, false, 2);
            drawCutMarker(p, 0, true, 2);
        } else if (item == HighCutItem) {
            drawCutMarker(p, 0, false, 2);
            drawCutMarker(p, 1, true, 2);
        } else {
            drawCutMarker(p, 0, false, 2);
            drawCutMarker(p, 1, false, 2);
        }
        if (isBand(item))
            drawBandMarker(p, item, true, 2);
        drawReadout(p);
        if (bypass)
            drawBypassText(p);
    }
    repaintNow();
}

// ---------------------------------------------------------------------------
// Painting

void Chartview::drawBandFill(QPainter &painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(bandFillColor, Qt::Dense3Pattern));
    QPainterPath path;
    // -1 marks that no point has been added yet.
    lastX = lastY = -1;
    // Held within the plot vertically.
    auto inPlot = [this](qreal y) { return std::clamp<qreal>(y, plotTop, plotBottom); };
    for (const QPointF &pt : qAsConst(bandCurve)) {
        const qreal y = inPlot(pt.y());
        // Until a point lies right of the plot's left edge, the path starts on the 0 dB line at
        // plotLeft, so the fill closes against that line. Later points not right of the previous
        // one are skipped, keeping the path left to right.
        if (lastX <= plotLeft) {
            if (y != zeroDbY) {
                path.moveTo(plotLeft, zeroDbY);
                path.lineTo(pt.x(), y);
            } else {
                path.moveTo(pt.x(), y);
            }
        } else if (pt.x() > lastX) {
            path.lineTo(pt.x(), y);
        } else {
            continue;
        }
        lastX = float(pt.x());
        lastY = float(y);
    }
    // Closing at plotRight on the 0 dB line; drawPath fills back along it to the start.
    if (!bandCurve.isEmpty() && lastY != zeroDbY)
        path.lineTo(plotRight, zeroDbY);
    painter.drawPath(path);
}

void Chartview::drawTotalCurve(QPainter &painter)
{
    // The curve is drawn in pieces inside the plot; where it leaves or enters, a point on the top
    // or bottom border at that sample's x ends or starts a piece.
    painter.setPen(makePen(curveColor, 2));
    painter.setBrush(Qt::NoBrush);
    const double top = plotTop;
    const double bottom = plotBottom;
    bool crossing = false;  // a pending crossing: its x and its side's y
    double crossX = 0;
    double crossY = 0;
    auto flush = [&] {
        if (!polyline.isEmpty())
            painter.drawPolyline(polyline);
        polyline.clear();
    };
    polyline.clear();
    lastX = lastY = -1;
    for (const QPointF &pt : qAsConst(totalCurve)) {
        const double x = pt.x(), y = pt.y();
        // Before the start, samples outside the plot are remembered as a pending crossing; the
        // first sample inside begins the piece after that border point.
        if (lastX <= plotLeft) {  // the curve has not started yet
            if (y > bottom || y < top) {
                crossing = true;
                crossX = x;
                crossY = y > bottom ? bottom : top;
                continue;
            }
            polyline.clear();
            if (crossing)
                polyline.append(QPointF(crossX, crossY));
            polyline.append(pt);
            crossing = false;
            lastX = float(x);
            lastY = float(y);
            continue;
        }
        // Here a sample exactly on a border counts as outside: the piece gets a border point and
        // is drawn.
        if (y <= top || y >= bottom) {
            crossing = true;
            crossX = x;
            crossY = y <= top ? top : bottom;
            if (!polyline.isEmpty()) {
                polyline.append(QPointF(crossX, crossY));
                flush();
            }
        } else {
            // Coming back inside, the new piece begins at the border point.
            if (polyline.isEmpty() && crossing) {
                polyline.append(QPointF(crossX, crossY));
                crossing = false;
            } else {
                polyline.append(pt);
            }
            // Stops after the first sample at or past the right edge.
            if (x >= plotRight)
                break;
        }
        lastX = float(x);
        lastY = float(y);
    }
    flush();
}

void Chartview::drawBandMarker(QPainter &painter, int index, bool selected, int ringWidth)
{
    if (index < 0 || index >= MaxBands)
        return;
    // x comes from the frequency passed through toInt, the same value the readout prints.
    const double x = xOf(float(toInt(params.freq[index])));
    const double y = yOf(params.gain[index]);
    // Hit box 20 px, 2 px wider per side than the 16 px disc.
    markerRects[index] = QRectF(toInt(x) - 10, toInt(y) - 10, 20, 20);
    if (selected) {
        painter.setPen(QPen(Qt::green, ringWidth));
        painter.setBrush(Qt::black);
        // The selection ring is a 22 px black disc ringed in green under the coloured disc.
        painter.drawEllipse(QRectF(x - 11, y - 11, 22, 22));
    }
    const QRectF disc(x - 8, y - 8, 16, 16);
    painter.setPen(QPen(Qt::white));
    painter.setBrush(QBrush(bandColors[index]));
    painter.drawEllipse(disc);
    painter.setFont(QFont(FontFamily, 8, QFont::Normal, false));
    painter.drawText(disc, Qt::AlignHCenter, QString::number(index + 1));
}

void Chartview::drawCutMarker(QPainter &painter, int which, bool selected, int ringWidth)
{
    const bool shown = which == 0 ? showLowCutMarker : showHighCutMarker;
    // The low cut shows from bandCount 0, the high cut from 1.
    if (!shown || params.bandCount < which || (which != 0 && which != 1))
        return;
    // On the 0 dB line, gainAxisMax dB below the plot's top.
    const QPointF centre(xOf(cutFreq(which)), EqResponse::clampPixels(plotTop + gainAxisMax * pxPerDb));
    QRadialGradient glow(centre, 8);
    glow.setColorAt(0, Qt::white);
    // White centre, red for the low cut and green for the high cut near the rim, transparent at
    // the edge.
    glow.setColorAt(0.895735, which == 0 ? QColor(255, 0, 0) : QColor(0, 255, 0));
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    if (selected) {
        painter.setPen(QPen(Qt::green, ringWidth));
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(centre.x() - 11, centre.y() - 11, 22, 22));
    }
    painter.setPen(QPen(Qt::white));
    painter.setBrush(glow);
    painter.drawEllipse(QRectF(centre.x() - 8, centre.y() - 8, 16, 16));
    (which == 0 ? lowCutRect : highCutRect) = QRectF(centre.x() - 10, centre.y() - 10, 20, 20);
}

QString Chartview::readoutText() const
{
    // Example: 1000 Hz, 3.27 dB, Q 1.414 gives "F:1000  G:3.2  Q:1.4".
    if (isBand(selectedItem)) {
        const int i = selectedItem;
        return QStringLiteral("F:%1  G:%2  Q:%3")
            .arg(toInt(params.freq[i]))
            .arg(onGainCodeGrid(params.gain[i]), 0, 'f', 1)
            .arg(double(params.q[i]), 0, 'f', 1);
    }
    if (isCut(selectedItem))
        return QStringLiteral("F:%1").arg(toInt(cutFreq(selectedItem == LowCutItem ? 0 : 1)));
    return QString();
}

void Chartview::drawReadout(QPainter &painter)
{
    if (selectedItem < 0)
        return;
    const QString text = readoutText();
    if (text.isEmpty())
        return;
    painter.setFont(QFont(FontFamily, pointSize(3.0 * pxPerDb), QFont::Bold, false));
    painter.setPen(QPen(Qt::white));
    // Only x is set here: where 1.25 × MinHz lies on the axis. y is left as held.
    readoutPos.setX(plotLeft + pxPerLnHz * std::log(1.25));
    painter.drawText(readoutPos, text);
}

void Chartview::drawBypassText(QPainter &painter)
{
    if (plotWidth <= 0 || plotHeight <= 0)
        return;
    // The size scales with 12 dB of plot height, at most 512 points.
    painter.setFont(QFont(FontFamily, pointSize(12.0 * pxPerDb), QFont::Bold, false));
    painter.setPen(QPen(Qt::white));
    painter.drawText(QRectF(plotLeft, plotTop, plotWidth, plotHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("EQ BYPASS"));
}
