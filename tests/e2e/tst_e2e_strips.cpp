// The channel strip controls end to end: one connection to the fake device for
// the whole run; each case moves or clicks a control of the real main window
// and checks the store, the page and the frames the device received, in order.
// Last, a fader swept fast against a device that acknowledges slowly, and the
// controls without a link.

#include "e2esupport.h"

#include "dslider.h"
#include "windoweq.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>

using namespace E2E;
using Access = MainWindowTestAccess;

namespace {

QByteArray gainFrame(int ch, int value)
{
    return bytes({code(AllData::CMD_GAIN), ch, value});
}

QByteArray muteFrame(int ch, int value)
{
    return bytes({code(AllData::CMD_MUTE), ch, value});
}

QByteArray phaseFrame(int ch, int value)
{
    return bytes({code(AllData::CMD_PHASE), ch, value});
}

QByteArray delayFrame(int ch, int value)
{
    return bytes({code(AllData::CMD_DELAY), ch, 0, (value >> 8) & 0xFF, value & 0xFF});
}

// Compressor frame: output channel, threshold, ratio, attack, release.
QByteArray compFrame(int ch, const qint32 comp[4])
{
    return bytes({code(AllData::CMD_COMP), ch, comp[0], comp[1], comp[2], comp[3]});
}

} // namespace

class TestE2EStrips : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void gainLabels_data();
    void gainLabels();
    void gainLinked();
    void guardedWhileRefreshing();
    void muteLinked();
    void phaseRepeatIncludesClicked();
    void phaseViews();
    void delayLinked();
    void compLinkedSelection_data();
    void compLinkedSelection();
    void driveMode();
    void sweepAgainstSlowDevice();
    void withoutLink();

private:
    QToolButton *button(const char *name) const { return rig->child<QToolButton>(name); }
    // Frames the device received since init().
    QList<QByteArray> received() const { return rig->payloadsFrom(mark); }

    Rig *rig = nullptr;
    MainWindow *w = nullptr;
    int mark = 0;
};

void TestE2EStrips::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    rig = new Rig;
    if (!rig->start())
        QSKIP("no pseudo-terminal for the fake device");
    w = rig->w;
    rig->device.setFullData(parameterBlock(), 0, 1);
    QVERIFY(rig->connectFully());
}

void TestE2EStrips::cleanupTestCase()
{
    delete rig;
    rig = nullptr;
}

void TestE2EStrips::init()
{
    QVERIFY(w);
    QTRY_VERIFY(queueEmpty());
    mark = rig->device.payloads().size();
}

void TestE2EStrips::cleanup()
{
    for (QList<int> &g : AllData::linkGroups)
        g.clear();
    Access::uiReady(w) = true;
}

void TestE2EStrips::gainLabels_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");
    QTest::newRow("0") << 0 << QStringLiteral("-∞");
    QTest::newRow("1") << 1 << QStringLiteral("-98dB");
    QTest::newRow("29") << 29 << QStringLiteral("-42dB");
    QTest::newRow("30") << 30 << QStringLiteral("-40dB");
    QTest::newRow("70") << 70 << QStringLiteral("0dB");
    QTest::newRow("80") << 80 << QStringLiteral("10dB");
}

// Input B is in no group: one frame per move.
void TestE2EStrips::gainLabels()
{
    QFETCH(int, value);
    QFETCH(QString, label);
    w->gainSlider(1)->setValue(value);
    QCOMPARE(AllData::inputParams[1].gain, value);
    QCOMPARE(rig->text("label_Gain2"), label);
    QTRY_COMPARE(received(), QList<QByteArray>{gainFrame(1, value)});
}

