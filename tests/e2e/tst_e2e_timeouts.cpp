// The link's time-outs end to end, against the fake device: a device that
// stops acknowledging (during the handshake, and while a disconnect waits),
// and disconnect clicks the device never answers. Each case waits out a real
// watch of the panel (time-out about 2.6 s, disconnect fallback 3 s).

#include "e2esupport.h"

#include "dlevelbar.h"

#include <QToolButton>

using namespace E2E;
using Access = MainWindowTestAccess;

namespace {

const QString kTimeout = QStringLiteral("通信超时，请检查相应的接口!");

} // namespace

class TestE2ETimeouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void silentDevice_data();
    void silentDevice();
    void disconnectUnanswered_data();
    void disconnectUnanswered();
};

void TestE2ETimeouts::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestE2ETimeouts::silentDevice_data()
{
    QTest::addColumn<bool>("duringHandshake");
    QTest::newRow("during the handshake") << true;
    QTest::newRow("while a disconnect waits") << false;
}

// No acknowledgement: one message however often the worker reports, the link
// closed, and a new connection that no earlier timer disturbs.
void TestE2ETimeouts::silentDevice()
{
    QFETCH(bool, duringHandshake);

    Rig rig;
    if (!rig.start())
        QSKIP("no pseudo-terminal for the fake device");
    MainWindow *w = rig.w;

    QElapsedTimer sinceDisconnectClick;
    if (duringHandshake) {
        rig.device.setSilent(true);
        rig.pressConnect();
        QTRY_COMPARE(rig.device.payloads(), QList<QByteArray>{kModelQuery});
    } else {
        rig.device.setLevels(bytes({60, 60, 60, 60, 60, 60, 60, 60}));
        QVERIFY(rig.connectFully());
        QTRY_COMPARE(meter(rig, 2), 60);
        rig.device.setSilent(true);
        rig.pressConnect();   // disconnect: the fallback close is armed
        sinceDisconnectClick.start();
        QVERIFY(Access::closeTimer(w)->isActive());
        // The worker's time-out (about 2.6 s) would race the 3 s coarse
        // fallback, which may fire from 2.85 s on: the fallback is pushed far
        // out, still armed, so the time-out comes first and must stop it.
        Access::closeTimer(w)->start(60000);
    }

    // The worker repeats its report every tick until the link is closed;
    // reports that come while the message is up show nothing more.
    rig.boxes.holdMs = 150;
    rig.boxes.onShown = [w](QMessageBox *box) {
        if (box->text() != kTimeout)
            return;
        for (int i = 0; i < 3; ++i)
            QMetaObject::invokeMethod(w, "CommunicationCheckout", Qt::QueuedConnection, Q_ARG(int, -1));
    };
    QTRY_COMPARE_WITH_TIMEOUT(rig.boxes.count(kTimeout), 1, 8000);
    QTRY_VERIFY(!linkOpen());
    QCoreApplication::processEvents();
    QCOMPARE(rig.boxes.count(kTimeout), 1);
    verifyDisconnectedLook(rig);
    QCOMPARE(meter(rig, 2), 0);
    QVERIFY(!Access::closeTimer(w)->isActive());
    rig.boxes.holdMs = 0;

    // A new link right away: it is not closed by any timer of the old one.
    rig.device.setSilent(false);
    QVERIFY(rig.connectFully());
    if (!duringHandshake) {
        const int rest = 3000 - int(sinceDisconnectClick.elapsed()) + 300;
        if (rest > 0)
            QTest::qWait(rest);   // past the old link's first fallback time
    }
    QVERIFY(linkOpen());
    QVERIFY(rig.connected());
    QCOMPARE(rig.boxes.count(kTimeout), 1);
}

void TestE2ETimeouts::disconnectUnanswered_data()
{
    QTest::addColumn<int>("presses");
    QTest::newRow("one press") << 1;
    QTest::newRow("a second press a second later") << 2;
}

// The device acknowledges the disconnect command but never answers it: the
// link closes three seconds after the click; a second press while the device
// is still marked connected restarts the count, so the link closes three
// seconds after the last press. The completion leaves the disconnected look,
// zero meters and a stopped close timer.
void TestE2ETimeouts::disconnectUnanswered()
{
    QFETCH(int, presses);

    Rig rig;
    if (!rig.start())
        QSKIP("no pseudo-terminal for the fake device");
    MainWindow *w = rig.w;
    rig.device.setAnswer(kDisconnect, {});
    rig.device.setLevels(bytes({90, 90, 90, 90, 90, 90, 90, 90}));
    QVERIFY(rig.connectFully());
    QTRY_COMPARE(meter(rig, 7), 90);

    auto *button = rig.child<QToolButton>("toolButton_connect");
    QElapsedTimer sinceClick;
    for (int press = 1; press <= presses; ++press) {
        if (press > 1)
            QTest::qWait(1000);   // the gap between the presses is what is tested
        QVERIFY(linkOpen());
        button->click();
        sinceClick.start();
        QVERIFY(Access::closeTimer(w)->isActive());
        QTRY_COMPARE(rig.device.countPayload(kDisconnect), press);
        QTRY_VERIFY(queueEmpty());          // acknowledged
        QVERIFY(linkOpen());                // but not answered
        QCOMPARE(rig.text("toolButton_connect"), QStringLiteral("断开"));
    }

    QTRY_VERIFY_WITH_TIMEOUT(!linkOpen(), 6000);
    // A coarse timer: it may fire up to 5 % early.
    QVERIFY2(sinceClick.elapsed() >= 2800, qPrintable(QString::number(sinceClick.elapsed())));
    verifyDisconnectedLook(rig);
    QVERIFY(!Access::closeTimer(w)->isActive());
    QVERIFY(sameIcon(button->icon(), QStringLiteral(":/new/prefix1/image/Disconnect.png")));
    QTRY_COMPARE(meter(rig, 7), 0);
    QCOMPARE(rig.boxes.texts, QStringList{kDataComplete});
}

QTEST_MAIN(TestE2ETimeouts)
#include "tst_e2e_timeouts.moc"
