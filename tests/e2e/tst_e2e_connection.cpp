// The connection sequence end to end: the real main window against the fake
// device on a pseudo-terminal. A fresh connect (frames on the wire, state
// texts, the store and the page filled from the device's block, meters and
// temperatures), the device's later frames (one channel's equaliser,
// temperatures, short frames, a refused model while connected), the failures
// of a connect click, the way out of an unfinished handshake and a disconnect
// click the device answers.

#include "e2esupport.h"

#include "dlevelbar.h"
#include "dslider.h"
#include "windoweq.h"

#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QToolButton>

using namespace E2E;
using Access = MainWindowTestAccess;

namespace {

const QString kNoModel = QStringLiteral("没相应机型!");
const QString kCheckPort = QStringLiteral("请检查相应接口!");
const QString kPortError = QStringLiteral("连接出错，请检查相应的接口、IP地址或端口号!");

const QByteArray kConnect = bytes({0xF0, 0x7F});
const QByteArray kWholeSet = bytes({0xFF, 0xF2, 0x00});

} // namespace

class TestE2EConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void freshConnect_data();
    void freshConnect();
    void framesWhileRunning();
    void connectFailures_data();
    void connectFailures();
    void wayOutOfUnfinishedHandshake();
    void connectClickReenables();
    void disconnectAnswered();
    void linkGoneUnderDataBox();
};

void TestE2EConnection::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestE2EConnection::freshConnect_data()
{
    QTest::addColumn<int>("modeBefore");     // drive mode the panel holds before connecting
    QTest::addColumn<int>("modeByte");       // drive mode in the device's block
    QTest::addColumn<int>("modeAfter");
    QTest::addColumn<QList<QByteArray>>("wire");

    QTest::newRow("100V, echoed")
        << 0 << 2 << 2 << QList<QByteArray>{kModelQuery, kConnect, kWholeSet, bytes({0x3F, 0x02}), kLevelsOn};
    QTest::newRow("unknown mode, kept")
        << 1 << 7 << 1 << QList<QByteArray>{kModelQuery, kConnect, kWholeSet, kLevelsOn};
}

