// The main page's compressor panels and routing buttons, the preset menus
// (device presets and preset files) and the network address dialog.

#include "apptestsupport.h"
#include "networkdialog.h"
#include "qlineeditip.h"
#include "dslider.h"
#include "relationchart.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>

#include <atomic>
#include <memory>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using Access = MainWindowTestAccess;
using AppTest::BoxAnswerer;

namespace {

// Builds a byte array from int values, each cut to a char, so values such as 0xF0 land as their
// low byte. The tests use it to spell expected frame heads.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// The first n bytes of each queued payload.
QList<QByteArray> queuedHeads(int n)
{
    // left() returns a payload shorter than n whole, so a short frame still shows up in the list
    // rather than being dropped.
    QList<QByteArray> out;
    for (const QByteArray &p : AppTest::queuedPayloads())
        out << p.left(n);
    return out;
}

// Expected frames use whatever wire code AllData::CommandCode gives for a command index, so these
// tests follow that table rather than fixed numbers.
int code(int index)
{
    return AllData::CommandCode(index);
}

} // namespace

// init() builds a fresh translator and MainWindow for each test, and cleanup() deletes them. The
// shared AllData state is reset around every test. cleanup() fails the test if any connect warning
// was recorded during it.
class TestPanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void compLabels_data();
    void compLabels();
    void compSelection();
    void compSliderSends();
    void compSliderClamps();
    void compSwitch();
    void compVersionKeepsRange();
    void routing();
    void routingNotRepeated();
    void presetDevice();
    void presetFileCancel();
    void presetFileRoundTrip();
    void presetFileQueuesInOrder();
    void presetFileRefused_data();
    void presetFileRefused();
    void presetFileSources_data();
    void presetFileSources();
    void presetSaveAddsSuffix_data();
    void presetSaveAddsSuffix();
    void presetSaveTakesEqPage();
    void presetSaveFailure();
    void presetSaveReplacesWhole_data();
    void presetSaveReplacesWhole();
    void networkDialog();
    void networkAddressFits_data();
    void networkAddressFits();

private:
    // Each output has one compressor slider, and it shows whichever of the four parameters is
    // selected on that output.
    QSlider *slider(int out) { return w->compSlider(out); }
    // Parameter buttons and sliders take clicks only while the compressor is on.
    void switchOn(std::initializer_list<int> outs)
    {
        for (int out : outs)
            AllData::outputParams[out].compSwitch = 1;
        // The window re-reads compSwitch only here. Without this refresh the parameter buttons
        // stay disabled and the clicks in the tests do nothing.
        w->refreshAll();
    }

    // This folder is the working folder for the whole run, so files written under relative names
    // land inside it.
    QTemporaryDir tmp;
    QString startDir;
    // The translator is owned by the test. It is created in init(), handed to the window, and
    // removed and deleted in cleanup() after the window is gone.
    QTranslator *translator = nullptr;
    MainWindow *w = nullptr;
};

void TestPanels::initTestCase()
{
    // The watch is installed once, before any window exists. init() clears what it collects and
    // cleanup() requires it to be empty.
    AppTest::installConnectWatch();
    // Deleting the window between tests must not end the application.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(tmp.isValid());
    startDir = QDir::currentPath();
    // The test moves into the temporary folder so that relative paths used by the window cannot
    // touch the starting folder.
    QVERIFY(QDir::setCurrent(tmp.path()));
}

void TestPanels::init()
{
    // State is reset before the window is built, so the new window reads default values.
    AppTest::resetProcessState();
    AppTest::connectWarnings().clear();
    translator = new QTranslator;
    // The expected texts below are in the Chinese catalogue, so a failed load stops the test here
    // instead of failing later comparisons.
    QVERIFY(translator->load(QStringLiteral(":/language/ch.qm")));
    QCoreApplication::installTranslator(translator);
    // The window is built after the translator is installed, so its captions come out translated
    // from the start.
    w = new MainWindow;
    w->setTranslator(translator);
}

void TestPanels::cleanup()
{
    // The window is deleted before its translator is removed and deleted, since it holds a pointer
    // to it.
    delete w;
    w = nullptr;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    AppTest::resetProcessState();
    // Any connect warning raised during the test fails it, and the message lists all of them.
    QVERIFY2(AppTest::connectWarnings().isEmpty(), qPrintable(AppTest::connectWarnings().join('\n')));
}

// ---------------------------------------------------------------- compressor

void TestPanels::compLabels_data()
{
    // kind is the parameter index 0 to 3. The same index selects compButton(out, kind) and
    // comp[kind].
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // Threshold labels show value minus 90: 0 gives "-90" and 90 gives "0". Ratio shows the raw
    // value. Attack and release show value plus 1: 0 gives "1" and 255 gives "256".
    QTest::newRow("threshold 0") << 0 << 0 << "-90";
    QTest::newRow("threshold 90") << 0 << 90 << "0";
    QTest::newRow("ratio 100") << 1 << 100 << "100";
    QTest::newRow("attack 0") << 2 << 0 << "1";
    QTest::newRow("release 255") << 3 << 255 << "256";
}

void TestPanels::compLabels()
{
    QFETCH(int, kind);
    QFETCH(int, value);
    QFETCH(QString, text);
    // Every one of the four outputs must format the label the same way.
    for (int out = 0; out < 4; ++out) {
        w->setCompLabel(out, kind, value);
        QCOMPARE(w->compButton(out, kind)->text(), text);
    }
    // Output 4 does not exist. The call must return without touching any widget or crashing.
    w->setCompLabel(4, kind, value);   // no such output: nothing
}