// Inputs A and C linked: A's frame, then C's; C's fader follows without
// sending a frame of its own.
void TestE2EStrips::gainLinked()
{
    AllData::linkGroups[0] = {0, 2};
    w->gainSlider(0)->setValue(45);
    QCOMPARE(AllData::inputParams[0].gain, 45);
    QCOMPARE(AllData::inputParams[2].gain, 45);
    QCOMPARE(rig->text("label_Gain1"), QStringLiteral("-25dB"));
    QCOMPARE(rig->text("label_Gain3"), QStringLiteral("-25dB"));
    QCOMPARE(w->gainSlider(2)->value(), 45);
    QTRY_COMPARE(received(), (QList<QByteArray>{gainFrame(0, 45), gainFrame(2, 45)}));

    // Outputs 1 and 4 led by 1: a move on output 4 repeats on output 1.
    AllData::linkGroups[4] = {4, 7};
    w->gainSlider(7)->setValue(75);
    QCOMPARE(AllData::outputParams[0].gain, 75);
    QCOMPARE(rig->text("label_Gain5"), QStringLiteral("5dB"));
    QTRY_COMPARE(received(), (QList<QByteArray>{gainFrame(0, 45), gainFrame(2, 45), gainFrame(7, 75),
                                                gainFrame(4, 75)}));
}

// While the window sets its own controls, moving them stores and sends nothing.
void TestE2EStrips::guardedWhileRefreshing()
{
    const int gainBefore = AllData::inputParams[3].gain;
    const QString labelBefore = rig->text("label_Gain4");
    const int delayBefore = AllData::outputParams[2].delay;
    const int modeBefore = AllData::driveMode;
    // Frames the worker already sent leave the queue: count the sends.
    QSignalSpy writes(w, SIGNAL(CommunicationWrite()));
    Access::uiReady(w) = false;
    w->gainSlider(3)->setValue(gainBefore == 10 ? 11 : 10);
    w->delaySlider(2)->setValue(delayBefore == 300 ? 301 : 300);
    rig->child<QComboBox>("comboBox")->setCurrentIndex(modeBefore == 1 ? 2 : 1);
    QCOMPARE(AllData::inputParams[3].gain, gainBefore);
    QCOMPARE(rig->text("label_Gain4"), labelBefore);
    QCOMPARE(AllData::outputParams[2].delay, delayBefore);
    QCOMPARE(AllData::driveMode, modeBefore);
    QCOMPARE(queuedFrames(), 0);

    // Put the controls back as the store has them, still guarded.
    w->gainSlider(3)->setValue(gainBefore);
    w->delaySlider(2)->setValue(delayBefore);
    rig->child<QComboBox>("comboBox")->setCurrentIndex(modeBefore);
    QCOMPARE(queuedFrames(), 0);
    QCOMPARE(writes.count(), 0);
    QVERIFY(received().isEmpty());
}

// Outputs 1, 2 and 3 linked: a click on output 2 sends 2, then 1, then 3, and
// the others take output 2's new value whatever they held.
void TestE2EStrips::muteLinked()
{
    AllData::linkGroups[4] = {4, 5, 6};
    AllData::outputParams[0].mute = 1;
    AllData::outputParams[1].mute = 0;
    AllData::outputParams[2].mute = 0;
    button("toolButton_MUTE6")->click();
    for (int o = 0; o < 3; ++o)
        QCOMPARE(AllData::outputParams[o].mute, 1);
    QVERIFY(!button("toolButton_MUTE5")->styleSheet().isEmpty());
    QVERIFY(!button("toolButton_MUTE7")->styleSheet().isEmpty());
    QTRY_COMPARE(received(), (QList<QByteArray>{muteFrame(5, 1), muteFrame(4, 1), muteFrame(6, 1)}));

    // A stored 5 (from a device block) counts as muted: the next click unmutes.
    AllData::linkGroups[4].clear();
    AllData::outputParams[3].mute = 5;
    button("toolButton_MUTE8")->click();
    QCOMPARE(AllData::outputParams[3].mute, 0);
    QVERIFY(button("toolButton_MUTE8")->styleSheet().isEmpty());
    QTRY_COMPARE(received().size(), 4);
    QCOMPARE(received().last(), muteFrame(7, 0));
}