void TestE2EConnection::freshConnect()
{
    QFETCH(int, modeBefore);
    QFETCH(int, modeByte);
    QFETCH(int, modeAfter);
    QFETCH(QList<QByteArray>, wire);

    Rig rig;
    if (!rig.start())
        QSKIP("no pseudo-terminal for the fake device");
    MainWindow *w = rig.w;
    if (modeBefore != 0) {
        AllData::driveMode = modeBefore;
        w->refreshAll();   // the selector shows it (nothing is sent: no link)
        AllData::seqCounter = 0;
    }
    rig.device.setFullData(parameterBlock(), quint8(modeByte), 3);
    rig.device.setLevels(bytes({255, 0, 80, 160, 10, 20, 30, 40}));
    rig.device.setTemperatures(bytes({79, 80, 200, 28}));

    QCOMPARE(rig.text("label_connectFlag"), QStringLiteral("(未连接)"));
    auto *button = rig.child<QToolButton>("toolButton_connect");
    button->click();
    QVERIFY(!w->isEnabled());   // until the parameter set has been loaded

    QTRY_VERIFY_WITH_TIMEOUT(rig.heartbeatRunning(), 8000);
    QCOMPARE(rig.boxes.texts, QStringList{kDataComplete});
    QVERIFY(rig.connected());
    QVERIFY(w->isEnabled());

    // Exactly these frames, numbered from 1, and the device's frames acknowledged.
    QTRY_COMPARE(rig.device.payloads(), wire);
    const QList<FakeDevice::Frame> frames = rig.device.frames();
    for (int i = 0; i < frames.size(); ++i) {
        QCOMPARE(int(frames.at(i).seq), i + 1);
        QVERIFY(frames.at(i).checksumOk);
    }
    QTRY_VERIFY(rig.device.acks().size() >= 3);
    QCOMPARE(rig.device.acks().mid(0, 3), (QList<quint8>{1, 2, 3}));

    // Connection-state look.
    QCOMPARE(rig.text("label_connectFlag"), QStringLiteral("(串口-%1)").arg(rig.device.portName()));
    QCOMPARE(button->text(), QStringLiteral("断开"));
    QVERIFY(sameIcon(button->icon(), QStringLiteral(":/new/prefix1/image/connect.png")));

    // The store and the page follow the device's block.
    QCOMPARE(AllData::inputParams[0].gain, 40);
    QCOMPARE(AllData::inputParams[2].mute, 1);
    QCOMPARE(AllData::inputParams[3].phase, 1);
    QCOMPARE(AllData::inputParams[1].gateRelease, quint8(30));
    QCOMPARE(AllData::inputParams[1].eq.freq[8], 901);
    QCOMPARE(AllData::outputParams[1].delay, 124);
    QCOMPARE(AllData::outputParams[2].route[2], 1);
    QCOMPARE(AllData::outputParams[3].comp[3], 70);
    QCOMPARE(AllData::presetIndex, 3);
    QCOMPARE(AllData::driveMode, modeAfter);
    QCOMPARE(rig.child<QComboBox>("comboBox")->currentIndex(), modeAfter);
    QCOMPARE(rig.text("label_Gain1"), QStringLiteral("-30dB"));
    QCOMPARE(w->gainSlider(0)->value(), 40);
    QCOMPARE(rig.text("label_Gain5"), QStringLiteral("-10dB"));
    QCOMPARE(rig.text("label_Delay2"), QStringLiteral("12.4"));
    QVERIFY(!rig.child<QWidget>("toolButton_MUTE3")->styleSheet().isEmpty());
    QVERIFY(rig.child<QWidget>("toolButton_MUTE1")->styleSheet().isEmpty());
    QCOMPARE(rig.text("label_titleA"), QStringLiteral("INPUT A(180°)"));
    QCOMPARE(rig.text("label_titleB"), QStringLiteral("INPUT B(0°)"));
    QVERIFY(AppTest::sameEq(w->findChild<WindowEQ *>()->getEqBlock(), AllData::inputParams[0].eq));
    const bool bdEnabled = modeAfter != 2;
    QCOMPARE(rig.child<QWidget>("frame_inputB")->isEnabled(), bdEnabled);
    QCOMPARE(rig.child<QWidget>("frame_inputB_3")->isEnabled(), bdEnabled);
    QVERIFY(rig.child<QWidget>("frame_inputB_2")->isEnabled());
    QCOMPARE(w->findChild<WindowEQ *>()->findChild<QWidget *>(QStringLiteral("pushButton_IN2"))->isEnabled(),
             bdEnabled);

    // Level frames: 255 shows full, temperatures from 80 on are red.
    QTRY_COMPARE(meter(rig, 1), 160);
    QCOMPARE(meter(rig, 2), 0);
    QCOMPARE(meter(rig, 3), 80);
    QCOMPARE(meter(rig, 8), 40);
    QVERIFY(rig.child<QWidget>("label_color_CH1")->styleSheet().contains(QLatin1String("green.png")));
    QVERIFY(rig.child<QWidget>("label_color_CH2")->styleSheet().contains(QLatin1String("red.png")));
    QCOMPARE(rig.text("label_TEMP_CH1"), QStringLiteral("79℃"));
    QCOMPARE(rig.text("label_TEMP_CH3"), QStringLiteral("200℃"));
    QCOMPARE(AllData::inputParams[3].temperature, 28);

    // The meters keep following the stream.
    rig.device.setLevels(bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    rig.device.setTemperatures(bytes({90, 10, 10, 10}));
    QTRY_COMPARE(meter(rig, 1), 1);
    QTRY_COMPARE(rig.text("label_TEMP_CH1"), QStringLiteral("90℃"));
    QCOMPARE(meter(rig, 8), 8);
    QVERIFY(rig.child<QWidget>("label_color_CH1")->styleSheet().contains(QLatin1String("red.png")));
    QVERIFY(rig.child<QWidget>("label_color_CH2")->styleSheet().contains(QLatin1String("green.png")));

    // Nothing more than the handshake went out.
    QCOMPARE(rig.device.payloads(), wire);
    QCOMPARE(rig.boxes.texts, QStringList{kDataComplete});
}

// The device's frames while running; short frames are ignored whole; a refused
// model closes the link and the next click connects again.
void TestE2EConnection::framesWhileRunning()
{
    Rig rig;
    if (!rig.start())
        QSKIP("no pseudo-terminal for the fake device");
    MainWindow *w = rig.w;
    WindowEQ *eqPage = w->findChild<WindowEQ *>();
    rig.device.setFullData(parameterBlock(), 0, 1);
    QVERIFY(rig.connectFully());
    QCOMPARE(AllData::currentChannel, 0);   // the equaliser page holds input A

    // One channel's bands: input A is the channel shown, so the page reloads.
    rig.device.sendFrame(channelEqPayload(0, 1));
    QTRY_COMPARE(AllData::inputParams[0].eq.gain[0], 111);
    const EQ_Param &a = AllData::inputParams[0].eq;
    QCOMPARE(a.gain[8], 119);
    QCOMPARE(a.q[4], 24);
    QCOMPARE(a.freq[0], 1001);
    QCOMPARE(a.freq[8], 9001);
    QCOMPARE(int(a.type[0]), 1);
    QCOMPARE(a.lowCut, 30);          // fields the frame does not carry stay
    QCOMPARE(a.eqSwitch, 127);
    QVERIFY(AppTest::sameEq(eqPage->getEqBlock(), a));

    // Output 2's bands: stored; the page keeps input A.
    rig.device.sendFrame(channelEqPayload(5, 2));
    QTRY_COMPARE(AllData::outputParams[1].eq.freq[1], 2002);
    QCOMPARE(AllData::outputParams[1].eq.highCut, 18011);
    QVERIFY(AppTest::sameEq(eqPage->getEqBlock(), a));

    // Temperatures alone; only the low byte of the field is written.
    AllData::inputParams[1].temperature = 0x1200;
    // Levels stop for the checks below; so does the watch for them.
    Access::heartbeatTimer(w)->stop();
    rig.device.setLevelStream(false);
    rig.device.sendFrame(bytes({0x41, 81, 0x34, 30, 40}));
    QTRY_COMPARE(rig.text("label_TEMP_CH1"), QStringLiteral("81℃"));
    QCOMPARE(AllData::inputParams[1].temperature, 0x1234);
    QVERIFY(rig.child<QWidget>("label_color_CH1")->styleSheet().contains(QLatin1String("red.png")));
    QCOMPARE(rig.text("label_TEMP_CH2"), QStringLiteral("52℃"));

    // Frames the panel cannot use change nothing: a channel out of range, a
    // bad third byte, and every frame too short for its handler.
    w->setLevel(0, 77);
    const Input_Param inputsBefore[4] = {AllData::inputParams[0], AllData::inputParams[1], AllData::inputParams[2],
                                         AllData::inputParams[3]};
    const Output_Param outputsBefore[4] = {AllData::outputParams[0], AllData::outputParams[1],
                                           AllData::outputParams[2], AllData::outputParams[3]};
    const int payloadsBefore = rig.device.payloads().size();
    QByteArray badThird = channelEqPayload(1, 3);
    badThird[3] = char(1);
    rig.device.sendFrame(channelEqPayload(9, 3));
    rig.device.sendFrame(badThird);
    rig.device.sendFrame(channelEqPayload(1, 3).left(40));
    rig.device.sendFrame(bytes({0xF2, 0x00}) + parameterBlock().left(200));
    rig.device.sendFrame(bytes({0xF2, 0x00}) + parameterBlock() + char(0));   // preset number missing
    rig.device.sendFrame(bytes({0xF2, 0xF5, 1, 2, 3, 4, 5}));
    rig.device.sendFrame(bytes({0x41, 99, 99}));
    rig.device.sendFrame(bytes({0xF7, 0x01}));
    rig.device.sendFrame(bytes({0xF1, 0xF0}));
    rig.device.sendFrame(bytes({0xF2}));
    // A good frame behind them shows they have all been dispatched.
    rig.device.sendFrame(channelEqPayload(6, 4));
    QTRY_COMPARE(AllData::outputParams[2].eq.gain[0], 114);
    QCOMPARE(std::memcmp(AllData::inputParams, inputsBefore, sizeof inputsBefore), 0);
    QCOMPARE(std::memcmp(&AllData::outputParams[0], &outputsBefore[0], sizeof(Output_Param)), 0);
    QCOMPARE(std::memcmp(&AllData::outputParams[1], &outputsBefore[1], sizeof(Output_Param)), 0);
    QCOMPARE(std::memcmp(&AllData::outputParams[3], &outputsBefore[3], sizeof(Output_Param)), 0);
    QCOMPARE(meter(rig, 1), 77);
    QCOMPARE(rig.boxes.texts, QStringList{kDataComplete});
    QVERIFY(rig.connected());
    QVERIFY(linkOpen());
    QCOMPARE(rig.device.payloads().size(), payloadsBefore);   // nothing was sent for them

    // A refused model while connected: message, disconnected, link closed ...
    rig.device.setLevelStream(true);
    Access::heartbeatTimer(w)->start();
    rig.device.sendFrame(bytes({0xF7, 0x01, 0x02}));
    QTRY_COMPARE(rig.boxes.count(kNoModel), 1);
    QTRY_VERIFY(!linkOpen());
    QVERIFY(!rig.connected());
    QVERIFY(!rig.heartbeatRunning());
    QCOMPARE(rig.text("label_connectFlag"), QStringLiteral("(未连接)"));
    QCOMPARE(rig.text("toolButton_connect"), QStringLiteral("连接"));
    QVERIFY(w->isEnabled());

    // ... and the next click connects again.
    QVERIFY(rig.connectFully());
    QVERIFY(linkOpen());
}

enum PortSetup {
    DeviceOnly,       // the fake device's port
    NoneMatching,     // ports whose descriptions match neither needle
    FirstFails,       // a port that cannot be opened, then the device's
    AllFail,          // two ports that cannot be opened
};

void TestE2EConnection::connectFailures_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<int>("connectState");
    QTest::addColumn<QString>("box");            // empty: none but the data-complete box
    QTest::addColumn<int>("starts");             // ports the worker was asked to open
    QTest::addColumn<QList<QByteArray>>("wire");
    QTest::addColumn<bool>("connectedAfter");

    QTest::newRow("model refused") << int(DeviceOnly) << bytes({1, 2}) << 0x7F << kNoModel << 1
                                   << QList<QByteArray>{kModelQuery} << false;
    QTest::newRow("connect refused") << int(DeviceOnly) << bytes({1, 1}) << 0x00 << QString() << 1
                                     << QList<QByteArray>{kModelQuery, kConnect} << false;
    QTest::newRow("no port") << int(NoneMatching) << bytes({1, 1}) << 0x7F << kCheckPort << 0
                             << QList<QByteArray>{} << false;
    QTest::newRow("every port fails") << int(AllFail) << bytes({1, 1}) << 0x7F << kPortError << 2
                                      << QList<QByteArray>{} << false;
    QTest::newRow("first port fails, second opens")
        << int(FirstFails) << bytes({1, 1}) << 0x7F << kDataComplete << 2
        << QList<QByteArray>{kModelQuery, kConnect, kWholeSet, kLevelsOn} << true;
}

