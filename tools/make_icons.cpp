// Draws the panel's compiled-in images (resources/image/*.png) with QPainter.
// Built and run by tools/make_icons.sh; the PNGs it writes are committed, so the
// normal build never runs it.  Every picture is a plain vector drawing at the
// size its users expect (tool-bar icons 48 px, indicators 16 px, slider handles
// at the sizes their style sheets were laid out for).

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cstdio>
#include <functional>

namespace {

// Shared palette used across the drawings below; other one-off colours are written in place.
const QColor kInk(60, 60, 60);
const QColor kBlue(40, 110, 200);
const QColor kDarkBlue(25, 70, 140);
const QColor kGreen(40, 160, 70);
const QColor kRed(210, 50, 40);
const QColor kOrange(220, 110, 30);

using Draw = std::function<void(QPainter &, double s)>;

// Draws on a transparent canvas of w x h; `s` is the scale from the 48-unit
// design grid (or from the canvas width for the non-square pictures).
bool render(const QString &dir, const QString &name, int w, int h, const Draw &draw, double unit = 48.0)
{
    // The fill makes every pixel fully transparent, so only what the draw function paints shows in
    // the PNG.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The painter sits in its own block so it is destroyed, which ends painting, before the
        // image is converted and saved.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The scale is the canvas width divided by the design unit. For example, Min.png at 32 px
        // on the 48 grid gives s = 0.667, so its bar from 12 to 36 units lands at 8 to 21.3... px.
        // Only the width counts, so a tall canvas like Fader.png (134 x 215, unit 134) gets s = 1
        // and its 211-unit height fits.
        draw(p, w / unit);
    }
    const QString path = dir + "/" + name;
    // Converted to straight-alpha ARGB for writing. If the save fails, the path goes to stderr and
    // false is returned, which main folds into the exit status.
    if (!img.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    // One stdout line per written file, for example "Min.png 32x32".
    std::printf("%s %dx%d\n", qPrintable(name), w, h);
    return true;
}

// Round caps make every stroke extend half its width past its end points. For example, drawMin's
// 4-unit bar from x 12 to 36 actually covers 10 to 38.
QPen pen(const QColor &c, double width)
{
    QPen p(c, width);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// ----- title-bar buttons (drawn on a 48-unit grid)

void drawMin(QPainter &p, double s)
{
    p.setPen(pen(kInk, 4 * s));
    // A single bar in the lower part of the cell.
    p.drawLine(QPointF(12 * s, 34 * s), QPointF(36 * s, 34 * s));
}

void drawMax(QPainter &p, double s)
{
    p.setPen(pen(kInk, 3.5 * s));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(11 * s, 11 * s, 26 * s, 26 * s));
    // A thick bar over the top edge reads as a title bar: the 6-unit pen centred at y 13 covers 11
    // to 16 inside the outline, and past it up to y 10.
    p.setPen(pen(kInk, 6 * s));
    p.drawLine(QPointF(12 * s, 13 * s), QPointF(36 * s, 13 * s));
}

void drawNorm(QPainter &p, double s)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kInk, 3 * s));
    // Only the visible top and right edges of the back window are drawn. The polyline ends at x
    // 32, y 31, on the front window's right edge, so no line crosses the front window.
    p.drawPolyline(QPolygonF({QPointF(17 * s, 12 * s), QPointF(37 * s, 12 * s), QPointF(37 * s, 31 * s),
                              QPointF(32 * s, 31 * s)}));
    p.drawRect(QRectF(11 * s, 18 * s, 21 * s, 19 * s));
    p.setPen(pen(kInk, 5 * s));
    // A thick title bar along the front window's top edge, which sits at y 18.
    p.drawLine(QPointF(12 * s, 19.5 * s), QPointF(31 * s, 19.5 * s));
}

void drawClose(QPainter &p, double s)
{
    p.setPen(pen(kInk, 4 * s));
    // Two diagonals crossing at the centre (24, 24).
    p.drawLine(QPointF(13 * s, 13 * s), QPointF(35 * s, 35 * s));
    p.drawLine(QPointF(35 * s, 13 * s), QPointF(13 * s, 35 * s));
}

