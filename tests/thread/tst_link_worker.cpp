// The link worker over a real serial stack: a QSerialPort on the slave side of
// a pseudo-terminal, the fake device on the master side.

#include "alldata.h"
#include "communicationthread.h"
#include "fakedevice.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <atomic>
#include <ctime>

#include <dirent.h>
#include <unistd.h>

namespace {
QByteArray hx(const char *text) { return QByteArray::fromHex(text); }

// Plays the main window's side of the link: the same signals, connected to the
// worker by signature strings, and the same queueing under queueMutex.
class PanelSide : public QObject
{
    Q_OBJECT
public:
    // Queues a command as the main window does; returns the frame.
    QByteArray send(int index, int a = -1, int b = -1)
    {
        const quint8 seq = AllData::NextSeq();
        const QByteArray frame = AllData::BuildFrame(seq, index, a, b);
        QMutexLocker lock(&queueMutex);
        if (!linkConnected)
            return QByteArray();
        ackQueue.append(AllData::AckKey(seq));
        sendQueue.append(frame);
        emit CommunicationWrite();
        return frame;
    }
    static QByteArray payloadOf(const QByteArray &frame) { return frame.mid(9, frame.size() - 10); }
    static int queued()
    {
        QMutexLocker lock(&queueMutex);
        return sendQueue.size() == ackQueue.size() ? sendQueue.size() : -1;
    }

signals:
    void CommunicationWrite();
    void IoWrite(QByteArray);
    void CommunicationStart(QString);
    void CommunicationClose();
};

// Re-emits the worker's signals in the test's thread. The worker emits in its
// own thread; spies on this object are appended to and read by the test's
// thread only.
class WorkerSignals : public QObject
{
    Q_OBJECT
public:
    explicit WorkerSignals(QObject *worker)
    {
        connect(worker, SIGNAL(CommunicationCheckout(int)), this, SIGNAL(CommunicationCheckout(int)), Qt::QueuedConnection);
        connect(worker, SIGNAL(ReadyRead(QByteArray)), this, SIGNAL(ReadyRead(QByteArray)), Qt::QueuedConnection);
        connect(worker, SIGNAL(sigConnectState(QString)), this, SIGNAL(sigConnectState(QString)), Qt::QueuedConnection);
        connect(worker, SIGNAL(closeLevel()), this, SIGNAL(closeLevel()), Qt::QueuedConnection);
    }

signals:
    void CommunicationCheckout(int);
    void ReadyRead(QByteArray);
    void sigConnectState(QString);
    void closeLevel();
};

// A worker whose serial line cannot be set up, as with an adapter that takes
// no 115200 8N1, while refuse is set.
class LineRefusingWorker : public CommunicationThread
{
public:
    std::atomic<bool> refuse{true};

protected:
    bool configureLine(QSerialPort &port) override
    {
        const bool ok = CommunicationThread::configureLine(port);
        return ok && !refuse;
    }
};

// How many handles of this process are open on the file at path.
int openHandles(const QString &path)
{
    const QByteArray target = path.toLocal8Bit();
    int count = 0;
    DIR *dir = ::opendir("/proc/self/fd");
    if (!dir)
        return -1;
    while (dirent *entry = ::readdir(dir)) {
        char link[512];
        const QByteArray fd = QByteArray("/proc/self/fd/").append(entry->d_name);
        const ssize_t n = ::readlink(fd.constData(), link, sizeof link);
        if (n > 0 && QByteArray(link, int(n)) == target)
            ++count;
    }
    ::closedir(dir);
    return count;
}

// CPU time of the whole process.
qint64 cpuTimeMs()
{
    return qint64(std::clock()) * 1000 / CLOCKS_PER_SEC;
}
} // namespace

class TestLinkWorker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void signatures();
    void openAndFail();
    void oneFrameInFlight();
    void ackByValueWithReplacedHead();
    void silentDeviceTimesOut();
    void closeWithFrameInFlight();
    void ticksWithSilentDevice();
    void ackTickCountsForNextFrame();
    void resendTakesCurrentHead();
    void reopenedLinkSendsAtOnce();
    void newPortWithFrameInFlight();
    void oneLinkKindAtATime();
    void lineSetUpRefused();
    void receivedStreams_data();
    void receivedStreams();
    void staleAckIsNotTakenFromPayload();
    void connectionExchange();
    void deviceVanishes();
    void shutdownFlushesQueuedFrame_data();
    void shutdownFlushesQueuedFrame();
    void tcpPath();
    void stoppedInItsOwnThread_data();
    void stoppedInItsOwnThread();