void TestE2EConnection::connectFailures()
{
    QFETCH(int, setup);
    QFETCH(QByteArray, model);
    QFETCH(int, connectState);
    QFETCH(QString, box);
    QFETCH(int, starts);
    QFETCH(QList<QByteArray>, wire);
    QFETCH(bool, connectedAfter);

    Rig rig;
    if (!rig.start())
        QSKIP("no pseudo-terminal for the fake device");
    MainWindow *w = rig.w;
    const PortEntry devicePort = rig.ports.list.first();
    const QString missing1 = QStringLiteral("/dev/e2e-no-such-port-1");
    const QString missing2 = QStringLiteral("/dev/e2e-no-such-port-2");
    switch (setup) {
    case NoneMatching:
        // Case-sensitive: "ch340" and "port" do not count.
        rig.ports.list = {{QStringLiteral("ttyS0"), QStringLiteral("n/a")},
                          {devicePort.name, QStringLiteral("usb-serial ch340 port")}};
        break;
    case FirstFails:
        rig.ports.list = {{QStringLiteral("ttyS1"), QStringLiteral("Bluetooth serial")},
                          {missing1, QStringLiteral("USB-SERIAL CH340 (x)")},
                          {devicePort.name, QStringLiteral("Virtual Port")}};
        break;
    case AllFail:
        rig.ports.list = {{missing1, QStringLiteral("USB-SERIAL CH340 (x)")},
                          {missing2, QStringLiteral("Communications Port")}};
        break;
    default:
        break;
    }
    rig.device.setModel(model);
    rig.device.setConnectState(quint8(connectState));

    QSignalSpy startSpy(w, SIGNAL(CommunicationStart(QString)));
    rig.pressConnect();

    if (connectedAfter) {
        QTRY_VERIFY_WITH_TIMEOUT(rig.heartbeatRunning(), 8000);
    } else if (!box.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(rig.boxes.count(box), 1, 8000);
    } else {
        QTRY_COMPARE(rig.device.payloads(), wire);
        QTRY_VERIFY(!linkOpen());
    }

    QCOMPARE(rig.boxes.texts, box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(rig.device.payloads(), wire);
    QCOMPARE(startSpy.count(), starts);
    if (setup == FirstFails || setup == AllFail)
        QCOMPARE(startSpy.at(0).at(0).toString(), missing1);
    if (setup == FirstFails)
        QCOMPARE(startSpy.at(1).at(0).toString(), devicePort.name);
    QVERIFY(Access::portList(w).isEmpty());
    QCOMPARE(rig.connected(), connectedAfter);
    QTRY_COMPARE(linkOpen(), connectedAfter);
    QVERIFY(w->isEnabled());
    if (connectedAfter) {
        QCOMPARE(rig.text("label_connectFlag"), QStringLiteral("(串口-%1)").arg(devicePort.name));
        QCOMPARE(rig.text("toolButton_connect"), QStringLiteral("断开"));
    } else {
        QCOMPARE(rig.text("label_connectFlag"), QStringLiteral("(未连接)"));
        QCOMPARE(rig.text("toolButton_connect"), QStringLiteral("连接"));
        QVERIFY(sameIcon(rig.child<QToolButton>("toolButton_connect")->icon(),
                         QStringLiteral(":/new/prefix1/image/Disconnect.png")));
        QVERIFY(!rig.heartbeatRunning());
    }
}

// A port open whose device never names its model: a click closes the link,
// and the next click connects.
void TestE2EConnection::wayOutOfUnfinishedHandshake()
{
    Rig rig;
    if (!rig.start())
        QSKIP("no pseudo-terminal for the fake device");
    MainWindow *w = rig.w;
    rig.device.setAnswer(kModelQuery, {});   // acknowledged, never answered

    rig.pressConnect();
    QTRY_COMPARE(rig.text("label_connectFlag"), QStringLiteral("(串口-%1)").arg(rig.device.portName()));
    QTRY_COMPARE(rig.device.payloads(), QList<QByteArray>{kModelQuery});
    QTRY_VERIFY(queueEmpty());   // acknowledged: nothing in flight, no time-out coming
    QVERIFY(!rig.connected());
    QVERIFY(linkOpen());

    rig.pressConnect();
    QTRY_VERIFY(!linkOpen());
    QCOMPARE(rig.text("label_connectFlag"), QStringLiteral("(未连接)"));
    QCOMPARE(rig.text("toolButton_connect"), QStringLiteral("连接"));
    QVERIFY(w->isEnabled());
    QVERIFY(rig.boxes.texts.isEmpty());

    rig.device.clearAnswer(kModelQuery);
    QVERIFY(rig.connectFully());
    QCOMPARE(rig.device.payloads().mid(1),
             (QList<QByteArray>{kModelQuery, kConnect, kWholeSet, kLevelsOn}));
}

// A real click on the connect button disables the window; while the device
// leaves the handshake hanging (model query acknowledged, never answered) the
// window comes back by itself three seconds later, without a message, and a
// second click closes the port.
void TestE2EConnection::connectClickReenables()
{
    Rig rig;
    if (!rig.start())
        QSKIP("no pseudo-terminal for the fake device");
    MainWindow *w = rig.w;
    rig.device.setAnswer(kModelQuery, {});
    auto *button = rig.child<QToolButton>("toolButton_connect");

    QElapsedTimer sinceClick;
    QTest::mouseClick(button, Qt::LeftButton);
    sinceClick.start();
    QVERIFY(!w->isEnabled());
    QTRY_COMPARE(rig.device.payloads(), QList<QByteArray>{kModelQuery});
    QTRY_VERIFY(queueEmpty());   // acknowledged: no time-out will enable the window
    QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled(), 4000);
    // A coarse timer: it may fire up to 5 % early.
    QVERIFY2(sinceClick.elapsed() >= 2800, qPrintable(QString::number(sinceClick.elapsed())));
    QVERIFY(linkOpen());
    QVERIFY(!rig.connected());
    QVERIFY(rig.boxes.texts.isEmpty());
    QCOMPARE(rig.text("label_connectFlag"), QStringLiteral("(串口-%1)").arg(rig.device.portName()));

    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(!linkOpen());
    QVERIFY(w->isEnabled());
    QCOMPARE(rig.text("label_connectFlag"), QStringLiteral("(未连接)"));
    QVERIFY(rig.boxes.texts.isEmpty());
}

