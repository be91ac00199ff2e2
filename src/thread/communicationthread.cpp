#include "communicationthread.h"

#include "alldata.h"
#include "serialportlister.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QMutexLocker>
#include <QSerialPort>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <functional>

Q_LOGGING_CATEGORY(lcLink, "panel.link", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLinkPoll, "panel.link.poll", QtInfoMsg)

// Kept by the process-wide queues (linkqueues.cpp).
void linkRegisterWorker(CommunicationThread *worker);
void linkUnregisterWorker(CommunicationThread *worker);

namespace {
constexpr int kFirstPollMs = 80;     // from opening a link until the first send
constexpr int kPollMs = 50;          // after the first send
constexpr int kResendEvery = 10;     // ticks
constexpr int kTimeoutTicks = 50;    // ticks; reported from the next one on
constexpr int kWireByteFA = 3;       // command index of FA: acknowledged only

QByteArray hex(const QByteArray &bytes)
{
    return bytes.toHex(' ').toUpper();
}

// The worker's thread: its event loop, then, once the loop has ended, what the
// worker left to be done in the thread.
class LinkThread : public QThread
{
public:
    std::function<void()> afterLoop;    // set before start(); used only in the thread

protected:
    void run() override
    {
        exec();
        if (afterLoop)
            afterLoop();
    }
};
} // namespace

CommunicationThread::CommunicationThread()
    : QObject(nullptr)
{
    frameHeader = LinkParser::frameHeader();
    ackMarker = LinkParser::ackMarker();

    auto *thread = new LinkThread;
    thread->afterLoop = [this] {
        const int flushMs = m_flushAfterLoop.load();
        if (flushMs >= 0)
            finishInWorkerThread(flushMs);
    };
    workerThread = thread;
    workerThread->setObjectName(QStringLiteral("CommunicationThread"));
    moveToThread(workerThread);

    pollTimer = new QTimer;
    pollTimer->setTimerType(Qt::PreciseTimer);
    pollTimer->moveToThread(workerThread);
    connect(pollTimer, SIGNAL(timeout()), this, SLOT(timerRead()));

    linkRegisterWorker(this);
    workerThread->start(QThread::TimeCriticalPriority);
}

CommunicationThread::~CommunicationThread()
{
    linkUnregisterWorker(this);
    shutdown();
    if (QThread::currentThread() == workerThread) {
        // Destroyed in its own thread (deleteLater): the thread ends once
        // control is back in its event loop, and its object goes after that.
        static_cast<LinkThread *>(workerThread)->afterLoop = nullptr;
        connect(workerThread, &QThread::finished, workerThread, &QObject::deleteLater);
    } else {
        // shutdown() may have run in the worker's thread, which then only
        // asked its thread to quit.
        workerThread->wait();
        delete workerThread;
    }
}

void CommunicationThread::shutdown(int flushMs)
{
    if (m_shutDown.exchange(true))
        return;
    if (QThread::currentThread() == workerThread) {
        finishInWorkerThread(flushMs);
        workerThread->quit();
        return;
    }
    if (workerThread->isRunning()) {
        // Behind every call already queued to the worker. This needs an
        // application: without one no event reaches the worker's thread.
        if (QCoreApplication::instance())
            QMetaObject::invokeMethod(this, [this, flushMs] { finishInWorkerThread(flushMs); },
                                      Qt::BlockingQueuedConnection);
        // Otherwise (at the end of the program, the application gone) the
        // thread finishes the worker itself once its event loop has ended:
        // quit() needs no event delivery.
        m_flushAfterLoop = qMax(0, flushMs);
        workerThread->quit();
        workerThread->wait();
    } else {
        // The thread never ran or was stopped from outside: nothing runs in it.
        QMutexLocker lock(&queueMutex);
        sendQueue.clear();
        ackQueue.clear();
        linkConnected = false;
        device = nullptr;
    }
}

