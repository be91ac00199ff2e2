// The firmware update worker against a fake boot loader on a pseudo-terminal:
// the frames on the wire byte for byte, progress, resends, the send limit, port
// errors and files that cannot be sent.

#include "fakebootloader.h"
#include "updatethread.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

QByteArray endFrame(quint8 seq, quint8 x)
{
    QByteArray f("\x01\x01", 2);
    return f.append(char(seq)).append('\0').append(char(x));
}

// Bytes 0, 1, 2, ... as the file's content.
QByteArray counting(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char(i * 7 + 3);
    return b;
}

// Whether another program could open the port now (the worker has let it go).
bool portFree(const QString &name)
{
    QSerialPort probe(name);
    const bool ok = probe.open(QIODevice::ReadWrite);
    if (ok)
        probe.close();
    return ok;
}

// One worker and one boot loader; the worker's reports are collected in the
// test's thread.
struct Bench
{
    UpdateThread worker;
    FakeBootloader device;
    QObject context;
    QList<int> progress;
    QList<int> errors;

    Bench()
    {
        QObject::connect(&worker, &UpdateThread::progress, &context, [this](int p) { progress << p; });
        QObject::connect(&worker, &UpdateThread::error, &context, [this](int e) { errors << e; });
    }

    // The update ended, one way or the other.
    bool ended() const { return progress.contains(100) || !errors.isEmpty(); }

    void start(const QString &file, const QString &port = QString())
    {
        QMetaObject::invokeMethod(&worker, "init", Q_ARG(QString, file),
                                  Q_ARG(QString, port.isEmpty() ? device.portName() : port), Q_ARG(int, 115200));
    }
};

} // namespace

class TestUpdateWorker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void checkByte_data();
    void checkByte();
    void percent_data();
    void percent();

    void transfer_data();
    void transfer();
    void sequenceWrapsAfter255();
    void faultyAnswer_data();
    void faultyAnswer();
    void silentDevice();
    void sendLimit_data();
    void sendLimit();
    void deviceVanishes();
    void portDoesNotOpen();
    void refusedFile_data();
    void refusedFile();

private:
    QString writeFile(const QString &name, const QByteArray &content);
    QTemporaryDir tmp;
};

void TestUpdateWorker::initTestCase()
{
    QVERIFY(tmp.isValid());
}

QString TestUpdateWorker::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = tmp.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return QString();
    return path;
}

// The device's check rule: 256 - S up to S = 256, FF from 257 on (from 258
// on that is not the low byte of -S).
void TestUpdateWorker::checkByte_data()
{
    QTest::addColumn<int>("seq");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("check");
    QTest::newRow("worked example") << 0x01 << 0x00 << 0xFD;
    QTest::newRow("status counts") << 0x01 << 0x05 << 0xF8;
    QTest::newRow("S = 256") << 0xFE << 0x00 << 0x00;
    QTest::newRow("S = 257") << 0xFF << 0x00 << 0xFF;
    QTest::newRow("S = 258 is FF, not FE") << 0xFF << 0x01 << 0xFF;
    QTest::newRow("S = 512") << 0xFF << 0xFF << 0xFF;
}

void TestUpdateWorker::checkByte()
{
    QFETCH(int, seq);
    QFETCH(int, status);
    QFETCH(int, check);
    QCOMPARE(int(UpdateThread::ackCheck(quint8(seq), quint8(status))), check);
    QCOMPARE(int(FakeBootloader::check(quint8(seq), quint8(status))), check);
}

// Whole percent sent, in 64 bits: files past 21 MB neither overflow nor
// reach 100 before the last byte.
void TestUpdateWorker::percent_data()
{
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("remaining");
    QTest::addColumn<int>("percent");
    QTest::newRow("300 bytes, none sent") << qint64(300) << qint64(300) << 0;
    QTest::newRow("300 bytes, one frame") << qint64(300) << qint64(172) << 42;
    QTest::newRow("300 bytes, two frames") << qint64(300) << qint64(44) << 85;
    QTest::newRow("300 bytes, all") << qint64(300) << qint64(0) << 100;
    QTest::newRow("30 MB, half") << qint64(30000000) << qint64(15000000) << 50;
    QTest::newRow("30 MB, one byte left") << qint64(30000000) << qint64(1) << 99;
    QTest::newRow("2 GB, one frame left") << qint64(0x7FFFFF00) << qint64(128) << 99;
    QTest::newRow("nothing to send") << qint64(0) << qint64(0) << 100;
}

