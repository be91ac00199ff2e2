/*
 * Draws a gate's transfer curve over a grid of 100 dB of input (left -100 to right 0) by 100 dB of
 * output (top 0 to bottom -100). A resize fixes the margins, works out pixels per dB, and renders
 * the grid once into a pixmap at the screen's device pixel ratio. It then draws the curve onto a
 * copy of that pixmap, and paintEvent only blits the finished copy. The threshold and ratio
 * setters redraw just the curve. A press followed by a release close to it emits clicked.
 */
#include "gate_view.h"
#include "widgetslog.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QtMath>

#include <climits>

namespace {

int clampToInt(qint64 value)
{
    return int(qBound<qint64>(INT_MIN, value, INT_MAX));
}

// Keeps far-out curve points (thresholds or ratios well beyond their scales)
// within what the painter handles; the clip cuts them anyway.
int clampCoordinate(qint64 value)
{
    return int(qBound<qint64>(-100000, value, 100000));
}

} // namespace

GATE_VIEW::GATE_VIEW(QWidget *parent)
    : QWidget(parent)
    , viewWidth(-1)
    , viewHeight(-1)
    , plotLeft(0)
    , plotTop(0)
    , pxPerDbV(0.0)
    , pxPerDbH(0.0)
    , labelWidth(30)
    , marginTop(0)
    , marginBottom(0)
    , marginLeft(0)
    , marginRight(0)
    , threshold(-1)
    , ratio(100)
    , color(25, 25, 25)
    , borderColor(255, 255, 255, 100)
{
}

GATE_VIEW::~GATE_VIEW() = default;

// The grid depends only on the size and the grid colour: a threshold or ratio
// change draws the curve onto a copy of the cached grid.
void GATE_VIEW::setLiLeVal(int val)
{
    // The value is offset so that 0 maps to -100 dB and 100 to 0 dB; the 64-bit subtraction and
    // clamp keep INT_MIN from wrapping.
    threshold = clampToInt(qint64(val) - 100);
    drawCurve();
}

void GATE_VIEW::setLiRaVal(int val)
{
    // drawCurve uses this as a percentage: 100 drops the curve straight down from the knee, and
    // smaller values slant it towards the left edge.
    ratio = val;
    drawCurve();
}

void GATE_VIEW::setColor(QColor color)
{
    if (color != this->color)
        this->color = color;
}

void GATE_VIEW::setBorderColor(QColor color)
{
    if (color == borderColor)
        return;
    borderColor = color;
    // Grid lines are drawn in the border colour, so the cached grid and the curve on top of it are
    // rebuilt.
    updateScales();
    drawGrid();
    drawCurve();
}

void GATE_VIEW::updateScales()
{
    plotTop = marginTop;
    plotLeft = marginLeft;
    labelWidth = 30;
    // Each axis spans 100 dB of the area inside the margins; a 200-pixel-high view gives (200 - 11
    // - 18) / 100 = 1.71 px/dB.
    pxPerDbV = (viewHeight - marginTop - marginBottom) / 100.0;
    pxPerDbH = (viewWidth - marginLeft - marginRight) / 100.0;
}

void GATE_VIEW::drawGrid()
{
    // Before the first resize the size is -1 and the scales mean nothing, so nothing is drawn.
    if (viewWidth < 1 || viewHeight < 1)
        return;
    // At the screen's resolution; everything is drawn in logical pixels.
    const qreal dpr = devicePixelRatioF();
    QPixmap pixmap(qCeil(viewWidth * dpr), qCeil(viewHeight * dpr));
    if (pixmap.isNull())
        return;
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);

    const int W = viewWidth;
    const int H = viewHeight;
    const int L = plotLeft;
    const int T = plotTop;
    const int R = marginRight;
    const int B = marginBottom;
    const int LW = labelWidth;
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setFont(QFont(QStringLiteral("youyuan"), 8, QFont::Normal, false));
        const QPen labelPen(QBrush(Qt::white), 0.5, Qt::SolidLine);

        double yOff = 0.0;
        double xOff = 0.0;
        // Step i draws the line for output -10*i dB, counting down from the top, and for input
        // -100+10*i dB, counting right from the left. Only even steps are labelled, and the frame
        // lines at i = 0 and 10 are twice as thick.
        for (int i = 0; i <= 10; ++i) {
            const int outputDb = -10 * i;
            const int inputDb = -100 + 10 * i;

            painter.setPen(labelPen);
            if (i == 0) {
                painter.drawText(QRectF(L - LW - 8, T - 3, LW + 3, 16), Qt::AlignRight, QStringLiteral("0"));
                painter.drawText(QRectF(L - LW - 3, H - B - 2, LW, 16), Qt::AlignRight, QStringLiteral("-100"));
            } else if (i == 2 || i == 4 || i == 6 || i == 8) {
                painter.drawText(QRectF(L - LW - 3, T + yOff - 8, LW, 16), Qt::AlignRight,
                                 QString::number(outputDb));
                painter.drawText(QRectF(L + xOff - LW / 2, H - B + 3, LW, 16), Qt::AlignHCenter,
                                 QString::number(inputDb));
            } else if (i == 10) {
                painter.drawText(QRectF(L + xOff - LW / 2, H - B + 3, LW, 16), Qt::AlignHCenter,
                                 QStringLiteral("0"));
            }

            const qreal width = (i == 0 || i == 10) ? 1.0 : 0.5;
            painter.setPen(QPen(QBrush(borderColor), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.drawLine(QPointF(L, T + yOff), QPointF(W - R, T + yOff));
            painter.drawLine(QPointF(L + xOff, T), QPointF(L + xOff, H - B));

            yOff += 10 * pxPerDbV;
            xOff += 10 * pxPerDbH;
        }
    }
    // The painter's scope has closed, so painting on the pixmap is finished; the shown image falls
    // back to the bare grid until drawCurve runs.
    gridPixmap = pixmap;
    shownPixmap = gridPixmap;
}

