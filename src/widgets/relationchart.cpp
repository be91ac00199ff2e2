#include "relationchart.h"

#include <QPainter>
#include <QResizeEvent>
#include <QtMath>

RelationChart::RelationChart(QWidget *parent)
    : QWidget(parent)
{
}

RelationChart::~RelationChart() = default;

void RelationChart::setNode(const QString &name, int x, int y, const QColor &colour)
{
    nodePositions.insert(name, QPoint(x, y));
    nodeColors.insert(name, colour);
}

void RelationChart::clearNodes()
{
    nodePositions.clear();
    nodeColors.clear();
}

void RelationChart::removeNode(const QString &name)
{
    nodePositions.remove(name);
    nodeColors.remove(name);
}

void RelationChart::addRelation(const QString &a, const QString &b)
{
    insertRelation(a, b);
}

int RelationChart::insertRelation(const QString &a, const QString &b)
{
    auto it = relations.find(a);
    if (it != relations.end()) {
        if (it->contains(b))
            return 1;
        it->append(b);
        return 0;
    }
    it = relations.find(b);
    if (it != relations.end()) {
        if (it->contains(a))
            return 1;
        it->append(a);
        return 0;
    }
    relations.insert(a, QStringList{b});
    return 0;
}

void RelationChart::removeRelation(const QString &a, const QString &b)
{
    auto it = relations.find(a);
    if (it == relations.end())
        return;
    it->removeAll(b);
}

void RelationChart::clearRelations()
{
    relations.clear();
}

void RelationChart::drawNodes()
{
    if (nodePixmap.isNull() || nodePositions.isEmpty())
        return;
    nodePixmap.fill(Qt::transparent);
    {
        QPainter painter(&nodePixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        for (auto it = nodePositions.constBegin(); it != nodePositions.constEnd(); ++it) {
            // A name without a colour paints in opaque black.
            const QColor colour = nodeColors.value(it.key(), QColor(Qt::black));
            painter.setBrush(QBrush(colour.isValid() ? colour : QColor(Qt::black)));
            painter.drawEllipse(QRect(it.value().x() - 5, it.value().y() - 5, 10, 10));
        }
    }
    shownPixmap = nodePixmap;
    update();
}

void RelationChart::drawRelations()
{
    if (nodePixmap.isNull())
        return;
    QPixmap pixmap = nodePixmap;
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(Qt::NoBrush);
        for (auto it = relations.constBegin(); it != relations.constEnd(); ++it) {
            QColor colour = nodeColors.value(it.key(), QColor(Qt::black));
            if (!colour.isValid())
                colour = Qt::black;
            painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            // A name without a position counts as the top-left corner.
            const QPoint from = nodePositions.value(it.key());
            for (const QString &name : it.value())
                painter.drawLine(from, nodePositions.value(name));
        }
    }
    shownPixmap = pixmap;
    update();
}

void RelationChart::resizeEvent(QResizeEvent *event)
{
    rebuild(event->size());
}

// New pictures of the given logical size at the screen's resolution, with the
// dots and lines drawn again; a null size changes nothing.
void RelationChart::rebuild(const QSize &size)
{
    const qreal dpr = devicePixelRatioF();
    QPixmap pixmap(qCeil(size.width() * dpr), qCeil(size.height() * dpr));
    if (size.isEmpty() || pixmap.isNull())
        return;
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    nodePixmap = pixmap;
    chartSize = size;
    drawNodes();
    drawRelations();
}

void RelationChart::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // The window moved to a screen of another device pixel ratio.
    if (!nodePixmap.isNull() && nodePixmap.devicePixelRatio() != devicePixelRatioF())
        rebuild(chartSize);
    if (shownPixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), shownPixmap);
}