// Inputs A and C linked: a click on C sends C, A and C again; both titles agree.
// An output in no group sends exactly one frame.
void TestE2EStrips::phaseRepeatIncludesClicked()
{
    AllData::linkGroups[0] = {0, 2};
    AllData::inputParams[0].phase = 0;
    AllData::inputParams[2].phase = 0;
    button("toolButton_PhaserC")->click();
    QCOMPARE(AllData::inputParams[0].phase, 1);
    QCOMPARE(AllData::inputParams[2].phase, 1);
    QCOMPARE(rig->text("label_titleA"), QStringLiteral("INPUT A(0°)"));
    QCOMPARE(rig->text("label_titleC"), QStringLiteral("INPUT C(0°)"));
    QVERIFY(button("toolButton_PhaserA")->styleSheet().contains(QLatin1String("phase_up.png")));
    QTRY_COMPARE(received(), (QList<QByteArray>{phaseFrame(2, 1), phaseFrame(0, 1), phaseFrame(2, 1)}));
    QTRY_VERIFY(queueEmpty());   // a busy queue would merge the repeated frame

    AllData::linkGroups[4] = {5, 6};
    AllData::outputParams[1].phase = 1;
    AllData::outputParams[2].phase = 1;
    button("toolButton_Phaser3")->click();
    QCOMPARE(AllData::outputParams[1].phase, 0);
    QCOMPARE(rig->text("label_title_2"), QStringLiteral("OUTPUT 2(180°)"));
    QCOMPARE(rig->text("label_title_3"), QStringLiteral("OUTPUT 3(180°)"));
    QVERIFY(button("toolButton_Phaser2")->styleSheet().contains(QLatin1String("phase_down.png")));

    button("toolButton_Phaser4")->click();   // output 4: in no group
    QTRY_COMPARE(received().size(), 7);
    QCOMPARE(received().mid(3), (QList<QByteArray>{phaseFrame(6, 0), phaseFrame(5, 0), phaseFrame(6, 0),
                                                   phaseFrame(7, AllData::outputParams[3].phase)}));
}

// A stored 1 shows 0°, 0 shows 180°; a 2 from a device block shows 180° on an
// input and 0° on an output.
void TestE2EStrips::phaseViews()
{
    AllData::inputParams[1].phase = 2;
    AllData::outputParams[0].phase = 2;
    AllData::inputParams[3].phase = 1;
    AllData::outputParams[3].phase = 0;
    QSignalSpy writes(w, SIGNAL(CommunicationWrite()));
    w->refreshAll();
    QCOMPARE(rig->text("label_titleB"), QStringLiteral("INPUT B(180°)"));
    QCOMPARE(rig->text("label_title_1"), QStringLiteral("OUTPUT 1(0°)"));
    QCOMPARE(rig->text("label_titleD"), QStringLiteral("INPUT D(0°)"));
    QCOMPARE(rig->text("label_title_4"), QStringLiteral("OUTPUT 4(180°)"));
    QVERIFY(button("toolButton_PhaserB")->styleSheet().contains(QLatin1String("phase_down.png")));
    QVERIFY(button("toolButton_Phaser1")->styleSheet().contains(QLatin1String("phase_up.png")));
    QCOMPARE(queuedFrames(), 0);
    QCOMPARE(writes.count(), 0);
}

// Outputs 1 and 4 linked: the delay label shows milliseconds, both sliders move.
void TestE2EStrips::delayLinked()
{
    AllData::linkGroups[4] = {4, 7};
    w->delaySlider(0)->setValue(5);
    QCOMPARE(AllData::outputParams[0].delay, 5);
    QCOMPARE(AllData::outputParams[3].delay, 5);
    QCOMPARE(rig->text("label_Delay1"), QStringLiteral("0.5"));
    QCOMPARE(rig->text("label_Delay4"), QStringLiteral("0.5"));
    QCOMPARE(w->delaySlider(3)->value(), 5);
    QTRY_COMPARE(received(), (QList<QByteArray>{delayFrame(4, 5), delayFrame(7, 5)}));

    AllData::linkGroups[4].clear();
    QTRY_VERIFY(queueEmpty());
    w->delaySlider(1)->setValue(600);
    QCOMPARE(rig->text("label_Delay2"), QStringLiteral("60"));
    w->delaySlider(1)->setValue(123);
    QCOMPARE(rig->text("label_Delay2"), QStringLiteral("12.3"));
    QTRY_COMPARE(received().mid(2), (QList<QByteArray>{delayFrame(5, 600), delayFrame(5, 123)}));
}