// ----- tool-bar icons (48-unit grid)

void drawHome(QPainter &p, double s)
{
    // The roof is an open path that is only stroked. The body is closed, with a doorway notch from
    // x 20 to 28, and its peak at (24, 9) sits under the roof peak at (24, 5).
    QPainterPath roof;
    roof.moveTo(4 * s, 24 * s);
    roof.lineTo(24 * s, 5 * s);
    roof.lineTo(44 * s, 24 * s);
    QPainterPath body;
    body.moveTo(10 * s, 22 * s);
    body.lineTo(10 * s, 43 * s);
    body.lineTo(20 * s, 43 * s);
    body.lineTo(20 * s, 31 * s);
    body.lineTo(28 * s, 31 * s);
    body.lineTo(28 * s, 43 * s);
    body.lineTo(38 * s, 43 * s);
    body.lineTo(38 * s, 22 * s);
    body.lineTo(24 * s, 9 * s);
    body.closeSubpath();
    // Both x coordinates are 0, so the colour varies only with y: lighter at the top.
    QLinearGradient g(0, 8 * s, 0, 43 * s);
    g.setColorAt(0, QColor(90, 160, 240));
    g.setColorAt(1, kBlue);
    p.setPen(pen(kDarkBlue, 2 * s));
    p.setBrush(g);
    p.drawPath(body);
    // The roof is stroked after the body, so the orange line lies over the body's upper edges.
    p.setPen(pen(kOrange, 4.5 * s));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roof);
}

void drawSetting(QPainter &p, double s)
{
    const QPointF c(24 * s, 24 * s);
    QPainterPath gear;
    const int teeth = 8;
    // The outline is built from 16 arcs, each spanning pi/8 around angle i*pi/8. Even i are teeth
    // at radius 20 and odd i are gaps at radius 15. For example, i = 0 runs from -pi/16 to pi/16
    // at radius 20. Each lineTo from one arc's p1 to the next arc's p0 keeps the angle but changes
    // the radius, drawing a tooth flank.
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = (i - 0.5) * M_PI / teeth;
        const double a1 = (i + 0.5) * M_PI / teeth;
        const double r = (i % 2 == 0) ? 20 * s : 15 * s;
        const QPointF p0 = c + QPointF(std::cos(a0) * r, std::sin(a0) * r);
        const QPointF p1 = c + QPointF(std::cos(a1) * r, std::sin(a1) * r);
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    // Closing joins the last point (angle 15.5*pi/8, radius 15) to the first (the same angle,
    // radius 20), which forms the final flank.
    gear.closeSubpath();
    gear.addEllipse(c, 6.5 * s, 6.5 * s);
    // Odd-even filling turns the added circle into a hole, so the hub stays transparent.
    gear.setFillRule(Qt::OddEvenFill);
    QLinearGradient g(0, 4 * s, 0, 44 * s);
    g.setColorAt(0, QColor(150, 155, 165));
    g.setColorAt(1, QColor(80, 85, 95));
    p.setPen(pen(QColor(50, 50, 55), 1.5 * s));
    p.setBrush(g);
    p.drawPath(gear);
}

// A plug (left) and a socket (right); `joined` pushes them together.
void drawPlug(QPainter &p, double s, bool joined)
{
    const QColor body = joined ? kGreen : QColor(120, 120, 120);
    // When the two halves are apart, each is moved 7 units outward: the plug to the left, the
    // socket to the right.
    const double gap = joined ? 0 : 7 * s;
    p.setPen(pen(QColor(40, 40, 40), 1.5 * s));
    // cable left
    p.save();
    // save/restore keeps the thin outline pen for the bodies while the cables use a thick pen.
    p.setPen(pen(body.darker(130), 4 * s));
    p.drawLine(QPointF(2 * s, 24 * s), QPointF(9 * s - gap, 24 * s));
    p.restore();
    // plug body with pins
    p.setBrush(body);
    p.drawRoundedRect(QRectF(9 * s - gap, 15 * s, 12 * s, 18 * s), 3 * s, 3 * s);
    p.setBrush(QColor(200, 200, 200));
    // The pins end at x 27 minus the gap, which is the socket's left edge when the halves are
    // joined. When apart, pins and socket are 14 units away from each other.
    p.drawRect(QRectF(21 * s - gap, 18 * s, 6 * s, 3 * s));
    p.drawRect(QRectF(21 * s - gap, 27 * s, 6 * s, 3 * s));
    // socket
    p.setBrush(body);
    p.drawRoundedRect(QRectF(27 * s + gap, 13 * s, 12 * s, 22 * s), 3 * s, 3 * s);
    p.save();
    p.setPen(pen(body.darker(130), 4 * s));
    p.drawLine(QPointF(39 * s + gap, 24 * s), QPointF(46 * s, 24 * s));
    p.restore();
    if (!joined) {
        p.setPen(pen(kRed, 3.5 * s));
        p.drawLine(QPointF(18 * s, 40 * s), QPointF(30 * s, 8 * s));
    }
}

