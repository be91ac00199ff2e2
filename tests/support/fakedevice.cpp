/*
 * Emulates a serial device on a pseudo-terminal: the test's code opens the slave side, while a
 * FakeDeviceIo object moved to its own thread serves the master side. Bytes read from the master
 * are recorded in the owning FakeDevice and cut into frames and acknowledgements by parse. handle
 * then queues acknowledgements and answers through enqueue, and pump drains that timed chunk list
 * as the clock and the descriptor allow. Sends reach the I/O thread as jobs queued through post,
 * while setters and observers use the configuration and records under the owner's mutex. start
 * must run before anything is sent, and vanish or the destructor tears the I/O side down inside
 * its own thread.
 */
#include "fakedevice.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QMutexLocker>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {
// Opens every frame encodeFrame builds and is what parse searches for; a frame is this header, one
// sequence byte, a two-byte big-endian length, the payload and one checksum byte.
const QByteArray kHeader("\xC5\x67\x35\x31\x31\x30", 6);
// Opens an acknowledgement; exactly one sequence byte follows it, so an acknowledgement is four
// bytes long.
const QByteArray kMarker("\x65\x82\x48", 3);

// Builds a byte array from int literals, truncating each to char, so payloads can be written as
// {0xF2, 0xF5} without narrowing errors.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// Puts a terminal into raw mode so the line discipline neither echoes nor translates bytes; if the
// attributes cannot be read, the descriptor is left as it is.
void makeRaw(int fd)
{
    termios t;
    if (::tcgetattr(fd, &t) != 0)
        return;
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
}

// Maps a termios speed constant to its baud number; any speed not listed gives 0.
int speedOf(speed_t s)
{
    switch (s) {
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    case B230400: return 230400;
    default: return 0;
    }
}
} // namespace

// ---------------------------------------------------------------------------
// The device's I/O, living in its own thread.

class FakeDeviceIo : public QObject
{
    Q_OBJECT
public:
    // Keeps a plain back pointer to the owner and reads and writes its mutex-guarded state
    // directly, relying on the friend declaration.
    explicit FakeDeviceIo(FakeDevice *owner) : m_owner(owner) {}

