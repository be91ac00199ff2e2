// The exit question: No keeps the window and sends nothing; Yes closes it and
// queues the disconnect command, which leaves the serial port before the link
// worker stops; and a window destroyed with an open link stops its worker
// cleanly.

#include "apptestsupport.h"
#include "fakedevice.h"

#include <QCloseEvent>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

using Access = MainWindowTestAccess;

namespace {

const QByteArray kDisconnect("\xF0\x00", 2);
const QByteArray kModelQuery("\xFF\xF7", 2);

} // namespace

class TestMainWindowExit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void answer_data();
    void answer();
    void yesSendsDisconnectOverThePort();
    void destroyWithOpenLink();

private:
    // Opens the fake device's port through the window's worker.
    bool openLink(MainWindow *w, FakeDevice *device);

    QTemporaryDir tmp;
    QString startDir;
};

void TestMainWindowExit::initTestCase()
{
    AppTest::installConnectWatch();
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(tmp.isValid());
    startDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(tmp.path()));
}

void TestMainWindowExit::init()
{
    AppTest::resetProcessState();
    AppTest::connectWarnings().clear();
}

void TestMainWindowExit::cleanup()
{
    AppTest::resetProcessState();
    QVERIFY2(AppTest::connectWarnings().isEmpty(), qPrintable(AppTest::connectWarnings().join('\n')));
}

bool TestMainWindowExit::openLink(MainWindow *w, FakeDevice *device)
{
    if (!device->start())
        return false;
    QSignalSpy state(Access::worker(w), SIGNAL(sigConnectState(QString)));
    emit w->CommunicationStart(device->portName());
    if (!state.wait(5000) || state.first().first().toString() != QLatin1String("COM_FINISH"))
        return false;
    return linkConnected.load();
}

void TestMainWindowExit::answer_data()
{
    QTest::addColumn<int>("button");      // answer given, or -1 to close the box unanswered
    QTest::addColumn<bool>("linkOpen");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("queued");

    QTest::newRow("no, link closed") << int(QMessageBox::No) << false << false << false;
    QTest::newRow("no, link open") << int(QMessageBox::No) << true << false << false;
    QTest::newRow("unanswered") << -1 << true << false << false;
    QTest::newRow("yes, link closed") << int(QMessageBox::Yes) << false << true << false;
    QTest::newRow("yes, link open") << int(QMessageBox::Yes) << true << true << true;
}

void TestMainWindowExit::answer()
{
    QFETCH(int, button);
    QFETCH(bool, linkOpen);
    QFETCH(bool, closes);
    QFETCH(bool, queued);

    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // No port behind the open flag: the worker sends nothing, the queue stays ours.
    AppTest::setLinkOpen(linkOpen);

    QString question;
    if (button < 0) {
        QTimer::singleShot(50, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->reject();
        });
    } else {
        AppTest::answerNextBox(QMessageBox::StandardButton(button), &question);
    }
    const bool closed = w.close();

    QCOMPARE(closed, closes);
    QCOMPARE(w.isVisible(), !closes);
    if (button >= 0)
        QCOMPARE(question, QStringLiteral("是否要退出程序？"));
    const QList<QByteArray> payloads = AppTest::queuedPayloads();
    QCOMPARE(payloads.size(), queued ? 1 : 0);
    if (queued)
        QCOMPARE(payloads.first(), kDisconnect);
}

// Yes with a device connected: the disconnect command reaches the device, and
// the worker has stopped (link closed, queues empty) once the window is gone.
void TestMainWindowExit::yesSendsDisconnectOverThePort()
{
    FakeDevice device;
    auto *w = new MainWindow;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    if (!openLink(w, &device)) {
        delete w;
        QSKIP("no pseudo-terminal for the fake device");
    }
    // An opened port is asked for the device's model first; the device
    // acknowledges but does not answer, so the disconnect command follows it
    // and nothing else goes out.
    device.setAnswer(kModelQuery, {});
    AppTest::answerNextBox(QMessageBox::Yes);
    QVERIFY(w->close());
    QVERIFY(!w->isVisible());

    // As main() does after the event loop: the queued frame leaves, then the
    // worker stops. No event loop runs in between.
    w->shutdownLink(1500);
    QVERIFY(Access::worker(w)->isShutDown());
    QVERIFY(!linkConnected.load());
    QVERIFY(AppTest::queuedPayloads().isEmpty());
    delete w;

    QTRY_COMPARE(device.countPayload(kDisconnect), 1);
    QCOMPARE(device.payloads(), (QList<QByteArray>{kModelQuery, kDisconnect}));
}

// A window destroyed while a link is open and frames wait: the destructor
// flushes and stops the worker; nothing runs afterwards.
void TestMainWindowExit::destroyWithOpenLink()
{
    FakeDevice device;
    device.setSilent(true);   // nothing is acknowledged: frames stay queued
    auto *w = new MainWindow;
    if (!openLink(w, &device)) {
        delete w;
        QSKIP("no pseudo-terminal for the fake device");
    }
    for (int i = 0; i < 3; ++i) {
        const quint8 seq = AllData::NextSeq();
        w->WriteData(AllData::AckKey(seq), AllData::BuildFrame(seq, AllData::CMD_GAIN, i));
    }
    QTRY_VERIFY(device.frameCount() >= 1);
    delete w;
    QVERIFY(!linkConnected.load());
    QVERIFY(AppTest::queuedPayloads().isEmpty());
    // Every waiting frame was written out on the way down.
    QTRY_VERIFY(device.frameCount() >= 3);
    // The event loop still runs without the window or its worker.
    QTest::qWait(50);
}

QTEST_MAIN(TestMainWindowExit)
#include "tst_mainwindow_exit.moc"
