// Equaliser response graph: presses that select a marker or handle, and drags
// of band frequency, gain and Q and of the cut corners.

#include "eqgraphfixture.h"

using namespace EqGraphTest;

// Exercises the graph's mouse handling through the fixture's Probe. Each test builds a Probe set
// up like the equaliser window, presses or drags on it with the fixture's helpers, and then checks
// the selected item, the signals caught by QSignalSpy and the band or cut values the graph stored.
// Left drags move a band's frequency horizontally and its gain vertically, right drags step its Q,
// and drags of the low and high cut handles change only the corner frequency. The drags run
// through the graph's move timer, whose ticks apply the whole displacement since the press, so a
// new press has to cancel a pending tick.
class TestEqGraphMouse : public QObject
{
    Q_OBJECT

private slots:
    void drag_data();
    void drag();
    void verticalDragKeepsFrequency();
    void pressCancelsPendingTick();
    void pressSelection_data();
    void pressSelection();
};

void TestEqGraphMouse::drag_data()
{
    QTest::addColumn<int>("item");      // band 0..8, 100 low cut, 200 high cut
    QTest::addColumn<float>("startQ");
    QTest::addColumn<int>("button");    // 1 left, 2 right
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("emits");
    QTest::addColumn<uint>("freq");
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("q");

    // Band 5 sits at 960 Hz, 0 dB, Q 1 (band frequencies are 30 * 2^b).
    const float dB26 = float(-26.0 / (260.0 / 51.0));
    // 50 px on a scale of 136.08 px per natural-log unit of Hz is a factor of e^0.367, about
    // 1.444, so 960 Hz becomes 1386 Hz.
    QTest::newRow("left +50 px: 960 Hz * e^(50/136.08)") << 5 << 1.0f << 1 << 50 << 0 << true << 1386u << 0.0f << 1.0f;
    QTest::newRow("left down 26 px, frequency kept") << 5 << 1.0f << 1 << 0 << 26 << true << 960u << dB26 << 1.0f;
    // A drag of 100 px up asks for about +19.6 dB at 260/51 px per dB, so the expected 12 dB is
    // the gain limit.
    QTest::newRow("left up 100 px, gain limited") << 5 << 1.0f << 1 << 0 << -100 << true << 960u << 12.0f << 1.0f;
    QTest::newRow("left far left, frequency limited") << 5 << 1.0f << 1 << -700 << 0 << true << 20u << 0.0f << 1.0f;
    // The Q rows fit one step of 0.1 for each whole 5 px, truncated toward zero: +7 gives one
    // step, +4 none, -9 one, -10 two.
    QTest::newRow("right +7 px") << 5 << 1.0f << 2 << 7 << 0 << true << 960u << 0.0f << 1.1f;
    QTest::newRow("right +4 px, nothing") << 5 << 1.0f << 2 << 4 << 0 << false << 960u << 0.0f << 1.0f;
    QTest::newRow("right -9 px") << 5 << 1.0f << 2 << -9 << 0 << true << 960u << 0.0f << 0.9f;
    QTest::newRow("right -10 px") << 5 << 1.0f << 2 << -10 << 0 << true << 960u << 0.0f << 0.8f;
    // From 14.95 the four steps would pass 15, so Q stops at 15; the -100 px row stops at 0.3 the
    // same way.
    QTest::newRow("right +20 px from 14.95, limited") << 5 << 14.95f << 2 << 20 << 0 << true << 960u << 0.0f << 15.0f;
    QTest::newRow("right -100 px, limited") << 5 << 1.0f << 2 << -100 << 0 << true << 960u << 0.0f << 0.3f;
    // Cut handles move by the same logarithmic scale: 100 Hz * e^(50/136.08) is 144 Hz, and 10000
    // Hz * e^(-50/136.08) is 6925 Hz.
    QTest::newRow("low cut +50 px") << 100 << 0.0f << 1 << 50 << 0 << true << 144u << 0.0f << 0.0f;
    QTest::newRow("low cut vertical only") << 100 << 0.0f << 1 << 0 << 30 << true << 100u << 0.0f << 0.0f;
    QTest::newRow("high cut -50 px") << 200 << 0.0f << 1 << -50 << 0 << true << 6925u << 0.0f << 0.0f;
    QTest::newRow("high cut right button, nothing") << 200 << 0.0f << 2 << 30 << 0 << false << 10000u << 0.0f
                                                    << 0.0f;
}