    // Must run in the I/O thread (start invokes it with a blocking queued call), because socket
    // notifiers and timers work only in the thread that owns them; all of them are parented to
    // this object and so live there too.
    void setUp(int masterFd)
    {
        m_fd = masterFd;
        m_readNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_readNotifier, &QSocketNotifier::activated, this, &FakeDeviceIo::readable);
        m_writeNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Write, this);
        m_writeNotifier->setEnabled(false);
        connect(m_writeNotifier, &QSocketNotifier::activated, this, &FakeDeviceIo::pump);
        m_pumpTimer = new QTimer(this);
        m_pumpTimer->setSingleShot(true);
        m_pumpTimer->setTimerType(Qt::PreciseTimer);
        connect(m_pumpTimer, &QTimer::timeout, this, &FakeDeviceIo::pump);
        m_levelTimer = new QTimer(this);
        m_levelTimer->setTimerType(Qt::PreciseTimer);
        connect(m_levelTimer, &QTimer::timeout, this, &FakeDeviceIo::levelTick);
        m_clock.start();
    }

    // Safe to call twice (vanish, then the destructor): deletes are of pointers already set to
    // null, and the descriptor is closed only while still non-negative.
    void tearDown()
    {
        delete m_readNotifier;
        m_readNotifier = nullptr;
        delete m_writeNotifier;
        m_writeNotifier = nullptr;
        if (m_pumpTimer)
            m_pumpTimer->stop();
        if (m_levelTimer)
            m_levelTimer->stop();
        m_out.clear();
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    // Queues bytes to be written no earlier than delayMs from now, split as
    // configured, after everything queued before.
    void enqueue(const QByteArray &data, int delayMs = 0)
    {
        // Nothing is queued after tearDown or for empty data, so an empty answer list or an empty
        // raw-handler result writes nothing.
        if (m_fd < 0 || data.isEmpty())
            return;
        int split = 0, gap = 0, baud = 0;
        {
            QMutexLocker lock(&m_owner->m_mutex);
            split = m_owner->m_config.splitBytes;
            gap = m_owner->m_config.splitGap;
            baud = m_owner->m_config.paceBaud;
        }
        // Times are on this object's own clock, started in setUp; taking the maximum with the last
        // chunk keeps notBefore non-decreasing, so pump can wait on the head chunk alone and
        // writes keep their call order.
        qint64 at = m_clock.elapsed() + delayMs;
        if (!m_out.isEmpty())
            at = qMax(at, m_out.last().notBefore);
        if (baud > 0) {
            // Byte i is due i * 10 / baud seconds after the first; the bytes
            // due in one millisecond leave together.
            int from = 0;
            while (from < data.size()) {
                // With 10 bits a byte, slot is milliseconds after the first byte; at 115200 baud
                // bytes 0 to 11 give slot 0 (11*10000/115200 truncates to 0) and byte 12 gives
                // slot 1, so twelve bytes leave together.
                const qint64 slot = qint64(from) * 10000 / baud;
                int to = from + 1;
                while (to < data.size() && qint64(to) * 10000 / baud == slot)
                    ++to;
                m_out.append({data.mid(from, to - from), at + slot});
                from = to;
            }
        } else if (split <= 0) {
            // Without pacing or splitting, the whole data goes as one chunk; pacing wins over
            // splitting because it is tested first.
            m_out.append({data, at});
        } else {
            // E.g. 10 bytes, split 4, gap 5: chunks of 4, 4 and 2 bytes due at at, at+5 and at+10.
            for (int i = 0; i < data.size(); i += split) {
                m_out.append({data.mid(i, split), at});
                at += gap;
            }
        }
        // Writes at once whatever is already due, otherwise arms the pump timer.
        pump();
    }

    // Records the flag in the owner even when the timer is not running, so levelStreamOn reflects
    // the last request; calling it again while on restarts the timer with the current interval.
    void setLevelStream(bool on)
    {
        int interval = 100;
        {
            QMutexLocker lock(&m_owner->m_mutex);
            m_owner->m_levelStream = on;
            interval = m_owner->m_config.levelInterval;
        }
        if (!m_levelTimer)
            return;
        if (on && m_fd >= 0)
            m_levelTimer->start(qMax(1, interval));
        else
            m_levelTimer->stop();
    }

    // Advances the shared sequence number only when numbering is on, so with numbering off every
    // own frame carries 0 and m_seq keeps its value.
    QByteArray nextFrame(const QByteArray &payload)
    {
        quint8 seq = 0;
        {
            QMutexLocker lock(&m_owner->m_mutex);
            if (m_owner->m_config.numbering) {
                // Counts 1 to 220 and wraps: 219 becomes 220, 220 becomes 1; the first frame after
                // construction gets 1.
                m_owner->m_seq = quint8(m_owner->m_seq >= 220 ? 1 : m_owner->m_seq + 1);
                seq = m_owner->m_seq;
            }
        }
        return FakeDevice::encodeFrame(seq, payload);
    }

    // Returns a payload, not an encoded frame; callers pass it through nextFrame, and
    // m_levelFrames counts each payload built, whether from the timer or from sendLevels.
    QByteArray levelFrame()
    {
        QByteArray payload = bytes({0xF2, 0xF5});
        QMutexLocker lock(&m_owner->m_mutex);
        payload += m_owner->m_config.levels;
        payload += m_owner->m_config.temperatures;
        ++m_owner->m_levelFrames;
        return payload;
    }

signals:
    void frameSeen(quint8 seq, const QByteArray &payload);
    void badFrameSeen(const QByteArray &raw);
    void ackSeen(quint8 seq);
    void bytesSeen(int count);

private:
    // One piece of output that pump must not write before notBefore milliseconds on m_clock.
    struct Chunk
    {
        QByteArray bytes;
        qint64 notBefore;
    };

    // Drains m_out strictly in order; a chunk not yet due blocks every chunk after it.
    void pump()
    {
        if (m_fd < 0)
            return;
        while (!m_out.isEmpty()) {
            Chunk &c = m_out.first();
            const qint64 now = m_clock.elapsed();
            // Not due yet: the single-shot timer wakes pump when it is, and the write notifier
            // stays off so it cannot spin.
            if (c.notBefore > now) {
                m_pumpTimer->start(int(c.notBefore - now));
                m_writeNotifier->setEnabled(false);
                return;
            }
            const ssize_t n = ::write(m_fd, c.bytes.constData(), size_t(c.bytes.size()));
            // EINTR retries the same chunk; EAGAIN waits for the write notifier to report room on
            // the non-blocking master.
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    m_writeNotifier->setEnabled(true);
                    return;
                }
                m_out.clear();      // the line is gone
                break;
            }
            // A partial write keeps the unwritten tail at the head of the queue and waits for
            // writability.
            if (n < c.bytes.size()) {
                c.bytes.remove(0, int(n));
                m_writeNotifier->setEnabled(true);
                return;
            }
            m_out.removeFirst();
        }
        m_writeNotifier->setEnabled(false);
    }

    // Reads until the non-blocking master has no more data, so one notifier activation empties the
    // buffer.
    void readable()
    {
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            if (n > 0) {
                FakeDevice::RawHandler raw;
                {
                    QMutexLocker lock(&m_owner->m_mutex);
                    // Every byte is recorded before any handling, so received() shows traffic even
                    // in raw-handler mode.
                    m_owner->m_received.append(buf, int(n));
                    raw = m_owner->m_config.rawHandler;
                }
                emit bytesSeen(int(n));
                // In raw-handler mode the bytes never reach m_rx, so parse finds nothing and
                // frames() and acks() stay empty.
                if (raw)
                    enqueue(raw(QByteArray(buf, int(n))));
                else
                    m_rx.append(buf, int(n));
                continue;
            }
            // A read of 0 or an error other than EINTR and EAGAIN falls through to disabling the
            // read notifier.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            // EIO: nobody holds the slave open. Our own handle keeps it open,
            // so this only happens while vanishing; stop listening.
            m_readNotifier->setEnabled(false);
            break;
        }
        parse();
    }

    // Panel frames and acknowledgements, whichever starts first.
    void parse()
    {
        // Each pass consumes one acknowledgement or one frame from m_rx; it returns when only an
        // incomplete item or unmatched bytes remain.
        for (;;) {
            const int g = m_rx.indexOf(kHeader);
            const int e = m_rx.indexOf(kMarker);
            // Whichever of marker and header comes first in the buffer is handled first, so
            // acknowledgements interleaved with frames keep their order.
            if (e >= 0 && (g < 0 || e < g)) {
                // The marker is there but its sequence byte is not; bytes before it are dropped
                // and the rest waits for the next read.
                if (m_rx.size() - e < 4) {
                    m_rx.remove(0, e);
                    return;
                }
                const quint8 seq = quint8(m_rx.at(e + 3));
                m_rx.remove(0, e + 4);
                {
                    QMutexLocker lock(&m_owner->m_mutex);
                    m_owner->m_acks.append(seq);
                }
                emit ackSeen(seq);
                continue;
            }
            // Neither item found: keeping the last five bytes keeps any header or marker whose
            // start has arrived but whose end has not.
            if (g < 0) {
                if (m_rx.size() > 5)
                    m_rx.remove(0, m_rx.size() - 5);
                return;
            }
            // Nine bytes are needed before the length field at offsets 7 and 8 can be read.
            if (m_rx.size() - g < 9) {
                m_rx.remove(0, g);
                return;
            }
            // The length counts the payload plus the checksum byte, so a frame spans 9 + len
            // bytes.
            const int len = (quint8(m_rx.at(g + 7)) << 8) | quint8(m_rx.at(g + 8));
            // A zero length cannot hold even a checksum; dropping one byte past the header start
            // lets the search move on.
            if (len == 0) {
                m_rx.remove(0, g + 1);
                continue;
            }
            if (m_rx.size() - g - 9 < len) {
                m_rx.remove(0, g);
                return;
            }
            FakeDevice::Frame f;
            f.raw = m_rx.mid(g, 9 + len);
            f.seq = quint8(m_rx.at(g + 6));
            // Payload is len - 1 bytes from offset 9; the checksum is the byte at offset 8 + len,
            // the last of the frame.
            f.payload = f.raw.mid(9, len - 1);
            f.checksumOk = FakeDevice::checksum(f.payload) == quint8(f.raw.at(8 + len));
            // Arrival time on the owner's clock, i.e. milliseconds since start().
            f.msecs = m_owner->elapsed();
            m_rx.remove(0, g + 9 + len);
            {
                QMutexLocker lock(&m_owner->m_mutex);
                m_owner->m_frames.append(f);
            }
            if (f.checksumOk) {
                emit frameSeen(f.seq, f.payload);
                handle(f);
            } else {
                emit badFrameSeen(f.raw);
            }
        }
    }

    // Reads all options under the lock once, so a setter called meanwhile applies to the next
    // frame, not half of this one.
    void handle(const FakeDevice::Frame &f)
    {
        bool silent, acknowledging, answering;
        int delay;
        int answerDelay = 0;
        QList<QByteArray> answers;
        bool custom = false;
        {
            QMutexLocker lock(&m_owner->m_mutex);
            const FakeDevice::Config &c = m_owner->m_config;
            silent = c.silent;
            acknowledging = c.acknowledging;
            answering = c.answering;
            delay = c.ackDelay;
            // A setAnswer entry is matched first on the exact payload and replaces every built-in
            // reply, including the level-stream side effects below.
            const auto it = c.answers.constFind(f.payload);
            if (it != c.answers.constEnd()) {
                custom = true;
                answers = it.value();
            } else if (f.payload == bytes({0xFF, 0xF7})) {
                answers.append(bytes({0xF7}) + c.model);
            } else if (f.payload == bytes({0xF0, 0x7F})) {
                answers.append(bytes({0xF1, 0xF0, c.connectState}));
            } else if (f.payload == bytes({0xF0, 0x00})) {
                answers.append(bytes({0xF1, 0xF0, 0x00}));
            } else if (f.payload == bytes({0xFF, 0xF2, 0x00})) {
                answers.append(bytes({0xF2, 0x00}) + c.fullBlock + char(c.driveMode) + char(c.presetNumber));
            } else if (f.payload.size() == 3 && quint8(f.payload.at(0)) == 0xF3 && !silent) {
                const int n = quint8(f.payload.at(2));
                FakeDevice::Config &config = m_owner->m_config;
                if (f.payload.at(1) == 0) {
                    config.presets.insert(n, config.fullBlock);
                } else if (f.payload.at(1) == 1) {
                    // A preset never stored recalls the current block unchanged, yet the preset
                    // number still becomes n.
                    config.fullBlock = config.presets.value(n, config.fullBlock);
                    config.presetNumber = quint8(n);
                    answers.append(bytes({0xF2, 0x00}) + config.fullBlock + char(config.driveMode) + char(n));
                    answerDelay = config.recallDelay;
                }
            }
        }
        // Silent frames were already recorded by parse; nothing is acknowledged, answered or
        // started.
        if (silent)
            return;
        QByteArray out;
        // Frames with sequence byte 0 are never acknowledged.
        if (acknowledging && f.seq != 0)
            out += FakeDevice::encodeAck(f.seq);
        QByteArray answered;
        if (answering) {
            for (const QByteArray &a : qAsConst(answers))
                answered += nextFrame(a);
            if (!custom) {
                if (f.payload == bytes({0xF5, 0x7F}))
                    setLevelStream(true);
                else if (f.payload == bytes({0xF5, 0x00}) || f.payload == bytes({0xF0, 0x00}))
                    setLevelStream(false);
            }
        }
        // With a recall delay the answer is queued separately later; since enqueue never schedules
        // earlier than the last chunk, everything queued afterwards waits behind it.
        if (answerDelay > 0) {
            enqueue(out, delay);
            enqueue(answered, delay + answerDelay);
        } else {
            enqueue(out + answered, delay);
        }
    }

    // While silent, ticks are skipped but the timer keeps running, so the stream resumes when
    // silence ends.
    void levelTick()
    {
        bool silent;
        {
            QMutexLocker lock(&m_owner->m_mutex);
            silent = m_owner->m_config.silent;
        }
        if (!silent)
            enqueue(nextFrame(levelFrame()));
    }

    FakeDevice *m_owner;
    int m_fd = -1;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QTimer *m_pumpTimer = nullptr;
    QTimer *m_levelTimer = nullptr;
    // The I/O thread's own clock for chunk due times, started in setUp, separate from the owner's
    // clock used for arrival times.
    QElapsedTimer m_clock;
    // Pending output in write order with non-decreasing due times.
    QList<Chunk> m_out;
    // Received bytes not yet consumed by parse, holding at most one incomplete item or a five-byte
    // tail.
    QByteArray m_rx;
};