void drawMode(QPainter &p, double s)
{
    // a preset sheet: a page with three small faders
    p.setPen(pen(QColor(70, 70, 80), 2 * s));
    p.setBrush(QColor(250, 250, 250));
    QPainterPath page;
    page.moveTo(9 * s, 4 * s);
    page.lineTo(31 * s, 4 * s);
    page.lineTo(40 * s, 13 * s);
    page.lineTo(40 * s, 44 * s);
    page.lineTo(9 * s, 44 * s);
    page.closeSubpath();
    p.drawPath(page);
    p.setBrush(Qt::NoBrush);
    // The polyline draws the crease of the folded corner that the page path cuts off at the top
    // right.
    p.drawPolyline(QPolygonF({QPointF(31 * s, 4 * s), QPointF(31 * s, 13 * s), QPointF(40 * s, 13 * s)}));
    // Column positions, and the centre heights of the three fader caps on tracks that run from y
    // 17 to 40.
    const double xs[3] = {16, 24.5, 33};
    const double ys[3] = {30, 20, 34};
    for (int i = 0; i < 3; ++i) {
        // The track pen is set on each pass because the cap pen replaced it on the previous one.
        p.setPen(pen(QColor(120, 120, 130), 2 * s));
        p.drawLine(QPointF(xs[i] * s, 17 * s), QPointF(xs[i] * s, 40 * s));
        p.setPen(pen(kDarkBlue, 1 * s));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF((xs[i] - 3.5) * s, (ys[i] - 2.5) * s, 7 * s, 5 * s), 1 * s, 1 * s);
    }
}

// The text is centred in the same rectangle as the tile. Its pixel size is pt * s rounded, so on
// the 48 px canvas (s = 1) the Chinese tile gets 24 px and the English one 19 px.
void drawLanguage(QPainter &p, double s, const QColor &ground, const QString &text, double pt)
{
    QLinearGradient g(0, 6 * s, 0, 42 * s);
    g.setColorAt(0, ground.lighter(130));
    g.setColorAt(1, ground);
    p.setPen(pen(ground.darker(140), 1.5 * s));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4 * s, 7 * s, 40 * s, 34 * s), 6 * s, 6 * s);
    // The family is chosen by name. If it is not installed, Qt substitutes a font, so the glyphs
    // depend on the machine running the tool.
    QFont f("WenQuanYi Micro Hei");
    f.setPixelSize(qRound(pt * s));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(4 * s, 7 * s, 40 * s, 34 * s), Qt::AlignCenter, text);
}

void drawPage(QPainter &p, double s, const QRectF &r, const QColor &fill)
{
    p.setPen(pen(QColor(70, 70, 80), 2 * s));
    p.setBrush(fill);
    p.drawRoundedRect(r, 2 * s, 2 * s);
    p.setPen(pen(QColor(150, 150, 160), 2 * s));
    // Rule lines start 7 units below the top, repeat every 6 units, and stop 4 units above the
    // bottom. For a 30-unit page at top 4, that gives lines at 11, 17, 23 and 29, and 35 fails the
    // test against 30.
    for (double y = r.top() + 7 * s; y < r.bottom() - 4 * s; y += 6 * s)
        p.drawLine(QPointF(r.left() + 5 * s, y), QPointF(r.right() - 5 * s, y));
}