void TestEqGraphMouse::drag()
{
    QFETCH(int, item);
    QFETCH(float, startQ);
    QFETCH(int, button);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, emits);
    QFETCH(uint, freq);
    QFETCH(float, gain);
    QFETCH(float, q);

    Probe g;
    setUpLikeWindow(g);
    g.setLcut(100, CutButterworth, 2, 0);
    g.setHcut(10000, CutButterworth, 2, 0);
    g.setHandleLevel(-30);  // handles away from the band markers
    // Only bands are reset to 0 dB and the row's starting Q, so each band row starts at 30 *
    // 2^item Hz; the cuts keep the 100 Hz and 10000 Hz set above.
    if (item < 100)
        g.setBand(item, 0.0f, startQ, g.bands[item].freq, BandPeaking, 0);

    QSignalSpy gqf(&g, &DPeqDrawView::sigGQF);
    QSignalSpy lcut(&g, &DPeqDrawView::sigLcut);
    QSignalSpy hcut(&g, &DPeqDrawView::sigHcut);
    // The press lands on the centre of the item's own marker or handle, so the selection check
    // that follows confirms the hit test picked that item.
    const QRectF r = item == 100 ? g.lcutRect : item == 200 ? g.hcutRect : g.markerRects[item];
    dragBy(g, centreOf(r), dx, dy, button == 1 ? Qt::LeftButton : Qt::RightButton);
    QCOMPARE(int(g.selectedItem), item);

    if (item < 100) {
        // Rows whose movement stays under one Q step expect no signal at all, not a signal
        // carrying unchanged values.
        QCOMPARE(gqf.count(), emits ? 1 : 0);
        QCOMPARE(lcut.count() + hcut.count(), 0);
        if (emits) {
            const QList<QVariant> args = gqf.takeFirst();
            QCOMPARE(args.at(0).toInt(), item);
            QVERIFY(qAbs(args.at(1).toFloat() - gain) < 1e-4);
            QVERIFY(qAbs(args.at(2).toFloat() - q) < 1e-4);
            QCOMPARE(args.at(3).toUInt(), freq);
        }
        QCOMPARE(g.bands[item].freq, freq);
        QVERIFY(qAbs(g.bands[item].gain - gain) < 1e-4);
        QVERIFY(qAbs(g.bands[item].q - q) < 1e-4);
    } else {
        QSignalSpy &spy = item == 100 ? lcut : hcut;
        QCOMPARE(spy.count(), emits ? 1 : 0);
        QCOMPARE(gqf.count(), 0);
        if (emits)
            QCOMPARE(spy.takeFirst().at(0).toUInt(), freq);
        QCOMPARE(item == 100 ? g.lowCut.freq : g.highCut.freq, freq);
    }

    // Each tick applies the whole displacement since the press: moving back
    // to the press point restores the values held at the press.
    if (emits && button == 1) {
        // The spy is created before the move back, so the wait below catches the tick that this
        // move starts.
        QSignalSpy tick(g.moveTimer, &QTimer::timeout);
        move(&g, centreOf(r), Qt::LeftButton);
        QVERIFY(tick.wait(5000));
        if (item < 100) {
            // The band's press-time frequency is 30 << item, which is 30 * 2^item.
            QCOMPARE(g.bands[item].freq, item < 100 ? 30u << item : 0u);
            QCOMPARE(g.bands[item].gain, 0.0f);
        } else {
            QCOMPARE(item == 100 ? g.lowCut.freq : g.highCut.freq, item == 100 ? 100u : 10000u);
        }
    }
}