void TestPanels::compSelection()
{
    // The link is open, so anything the selection tried to send would be queued and would show up
    // in the empty-queue check below.
    AppTest::setLinkOpen(true);
    AllData::outputParams[0].comp[1] = 40;
    AllData::outputParams[1].comp[1] = 70;
    // Channels 4 and 5 are outputs 0 and 1: compSliderSends shows output n framed as channel n+4.
    AllData::linkGroups[4] = {4, 5};
    switchOn({0, 1});

    // Kind 1 is ratio, whose slider range is 0 to 100.
    w->compButton(0, 1)->click();
    QCOMPARE(Access::compSelection(w, 0), 1);
    QCOMPARE(slider(0)->maximum(), 100);
    QCOMPARE(slider(0)->value(), 40);
    // The linked output selects the same parameter and shows its own value.
    QVERIFY(w->compButton(1, 1)->isChecked());
    QCOMPARE(Access::compSelection(w, 1), 1);
    QCOMPARE(slider(1)->value(), 70);
    QCOMPARE(Access::compSelection(w, 2), 0);
    // Selecting sends nothing, and the moved sliders stored nothing.
    QVERIFY(AppTest::queuedPayloads().isEmpty());
    // The linked slider was moved to 70 by the selection, but its stored value is unchanged.
    // Moving a slider for display must not write back.
    QCOMPARE(AllData::outputParams[1].comp[1], 70);
    // After the selection the window is back in its ready state, not stuck in the update that
    // moved the sliders.
    QVERIFY(Access::uiReady(w));
}

void TestPanels::compSliderSends()
{
    AppTest::setLinkOpen(true);
    AllData::linkGroups[4] = {4, 5};
    // Output 3 is switched on as well, because its button is clicked later in this test.
    switchOn({0, 1, 3});
    w->compButton(0, 1)->click();
    // setValue emits valueChanged just as a user drag does, so this runs the normal store-and-send
    // path.
    slider(0)->setValue(50);

    QCOMPARE(AllData::outputParams[0].comp[1], 50);
    // The group copies the value to output 1 and updates both its label and its slider.
    QCOMPARE(AllData::outputParams[1].comp[1], 50);
    QCOMPARE(w->compButton(0, 1)->text(), QStringLiteral("50"));
    QCOMPARE(w->compButton(1, 1)->text(), QStringLiteral("50"));
    QCOMPARE(slider(1)->value(), 50);
    const QList<QByteArray> q = AppTest::queuedPayloads();
    // The group sends one frame per channel: channel 4 first, then channel 5.
    QCOMPARE(q.size(), 2);
    QCOMPARE(q.at(0).left(2), bytes({code(AllData::CMD_COMP), 4}));
    QCOMPARE(q.at(1).left(2), bytes({code(AllData::CMD_COMP), 5}));
    // The frame carries all four values of the output.
    QVERIFY(q.at(0).contains(bytes({0, 50, 0, 0})));

    // An output in no group sends one frame.
    AppTest::setLinkOpen(false);
    // Closing and reopening the link empties the queue, so the check below sees only the frame for
    // output 3.
    AppTest::setLinkOpen(true);
    w->compButton(3, 0)->click();
    slider(3)->setValue(33);
    QCOMPARE(AllData::outputParams[3].comp[0], 33);
    // Output 3 is framed as channel 7 (3 + 4), and it goes out alone because it belongs to no
    // group.
    QCOMPARE(queuedHeads(2), QList<QByteArray>{bytes({code(AllData::CMD_COMP), 7})});
}

void TestPanels::compSliderClamps()
{
    // The stored threshold of 200 lies above the threshold slider's top of 90.
    AllData::outputParams[2].comp[0] = 200;
    AllData::outputParams[2].comp[1] = 100;
    switchOn({2});
    w->compButton(2, 1)->click();
    // A ratio of 100 is exactly the slider's maximum, so it is shown unchanged.
    QCOMPARE(slider(2)->value(), 100);
    w->compButton(2, 0)->click();
    QCOMPARE(slider(2)->maximum(), 90);
    // The stored 200 is shown clamped to the slider's maximum of 90.
    QCOMPARE(slider(2)->value(), 90);
    // Clamping affects only the display. The stored value stays 200 until the user moves the
    // slider.
    QCOMPARE(AllData::outputParams[2].comp[0], 200);
}

