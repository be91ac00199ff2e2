#ifndef CFRAMELESSWINDOW_H
#define CFRAMELESSWINDOW_H

#include <QWidget>

class QMouseEvent;
class QPaintEvent;

/*
 * Top-level window without a system frame or caption.
 *
 * The window keeps a 5-pixel transparent margin around its content and paints
 * a soft grey shadow into it. A band along the top (the caption band,
 * `titleHeight` pixels high) drags the window; optional bands along the edges
 * and corners (`borderWidth` pixels deep, corners twice as deep) resize it.
 *
 * Dragging and resizing are handed to the window system through Qt's own
 * calls: a left press on a caption point starts QWindow::startSystemMove(), a
 * left press on an edge or corner starts QWindow::startSystemResize() with the
 * matching edges (never while the window is maximised). When the window system
 * cannot start either, the press is left unhandled (ignored) like any other. A press only reaches
 * this class when no child widget takes it, so buttons and other controls in
 * the caption band keep working; plain labels and frames pass their presses on.
 * A subclass that overrides mousePressEvent must call this class's version for
 * the frame to keep working.
 *
 * Caption hook: isCaptionArea(x, y) is asked for every point inside the
 * caption band that lies in neither a corner nor a side band. A subclass
 * overrides it to exclude its own title-bar controls (or any other region) from
 * dragging; the base answers true for every point. Coordinates are widget
 * coordinates of this window.
 *
 * Content margins are 5 on every side while the window is in its normal state
 * and 0 while it is maximised; they follow every window-state change. The
 * minimum size is QWidget's own (setMinimumSize), which Qt passes on to the
 * window system.
 */
class CFramelessWindow : public QWidget
{
    Q_OBJECT

public:
    // Hit-test answers of frameHitTest. The numbers are the classic desktop
    // hit-test codes, kept so that logs and tests read the same on every
    // platform.
    enum HitCode {
        HitNone = -1,
        HitCaption = 2,
        HitLeft = 10,
        HitRight = 11,
        HitTop = 12,
        HitTopLeft = 13,
        HitTopRight = 14,
        HitBottom = 15,
        HitBottomLeft = 16,
        HitBottomRight = 17
    };

    // What a left press at a point starts.
    enum FrameAction { NoAction, MoveAction, ResizeAction };

    explicit CFramelessWindow(QWidget *parent = nullptr);
    ~CFramelessWindow() override;

    // Depth of the resize bands along the edges (corners are twice as deep).
    // 0 after construction: no resize bands. No repaint. Held within 0 and
    // 100000 pixels.
    void setBorderWidth(int width);
    // Height of the caption band, measured from the top edge; stores
    // height + 5 (the shadow margin), so 0 still leaves a 5-pixel band.
    // 30 after construction. The argument is held within -5 and 100000.
    void setTitleHeight(int height);

    // Caption hook, see the class comment. True means the point drags the window.
    virtual bool isCaptionArea(int x, int y);

    // Hit test of a point in widget coordinates: one of the HitCode values.
    // Uses only the widget's size, the two bands and isCaptionArea.
    int frameHitTest(int x, int y);

    // The window-system edges a resize hit code stands for; none for others.
    static Qt::Edges edgesForHitCode(int code);

    // What a left press at (x, y) starts in the current window state; for a
    // resize, *edges receives the edges. A maximised window only moves.
    FrameAction frameActionAt(int x, int y, Qt::Edges *edges = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateFrameMargins();

    int borderWidth;
    int titleHeight;
};

#endif // CFRAMELESSWINDOW_H
