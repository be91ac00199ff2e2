// The heartbeat end to end, against the fake device: level frames that stop
// are noticed by the next heartbeat tick (3 s); the disconnect command goes
// out, the message shows, and the link closes one second after it is
// answered, unless a connect click takes over first.

#include "e2esupport.h"

#include "dlevelbar.h"

using namespace E2E;
using Access = MainWindowTestAccess;

class TestE2EHeartbeat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void levelsStop_data();
    void levelsStop();
};

void TestE2EHeartbeat::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestE2EHeartbeat::levelsStop_data()
{
    QTest::addColumn<bool>("clickAfterBox");
    QTest::newRow("link closes a second after the message") << false;
    QTest::newRow("a connect click takes over") << true;
}

void TestE2EHeartbeat::levelsStop()
{
    QFETCH(bool, clickAfterBox);

    Rig rig;
    if (!rig.start())
        QSKIP("no pseudo-terminal for the fake device");
    MainWindow *w = rig.w;
    rig.device.setAnswer(kLevelsOn, {});     // acknowledged; no level stream starts
    rig.device.setAnswer(kDisconnect, {});   // acknowledged, not answered
    QVERIFY(rig.connectFully());
    w->setLevel(5, 120);

    bool openAtBox = false;
    bool connectedAtBox = true;
    QString labelAtBox;
    rig.boxes.onShown = [&](QMessageBox *box) {
        if (box->text() != kLost)
            return;
        openAtBox = linkOpen();
        connectedAtBox = rig.connected();
        labelAtBox = rig.text("label_connectFlag");
    };

    // The box is answered once the disconnect command has reached the device,
    // as an operator reading it would give the link the time; answered at
    // once on a loaded machine, the click below could close the link before
    // the worker has sent the command.
    rig.boxes.keepOpen = [&](QMessageBox *box) {
        return box->text() == kLost && rig.device.countPayload(kDisconnect) == 0;
    };

    // What must happen within the second after the answer is done from the
    // answer itself, so that a stalled test thread cannot push it past the
    // link's close: the link is still open then, and the connect click (for
    // the second row) comes from a zero-delay timer started at the answer,
    // which runs as soon as the box's loop has returned and the one-second
    // close is armed.
    QElapsedTimer sinceAnswer;
    bool openAtAnswer = false;
    bool clicked = false;
    bool openAtClick = false;
    rig.boxes.onAnswered = [&](const QString &text) {
        if (text != kLost)
            return;
        sinceAnswer.start();
        openAtAnswer = linkOpen();
        if (!clickAfterBox)
            return;
        auto *click = new QTimer(w);
        click->setSingleShot(true);
        QObject::connect(click, &QTimer::timeout, [&, click] {
            openAtClick = linkOpen();
            rig.pressConnect();
            clicked = true;
            click->deleteLater();
        });
        click->start(0);
    };

    QTRY_COMPARE_WITH_TIMEOUT(rig.boxes.count(kLost), 1, 8000);
    QVERIFY(openAtBox);
    QVERIFY(!connectedAtBox);
    QCOMPARE(labelAtBox, QStringLiteral("(未连接)"));
    QVERIFY(openAtAnswer);
    QTRY_COMPARE(rig.device.countPayload(kDisconnect), 1);
    QVERIFY(w->isEnabled());

    if (!clickAfterBox) {
        QTRY_VERIFY_WITH_TIMEOUT(!linkOpen(), 4000);
        QVERIFY(sinceAnswer.elapsed() >= 900);
        verifyDisconnectedLook(rig);
        QTRY_COMPARE(meter(rig, 6), 0);
        QCOMPARE(rig.boxes.texts, (QStringList{kDataComplete, kLost}));
        return;
    }

    // Within the second: the first click closes the lingering link, the second
    // connects; the old link's close does not touch the new one.
    QTRY_VERIFY(clicked);
    QVERIFY(openAtClick);
    QTRY_VERIFY(!linkOpen());
    rig.device.clearAnswer(kLevelsOn);
    QVERIFY(rig.connectFully());
    const int rest = 1000 - int(sinceAnswer.elapsed()) + 300;
    if (rest > 0)
        QTest::qWait(rest);   // past the old link's one-second close
    QVERIFY(linkOpen());
    QVERIFY(rig.connected());
    QCOMPARE(rig.text("toolButton_connect"), QStringLiteral("断开"));
    QCOMPARE(rig.boxes.texts, (QStringList{kDataComplete, kLost, kDataComplete}));
}

QTEST_MAIN(TestE2EHeartbeat)
#include "tst_e2e_heartbeat.moc"