void TestE2EStrips::compLinkedSelection_data()
{
    QTest::addColumn<int>("moved");   // kind output 1's slider edits
    QTest::addColumn<int>("other");   // kind output 2 had selected before the link
    QTest::addColumn<int>("first");   // value output 1's slider is moved to
    QTest::addColumn<int>("second");  // value output 2's slider is moved to next
    QTest::addColumn<int>("range");   // the slider's top for the moved kind

    QTest::newRow("threshold over attack") << 0 << 2 << 50 << 33 << 90;
    QTest::newRow("threshold over release") << 0 << 3 << 88 << 7 << 90;
    QTest::newRow("ratio over threshold") << 1 << 0 << 95 << 64 << 100;
    QTest::newRow("attack over ratio") << 2 << 1 << 200 << 180 << 255;
}

// Outputs 1 and 2 with different parameters selected, then linked: a move of
// output 1's slider selects its parameter on output 2 as well (button,
// selection, slider range), so output 2's own next move edits that parameter
// and sends it, with output 2's other values untouched.
void TestE2EStrips::compLinkedSelection()
{
    QFETCH(int, moved);
    QFETCH(int, other);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, range);

    for (int out = 0; out < 2; ++out) {
        AllData::outputParams[out].compSwitch = 1;
        w->setCompSwitchTexts(out, 1);
    }
    w->compButton(0, moved)->click();
    w->compButton(1, other)->click();
    QCOMPARE(Access::compSelection(w, 1), other);
    QTRY_VERIFY(queueEmpty());
    QVERIFY(received().isEmpty());   // selecting sends nothing

    AllData::linkGroups[4] = {4, 5};
    w->compSlider(0)->setValue(first);
    QCOMPARE(AllData::outputParams[0].comp[moved], first);
    QCOMPARE(AllData::outputParams[1].comp[moved], first);
    QVERIFY(w->compButton(1, moved)->isChecked());
    QCOMPARE(Access::compSelection(w, 1), moved);
    QCOMPARE(w->compSlider(1)->maximum(), range);
    QCOMPARE(w->compSlider(1)->value(), first);
    QCOMPARE(Access::compSelection(w, 0), moved);
    QVERIFY(Access::uiReady(w));
    QTRY_VERIFY(queueEmpty());   // a busy queue would merge the repeated frames

    // Output 2's next move edits the same parameter on both.
    const qint32 otherBefore = AllData::outputParams[1].comp[other];
    w->compSlider(1)->setValue(second);
    QCOMPARE(AllData::outputParams[1].comp[moved], second);
    QCOMPARE(AllData::outputParams[0].comp[moved], second);
    QCOMPARE(AllData::outputParams[1].comp[other], otherBefore);
    QCOMPARE(w->compButton(0, moved)->text(), w->compButton(1, moved)->text());

    qint32 out1First[4], out2First[4];
    std::memcpy(out1First, AllData::outputParams[0].comp, sizeof out1First);
    std::memcpy(out2First, AllData::outputParams[1].comp, sizeof out2First);
    out1First[moved] = first;
    out2First[moved] = first;
    QTRY_COMPARE(received(), (QList<QByteArray>{compFrame(4, out1First), compFrame(5, out2First),
                                                compFrame(5, AllData::outputParams[1].comp),
                                                compFrame(4, AllData::outputParams[0].comp)}));
}

