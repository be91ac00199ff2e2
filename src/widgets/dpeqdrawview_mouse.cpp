// Equaliser response graph: the mouse handling. A press selects a marker or
// handle and takes a snapshot of it; moves are gathered by a short timer,
// whose tick drags the selected item and reports the new values.

#include "dpeqdrawview.h"
#include "dpeqdrawview_p.h"

#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace DPeqDrawViewDetail;

namespace {

bool rectHit(const QRectF &r, const QPointF &p)
{
    return r.width() > 0 && r.height() > 0 && p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top()
        && p.y() <= r.bottom();
}

} // namespace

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
