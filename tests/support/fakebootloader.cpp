/*
 * Emulates the device's boot loader for tests. Bytes from the panel reach onBytes on the I/O
 * thread through the FakeDevice raw handler. onBytes optionally paces them to a serial line's
 * speed, cuts them into frames, records each with its arrival time, and builds the reply from
 * answer() or a test-set Answerer. Settings, received bytes and records are guarded by m_mutex, so
 * tests can read frames() and firmware() while onBytes runs. The static encoders build the same
 * byte sequences that tests compare against.
 */
#include "fakebootloader.h"

#include <QMetaObject>
#include <QMutexLocker>

#include <algorithm>
#include <thread>

namespace {
quint8 sum8(const QByteArray &bytes)
{
    unsigned s = 0;
    for (char c : bytes)
        s += quint8(c);
    // The sum wraps modulo 256: bytes adding up to 0x1FE give 0xFE.
    return quint8(s & 0xFF);
}

using Clock = std::chrono::steady_clock;

Clock::duration lineTime(int bytes, int baud)
{
    // Each byte costs 10 bit times; 9 bytes at 9600 baud give 90 * 1e9 / 9600 = 9,375,000 ns. The
    // qint64 keeps bytes * 1e10 from overflowing int.
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(qint64(bytes) * 10 * 1000000000 / baud));
}

// The scheduler wakes a sleeper tens of microseconds late; the last stretch is
// waited out awake, so that bytes take their line time and little more.
void waitUntil(Clock::time_point t)
{
    const Clock::time_point early = t - std::chrono::microseconds(200);
    if (Clock::now() < early)
        std::this_thread::sleep_until(early);
    while (Clock::now() < t)
        std::this_thread::yield();
}
} // namespace

FakeBootloader::FakeBootloader(QObject *parent)
    : QObject(parent)
{
    m_device.setRawHandler([this](const QByteArray &piece) { return onBytes(piece); });
}

FakeBootloader::~FakeBootloader()
{
    m_device.vanish();
}

bool FakeBootloader::start()
{
    return m_device.start();
}

void FakeBootloader::setSilent(bool silent) { QMutexLocker l(&m_mutex); m_silent = silent; }
void FakeBootloader::setReadyAtOnce(bool on) { QMutexLocker l(&m_mutex); m_readyAtOnce = on; }
void FakeBootloader::setStatus(quint8 status) { QMutexLocker l(&m_mutex); m_status = status; }
void FakeBootloader::setAnswerer(Answerer answerer) { QMutexLocker l(&m_mutex); m_answerer = std::move(answerer); }
void FakeBootloader::setLinePace(int baud) { QMutexLocker l(&m_mutex); m_paceBaud = qMax(0, baud); }

void FakeBootloader::paceInbound(int bytes, int baud)
{
    // If the line is idle, timing starts now; if an earlier piece is still crossing, this piece
    // queues behind it. Two 9-byte pieces arriving together at 9600 baud finish about 18.75 ms
    // after the first began.
    m_inboundDone = std::max(m_inboundDone, Clock::now()) + lineTime(bytes, baud);
    waitUntil(m_inboundDone);
}

void FakeBootloader::paceOutbound(int bytes, int baud)
{
    waitUntil(Clock::now() + lineTime(bytes, baud));
}

QList<FakeBootloader::Frame> FakeBootloader::frames() const { QMutexLocker l(&m_mutex); return m_frames; }
QByteArray FakeBootloader::firmware() const { QMutexLocker l(&m_mutex); return m_firmware; }

QList<QByteArray> FakeBootloader::frameBytes() const
{
    QList<QByteArray> out;
    for (const Frame &f : frames())
        out << f.bytes;
    return out;
}