void TestPanels::compSwitch()
{
    AppTest::setLinkOpen(true);
    AllData::linkGroups[6] = {6, 7};
    // The button named comp_sw_3 sets outputParams[2]. Group {6, 7} pulls output 3 (channel 7)
    // along with it.
    auto *sw = w->findChild<QToolButton *>(QStringLiteral("toolButton_comp_sw_3"));
    // label_41's style sheet changes colour with the switch, which makes it a visible sign of the
    // switch state.
    auto *caption = w->findChild<QLabel *>(QStringLiteral("label_41"));

    // The first click turns outputs 2 and 3 from 0 to 1.
    sw->click();
    QCOMPARE(AllData::outputParams[2].compSwitch, 1);
    QCOMPARE(AllData::outputParams[3].compSwitch, 1);
    QCOMPARE(sw->text(), QStringLiteral("开"));
    QVERIFY(slider(2)->isEnabled());
    QVERIFY(slider(3)->isEnabled());
    // The linked output's parameter buttons are enabled too, not only those of the output that was
    // clicked.
    QVERIFY(w->compButton(3, 2)->isEnabled());
    QVERIFY(caption->styleSheet().contains(QLatin1String("rgb(0, 0, 0)")));

    // The second click turns both outputs back to 0, and the controls are disabled again.
    sw->click();
    QCOMPARE(AllData::outputParams[2].compSwitch, 0);
    QCOMPARE(AllData::outputParams[3].compSwitch, 0);
    QCOMPARE(sw->text(), QStringLiteral("关"));
    QVERIFY(!slider(2)->isEnabled());
    QVERIFY(!w->compButton(2, 0)->isEnabled());
    QVERIFY(caption->styleSheet().contains(QLatin1String("rgb(129, 129, 129)")));
    // The title label of output 3 greys out together with the caption.
    QVERIFY(w->findChild<QLabel *>(QStringLiteral("label_COMP_TITLE_3"))
                ->styleSheet()
                .contains(QLatin1String("rgb(129, 129, 129)")));

    const QByteArray sw6 = bytes({code(AllData::CMD_COMP_SWITCH), 6});
    const QByteArray sw7 = bytes({code(AllData::CMD_COMP_SWITCH), 7});
    // Four frames: the third is appended to two waiting ones without a walk,
    // the fourth replaces the waiting frame of its channel.
    QCOMPARE(queuedHeads(2), (QList<QByteArray>{sw6, sw6, sw7}));
    // Byte 2 holds the switch value. The first frame for channel 6 carries 1 and the later one
    // carries 0. The channel 7 frame carries 0 because the earlier 1 for that channel was
    // replaced.
    QCOMPARE(AppTest::queuedPayloads().at(0).at(2), char(1));
    QCOMPARE(AppTest::queuedPayloads().at(1).at(2), char(0));
    QCOMPARE(AppTest::queuedPayloads().at(2).at(2), char(0));

    // A value stored as 5 (from a device block) switches off.
    AllData::outputParams[0].compSwitch = 5;
    // comp_sw_1 acts on output 0. With 5 stored, a click yields 0 and never a value derived from
    // 5.
    w->findChild<QToolButton *>(QStringLiteral("toolButton_comp_sw_1"))->click();
    QCOMPARE(AllData::outputParams[0].compSwitch, 0);
}

void TestPanels::compVersionKeepsRange()
{
    // An attack value of 200 fits within attack's range of 0 to 255.
    AllData::outputParams[0].comp[2] = 200;
    switchOn({0});
    w->compButton(0, 2)->click();
    QCOMPARE(slider(0)->maximum(), 255);
    QCOMPARE(slider(0)->value(), 200);

    // Version 2 still gives the threshold a top of 90, the same as before the call.
    w->onVersion(2);
    w->compButton(0, 0)->click();
    QCOMPARE(slider(0)->maximum(), 90);
    // Before the version call, attack showed a top of 255. After it, selecting release leaves the
    // top at the 90 set by threshold.
    w->compButton(0, 3)->click();
    // Attack and release get no range from this version: the slider keeps it.
    QCOMPARE(slider(0)->maximum(), 90);
    // The selection still moves to release even though the range does not change.
    QCOMPARE(Access::compSelection(w, 0), 3);
    QVERIFY(Access::uiReady(w));
}

// ---------------------------------------------------------------- routing

void TestPanels::routing()
{
    AppTest::setLinkOpen(true);
    // IN2_SEND3 sets flag route[1] of outputParams[2], which is input index 1 to output index 2.
    auto *button = w->findChild<QToolButton *>(QStringLiteral("toolButton_IN2_SEND3"));
    auto *chart = w->findChild<RelationChart *>(QStringLiteral("widget_chart"));

    // The first click sets the flag, colours the button and adds a chart line from L2 to R3.
    button->click();
    QCOMPARE(AllData::outputParams[2].route[1], 1);
    QVERIFY(button->styleSheet().contains(QLatin1String("255, 170, 96")));
    QCOMPARE(chart->relationTable().value(QStringLiteral("L2")), QStringList{QStringLiteral("R3")});

    // The second click clears the flag, clears the style and removes the line again.
    button->click();
    QCOMPARE(AllData::outputParams[2].route[1], 0);
    QVERIFY(button->styleSheet().isEmpty());
    QVERIFY(chart->relationTable().value(QStringLiteral("L2")).isEmpty());

    // The frame head is the command code, then the input index 1, then the output index 2. Byte 3
    // carries the new flag.
    const QByteArray frame = bytes({code(AllData::CMD_ROUTE), 1, 2});
    QCOMPARE(queuedHeads(3), (QList<QByteArray>{frame, frame}));
    QCOMPARE(AppTest::queuedPayloads().at(0).at(3), char(1));
    QCOMPARE(AppTest::queuedPayloads().at(1).at(3), char(0));

    // A flag other than 0 and 1 becomes 0 on the next click.
    AllData::outputParams[0].route[3] = 7;
    // IN4_SEND1 is route[3] of output 0. A click on a stored 7 gives 0, not a toggled bit pattern.
    w->findChild<QToolButton *>(QStringLiteral("toolButton_IN4_SEND1"))->click();
    QCOMPARE(AllData::outputParams[0].route[3], 0);

    w->DrawLine(4, 0);
    w->RemoveLine(4, 0);
    // Drawing and then removing the line for index 4 leaves no L5 key in the table, not even an
    // empty entry.
    QVERIFY(!chart->relationTable().contains(QStringLiteral("L5")));
}