// ---------------------------------------------------------------------------

FakeDevice::FakeDevice(QObject *parent)
    : QObject(parent)
{
    // Defaults: model 01 01, a 500-byte zero block, eight levels of 50 and four temperatures of
    // 40.
    m_config.model = bytes({0x01, 0x01});
    m_config.fullBlock = QByteArray(500, '\0');
    m_config.levels = QByteArray(8, char(50));
    m_config.temperatures = QByteArray(4, char(40));
}

// Must not run in the I/O thread: a blocking queued call into an object of the calling thread
// would deadlock.
FakeDevice::~FakeDevice()
{
    // The I/O object is torn down and deleted inside its own thread, where its notifiers and
    // timers live, before the thread stops.
    if (m_thread) {
        if (m_io)
            QMetaObject::invokeMethod(m_io, [io = m_io] { io->tearDown(); delete io; },
                                      Qt::BlockingQueuedConnection);
        m_io = nullptr;
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
    }
    if (m_slaveFd >= 0)
        ::close(m_slaveFd);
}

// A second call after success does nothing and returns true.
bool FakeDevice::start()
{
    if (m_thread)
        return true;
    int master = -1, slave = -1;
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0)
        return false;
    // Both sides go raw so bytes pass unchanged either way; the master is non-blocking, so reads
    // and writes in the I/O thread return EAGAIN instead of blocking.
    makeRaw(master);
    makeRaw(slave);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    // Keeping the slave open means a panel closing its port does not make master reads fail.
    m_slaveFd = slave;
    m_portName = QString::fromLocal8Bit(name);
    // Started before the thread so frame arrival times count from start().
    m_clock.start();

    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("FakeDevice"));
    m_io = new FakeDeviceIo(this);
    m_io->moveToThread(m_thread);
    // Queued connections deliver the signals in the thread that owns this FakeDevice.
    connect(m_io, &FakeDeviceIo::frameSeen, this, &FakeDevice::frameReceived, Qt::QueuedConnection);
    connect(m_io, &FakeDeviceIo::badFrameSeen, this, &FakeDevice::badFrameReceived, Qt::QueuedConnection);
    connect(m_io, &FakeDeviceIo::ackSeen, this, &FakeDevice::ackReceived, Qt::QueuedConnection);
    connect(m_io, &FakeDeviceIo::bytesSeen, this, &FakeDevice::bytesReceived, Qt::QueuedConnection);
    m_thread->start();
    // Blocks until setUp has run in the I/O thread, so jobs posted right after start find the
    // notifiers ready.
    QMetaObject::invokeMethod(m_io, [io = m_io, master] { io->setUp(master); }, Qt::BlockingQueuedConnection);
    return true;
}