private:
    void open(FakeDevice &dev);
    // Manual polling (the poll timer stopped): one tick per call, run in the
    // worker's thread; the call returns when the tick is over.
    void tick(int n = 1);
    // Waits in the worker's thread until bytes received bytes are ready, then
    // ticks once; false when they did not come.
    bool tickWithReceived(int bytes);
    // Everything the worker wrote so far has reached the device, and the
    // worker's signals emitted so far have reached the spies.
    bool settle(FakeDevice &device);

    FakeDevice *dev = nullptr;
    CommunicationThread *worker = nullptr;
    PanelSide *panel = nullptr;
    WorkerSignals *events = nullptr;
    QSignalSpy *state = nullptr;
    QSignalSpy *received = nullptr;
    QSignalSpy *checkout = nullptr;
    QSignalSpy *closed = nullptr;
};

void TestLinkWorker::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("panel.link.poll.debug=false\ndefault.debug=false"));
}

void TestLinkWorker::init()
{
    dev = new FakeDevice;
    QVERIFY(dev->start());
    worker = new CommunicationThread;
    panel = new PanelSide;
    QVERIFY(connect(panel, SIGNAL(CommunicationWrite()), worker, SLOT(DataWrite())));
    QVERIFY(connect(panel, SIGNAL(IoWrite(QByteArray)), worker, SLOT(Write(QByteArray))));
    QVERIFY(connect(panel, SIGNAL(CommunicationStart(QString)), worker, SLOT(connectInit(QString))));
    QVERIFY(connect(panel, SIGNAL(CommunicationClose()), worker, SLOT(Close())));
    events = new WorkerSignals(worker);
    state = new QSignalSpy(events, SIGNAL(sigConnectState(QString)));
    received = new QSignalSpy(events, SIGNAL(ReadyRead(QByteArray)));
    checkout = new QSignalSpy(events, SIGNAL(CommunicationCheckout(int)));
    closed = new QSignalSpy(events, SIGNAL(closeLevel()));
}

void TestLinkWorker::cleanup()
{
    delete state;
    delete received;
    delete checkout;
    delete closed;
    delete worker;      // stops its thread
    delete events;
    delete panel;
    delete dev;
    worker = nullptr;
    QMutexLocker lock(&queueMutex);
    QVERIFY(sendQueue.isEmpty() && ackQueue.isEmpty());
    QVERIFY(!linkConnected);
}

void TestLinkWorker::open(FakeDevice &device)
{
    const int before = state->count();
    emit panel->CommunicationStart(device.portName());
    QTRY_COMPARE(state->count(), before + 1);
    QCOMPARE(state->last().at(0).toString(), QStringLiteral("COM_FINISH"));
    QVERIFY(linkConnected);
}

void TestLinkWorker::tick(int n)
{
    for (int i = 0; i < n; ++i)
        QMetaObject::invokeMethod(worker, "timerRead", Qt::BlockingQueuedConnection);
}

bool TestLinkWorker::tickWithReceived(int bytes)
{
    bool ok = false;
    CommunicationThread *w = worker;
    QMetaObject::invokeMethod(w, [w, bytes, &ok] {
        ok = w->waitForReceived(bytes, 5000);
        w->timerRead();
    }, Qt::BlockingQueuedConnection);
    return ok;
}

bool TestLinkWorker::settle(FakeDevice &device)
{
    // A probe behind what was written: the device takes it for an
    // acknowledgement of the panel's once everything before it has come.
    const int before = device.acks().size();
    QMetaObject::invokeMethod(worker, "Write", Qt::QueuedConnection, Q_ARG(QByteArray, FakeDevice::encodeAck(0xEE)));
    const bool arrived = QTest::qWaitFor([&] { return device.acks().size() > before; }, 5000);
    QCoreApplication::processEvents();
    return arrived;
}

void TestLinkWorker::signatures()
{
    // The main window connects by these strings; the order is the one it expects.
    const QStringList expected = {
        "CommunicationCheckout(int)", "ReadyRead(QByteArray)", "sendVersion(int)",
        "sigConnectState(QString)", "closeLevel()", "connectInit(QString)",
        "connectInit(QString,QString)", "NetworkInit(QString,QString)", "openSerial(QString)",
        "Close()", "DataWrite()", "Write(QByteArray)", "timerRead()", "timerSend()"};
    const QMetaObject *mo = worker->metaObject();
    QStringList actual;
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
        QCOMPARE(mo->method(i).access(), QMetaMethod::Public);
        actual << QString::fromLatin1(mo->method(i).methodSignature());
    }
    QCOMPARE(actual, expected);
    QCOMPARE(QByteArray(mo->method(mo->indexOfMethod("NetworkInit(QString,QString)")).typeName()), QByteArray("bool"));
    QCOMPARE(QByteArray(mo->method(mo->indexOfMethod("openSerial(QString)")).typeName()), QByteArray("bool"));
}