void TestPanels::routingNotRepeated()
{
    AppTest::setLinkOpen(true);
    AllData::linkGroups[0] = {0, 1};
    // Even though group 0 holds 0 and 1, the click sets only route[0] and queues a single frame.
    // The partner flag route[1] stays 0.
    w->findChild<QToolButton *>(QStringLiteral("toolButton_IN1_SEND2"))->click();
    QCOMPARE(AllData::outputParams[1].route[0], 1);
    QCOMPARE(AllData::outputParams[1].route[1], 0);
    QCOMPARE(AppTest::queuedPayloads().size(), 1);
}

// ---------------------------------------------------------------- presets

void TestPanels::presetDevice()
{
    AppTest::setLinkOpen(true);
    // The answerer records the title and text of every message box shown while it lives.
    BoxAnswerer boxes;

    // Not connected: nothing.
    Access::loadAction(w, 4)->trigger();
    // Without a connection, neither a load nor a save changes the index, queues a frame, shows a
    // box or disables the window.
    Access::saveAction(w, 1)->trigger();
    // After a reset presetIndex is 1, and the failed load leaves it there.
    QCOMPARE(AllData::presetIndex, 1);
    QVERIFY(AppTest::queuedPayloads().isEmpty());
    QVERIFY(boxes.texts.isEmpty());
    QVERIFY(w->isEnabled());

    // connected() returns a reference, so this marks the window as connected without any device.
    Access::connected(w) = true;
    Access::loadAction(w, 4)->trigger();
    // Load action 4 selects preset 5, that is the action index plus 1, and checks that action.
    QCOMPARE(AllData::presetIndex, 5);
    QVERIFY(Access::loadAction(w, 4)->isChecked());
    // The load disables the window, and nothing in this test enables it again.
    QVERIFY(!w->isEnabled());
    // A level-stream frame carrying 0 comes first. Then comes the preset frame, whose byte 2 is
    // the preset number 5.
    QCOMPARE(queuedHeads(2), (QList<QByteArray>{bytes({code(AllData::CMD_LEVEL_STREAM), 0}),
                                                bytes({code(AllData::CMD_PRESET), 1})}));
    QCOMPARE(AppTest::queuedPayloads().at(1).at(2), char(5));

    // Reopening the link clears the two load frames, so only the save frame remains to compare.
    AppTest::setLinkOpen(false);
    AppTest::setLinkOpen(true);
    Access::saveAction(w, 1)->trigger();
    QCOMPARE(boxes.titles, QStringList{QStringLiteral("提示")});
    // Save action 1 stores preset 2. The box text carries that 2, and so does byte 2 of the frame
    // [code, 0, 2].
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("保存模式2完成")});
    QCOMPARE(queuedHeads(3), QList<QByteArray>{bytes({code(AllData::CMD_PRESET), 0, 2})});
}

void TestPanels::presetFileCancel()
{
    BoxAnswerer boxes;
    int asked = 0;
    // An empty name from the chooser means the user cancelled. Both load and save must stop at
    // that point.
    w->presetFileChooser = [&asked](bool) {
        ++asked;
        return QString();
    };
    AllData::inputParams[0].gain = 33;
    Access::loadPcAction(w)->trigger();
    Access::savePcAction(w)->trigger();
    QCOMPARE(asked, 2);
    // A cancelled load leaves the gain of 33 in place and shows no box.
    QCOMPARE(AllData::inputParams[0].gain, 33);
    QVERIFY(boxes.texts.isEmpty());
    QVERIFY(w->isEnabled());
}

// Saving writes the store; loading it back restores every field and the page.
void TestPanels::presetFileRoundTrip()
{
    BoxAnswerer boxes;
    const QString path = tmp.filePath(QStringLiteral("roundtrip.sbl"));
    w->presetFileChooser = [path](bool) { return path; };

    AllData::inputParams[1].gain = 66;
    AllData::outputParams[3].mute = 1;
    AllData::outputParams[2].delay = 250;
    AllData::outputParams[1].route[3] = 1;
    AllData::outputParams[0].comp[1] = 44;
    AllData::inputParams[2].eq.gain[4] = 150;
    Access::savePcAction(w)->trigger();
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("数据保存完成！")});
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The saved file is exactly GetPresetData() for the current state, with no header or padding
    // added.
    QCOMPARE(f.readAll(), AllData::GetPresetData());
    f.close();

    const Input_Param in1 = AllData::inputParams[1];
    // Every field that was saved is changed here, so the load must restore each one of them.
    AllData::inputParams[1].gain = 10;
    AllData::outputParams[3].mute = 0;
    AllData::outputParams[2].delay = 0;
    AllData::outputParams[1].route[3] = 0;
    AllData::outputParams[0].comp[1] = 0;
    AllData::inputParams[2].eq.gain[4] = 120;
    boxes.texts.clear();
    Access::loadPcAction(w)->trigger();

    QCOMPARE(boxes.texts, QStringList{QStringLiteral("数据更新完成！")});
    QCOMPARE(AllData::inputParams[1].gain, in1.gain);
    QCOMPARE(AllData::outputParams[3].mute, 1);
    QCOMPARE(AllData::outputParams[2].delay, 250);
    QCOMPARE(AllData::outputParams[1].route[3], 1);
    QCOMPARE(AllData::outputParams[0].comp[1], 44);
    QCOMPARE(AllData::inputParams[2].eq.gain[4], 150);
    // The page shows it; nothing was queued without a link.
    QCOMPARE(w->gainSlider(1)->value(), 66);
    // The stored delay of 250 is shown as "25" on label_Delay3.
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("label_Delay3"))->text(), QStringLiteral("25"));
    // Mute of outputParams[3] shows as a non-empty style sheet on the button named MUTE8.
    QVERIFY(!w->findChild<QWidget *>(QStringLiteral("toolButton_MUTE8"))->styleSheet().isEmpty());
    // No link was opened in this test, so the load restored values without queueing anything.
    QVERIFY(AppTest::queuedPayloads().isEmpty());
    QVERIFY(w->isEnabled());
}

