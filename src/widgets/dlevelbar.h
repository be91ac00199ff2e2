#ifndef DLEVELBAR_H
#define DLEVELBAR_H

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QPaintEvent;
class QResizeEvent;

/*
 * Vertical segmented level meter: thin horizontal segments on a black ground,
 * split from the bottom up into a low, a middle and a top colour zone. Unlit
 * segments show their zone colour dimmed; a value lights the segments from the
 * bottom up to it in full colour.
 *
 * Drawing is cached. The dimmed bar is drawn into backgroundPixmap on a resize,
 * a range change or a change of the screen's device pixel ratio (the pictures
 * are held at the screen's resolution; the segment layout follows the logical
 * size); setValue paints the lit segments onto a copy of it
 * (shownPixmap); paintEvent only copies shownPixmap to the screen. The setters
 * that only store (colours, zones, segment height and spacing, dim alpha) take
 * effect at the next resize or range change, so a bar is configured completely
 * before it is first shown.
 *
 * Zones are in value units; the low zone starts at value 0. The usual set-up:
 *   setColors(Qt::red, Qt::yellow, Qt::green, 255); setRange(0, 160);
 *   setZones(100, 40, 20); setSegmentHeight(1); setSegmentSpacing(1); setValue(0);
 */
class DLevelBar : public QWidget
{
    Q_OBJECT

public:
    explicit DLevelBar(QWidget *parent = nullptr);
    ~DLevelBar() override;

    void setColors(const QColor &top, const QColor &middle, const QColor &low, int alpha);
    void setZones(int low, int middle, int fillTop);
    void setSegmentHeight(int height);
    void setSegmentSpacing(int spacing);
    void setDimAlpha(int alpha);

    int value() const { return m_value; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    // Segment counts of the three zones as last drawn (0 before the first
    // usable size), and the number of segments the current value lights.
    int lowSegmentCount() const { return lowSegments; }
    int middleSegmentCount() const { return middleSegments; }
    int topSegmentCount() const { return topSegments; }
    int litSegmentCount() const;

    // The picture paintEvent copies: the logical size times the screen's
    // device pixel ratio, tagged with that ratio. Null before the first resize.
    const QPixmap &shownPicture() const { return shownPixmap; }

signals:
    // Declared for connections by signature; the bar never emits it.
    void valueChanged(int value);

public slots:
    void setRange(int minimum, int maximum);
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    void setValue(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Geometry {
        int width = 0;
        int height = 0;
        int pitch = 0;      // segment height + spacing, at least 1
        int segHeight = 0;  // at least 1
        int count = 0;      // segments in the bar (n + 1); 0 when none fit
        float unit = 0.0f;  // value units per segment
    };

    struct Runs {
        int low = 0;
        int middle = 0;
        int top = 0;
    };

    bool usableSize(const QPixmap &pixmap) const;
    void makeBackground(const QSize &size);
    Geometry geometry() const;
    void computeZoneSegments(const Geometry &g);
    Runs litRuns(const Geometry &g) const;
    void drawRun(QPainter &painter, const Geometry &g, int first, int count, const QColor &colour) const;
    void drawBackground();
    void drawLevel();

    int m_value;
    int m_maximum;
    int m_minimum;
    int segmentSpacing;
    int segmentHeight;
    int colorAlpha;
    int dimAlpha;
    QColor topColor;
    QColor middleColor;
    QColor lowColor;
    int topZone;
    int middleZone;
    int lowZone;
    int lowSegments;
    int middleSegments;
    int topSegments;
    QPixmap backgroundPixmap;
    QPixmap shownPixmap;
    QSize barSize;  // logical size of backgroundPixmap, from the last resize
};

#endif // DLEVELBAR_H
