/*
 * Exercises CFramelessWindow through the Qt Test framework: the integer codes frameHitTest gives
 * for points in the resize bands, corners, caption band and client area; the move or resize action
 * and the edges that frameActionAt derives from the same geometry; what happens to mouse presses
 * when the window system cannot start a system move; the margins and flags that follow the window
 * state; and the painted fill and shadow. TitledWindow overrides isCaptionArea so that data rows
 * can cut title-bar controls out of the caption band. Each hit-test row builds a fresh 400 x 300
 * window, so no state carries from one row to the next.
 */
#include <QtTest>

#include <QWindow>

#include "cframelesswindow.h"

namespace {

// A window whose title-bar controls sit at the right end of the caption band:
// points with x >= rejectFrom are not caption.
class TitledWindow : public CFramelessWindow
{
public:
    // The default of INT_MAX rejects no x, so the hook leaves the whole caption band as caption
    // unless a row lowers it.
    int rejectFrom = INT_MAX;
    bool isCaptionArea(int x, int y) override
    {
        Q_UNUSED(y)
        return x < rejectFrom;
    }
};

} // namespace

class FramelessTest : public QObject
{
    Q_OBJECT

private slots:
    void hitTest_data();
    void hitTest();
    void pressActions();
    void pressNotTakenByTheWindowSystem();
    void marginsFollowWindowState();
    void paintsFillAndShadow();
};

