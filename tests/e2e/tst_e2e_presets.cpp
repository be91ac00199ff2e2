// The device's own presets end to end, against the fake device: a recall the
// device answers with its whole set (at once, and four seconds later, longer
// than a heartbeat period without level frames), a recall it never answers,
// and a store whose frame goes out while its message is still up.

#include "e2esupport.h"

#include "dslider.h"

#include <QAction>

using namespace E2E;
using Access = MainWindowTestAccess;

namespace {

const QByteArray kLevelsOff = bytes({0xF5, 0x00});

QByteArray recallFrame(int n)
{
    return bytes({code(AllData::CMD_PRESET), 1, n});
}

QByteArray storeFrame(int n)
{
    return bytes({code(AllData::CMD_PRESET), 0, n});
}

// The device's preset 5: the test block with input A's gain and output 3's
// delay changed.
QByteArray presetFive()
{
    QByteArray b = parameterBlock();
    b[inputAt(0)] = char(77);
    put16(b, outputAt(2) + 59, 321);
    return b;
}

} // namespace

class TestE2EPresets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void recallAnswered_data();
    void recallAnswered();
    void recallUnanswered();
    void storeGoesOutUnderItsMessage();
};

void TestE2EPresets::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestE2EPresets::recallAnswered_data()
{
    QTest::addColumn<int>("answerDelay");   // ms from the recall's acknowledgement to the whole set
    QTest::newRow("answered at once") << 0;
    QTest::newRow("answered after four seconds") << 4000;
}

// Level stream off, recall; the device's whole set refreshes the page, the
// level stream comes back and the window is enabled. While the device takes
// its time the heartbeat leaves the link alone, however many ticks pass.
void TestE2EPresets::recallAnswered()
{
    QFETCH(int, answerDelay);

    Rig rig;
    if (!rig.start())
        QSKIP("no pseudo-terminal for the fake device");
    MainWindow *w = rig.w;
    rig.device.setFullData(parameterBlock(), 0, 1);
    rig.device.setPreset(5, presetFive());
    rig.device.setRecallDelay(answerDelay);
    QElapsedTimer sinceConnect;
    sinceConnect.start();
    QVERIFY(rig.connectFully());
    // The connect click enables the window three seconds later whatever
    // happens meanwhile; the recall comes after that.
    const int reenable = 3300 - int(sinceConnect.elapsed());
    if (reenable > 0)
        QTest::qWait(reenable);
    QCOMPARE(AllData::inputParams[0].gain, 40);
    QTRY_VERIFY(rig.device.levelStreamOn());
    const int mark = rig.device.payloads().size();

    QElapsedTimer sinceRecall;
    Access::loadAction(w, 4)->trigger();
    sinceRecall.start();
    QVERIFY(!w->isEnabled());
    QCOMPARE(AllData::presetIndex, 5);
    QVERIFY(Access::loadAction(w, 4)->isChecked());
    QTRY_COMPARE(rig.payloadsFrom(mark), (QList<QByteArray>{kLevelsOff, recallFrame(5)}));
    rig.device.setLevels(bytes({65, 65, 65, 65, 65, 65, 65, 65}));   // levels after the recall

    if (answerDelay > 0) {
        QTRY_VERIFY(queueEmpty());   // the recall is acknowledged; its answer is due later
        QVERIFY(!rig.device.levelStreamOn());
        // Two ticks in a row without a level frame between them.
        w->onHeartbeat();
        w->onHeartbeat();
        QVERIFY(rig.connected());
        QVERIFY(linkOpen());
        QVERIFY(rig.heartbeatRunning());
        QVERIFY(!w->isEnabled());
        QCOMPARE(rig.boxes.count(kLost), 0);
    }

    QTRY_COMPARE_WITH_TIMEOUT(rig.boxes.count(kDataComplete), 2, answerDelay + 5000);
    QVERIFY(sinceRecall.elapsed() >= answerDelay);
    QTRY_VERIFY(w->isEnabled());
    QTRY_VERIFY(rig.device.levelStreamOn());
    QCOMPARE(rig.payloadsFrom(mark), (QList<QByteArray>{kLevelsOff, recallFrame(5), kLevelsOn}));
    QCOMPARE(AllData::inputParams[0].gain, 77);
    QCOMPARE(AllData::outputParams[2].delay, 321);
    QCOMPARE(w->gainSlider(0)->value(), 77);
    QCOMPARE(rig.text("label_Delay3"), QStringLiteral("32.1"));
    QCOMPARE(AllData::presetIndex, 5);
    QVERIFY(Access::loadAction(w, 4)->isChecked());
    QVERIFY(!Access::recallTimer(w)->isActive());
    QVERIFY(rig.connected());
    QVERIFY(linkOpen());
    QVERIFY(rig.heartbeatRunning());
    // The level stream feeds the heartbeat again.
    QTRY_COMPARE(meter(rig, 1), 65);
    QCOMPARE(rig.boxes.texts, (QStringList{kDataComplete, kDataComplete}));
}