QString FakeDevice::portName() const { return m_portName; }
qint64 FakeDevice::elapsed() const { return m_clock.isValid() ? m_clock.elapsed() : 0; }

// Only the first call does anything; setting m_gone under the lock makes post drop every later
// job.
void FakeDevice::vanish()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_gone)
            return;
        m_gone = true;
        m_levelStream = false;
    }
    if (m_io)
        QMetaObject::invokeMethod(m_io, [io = m_io] { io->tearDown(); }, Qt::BlockingQueuedConnection);
    if (m_slaveFd >= 0)
        ::close(m_slaveFd);
    m_slaveFd = -1;
}

bool FakeDevice::isGone() const
{
    QMutexLocker lock(&m_mutex);
    return m_gone;
}

// Jobs are dropped before start and after vanish; others are queued to the I/O thread's event loop
// and run there one at a time.
void FakeDevice::post(std::function<void(FakeDeviceIo *)> job)
{
    if (!m_io || isGone())
        return;
    QMetaObject::invokeMethod(m_io, [io = m_io, job] { job(io); }, Qt::QueuedConnection);
}

// ---- behaviour ----

void FakeDevice::setSilent(bool silent) { QMutexLocker l(&m_mutex); m_config.silent = silent; }
void FakeDevice::setAcknowledging(bool on) { QMutexLocker l(&m_mutex); m_config.acknowledging = on; }
void FakeDevice::setAnswering(bool on) { QMutexLocker l(&m_mutex); m_config.answering = on; }
void FakeDevice::setAckDelay(int ms) { QMutexLocker l(&m_mutex); m_config.ackDelay = qMax(0, ms); }
void FakeDevice::setModel(const QByteArray &modelBytes) { QMutexLocker l(&m_mutex); m_config.model = modelBytes; }
void FakeDevice::setConnectState(quint8 state) { QMutexLocker l(&m_mutex); m_config.connectState = state; }
void FakeDevice::setLevels(const QByteArray &eight) { QMutexLocker l(&m_mutex); m_config.levels = eight; }
void FakeDevice::setTemperatures(const QByteArray &four) { QMutexLocker l(&m_mutex); m_config.temperatures = four; }
void FakeDevice::setNumbering(bool on) { QMutexLocker l(&m_mutex); m_config.numbering = on; }
void FakeDevice::setRawHandler(RawHandler handler) { QMutexLocker l(&m_mutex); m_config.rawHandler = std::move(handler); }

