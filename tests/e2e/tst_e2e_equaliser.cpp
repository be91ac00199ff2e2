// End to end through the main window against the fake device: the equaliser
// page of a linked input, a band dragged in the graph and a cut slider moved,
// and the device's band report of the shown channel reloading the page.

#include "e2esupport.h"

#include "dpeqdrawview.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>

#include <cmath>

using namespace E2E;

class TestE2EEqualiser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { AppTest::installConnectWatch(); }
    void dragAndCutOnALinkedInput();
    void deviceBandReportReloadsTheShownChannel();

private:
    bool openChannel(Rig &rig, int channel, const QList<int> &inputGroup = {});
};

namespace {

void mouse(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Where the graph draws the marker of a band at f Hz and g dB: the page gives
// it margins of 20, 40, 20, 20 pixels and 20..20000 Hz; its gain axis runs
// from +15 dB down to -36 dB.
QPoint markerAt(const QWidget *graph, double f, double g)
{
    const double x = 40 + std::log(f / 20.0) / std::log(1000.0) * (graph->width() - 60);
    const double y = 20 + (15.0 - g) * (graph->height() - 40) / 51.0;
    return QPoint(int(std::lround(x)), int(std::lround(y)));
}

QByteArray bandData(const EQ_Param &eq, int b)
{
    return bytes({eq.q[b], eq.gain[b], (eq.freq[b] >> 8) & 0xFF, eq.freq[b] & 0xFF});
}

} // namespace

// Connects, then opens the equaliser page of `channel` from the main page.
bool TestE2EEqualiser::openChannel(Rig &rig, int channel, const QList<int> &inputGroup)
{
    rig.device.setFullData(parameterBlock(), 0, 1);
    if (!rig.start())
        return false;
    AllData::linkGroups[0] = inputGroup;
    if (!rig.connectFully())
        return false;
    // The page's first size report comes while it is shown, with the channel
    // already current; opening the page sends nothing.
    QSignalSpy sent(rig.w->findChild<WindowEQ *>(), &WindowEQ::CommunicationWrite);
    QList<int> channelAtSizeReport;
    auto *graph = rig.child<DPeqDrawView>("ViewEQ");
    const QMetaObject::Connection watch = QObject::connect(
        graph, &DPeqDrawView::sigSizeChange, rig.w, [&] { channelAtSizeReport << AllData::currentChannel; });
    rig.child<QToolButton>(qPrintable(QStringLiteral("toolButton_PEQ%1").arg(channel + 1)))->click();
    QCoreApplication::processEvents();
    QObject::disconnect(watch);
    return !channelAtSizeReport.isEmpty() && channelAtSizeReport.count(channel) == channelAtSizeReport.size()
        && sent.isEmpty() && AllData::currentChannel == channel;
}

void TestE2EEqualiser::dragAndCutOnALinkedInput()
{
    Rig rig;
    QVERIFY(openChannel(rig, 0, {0, 2}));
    auto *graph = rig.child<DPeqDrawView>("ViewEQ");
    QVERIFY(graph->isVisible());
    const EQ_Param inputCBefore = AllData::inputParams[2].eq;

    // Band 1 of input A stands at 100 Hz, -2 dB: drag it right and up.
    const int from = rig.device.frameCount();
    const QPoint at = markerAt(graph, 100, -2);
    QSignalSpy dragged(graph, &DPeqDrawView::sigGQF);
    mouse(graph, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(graph, QEvent::MouseMove, at + QPoint(60, -40), Qt::LeftButton);
    QVERIFY(dragged.wait(5000));
    mouse(graph, QEvent::MouseButtonRelease, at + QPoint(60, -40), Qt::NoButton);
    QCOMPARE(dragged.last().at(0).toInt(), 0);

    const EQ_Param shown = AllData::inputParams[0].eq;
    QVERIFY2(shown.freq[0] > 100 && shown.gain[0] > 100,
             qPrintable(QStringLiteral("%1 Hz, code %2, graph %3x%4, pressed at %5,%6, signal %7 %8 %9")
                            .arg(shown.freq[0]).arg(shown.gain[0]).arg(graph->width()).arg(graph->height())
                            .arg(at.x()).arg(at.y()).arg(dragged.last().at(1).toFloat())
                            .arg(dragged.last().at(2).toFloat()).arg(dragged.last().at(3).toUInt())));
    const QByteArray data = bandData(shown, 0);
    QTRY_COMPARE(rig.payloadsFrom(from).size(), 2);
    QCOMPARE(rig.payloadsFrom(from), (QList<QByteArray>{bytes({0x09, 0, 0}) + data, bytes({0x09, 2, 0}) + data}));
    // Input C's record took the band's gain, Q and frequency, nothing else.
    EQ_Param want = inputCBefore;
    want.gain[0] = shown.gain[0];
    want.q[0] = shown.q[0];
    want.freq[0] = shown.freq[0];
    QVERIFY(AppTest::sameEq(AllData::inputParams[2].eq, want));
    QCOMPARE(rig.child<QLineEdit>("lineEdit_EQ_Freq1")->text(), QString::number(shown.freq[0]));

    // The low cut to slider step 500 (632 Hz): input A, then input C.
    const int cutFrom = rig.device.frameCount();
    rig.child<QSlider>("horizontalSlider_LCut")->setValue(500);
    QTRY_COMPARE(rig.payloadsFrom(cutFrom).size(), 2);
    QCOMPARE(rig.payloadsFrom(cutFrom),
             (QList<QByteArray>{bytes({0x04, 0, 0x02, 0x78}), bytes({0x04, 2, 0x02, 0x78})}));
    QCOMPARE(AllData::inputParams[0].eq.lowCut, 632);
    QCOMPARE(AllData::inputParams[2].eq.lowCut, 632);
    QCOMPARE(rig.text("label_LCut"), QStringLiteral("632Hz"));
}

// The device's bands of the shown channel reload the page (the page's own cut
// edit survives); those of another channel only reach its record.
void TestE2EEqualiser::deviceBandReportReloadsTheShownChannel()
{
    Rig rig;
    QVERIFY(openChannel(rig, 5));
    rig.child<QSlider>("horizontalSlider_HCut")->setValue(1000);
    QCOMPARE(AllData::outputParams[1].eq.highCut, 20000);

    // Input C's bands: its record only.
    const QString shownGain = rig.child<QLineEdit>("lineEdit_EQ_DB1")->text();
    rig.device.sendFrame(channelEqPayload(2, 7));
    QTRY_COMPARE(AllData::inputParams[2].eq.gain[0], 117);
    QCOMPARE(rig.child<QLineEdit>("lineEdit_EQ_DB1")->text(), shownGain);

    // Output 2's bands: gain codes 115.., Q 20.., 1005 Hz.. — the page follows.
    rig.device.sendFrame(channelEqPayload(5, 5));
    QTRY_COMPARE(rig.child<QLineEdit>("lineEdit_EQ_DB1")->text(), QStringLiteral("-0.5"));
    QCOMPARE(rig.child<QLineEdit>("lineEdit_EQ_Freq9")->text(), QStringLiteral("9005"));
    QCOMPARE(rig.child<QSlider>("horizontalSlider_DB2")->value(), 116);
    QCOMPARE(rig.text("label_HCut"), QStringLiteral("20000Hz"));
    QVERIFY(AppTest::sameEq(MainWindowTestAccess::eqWindow(rig.w)->getEqBlock(), AllData::outputParams[1].eq));
    QVERIFY(AppTest::connectWarnings().isEmpty());
}

QTEST_MAIN(TestE2EEqualiser)
#include "tst_e2e_equaliser.moc"