void TestPanels::presetFileQueuesInOrder()
{
    BoxAnswerer boxes;
    const QString path = tmp.filePath(QStringLiteral("order.sbl"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(AllData::GetPresetData());
    }
    w->presetFileChooser = [path](bool) { return path; };
    // With the link open, the load queues its frames.
    AppTest::setLinkOpen(true);
    Access::loadPcAction(w)->trigger();

    QList<quint8> seqs;
    {
        // sendQueue is read under queueMutex, the lock that guards it.
        QMutexLocker lock(&queueMutex);
        for (const QByteArray &frame : sendQueue)
            seqs << quint8(frame.at(AllData::frameSeqOffset));
    }
    // The load wraps one data frame between two level-stream frames: the first carries 0 and the
    // last carries 127.
    QCOMPARE(queuedHeads(2), (QList<QByteArray>{bytes({code(AllData::CMD_LEVEL_STREAM), 0}),
                                                bytes({code(AllData::CMD_DATA), 0}),
                                                bytes({code(AllData::CMD_LEVEL_STREAM), 127})}));
    // The data frame is its two head bytes followed by one full block of fullBlockSize bytes.
    QCOMPARE(AppTest::queuedPayloads().at(1).size(), 2 + AllData::fullBlockSize);
    QCOMPARE(seqs.size(), 3);
    // Sequence numbers go up by one per frame. The difference is taken in quint8, so a step from
    // 255 to 0 still counts as 1.
    QCOMPARE(quint8(seqs.at(1) - seqs.at(0)), quint8(1));
    QCOMPARE(quint8(seqs.at(2) - seqs.at(1)), quint8(1));
}

void TestPanels::presetFileRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    // Each row is a file that the reader must refuse before it changes any value.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no header") << bytes({0xF0, 0xF1, 0xF2, 0x01, 1, 2, 3, 4, 5, 6, 7, 8});
    QTest::newRow("wrong identity") << bytes({0xF0, 0xF1, 0xF2, 0xFF, 1, 1, 2, 0xF0, 0xF1, 0xF2, 0x01, 9, 9, 9, 9, 9, 9, 9, 9});
    QTest::newRow("truncated header") << bytes({0xF0, 0xF1, 0xF2, 0xFF, 1, 1});
}

void TestPanels::presetFileRefused()
{
    QFETCH(QByteArray, content);
    BoxAnswerer boxes;
    const QString path = tmp.filePath(QStringLiteral("refused.sbl"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    w->presetFileChooser = [path](bool) { return path; };
    AppTest::setLinkOpen(true);
    // The gain of 12 is the value that a refused load must leave in place.
    AllData::inputParams[0].gain = 12;
    Access::loadPcAction(w)->trigger();
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("数据错误，请核对数据！")});
    QCOMPARE(AllData::inputParams[0].gain, 12);
    // A refusal leaves presetBuffer empty, so no partial block remains for a later send.
    QVERIFY(AllData::presetBuffer.isEmpty());
    QVERIFY(AppTest::queuedPayloads().isEmpty());
    QVERIFY(w->isEnabled());
}

namespace {

// Guards a test against a load that waits on a pipe: when not released within
// five seconds it opens the pipe for writing and closes it again (ending a
// reader that waits for a writer, which then reads nothing), and when the
// reader is still stuck two seconds later (it holds a writing end itself and
// waits for an end that never comes) it stops the program with a message.
// fired tells whether it had to step in.
class PipeWatchdog
{
public:
    // thread is declared last, so it starts only after fifo, mutex, wake and released exist.
    explicit PipeWatchdog(const QString &path)
        : fifo(QFile::encodeName(path))
        , thread([this] { watch(); })
    {
    }
    ~PipeWatchdog()
    {
        // Releasing first lets watch() return at once, so join() does not wait out the five
        // seconds.
        release();
        thread.join();
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // released is set under the mutex, so the waiting thread cannot check it and then miss the
        // notify.
        released = true;
        wake.notify_all();
    }
    // fired is atomic because the watcher thread writes it while the test thread reads it.
    std::atomic<bool> fired{false};

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex);
        const auto isReleased = [this] { return released; };
        // wait_for with the predicate returns true as soon as release() runs, or at once if it
        // already has.
        if (wake.wait_for(lock, std::chrono::seconds(5), isReleased))
            return;
        fired = true;
        // Opening a FIFO for writing with O_NONBLOCK fails when no reader has it open. With a
        // waiting reader it succeeds, and closing it again gives that reader end of file.
        const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        // qFatal aborts the whole run instead of letting a stuck load hang the test forever.
        if (!wake.wait_for(lock, std::chrono::seconds(2), isReleased))
            qFatal("the preset load hangs on a pipe");
    }

    QByteArray fifo;
    std::mutex mutex;
    std::condition_variable wake;
    bool released = false;
    std::thread thread;
};

} // namespace

