/*
 * Keeps nodes and relations in hash tables keyed by name and renders them into one cached pixmap.
 * rebuild runs from resizeEvent, and from paintEvent when the device pixel ratio changes; it sizes
 * the pixmap and calls drawNodes then drawRelations. drawNodes snapshots the current nodes into
 * drawnPositions and drawnColors. beginWithDrawnNodes repaints that snapshot, so drawRelations can
 * lay lines over dots without drawNodes running again. Until the first non-empty resize creates
 * the pixmap, both draw calls return at once.
 */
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
    // insert replaces any earlier entry under the same name, so calling again moves or recolours a
    // node.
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
    // Only a's list is searched, so a pair that insertRelation stored under b must be removed as
    // (b, a).
    it->removeAll(b);
}

void RelationChart::clearRelations()
{
    relations.clear();
}

void RelationChart::beginWithDrawnNodes(QPainter &painter)
{
    // The picture is cleared to transparent first, so nothing from the previous drawing remains.
    shownPixmap.fill(Qt::transparent);
    painter.begin(&shownPixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    for (auto it = drawnPositions.constBegin(); it != drawnPositions.constEnd(); ++it) {
        // A name without a colour paints in opaque black.
        const QColor colour = drawnColors.value(it.key(), QColor(Qt::black));
        painter.setBrush(QBrush(colour.isValid() ? colour : QColor(Qt::black)));
        // Each dot is a 10 by 10 circle centred on the node's point.
        painter.drawEllipse(QRect(it.value().x() - 5, it.value().y() - 5, 10, 10));
    }
}

void RelationChart::drawNodes()
{
    // With no picture yet, or no nodes, the earlier snapshot and picture stay as they are.
    if (shownPixmap.isNull() || nodePositions.isEmpty())
        return;
    drawnPositions = nodePositions;
    drawnColors = nodeColors;
    {
        QPainter painter;
        beginWithDrawnNodes(painter);
    }
    update();
}

void RelationChart::drawRelations()
{
    if (shownPixmap.isNull())
        return;
    {
        QPainter painter;
        beginWithDrawnNodes(painter);
        painter.setBrush(Qt::NoBrush);
        for (auto it = relations.constBegin(); it != relations.constEnd(); ++it) {
            // A line takes the key node's colour from the current table. Both ends come from the
            // current positions, not from the snapshot the dots were drawn from.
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
    update();
}

void RelationChart::resizeEvent(QResizeEvent *event)
{
    rebuild(event->size());
}

// A new picture of the given logical size at the screen's resolution, with the
// dots and lines drawn again; a null size changes nothing.
void RelationChart::rebuild(const QSize &size)
{
    const qreal dpr = devicePixelRatioF();
    // Pixels round up: 101 by 50 logical pixels at a ratio of 1.5 need 152 by 75.
    const QSize pixels(qCeil(size.width() * dpr), qCeil(size.height() * dpr));
    if (size.isEmpty() || pixels.isEmpty())
        return;
    // The pixmap is reallocated only when its pixel size or ratio changes. A failed allocation
    // leaves it null, which the draw calls treat as no picture.
    if (shownPixmap.size() != pixels || shownPixmap.devicePixelRatio() != dpr) {
        shownPixmap = QPixmap(pixels);
        if (shownPixmap.isNull())
            return;
        shownPixmap.setDevicePixelRatio(dpr);
    }
    // Clearing the snapshot means an empty node table leaves no old dots in the picture
    // drawRelations starts from.
    drawnPositions.clear();
    drawnColors.clear();
    // chartSize is kept so paintEvent can rebuild at the same logical size.
    chartSize = size;
    drawNodes();
    drawRelations();
}

void RelationChart::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // The window moved to a screen of another device pixel ratio.
    if (!shownPixmap.isNull() && shownPixmap.devicePixelRatio() != devicePixelRatioF())
        rebuild(chartSize);
    if (shownPixmap.isNull())
        return;
    QPainter painter(this);
    // With the ratio set on the pixmap, drawing it into rect() places each picture pixel on one
    // device pixel.
    painter.drawPixmap(rect(), shownPixmap);
}