void TestLinkWorker::openAndFail()
{
    open(*dev);
    QCOMPARE(worker->currentPortName(), dev->portName());
    const FakeDevice::LineSettings line = dev->lineSettings();
    QVERIFY(line.valid);
    QCOMPARE(line.baud, 115200);
    QCOMPARE(line.dataBits, 8);
    QVERIFY(!line.parity);
    QCOMPARE(line.stopBits, 1);
    QVERIFY(!line.hardwareFlow);
    QVERIFY(!line.softwareFlow);

    // Opening another port closes the first; frames go to the new one.
    FakeDevice second;
    QVERIFY(second.start());
    open(second);
    QCOMPARE(worker->currentPortName(), second.portName());
    const QByteArray f = panel->send(AllData::CMD_READ, 0xF7);
    QTRY_COMPARE(second.countPayload(PanelSide::payloadOf(f)), 1);
    QTRY_COMPARE(PanelSide::queued(), 0);
    QCOMPARE(dev->frameCount(), 0);

    // A port that does not open: reported, and the open flag is left alone.
    emit panel->CommunicationStart(QStringLiteral("/dev/no-such-port"));
    QTRY_COMPARE(state->count(), 3);
    QCOMPARE(state->last().at(0).toString(), QStringLiteral("COM_ERROR"));
    QVERIFY(linkConnected);
    QCOMPARE(worker->currentPortName(), QStringLiteral("/dev/no-such-port"));

    emit panel->CommunicationClose();
    QTRY_VERIFY(!linkConnected);
}

void TestLinkWorker::oneFrameInFlight()
{
    dev->setAckDelay(300);
    open(*dev);
    QSignalSpy seen(dev, &FakeDevice::frameReceived);
    QSignalSpy acknowledged(dev, &FakeDevice::ackReceived);
    const QByteArray a = panel->send(AllData::CMD_GAIN, 0);
    const QByteArray b = panel->send(AllData::CMD_MUTE, 1);
    emit panel->CommunicationWrite();      // more write requests change nothing
    emit panel->CommunicationWrite();
    QTRY_COMPARE(PanelSide::queued(), 0);
    QTRY_COMPARE(seen.count(), 2);
    QCOMPARE(seen.at(1).at(0).toInt(), int(quint8(b.at(6))));
    QCOMPARE(seen.at(1).at(1).toByteArray(), PanelSide::payloadOf(b));
    QCOMPARE(acknowledged.count(), 0);      // the device sent no frame of its own

    const QList<FakeDevice::Frame> frames = dev->frames();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.at(0).raw, a);
    QCOMPARE(frames.at(1).raw, b);
    // The second frame waited for the first one's acknowledgement.
    QVERIFY2(frames.at(1).msecs - frames.at(0).msecs >= 290,
             qPrintable(QString::number(frames.at(1).msecs - frames.at(0).msecs)));
}

void TestLinkWorker::ackByValueWithReplacedHead()
{
    dev->setAckDelay(300);
    open(*dev);
    const QByteArray first = panel->send(AllData::CMD_GAIN, 0);
    QTRY_COMPARE(dev->frameCount(), 1);

    // While the head is in flight the main window drops it (a newer value of
    // the same parameter) and queues the newer frame and another one.
    QByteArray newer, other;
    {
        QMutexLocker lock(&queueMutex);
        sendQueue.removeFirst();
        ackQueue.removeFirst();
    }
    newer = panel->send(AllData::CMD_GAIN, 0);
    other = panel->send(AllData::CMD_MUTE, 2);

    QTRY_COMPARE(PanelSide::queued(), 0);
    QTRY_COMPARE(dev->frameCount(), 3);
    QCOMPARE(dev->payloads(), (QList<QByteArray>{PanelSide::payloadOf(first), PanelSide::payloadOf(newer),
                                                  PanelSide::payloadOf(other)}));
    QCOMPARE(dev->frames().at(1).raw, newer);
    QCOMPARE(checkout->count(), 0);
}

void TestLinkWorker::silentDeviceTimesOut()
{
    dev->setSilent(true);
    open(*dev);
    const QByteArray f = panel->send(AllData::CMD_GAIN, 3);
    QVERIFY(checkout->wait(10000));
    QCOMPARE(checkout->first().at(0).toInt(), -1);

    // Sent at ticks 0, 10, 20, 30, 40 and 50: six transmissions, ~0.5 s apart.
    const QList<FakeDevice::Frame> frames = dev->frames();
    QCOMPARE(frames.size(), 6);
    for (int i = 0; i < frames.size(); ++i) {
        QCOMPARE(frames.at(i).raw, f);
        if (i > 0)
            QVERIFY2(frames.at(i).msecs - frames.at(i - 1).msecs >= 300,
                     qPrintable(QString::number(frames.at(i).msecs - frames.at(i - 1).msecs)));
    }
    // Every later tick reports again, until the link is closed.
    QTRY_VERIFY(checkout->count() >= 3);
    emit panel->CommunicationClose();
    QTRY_COMPARE(closed->count(), 1);
    const int reports = checkout->count();
    QTest::qWait(200);      // a few ticks
    QCOMPARE(checkout->count(), reports);
    QCOMPARE(dev->frames().size(), 6);
    QCOMPARE(PanelSide::queued(), 0);
}

