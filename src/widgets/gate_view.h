#ifndef GATE_VIEW_H
#define GATE_VIEW_H

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QMouseEvent;
class QPaintEvent;
class QResizeEvent;

/*
 * Static transfer curve of one noise gate: output level against input level,
 * both from -100 dB to 0 dB, on a labelled grid. Above the threshold the
 * output follows the input; below it the curve drops to -100 dB output (ratio
 * 100) or runs towards the bottom-left corner (ratio 0).
 *
 * Drawing is cached: the grid and labels are drawn into gridPixmap on a resize
 * or a grid-colour change, the curve onto a copy of it on every threshold or
 * ratio change, and paintEvent only copies the finished picture. The pictures
 * are held at the screen's device pixel ratio (geometry in logical pixels) and
 * drawn again when the window moves to a screen of another ratio.
 */
class GATE_VIEW : public QWidget
{
    Q_OBJECT

public:
    explicit GATE_VIEW(QWidget *parent = nullptr);
    ~GATE_VIEW() override;

    // Threshold in dB (the last setLiLeVal argument less 100) and ratio in percent.
    int getLiLeVal() const { return threshold; }
    int getLiRaVal() const { return ratio; }

    // The cached pictures: the grid alone, and the grid with the curve (the
    // one paintEvent copies). Null before the first usable size.
    const QPixmap &gridPicture() const { return gridPixmap; }
    const QPixmap &shownPicture() const { return shownPixmap; }

signals:
    // A press and a release within a 20 x 20 pixel square.
    void clicked();

public slots:
    // Threshold from the gate page's 0..70 scale: threshold = val - 100 dB.
    void setLiLeVal(int val);
    void setLiRaVal(int val);
    void setColor(QColor color);
    void setBorderColor(QColor color);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateScales();
    void drawGrid();
    void drawCurve();

    int viewWidth;
    int viewHeight;
    int plotLeft;
    int plotTop;
    double pxPerDbV;
    double pxPerDbH;
    int labelWidth;
    int marginTop;
    int marginBottom;
    int marginLeft;
    int marginRight;
    QPoint pressPos;
    QPixmap gridPixmap;
    QPixmap shownPixmap;
    int threshold;
    int ratio;
    QColor color;
    QColor borderColor;
};

#endif // GATE_VIEW_H