void GATE_VIEW::drawCurve()
{
    if (viewWidth <= 0)
        return;
    // QPixmap is implicitly shared, so painting on this copy detaches it and leaves the cached
    // grid untouched.
    QPixmap pixmap = gridPixmap;
    if (pixmap.isNull())
        return;

    const int W = viewWidth;
    const int H = viewHeight;
    const int L = plotLeft;
    const int T = plotTop;
    const int R = marginRight;
    const int B = marginBottom;
    const qint64 PW = W - marginLeft - R;
    const qint64 PH = H - marginTop - B;
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setClipRect(QRect(L + 1, T + 1, W - R - 1, H - B - 1), Qt::ReplaceClip);
        painter.setPen(QPen(QBrush(Qt::green), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

        // The knee sits on the diagonal where output equals input at the threshold: with threshold
        // -40, PW 158 and PH 171 it lands at (L + 94, T + 68).
        const qint64 dx = PW * (qint64(threshold) + 100) / 100;
        const qint64 dy = PH * (-qint64(threshold)) / 100;
        const QPoint knee(clampCoordinate(L + dx), clampCoordinate(T + dy));
        // Above the threshold the curve runs 1:1 from the top-right corner (0 dB in, 0 dB out)
        // down to the knee.
        painter.drawLine(QPoint(W - R, T), knee);
        // Bounded first, so that dx * ratio cannot overflow for any int ratio.
        const qint64 boundedDx = qBound<qint64>(-10000000, dx, 10000000);
        // The foot on the bottom edge is the knee's x scaled by ratio/100: ratio 50 in the example
        // above puts it at L + 47.
        const qint64 foot = L + boundedDx * ratio / 100;
        painter.drawLine(knee, QPoint(clampCoordinate(foot), H - B));
    }
    shownPixmap = pixmap;
    update();
}

void GATE_VIEW::resizeEvent(QResizeEvent *event)
{
    viewWidth = event->size().width();
    viewHeight = event->size().height();
    qCDebug(lcWidgets) << "GATE_VIEW::resizeEvent" << viewWidth << viewHeight;
    marginBottom = 18;
    marginTop = 11;
    marginLeft = 33;
    marginRight = 9;
    // The order matters: the grid uses the scales, and the curve is drawn on a copy of the grid.
    updateScales();
    drawGrid();
    drawCurve();
    QWidget::resizeEvent(event);
}

void GATE_VIEW::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // The window moved to a screen of another device pixel ratio: grid and
    // curve are drawn again at the new resolution.
    if (!gridPixmap.isNull() && gridPixmap.devicePixelRatio() != devicePixelRatioF()) {
        drawGrid();
        drawCurve();
    }
    if (shownPixmap.isNull())
        return;
    QPainter painter(this);
    // The pixmap carries its device pixel ratio, so it is drawn at the widget's logical size.
    painter.drawPixmap(0, 0, shownPixmap);
}

void GATE_VIEW::mousePressEvent(QMouseEvent *event)
{
    pressPos = event->pos();
}

void GATE_VIEW::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->pos();
    // The release counts as a click only within 9 pixels before and 10 after the press on each
    // axis. For example, press (50, 50) with release (60, 41) emits, while release (61, 50) does
    // not.
    if (p.x() >= pressPos.x() - 9 && p.x() <= pressPos.x() + 10 && p.y() >= pressPos.y() - 9
        && p.y() <= pressPos.y() + 10)
        emit clicked();
}