// "100V" takes inputs B and D out of operation on the page and in the
// equaliser window; "70V" gives them back. Each change is sent.
void TestE2EStrips::driveMode()
{
    auto *combo = rig->child<QComboBox>("comboBox");
    WindowEQ *eqPage = w->findChild<WindowEQ *>();
    QSignalSpy enable(w, SIGNAL(setEnabled1(bool)));
    QCOMPARE(combo->currentIndex(), 0);

    combo->setCurrentIndex(2);
    QCOMPARE(AllData::driveMode, 2);
    QVERIFY(!rig->child<QWidget>("frame_inputB")->isEnabled());
    QVERIFY(!rig->child<QWidget>("frame_inputB_3")->isEnabled());
    QVERIFY(rig->child<QWidget>("frame_inputA")->isEnabled());
    QVERIFY(!eqPage->findChild<QWidget *>(QStringLiteral("pushButton_IN2"))->isEnabled());
    QVERIFY(!eqPage->findChild<QWidget *>(QStringLiteral("pushButton_IN4"))->isEnabled());
    QVERIFY(eqPage->findChild<QWidget *>(QStringLiteral("pushButton_IN3"))->isEnabled());
    QCOMPARE(enable.count(), 1);
    QCOMPARE(enable.last().at(0).toBool(), false);

    combo->setCurrentIndex(1);
    QCOMPARE(AllData::driveMode, 1);
    QVERIFY(rig->child<QWidget>("frame_inputB")->isEnabled());
    QVERIFY(eqPage->findChild<QWidget *>(QStringLiteral("pushButton_IN4"))->isEnabled());
    QCOMPARE(enable.last().at(0).toBool(), true);
    QTRY_COMPARE(received(), (QList<QByteArray>{bytes({0x3F, 2}), bytes({0x3F, 1})}));

    combo->setCurrentIndex(0);
    QTRY_COMPARE(received().size(), 3);
}

// A fast drag while the device acknowledges slowly: waiting frames of the same
// parameter give way, the device ends on the fader's last value, and every
// other parameter changed meanwhile arrives with its own value (two routes of
// one input included).
void TestE2EStrips::sweepAgainstSlowDevice()
{
    rig->device.setAckDelay(25);
    const int routeA1 = AllData::outputParams[0].route[0];
    const int routeA2 = AllData::outputParams[1].route[0];
    int moves = 0;
    for (int v = 0; v <= 80; ++v) {
        w->gainSlider(0)->setValue(v);
        ++moves;
        if (v == 20) {
            // More than two frames wait when the second route is queued.
            w->gainSlider(1)->setValue(54);
            button("toolButton_IN1_SEND1")->click();
            button("toolButton_IN1_SEND2")->click();
        }
        if (v == 40)
            w->gainSlider(1)->setValue(55);
        if (v == 50)
            button("toolButton_MUTE4")->click();
        QCoreApplication::processEvents();
    }
    QTRY_VERIFY_WITH_TIMEOUT(queueEmpty(), 10000);
    rig->device.setAckDelay(0);

    const QList<QByteArray> got = received();
    QList<QByteArray> gainsA;
    for (const QByteArray &p : got) {
        if (p.left(2) == bytes({code(AllData::CMD_GAIN), 0}))
            gainsA << p;
    }
    QVERIFY(!gainsA.isEmpty());
    QVERIFY(gainsA.size() <= moves);
    QCOMPARE(gainsA.last(), gainFrame(0, 80));
    QCOMPARE(AllData::inputParams[0].gain, 80);

    const int route = code(AllData::CMD_ROUTE);
    QVERIFY(got.contains(bytes({route, 0, 0, 1 - routeA1})));
    QVERIFY(got.contains(bytes({route, 0, 1, 1 - routeA2})));
    QVERIFY(got.contains(gainFrame(1, 55)));
    QVERIFY(got.contains(muteFrame(3, AllData::inputParams[3].mute)));
}

// Without a link every control still edits the store and the page; nothing is
// queued. Runs last: it disconnects.
void TestE2EStrips::withoutLink()
{
    rig->pressConnect();   // disconnect; the device answers at once
    QTRY_VERIFY(!linkOpen());
    QVERIFY(!rig->connected());

    AllData::linkGroups[0] = {1, 3};
    w->gainSlider(1)->setValue(33);
    QCOMPARE(AllData::inputParams[3].gain, 33);
    QCOMPARE(rig->text("label_Gain4"), QStringLiteral("-37dB"));
    button("toolButton_MUTE2")->click();
    QCOMPARE(AllData::inputParams[3].mute, AllData::inputParams[1].mute);
    w->delaySlider(2)->setValue(77);
    QCOMPARE(rig->text("label_Delay3"), QStringLiteral("7.7"));
    QCOMPARE(queuedFrames(), 0);
    QCOMPARE(received(), QList<QByteArray>{bytes({0xF0, 0x00})});
}

QTEST_MAIN(TestE2EStrips)
#include "tst_e2e_strips.moc"
