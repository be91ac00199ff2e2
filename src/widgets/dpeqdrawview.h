#ifndef DPEQDRAWVIEW_H
#define DPEQDRAWVIEW_H

// Equaliser response graph: the magnitude response of one channel's
// equaliser (up to 31 peaking / shelving bands, a low cut and a high cut) on a
// logarithmic frequency axis and a linear decibel axis, with draggable band
// markers and cut handles.
//
// The graph holds presentation state only. Callers push values in through the
// setters; drags change the graph's own copy and are reported through
// sigGQF / sigLcut / sigHcut. The responses are those of analog prototype
// filters (there is no sample rate).
//
// Painting is cached: the grid lives in gridPixmap (rebuilt on resize or by a
// rebuilding setter), the curves and markers are drawn onto a copy of it in
// shownPixmap whenever a value changes, and paintEvent only copies
// shownPixmap to the screen. The pictures are held at the screen's device
// pixel ratio and drawn again when the window moves to a screen of another.

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QVector>
#include <QWidget>

#include <memory>

#include "eqresponse.h"

class QPainter;
class QTimer;

// ---------------------------------------------------------------------------
// Types shared with the equaliser window.

// One item of the graph: 0 to 30 a band, 100 the low cut, 200 the high cut,
// 255 none.
typedef quint8 SelectionIndex;
enum : quint8 {
    SelectionLowCut = 100,
    SelectionHighCut = 200,
    SelectionNone = 255
};

// Band types ("PEQ", "LS", "HS"); any other value draws the band flat.
enum BandType : quint8 {
    BandPeaking = 0,
    BandLowShelf = 1,
    BandHighShelf = 2
};

// One band as the graph holds it.
struct PeqBand {
    float gain;     // dB
    float q;        // quality factor
    quint32 freq;   // centre / corner frequency in Hz
    quint8 type;    // BandType
    quint8 bypass;  // non-zero: drawn flat at 0 dB
};

// Cut-filter families; to the graph a type only selects a block of
// cutSectionTable.
enum CutType : quint8 {
    CutNone = 0,
    CutButterworth = 1,
    CutBessel = 2,
    CutLinkwitzRiley = 3
};

// One cut filter.
struct CutFilter {
    quint32 freq;  // corner frequency in Hz
    quint8 type;   // CutType
    quint8 slope;  // 0..8, row of cutSectionTable (2: 12 dB, 4: 24 dB choices)
    quint8 off;    // non-zero: contributes nothing
};

// Quality factors of the second-order sections of one cut filter; count
// entries of q are used, the rest are 0.
struct CutSectionRow {
    quint8 count;
    double q[18];
};

// Rows for CutType 1..3 and slope 1..8: cutSectionTable[type - 1][slope - 1].
// Slope 0 has no sections. The rows are used exactly as listed.
inline constexpr int CutMaxSections = 18;
inline constexpr CutSectionRow cutSectionTable[3][8] = {
    { // Butterworth
        {2, {0.28, 0.89}},
        {4, {0.36, 0.84, 1.02, 0.79}},
        {6, {0.36, 0.84, 1.02, 0.79, 0.847, 1.186}},
        {8, {0.36, 0.84, 1.02, 0.79, 0.678, 0.678, 1.286, 1.78}},
        {9, {0.36, 0.84, 1.02, 0.79, 0.678, 0.678, 1.286, 1.78, 0.847}},
        {14, {0.36, 0.508, 0.508, 0.593, 0.593, 0.593, 0.763, 0.847, 0.932, 1.102, 1.441, 1.695, 1.949,
              2.627}},
        {16, {0.36, 0.508, 0.508, 0.593, 0.593, 0.593, 0.763, 0.678, 0.847, 0.847, 1.017, 1.208, 1.441,
              1.78, 2.119, 2.62}},
        {18, {0.36, 0.508, 0.508, 0.593, 0.593, 0.593, 0.593, 0.72, 0.795, 0.678, 0.731, 0.961, 1.186,
              1.383, 1.697, 1.949, 2.373, 3.22}},
    },
    { // Bessel
        {3, {0.339, 0.508, 0.847}},
        {4, {0.339, 0.508, 0.847, 0.932}},
        {5, {0.339, 0.508, 0.508, 0.678, 0.763}},
        {8, {0.339, 0.508, 0.508, 0.678, 0.763, 0.847, 0.847, 0.932}},
        {11, {0.339, 0.508, 0.508, 0.678, 0.763, 0.847, 0.847, 0.932, 0.932, 1.102, 1.356}},
        {12, {0.424, 0.508, 0.593, 0.593, 0.593, 0.593, 0.678, 0.847, 0.932, 1.102, 0.972, 0.678}},
        {14, {0.424, 0.508, 0.593, 0.593, 0.593, 0.593, 0.678, 0.847, 0.932, 1.102, 0.972, 0.678, 0.678,
              0.763}},
        {16, {0.424, 0.508, 0.593, 0.593, 0.593, 0.593, 0.678, 0.847, 0.932, 1.102, 0.972, 0.678, 0.678,
              0.763, 0.763, 0.763}},
    },
    { // Linkwitz-Riley
        {3, {0.339, 0.339, 0.593}},
        {4, {0.339, 0.339, 0.593, 0.932}},
        {6, {0.508, 0.508, 0.508, 0.678, 0.763, 0.932}},
        {8, {0.508, 0.508, 0.678, 0.763, 0.763, 0.763, 0.932, 0.763}},
        {9, {0.508, 0.508, 0.593, 0.593, 0.678, 0.763, 0.932, 1.017, 1.102}},
        {12, {0.508, 0.508, 0.593, 0.593, 0.678, 0.678, 0.678, 0.763, 0.932, 1.186, 1.441, 1.864}},
        {14, {0.508, 0.508, 0.847, 0.847, 0.763, 0.763, 0.678, 0.593, 0.593, 0.678, 0.593, 1.356, 1.441,
              1.78}},
        {17, {0.508, 0.508, 0.593, 0.508, 0.593, 0.593, 0.508, 0.593, 0.763, 0.763, 0.957, 1.096, 1.231,
              1.475, 1.61, 1.78, 2.104}},
    },
};