// What the load path reads: only an existing regular file of a preset file's
// possible size, opened for reading only. A missing path is refused and not
// created; a pipe, a folder and an oversized file are refused unread; a
// read-only file loads and stays as it was. A refusal changes nothing.
void TestPanels::presetFileSources_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("loads");

    QTest::newRow("read-only file") << "read-only" << true;
    QTest::newRow("missing file") << "missing" << false;
    QTest::newRow("missing folder") << "missing folder" << false;
    QTest::newRow("pipe") << "pipe" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("at the size bound") << "at bound" << true;
    QTest::newRow("one byte over the bound") << "over bound" << false;
}

void TestPanels::presetFileSources()
{
    QFETCH(QString, source);
    QFETCH(bool, loads);

    // Each row gets its own folder, so the before-and-after entry lists see only that row's files.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    AllData::inputParams[0].gain = 66;
    // The preset is built with gain 66 and the live gain is then set to 12. A load therefore shows
    // as 66, and a refusal leaves 12.
    const QByteArray preset = AllData::GetPresetData();
    AllData::inputParams[0].gain = 12;

    QString path = dir.filePath(QStringLiteral("preset.sbl"));
    QByteArray content = preset;
    if (source == QLatin1String("at bound") || source == QLatin1String("over bound")) {
        // Bytes behind the last section's content are ignored by the reader.
        const qint64 size = AllData::maxPresetFileSize + (source == QLatin1String("over bound") ? 1 : 0);
        content.append(QByteArray(int(size) - content.size(), '\0'));
    }
    if (source == QLatin1String("missing folder"))
        path = dir.filePath(QStringLiteral("no/such/folder/preset.sbl"));
    else if (source == QLatin1String("folder"))
        path = dir.path();
    else if (source == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (source != QLatin1String("missing")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(content), qint64(content.size()));
    }
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (source == QLatin1String("read-only"))
        QVERIFY(QFile::setPermissions(path, readOnly));
    // QDir::System is included so that the FIFO appears in the list too.
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    w->presetFileChooser = [path](bool) { return path; };
    AppTest::setLinkOpen(true);
    BoxAnswerer boxes;
    std::unique_ptr<PipeWatchdog> watchdog;
    // Only the pipe row can block in open or read, so only that row gets a watchdog.
    if (source == QLatin1String("pipe"))
        watchdog.reset(new PipeWatchdog(path));
    Access::loadPcAction(w)->trigger();
    if (watchdog) {
        // The load has returned by this point. fired tells whether the watchdog had to unblock it.
        watchdog->release();
        QVERIFY2(!watchdog->fired, "the load waited on the pipe");
    }

    if (loads) {
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("数据更新完成！")});
        QCOMPARE(AllData::inputParams[0].gain, 66);
        QCOMPARE(w->gainSlider(0)->value(), 66);
        // A successful load queues three frames, as in presetFileQueuesInOrder.
        QCOMPARE(queuedHeads(2).size(), 3);
    } else {
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("数据错误，请核对数据！")});
        QCOMPARE(AllData::inputParams[0].gain, 12);
        QVERIFY(AllData::presetBuffer.isEmpty());
        QVERIFY(AppTest::queuedPayloads().isEmpty());
    }
    QVERIFY(w->isEnabled());
    // Nothing was created, and a file that was there keeps its bytes and mode.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), filesBefore);
    // The missing-folder row must not create the folder path it was given.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("no"))));
    if (source == QLatin1String("read-only")) {
        // The read-only file keeps its mode, and its bytes are checked next.
        QVERIFY(!(QFile::permissions(path) & QFileDevice::WriteOwner));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
    }
}

// A name without a suffix is saved with ".sbl", so the load dialog, which
// lists "*.sbl", shows it; a name with any suffix is kept.
void TestPanels::presetSaveAddsSuffix_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");

    QTest::newRow("no suffix") << "good" << "good.sbl";
    // A trailing dot counts as no suffix, and it becomes "good.sbl" rather than "good..sbl".
    QTest::newRow("trailing dot") << "good." << "good.sbl";
    QTest::newRow("preset suffix") << "good.sbl" << "good.sbl";
    QTest::newRow("other suffix") << "good.bak" << "good.bak";
    // The suffix is judged from the file name alone, so the dot in the folder name "v1.2" does not
    // count.
    QTest::newRow("dotted folder") << "v1.2/good" << "v1.2/good.sbl";
}

void TestPanels::presetSaveAddsSuffix()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder is created so that the dotted-folder row has somewhere to write.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("v1.2")));
    // The lambda captures by reference, so it reads the current dir and chosen each time the
    // chooser runs.
    w->presetFileChooser = [&](bool) { return dir.filePath(chosen); };
    BoxAnswerer boxes;
    AllData::inputParams[3].gain = 58;
    Access::savePcAction(w)->trigger();
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("数据保存完成！")});
    QFile f(dir.filePath(written));
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(written));
    QCOMPARE(f.readAll(), AllData::GetPresetData());
    if (chosen != written)
        QVERIFY(!QFileInfo::exists(dir.filePath(chosen)));

    // The saved file loads back under the name it got.
    AllData::inputParams[3].gain = 0;
    w->presetFileChooser = [&](bool) { return dir.filePath(written); };
    Access::loadPcAction(w)->trigger();
    // Loading under the written name restores the gain of 58, which shows the saved file is
    // complete.
    QCOMPARE(AllData::inputParams[3].gain, 58);
}