// The device acknowledges the recall and never sends the set: once the wait's
// bound has passed since the recall, the operator gets the connection error
// and an enabled window, and the link closes as after a lost heartbeat.
void TestE2EPresets::recallUnanswered()
{
    Rig rig;
    if (!rig.start())
        QSKIP("no pseudo-terminal for the fake device");
    MainWindow *w = rig.w;
    rig.device.setAnswer(recallFrame(3), {});
    rig.device.setAnswer(kDisconnect, {});
    QVERIFY(rig.connectFully());
    QCOMPARE(Access::recallWaitMs(w), 10000);
    // Shortened for the test: the bound is a number, the path is the same.
    Access::recallWaitMs(w) = 1500;

    QElapsedTimer sinceRecall;
    Access::loadAction(w, 2)->trigger();
    sinceRecall.start();
    QVERIFY(!w->isEnabled());
    QVERIFY(Access::recallTimer(w)->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(rig.boxes.count(kLost), 1, 6000);
    // A coarse timer: it may fire up to 5 % early.
    QVERIFY2(sinceRecall.elapsed() >= 1400, qPrintable(QString::number(sinceRecall.elapsed())));
    QVERIFY(w->isEnabled());
    QTRY_COMPARE(rig.device.countPayload(kDisconnect), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!linkOpen(), 4000);
    verifyDisconnectedLook(rig);
    QVERIFY(!Access::recallTimer(w)->isActive());
    QCOMPARE(rig.boxes.texts, (QStringList{kDataComplete, kLost}));
}

// Storing preset 2: the store frame reaches the device while the message that
// confirms it is still up; the device keeps its current set as preset 2.
void TestE2EPresets::storeGoesOutUnderItsMessage()
{
    Rig rig;
    if (!rig.start())
        QSKIP("no pseudo-terminal for the fake device");
    MainWindow *w = rig.w;
    rig.device.setFullData(parameterBlock(), 0, 1);
    QVERIFY(rig.connectFully());

    const QString stored = QStringLiteral("保存模式2完成");
    QString title;
    bool receivedUnderBox = false;
    rig.boxes.onShown = [&](QMessageBox *box) {
        if (box->text() == stored)
            title = box->windowTitle();
    };
    // Held up until the device has the frame (at most 5 s).
    rig.boxes.keepOpen = [&](QMessageBox *box) {
        return box->text() == stored && rig.device.countPayload(storeFrame(2)) == 0;
    };
    rig.boxes.onAnswered = [&](const QString &text) {
        if (text == stored)
            receivedUnderBox = rig.device.countPayload(storeFrame(2)) == 1;
    };
    Access::saveAction(w, 1)->trigger();

    QCOMPARE(rig.boxes.texts, (QStringList{kDataComplete, stored}));
    QCOMPARE(title, QStringLiteral("提示"));
    QVERIFY(receivedUnderBox);
    QCOMPARE(rig.device.countPayload(storeFrame(2)), 1);
    QTRY_COMPARE(rig.device.preset(2), parameterBlock());
    QVERIFY(w->isEnabled());
    QCOMPARE(AllData::presetIndex, 1);
}

QTEST_MAIN(TestE2EPresets)
#include "tst_e2e_presets.moc"