void FakeDevice::setFullData(const QByteArray &block500, quint8 driveMode, quint8 presetNumber)
{
    QMutexLocker l(&m_mutex);
    m_config.fullBlock = block500;
    m_config.driveMode = driveMode;
    m_config.presetNumber = presetNumber;
}

void FakeDevice::setPreset(int n, const QByteArray &block500)
{
    QMutexLocker l(&m_mutex);
    m_config.presets.insert(n, block500);
}

QByteArray FakeDevice::preset(int n) const
{
    QMutexLocker l(&m_mutex);
    return m_config.presets.value(n);
}

void FakeDevice::setRecallDelay(int ms) { QMutexLocker l(&m_mutex); m_config.recallDelay = qMax(0, ms); }

// The interval is at least 1 ms; a running stream is restarted so the new interval applies at
// once.
void FakeDevice::setLevelInterval(int ms)
{
    bool on;
    {
        QMutexLocker l(&m_mutex);
        m_config.levelInterval = qMax(1, ms);
        on = m_levelStream;
    }
    if (on)
        post([](FakeDeviceIo *io) { io->setLevelStream(true); });
}

void FakeDevice::setLevelStream(bool on)
{
    post([on](FakeDeviceIo *io) { io->setLevelStream(on); });
}

void FakeDevice::setAnswer(const QByteArray &requestPayload, const QList<QByteArray> &answerPayloads)
{
    QMutexLocker l(&m_mutex);
    m_config.answers.insert(requestPayload, answerPayloads);
}

