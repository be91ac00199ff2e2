#include "updatethread.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QThread>
#include <QTimer>

Q_LOGGING_CATEGORY(lcUpdate, "panel.update", QtInfoMsg)

namespace {

quint8 byteAt(const QByteArray &bytes, int i)
{
    return quint8(bytes.at(i));
}

quint8 sumOf(const QByteArray &bytes)
{
    unsigned sum = 0;
    for (char c : bytes)
        sum += quint8(c);
    return quint8(sum & 0xFF);
}

// 99 55 38 00 04, three argument bytes and their 8-bit sum.
QByteArray handshakeFrame(quint8 a, quint8 b, quint8 c)
{
    QByteArray args;
    args.append(char(a)).append(char(b)).append(char(c));
    return QByteArray("\x99\x55\x38\x00\x04", 5) + args + char(sumOf(args));
}

} // namespace

UpdateThread::UpdateThread(QObject *parent)
    : QObject(parent)
{
    // Nothing owns the worker: it lives in its own thread.
    setParent(nullptr);

    workerThread = new QThread;
    workerThread->setObjectName(QStringLiteral("UpdateThread"));
    moveToThread(workerThread);
    // Runs in the worker's thread once its event loop has ended.
    connect(workerThread, &QThread::finished, this, [this] { finishInThread(); }, Qt::DirectConnection);

    resendTimer = new QTimer;
    resendTimer->setSingleShot(true);
    resendTimer->setTimerType(Qt::PreciseTimer);
    resendTimer->moveToThread(workerThread);
    connect(resendTimer, SIGNAL(timeout()), this, SLOT(onRewrite()));

    workerThread->start(QThread::InheritPriority);
}

UpdateThread::~UpdateThread()
{
    shutdown();
    delete workerThread;
}

void UpdateThread::shutdown()
{
    if (shutDown)
        return;
    shutDown = true;
    workerThread->quit();
    workerThread->wait();
}

void UpdateThread::finishInThread()
{
    delete resendTimer;
    resendTimer = nullptr;
    if (serialPort) {
        closePort();
        delete serialPort;
        serialPort = nullptr;
    }
}

quint8 UpdateThread::ackCheck(quint8 seq, quint8 status)
{
    const int s = 1 + 1 + seq + status;
    return s <= 256 ? quint8(256 - s) : quint8(0xFF);
}

int UpdateThread::percentDone(qint64 total, qint64 remaining)
{
    if (total <= 0)
        return 100;
    const qint64 sent = total - qBound<qint64>(0, remaining, total);
    return int(sent * 100 / total);
}

QByteArray UpdateThread::startRequest()
{
    return handshakeFrame(0x7F, 0x01, 0x7F);
}

QByteArray UpdateThread::startConfirm()
{
    return handshakeFrame(0x7F, 0xFF, 0x01);
}

// ---- slots ----

void UpdateThread::init(QString flag, QString PortName, int BaudRate)
{
    goIdle();
    seqNum = 0;
    // The file first: a file that cannot be sent opens no port, and one that
    // an earlier update still holds is closed, as after every other error.
    if (!readFile(flag)) {
        qCWarning(lcUpdate).noquote() << "UpdateThread::init: no firmware to send in" << flag;
        emit error(FileError);
        closePort();
        return;
    }
    if (!openSerial(PortName, BaudRate)) {
        emit error(NoAnswer);
        return;
    }
    lastFrame = startRequest();
    attempts = 1;
    send();
}

void UpdateThread::closeSerial()
{
    goIdle();
    if (!serialPort)
        return;
    closePort();
    delete serialPort;
    serialPort = nullptr;
}

void UpdateThread::onRewrite()
{
    if (attempts == 0)
        return;
    if (attempts >= kMaxSends) {
        emit error(NoAnswer);
        goIdle();
        closePort();
        return;
    }
    if (!serialPort)
        return;
    ++attempts;
    send();
}

void UpdateThread::onReadData()
{
    if (!serialPort || !serialPort->isOpen())
        return;
    QByteArray reply = serialPort->readAll();
    if (attempts == 0)
        return;
    while (serialPort->bytesAvailable() > 0)
        reply += serialPort->readAll();
    qCDebug(lcUpdate).noquote() << attempts << seqNum << reply.toHex(' ').toUpper();

    if (attempts >= kMaxSends) {
        // Even a right answer comes too late after the tenth send.
        emit error(NoAnswer);
        goIdle();
        closePort();
        return;
    }
    if (seqNum == 0)
        handshakeReply(reply);
    else
        transferReply(reply);
}

