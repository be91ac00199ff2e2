#ifndef CHARTVIEW_H
#define CHARTVIEW_H

// Second equaliser response chart: the summed response of up to 31 bands and
// a low and a high cut filter on a logarithmic axis from 20 Hz to 20 kHz and a
// gain axis from +12 dB down to -24 dB. Every band shows as a numbered disc
// and a dotted fill between the 0 dB line and its own response, the two cuts
// as glowing discs on the 0 dB line, the sum as a green curve.
//
// A press selects the marker under the pointer (repeated presses on a pile of
// markers step through it, top one first). Dragging a selected band with the
// left button moves its frequency and gain, with the right button changes its
// Q; dragging a selected cut moves its corner. Every drag step is reported as
// one GEQ_Param through valueChange.
//
// The chart holds presentation state only; values from outside are pushed in
// through the setters, which emit nothing. Out-of-range values are clamped or
// ignored silently. The selection is one value shared by every chart.
//
// Painting is cached: the grid lives in gridPixmap (rebuilt on resize), the
// fills of the bands that are not selected in workPixmap, the finished
// picture in shownPixmap; paintEvent only copies shownPixmap. The pictures are
// held at the screen's device pixel ratio and drawn again when the window
// moves to a screen of another.

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QWidget>

#include "eqresponse.h"
#include "geqparam.h"

class QPainter;

// The chart's whole parameter set: 129 32-bit words, stored and copied as a
// unit.
struct ChartParams {
    float freq[31];     // band centre frequencies, Hz
    float gain[31];     // band gains, dB
    float q[31];        // band Q values
    qint32 type[31];    // 127 on band 0: low shelf, 127 on band 4: high shelf; else peaking
    float lowCutFreq;   // low-cut (high-pass) corner, Hz
    float highCutFreq;  // high-cut (low-pass) corner, Hz
    qint32 lowCutType;  // cut type codes 0 to 9, see the section table
    qint32 highCutType;
    qint32 bandCount;   // bands in use, -1 to 31
};
static_assert(sizeof(ChartParams) == 129 * 4, "ChartParams is 129 words");

class Chartview : public QWidget
{
    Q_OBJECT

public:
    enum : int {
        MaxBands = 31,
        LowCutItem = 100,
        HighCutItem = 200,
        NoItem = -1,
        ShelfType = 127  // type code that makes band 0 a low and band 4 a high shelf
    };

    explicit Chartview(QWidget *parent = nullptr);
    ~Chartview() override;

    // --- parameter set (no signal; "redraw": the full redraw without a
    // selection, the redraw with the selection on top otherwise) -----------
    void setParams(ChartParams block);       // bandCount clamped to -1..31, band frequencies into the range; full redraw
    ChartParams copyParams() const;
    void setBandFreq(int index, int hz);     // band in use only; clamped into the band range; no redraw
    void setBandType(int index, int type);   // index 0..4; redraw
    int bandType(int index) const;           // -1 for an index outside 0..30
    void updateBandCurve(int index);         // band in use only; computes, draws nothing
    void setSelectedFreq(float hz);          // these three only while a band in use is selected
    void setSelectedGain(float dB);          // stored unclamped
    void setSelectedQ(float q);              // stored unclamped
    void setFreqRange(int min, int max);     // 20..20000, min below max
    void setHighCutRange(int min, int max);  // within the band range, min below max
    void setLowCutRange(int min, int max);
    void storeCutFreq(int which, int hz);    // which 0 low cut, 1 high cut; clamped into its range; no redraw
    void setCutFreq(int which, int hz);      // these three only while a cut is selected
    void setCutFreqFromPixel(int which, int x);
    int setCutFreqFromSlider(int which, int pos);  // pos 0..1000 along the plot; returns the stored Hz (0: nothing done)
    int cutSliderPosition(int which) const;        // 0..1000; -1 without a plot or for a bad which
    void setLowCutType(int type);            // type 0..9; redraw
    void setHighCutType(int type);
    void applyLowCutType(int type);          // section Qs only
    void applyHighCutType(int type);
    void setLowCutEnabled(bool on);          // off: out of the curve until the next full redraw
    void setHighCutEnabled(bool on);
    void setBypass(bool on);                 // redraw
    void setDrawingEnabled(bool on);         // on: drops the selection and redraws
    void setLowCutMarkerShown(bool shown);   // no redraw
    void setHighCutMarkerShown(bool shown);
    void setCutMarkersSelectable(bool on);
    void setSelectedItem(int item);          // -1, 0..30, 100 or 200 (anything else is -1); no signal