void FakeDevice::clearAnswer(const QByteArray &requestPayload)
{
    QMutexLocker l(&m_mutex);
    m_config.answers.remove(requestPayload);
}

void FakeDevice::setLinePace(int baud)
{
    QMutexLocker l(&m_mutex);
    m_config.paceBaud = qMax(0, baud);
}

void FakeDevice::setWriteSplit(int chunkBytes, int gapMs)
{
    QMutexLocker l(&m_mutex);
    m_config.splitBytes = qMax(0, chunkBytes);
    m_config.splitGap = qMax(0, gapMs);
}

// ---- sending ----

void FakeDevice::sendFrame(const QByteArray &payload)
{
    // The sequence number is taken in the I/O thread at enqueue time, so numbers follow write
    // order even when answers are being sent too.
    post([payload](FakeDeviceIo *io) { io->enqueue(io->nextFrame(payload)); });
}

// Uses the given sequence byte as is and leaves the device's own numbering untouched.
void FakeDevice::sendFrame(quint8 seq, const QByteArray &payload)
{
    sendRaw(encodeFrame(seq, payload));
}

void FakeDevice::sendCorruptFrame(quint8 seq, const QByteArray &payload)
{
    sendRaw(encodeCorruptFrame(seq, payload));
}

void FakeDevice::sendAck(quint8 seq)
{
    sendRaw(encodeAck(seq));
}

void FakeDevice::sendRaw(const QByteArray &data)
{
    post([data](FakeDeviceIo *io) { io->enqueue(data); });
}

// A cut is skipped unless it is above the previous one and inside the data. E.g. 10 bytes, cuts
// {3, 3, 7, 12}, gap 5: bytes 0-2 at 0 ms, 3-6 at 5 ms, 7-9 at 10 ms.
void FakeDevice::sendRaw(const QByteArray &data, const QList<int> &cuts, int gapMs)
{
    post([data, cuts, gapMs](FakeDeviceIo *io) {
        int from = 0;
        int delay = 0;
        for (int cut : cuts) {
            if (cut <= from || cut >= data.size())
                continue;
            io->enqueue(data.mid(from, cut - from), delay);
            from = cut;
            delay += gapMs;
        }
        io->enqueue(data.mid(from), delay);
    });
}