void TestLinkWorker::closeWithFrameInFlight()
{
    dev->setAcknowledging(false);
    open(*dev);
    panel->send(AllData::CMD_GAIN, 1);
    panel->send(AllData::CMD_GAIN, 2);
    QTRY_COMPARE(dev->frameCount(), 1);
    emit panel->CommunicationClose();
    QTRY_COMPARE(closed->count(), 1);
    QVERIFY(!linkConnected);
    QCOMPARE(PanelSide::queued(), 0);
    QVERIFY(panel->send(AllData::CMD_GAIN, 3).isEmpty());    // the main window queues nothing now

    QTest::qWait(700);      // past the first resend tick
    QCOMPARE(dev->frameCount(), 1);
    QCOMPARE(checkout->count(), 0);
}

void TestLinkWorker::ticksWithSilentDevice()
{
    dev->setSilent(true);
    worker->setManualPolling(true);
    open(*dev);
    QCOMPARE(worker->pollInterval(), 80);
    const QByteArray f = panel->send(AllData::CMD_GAIN, 3);
    QVERIFY(settle(*dev));
    QCOMPARE(dev->frameCount(), 1);             // tick 0
    QCOMPARE(worker->pollInterval(), 50);

    // Sent again at ticks 10, 20, 30, 40 and 50; reported from tick 51 on,
    // every tick.
    for (int t = 1; t <= 60; ++t) {
        tick();
        QVERIFY(settle(*dev));
        const int sends = 1 + qMin(t, 50) / 10;
        const int reports = qMax(0, t - 50);
        QVERIFY2(dev->frameCount() == sends && checkout->count() == reports,
                 qPrintable(QStringLiteral("tick %1: %2 sends, %3 reports; expected %4 and %5")
                                .arg(t).arg(dev->frameCount()).arg(checkout->count()).arg(sends).arg(reports)));
    }
    for (const FakeDevice::Frame &frame : dev->frames())
        QCOMPARE(frame.raw, f);
    QCOMPARE(checkout->last().at(0).toInt(), -1);

    // Closed: ticks report nothing more.
    emit panel->CommunicationClose();
    QTRY_VERIFY(!linkConnected);
    tick(12);
    QCoreApplication::processEvents();
    QCOMPARE(checkout->count(), 10);
    QCOMPARE(dev->frameCount(), 6);
}

void TestLinkWorker::ackTickCountsForNextFrame()
{
    dev->setAcknowledging(false);
    worker->setManualPolling(true);
    open(*dev);
    const QByteArray a = panel->send(AllData::CMD_GAIN, 0);
    const QByteArray b = panel->send(AllData::CMD_MUTE, 1);
    QVERIFY(settle(*dev));
    QCOMPARE(dev->frameCount(), 1);
    tick(3);

    // The tick that takes the acknowledgement sends the next frame and
    // counts 1 for it: its first resend comes nine ticks later.
    dev->sendAck(quint8(a.at(6)));
    QVERIFY(tickWithReceived(4));
    QVERIFY(settle(*dev));
    QCOMPARE(dev->frameCount(), 2);
    QCOMPARE(dev->frames().at(1).raw, b);
    QCOMPARE(PanelSide::queued(), 1);
    tick(8);
    QVERIFY(settle(*dev));
    QCOMPARE(dev->frameCount(), 2);
    tick();
    QVERIFY(settle(*dev));
    QCOMPARE(dev->frameCount(), 3);
    QCOMPARE(dev->frames().at(2).raw, b);
    QCOMPARE(checkout->count(), 0);
}