void TestUpdateWorker::percent()
{
    QFETCH(qint64, total);
    QFETCH(qint64, remaining);
    QFETCH(int, percent);
    QCOMPARE(UpdateThread::percentDone(total, remaining), percent);
}

void TestUpdateWorker::transfer_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("readyAtOnce");
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<QList<int>>("progress");

    const QByteArray request = FakeBootloader::request();
    const QByteArray confirm = FakeBootloader::confirmation();
    QCOMPARE(request, hex("9955380004 7F017F FF"));
    QCOMPARE(confirm, hex("9955380004 7FFF01 7F"));
    QCOMPARE(FakeBootloader::ack(1, 0), hex("01010100FD"));

    QTest::newRow("worked example") << hex("616263") << 0 << false
        << QList<QByteArray>{request, confirm, hex("01010103616263D4"), hex("01010200FC")} << QList<int>{0, 100};
    // The status byte only enters the check: S = 8, CHECK F8, X = F7.
    QTest::newRow("status 05") << hex("616263") << 5 << false
        << QList<QByteArray>{request, confirm, hex("01010103616263D4"), hex("01010200F7")} << QList<int>{0, 100};
    QTest::newRow("ready without confirmation") << hex("616263") << 0 << true
        << QList<QByteArray>{request, hex("01010103616263D4"), hex("01010200FC")} << QList<int>{0, 100};

    const QByteArray b300 = counting(300);
    QTest::newRow("300 bytes") << b300 << 0 << false
        << QList<QByteArray>{request, confirm, FakeBootloader::dataFrame(1, b300.left(128)),
                             FakeBootloader::dataFrame(2, b300.mid(128, 128)), FakeBootloader::dataFrame(3, b300.mid(256)),
                             endFrame(4, 0xFA)}
        << QList<int>{0, 42, 85, 100};
    const QByteArray b128 = counting(128);
    QTest::newRow("128 bytes") << b128 << 0 << false
        << QList<QByteArray>{request, confirm, FakeBootloader::dataFrame(1, b128), endFrame(2, 0xFC)}
        << QList<int>{0, 100};
}

void TestUpdateWorker::transfer()
{
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    QFETCH(bool, readyAtOnce);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QList<int>, progress);

    Bench b;
    QVERIFY(b.device.start());
    b.device.setStatus(quint8(status));
    b.device.setReadyAtOnce(readyAtOnce);
    b.start(writeFile(QStringLiteral("fw.bin"), file));

    QTRY_VERIFY_WITH_TIMEOUT(b.ended(), 10000);
    QVERIFY(b.errors.isEmpty());
    QCOMPARE(b.progress, progress);
    QCOMPARE(b.device.frameBytes(), frames);
    QCOMPARE(b.device.firmware(), file);
    // The update lets the port go, so the main link can have the adapter.
    QTRY_VERIFY(portFree(b.device.portName()));
}

// A file of 255 frames and one byte: after SEQ FF comes SEQ 01; with status 01
// the checks of SEQ FE and FF (S = 257, 258) are FF.
void TestUpdateWorker::sequenceWrapsAfter255()
{
    const QByteArray file = counting(255 * 128 + 1);
    Bench b;
    QVERIFY(b.device.start());
    b.device.setStatus(1);
    b.start(writeFile(QStringLiteral("long.bin"), file));

    QTRY_VERIFY_WITH_TIMEOUT(b.ended(), 60000);
    QVERIFY(b.errors.isEmpty());
    QCOMPARE(b.device.firmware(), file);
    const QList<QByteArray> frames = b.device.frameBytes();
    QCOMPARE(frames.size(), 2 + 256 + 1);         // no frame was sent twice
    for (int i = 0; i < 255; ++i)
        QCOMPARE(quint8(frames.at(2 + i).at(2)), quint8(i + 1));
    QCOMPARE(frames.at(2 + 255), FakeBootloader::dataFrame(1, file.right(1)));
    QCOMPARE(frames.last(), endFrame(2, 0xFB));   // CHECK of SEQ 01 status 01 is FC
    QCOMPARE(b.progress.size(), 257);
    QVERIFY(std::is_sorted(b.progress.cbegin(), b.progress.cend()));
}