void CommunicationThread::finishInWorkerThread(int flushMs)
{
    if (m_finished)
        return;
    m_finished = true;
    QIODevice *dev = nullptr;
    {
        QMutexLocker lock(&queueMutex);
        if (device && device->isOpen()) {
            dev = device;
            // The head is already on the wire when it is the frame in flight.
            int first = (!awaitAck.isEmpty() && !sendQueue.isEmpty() && sendQueue.first() == current) ? 1 : 0;
            for (int i = first; i < sendQueue.size(); ++i) {
                if (sendQueue.at(i).isEmpty())
                    continue;
                qCDebug(lcLink) << "shutdown: writing queued frame" << hex(sendQueue.at(i));
                dev->write(sendQueue.at(i));
            }
        }
        sendQueue.clear();
        ackQueue.clear();
        awaitAck.clear();
        current.clear();
        rxBuffer.clear();
        parser.reset();
        device = nullptr;
        linkConnected = false;
    }
    pollTimer->stop();

    if (dev) {
        const QDeadlineTimer deadline(qMax(0, flushMs));
        while (dev->bytesToWrite() > 0 && !deadline.hasExpired()) {
            if (!dev->waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
                break;
        }
        if (dev->bytesToWrite() > 0)
            qCWarning(lcLink) << "shutdown: link closed with" << dev->bytesToWrite() << "bytes unwritten";
    }
    if (serialPort && serialPort->isOpen()) {
        serialPort->close();
        emit closeLevel();
    }
    if (tcpSocket && tcpSocket->isOpen())
        tcpSocket->abort();

    delete pollTimer;
    pollTimer = nullptr;
    delete serialPort;
    serialPort = nullptr;
    delete tcpSocket;
    tcpSocket = nullptr;
    qCDebug(lcLink) << "link worker stopped";
}

QString CommunicationThread::currentPortName() const
{
    QMutexLocker lock(&queueMutex);
    return portName;
}

void CommunicationThread::scanPorts()
{
    ports = SerialPortLister::instance()->namesContaining({QStringLiteral("CH340"), QStringLiteral("Port")});
}

bool CommunicationThread::openSerial(const QString &name)
{
    if (!serialPort) {
        serialPort = new QSerialPort;
        connect(serialPort, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
            if (e == QSerialPort::NoError)
                return;
            qCDebug(lcLink) << "serial port error" << e << serialPort->errorString();
            // The adapter is gone (unplugged, or the other end closed): the port
            // would report readiness forever. Close it once control is back in
            // the event loop; the link stays "open" for the rest of the worker,
            // which treats it as a silent device until the GUI closes it.
            if (e == QSerialPort::ResourceError && !m_lostPortPending) {
                m_lostPortPending = true;
                const int opening = m_portOpenings;
                QMetaObject::invokeMethod(this, [this, opening] { closeLostPort(opening); }, Qt::QueuedConnection);
            }
        });
    }
    if (serialPort->isOpen())
        serialPort->close();
    {
        QMutexLocker lock(&queueMutex);
        portName = name;
    }
    serialPort->setPortName(name);
    ++m_portOpenings;
    if (!serialPort->open(QIODevice::ReadWrite)) {
        qCDebug(lcLink) << "openSerial" << name << "failed:" << serialPort->errorString();
        return false;
    }
    // A port that takes no 115200 8N1 line is no link to the device: close it,
    // so that the next port is tried.
    if (!configureLine(*serialPort)) {
        qCWarning(lcLink) << "openSerial" << name << "line set-up failed:" << serialPort->errorString();
        serialPort->close();
        return false;
    }
    qCDebug(lcLink) << "openSerial" << name << "open";
    return true;
}

bool CommunicationThread::configureLine(QSerialPort &port)
{
    // Every setting is tried, so the log names each one that fails.
    bool ok = port.setBaudRate(QSerialPort::Baud115200, QSerialPort::AllDirections);
    ok = port.setDataBits(QSerialPort::Data8) && ok;
    ok = port.setParity(QSerialPort::NoParity) && ok;
    ok = port.setStopBits(QSerialPort::OneStop) && ok;
    ok = port.setFlowControl(QSerialPort::NoFlowControl) && ok;
    return ok;
}