// Sweeps the frequency in steps of about 15 %, 21, 25, 29 and so on up to 20000 Hz, so the
// marker's x falls at many sub-pixel offsets.
void TestEqGraphMouse::verticalDragKeepsFrequency()
{
    // However the marker's x falls, a drag without horizontal movement sends
    // the frequency the band or cut already had.
    Probe g;
    setUpLikeWindow(g);
    g.setShowBandCurves(false);  // only the markers matter here
    // The handle level of -33 dB keeps the cut handles below band 0's marker at -6 dB, so the band
    // press cannot hit a handle.
    g.setHandleLevel(-33);
    QSignalSpy gqf(&g, &DPeqDrawView::sigGQF);
    QSignalSpy lcut(&g, &DPeqDrawView::sigLcut);
    for (uint f = 21; f < 20000; f = f * 115 / 100 + 1) {
        g.setBand(0, -6.0f, 1.0f, f, BandPeaking, 0);
        // 15 px straight up changes only the gain, so the frequency sent in argument 3 must still
        // be f.
        dragBy(g, centreOf(g.markerRects[0]), 0, -15, Qt::LeftButton);
        QCOMPARE(int(g.selectedItem), 0);
        QCOMPARE(gqf.count(), 1);
        QCOMPARE(gqf.takeFirst().at(3).toUInt(), f);

        // The low cut is put at the same frequency, so the handle drag is checked over the same
        // sweep of x positions.
        g.setLcut(f, CutButterworth, 4, 0);
        dragBy(g, centreOf(g.lcutRect), 0, 12, Qt::LeftButton);
        QCOMPARE(int(g.selectedItem), 100);
        QCOMPARE(lcut.count(), 1);
        QCOMPARE(lcut.takeFirst().at(0).toUInt(), f);
    }
}

void TestEqGraphMouse::pressCancelsPendingTick()
{
    // A drag of band 5 leaves a tick pending; a new press on band 2 before the
    // tick must neither move band 2 with band 5's drag nor report it.
    Probe g;
    setUpLikeWindow(g);
    g.setShowBandCurves(false);
    const uint freq5 = g.bands[5].freq;
    const uint freq2 = g.bands[2].freq;
    QSignalSpy gqf(&g, &DPeqDrawView::sigGQF);

    press(&g, centreOf(g.markerRects[5]), Qt::LeftButton);
    // The move leaves a tick pending on band 5's timer, which the check below depends on.
    move(&g, centreOf(g.markerRects[5]) + QPoint(60, 30), Qt::LeftButton);
    QVERIFY(g.moveTimer->isActive());
    press(&g, centreOf(g.markerRects[2]), Qt::LeftButton);
    QCOMPARE(int(g.selectedItem), 2);
    QVERIFY(!g.moveTimer->isActive());
    QVERIFY(!g.timerPending);
    QCOMPARE(gqf.count(), 0);
    QCOMPARE(g.bands[5].freq, freq5);
    QCOMPARE(g.bands[2].freq, freq2);
    QCOMPARE(g.bands[2].gain, 0.0f);

    // The new drag ticks with its own displacement only.
    QSignalSpy tick(g.moveTimer, &QTimer::timeout);
    // 26 px down with no horizontal movement gives -26 / (260/51) dB and keeps band 2's frequency.
    move(&g, centreOf(g.markerRects[2]) + QPoint(0, 26), Qt::LeftButton);
    QVERIFY(tick.wait(5000));
    QCOMPARE(gqf.count(), 1);
    QCOMPARE(gqf.first().at(0).toInt(), 2);
    QCOMPARE(gqf.first().at(3).toUInt(), freq2);
    QVERIFY(qAbs(gqf.first().at(1).toFloat() - float(-26.0 / (260.0 / 51.0))) < 1e-4);
    QCOMPARE(g.bands[5].freq, freq5);
}

void TestEqGraphMouse::pressSelection_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<int>("selected");   // after the press
    QTest::addColumn<int>("gqfCount");   // after a left drag of +40 px, -20 px
    QTest::addColumn<int>("lcutCount");

    // Each scenario below changes the setup of the test that follows; the columns give the
    // selection after the press and the signal counts after a +40, -20 px left drag.
    QTest::newRow("marker overlapping the L handle selects the low cut") << 0 << 100 << 0 << 1;
    QTest::newRow("two overlapping markers: the higher band") << 1 << 4 << 1 << 0;
    QTest::newRow("empty space keeps band 3, drag sends it unchanged") << 2 << 3 << 1 << 0;
    QTest::newRow("empty space keeps the low cut, drag moves it") << 3 << 100 << 0 << 1;
    QTest::newRow("markers hidden: nothing selected or dragged") << 4 << 3 << 0 << 0;
    QTest::newRow("overlays hidden: nothing selected or dragged") << 5 << 3 << 0 << 0;
    QTest::newRow("selection names no band: nothing dragged") << 6 << 50 << 0 << 0;
    QTest::newRow("selection beyond the band count: nothing dragged") << 7 << 20 << 0 << 0;
    QTest::newRow("marker mode 0: press on a marker") << 8 << 4 << 1 << 0;
}