// An answer that is not the one awaited has the frame sent again at once and
// counted; an acknowledgement with a wrong CHECK is dropped and the 300 ms
// timer sends the frame again.
void TestUpdateWorker::faultyAnswer_data()
{
    QTest::addColumn<QByteArray>("frame");      // the frame whose first answer is spoilt
    QTest::addColumn<QByteArray>("answer");     // the spoilt answer
    QTest::addColumn<bool>("byTimer");

    const QByteArray data1 = hex("01010103616263D4");
    QTest::newRow("wrong check") << data1 << hex("01010100FE") << true;
    QTest::newRow("wrong sequence number") << data1 << FakeBootloader::ack(2) << false;
    QTest::newRow("not 01 01") << data1 << hex("01020100FC") << false;
    QTest::newRow("reply cut short") << data1 << hex("01010100") << false;
    QTest::newRow("handshake, unknown fourth byte") << FakeBootloader::request() << hex("99557F00") << false;
    QTest::newRow("handshake, other bytes") << FakeBootloader::confirmation() << hex("01010100FD") << false;
}

void TestUpdateWorker::faultyAnswer()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, answer);
    QFETCH(bool, byTimer);

    Bench b;
    QVERIFY(b.device.start());
    b.device.setAnswerer([frame, answer](const QByteArray &f, int sendNo, const QByteArray &normal) {
        return f == frame && sendNo == 1 ? answer : normal;
    });
    b.start(writeFile(QStringLiteral("abc.bin"), hex("616263")));

    QTRY_VERIFY_WITH_TIMEOUT(b.ended(), 10000);
    QVERIFY(b.errors.isEmpty());
    QCOMPARE(b.progress, (QList<int>{0, 100}));
    QCOMPARE(b.device.firmware(), hex("616263"));

    QList<qint64> sends;
    for (const FakeBootloader::Frame &f : b.device.frames())
        if (f.bytes == frame)
            sends << f.msecs;
    QCOMPARE(sends.size(), 2);
    const qint64 gap = sends.at(1) - sends.at(0);
    if (byTimer)
        QVERIFY2(gap >= 250, qPrintable(QString::number(gap)));
    else
        QVERIFY2(gap < 250, qPrintable(QString::number(gap)));
}

// No answer at all: the request goes out ten times, 300 ms apart, then
// error 4; the port is let go.
void TestUpdateWorker::silentDevice()
{
    Bench b;
    QVERIFY(b.device.start());
    b.device.setSilent(true);
    b.start(writeFile(QStringLiteral("abc.bin"), hex("616263")));

    QTRY_COMPARE_WITH_TIMEOUT(b.errors, QList<int>{UpdateThread::NoAnswer}, 8000);
    const QList<FakeBootloader::Frame> frames = b.device.frames();
    QCOMPARE(frames.size(), 10);
    for (int i = 0; i < frames.size(); ++i) {
        QCOMPARE(frames.at(i).bytes, FakeBootloader::request());
        if (i > 0) {
            const qint64 gap = frames.at(i).msecs - frames.at(i - 1).msecs;
            QVERIFY2(gap >= 250 && gap < 1000, qPrintable(QStringLiteral("send %1: %2 ms").arg(i + 1).arg(gap)));
        }
    }
    QVERIFY(b.progress.isEmpty());
    QTRY_VERIFY(portFree(b.device.portName()));
}

// The send limit counts sends of the frame awaited: an answer to the tenth
// send comes too late even when it is right, and the confirmation goes on with
// the count of the request it answers.
void TestUpdateWorker::sendLimit_data()
{
    QTest::addColumn<int>("acceptAt");          // the send of the request that is accepted
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("confirmations");
    QTest::newRow("accepted at the tenth send") << 10 << 10 << 0;
    QTest::newRow("accepted at the ninth send") << 9 << 9 << 2;
}

void TestUpdateWorker::sendLimit()
{
    QFETCH(int, acceptAt);
    QFETCH(int, requests);
    QFETCH(int, confirmations);

    Bench b;
    QVERIFY(b.device.start());
    b.device.setAnswerer([acceptAt](const QByteArray &f, int sendNo, const QByteArray &normal) {
        return f == FakeBootloader::request() && sendNo == acceptAt ? normal : QByteArray();
    });
    b.start(writeFile(QStringLiteral("abc.bin"), hex("616263")));

    QTRY_COMPARE_WITH_TIMEOUT(b.errors, QList<int>{UpdateThread::NoAnswer}, 8000);
    const QList<QByteArray> frames = b.device.frameBytes();
    QCOMPARE(frames.count(FakeBootloader::request()), requests);
    QCOMPARE(frames.count(FakeBootloader::confirmation()), confirmations);
    QCOMPARE(frames.size(), requests + confirmations);
}

