// The main window's deferred actions end to end, against the fake device: the
// window comes back three seconds after a connect click while the handshake
// is still held (the link worker polled by hand, so the device's answer waits
// unread for exactly as long as the test wants), and the two single shots
// never run once the window is gone. The disconnect completion's timing is
// tested with the link's other time-outs.

#include "e2esupport.h"

#include <QToolButton>

using namespace E2E;
using Access = MainWindowTestAccess;

class TestE2EDeferred : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void reenableWhileHandshakeHeld();
    void singleShotsDroppedWithWindow_data();
    void singleShotsDroppedWithWindow();
};

void TestE2EDeferred::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

// The worker reads nothing while it is not ticked: the device's model answer
// waits, the handshake stands still, and the window is enabled again three
// seconds after the click all the same, without a message. Polling resumed,
// the handshake runs to its end in the enabled window.
void TestE2EDeferred::reenableWhileHandshakeHeld()
{
    Rig rig;
    if (!rig.start())
        QSKIP("no pseudo-terminal for the fake device");
    MainWindow *w = rig.w;
    CommunicationThread *worker = Access::worker(w);
    worker->setManualPolling(true);

    QElapsedTimer sinceClick;
    QTest::mouseClick(rig.child<QToolButton>("toolButton_connect"), Qt::LeftButton);
    sinceClick.start();
    QVERIFY(!w->isEnabled());
    QTRY_COMPARE(rig.device.payloads(), QList<QByteArray>{kModelQuery});
    QVERIFY(!w->isEnabled());

    QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled(), 5000);
    // A coarse timer: it may fire up to 5 % early.
    QVERIFY2(sinceClick.elapsed() >= 2800, qPrintable(QString::number(sinceClick.elapsed())));
    QCOMPARE(rig.device.payloads(), QList<QByteArray>{kModelQuery});   // held: nothing read
    QVERIFY(!rig.connected());
    QVERIFY(linkOpen());
    QCOMPARE(rig.text("label_connectFlag"), QStringLiteral("(串口-%1)").arg(rig.device.portName()));
    QVERIFY(rig.boxes.texts.isEmpty());

    worker->setManualPolling(false);
    QTRY_COMPARE_WITH_TIMEOUT(rig.boxes.count(kDataComplete), 1, 20000);
    QTRY_VERIFY(rig.connected() && rig.heartbeatRunning());
    QVERIFY(w->isEnabled());
    QCOMPARE(rig.text("toolButton_connect"), QStringLiteral("断开"));
}

void TestE2EDeferred::singleShotsDroppedWithWindow_data()
{
    QTest::addColumn<bool>("afterLoss");   // the close after a lost heartbeat, else the re-enable
    QTest::addColumn<int>("dueMs");
    QTest::newRow("re-enable after a connect click") << false << 3000;
    QTest::newRow("link close after a lost heartbeat") << true << 1000;
}

// A single shot armed by the window is dropped with it: once the window is
// destroyed, its due time passes and nothing runs (the sanitizer build would
// report a use of the freed window).
void TestE2EDeferred::singleShotsDroppedWithWindow()
{
    QFETCH(bool, afterLoss);
    QFETCH(int, dueMs);

    Rig rig;
    if (!rig.start())
        QSKIP("no pseudo-terminal for the fake device");
    MainWindow *w = rig.w;
    if (afterLoss) {
        QVERIFY(rig.connectFully());
        // Heartbeat ticks without level frames: the first that finds none
        // shows the message, which the watcher answers, and arms the close.
        rig.device.setLevelStream(false);
        QTRY_VERIFY(!rig.device.levelStreamOn());
        for (int tick = 0; tick < 2 && rig.boxes.count(kLost) == 0; ++tick)
            w->onHeartbeat();
        QCOMPARE(rig.boxes.count(kLost), 1);
        QVERIFY(linkOpen());
    } else {
        rig.pressConnect();
        QVERIFY(!w->isEnabled());
        QTRY_VERIFY(linkOpen());
    }
    delete w;
    rig.w = nullptr;
    QVERIFY(!linkOpen());

    QTest::qWait(dueMs + 300);   // past the due time; nothing may run
    QVERIFY(!linkOpen());
    QCOMPARE(rig.boxes.texts.count(kLost), afterLoss ? 1 : 0);
}

QTEST_MAIN(TestE2EDeferred)
#include "tst_e2e_deferred.moc"
