#include "cframelesswindow.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

namespace {
const int kShadowMargin = 5;
const int kShadowAlpha[5] = {120, 80, 50, 40, 30};
// Bands deeper than any screen answer like the screen-sized ones; the limit
// keeps every sum and product of the hit test far from overflowing.
const int kMaxBand = 100000;
}

CFramelessWindow::CFramelessWindow(QWidget *parent)
    : QWidget(parent)
    , borderWidth(0)
    , titleHeight(30)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    updateFrameMargins();
}

CFramelessWindow::~CFramelessWindow() = default;

void CFramelessWindow::setBorderWidth(int width)
{
    // A negative depth means no resize bands, as 0 does.
    borderWidth = qBound(0, width, kMaxBand);
}

void CFramelessWindow::setTitleHeight(int height)
{
    // -5 and below leave no caption band at all.
    titleHeight = qBound(-kShadowMargin, height, kMaxBand) + kShadowMargin;
}

bool CFramelessWindow::isCaptionArea(int x, int y)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    return true;
}

int CFramelessWindow::frameHitTest(int x, int y)
{
    // Computed in 64 bits: no band depth or point can overflow a comparison.
    const qint64 bw = borderWidth;
    const qint64 w = width();
    const qint64 h = height();

    if (x < 2 * bw) {
        if (y < 2 * bw)
            return HitTopLeft;
        if (y > h - 2 * bw)
            return HitBottomLeft;
        if (x < bw)
            return HitLeft;
        return HitNone;
    }
    if (x > w - 2 * bw) {
        if (y < 2 * bw)
            return HitTopRight;
        if (y > h - 2 * bw)
            return HitBottomRight;
        if (x > w - bw)
            return HitRight;
        return HitNone;
    }
    if (y < bw)
        return HitTop;
    if (y > h - bw)
        return HitBottom;
    if (y >= titleHeight)
        return HitNone;
    return isCaptionArea(x, y) ? HitCaption : HitNone;
}

Qt::Edges CFramelessWindow::edgesForHitCode(int code)
{
    switch (code) {
    case HitLeft: return Qt::LeftEdge;
    case HitRight: return Qt::RightEdge;
    case HitTop: return Qt::TopEdge;
    case HitBottom: return Qt::BottomEdge;
    case HitTopLeft: return Qt::TopEdge | Qt::LeftEdge;
    case HitTopRight: return Qt::TopEdge | Qt::RightEdge;
    case HitBottomLeft: return Qt::BottomEdge | Qt::LeftEdge;
    case HitBottomRight: return Qt::BottomEdge | Qt::RightEdge;
    default: return Qt::Edges();
    }
}

CFramelessWindow::FrameAction CFramelessWindow::frameActionAt(int x, int y, Qt::Edges *edges)
{
    const int code = frameHitTest(x, y);
    if (edges)
        *edges = Qt::Edges();
    if (code == HitCaption)
        return MoveAction;
    const Qt::Edges e = edgesForHitCode(code);
    if (e == Qt::Edges() || isMaximized())
        return NoAction;
    if (edges)
        *edges = e;
    return ResizeAction;
}

void CFramelessWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isWindow()) {
        QWidget::mousePressEvent(event);
        return;
    }
    Qt::Edges edges;
    const FrameAction action = frameActionAt(event->pos().x(), event->pos().y(), &edges);
    QWindow *window = windowHandle();
    if (action == NoAction || !window) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The window system takes over the pointer until the button is released.
    // A window system that cannot move or resize windows for the program gets
    // the press back as unhandled, so it propagates as any other press.
    const bool started = action == MoveAction ? window->startSystemMove() : window->startSystemResize(edges);
    if (!started) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
}

void CFramelessWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange)
        updateFrameMargins();
    QWidget::changeEvent(event);
}

void CFramelessWindow::updateFrameMargins()
{
    const int m = isMaximized() ? 0 : kShadowMargin;
    setContentsMargins(m, m, m, m);
}

void CFramelessWindow::paintEvent(QPaintEvent *event)
{
    const qreal w = width();
    const qreal h = height();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Content area inside the shadow margin; the content widgets normally cover it.
    painter.fillRect(QRectF(kShadowMargin, kShadowMargin, w - 2 * kShadowMargin, h - 2 * kShadowMargin),
                     QBrush(Qt::red));

    // Shadow: five rings from the inside out, fading, within 7 pixels of the
    // edges; a repaint that stays clear of them (a control that changed) has
    // nothing of them to draw.
    if (rect().adjusted(8, 8, -8, -8).contains(event->rect()))
        return;
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 5; ++i) {
        QPainterPath path;
        path.addRoundedRect(QRectF(4 - i, 4 - i, w - 10 + 2 * i, h - 10 + 2 * i), 3, 3);
        QColor colour(100, 100, 100, kShadowAlpha[i]);
        painter.setPen(QPen(colour, 1));
        painter.drawPath(path);
    }
}