// A disconnect click the device answers: the link closes at once, not after
// the three-second fallback, and the meters drop to zero.
void TestE2EConnection::disconnectAnswered()
{
    Rig rig;
    if (!rig.start())
        QSKIP("no pseudo-terminal for the fake device");
    MainWindow *w = rig.w;
    rig.device.setLevels(bytes({100, 100, 100, 100, 100, 100, 100, 100}));
    QVERIFY(rig.connectFully());
    QTRY_COMPARE(meter(rig, 4), 100);

    auto *button = rig.child<QToolButton>("toolButton_connect");
    QVERIFY(w->isEnabled());
    button->click();
    QVERIFY(!rig.heartbeatRunning());
    QVERIFY(Access::closeTimer(w)->isActive());

    QTRY_VERIFY(!linkOpen());
    QVERIFY(!Access::closeTimer(w)->isActive());
    QVERIFY(!rig.connected());
    QCOMPARE(rig.device.payloads().last(), kDisconnect);
    QCOMPARE(rig.device.countPayload(kDisconnect), 1);
    QCOMPARE(button->text(), QStringLiteral("连接"));
    QCOMPARE(rig.text("label_connectFlag"), QStringLiteral("(未连接)"));
    QVERIFY(sameIcon(button->icon(), QStringLiteral(":/new/prefix1/image/Disconnect.png")));
    QTRY_COMPARE(meter(rig, 4), 0);
    QCOMPARE(rig.boxes.texts, QStringList{kDataComplete});
    QVERIFY(w->isEnabled());
}

// The device drops the connection while the data-complete message is still
// up: once it is answered, no heartbeat starts for the closed link.
void TestE2EConnection::linkGoneUnderDataBox()
{
    Rig rig;
    if (!rig.start())
        QSKIP("no pseudo-terminal for the fake device");
    rig.boxes.onShown = [&rig](QMessageBox *box) {
        if (box->text() == kDataComplete)
            rig.device.sendFrame(bytes({0xF1, 0xF0, 0x00}));
    };
    rig.boxes.keepOpen = [](QMessageBox *box) { return box->text() == kDataComplete && linkOpen(); };

    rig.pressConnect();
    QTRY_COMPARE_WITH_TIMEOUT(rig.boxes.count(kDataComplete), 1, 8000);
    QVERIFY(!linkOpen());
    QVERIFY(!rig.connected());
    QVERIFY(!rig.heartbeatRunning());
    QVERIFY(rig.w->isEnabled());
    QCOMPARE(rig.text("label_connectFlag"), QStringLiteral("(未连接)"));
    QCOMPARE(rig.text("toolButton_connect"), QStringLiteral("连接"));
}

QTEST_MAIN(TestE2EConnection)
#include "tst_e2e_connection.moc"