// ---------------------------------------------------------------------------

class DPeqDrawView : public QWidget
{
    Q_OBJECT

public:
    enum : int {
        MaxBands = 31,
        CurvePoints = 809
    };

    explicit DPeqDrawView(QWidget *parent = nullptr);
    ~DPeqDrawView() override;

    // "refresh" below: when autoUpdate is on, redraw the curves and repaint.
    // "rebuild": when autoUpdate is on, recompute the scales, redraw the grid
    // and the curves, and repaint.
    void setBand(int index, float gain, float q, uint freq, uchar type, uchar bypass);  // refresh
    void setBandCount(uchar count);                                      // 0..31, no redraw
    void setSelectedItem(uchar item);                                    // refresh
    void setLcut(uint freq, uchar type, uchar slope, uchar off);         // refresh
    void setHcut(uint freq, uchar type, uchar slope, uchar off);         // refresh
    void setBypass(uchar bypass);                                        // refresh
    void setAutoUpdate(bool on);  // on: redraws the curves at once
    void setPlotMargins(uchar top, uchar left, uchar right, uchar bottom);  // refresh
    void setFreqAxis(uint max, uint min);                                // rebuild
    void setGainRange(float max, float min);                             // refresh
    void setLcutRange(uint max, uint min);                               // refresh
    void setHcutRange(uint max, uint min);                               // refresh
    void setBandFreqRange(uint max, uint min);                           // refresh
    void setFreqLabels(const QList<quint16> &labels);                    // rebuild
    void setGainLabels(const QList<float> &labels);                      // rebuild
    void setShowMarkers(bool on);                                        // refresh
    void setShowBandCurves(bool on);                                     // refresh
    void setShowBypassText(bool on);                                     // refresh
    void setShowLabels(bool on);                                         // refresh
    void setHideOverlays(bool on);                                       // rebuild
    void setGainAxis(float max, float min);                              // rebuild
    void setQRange(float max, float min);                                // refresh
    void setMarkerMode(uchar mode);                                      // refresh
    void setGridStep(uchar dB);                                          // refresh
    void setHandleLevel(int dB);                                         // refresh
    void setBandColor(int index, const QColor &color);                   // refresh

    // Slider mappings: the cut range divided geometrically into `range` steps.
    int setLcutFromSlider(int pos, float range);
    int setHcutFromSlider(int pos, float range);
    double lcutSliderPos(int range) const;
    double hcutSliderPos(int range) const;

signals:
    void sigGQF(int num, float G, float Q, uint F);
    void sigLcut(uint F);
    void sigHcut(uint F);
    void sigSizeChange();

protected slots:
    void onTimeMouve();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    // --- model and response -------------------------------------------------
    void updateScales();
    void computeCurves();
    void buildCutSections(int which, int type, int slope, int off);
    float cutResponse(float f) const;
    float bandResponse(const PeqBand &band, float f) const;
    // The band's amplitude factor A = 10^(gain/40) (1 when bypassed), and its
    // response at f with that factor already worked out.
    static float bandAmplitude(const PeqBand &band);
    static float bandResponse(const PeqBand &band, float A, float f);
    static float curveFrequency(int i);

    // Scale mappings (doubles, finite: far-off values are held a long way
    // outside the plot so the painter never sees infinities).
    EqResponse::LogAxis freqAxis() const;
    double xOfFreq(double f) const;
    double yOfDb(double dB) const;