void drawCopy(QPainter &p, double s)
{
    // Paint order sets the stacking: the grey back page first, then the white front page over its
    // lower right.
    drawPage(p, s, QRectF(6 * s, 4 * s, 24 * s, 30 * s), QColor(235, 235, 240));
    drawPage(p, s, QRectF(18 * s, 14 * s, 24 * s, 30 * s), QColor(255, 255, 255));
}

void drawLink(QPainter &p, double s)
{
    p.save();
    p.translate(24 * s, 24 * s);
    // A -45 degree rotation about the centre points the x axis up and to the right. The two
    // stadium links, with corner radius 7 equal to half their 14-unit height, overlap by 6 units.
    // The orange link is drawn last, so it lies on top.
    p.rotate(-45);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kDarkBlue, 5.5 * s));
    p.drawRoundedRect(QRectF(-21 * s, -7 * s, 24 * s, 14 * s), 7 * s, 7 * s);
    p.setPen(pen(kOrange, 5.5 * s));
    p.drawRoundedRect(QRectF(-3 * s, -7 * s, 24 * s, 14 * s), 7 * s, 7 * s);
    p.restore();
}

void drawUpdate(QPainter &p, double s)
{
    // a chip with a down arrow onto it
    p.setPen(pen(QColor(60, 60, 60), 2 * s));
    // Pins sit at x 14, 20.7, 27.4 and 34.1. They are drawn before the chip body, which covers
    // their middle, leaving stubs above (26 to 29) and below (41 to 44).
    for (int i = 0; i < 4; ++i) {
        const double x = (14 + i * 6.7) * s;
        p.drawLine(QPointF(x, 26 * s), QPointF(x, 44 * s));
    }
    p.setBrush(QColor(55, 60, 70));
    p.drawRoundedRect(QRectF(9 * s, 29 * s, 30 * s, 12 * s), 2 * s, 2 * s);
    QPainterPath arrow;
    arrow.moveTo(19 * s, 3 * s);
    arrow.lineTo(29 * s, 3 * s);
    arrow.lineTo(29 * s, 14 * s);
    arrow.lineTo(36 * s, 14 * s);
    // The arrow tip at (24, 26) is level with the top of the pins.
    arrow.lineTo(24 * s, 26 * s);
    arrow.lineTo(12 * s, 14 * s);
    arrow.lineTo(19 * s, 14 * s);
    arrow.closeSubpath();
    p.setPen(pen(QColor(20, 110, 40), 1.5 * s));
    p.setBrush(kGreen);
    p.drawPath(arrow);
}

// ----- strip indicators (16-unit grid)

void drawMute(QPainter &p, double s)
{
    QPainterPath spk;
    spk.moveTo(1.5 * s, 5.5 * s);
    spk.lineTo(4.5 * s, 5.5 * s);
    spk.lineTo(8.5 * s, 2 * s);
    spk.lineTo(8.5 * s, 14 * s);
    spk.lineTo(4.5 * s, 10.5 * s);
    spk.lineTo(1.5 * s, 10.5 * s);
    spk.closeSubpath();
    // The speaker is filled only, with no outline, and a red cross sits to its right.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawPath(spk);
    p.setPen(pen(kRed, 1.6 * s));
    p.drawLine(QPointF(10.5 * s, 5.5 * s), QPointF(14.5 * s, 10.5 * s));
    p.drawLine(QPointF(14.5 * s, 5.5 * s), QPointF(10.5 * s, 10.5 * s));
}

void drawLamp(QPainter &p, double s, const QColor &c)
{
    // The highlight centre (6, 6) is up and to the left of the lamp centre (8, 8). The lower-right
    // rim, about 9.6 units from it, passes the darkest stop at 9, while the upper-left rim stays
    // near the base colour.
    QRadialGradient g(QPointF(6 * s, 6 * s), 9 * s);
    g.setColorAt(0, c.lighter(170));
    g.setColorAt(0.5, c);
    g.setColorAt(1, c.darker(150));
    p.setPen(pen(c.darker(180), 1 * s));
    p.setBrush(g);
    p.drawEllipse(QPointF(8 * s, 8 * s), 6.8 * s, 6.8 * s);
}