// The device goes away in the middle of the transfer: error 5, once.
void TestUpdateWorker::deviceVanishes()
{
    Bench b;
    QVERIFY(b.device.start());
    b.device.setAnswerer([](const QByteArray &f, int, const QByteArray &normal) {
        return f.startsWith('\x99') ? normal : QByteArray();
    });
    QSignalSpy frames(&b.device, &FakeBootloader::frameReceived);
    b.start(writeFile(QStringLiteral("300.bin"), counting(300)));
    QTRY_COMPARE_WITH_TIMEOUT(frames.size(), 3, 5000);      // request, confirmation, first data frame

    b.device.vanish();
    QTRY_VERIFY(!b.errors.isEmpty());
    QCOMPARE(b.errors, QList<int>{UpdateThread::PortError});
    QVERIFY(b.progress.isEmpty());
}

// A port that does not open: 5 (reported by the port), then 4; closing the
// port that never opened reports nothing more.
void TestUpdateWorker::portDoesNotOpen()
{
    Bench b;
    b.start(writeFile(QStringLiteral("abc.bin"), hex("616263")), tmp.filePath(QStringLiteral("no-such-port")));
    QTRY_COMPARE(b.errors, (QList<int>{UpdateThread::PortError, UpdateThread::NoAnswer}));

    QVERIFY(QMetaObject::invokeMethod(&b.worker, "closeSerial", Qt::BlockingQueuedConnection));
    QCoreApplication::processEvents();
    QCOMPARE(b.errors.size(), 2);
}

// A file with nothing to send is refused before the port is touched (error 6
// alone), and a port that a running update holds is let go as after every
// other error; the next start with a good file sends the request first.
enum BeforeRefusal { NothingBefore, UpdateDone, UpdateRunning };

void TestUpdateWorker::refusedFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("before");
    QTest::newRow("empty") << QStringLiteral("empty.bin") << int(NothingBefore);
    QTest::newRow("missing") << QStringLiteral("missing.bin") << int(NothingBefore);
    QTest::newRow("a folder") << QStringLiteral("folder") << int(NothingBefore);
    QTest::newRow("no path") << QString() << int(NothingBefore);
    QTest::newRow("empty, after an update") << QStringLiteral("empty.bin") << int(UpdateDone);
    QTest::newRow("empty, while an update holds the port") << QStringLiteral("empty.bin") << int(UpdateRunning);
    QTest::newRow("missing, while an update holds the port") << QStringLiteral("missing.bin") << int(UpdateRunning);
}

void TestUpdateWorker::refusedFile()
{
    QFETCH(QString, path);
    QFETCH(int, before);
    writeFile(QStringLiteral("empty.bin"), QByteArray());
    QDir(tmp.path()).mkpath(QStringLiteral("folder"));
    const QString good = writeFile(QStringLiteral("abc.bin"), hex("616263"));

    Bench b;
    QVERIFY(b.device.start());
    if (before == UpdateDone) {
        b.start(good);
        QTRY_COMPARE_WITH_TIMEOUT(b.progress, (QList<int>{0, 100}), 10000);
        QTRY_VERIFY(portFree(b.device.portName()));
        b.device.line().clearReceived();
    }
    b.device.setSilent(true);
    if (before == UpdateRunning) {
        // The device does not answer: the worker holds the port and resends.
        b.start(good);
        QTRY_VERIFY(!b.device.frames().isEmpty());
        QVERIFY(!portFree(b.device.portName()));
    }
    b.start(path.isEmpty() ? path : tmp.filePath(path));
    QTRY_COMPARE(b.errors, QList<int>{UpdateThread::FileError});
    QTRY_VERIFY(portFree(b.device.portName()));

    b.device.line().clearReceived();
    QSignalSpy frames(&b.device, &FakeBootloader::frameReceived);
    b.start(good);
    QVERIFY(frames.wait(5000));
    QCOMPARE(frames.first().first().toByteArray(), FakeBootloader::request());
    QCOMPARE(b.device.line().received().left(9), FakeBootloader::request());
    QCOMPARE(b.errors, QList<int>{UpdateThread::FileError});
}

QTEST_GUILESS_MAIN(TestUpdateWorker)
#include "tst_update_worker.moc"