    // --- drawing --------------------------------------------------------------
    void refresh();
    void rebuild();
    void drawGrid();
    void redrawCurves();
    void drawMarkers(QPainter &painter);
    void drawInfoText(QPainter &painter);
    void drawBypassText(QPainter &painter);
    void drawGuideLines(QPainter &painter);
    void drawPolygon(QPainter &painter, const QPointF &centre, int corners, int size);
    QPolygonF totalCurvePoints() const;
    QPolygonF bandCurvePoints(int band) const;
    void paintSliced(QPainter &painter, const QPolygonF &points, bool fill, const QRect &clip) const;
    QString infoText() const;
    QList<quint32> gridFrequencies() const;
    bool overlaysClickable() const;
    void clearHitAreas();
    bool isBand(int item) const { return item >= 0 && item < bandCount && item < MaxBands; }

    // --- state ---------------------------------------------------------------
    double pxPerDb = 0;
    double pxPerLnHz = 0;
    qint32 plotHeight = 0;
    qint32 plotWidth = 0;
    qint32 plotLeft = 0;
    qint32 plotTop = 0;

    quint8 marginTop = 10;
    quint8 marginLeft = 40;
    quint8 marginRight = 10;
    quint8 marginBottom = 20;

    bool showMarkers = true;
    bool showLabels = true;
    bool showBandCurves = true;
    bool autoUpdate = true;
    bool showBypassText = true;
    bool hideOverlays = false;

    SelectionIndex selectedItem = SelectionNone;
    quint8 markerMode = 1;

    qint32 gainAxisMax = 15;
    qint32 gainAxisMin = -36;
    float gainMax = 15;
    float gainMin = -36;
    float qMax = 15;
    float qMin = 0.3f;
    quint32 bandFreqMax = 24000;
    quint32 bandFreqMin = 10;
    quint32 lcutFreqMax = 24000;
    quint32 lcutFreqMin = 10;
    quint32 hcutFreqMax = 24000;
    quint32 hcutFreqMin = 10;
    quint32 freqAxisMax = 24000;
    quint32 freqAxisMin = 10;
    quint8 gridStep = 3;

    QColor bandColors[MaxBands];
    qint32 markerWidth = 20;
    qint32 markerHeight = 20;
    QRectF markerRects[MaxBands];
    QRectF lcutRect;
    QRectF hcutRect;

    QList<float> gainLabels;
    QList<quint16> freqLabels;

    double hpSections[CutMaxSections] = {};
    double lpSections[CutMaxSections] = {};

    quint8 bandCount = 0;
    PeqBand bands[MaxBands] = {};
    CutFilter lowCut = {};
    quint8 bypass = 0;
    CutFilter highCut = {};

    QVector<QPointF> totalCurve;
    QVector<QPointF> bandCurves[MaxBands];

    // What the curves were last worked out from. A band's response, the cuts'
    // response and the points' x are computed again only when their own
    // inputs changed, so a drag of one band recomputes that band alone.
    struct CurveScale {
        double lnMin, pxPerLn, left, gainTop, pxPerDb, top;
        bool operator==(const CurveScale &o) const
        {
            return lnMin == o.lnMin && pxPerLn == o.pxPerLn && left == o.left && gainTop == o.gainTop
                && pxPerDb == o.pxPerDb && top == o.top;
        }
    };
    struct CutKey {
        quint32 lowFreq, highFreq;
        double hp[CutMaxSections], lp[CutMaxSections];
        bool operator==(const CutKey &o) const;
    };
    struct CurveCache {
        CurveScale scale = {};
        bool scaleKnown = false;
        double x[CurvePoints] = {};
        CutKey cut = {};
        bool cutKnown = false;
        float cutDb[CurvePoints] = {};
        PeqBand band[MaxBands] = {};
        bool bandKnown[MaxBands] = {};
        float bandDb[MaxBands][CurvePoints] = {};
    };
    std::unique_ptr<CurveCache> curveCache;

    // The grid with the fills of the bands below the selected item (all of
    // them for a cut), and what they were painted from.
    struct FillLayerKey {
        qint64 grid = 0;
        int count = 0;
        CurveScale scale = {};
        QRect inner;
        PeqBand band[MaxBands] = {};
        QColor color[MaxBands];
        bool operator==(const FillLayerKey &o) const;
    };
    int keptFillCount() const;
    QPixmap fillLayer;
    FillLayerKey fillLayerKey;

    qint32 handleLevel = 0;

    // Drag state.
    QPoint pressPos;
    QRectF pressRect;
    float pressQ = 0;
    float pressGain = 0;     // gain and frequency of the pressed item, kept so
    quint32 pressFreq = 0;   // that an axis without movement keeps its value
    Qt::MouseButtons dragButtons;
    QPoint lastPos;
    QTimer *moveTimer = nullptr;
    bool timerPending = false;
    bool moveGain = false;
    bool moveFreq = false;
    bool dragArmed = false;  // a press took a snapshot that drags may move

    QPixmap gridPixmap;
    QPixmap shownPixmap;
};

#endif // DPEQDRAWVIEW_H
