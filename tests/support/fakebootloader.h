#ifndef FAKEBOOTLOADER_H
#define FAKEBOOTLOADER_H

// A stand-in for the device's boot loader, for tests of the firmware updater:
// it takes the update exchange on the pseudo-terminal of a FakeDevice (the
// panel's real QSerialPort opens portName()) and answers from its own I/O
// thread, at once.
//
// What it answers by default (hexadecimal):
//   99 55 38 00 04 7F 01 7F FF -> 99 55 7F 01   (99 55 7F FF with setReadyAtOnce)
//   99 55 38 00 04 7F FF 01 7F -> 99 55 7F FF
//   01 01 SEQ LEN data CHK     -> 01 01 SEQ ST CHECK, when all bytes add up to 0
//   01 01 SEQ 00 X             -> 01 01 SEQ ST CHECK
// with ST the status byte (setStatus, default 00) and CHECK = 256 - S for
// S = 01 + 01 + SEQ + ST up to 256, FF above. Anything else gets no answer.
// It cuts the panel's bytes into frames by their first bytes (99: nine bytes;
// 01: five bytes with LEN 00, else LEN + 5); other bytes are skipped.
//
// A pseudo-terminal has no baud rate. With setLinePace the boot loader keeps
// the time a serial line would take, both ways (10 bit times a byte): the
// panel's bytes count as arrived only once the line could have carried them,
// and an answer is handed to the line once its own last byte would be across.
// Off by default.

#include "fakedevice.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>

#include <chrono>
#include <functional>

class FakeBootloader : public QObject
{
    Q_OBJECT
public:
    struct Frame
    {
        QByteArray bytes;        // as received
        qint64 msecs = 0;        // arrival, milliseconds since start()
    };
    // Decides the answer to a frame, in the I/O thread: sendNo counts the
    // times these very bytes have arrived (1 the first time), normal is the
    // default answer. The result is written back at once.
    using Answerer = std::function<QByteArray(const QByteArray &frame, int sendNo, const QByteArray &normal)>;

    explicit FakeBootloader(QObject *parent = nullptr);
    ~FakeBootloader() override;      // the line goes first: no answer runs after

    bool start();
    QString portName() const { return m_device.portName(); }
    void vanish() { m_device.vanish(); }
    FakeDevice &line() { return m_device; }     // splitting writes, raw sends

    void setSilent(bool silent);
    void setReadyAtOnce(bool on);
    void setStatus(quint8 status);
    void setAnswerer(Answerer answerer);
    void setLinePace(int baud);      // 0: no pacing (the default)

    QList<Frame> frames() const;
    QList<QByteArray> frameBytes() const;
    // The payloads of the well-formed data frames, each sequence number once
    // in a row (a resent frame counts once), in order.
    QByteArray firmware() const;

    // ---- the device's own encoder ----
    static quint8 check(quint8 seq, quint8 status);
    static QByteArray ack(quint8 seq, quint8 status = 0);
    static QByteArray request();
    static QByteArray confirmation();
    static QByteArray accepted();
    static QByteArray ready();
    // A data frame as the panel must build it.
    static QByteArray dataFrame(quint8 seq, const QByteArray &payload);

signals:
    void frameReceived(const QByteArray &bytes);     // in the creating thread

private:
    QByteArray onBytes(const QByteArray &piece);     // I/O thread
    QByteArray answer(const QByteArray &frame);      // under m_mutex
    // Line pacing, I/O thread: waits until `bytes` more have crossed the
    // line, after what it already carries (inbound) or from now (outbound).
    void paceInbound(int bytes, int baud);
    void paceOutbound(int bytes, int baud);

    FakeDevice m_device;
    mutable QMutex m_mutex;
    QByteArray m_rx;
    QList<Frame> m_frames;
    QByteArray m_firmware;
    int m_lastDataSeq = -1;
    bool m_silent = false;
    bool m_readyAtOnce = false;
    quint8 m_status = 0;
    Answerer m_answerer;
    int m_paceBaud = 0;
    std::chrono::steady_clock::time_point m_inboundDone;     // I/O thread only
};

#endif // FAKEBOOTLOADER_H
