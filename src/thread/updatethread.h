#ifndef UPDATETHREAD_H
#define UPDATETHREAD_H

// The firmware update worker: writes a firmware file into the device over a
// serial port of its own, apart from the main link, in a thread of its own.
//
// The exchange (bytes in hexadecimal; "panel" is this program):
//   panel   99 55 38 00 04 7F 01 7F FF      start request
//   device  99 55 7F 01                     accepted
//   panel   99 55 38 00 04 7F FF 01 7F      start confirmation
//   device  99 55 7F FF                     ready (may also answer the request)
//   -- the worker's thread pauses 1 s --
//   panel   01 01 SEQ LEN <LEN file bytes> CHK   data frame, LEN 1..128,
//           all bytes add up to 0 modulo 256; SEQ 1..255, then 1 again
//   device  01 01 SEQ ST CHECK              acknowledgement (see ackCheck)
//   ... one data frame at a time ...
//   panel   01 01 SEQ 00 X                  end frame, X = last CHECK - 1
//   device  01 01 SEQ ST CHECK
// A frame that gets no answer is sent again every 300 ms; an answer that is
// not the one awaited has the frame sent again at once; an acknowledgement
// with a wrong CHECK is dropped (the 300 ms timer resends). A frame sent ten
// times gives error(4) on the next expiry or answer. Only the first four
// (handshake) or five (acknowledgement) bytes of a read are looked at.
//
// progress(p): on each acknowledgement of a data or end frame, the share of the
// file carried by the frames acknowledged before it (0 for the first data
// frame, 100 only for the end frame). Computed in 64 bits.
//
// error(code):
//   4  the port does not open, or a frame was sent ten times without answer
//   5  the port reports an error (also while a failed open runs: 5, then 4)
//   6  the file is missing, unreadable or empty; nothing is opened or sent
// After completion and after every error the worker is idle and its port is
// closed, so the main link can use the adapter; bytes that still arrive are
// dropped. closeSerial() also destroys the port object.
//
// The worker has no parent (the one given is dropped), lives in its own
// thread from construction on, and is driven by queued calls (connect by
// signature with the automatic type). Destroying it, from any thread but its
// own, stops its timer, closes its port and stops and waits for its thread.

#include <QByteArray>
#include <QLoggingCategory>
#include <QObject>
#include <QSerialPort>
#include <QString>

class QThread;
class QTimer;

// "panel.update": every read while an update runs, port errors.
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)

class UpdateThread : public QObject
{
    Q_OBJECT
public:
    enum ErrorCode { NoAnswer = 4, PortError = 5, FileError = 6 };

    static constexpr int kMaxPayload = 128;
    static constexpr int kResendMs = 300;
    static constexpr int kMaxSends = 10;
    static constexpr int kReadyPauseMs = 1000;

    explicit UpdateThread(QObject *parent = nullptr);
    ~UpdateThread() override;

    // Stops for good (for the end of the program): in the worker's thread the
    // timer stops and the port is closed and destroyed, then the thread ends
    // and is waited for. Calls queued afterwards never run. A second call does
    // nothing. Not from the worker's own thread.
    void shutdown();

    // The CHECK byte the device's acknowledgement must carry: with
    // S = 01 + 01 + seq + status, 256 - S while S is at most 256, else FF.
    static quint8 ackCheck(quint8 seq, quint8 status);
    // Whole percent of total already sent when `remaining` bytes are left.
    static int percentDone(qint64 total, qint64 remaining);
    static QByteArray startRequest();
    static QByteArray startConfirm();

signals:
    void progress(int);
    void error(int);

public slots:
    void init(QString flag, QString PortName, int BaudRate);
    void closeSerial();
    void onRewrite();
    void onReadData();
    void onSerialError(QSerialPort::SerialPortError er);

private:
    bool openSerial(const QString &name, int baudRate);
    bool readFile(const QString &path);
    // The data frame of the next chunk from sentBytes on, or the end frame
    // once the whole file is acknowledged.
    QByteArray nextFrame(int seq, quint8 endByte);
    void send();
    void goIdle();
    void closePort();
    void handshakeReply(const QByteArray &reply);
    void transferReply(const QByteArray &reply);
    void finishInThread();

    qint64 totalSize = 0;
    int attempts = 0;
    int seqNum = 0;
    QThread *workerThread = nullptr;
    QByteArray firmware;        // the whole file
    qint64 sentBytes = 0;       // acknowledged so far, from the start of the file
    QByteArray lastFrame;
    int chunkSize = 0;
    QSerialPort *serialPort = nullptr;
    QTimer *resendTimer = nullptr;
    bool shutDown = false;      // GUI side: shutdown() ran
};

#endif // UPDATETHREAD_H