// ----- phase buttons (64-unit grid): one period of a sine, upright or inverted

void drawPhase(QPainter &p, double s, bool up)
{
    QLinearGradient g(0, 0, 0, 64 * s);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(200, 200, 200));
    p.setPen(pen(QColor(120, 120, 120), 2 * s));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1 * s, 1 * s, 62 * s, 62 * s), 5 * s, 5 * s);
    p.setPen(pen(QColor(160, 160, 160), 1.5 * s));
    p.drawLine(QPointF(8 * s, 32 * s), QPointF(56 * s, 32 * s));
    QPainterPath wave;
    for (int i = 0; i <= 96; ++i) {
        const double x = 8 + 48.0 * i / 96;
        // 97 samples give one period over 48 units, with amplitude 17 around the baseline at y 32.
        // For example, at i = 24 the sine is 1, so y is 15 when upright and 49 when inverted.
        const double y = 32 - (up ? 1 : -1) * 17 * std::sin(2 * M_PI * i / 96);
        if (i == 0)
            wave.moveTo(x * s, y * s);
        else
            wave.lineTo(x * s, y * s);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(up ? kBlue : kOrange, 5 * s));
    p.drawPath(wave);
}

// ----- slider handles and arrows

void drawKnob(QPainter &p, double s) // 222 x 222, on a 222-unit grid
{
    const QPointF c(111 * s, 111 * s);
    // The highlight sits up and to the left of the centre, and its 140-unit radius spans the whole
    // disc.
    QRadialGradient g(QPointF(85 * s, 80 * s), 140 * s);
    g.setColorAt(0, QColor(250, 250, 250));
    g.setColorAt(0.6, QColor(175, 178, 185));
    g.setColorAt(1, QColor(110, 112, 120));
    // The 8-unit outline centred on radius 104 reaches radius 108, inside the 111-unit half width.
    p.setPen(pen(QColor(60, 60, 65), 8 * s));
    p.setBrush(g);
    p.drawEllipse(c, 104 * s, 104 * s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 110, 200));
    p.drawEllipse(c, 30 * s, 30 * s);
}

void drawArrowDown(QPainter &p, double s) // 32 x 32
{
    p.setPen(pen(QColor(70, 70, 70), 3.2 * s));
    p.setBrush(Qt::NoBrush);
    // An open chevron pointing down.
    p.drawPolyline(QPolygonF({QPointF(8 * s, 12 * s), QPointF(16 * s, 21 * s), QPointF(24 * s, 12 * s)}));
}

void drawCutHandle(QPainter &p, double s) // 41 x 79
{
    // A 2-unit inset leaves room for half of the 3-unit outline. The centre line at x 20.5 is the
    // middle of the 41-unit width.
    const QRectF r(2 * s, 2 * s, 37 * s, 75 * s);
    QLinearGradient g(r.left(), 0, r.right(), 0);
    g.setColorAt(0, QColor(225, 228, 235));
    g.setColorAt(0.5, QColor(250, 250, 252));
    g.setColorAt(1, QColor(175, 180, 190));
    p.setPen(pen(QColor(70, 80, 100), 3 * s));
    p.setBrush(g);
    p.drawRoundedRect(r, 10 * s, 10 * s);
    p.setPen(pen(QColor(71, 136, 246), 5 * s));
    p.drawLine(QPointF(20.5 * s, 16 * s), QPointF(20.5 * s, 63 * s));
}

void drawFader(QPainter &p, double s) // 134 x 215
{
    const QRectF r(4 * s, 4 * s, 126 * s, 207 * s);
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, QColor(90, 92, 98));
    // The two equal middle stops hold a flat dark band from 45% to 55% of the height.
    g.setColorAt(0.45, QColor(45, 46, 50));
    g.setColorAt(0.55, QColor(45, 46, 50));
    g.setColorAt(1, QColor(90, 92, 98));
    p.setPen(pen(QColor(20, 20, 22), 6 * s));
    p.setBrush(g);
    p.drawRoundedRect(r, 14 * s, 14 * s);
    p.setPen(pen(QColor(130, 132, 140), 4 * s));
    // Two grip lines above the index line and two below it.
    for (double y : {40.0, 65.0, 150.0, 175.0})
        p.drawLine(QPointF(22 * s, y * s), QPointF(112 * s, y * s));
    p.setPen(pen(QColor(255, 255, 255), 12 * s));
    // The white index line at y 107.5 is the vertical middle of the 215-unit canvas (4 + 207 / 2).
    p.drawLine(QPointF(14 * s, 107.5 * s), QPointF(120 * s, 107.5 * s));
}