// Each row gives a border width, a title-height argument, a caption cut-off, a probe point and the
// expected code: 2 for caption, 10 to 17 for the bands and corners as the row names say, and -1
// for anything else.
void FramelessTest::hitTest_data()
{
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<int>("titleArgument"); // -1: leave the default of 30
    QTest::addColumn<int>("rejectFrom");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("code");

    // -1 is the sentinel for keeping the default title height, so it can never be passed to
    // setTitleHeight; the negative-title row uses -5 for that reason.
    const int keep = -1;
    // With rejectFrom at INT_MAX, every x passes the hook.
    const int none = INT_MAX;
    // borderWidth 4, caption band 30, 400 x 300.
    QTest::newRow("left band") << 4 << keep << none << QPoint(3, 100) << 10;
    // With borderWidth 4, the left band holds x 0 to 3, so x 5 is already outside it.
    QTest::newRow("inside left column, past the band") << 4 << keep << none << QPoint(5, 100) << -1;
    // Corners reach further than the bands: at (7,7) both coordinates lie past the 4-pixel bands,
    // yet the point still counts as the top-left corner.
    QTest::newRow("top-left corner") << 4 << keep << none << QPoint(7, 7) << 13;
    QTest::newRow("top band") << 4 << keep << none << QPoint(200, 3) << 12;
    QTest::newRow("caption") << 4 << keep << none << QPoint(200, 20) << 2;
    QTest::newRow("bottom-right corner") << 4 << keep << none << QPoint(397, 296) << 17;
    // Here the column is inside the corner's reach but y 20 is below it, and the band test alone
    // rejects x 5; the point is neither caption nor band.
    QTest::newRow("corner column inside caption band") << 4 << keep << none << QPoint(5, 20) << -1;
    QTest::newRow("top-right corner") << 4 << keep << none << QPoint(397, 7) << 14;
    QTest::newRow("bottom-left corner") << 4 << keep << none << QPoint(3, 293) << 16;
    QTest::newRow("right band") << 4 << keep << none << QPoint(397, 100) << 11;
    // 400 - 4 = 396 is the first column that is not in the right band, so only x 397 to 399 count
    // as the right band.
    QTest::newRow("right column, on the band's edge") << 4 << keep << none << QPoint(396, 100) << -1;
    QTest::newRow("bottom band") << 4 << keep << none << QPoint(200, 297) << 15;
    QTest::newRow("last caption row") << 4 << keep << none << QPoint(200, 29) << 2;
    // The default caption band covers rows 0 to 29.
    QTest::newRow("first row below caption") << 4 << keep << none << QPoint(200, 30) << -1;
    QTest::newRow("client area") << 4 << keep << none << QPoint(200, 150) << -1;
    // Row 20 lies in the caption band, but x 350 >= 300, so isCaptionArea turns the point down.
    QTest::newRow("caption point rejected by the hook") << 4 << keep << 300 << QPoint(350, 20) << -1;

    // borderWidth 0, setTitleHeight(90): a 95-pixel caption band and no resize bands.
    QTest::newRow("bw 0: corner is caption") << 0 << 90 << none << QPoint(0, 0) << 2;
    QTest::newRow("bw 0: last caption row") << 0 << 90 << none << QPoint(200, 94) << 2;
    QTest::newRow("bw 0: below caption") << 0 << 90 << none << QPoint(200, 95) << -1;
    QTest::newRow("bw 0: left edge in caption") << 0 << 90 << none << QPoint(0, 50) << 2;
    QTest::newRow("bw 0: bottom-right corner") << 0 << 90 << none << QPoint(399, 299) << -1;
    QTest::newRow("bw 0: left edge below caption") << 0 << 90 << none << QPoint(0, 200) << -1;
    QTest::newRow("bw 0: title control") << 0 << 90 << 300 << QPoint(320, 40) << -1;
    // setTitleHeight(0) still leaves the 5-pixel shadow band.
    QTest::newRow("title 0: row 4") << 0 << 0 << none << QPoint(100, 4) << 2;
    QTest::newRow("title 0: row 5") << 0 << 0 << none << QPoint(100, 5) << -1;

    // Band depths far beyond the window answer as bands that cover it; none
    // overflows.
    QTest::newRow("bw INT_MAX: everything is the top-left corner") << INT_MAX << keep << none << QPoint(200, 150)
                                                                   << 13;
    // When the bands cover the whole window, the corner answer takes precedence even at the far
    // corner.
    QTest::newRow("bw INT_MAX: bottom-right point too") << INT_MAX << keep << none << QPoint(399, 299) << 13;
    QTest::newRow("bw INT_MIN: no bands, caption") << INT_MIN << keep << none << QPoint(0, 0) << 2;
    QTest::newRow("bw INT_MIN: no bands, client") << INT_MIN << keep << none << QPoint(399, 299) << -1;
    QTest::newRow("title INT_MAX: caption everywhere") << 0 << INT_MAX << none << QPoint(200, 299) << 2;
    QTest::newRow("title INT_MIN: no caption band") << 0 << INT_MIN << none << QPoint(200, 0) << -1;
    // A negative title height removes the caption band entirely, including the 5 shadow rows that
    // a title height of 0 keeps.
    QTest::newRow("title -5: no caption band") << 0 << -5 << none << QPoint(200, 0) << -1;
}

void FramelessTest::hitTest()
{
    QFETCH(int, borderWidth);
    QFETCH(int, titleArgument);
    QFETCH(int, rejectFrom);
    QFETCH(QPoint, point);
    QFETCH(int, code);

    TitledWindow window;
    window.resize(400, 300);
    window.setBorderWidth(borderWidth);
    // Only rows that give a real argument call setTitleHeight; the others test the default band.
    if (titleArgument != -1)
        window.setTitleHeight(titleArgument);
    // The cut-off is set before the probe because frameHitTest consults isCaptionArea.
    window.rejectFrom = rejectFrom;
    QCOMPARE(window.frameHitTest(point.x(), point.y()), code);
}