void TestLinkWorker::resendTakesCurrentHead()
{
    dev->setAcknowledging(false);
    worker->setManualPolling(true);
    open(*dev);
    const QByteArray stale = panel->send(AllData::CMD_GAIN, 0);
    QVERIFY(settle(*dev));
    QCOMPARE(dev->frameCount(), 1);

    // The main window replaces the head while it is in flight.
    {
        QMutexLocker lock(&queueMutex);
        sendQueue.removeFirst();
        ackQueue.removeFirst();
    }
    const QByteArray newer = panel->send(AllData::CMD_GAIN, 0);
    tick(9);
    QVERIFY(settle(*dev));
    QCOMPARE(dev->frameCount(), 1);
    tick();
    QVERIFY(settle(*dev));
    QCOMPARE(dev->frameCount(), 2);
    QCOMPARE(dev->frames().at(1).raw, newer);

    // A late acknowledgement of the replaced frame matches nothing; the new
    // head's takes it out of the queue.
    dev->sendAck(quint8(stale.at(6)));
    QVERIFY(tickWithReceived(4));
    QCOMPARE(PanelSide::queued(), 1);
    dev->sendAck(quint8(newer.at(6)));
    QVERIFY(tickWithReceived(4));
    QCOMPARE(PanelSide::queued(), 0);
    tick(20);
    QVERIFY(settle(*dev));
    QCOMPARE(dev->frameCount(), 2);
    QCOMPARE(checkout->count(), 0);
}

void TestLinkWorker::reopenedLinkSendsAtOnce()
{
    dev->setAcknowledging(false);
    worker->setManualPolling(true);
    open(*dev);
    panel->send(AllData::CMD_GAIN, 0);
    QVERIFY(settle(*dev));
    QCOMPARE(dev->frameCount(), 1);

    // Closed with a frame in flight and opened again: the first frame goes
    // out at once, not after the old frame's resend interval.
    emit panel->CommunicationClose();
    QTRY_VERIFY(!linkConnected);
    open(*dev);
    QCOMPARE(worker->pollInterval(), 80);
    const QByteArray next = panel->send(AllData::CMD_MUTE, 2);
    QVERIFY(settle(*dev));
    QCOMPARE(dev->frameCount(), 2);
    QCOMPARE(dev->frames().at(1).raw, next);
    QCOMPARE(worker->pollInterval(), 50);
}

void TestLinkWorker::newPortWithFrameInFlight()
{
    dev->setAcknowledging(false);
    worker->setManualPolling(true);
    open(*dev);
    const QByteArray a = panel->send(AllData::CMD_GAIN, 0);
    QVERIFY(settle(*dev));
    tick(3);
    // The first half of a device frame, still waiting for its rest.
    const QByteArray cut = FakeDevice::encodeFrame(30, hx("f70101"));
    dev->sendRaw(cut.left(10));
    QVERIFY(tickWithReceived(10));

    // Another port, without closing the first: the first port is closed, the
    // frame in flight is forgotten and the queued frames go out on the new
    // port from the head, at once.
    FakeDevice second;
    QVERIFY(second.start());
    open(second);
    QCOMPARE(openHandles(dev->portName()), 1);      // only the device's own
    QCOMPARE(openHandles(second.portName()), 2);
    const QByteArray b = panel->send(AllData::CMD_MUTE, 1);
    QVERIFY(settle(second));
    QCOMPARE(second.payloads(), QList<QByteArray>{PanelSide::payloadOf(a)});
    QVERIFY(tickWithReceived(4));                    // its acknowledgement
    QVERIFY(settle(second));
    QCOMPARE(second.payloads(), (QList<QByteArray>{PanelSide::payloadOf(a), PanelSide::payloadOf(b)}));
    QCOMPARE(dev->frameCount(), 1);

    // The old port's half frame is not joined to the new port's bytes.
    const QByteArray model = hx("f70102");
    second.sendFrame(31, model);
    QVERIFY(tickWithReceived(4 + int(FakeDevice::encodeFrame(31, model).size())));
    QTRY_COMPARE(received->count(), 1);
    QCOMPARE(received->first().at(0).toByteArray(), model);
}

void TestLinkWorker::oneLinkKindAtATime()
{
    open(*dev);
    QCOMPARE(openHandles(dev->portName()), 2);

    // TCP while the serial port is open: the port is closed (meters to zero).
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QVERIFY(QMetaObject::invokeMethod(worker, "connectInit", Q_ARG(QString, QStringLiteral("127.0.0.1")),
                                      Q_ARG(QString, QString::number(server.serverPort()))));
    QTRY_COMPARE(state->count(), 2);
    QCOMPARE(state->last().at(0).toString(), QStringLiteral("NET_FINISH"));
    QTRY_COMPARE(closed->count(), 1);
    QCOMPARE(openHandles(dev->portName()), 1);
    QTRY_VERIFY(server.hasPendingConnections());
    QTcpSocket *peer = server.nextPendingConnection();

    // The serial port again: the TCP connection is dropped.
    open(*dev);
    QTRY_COMPARE(peer->state(), QAbstractSocket::UnconnectedState);
    const QByteArray f = panel->send(AllData::CMD_READ, 0xF7);
    QTRY_COMPARE(dev->countPayload(PanelSide::payloadOf(f)), 1);
    QTRY_COMPARE(PanelSide::queued(), 0);
    QCOMPARE(peer->readAll(), QByteArray());
}