// ----- window icon (64-unit grid): equaliser bars on a blue tile

void drawLogo(QPainter &p, double s)
{
    QLinearGradient g(0, 0, 0, 64 * s);
    g.setColorAt(0, QColor(70, 140, 230));
    g.setColorAt(1, QColor(20, 60, 130));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2 * s, 2 * s, 60 * s, 60 * s), 12 * s, 12 * s);
    // Bar heights. Every bar stands on y 54, and x steps by 9.5 from 11, so the last bar ends at
    // 55. The middle bar is the orange one.
    const double hs[5] = {20, 34, 44, 28, 16};
    for (int i = 0; i < 5; ++i) {
        const double x = 11 + i * 9.5;
        p.setBrush(i == 2 ? QColor(255, 170, 60) : QColor(235, 245, 255));
        p.drawRoundedRect(QRectF(x * s, (54 - hs[i]) * s, 6 * s, hs[i] * s), 2 * s, 2 * s);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The output directory is the first argument. Otherwise a relative default is used, which is
    // resolved against the current directory.
    const QString dir = args.size() > 1 ? args.at(1) : QStringLiteral("resources/image");
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(dir));
        return 1;
    }
    bool ok = true;
    auto sq = [&](const char *name, int px, const Draw &d, double unit = 48.0) {
        // render is called before ok is read, so every image is still attempted after an earlier
        // failure. Swapping the operands would skip the rest.
        ok = render(dir, QString::fromLatin1(name), px, px, d, unit) && ok;
    };
    sq("Min.png", 32, drawMin);
    sq("Max.png", 32, drawMax);
    sq("norm.png", 32, drawNorm);
    sq("Close.png", 512, drawClose); // the link editor draws it 30 px wide through a style sheet
    sq("Home2.png", 48, drawHome);
    sq("setting.png", 48, drawSetting);
    sq("Disconnect.png", 48, [](QPainter &p, double s) { drawPlug(p, s, false); });
    sq("connect.png", 48, [](QPainter &p, double s) { drawPlug(p, s, true); });
    sq("mode.png", 48, drawMode);
    sq("Chinese.png", 48, [](QPainter &p, double s) { drawLanguage(p, s, QColor(200, 40, 40), QStringLiteral("中"), 24); });
    sq("English.png", 48, [](QPainter &p, double s) { drawLanguage(p, s, QColor(30, 80, 170), QStringLiteral("EN"), 19); });
    sq("copy.png", 48, drawCopy);
    sq("linkLogo.png", 48, drawLink);
    sq("UPDate.png", 48, drawUpdate);
    sq("Mute.png", 16, drawMute, 16);
    sq("green.png", 16, [](QPainter &p, double s) { drawLamp(p, s, QColor(40, 190, 70)); }, 16);
    sq("red.png", 16, [](QPainter &p, double s) { drawLamp(p, s, QColor(225, 40, 35)); }, 16);
    sq("phase_up.png", 64, [](QPainter &p, double s) { drawPhase(p, s, true); }, 64);
    sq("phase_down.png", 64, [](QPainter &p, double s) { drawPhase(p, s, false); }, 64);
    sq("slider.png", 222, drawKnob, 222);
    sq("arrow_sans_down.png", 32, drawArrowDown, 32);
    // Non-square images call render directly, using their width as the unit.
    ok = render(dir, "Slider-HLCut.png", 41, 79, drawCutHandle, 41) && ok;
    ok = render(dir, "Fader.png", 134, 215, drawFader, 134) && ok;
    sq("logo.png", 64, drawLogo, 64);
    // Exits with 1 if any image failed to write.
    return ok ? 0 : 1;
}