QByteArray FakeBootloader::onBytes(const QByteArray &piece)
{
    QByteArray out;
    QList<QByteArray> seen;
    int baud = 0;
    {
        QMutexLocker lock(&m_mutex);
        baud = m_paceBaud;
    }
    if (baud > 0)
        paceInbound(piece.size(), baud);
    {
        QMutexLocker lock(&m_mutex);
        m_rx += piece;
        for (;;) {
            if (m_rx.isEmpty())
                break;
            const quint8 first = quint8(m_rx.at(0));
            int size = 0;
            if (first == 0x99) {
                size = 9;
            } else if (first == 0x01) {
                // A data frame's length is only known once LEN, the fourth byte, has arrived.
                if (m_rx.size() < 4)
                    break;
                const int len = quint8(m_rx.at(3));
                // LEN 00 marks the end frame, which is five bytes; otherwise it is four header
                // bytes plus data plus CHK, so LEN 3 gives 8.
                size = len == 0 ? 5 : len + 5;
            } else {
                // Unknown lead bytes are dropped one at a time until a frame start is found.
                m_rx.remove(0, 1);
                continue;
            }
            if (m_rx.size() < size)
                break;
            const QByteArray frame = m_rx.left(size);
            m_rx.remove(0, size);
            // Counts earlier identical frames before this one is appended, so the first arrival
            // gets 1.
            int sendNo = 1;
            for (const Frame &f : qAsConst(m_frames))
                sendNo += f.bytes == frame ? 1 : 0;
            m_frames.append({frame, m_device.elapsed()});
            seen << frame;
            // answer() runs even when silent, so firmware is still collected.
            const QByteArray normal = answer(frame);
            if (m_silent)
                continue;
            out += m_answerer ? m_answerer(frame, sendNo, normal) : normal;
        }
    }
    // Emitted after the lock is released, queued to the object's thread.
    for (const QByteArray &frame : qAsConst(seen))
        QMetaObject::invokeMethod(this, [this, frame] { emit frameReceived(frame); }, Qt::QueuedConnection);
    if (baud > 0 && !out.isEmpty())
        paceOutbound(out.size(), baud);
    return out;
}

QByteArray FakeBootloader::answer(const QByteArray &frame)
{
    if (frame == request())
        return m_readyAtOnce ? ready() : accepted();
    if (frame == confirmation())
        return ready();
    if (quint8(frame.at(0)) != 0x01 || quint8(frame.at(1)) != 0x01)
        return QByteArray();
    const quint8 seq = quint8(frame.at(2));
    const bool end = frame.at(3) == 0;
    if (!end) {
        // All bytes, CHK included, must sum to 0 modulo 256.
        if (sum8(frame) != 0)
            return QByteArray();
        // A frame repeating the last data sequence number is a resend: it is acknowledged but its
        // payload, bytes 4 to size-2, is not appended again.
        if (seq != m_lastDataSeq)
            m_firmware += frame.mid(4, frame.size() - 5);
        m_lastDataSeq = seq;
    }
    return ack(seq, m_status);
}

// ---- encoder ----

quint8 FakeBootloader::check(quint8 seq, quint8 status)
{
    const int s = 2 + seq + status;
    // For seq 0x10 and status 0, s = 18, giving 0xEE; s = 256 gives 0.
    return s > 256 ? quint8(0xFF) : quint8(256 - s);
}

QByteArray FakeBootloader::ack(quint8 seq, quint8 status)
{
    QByteArray a("\x01\x01", 2);
    a.append(char(seq)).append(char(status)).append(char(check(seq, status)));
    return a;
}

QByteArray FakeBootloader::request() { return QByteArray::fromHex("9955380004 7F017F FF"); }
QByteArray FakeBootloader::confirmation() { return QByteArray::fromHex("9955380004 7FFF01 7F"); }
QByteArray FakeBootloader::accepted() { return QByteArray::fromHex("99557F01"); }
QByteArray FakeBootloader::ready() { return QByteArray::fromHex("99557FFF"); }

QByteArray FakeBootloader::dataFrame(quint8 seq, const QByteArray &payload)
{
    QByteArray f("\x01\x01", 2);
    f.append(char(seq)).append(char(payload.size())).append(payload);
    // Makes the whole frame sum to 0; a sum of 0 gives 0x100, which truncates to 0.
    f.append(char(quint8(0x100 - sum8(f))));
    return f;
}