void TestEqGraphMouse::pressSelection()
{
    QFETCH(int, scenario);
    QFETCH(int, selected);
    QFETCH(int, gqfCount);
    QFETCH(int, lcutCount);

    Probe g;
    setUpLikeWindow(g);
    g.setLcut(500, CutButterworth, 2, 0);
    g.setHandleLevel(-30);
    g.setSelectedItem(3);
    // The point (700, 250) is not on any marker or handle, so a press there keeps the current
    // selection.
    QPoint at(700, 250);  // empty space
    const uint freq3 = g.bands[3].freq;
    switch (scenario) {
    case 0:
        // Band 2 at -30 dB and 505 Hz sits on the low cut handle at 500 Hz and the -30 dB handle
        // level, and the row expects the cut to win.
        g.setBand(2, -30.0f, 1.0f, 505, BandPeaking, 0);
        at = centreOf(g.markerRects[2]);
        break;
    case 1:
        g.setBand(4, 0.0f, 1.0f, 250, BandPeaking, 0);
        g.setBand(3, 0.0f, 1.0f, 245, BandPeaking, 0);
        // Bands 3 and 4 at 245 Hz and 250 Hz overlap; the press 2 px left of band 4's centre falls
        // on both markers.
        at = centreOf(g.markerRects[4]) + QPoint(-2, 0);
        break;
    case 2:
        break;
    case 3:
        g.setSelectedItem(100);
        break;
    case 4:
        g.setShowMarkers(false);
        // With the markers hidden, the press aims where band 5 would sit at 0 dB, and still
        // nothing may be selected.
        at = QPoint(g.xOfFreq(g.bands[5].freq), g.yOfDb(0));
        break;
    case 5:
        g.setHideOverlays(true);
        at = QPoint(g.xOfFreq(g.bands[5].freq), g.yOfDb(0));
        break;
    case 6:
        g.setSelectedItem(50);
        break;
    case 7:
        g.setSelectedItem(20);
        break;
    case 8:
        g.setMarkerMode(0);
        at = centreOf(g.markerRects[4]);
        break;
    }
    QSignalSpy gqf(&g, &DPeqDrawView::sigGQF);
    QSignalSpy lcut(&g, &DPeqDrawView::sigLcut);
    // Selections 50 and 20 name no band among the 9, so the drag must send neither a band nor a
    // cut signal.
    dragBy(g, at, 40, -20, Qt::LeftButton);
    QCOMPARE(int(g.selectedItem), selected);
    QCOMPARE(gqf.count(), gqfCount);
    QCOMPARE(lcut.count(), lcutCount);
    if (scenario == 2) {
        // A press on empty space keeps band 3, and the drag reports it with its own frequency and
        // 0 dB.
        QCOMPARE(gqf.first().at(3).toUInt(), freq3);
        QCOMPARE(gqf.first().at(1).toFloat(), 0.0f);
        // A right drag from the same kind of press changes its Q.
        dragBy(g, at, 12, 0, Qt::RightButton);
        QCOMPARE(gqf.count(), 2);
        // +12 px is two whole 5 px steps, so Q goes from 1.0 to 1.2.
        QVERIFY(qAbs(gqf.last().at(2).toFloat() - 1.2f) < 1e-5);
    }
    if (scenario == 3)
        QVERIFY(g.lowCut.freq > 500);
    // Hidden markers and hidden overlays leave every hit rectangle empty, which is why no press
    // can select anything.
    if (scenario == 4 || scenario == 5) {
        for (int b = 0; b < 9; ++b)
            QVERIFY(g.markerRects[b].isEmpty());
        QVERIFY(g.lcutRect.isEmpty());
    }
}

QTEST_MAIN(TestEqGraphMouse)
#include "tst_eqgraph_mouse.moc"
