#ifndef RELATIONCHART_H
#define RELATIONCHART_H

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QStringList>
#include <QWidget>

class QPaintEvent;
class QResizeEvent;

/*
 * Named nodes drawn as coloured dots, and straight lines between related
 * nodes. The main page uses it for the routing matrix: "L1".."L4" (inputs) at
 * the left edge, "R1".."R4" (outputs) at the right, and a line from an input to
 * every output it feeds, in the input node's colour.
 *
 * A relation (a, b) is stored once, under one of its two names as the key; the
 * key's colour is the line's colour. Lines are drawn over the dots.
 *
 * Drawing is cached: drawNodes draws the dots (on a resize, and when callers
 * ask) and keeps the nodes it drew; drawRelations draws those dots again with
 * the lines over them (callers run it after changing relations); paintEvent
 * only copies the finished picture. The setters redraw nothing. One picture is
 * held, at the screen's device pixel ratio, and drawn again when the window
 * moves to a screen of another ratio.
 */
class RelationChart : public QWidget
{
    Q_OBJECT

public:
    explicit RelationChart(QWidget *parent = nullptr);
    ~RelationChart() override;

    void setNode(const QString &name, int x, int y, const QColor &colour);
    void clearNodes();
    void removeNode(const QString &name);

    void addRelation(const QString &a, const QString &b);
    // 1 when the pair (in either order) was already stored, else stores it
    // under an existing key a, then an existing key b, else a new key a; 0.
    int insertRelation(const QString &a, const QString &b);
    // Removes b from a's list only; a stays as a key, possibly with an empty list.
    void removeRelation(const QString &a, const QString &b);
    void clearRelations();

    void drawNodes();
    void drawRelations();

    // Read access for the owner and for checks.
    const QHash<QString, QStringList> &relationTable() const { return relations; }
    QPoint nodePosition(const QString &name) const { return nodePositions.value(name); }
    bool hasNode(const QString &name) const { return nodePositions.contains(name); }
    // The picture paintEvent copies, at the screen's device pixel ratio.
    const QPixmap &shownPicture() const { return shownPixmap; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild(const QSize &size);
    // Clears the picture, begins `painter` on it and draws the dots drawNodes
    // drew last; the caller draws on and the painter ends with it.
    void beginWithDrawnNodes(QPainter &painter);

    QHash<QString, QPoint> nodePositions;
    // The nodes as drawNodes last drew them (shared copies, not deep ones).
    QHash<QString, QPoint> drawnPositions;
    QHash<QString, QColor> drawnColors;
    QPixmap shownPixmap;
    QHash<QString, QStringList> relations;
    QHash<QString, QColor> nodeColors;
    QSize chartSize;  // logical size of shownPixmap
};

#endif // RELATIONCHART_H