void TestLinkWorker::lineSetUpRefused()
{
    LineRefusingWorker refusing;
    WorkerSignals refusingEvents(&refusing);
    QSignalSpy reports(&refusingEvents, SIGNAL(sigConnectState(QString)));
    QMetaObject::invokeMethod(&refusing, "connectInit", Q_ARG(QString, dev->portName()));
    QTRY_COMPARE(reports.count(), 1);
    // Reported as a port that does not open (the next port is tried), and not
    // left open.
    QCOMPARE(reports.last().at(0).toString(), QStringLiteral("COM_ERROR"));
    QVERIFY(!linkConnected);
    QCOMPARE(openHandles(dev->portName()), 1);

    refusing.refuse = false;
    QMetaObject::invokeMethod(&refusing, "connectInit", Q_ARG(QString, dev->portName()));
    QTRY_COMPARE(reports.count(), 2);
    QCOMPARE(reports.last().at(0).toString(), QStringLiteral("COM_FINISH"));
    QVERIFY(linkConnected);
    QCOMPARE(openHandles(dev->portName()), 2);
}

void TestLinkWorker::receivedStreams_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QList<int>>("cuts");          // written in pieces, 120 ms apart
    QTest::addColumn<QList<QByteArray>>("delivered");
    QTest::addColumn<QList<int>>("acked");

    auto f = FakeDevice::encodeFrame;
    const QByteArray model = hx("f70101");
    const QByteArray levels = hx("f2f5 0102030405060708 28292a2b");

    QTest::newRow("acknowledged and delivered") << f(5, model) << QList<int>{}
                                                << QList<QByteArray>{model} << QList<int>{5};
    QTest::newRow("sequence 0 not acknowledged") << f(0, model) << QList<int>{}
                                                 << QList<QByteArray>{model} << QList<int>{};
    QTest::newRow("FA acknowledged only") << f(7, hx("fa01")) + f(0, hx("fa")) << QList<int>{}
                                          << QList<QByteArray>{} << QList<int>{7};
    QTest::newRow("length 1: empty payload") << hx("c56735313130 09 0001 00") << QList<int>{}
                                             << QList<QByteArray>{QByteArray()} << QList<int>{9};
    QTest::newRow("bad then good frame") << FakeDevice::encodeCorruptFrame(10, model) + f(11, levels)
                                         << QList<int>{} << QList<QByteArray>{levels} << QList<int>{11};
    QTest::newRow("frame split over reads") << f(12, levels) << QList<int>{3, 11}
                                            << QList<QByteArray>{levels} << QList<int>{12};
    QTest::newRow("two frames in one read") << f(13, model) + f(14, levels) << QList<int>{}
                                            << QList<QByteArray>{model, levels} << QList<int>{13, 14};
    const QByteArray bands = hx("f2 09 05 00 658248 0f 658248") + QByteArray(41, '\x01');
    QTest::newRow("marker inside a payload") << f(15, bands) << QList<int>{14}
                                             << QList<QByteArray>{bands} << QList<int>{15};
    QTest::newRow("length 0 header") << hx("c56735313130 10 0000") + f(16, model) << QList<int>{}
                                     << QList<QByteArray>{model} << QList<int>{16};
    QTest::newRow("partial marker") << hx("6582") + hx("4801") + f(17, model) << QList<int>{2}
                                    << QList<QByteArray>{model} << QList<int>{17};
}

void TestLinkWorker::receivedStreams()
{
    QFETCH(QByteArray, stream);
    QFETCH(QList<int>, cuts);
    QFETCH(QList<QByteArray>, delivered);
    QFETCH(QList<int>, acked);

    open(*dev);
    QSignalSpy acknowledged(dev, &FakeDevice::ackReceived);
    // A closing frame: once it is acknowledged and delivered, everything
    // before it has been handled.
    const QByteArray last = hx("41 01020304");
    dev->sendRaw(stream + FakeDevice::encodeFrame(200, last), cuts, 120);
    delivered << last;
    acked << 200;
    QTRY_COMPARE(received->count(), delivered.size());
    QTRY_COMPARE(acknowledged.count(), acked.size());

    QList<QByteArray> got;
    for (const QList<QVariant> &args : qAsConst(*received))
        got << args.at(0).toByteArray();
    QCOMPARE(got, delivered);
    QList<int> acks;
    for (quint8 s : dev->acks())
        acks << s;
    QCOMPARE(acks, acked);
}

