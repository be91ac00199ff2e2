#ifndef FAKEDEVICE_H
#define FAKEDEVICE_H

// A stand-in for the signal processor at the other end of the serial link,
// for tests of the link worker and of the whole panel.
//
// It opens a pseudo-terminal; the panel opens portName() (the slave side) with
// a real QSerialPort, and the device plays the master side on a thread of its
// own, so it answers while the test's thread is blocked or waiting in
// QSignalSpy::wait / QTRY_*. Its signals are emitted in the thread that created
// the FakeDevice (queued from the I/O thread), one per item received.
//
// What it does by default with every panel frame that has a good checksum:
//   - acknowledges it (65 82 48 seq) unless its sequence byte is 0;
//   - answers, after the acknowledgement (payloads without checksum, hex):
//       FF F7     -> F7 <model>                     (model 01 01)
//       F0 7F     -> F1 F0 <connect state>          (state 7F)
//       F0 00     -> F1 F0 00, and the level stream stops
//       FF F2 00  -> F2 00 <500-byte block> <drive mode> <preset number>
//       F5 7F     -> starts the level stream: F2 F5 <8 levels> <4 temperatures>
//                    every levelInterval ms (100); F5 00 stops it
//       F3 00 n   -> (preset store, n 1..8) keeps the current parameter set
//                    as preset n; answers nothing
//       F3 01 n   -> (preset recall) preset n becomes the current set (one
//                    never stored recalls the current set) and the preset
//                    number n; answers F2 00 <block> <drive mode> n,
//                    recallDelay ms after the acknowledgement (0); what the
//                    device writes later waits behind that answer
//     and anything set with setAnswer() (exact payload match, checked first).
// Its own frames carry sequence numbers 1..220 (or 0, see setNumbering).
// Frames are built by the device's own encoder, independent of the panel's.
//
// All setters and senders may be called from any thread at any time; sends are
// written in call order.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>

class QThread;
class FakeDeviceIo;

class FakeDevice : public QObject
{
    Q_OBJECT
public:
    struct Frame
    {
        quint8 seq = 0;
        QByteArray payload;      // wire byte, arguments, data; checksum cut
        QByteArray raw;          // the whole frame as received
        bool checksumOk = true;
        qint64 msecs = 0;        // arrival, milliseconds since start()
    };

    struct LineSettings
    {
        bool valid = false;
        int baud = 0;            // input and output speed when they agree, else -1
        int dataBits = 0;
        bool parity = false;
        int stopBits = 0;
        bool hardwareFlow = false;
        bool softwareFlow = false;
    };

    explicit FakeDevice(QObject *parent = nullptr);
    ~FakeDevice() override;

    // Opens the pseudo-terminal and starts the device. False when no
    // pseudo-terminal could be had.
    bool start();
    QString portName() const;     // e.g. "/dev/pts/7"
    qint64 elapsed() const;       // milliseconds since start()

    // The device disappears: the master side and the device's own handle on
    // the slave are closed (the panel's reads then fail). Blocks until done.
    // Nothing is sent or received afterwards.
    void vanish();
    bool isGone() const;