// Counts in levelFramesSent like a timer-driven level frame.
void FakeDevice::sendLevels()
{
    post([](FakeDeviceIo *io) { io->enqueue(io->nextFrame(io->levelFrame())); });
}

// The temperatures are copied now, in the caller's thread, not when the frame is written.
void FakeDevice::sendTemperatures()
{
    QByteArray payload(1, char(0x41));
    {
        QMutexLocker l(&m_mutex);
        payload += m_config.temperatures;
    }
    sendFrame(payload);
}

// ---- encoder ----

quint8 FakeDevice::checksum(const QByteArray &data)
{
    // Sum of the bytes modulo 256; e.g. FF F7 sums to 0x1F6, giving F6. An empty payload gives 0.
    unsigned sum = 0;
    for (char c : data)
        sum += quint8(c);
    return quint8(sum & 0xFF);
}

QByteArray FakeDevice::encodeFrame(quint8 seq, const QByteArray &payload)
{
    // The length field counts the checksum byte too, so a two-byte payload gives length 3 and a
    // 12-byte frame.
    const int len = payload.size() + 1;
    QByteArray f = kHeader;
    f.append(char(seq));
    f.append(char((len >> 8) & 0xFF));
    f.append(char(len & 0xFF));
    f.append(payload);
    f.append(char(checksum(payload)));
    return f;
}

QByteArray FakeDevice::encodeCorruptFrame(quint8 seq, const QByteArray &payload)
{
    QByteArray f = encodeFrame(seq, payload);
    // Adds one to the checksum byte, wrapping FF to 00, so parse always reports it bad.
    f[f.size() - 1] = char(quint8(f.at(f.size() - 1)) + 1);
    return f;
}

QByteArray FakeDevice::encodeAck(quint8 seq)
{
    QByteArray a = kMarker;
    a.append(char(seq));
    return a;
}

// ---- observing ----

QList<FakeDevice::Frame> FakeDevice::frames() const { QMutexLocker l(&m_mutex); return m_frames; }

// Only frames with a good checksum; each call copies under the lock, so frameCount and
// countPayload see one consistent snapshot each.
QList<QByteArray> FakeDevice::payloads() const
{
    QMutexLocker l(&m_mutex);
    QList<QByteArray> out;
    for (const Frame &f : m_frames)
        if (f.checksumOk)
            out.append(f.payload);
    return out;
}

int FakeDevice::frameCount() const { return payloads().size(); }
int FakeDevice::countPayload(const QByteArray &payload) const { return payloads().count(payload); }
QList<quint8> FakeDevice::acks() const { QMutexLocker l(&m_mutex); return m_acks; }
QByteArray FakeDevice::received() const { QMutexLocker l(&m_mutex); return m_received; }
bool FakeDevice::levelStreamOn() const { QMutexLocker l(&m_mutex); return m_levelStream; }
int FakeDevice::levelFramesSent() const { QMutexLocker l(&m_mutex); return m_levelFrames; }

void FakeDevice::clearReceived()
{
    QMutexLocker l(&m_mutex);
    m_frames.clear();
    m_acks.clear();
    m_received.clear();
}

// Reads the terminal settings through the device's own slave handle, which the pseudo-terminal
// shares with the panel's port; after vanish, or if reading fails, valid stays false.
FakeDevice::LineSettings FakeDevice::lineSettings() const
{
    LineSettings s;
    int fd;
    {
        QMutexLocker l(&m_mutex);
        fd = m_slaveFd;
    }
    termios t;
    if (fd < 0 || ::tcgetattr(fd, &t) != 0)
        return s;
    s.valid = true;
    const int in = speedOf(::cfgetispeed(&t));
    const int out = speedOf(::cfgetospeed(&t));
    // Speeds that differ give -1; a speed speedOf does not list gives 0.
    s.baud = in == out ? out : -1;
    switch (t.c_cflag & CSIZE) {
    case CS5: s.dataBits = 5; break;
    case CS6: s.dataBits = 6; break;
    case CS7: s.dataBits = 7; break;
    default: s.dataBits = 8; break;
    }
    s.parity = (t.c_cflag & PARENB) != 0;
    s.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    s.hardwareFlow = (t.c_cflag & CRTSCTS) != 0;
    s.softwareFlow = (t.c_iflag & (IXON | IXOFF)) != 0;
    return s;
}

#include "fakedevice.moc"