    // --- queries ----------------------------------------------------------
    int currentItem() const;
    QPointF pointOf(float hz, float dB) const;
    float freqToPixel(float hz) const;
    float pixelToFreq(float x) const;
    int plotLeftEdge() const;
    int plotRightEdge() const;

signals:
    void valueChange(GEQ_Param);
    void RangeChange();
    void selectChang(int);
    void sizeChange();

private slots:
    void timerPaintIcon();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // --- model and response -------------------------------------------------
    void updateGeometry();
    void initColors();
    static void applyCutType(float *qs, int type);
    bool isBand(int item) const { return item >= 0 && item < params.bandCount && item < MaxBands; }
    static bool isCut(int item) { return item == LowCutItem || item == HighCutItem; }
    // A band as the response takes it: frequency and Q at least their
    // floors, amplitude factor worked out, shape from band and type code.
    struct BandShape {
        enum Kind { Peaking, LowShelf, HighShelf } kind = Peaking;
        float freq = 1000;
        float q = 1;
        float A = 1;
    };
    BandShape bandShape(int band) const;
    static float responseOf(const BandShape &shape, float hz);
    float bandResponse(int band, float hz) const;
    float cutResponse(float hz) const;
    static float highPassResponse(float hz, float corner, float q);
    static float lowPassResponse(float hz, float corner, float q);
    void computeBandCurve(int band);
    void computeTotalCurve();
    EqResponse::LogAxis freqAxis() const;
    double xOf(float hz) const;  // x(f) with the chart's frequency floor
    double yOf(float dB) const;
    float dragFrequency(int x) const;  // 20 Hz / 20000 Hz beyond the plot's ends
    float cutFreq(int which) const;

    // --- drawing ------------------------------------------------------------
    void drawGrid();
    void redrawAll();
    void redrawSelected();
    void redraw();
    void rebuildWorkPixmap();
    void drawBandFill(QPainter &painter);
    void drawTotalCurve(QPainter &painter);
    void drawBandMarker(QPainter &painter, int index, bool selected, int ringWidth);
    void drawCutMarker(QPainter &painter, int which, bool selected, int ringWidth);
    void drawReadout(QPainter &painter);
    void drawBypassText(QPainter &painter);
    QString readoutText() const;
    void clearHitBoxes();
    void repaintNow();
    int hitTest(QPointF point);
    void uniteHitRect(const QRectF &box);
    bool canHit(int item, QPointF point) const;

    // --- state (members in the order of the chart's description) --------------
    QPixmap gridPixmap;
    QPixmap workPixmap;
    QPixmap shownPixmap;
    int plotBottom = 0;
    int plotRight = 0;
    int freqMax = 20000;
    int freqMin = 20;
    int highCutMin = 20;
    int highCutMax = 20000;
    int lowCutMax = 20000;
    int lowCutMin = 20;
    bool showLowCutMarker = true;
    bool showHighCutMarker = true;
    float zeroDbY = 0;
    QColor bandColors[MaxBands];
    QPoint pressPos;
    float pressQ = 0;
    QRectF markerRects[MaxBands];
    QRectF lowCutRect;
    QRectF highCutRect;
    QRectF hitUnion;
    bool hasSelection = false;
    bool mouseDown = false;
    bool bypass = false;
    bool drawingEnabled = true;
    bool cutMarkersSelectable = true;
    QList<int> hitList;
    QPointF readoutPos;
    int gainAxisMax = 12;
    int gainAxisMin = -24;
    float viewHeight = -1;
    float viewWidth = -1;
    float plotLeft = 0;
    float plotTop = 0;
    float plotWidth = 0;
    float plotHeight = 0;
    int labelFontSize = 8;
    int labelWidth = 20;
    float marginLeft = 20;
    float marginRight = 10;
    float marginBottom = 15;
    float marginTop = 10;
    float pxPerDb = 0;
    float pxPerLnHz = 0;
    float lowCutQs[4] = {};
    float highCutQs[4] = {};
    float lastX = -1;
    float lastY = -1;
    QList<QPointF> totalCurve;
    QList<QPointF> bandCurve;
    QPolygonF polyline;
    ChartParams params = {};
    bool painting = false;  // inside paintEvent: redraws schedule, never repaint

    static int selectedItem;  // shared by every chart
    static const QColor bandFillColor;
    static const QColor curveColor;
};

#endif // CHARTVIEW_H
