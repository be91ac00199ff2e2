// The receive parser on its own: every stream is fed whole, cut in two at every
// position, and byte by byte; the items found and what is left must not depend
// on how the stream was cut.

#include "fakedevice.h"
#include "linkparser.h"

#include <QtTest>

namespace {
QByteArray hx(const char *text) { return QByteArray::fromHex(text); }
QByteArray frame(quint8 seq, const char *payloadHex) { return FakeDevice::encodeFrame(seq, hx(payloadHex)); }
QByteArray ack(quint8 seq) { return FakeDevice::encodeAck(seq); }
// What the parser reports: "A <ack>" or "F <frame without checksum>".
QString ackItem(const QByteArray &a) { return QStringLiteral("A ") + QString::fromLatin1(a.toHex()); }
QString frameItem(const QByteArray &f) { return QStringLiteral("F ") + QString::fromLatin1(f.left(f.size() - 1).toHex()); }

struct Recorder : LinkParser::Handler
{
    QStringList items;
    void acknowledgementReceived(const QByteArray &a) override { items << ackItem(QByteArray(a.constData(), a.size())); }
    void frameReceived(const QByteArray &f) override { items << QStringLiteral("F ") + QString::fromLatin1(f.toHex()); }
};
} // namespace

class TestLinkParser : public QObject
{
    Q_OBJECT
private slots:
    void streams_data();
    void streams();
};

void TestLinkParser::streams_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QByteArray>("left");   // what stays in the buffer at the end

    const QByteArray f5 = frame(5, "f70101");
    const QByteArray f6 = frame(6, "f2f5 0102030405060708 28292a2b");
    QTest::newRow("one acknowledgement") << ack(7) << QStringList{ackItem(ack(7))} << QByteArray();
    QTest::newRow("one frame") << f5 << QStringList{frameItem(f5)} << QByteArray();
    QTest::newRow("acks and frames mixed")
        << ack(1) + f5 + ack(2) + f6
        << QStringList{ackItem(ack(1)), frameItem(f5), ackItem(ack(2)), frameItem(f6)} << QByteArray();

    // A marker inside a payload belongs to the frame: the frame comes whole,
    // no acknowledgement is reported, and nothing is cut out of it.
    const QByteArray withMarker = frame(9, "f2 09 00 00 658248 05 658248");
    QTest::newRow("marker inside a payload") << withMarker << QStringList{frameItem(withMarker)} << QByteArray();
    const QByteArray markerAtEnd = frame(9, "41 01 658248");
    QTest::newRow("marker just before the checksum")
        << markerAtEnd + ack(3) << QStringList{frameItem(markerAtEnd), ackItem(ack(3))} << QByteArray();

    QTest::newRow("length 1, checksum only")
        << hx("c56735313130 0a 0001 00") << QStringList{QStringLiteral("F c56735313130") + "0a0001"} << QByteArray();
    QTest::newRow("length 0 header, then a frame")
        << hx("c56735313130 05 0000") + f5 << QStringList{frameItem(f5)} << QByteArray();
    QTest::newRow("two length 0 headers back to back")
        << hx("c56735313130 05 0000 c56735313130 06 0000") + ack(4)
        << QStringList{ackItem(ack(4))} << QByteArray();

    const QByteArray bad = FakeDevice::encodeCorruptFrame(10, hx("f70101"));
    QTest::newRow("bad checksum, then a good frame") << bad + f5 << QStringList{frameItem(f5)} << QByteArray();
    // A damaged frame whose claimed length covers a good frame: the good one
    // is found behind the bad header.
    QByteArray hiding = hx("c56735313130 0c 0014 01") + f5 + QByteArray(6, '\x00');
    QTest::newRow("bad frame hiding a good one") << hiding << QStringList{frameItem(f5)} << QByteArray(5, '\x00');
    // Items behind a bad frame's extent are not skipped to reach the next
    // header: the acknowledgement between is still reported.
    QTest::newRow("bad frame, acknowledgement, good frame")
        << bad + ack(13) + f5 << QStringList{ackItem(ack(13)), frameItem(f5)} << QByteArray();
    QTest::newRow("bad frame, noise and acknowledgement, good frame")
        << bad + hx("0102") + ack(14) + hx("03") + f6
        << QStringList{ackItem(ack(14)), frameItem(f6)} << QByteArray();
    // A bad frame with nothing behind it leaves its last five bytes; a marker
    // among them is still inside the dropped frame.
    const QByteArray badTail = FakeDevice::encodeCorruptFrame(11, hx("0102030405 658248 0b"));
    QTest::newRow("bad frame with a marker in its tail")
        << badTail + ack(12) << QStringList{ackItem(ack(12))} << QByteArray();

    QTest::newRow("noise around items")
        << hx("00ff1234") + f5 + hx("6582") + hx("c567") + ack(8) + hx("9999")
        << QStringList{frameItem(f5), ackItem(ack(8))} << hx("9999");
    QTest::newRow("partial marker waits") << hx("11 658248") << QStringList{} << hx("658248");
    QTest::newRow("marker prefix waits") << hx("00112233445566 6582") << QStringList{} << hx("4455666582");
    QTest::newRow("incomplete frame waits") << f5.left(f5.size() - 1) << QStringList{} << f5.left(f5.size() - 1);
    QTest::newRow("bare header waits") << hx("aa c56735313130 05 00") << QStringList{} << hx("c56735313130 05 00");
    // A long frame still arriving holds back what follows it.
    QTest::newRow("long frame holds back an ack")
        << hx("c56735313130 07 0100 f2") + ack(5)
        << QStringList{} << hx("c56735313130 07 0100 f2") + ack(5);
    // Markers inside a frame that arrives slowly stay inside it, and the
    // acknowledgements on both sides of it are reported in order.
    const QByteArray manyMarkers = frame(2, QByteArray("f2" + QByteArray("658248").repeated(40) + "01").constData());
    QTest::newRow("frame full of markers between acknowledgements")
        << ack(1) + manyMarkers + ack(3)
        << QStringList{ackItem(ack(1)), frameItem(manyMarkers), ackItem(ack(3))} << QByteArray();
    QTest::newRow("noise only keeps a possible header start")
        << QByteArray(300, '\x11') + hx("c5673531") << QStringList{} << hx("11c5673531");
}

void TestLinkParser::streams()
{
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, expected);
    QFETCH(QByteArray, left);

    auto run = [&](const QList<int> &cuts) {
        LinkParser parser;
        Recorder rec;
        QByteArray buffer;
        int from = 0;
        QList<int> ends = cuts;
        ends << stream.size();
        for (int end : ends) {
            buffer.append(stream.mid(from, end - from));
            from = end;
            parser.parse(buffer, rec);
        }
        return qMakePair(rec.items, buffer);
    };

    const auto whole = run({});
    QCOMPARE(whole.first, expected);
    QCOMPARE(whole.second.toHex(), left.toHex());

    for (int cut = 1; cut < stream.size(); ++cut) {
        const auto two = run({cut});
        if (two.first != expected || two.second != left)
            QFAIL(qPrintable(QStringLiteral("cut at %1: %2 | left %3").arg(cut)
                                 .arg(two.first.join(QLatin1String(", ")))
                                 .arg(QString::fromLatin1(two.second.toHex()))));
    }

    QList<int> bytewise;
    for (int i = 1; i < stream.size(); ++i)
        bytewise << i;
    const auto single = run(bytewise);
    QCOMPARE(single.first, expected);
    QCOMPARE(single.second.toHex(), left.toHex());
}

QTEST_APPLESS_MAIN(TestLinkParser)
#include "tst_link_parser.moc"