void CommunicationThread::closeLostPort(int opening)
{
    m_lostPortPending = false;
    bool closed = false;
    {
        QMutexLocker lock(&queueMutex);
        if (serialPort && serialPort->isOpen() && opening == m_portOpenings) {
            serialPort->close();
            closed = true;
        }
    }
    if (closed) {
        qCWarning(lcLink) << "serial port" << serialPort->portName() << "lost; closed";
        emit closeLevel();
    }
}

void CommunicationThread::linkOpened(QIODevice *link)
{
    {
        QMutexLocker lock(&queueMutex);
        device = link;
        linkConnected = true;
    }
    // A new link starts clean: no frame is in flight on it (the queued frames
    // go out on it from the head), and no bytes of an earlier link are parsed
    // with its own.
    awaitAck.clear();
    current.clear();
    checkCount = 0;
    rxBuffer.clear();
    parser.reset();
    startPoll(kFirstPollMs);
}

void CommunicationThread::connectInit(const QString &name)
{
    // One link at a time: an open TCP connection gives way.
    if (tcpSocket && tcpSocket->state() != QAbstractSocket::UnconnectedState) {
        QMutexLocker lock(&queueMutex);
        if (device == tcpSocket)
            device = nullptr;
        tcpSocket->abort();
    }
    if (openSerial(name)) {
        linkOpened(serialPort);
        emit sigConnectState(QStringLiteral("COM_FINISH"));
    } else {
        {
            QMutexLocker lock(&queueMutex);
            device = nullptr;
        }
        emit sigConnectState(QStringLiteral("COM_ERROR"));
    }
}