    // ---- behaviour ----
    void setSilent(bool silent);            // neither acknowledges nor answers (still records)
    void setAcknowledging(bool on);         // default true
    void setAnswering(bool on);             // default true
    void setAckDelay(int ms);               // delay of acknowledgement + answer; default 0
    void setModel(const QByteArray &modelBytes);          // default 01 01
    void setConnectState(quint8 state);                   // answer to F0 7F; default 7F
    void setFullData(const QByteArray &block500, quint8 driveMode, quint8 presetNumber);
    void setLevels(const QByteArray &eightLevels);        // default eight times 50
    void setTemperatures(const QByteArray &fourTemps);    // default four times 28 (40 decimal)
    void setLevelInterval(int ms);                        // default 100
    void setLevelStream(bool on);                         // as if F5 7F / F5 00 had come
    // Device presets 1..8 (see the recall above).
    void setPreset(int n, const QByteArray &block500);
    QByteArray preset(int n) const;                       // empty when never stored
    void setRecallDelay(int ms);
    // Answers for a panel payload (without checksum); replaces the built-in
    // answer; an empty list answers nothing (the frame is still acknowledged).
    void setAnswer(const QByteArray &requestPayload, const QList<QByteArray> &answerPayloads);
    void clearAnswer(const QByteArray &requestPayload);
    // Every later write (answers and sends) is cut into pieces of chunkBytes,
    // gapMs apart; 0 writes whole.
    void setWriteSplit(int chunkBytes, int gapMs);
    // Every later write leaves at the pace of a serial line of this many baud
    // (10 bits a byte), to the millisecond; 0 (default) writes at once.
    // Takes precedence over setWriteSplit.
    void setLinePace(int baud);
    // Own frames numbered 1..220 (default) or all with sequence byte 0.
    void setNumbering(bool on);
    // Another protocol in place of the device's own: each piece of bytes read
    // from the panel goes, in the device's I/O thread, to the handler, and
    // what it returns is written back at once (split as configured). The
    // bytes are still recorded (received(), bytesReceived); frames() and
    // acks() stay empty. An empty handler restores the device protocol.
    using RawHandler = std::function<QByteArray(const QByteArray &piece)>;
    void setRawHandler(RawHandler handler);

    // ---- sending (in call order) ----
    void sendFrame(const QByteArray &payload);                  // next own number
    void sendFrame(quint8 seq, const QByteArray &payload);
    void sendCorruptFrame(quint8 seq, const QByteArray &payload);  // checksum off by one
    void sendAck(quint8 seq);
    void sendRaw(const QByteArray &bytes);
    // Writes bytes cut at the given offsets (ascending), the pieces gapMs apart.
    void sendRaw(const QByteArray &bytes, const QList<int> &cuts, int gapMs);
    void sendLevels();                      // one F2 F5 frame now
    void sendTemperatures();                // one 41 frame now

    // ---- the device's own encoder ----
    static QByteArray encodeFrame(quint8 seq, const QByteArray &payload);
    static QByteArray encodeCorruptFrame(quint8 seq, const QByteArray &payload);
    static QByteArray encodeAck(quint8 seq);
    static quint8 checksum(const QByteArray &bytes);

    // ---- what the device received ----
    QList<Frame> frames() const;            // panel frames, in order (bad checksums included)
    QList<QByteArray> payloads() const;     // payloads of the good ones
    int frameCount() const;                 // good frames
    int countPayload(const QByteArray &payload) const;
    QList<quint8> acks() const;             // the panel's acknowledgements
    QByteArray received() const;            // every byte, as received
    void clearReceived();
    bool levelStreamOn() const;
    int levelFramesSent() const;
    LineSettings lineSettings() const;      // the line as the panel set it up

signals:
    void frameReceived(quint8 seq, const QByteArray &payload);   // good frames
    void badFrameReceived(const QByteArray &raw);
    void ackReceived(quint8 seq);
    void bytesReceived(int count);

private:
    friend class FakeDeviceIo;

    struct Config
    {
        bool silent = false;
        bool acknowledging = true;
        bool answering = true;
        int ackDelay = 0;
        QByteArray model;
        quint8 connectState = 0x7F;
        QByteArray fullBlock;
        quint8 driveMode = 0;
        quint8 presetNumber = 1;
        QByteArray levels;
        QByteArray temperatures;
        int levelInterval = 100;
        QHash<QByteArray, QList<QByteArray>> answers;
        int splitBytes = 0;
        int splitGap = 0;
        int paceBaud = 0;
        bool numbering = true;
        QHash<int, QByteArray> presets;
        int recallDelay = 0;
        RawHandler rawHandler;
    };

    void post(std::function<void(FakeDeviceIo *)> job);

    mutable QMutex m_mutex;                // guards everything below
    Config m_config;
    QList<Frame> m_frames;
    QList<quint8> m_acks;
    QByteArray m_received;
    bool m_levelStream = false;
    int m_levelFrames = 0;
    quint8 m_seq = 0;
    bool m_gone = false;
    int m_slaveFd = -1;

    QString m_portName;
    QElapsedTimer m_clock;
    QThread *m_thread = nullptr;
    FakeDeviceIo *m_io = nullptr;
};

#endif // FAKEDEVICE_H
