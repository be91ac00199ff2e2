// A link worker still running when the program ends, as the main window's
// worker is when the program leaves without destroying it: the frames it still
// holds must reach the device, its port must be closed and its thread stopped
// before the process-wide queues go away.
//
// What happens after main() returns can only be seen from outside, so this
// program plays two parts. Started as
//     tst_link_exit --child <ending> <port>
// it is a small program that opens the port with a worker, queues two frames
// (the first one goes out and waits for an acknowledgement that never comes,
// the second waits behind it) and ends in one of these ways without stopping
// the worker:
//     return               main() returns; the application object goes with it
//     delete-application   the application object is destroyed first, then
//                          the program checks the worker has stopped
//     exit                 std::exit() while the application object still exists
//     no-application       no application object ever; no link either
// Started without those arguments it is the test, which runs each ending
// against the fake device and checks what reached it.

#include "alldata.h"
#include "communicationthread.h"
#include "fakedevice.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QProcess>
#include <QtTest>

#include <cstdlib>

namespace {
const QByteArray kDisconnect = QByteArray::fromHex("f000");     // payload of the disconnect command

QByteArray payloadOf(const QByteArray &frame) { return frame.mid(9, frame.size() - 10); }
QByteArray gainPayload() { return payloadOf(AllData::BuildFrame(1, AllData::CMD_GAIN, 0)); }

// Reachable to the very end, so a leak check does not count it.
CommunicationThread *leftOver = nullptr;

void queue(int index, int arg)
{
    QMutexLocker lock(&queueMutex);
    const quint8 seq = AllData::NextSeq();
    sendQueue.append(AllData::BuildFrame(seq, index, arg));
    ackQueue.append(AllData::AckKey(seq));
}

// The child's exit codes.
enum ChildResult { ChildOk = 0, ChildNoLink = 3, ChildStillRunning = 4, ChildBadArguments = 5 };

int runWithApplication(QCoreApplication &app, const QString &ending, const QString &port)
{
    leftOver = new CommunicationThread;
    QString state;
    QObject::connect(leftOver, &CommunicationThread::sigConnectState, &app,
                     [&state](const QString &s) { state = s; }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(leftOver, "connectInit", Q_ARG(QString, port));
    const QDeadlineTimer deadline(10000);
    while (state.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (state != QLatin1String("COM_FINISH"))
        return ChildNoLink;

    queue(AllData::CMD_GAIN, 0);
    QMetaObject::invokeMethod(leftOver, "DataWrite");
    queue(AllData::CMD_CONNECT, 0);
    QMetaObject::invokeMethod(leftOver, "DataWrite");

    if (ending == QLatin1String("exit")) {
        std::fflush(nullptr);
        std::exit(ChildOk);
    }
    return ChildOk;
}

int childMain(int argc, char *argv[])
{
    QLoggingCategory::setFilterRules(QStringLiteral("panel.link*.debug=false\ndefault.debug=false"));
    const QString ending = QString::fromLocal8Bit(argv[2]);
    const QString port = QString::fromLocal8Bit(argv[3]);

    if (ending == QLatin1String("no-application")) {
        leftOver = new CommunicationThread;
        return ChildOk;
    }
    if (ending == QLatin1String("delete-application")) {
        int result = ChildOk;
        {
            QCoreApplication app(argc, argv);
            result = runWithApplication(app, ending, port);
        }
        if (result == ChildOk && !leftOver->isShutDown())
            result = ChildStillRunning;
        return result;
    }
    if (ending == QLatin1String("return") || ending == QLatin1String("exit")) {
        QCoreApplication app(argc, argv);
        return runWithApplication(app, ending, port);
    }
    return ChildBadArguments;
}
} // namespace

class TestLinkExit : public QObject
{
    Q_OBJECT
private slots:
    void workerLeftRunningAtExit_data();
    void workerLeftRunningAtExit();
};

void TestLinkExit::workerLeftRunningAtExit_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("link");
    QTest::newRow("main returns") << QStringLiteral("return") << true;
    QTest::newRow("application destroyed first") << QStringLiteral("delete-application") << true;
    QTest::newRow("exit with the application alive") << QStringLiteral("exit") << true;
    QTest::newRow("no application") << QStringLiteral("no-application") << false;
}

void TestLinkExit::workerLeftRunningAtExit()
{
    QFETCH(QString, ending);
    QFETCH(bool, link);

    FakeDevice device;
    if (!device.start())
        QSKIP("no pseudo-terminal for the fake device");
    device.setAcknowledging(false);

    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), ending, device.portName()});
    QVERIFY(child.waitForStarted());
    const bool finished = child.waitForFinished(60000);
    const QByteArray output = child.readAll();
    if (!finished)
        child.kill();
    QVERIFY2(finished, output.constData());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == ChildOk,
             qPrintable(QStringLiteral("exit status %1, code %2\n%3")
                            .arg(child.exitStatus()).arg(child.exitCode()).arg(QString::fromLocal8Bit(output))));
    QVERIFY2(!output.contains("QThread: Destroyed while thread is still running"), output.constData());

    if (link) {
        // The frame in flight went out once, the waiting one at the end.
        const QList<QByteArray> expected{gainPayload(), kDisconnect};
        QTRY_COMPARE(device.payloads(), expected);
        QCOMPARE(device.frames().size(), 2);
    } else {
        QCOMPARE(device.received(), QByteArray());
    }
}

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--child") == 0)
        return childMain(argc, argv);
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    TestLinkExit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_link_exit.moc"