bool CommunicationThread::NetworkInit(const QString &IP, const QString &port)
{
    if (!tcpSocket)
        tcpSocket = new QTcpSocket;
    else if (tcpSocket->isOpen() || tcpSocket->state() != QAbstractSocket::UnconnectedState)
        tcpSocket->abort();
    bool ok = false;
    const quint16 portNumber = port.toUShort(&ok, 10);
    if (!ok)
        return false;
    tcpSocket->connectToHost(IP, portNumber, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    const bool connected = tcpSocket->waitForConnected(3000);
    qCDebug(lcLink) << "NetworkInit" << IP << port << (connected ? "connected" : "failed");
    if (!connected)
        tcpSocket->abort();
    return connected;
}

void CommunicationThread::connectInit(const QString &ip, const QString &port)
{
    // One link at a time: an open serial port gives way.
    bool closedSerial = false;
    if (serialPort && serialPort->isOpen()) {
        QMutexLocker lock(&queueMutex);
        if (device == serialPort)
            device = nullptr;
        serialPort->close();
        closedSerial = true;
    }
    if (closedSerial)
        emit closeLevel();
    if (NetworkInit(ip, port)) {
        linkOpened(tcpSocket);
        emit sigConnectState(QStringLiteral("NET_FINISH"));
    } else {
        {
            QMutexLocker lock(&queueMutex);
            device = nullptr;
        }
        emit sigConnectState(QStringLiteral("NET_ERROR"));
    }
}

void CommunicationThread::Close()
{
    bool closedSerial = false;
    {
        QMutexLocker lock(&queueMutex);
        sendQueue.clear();
        ackQueue.clear();
        awaitAck.clear();
        rxBuffer.clear();
        current.clear();
        parser.reset();
        if (device && device == serialPort && serialPort->isOpen()) {
            serialPort->close();
            closedSerial = true;
        } else if (device && device == tcpSocket && tcpSocket->isOpen()) {
            tcpSocket->abort();
        }
        device = nullptr;
        linkConnected = false;
    }
    qCDebug(lcLink) << "Close";
    if (closedSerial)
        emit closeLevel();
}

void CommunicationThread::DataWrite()
{
    QMutexLocker lock(&queueMutex);
    writeFrame();
}

void CommunicationThread::writeFrame()
{
    if (sendQueue.isEmpty() || !awaitAck.isEmpty() || sendQueue.first().isEmpty())
        return;
    if (!device)
        return;
    current = sendQueue.first();
    awaitAck = ackQueue.value(0);
    // A port lost under an open link takes nothing, like a silent device, so
    // the frame still times out.
    if (device->isOpen())
        device->write(current);
    qCDebug(lcLink) << "send" << hex(current) << "await" << hex(awaitAck);
    startPoll(kPollMs);
}

void CommunicationThread::startPoll(int ms)
{
    m_pollMs = ms;
    if (pollTimer && !m_manualPolling)
        pollTimer->start(ms);
}

void CommunicationThread::setManualPolling(bool manual)
{
    m_manualPolling = manual;
    auto apply = [this] {
        if (!pollTimer)
            return;
        if (m_manualPolling)
            pollTimer->stop();
        else if (device && m_pollMs > 0)
            pollTimer->start(m_pollMs);
    };
    if (QThread::currentThread() == workerThread)
        apply();
    else if (workerThread->isRunning() && !m_shutDown)
        QMetaObject::invokeMethod(this, apply, Qt::BlockingQueuedConnection);
}

bool CommunicationThread::waitForReceived(int bytes, int msecs)
{
    if (!device || !device->isOpen())
        return false;
    const QDeadlineTimer deadline(qMax(0, msecs));
    while (device->bytesAvailable() < bytes) {
        if (deadline.hasExpired() || !device->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return device->bytesAvailable() >= bytes;
    }
    return true;
}

void CommunicationThread::Write(const QByteArray &data)
{
    QMutexLocker lock(&queueMutex);
    if (device && device->isOpen())
        device->write(data);
}

void CommunicationThread::timerRead()
{
    if (!device)
        return;

    const QByteArray data = device->isOpen() ? device->readAll() : QByteArray();
    if (!data.isEmpty()) {
        qCDebug(lcLink) << "接收到数据" << hex(data) << data.size();
        rxBuffer.append(data);
        parseBuffer(rxBuffer);
    }

    qCDebug(lcLinkPoll) << "CheckCount" << checkCount << hex(awaitAck) << checkCount % kResendEvery;

    if (!awaitAck.isEmpty()) {
        ++checkCount;
        if (checkCount > kTimeoutTicks) {
            emit CommunicationCheckout(-1);
        } else if (checkCount % kResendEvery == 0) {
            qCDebug(lcLink) << "resend after" << checkCount << "ticks";
            awaitAck.clear();
            DataWrite();
        }
    }
}

void CommunicationThread::timerSend()
{
    emit ReadyRead(pending);
    pending.clear();
}

void CommunicationThread::parseBuffer(QByteArray &buffer)
{
    parser.parse(buffer, *this);
}

void CommunicationThread::acknowledgementReceived(const QByteArray &ack)
{
    if (awaitAck.isEmpty() || ack != awaitAck) {
        qCDebug(lcLinkPoll) << "acknowledgement" << hex(ack) << "matches nothing";
        return;
    }
    QMutexLocker lock(&queueMutex);
    // The GUI may have dropped or replaced queued frames, the head included:
    // remove the acknowledged pair where it is, if it is still there.
    for (int i = 0; i < sendQueue.size() && i < ackQueue.size(); ++i) {
        if (ackQueue.at(i) == awaitAck && sendQueue.at(i) == current) {
            sendQueue.removeAt(i);
            ackQueue.removeAt(i);
            break;
        }
    }
    qCDebug(lcLinkPoll) << "acknowledged" << hex(awaitAck);
    awaitAck.clear();
    current.clear();
    checkCount = 0;
    writeFrame();
}

void CommunicationThread::frameReceived(const QByteArray &frame)
{
    request(frame);
}

void CommunicationThread::request(const QByteArray &frame)
{
    qCDebug(lcLink) << "CommunicationThread::request" << hex(frame);
    if (frame.size() < AllData::framePayloadOffset)
        return;
    const quint8 seq = static_cast<quint8>(frame.at(AllData::frameSeqOffset));
    // A frame of length 1 holds only its checksum, which is cut: no wire byte.
    const bool hasWireByte = frame.size() > AllData::framePayloadOffset;
    const int index = hasWireByte
        ? AllData::CommandIndex(static_cast<quint8>(frame.at(AllData::framePayloadOffset)))
        : -1;
    if (seq != 0)
        Write(AllData::AckKey(seq));
    if (index == kWireByteFA)
        return;
    emit ReadyRead(frame.mid(AllData::framePayloadOffset));
}