void UpdateThread::onSerialError(QSerialPort::SerialPortError er)
{
    if (er == QSerialPort::NoError)
        return;
    qCDebug(lcUpdate).noquote() << "UpdateThread::onSerialError"
                                << QMetaEnum::fromType<QSerialPort::SerialPortError>().valueToKey(er);
    emit error(PortError);
    goIdle();
    closePort();
}

// ---- the exchange ----

void UpdateThread::handshakeReply(const QByteArray &reply)
{
    if (reply.size() >= 4 && byteAt(reply, 0) == 0x99 && byteAt(reply, 1) == 0x55 && byteAt(reply, 2) == 0x7F) {
        switch (byteAt(reply, 3)) {
        case 0x01: {
            // Accepted: the confirmation goes out with the request's send count.
            const QByteArray confirm = startConfirm();
            if (lastFrame == confirm)
                ++attempts;
            else
                lastFrame = confirm;
            send();
            return;
        }
        case 0xFF:
            // Ready: the device needs a moment before the first data frame.
            resendTimer->stop();
            QThread::msleep(kReadyPauseMs);
            seqNum = 1;
            attempts = 1;
            lastFrame = nextFrame(seqNum, 0x00);
            send();
            return;
        default:
            break;
        }
    }
    ++attempts;
    send();
}

void UpdateThread::transferReply(const QByteArray &reply)
{
    if (reply.size() >= 5 && byteAt(reply, 0) == 0x01 && byteAt(reply, 1) == 0x01
        && byteAt(reply, 2) == quint8(seqNum)) {
        const quint8 check = byteAt(reply, 4);
        if (check != ackCheck(byteAt(reply, 2), byteAt(reply, 3)))
            return;     // dropped: the running timer sends the frame again
        emit progress(percentDone(totalSize, totalSize - sentBytes));
        if (sentBytes >= totalSize) {
            // The end frame is acknowledged: done; later bytes are dropped.
            goIdle();
            closePort();
            return;
        }
        attempts = 1;
        // The acknowledged chunk is passed over, not cut off the front of
        // the file: no copy of the rest for every frame.
        sentBytes += chunkSize;
        seqNum = seqNum >= 255 ? 1 : seqNum + 1;
        lastFrame = nextFrame(seqNum, quint8(check - 1));
        send();
        return;
    }
    ++attempts;
    send();
}

QByteArray UpdateThread::nextFrame(int seq, quint8 endByte)
{
    QByteArray frame;
    frame.append(char(0x01)).append(char(0x01)).append(char(seq & 0xFF));
    const qint64 rest = totalSize - sentBytes;
    if (rest <= 0) {
        frame.append(char(0x00)).append(char(endByte));
        return frame;
    }
    chunkSize = int(qMin<qint64>(rest, kMaxPayload));
    frame.append(char(chunkSize));
    frame.append(firmware.constData() + sentBytes, chunkSize);
    frame.append(char(quint8(-int(sumOf(frame)))));
    return frame;
}

// ---- helpers ----

bool UpdateThread::readFile(const QString &path)
{
    firmware.clear();
    totalSize = 0;
    sentBytes = 0;
    chunkSize = 0;
    // Only a plain file: a directory or a device has no firmware to read.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    QByteArray data = file.readAll();
    file.close();
    if (data.isEmpty() || data.size() != size)
        return false;
    firmware = data;
    totalSize = data.size();
    return true;
}

bool UpdateThread::openSerial(const QString &name, int baudRate)
{
    if (!serialPort) {
        serialPort = new QSerialPort;
        connect(serialPort, SIGNAL(readyRead()), this, SLOT(onReadData()));
        connect(serialPort, SIGNAL(errorOccurred(QSerialPort::SerialPortError)), this,
                SLOT(onSerialError(QSerialPort::SerialPortError)));
    }
    closePort();
    serialPort->setPortName(name);
    if (!serialPort->open(QIODevice::ReadWrite))
        return false;
    serialPort->setBaudRate(baudRate, QSerialPort::AllDirections);
    serialPort->setDataBits(QSerialPort::Data8);
    serialPort->setParity(QSerialPort::NoParity);
    serialPort->setStopBits(QSerialPort::OneStop);
    serialPort->setFlowControl(QSerialPort::NoFlowControl);
    // A setting the port refused has been reported (5) and closed the port.
    return serialPort->isOpen();
}

void UpdateThread::send()
{
    if (!serialPort || !serialPort->isOpen())
        return;
    serialPort->write(lastFrame);
    resendTimer->start(kResendMs);
}

void UpdateThread::goIdle()
{
    attempts = 0;
    if (resendTimer)
        resendTimer->stop();
}

void UpdateThread::closePort()
{
    // Closing a port that is not open would report an error of its own.
    if (serialPort && serialPort->isOpen())
        serialPort->close();
}