void TestPanels::presetSaveTakesEqPage()
{
    BoxAnswerer boxes;
    const QString path = tmp.filePath(QStringLiteral("eqpage.sbl"));
    {
        // A longer file before: the save leaves exactly the new content.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The old file is longer than a preset file, so any bytes it keeps would show up in the
        // size check.
        f.write(QByteArray(2000, 'x'));
    }
    w->presetFileChooser = [path](bool) { return path; };
    // PEQ7 opens the EQ page of outputParams[2].
    w->findChild<QToolButton *>(QStringLiteral("toolButton_PEQ7"))->click();   // output 3
    EQ_Param edited = AllData::outputParams[2].eq;
    edited.lowCut = 345;
    edited.gain[0] = 99;
    // The edit exists only in the EQ window until the save. The save copies it into
    // outputParams[2] before writing.
    Access::eqWindow(w)->loadChannel(edited, QStringLiteral("OUTPUT 3"));
    Access::savePcAction(w)->trigger();
    QVERIFY(AppTest::sameEq(AllData::outputParams[2].eq, edited));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    // The file is exactly presetFileSize bytes, so none of the 2000 old bytes remain.
    QCOMPARE(content.size(), AllData::presetFileSize);
    QCOMPARE(content, AllData::GetPresetData());
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("数据保存完成！")});

    // From the main page nothing is copied.
    w->findChild<QToolButton *>(QStringLiteral("toolButton_home"))->click();
    AllData::outputParams[2].eq.lowCut = 20;
    Access::eqWindow(w)->loadChannel(edited, QStringLiteral("OUTPUT 3"));
    Access::savePcAction(w)->trigger();
    // After returning home, saving leaves the stored lowCut of 20 unchanged even though the EQ
    // window still holds 345.
    QCOMPARE(AllData::outputParams[2].eq.lowCut, 20);
}

void TestPanels::presetSaveFailure()
{
    BoxAnswerer boxes;
    // The folder does not exist, so the save cannot write and must report the error box.
    w->presetFileChooser = [this](bool) { return tmp.filePath(QStringLiteral("no/such/folder/x.sbl")); };
    Access::savePcAction(w)->trigger();
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("数据保存中，出现未知错误！")});
}

namespace {

// Limits the size of every file this process writes (RLIMIT_FSIZE, which
// binds root as well) while it lives; a write past the limit fails instead
// of raising SIGXFSZ.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // A limit of 0 means no limit. In that case nothing is changed and active stays false.
        if (bytes == 0)
            return;
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // process.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        active = getrlimit(RLIMIT_FSIZE, &previous) == 0;
        if (active) {
            rlimit limited = previous;
            // Only the soft limit is lowered, and the hard limit is kept, so the destructor can
            // raise it back.
            limited.rlim_cur = bytes;
            active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
        }
    }
    ~FileSizeLimit()
    {
        // The old limit is restored only if it was both read and replaced.
        if (active)
            setrlimit(RLIMIT_FSIZE, &previous);
        // The old handler is restored only if signal() returned a real handler.
        if (previousHandler != SIG_ERR && previousHandler != nullptr)
            std::signal(SIGXFSZ, previousHandler);
    }
    bool active = false;

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

} // namespace

// A save replaces the whole file or nothing of it: on success the file holds
// exactly the new content; a save that cannot finish (no room for the new
// file beside it, a write cut short) reports the error and leaves the
// previous file as it was, with no leftover beside it.
void TestPanels::presetSaveReplacesWhole_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("sizeLimit");   // bytes a file may grow to, 0 no limit
    QTest::addColumn<bool>("saved");

    QTest::newRow("longer file replaced") << QStringLiteral("longer.sbl") << 0 << true;
    // The name is as long as a name may be: no temporary name can be made
    // from it in the same folder, whoever runs the test.
    QTest::newRow("no temporary file") << QString(251, QLatin1Char('n')) + QStringLiteral(".sbl") << 0 << false;
    // The 100-byte limit makes a preset write larger than that fail partway through.
    QTest::newRow("write cut short") << QStringLiteral("short.sbl") << 100 << false;
}

void TestPanels::presetSaveReplacesWhole()
{
    QFETCH(QString, fileName);
    QFETCH(int, sizeLimit);
    QFETCH(bool, saved);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(fileName);
    // The old content has a readable tail, so any partial overwrite of the old file would show up
    // in the comparison.
    const QByteArray previous = QByteArray(2000, 'x') + QByteArray("end of the previous preset");
    {
        QFile f(path);
        QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(f.errorString()));
        QCOMPARE(f.write(previous), qint64(previous.size()));
    }
    w->presetFileChooser = [path](bool) { return path; };
    AllData::inputParams[1].gain = 66;

    BoxAnswerer boxes;
    {
        // The limit is in force only for the save. It is lifted before the file is read back.
        FileSizeLimit limit{rlim_t(sizeLimit)};
        if (sizeLimit > 0)
            QVERIFY(limit.active);
        Access::savePcAction(w)->trigger();
    }

    QCOMPARE(boxes.texts, QStringList{saved ? QStringLiteral("数据保存完成！") : QStringLiteral("数据保存中，出现未知错误！")});
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    if (saved) {
        QCOMPARE(content.size(), AllData::presetFileSize);
        QCOMPARE(content, AllData::GetPresetData());
    } else {
        // A failed save leaves the previous bytes, tail included, untouched.
        QCOMPARE(content, previous);
    }
    // Only the preset file remains. Hidden is included so a leftover temporary file starting with
    // a dot would be listed too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{fileName});
}