void TestLinkWorker::staleAckIsNotTakenFromPayload()
{
    dev->setAcknowledging(false);
    open(*dev);
    const QByteArray f = panel->send(AllData::CMD_GAIN, 0);
    const QByteArray g = panel->send(AllData::CMD_GAIN, 1);
    QTRY_COMPARE(dev->frameCount(), 1);
    const quint8 seq = quint8(f.at(6));

    // A stale acknowledgement, then a device frame whose payload happens to
    // hold the acknowledgement awaited.
    const QByteArray payload = hx("f2 09 00 00 658248") + char(seq) + QByteArray(42, '\x02');
    dev->sendRaw(FakeDevice::encodeAck(quint8(seq + 100)) + FakeDevice::encodeFrame(0, payload));
    QTRY_COMPARE(received->count(), 1);
    QCOMPARE(received->first().at(0).toByteArray(), payload);
    QCOMPARE(PanelSide::queued(), 2);      // the frame in flight is still unacknowledged
    QCOMPARE(dev->frameCount(), 1);

    dev->sendAck(seq);
    QTRY_COMPARE(dev->frameCount(), 2);
    QCOMPARE(dev->frames().at(1).raw, g);
    QCOMPARE(PanelSide::queued(), 1);
}

void TestLinkWorker::connectionExchange()
{
    // The exchange the main window runs, against the fake device's answers.
    QByteArray block(500, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 7);
    block.replace(100, 4, hx("65824801"));     // band values that look like an acknowledgement
    block.replace(300, 6, hx("c56735313130"));  // and like a frame header
    dev->setFullData(block, 2, 5);
    dev->setLevels(hx("0102030405060708"));
    dev->setTemperatures(hx("4f505152"));
    dev->setLevelInterval(30);
    open(*dev);

    auto ask = [&](int index, int a, int b, const QByteArray &answer) {
        const int before = received->count();
        panel->send(index, a, b);
        QTRY_VERIFY(received->count() > before);
        QCOMPARE(received->at(before).at(0).toByteArray(), answer);
    };
    ask(AllData::CMD_READ, 0xF7, -1, hx("f70101"));
    ask(AllData::CMD_CONNECT, 127, -1, hx("f1f07f"));
    ask(AllData::CMD_READ, 0xF2, 0, hx("f200") + block + hx("0205"));
    ask(AllData::CMD_LEVEL_STREAM, 127, -1, hx("f2f5 0102030405060708 4f505152"));
    QTRY_VERIFY(dev->levelFramesSent() >= 3);
    panel->send(AllData::CMD_CONNECT, 0);
    QTRY_VERIFY(!dev->levelStreamOn());
    QTRY_VERIFY(received->last().at(0).toByteArray() == hx("f1f000"));
    QTRY_COMPARE(PanelSide::queued(), 0);
    // Every device frame was acknowledged once, in order.
    QTRY_COMPARE(dev->acks().size(), received->count());

    // Another model, and an answer set by the test.
    dev->setModel(hx("0102"));
    dev->setAnswer(hx("f301 03"), {hx("fa"), hx("41 11223344")});
    ask(AllData::CMD_READ, 0xF7, -1, hx("f70102"));
    ask(AllData::CMD_PRESET, 1, 3, hx("4111223344"));    // FA only acknowledged
    QTRY_COMPARE(dev->acks().size(), received->count() + 1);
    QCOMPARE(checkout->count(), 0);
}

void TestLinkWorker::deviceVanishes()
{
    dev->setAcknowledging(false);
    dev->setLevelInterval(20);
    open(*dev);
    dev->setLevelStream(true);
    QTRY_VERIFY(received->count() >= 2);
    panel->send(AllData::CMD_GAIN, 0);
    QTRY_COMPARE(dev->frameCount(), 1);

    dev->vanish();
    // The worker notices, closes the dead port (meters to zero) and does not
    // spin on it; the frame in flight times out as with a silent device.
    QTRY_COMPARE(closed->count(), 1);
    QVERIFY(linkConnected);
    const qint64 cpuBefore = cpuTimeMs();
    QTest::qWait(300);
    const qint64 cpu = cpuTimeMs() - cpuBefore;
    QVERIFY2(cpu < 150, qPrintable(QStringLiteral("%1 ms of CPU in 300 ms").arg(cpu)));
    QVERIFY(checkout->wait(5000));
    QCOMPARE(checkout->first().at(0).toInt(), -1);

    // Still answering: it closes, and opens and serves another device.
    emit panel->CommunicationClose();
    QTRY_VERIFY(!linkConnected);
    FakeDevice next;
    QVERIFY(next.start());
    open(next);
    const QByteArray f = panel->send(AllData::CMD_READ, 0xF7);
    QTRY_COMPARE(next.countPayload(PanelSide::payloadOf(f)), 1);
    QTRY_COMPARE(PanelSide::queued(), 0);
    QTRY_VERIFY(received->last().at(0).toByteArray() == hx("f70101"));
    emit panel->CommunicationClose();
    QTRY_VERIFY(!linkConnected);
}

