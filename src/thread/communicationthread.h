#ifndef COMMUNICATIONTHREAD_H
#define COMMUNICATIONTHREAD_H

// The link worker: owns the connection to the device in a thread of its own.
//
// It opens a serial port by name (115200 baud, 8N1, no flow control), sends the
// frames queued in sendQueue one at a time, waits for each frame's
// acknowledgement (ackQueue, index-parallel), resends the frame at the head of
// the queue every tenth poll tick while unacknowledged, and reports
// CommunicationCheckout(-1) on every tick from the 51st on. It polls the link
// for received bytes (80 ms until the first send after opening, 50 ms after),
// acknowledges the device's frames and delivers their payloads by ReadyRead.
//
// The GUI drives it only through queued signal/slot calls (connect by
// signature strings with the automatic type: the worker lives in its own
// thread) and through the process-wide queues of linkqueues.h:
//   CommunicationWrite()        -> DataWrite()
//   IoWrite(QByteArray)         -> Write(QByteArray)
//   CommunicationStart(QString) -> connectInit(QString)
//   CommunicationClose()        -> Close()
// and back ReadyRead(QByteArray), CommunicationCheckout(int), sendVersion(int),
// sigConnectState(QString) ("COM_FINISH", "COM_ERROR", "NET_FINISH",
// "NET_ERROR") and closeLevel().
//
// Never connect CommunicationWrite() to DataWrite() directly while holding
// queueMutex: the mutex is not recursive.

#include "linkparser.h"
#include "linkqueues.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

class QIODevice;
class QSerialPort;
class QTcpSocket;
class QThread;
class QTimer;

// "panel.link": opening, closing, received bytes and device frames.
// "panel.link.poll": one line every poll tick and the parser's details.
// Debug lines of both are off unless switched on the usual Qt way
// (QT_LOGGING_RULES="panel.link*.debug=true"); no hex text is built then.
Q_DECLARE_LOGGING_CATEGORY(lcLink)
Q_DECLARE_LOGGING_CATEGORY(lcLinkPoll)

class CommunicationThread : public QObject, private LinkParser::Handler
{
    Q_OBJECT
public:
    // No parent. Creates the worker thread, moves itself and its poll timer
    // into it and starts it at the time-critical priority. Opens nothing.
    CommunicationThread();
    // Runs shutdown() and deletes the thread once it has stopped. Destroyed
    // in the worker's own thread (deleteLater), it leaves the thread object to
    // be deleted by the creating thread's event loop once the thread ended.
    ~CommunicationThread() override;

    // Stops the worker for good; for the end of the program. Call it from the
    // GUI thread (any thread but the worker's, and not while holding
    // queueMutex). In the worker's thread it:
    //   1. writes out every frame still waiting in sendQueue that has not been
    //      written yet (the disconnect command queued on exit), in order,
    //      without waiting for acknowledgements;
    //   2. waits at most flushMs milliseconds for the bytes to leave;
    //   3. empties both queues, clears linkConnected, stops the poll timer,
    //      closes the link (emitting closeLevel() for an open serial port);
    // then quits the worker thread and waits for it. Slots queued to the worker
    // afterwards are never run. A second call does nothing. Every worker still
    // alive is shut down when the application object is destroyed, and, as a
    // last resort, before the process-wide queues are. Without an application
    // (no events reach the worker's thread) the thread is told to quit and
    // does steps 1 to 3 itself once its event loop has ended; calls queued to
    // the worker before are not run then.
    void shutdown(int flushMs = 500);
    bool isShutDown() const { return m_shutDown.load(); }

    // The name given to the last openSerial; takes queueMutex.
    QString currentPortName() const;

    // Fills ports with the names of the listed serial ports whose description
    // contains "CH340" or "Port" (case-sensitive), in listing order.
    void scanPorts();
    QStringList scannedPorts() const { return ports; }

    // Receive side, run in the worker thread by timerRead. parseBuffer consumes
    // every complete acknowledgement and frame of buffer (the worker's
    // rxBuffer) and leaves incomplete items; request acknowledges one device
    // frame (its first 8 + L bytes, checksum cut) unless its sequence byte is
    // 0, and delivers its payload by ReadyRead unless its wire byte is FA.
    void parseBuffer(QByteArray &buffer);
    void request(const QByteArray &frame);

    // Sends the head of sendQueue when nothing is in flight and a link is
    // open. The caller holds queueMutex (DataWrite is the locking entry).
    void writeFrame();

    // ---- for tests: ticks counted exactly ----
    // With manual polling on, the poll timer never runs; whoever drives the
    // worker calls timerRead() itself, in the worker's thread (for example by
    // a blocking queued call), once per tick. Off again, the timer resumes at
    // its interval while a link is open. Any thread but the worker's own
    // while the worker runs.
    void setManualPolling(bool manual);
    // The interval the poll timer runs at, or would run at with manual
    // polling: 80 ms from the opening of a link to the first send, 50 ms
    // after; 0 before any link opened. Any thread.
    int pollInterval() const { return m_pollMs.load(); }
    // Worker's thread only: waits until the open link holds at least bytes
    // received bytes not read yet, at most msecs. Returns whether it does.
    bool waitForReceived(int bytes, int msecs);

signals:
    void CommunicationCheckout(int num);
    void ReadyRead(QByteArray);
    void sendVersion(int);
    void sigConnectState(QString msg);
    void closeLevel();

public slots:
    // Opening a link (a serial port by name, or TCP) closes the link that was
    // open before, of either kind; nothing is in flight on the new link.
    // "COM_ERROR" also covers a port that opens but takes no 115200 8N1 line.
    void connectInit(const QString &name);
    void connectInit(const QString &ip, const QString &port);
    bool NetworkInit(const QString &IP, const QString &port);
    bool openSerial(const QString &name);
    void Close();
    void DataWrite();
    void Write(const QByteArray &data);
    void timerRead();
    void timerSend();

protected:
    // Sets the opened port to 115200 baud both ways, 8 data bits, no parity,
    // 1 stop bit, no flow control. Returns whether every setting took; when
    // one does not, openSerial closes the port and fails.
    virtual bool configureLine(QSerialPort &port);

private:
    void linkOpened(QIODevice *link);
    void acknowledgementReceived(const QByteArray &ack) override;
    void frameReceived(const QByteArray &frame) override;
    void finishInWorkerThread(int flushMs);
    void startPoll(int ms);
    void closeLostPort(int opening);

    QSerialPort *serialPort = nullptr;
    QTcpSocket *tcpSocket = nullptr;
    QIODevice *device = nullptr;     // the open link; written under queueMutex
    QByteArray awaitAck;
    QByteArray current;
    int checkCount = 0;
    QString portName;                // under queueMutex
    QTimer *pollTimer = nullptr;
    QThread *workerThread = nullptr;
    QStringList ports;
    QByteArray frameHeader;
    QByteArray ackMarker;
    QByteArray rxBuffer;
    QByteArray pending;
    LinkParser parser;
    std::atomic<bool> m_shutDown{false};
    bool m_finished = false;                  // worker's thread only
    std::atomic<int> m_flushAfterLoop{-1};    // >= 0: finish once the thread's loop ended
    std::atomic<bool> m_manualPolling{false};
    std::atomic<int> m_pollMs{0};
    bool m_lostPortPending = false;
    int m_portOpenings = 0;          // counts openSerial calls

};

#endif // COMMUNICATIONTHREAD_H