// ---------------------------------------------------------------- network dialog

void TestPanels::networkDialog()
{
    AllData::deviceIp = QStringLiteral("192.168.3.20");
    AllData::devicePort = QStringLiteral("8080");
    {
        NetWorkDialog d;
        auto *ip = d.findChild<QLineEdit *>(QStringLiteral("lineEdit_net"));
        auto *port = d.findChild<QLineEdit *>(QStringLiteral("lineEdit_num"));
        // The address field shows blanks between its parts, so they are removed before comparing.
        QCOMPARE(ip->text().remove(QLatin1Char(' ')), QStringLiteral("192.168.3.20"));
        QCOMPARE(port->text(), QStringLiteral("8080"));
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("label_T_IP"))->text(), QStringLiteral("目标IP地址："));
        QVERIFY(!(d.windowFlags() & Qt::WindowContextHelpButtonHint));
        port->setText(QStringLiteral("9000"));
        d.findChild<QPushButton *>(QStringLiteral("pushButton_Cancel"))->click();
        // Cancel stores nothing, so the typed 9000 is not taken.
        QCOMPARE(AllData::devicePort, QStringLiteral("8080"));
        d.findChild<QPushButton *>(QStringLiteral("pushButton_ok"))->click();
        // OK stores the port, and the address is stored again unchanged.
        QCOMPARE(AllData::devicePort, QStringLiteral("9000"));
        QCOMPARE(AllData::deviceIp, QStringLiteral("192.168.3.20"));

        // OK stores the dotted address without the field's blanks, and the
        // port as typed, also when empty.
        ip->setText(QStringLiteral(" 10 .  0 . 7 .  1 "));
        port->clear();
        d.findChild<QPushButton *>(QStringLiteral("pushButton_ok"))->click();
        QCOMPARE(AllData::deviceIp, QStringLiteral("10.0.7.1"));
        QCOMPARE(AllData::devicePort, QString());
        // The dialog's size stays at 255 by 120, and the port field's font stays at 12 points.
        QCOMPARE(d.size(), QSize(255, 120));
        QCOMPARE(port->font().pointSize(), 12);

        // A language change re-sets the two captions, and only them.
        const QString title = d.windowTitle();
        QVERIFY(translator->load(QStringLiteral(":/language/en.qm")));
        QCoreApplication::removeTranslator(translator);
        // Removing and reinstalling the translator sends the language-change event that makes the
        // dialog re-set its captions.
        QCoreApplication::installTranslator(translator);
        // QTRY_COMPARE keeps polling because the language change arrives through the event loop.
        QTRY_COMPARE(d.findChild<QLabel *>(QStringLiteral("label_T_IP"))->text(), QStringLiteral("Target IP address:"));
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("label_T_PORT"))->text(), QStringLiteral("Target port number:"));
        // The window title and both button texts keep what they showed before the change.
        QCOMPARE(d.windowTitle(), title);
        QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("pushButton_ok"))->text(), QStringLiteral("OK"));
        QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("pushButton_Cancel"))->text(), QStringLiteral("Cancel"));
        QCOMPARE(d.size(), QSize(255, 120));
    }
}

// The widest address shows whole in the address field, whatever width the
// captions of the language leave it: in the language the dialog is built in,
// and after a change to another.
void TestPanels::networkAddressFits_data()
{
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("later");
    const QString zh = QStringLiteral(":/language/ch.qm");
    const QString en = QStringLiteral(":/language/en.qm");
    QTest::newRow("Chinese") << zh << QString();
    QTest::newRow("English") << en << QString();
    QTest::newRow("Chinese, then English") << zh << en;
}

void TestPanels::networkAddressFits()
{
    QFETCH(QString, built);
    QFETCH(QString, later);

    // use() removes the translator before reloading it. Reinstalling it afterwards posts a
    // language change to open windows.
    auto use = [this](const QString &catalogue) {
        QCoreApplication::removeTranslator(translator);
        QVERIFY(translator->load(catalogue));
        QCoreApplication::installTranslator(translator);
    };
    use(built);
    NetWorkDialog d;
    auto *label = d.findChild<QLabel *>(QStringLiteral("label_T_IP"));
    if (!later.isEmpty()) {
        const QString before = label->text();
        use(later);
        // The later catalogue counts as applied only once the caption text differs.
        QTRY_VERIFY(label->text() != before);
    }
    d.show();
    // The dialog is shown and exposed, so the layout has set real widths before anything is
    // measured.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto *ip = d.findChild<QLineEditIP *>(QStringLiteral("lineEdit_net"));
    // The field's font is kept between 7 and 12 points.
    QVERIFY(ip->font().pointSize() >= 7);
    QVERIFY(ip->font().pointSize() <= 12);
    ip->setAddressText(QStringLiteral("255.255.255.255"));
    // The widest address is put in the field and the cursor moved to the end, so the field scrolls
    // as far as it can.
    ip->end(false);
    // repaint() applies the scroll before cursorPositionAt measures it.
    ip->repaint();
    // Scrolled to its end, the field still shows the first digit at its start.
    QCOMPARE(ip->cursorPositionAt(QPoint(ip->contentsRect().left() + 3, ip->height() / 2)), 0);
    // The caption ends to the left of the address field, so the two do not overlap.
    QVERIFY(label->geometry().right() < ip->geometry().left());
}

QTEST_MAIN(TestPanels)
#include "tst_mainwindow_panels.moc"