void FramelessTest::pressActions()
{
    CFramelessWindow window;
    window.resize(400, 300);
    window.setBorderWidth(4);

    Qt::Edges edges;
    // Caption presses give MoveAction and report no edges.
    QCOMPARE(window.frameActionAt(200, 20, &edges), CFramelessWindow::MoveAction);
    QCOMPARE(edges, Qt::Edges());
    QCOMPARE(window.frameActionAt(397, 296, &edges), CFramelessWindow::ResizeAction);
    QCOMPARE(edges, Qt::Edges(Qt::BottomEdge | Qt::RightEdge));
    QCOMPARE(window.frameActionAt(3, 100, &edges), CFramelessWindow::ResizeAction);
    QCOMPARE(edges, Qt::Edges(Qt::LeftEdge));
    QCOMPARE(window.frameActionAt(200, 3, &edges), CFramelessWindow::ResizeAction);
    QCOMPARE(edges, Qt::Edges(Qt::TopEdge));
    QCOMPARE(window.frameActionAt(200, 150, &edges), CFramelessWindow::NoAction);

    // Maximised: no resize bands, but the caption still moves.
    window.setWindowState(Qt::WindowMaximized);
    QVERIFY(window.isMaximized());
    // The same left-band point that resized at normal size gives no action here, and the edges are
    // cleared rather than left over from the previous call.
    QCOMPARE(window.frameActionAt(3, 100, &edges), CFramelessWindow::NoAction);
    QCOMPARE(edges, Qt::Edges());
    QCOMPARE(window.frameActionAt(200, 20, &edges), CFramelessWindow::MoveAction);
}

void FramelessTest::pressNotTakenByTheWindowSystem()
{
    // The offscreen window system starts no system move or resize: a press on
    // the caption or a band stays unhandled instead of being swallowed.
    CFramelessWindow window;
    window.resize(400, 300);
    window.setBorderWidth(4);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.windowHandle());
    // This guard proves the platform really refuses a system move; without it the unaccepted-press
    // checks below would test nothing.
    QVERIFY(!window.windowHandle()->startSystemMove());

    // The points are the caption, the bottom-right corner and the client area; none of them may
    // end up accepted.
    for (const QPoint at : {QPoint(200, 20), QPoint(397, 296), QPoint(200, 150)}) {
        QMouseEvent press(QEvent::MouseButtonPress, at, window.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &press);
        QVERIFY2(!press.isAccepted(), qPrintable(QStringLiteral("(%1,%2)").arg(at.x()).arg(at.y())));
        // Each press is paired with a release so that the window never holds a pressed button when
        // the next point is sent.
        QMouseEvent release(QEvent::MouseButtonRelease, at, window.mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &release);
    }
}

void FramelessTest::marginsFollowWindowState()
{
    CFramelessWindow window;
    // The 5-pixel margins leave room for the shadow; maximising drops them, and restoring brings
    // them back.
    QCOMPARE(window.contentsMargins(), QMargins(5, 5, 5, 5));
    window.setWindowState(Qt::WindowMaximized);
    QCOMPARE(window.contentsMargins(), QMargins(0, 0, 0, 0));
    window.setWindowState(Qt::WindowNoState);
    QCOMPARE(window.contentsMargins(), QMargins(5, 5, 5, 5));
    QCOMPARE(window.windowFlags() & (Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint),
             Qt::WindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint));
    QVERIFY(window.testAttribute(Qt::WA_TranslucentBackground));
}

void FramelessTest::paintsFillAndShadow()
{
    CFramelessWindow window;
    window.resize(100, 80);
    // Converting to ARGB32 makes pixel() return alpha and colour regardless of the format grab
    // produced.
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);

    const QRgb centre = image.pixel(50, 40);
    QCOMPARE(qAlpha(centre), 255);
    QCOMPARE(QColor(centre).rgb(), QColor(Qt::red).rgb());

    // Ring 0 runs along x = 4 and is the darkest; the outer rings fade.
    const int inner = qAlpha(image.pixel(4, 40));
    // The inner ring at x 4 must be more opaque than x 1, and x 1 must still be painted.
    const int outer = qAlpha(image.pixel(1, 40));
    QVERIFY2(inner > outer && outer > 0, qPrintable(QStringLiteral("%1 %2").arg(inner).arg(outer)));
    QVERIFY(qAbs(qRed(image.pixel(2, 40)) - qGreen(image.pixel(2, 40))) <= 1); // grey, not red

    // Nothing is painted outside the outermost ring.
    QCOMPARE(qAlpha(image.pixel(99, 40)), 0);
    QCOMPARE(qAlpha(image.pixel(50, 79)), 0);
}

QTEST_MAIN(FramelessTest)
#include "tst_frameless.moc"