void TestLinkWorker::shutdownFlushesQueuedFrame_data()
{
    QTest::addColumn<bool>("inFlight");
    QTest::newRow("behind a frame in flight") << true;
    QTest::newRow("idle link") << false;
}

void TestLinkWorker::shutdownFlushesQueuedFrame()
{
    QFETCH(bool, inFlight);
    dev->setAcknowledging(false);
    open(*dev);
    QByteArray gain;
    if (inFlight) {
        gain = panel->send(AllData::CMD_GAIN, 0);
        QTRY_COMPARE(dev->frameCount(), 1);
    }
    // The exit path: the disconnect command is queued, then the worker stops.
    const QByteArray bye = panel->send(AllData::CMD_CONNECT, 0);
    worker->shutdown(500);
    QVERIFY(worker->isShutDown());
    QVERIFY(!linkConnected);
    QCOMPARE(PanelSide::queued(), 0);
    worker->shutdown(500);      // a second call does nothing

    QTRY_COMPARE(dev->countPayload(PanelSide::payloadOf(bye)), 1);
    QCOMPARE(dev->frameCount(), inFlight ? 2 : 1);
    QTRY_COMPARE(closed->count(), 1);

    // Requests after the end are ignored.
    emit panel->CommunicationStart(dev->portName());
    emit panel->CommunicationWrite();
    QTest::qWait(100);
    QCOMPARE(state->count(), 1);
}

void TestLinkWorker::tcpPath()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QVERIFY(QMetaObject::invokeMethod(worker, "connectInit", Q_ARG(QString, QStringLiteral("127.0.0.1")),
                                      Q_ARG(QString, QString::number(server.serverPort()))));
    QTRY_COMPARE(state->count(), 1);
    QCOMPARE(state->last().at(0).toString(), QStringLiteral("NET_FINISH"));
    QVERIFY(linkConnected);
    QTRY_VERIFY(server.hasPendingConnections());
    QTcpSocket *peer = server.nextPendingConnection();

    const QByteArray f = panel->send(AllData::CMD_READ, 0xF7);
    QTRY_COMPARE(peer->bytesAvailable(), qint64(f.size()));
    QCOMPARE(peer->readAll(), f);
    peer->write(FakeDevice::encodeAck(quint8(f.at(6))) + FakeDevice::encodeFrame(3, hx("f70101")));
    QTRY_COMPARE(received->count(), 1);
    QTRY_COMPARE(PanelSide::queued(), 0);
    QTRY_COMPARE(peer->bytesAvailable(), qint64(4));
    QCOMPARE(peer->readAll(), FakeDevice::encodeAck(3));

    emit panel->CommunicationClose();
    QTRY_VERIFY(!linkConnected);
    QCOMPARE(closed->count(), 0);      // only a serial port zeroes the meters

    // Nobody listening: reported as a network error.
    const quint16 port = server.serverPort();
    server.close();
    QVERIFY(QMetaObject::invokeMethod(worker, "connectInit", Q_ARG(QString, QStringLiteral("127.0.0.1")),
                                      Q_ARG(QString, QString::number(port))));
    QTRY_COMPARE_WITH_TIMEOUT(state->count(), 2, 8000);
    QCOMPARE(state->last().at(0).toString(), QStringLiteral("NET_ERROR"));
}

void TestLinkWorker::stoppedInItsOwnThread_data()
{
    QTest::addColumn<bool>("destroyedThere");
    QTest::newRow("shutdown there, destroyed here") << false;
    QTest::newRow("destroyed there") << true;
}

void TestLinkWorker::stoppedInItsOwnThread()
{
    QFETCH(bool, destroyedThere);
    dev->setAcknowledging(false);
    open(*dev);
    const QByteArray bye = panel->send(AllData::CMD_CONNECT, 0);
    CommunicationThread *w = worker;
    worker = nullptr;
    if (destroyedThere) {
        // The thread ends and its object goes afterwards.
        QSignalSpy threadGone(w->thread(), &QObject::destroyed);
        w->deleteLater();
        QVERIFY(threadGone.wait(5000));
    } else {
        QSemaphore stopped;
        QMetaObject::invokeMethod(w, [w, &stopped] {
            w->shutdown(500);
            stopped.release();
            // Keeps the thread busy while the test destroys the worker: the
            // destructor has to wait for it.
            QThread::msleep(100);
        }, Qt::QueuedConnection);
        stopped.acquire();
        QVERIFY(w->isShutDown());
        delete w;
    }
    QVERIFY(!linkConnected);
    QTRY_COMPARE(dev->countPayload(PanelSide::payloadOf(bye)), 1);
    QTRY_COMPARE(closed->count(), 1);
}

QTEST_GUILESS_MAIN(TestLinkWorker)
#include "tst_link_worker.moc"
