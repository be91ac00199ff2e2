// Command table, sequence numbers, command frames, acknowledgements and the
// channel data blocks.

#include "alldata.h"
#include "corefixture.h"

#include <QtTest>

using namespace corefixture;

// Every slot reads or writes the process-wide AllData store; init rebuilds the same fixture before
// each test function and before each data row.
class TestCoreFrames : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void commandCode_data();
    void commandCode();
    void commandIndex_data();
    void commandIndex();
    void indexesWithoutWireByte();
    void inverseTableAgreesWithCodes();

    void sequenceWraps();
    void ackKey();

    void frames_data();
    void frames();
    void dataFrames();

    void inputBlock();
    void outputBlock();
    void fullBlockLayout();
    void loadDataRoundTrip();
    void loadDataShortBlock_data();
    void loadDataShortBlock();
};

// The fixture every frame row reads from.
void TestCoreFrames::init()
{
    resetStore();
    AllData::inputParams[0].gain = 0xFF;              // payload 01 00 FF adds up to 256
    AllData::inputParams[0].gateThreshold = 0x90;
    AllData::inputParams[0].gateAttack = 0x21;
    AllData::inputParams[0].gateRelease = 0x33;
    AllData::inputParams[0].gateSwitch = 1;
    AllData::inputParams[3].eq.type[4] = 1;           // record differs from the working copy
    AllData::inputParams[3].eq.q[2] = 0x01;           // the band command must not use the record
    AllData::inputParams[3].eq.gain[2] = 0x02;

    AllData::outputParams[0].gain = 50;               // channel 4
    // Output channels 4 to 7 are kept in outputParams[channel − 4], so channel 5 is
    // outputParams[1]; the output frame rows read these fields.
    Output_Param &ch5 = AllData::outputParams[1];
    ch5.mute = 1;
    ch5.phase = 1;
    // 0x0258 is 600, and it is sent high byte first as 02 58.
    ch5.delay = 0x0258;
    // The four compressor bytes appear in this order in the compressor frame: a0 05 10 64.
    ch5.comp[0] = 0xA0;
    ch5.comp[1] = 0x05;
    ch5.comp[2] = 0x10;
    ch5.comp[3] = 0x64;
    ch5.compSwitch = 1;
    ch5.eq.type[8] = 2;
    ch5.route[2] = 0;
    AllData::outputParams[2].route[1] = 1;            // input B feeds output 3

    // The working equaliser copy; the band, switch and cut commands read it rather than a
    // channel's record. Here low cut 20 is 0x0014 and high cut 20000 is 0x4e20.
    EQ_Param &eq = AllData::currentEQ;
    eq.q[2] = 0x0F;
    eq.gain[2] = 0x82;
    eq.freq[2] = 1000;
    eq.eqSwitch = 0x7F;
    eq.lowCut = 20;
    eq.highCut = 20000;
    eq.lowCutType = 3;
    eq.highCutType = 5;
    eq.type[4] = 2;
    eq.type[8] = 0;

    AllData::driveMode = 2;
}

// Indexes 2 to 111 form the table; −1 stands both for an index without a wire byte and for one
// outside that range.
void TestCoreFrames::commandCode_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("code");
    QTest::newRow("read") << 2 << 0xFF;
    QTest::newRow("ack only") << 3 << 0xFA;
    QTest::newRow("channel data") << 6 << 0x40;
    QTest::newRow("gain") << 47 << 0x01;
    QTest::newRow("eq band") << 49 << 0x09;
    QTest::newRow("route") << 78 << 0x13;
    QTest::newRow("107 shares 3C") << 107 << 0x3C;
    QTest::newRow("drive mode") << 110 << 0x3F;
    QTest::newRow("temperature") << 111 << 0xFF;
    QTest::newRow("7 none") << 7 << -1;
    QTest::newRow("96 none") << 96 << -1;
    QTest::newRow("1 outside") << 1 << -1;
    QTest::newRow("112 outside") << 112 << -1;
    QTest::newRow("negative") << -5 << -1;
}

void TestCoreFrames::commandCode()
{
    QFETCH(int, index);
    QFETCH(int, code);
    QCOMPARE(AllData::CommandCode(index), code);
}

// Byte 0x3C, shared by indexes 104 and 107, maps back to 104. 0x3F and 0x40, the codes of 110 and
// 6, map to no index, while 0x41 and 0xF6 map to 111 and 6.
void TestCoreFrames::commandIndex_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("index");
    QTest::newRow("3C first of two") << 0x3C << 104;
    QTest::newRow("3D") << 0x3D << 105;
    QTest::newRow("3E") << 0x3E << 106;
    QTest::newRow("3F none") << 0x3F << -1;
    QTest::newRow("40 none") << 0x40 << -1;
    QTest::newRow("41 temperature") << 0x41 << 111;
    QTest::newRow("F6 channel data") << 0xF6 << 6;
    QTest::newRow("FF read") << 0xFF << 2;
    QTest::newRow("F7 model") << 0xF7 << 25;
    QTest::newRow("F1 connect state") << 0xF1 << 18;
    QTest::newRow("F2 data") << 0xF2 << 40;
    QTest::newRow("FA ack only") << 0xFA << 3;
    QTest::newRow("01 gain") << 0x01 << 47;
    QTest::newRow("unused 42") << 0x42 << -1;
    QTest::newRow("0") << 0 << -1;
    QTest::newRow("256") << 256 << -1;
    QTest::newRow("negative") << -1 << -1;
}

void TestCoreFrames::commandIndex()
{
    QFETCH(int, byte);
    QFETCH(int, index);
    QCOMPARE(AllData::CommandIndex(byte), index);
}

// Exactly the 30 listed indexes return −1. The raw table at index − 2 must agree with CommandCode,
// and every code that is present lies in 1..255.
void TestCoreFrames::indexesWithoutWireByte()
{
    const QList<int> none = {7, 9, 10, 11, 13, 15, 20, 21, 23, 24, 27, 29, 30, 31, 32, 33,
                             35, 36, 37, 41, 42, 50, 51, 52, 55, 64, 65, 67, 90, 96};
    for (int index = 2; index <= 111; ++index) {
        const int code = AllData::CommandCode(index);
        QVERIFY2((code < 0) == none.contains(index), qPrintable(QString::number(index)));
        QCOMPARE(int(AllData::commandCodes[std::size_t(index - 2)]), code);
        if (code >= 0)
            QVERIFY(code >= 1 && code <= 255);
    }
}

// Every wire byte maps back to an index that sends it, apart from the
// device's own exceptions.
void TestCoreFrames::inverseTableAgreesWithCodes()
{
    // The raw inverse table is read at byte − 1. Bytes 0x41 and 0xF6 are skipped in the round trip
    // because their indexes, 111 and 6, send 0xFF and 0x40.
    for (int byte = 1; byte <= 255; ++byte) {
        const int index = AllData::CommandIndex(byte);
        QCOMPARE(int(AllData::commandIndexes[std::size_t(byte - 1)]), index);
        if (byte == 0x41 || byte == 0xF6)
            continue;
        if (index >= 0)
            QCOMPARE(AllData::CommandCode(index), byte);
    }
    for (int index = 2; index <= 111; ++index) {
        const int code = AllData::CommandCode(index);
        // Codes 0x3F and 0x40 have no inverse entry, so their indexes cannot round-trip.
        if (code < 0 || code == 0x3F || code == 0x40)
            continue;
        QVERIFY2(AllData::CommandIndex(code) >= 0, qPrintable(QString::number(index)));
    }
}

// Sequence numbers run from 1 to 220 and then start again at 1; even an out-of-range counter such
// as 250 yields 1.
void TestCoreFrames::sequenceWraps()
{
    QCOMPARE(int(AllData::seqCounter), 0);
    for (int i = 1; i <= 220; ++i)
        QCOMPARE(int(AllData::NextSeq()), i);
    QCOMPARE(int(AllData::NextSeq()), 1);   // the 221st
    QCOMPARE(int(AllData::NextSeq()), 2);
    AllData::seqCounter = 250;              // never handed out, still wraps to 1
    QCOMPARE(int(AllData::NextSeq()), 1);
}

void TestCoreFrames::ackKey()
{
    // The key is four bytes: three fixed bytes followed by the sequence byte, so 7 ends in 07 and
    // 220 ends in dc.
    QCOMPARE(AllData::AckKey(7), hex("65824807"));
    QCOMPARE(AllData::AckKey(220), hex("658248dc"));
    QCOMPARE(AllData::AckKey(0), hex("65824800"));
    QCOMPARE(AllData::AckKey(1).size(), AllData::ackSize);
}

// A frame is the fixed six-byte header, the sequence byte, a two-byte big-endian length that
// counts the payload plus the checksum, the payload, and the checksum, which is the low byte of
// the payload's sum. In the gain row, 01 + 04 + 32 = 0x37. A value of −1 in a, b or c means the
// argument is absent.
void TestCoreFrames::frames_data()
{
    QTest::addColumn<int>("seq");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<QByteArray>("frame");

    // The device's worked examples.
    QTest::newRow("ask model") << 1 << CMD_READ << 0xF7 << -1 << -1
        << hex("c56735313130 01 0003 fff7f6");
    QTest::newRow("connect") << 1 << CMD_CONNECT << 127 << -1 << -1
        << hex("c56735313130 01 0003 f07f6f");
    QTest::newRow("ask whole set") << 1 << CMD_READ << 0xF2 << 0 << -1
        << hex("c56735313130 01 0004 fff200f1");
    QTest::newRow("gain of channel 4 to 50") << 1 << CMD_GAIN << 4 << -1 << -1
        << hex("c56735313130 01 0004 01043237");

    // Derived rows.
    QTest::newRow("eq band: q before gain, from working copy") << 5 << CMD_EQ_BAND << 3 << 2 << -1
        << hex("c56735313130 05 0008 0903020f8203e88a");
    // The gate sub-codes 1, 2 and 4 carry input 0's threshold 0x90, attack 0x21 and release 0x33.
    QTest::newRow("gate threshold") << 9 << CMD_GATE << 0 << 1 << -1
        << hex("c56735313130 09 0005 0d0001909e");
    QTest::newRow("gate attack") << 9 << CMD_GATE << 0 << 2 << -1
        << hex("c56735313130 09 0005 0d00022130");
    QTest::newRow("gate release is sub-code 4") << 9 << CMD_GATE << 0 << 4 << -1
        << hex("c56735313130 09 0005 0d00043344");
    QTest::newRow("gate sub-code 3 carries no data") << 9 << CMD_GATE << 0 << 3 << -1
        << hex("c56735313130 09 0004 0d000310");
    QTest::newRow("gate switch") << 9 << CMD_GATE_SWITCH << 0 << -1 << -1
        << hex("c56735313130 09 0004 0c00010d");
    // With b = 0 the frame carries the delay 600 as 02 58.
    QTest::newRow("delay b=0") << 10 << CMD_DELAY << 5 << 0 << -1
        << hex("c56735313130 0a 0006 0e050002586d");
    QTest::newRow("delay b=1 carries no delay") << 10 << CMD_DELAY << 5 << 1 << -1
        << hex("c56735313130 0a 0004 0e050114");
    QTest::newRow("drive mode, a absent") << 11 << CMD_DRIVE_MODE << -1 << -1 << -1
        << hex("c56735313130 0b 0003 3f0241");
    // A route frame (a, b) carries outputParams[b].route[a]: route[1] of output 2 is 1, and
    // route[2] of output 1 is 0.
    QTest::newRow("route a=1 b=2 from outputParams[2].route[1]") << 12 << CMD_ROUTE << 1 << 2 << -1
        << hex("c56735313130 0c 0005 1301020117");
    QTest::newRow("route a=2 b=1 from outputParams[1].route[2]") << 12 << CMD_ROUTE << 2 << 1 << -1
        << hex("c56735313130 0c 0005 1302010016");
    // The band type comes from the channel's own record: input 3's type[4] is 1 and output 5's
    // type[8] is 2, whereas the working copy holds 2 and 0.
    QTest::newRow("band type of input from its record") << 13 << CMD_EQ_BAND_TYPE << 3 << 4 << -1
        << hex("c56735313130 0d 0005 0f03040117");
    QTest::newRow("band type of output from its record") << 13 << CMD_EQ_BAND_TYPE << 5 << 8 << -1
        << hex("c56735313130 0d 0005 0f0508021e");
    QTest::newRow("eq switch") << 14 << CMD_EQ_SWITCH << 6 << -1 << -1
        << hex("c56735313130 0e 0004 08067f8d");
    QTest::newRow("low cut 16-bit") << 14 << CMD_LOWCUT_FREQ << 1 << -1 << -1
        << hex("c56735313130 0e 0005 0401001419");
    QTest::newRow("high cut 16-bit") << 14 << CMD_HIGHCUT_FREQ << 1 << -1 << -1
        << hex("c56735313130 0e 0005 05014e2074");
    QTest::newRow("low cut type") << 14 << CMD_LOWCUT_TYPE << 1 << -1 << -1
        << hex("c56735313130 0e 0004 0601030a");
    QTest::newRow("high cut type") << 14 << CMD_HIGHCUT_TYPE << 1 << -1 << -1
        << hex("c56735313130 0e 0004 0701050d");
    QTest::newRow("eq reset") << 14 << CMD_EQ_RESET << 2 << -1 << -1
        << hex("c56735313130 0e 0003 fd02ff");
    QTest::newRow("mute of output") << 15 << CMD_MUTE << 5 << -1 << -1
        << hex("c56735313130 0f 0004 02050108");
    QTest::newRow("phase of output") << 15 << CMD_PHASE << 5 << -1 << -1
        << hex("c56735313130 0f 0004 1805011e");
    // Output 5's four compressor bytes follow the channel byte in their stored order.
    QTest::newRow("compressor") << 15 << CMD_COMP << 5 << -1 << -1
        << hex("c56735313130 0f 0007 0b05a005106429");
    QTest::newRow("compressor switch") << 15 << CMD_COMP_SWITCH << 5 << -1 << -1
        << hex("c56735313130 0f 0004 0a050110");
    QTest::newRow("preset recall") << 16 << CMD_PRESET << 1 << 3 << -1
        << hex("c56735313130 10 0004 f30103f7");
    QTest::newRow("level stream") << 16 << CMD_LEVEL_STREAM << 127 << -1 << -1
        << hex("c56735313130 10 0003 f57f74");
    // 01 + 00 + ff = 0x100, so the low byte and the checksum are 00.
    QTest::newRow("checksum 00") << 17 << CMD_GAIN << 0 << -1 << -1
        << hex("c56735313130 11 0004 0100ff00");
    QTest::newRow("gain of channel 8 carries no data") << 17 << CMD_GAIN << 8 << -1 << -1
        << hex("c56735313130 11 0003 010809");
    QTest::newRow("sequence 220") << 220 << CMD_CONNECT << 0 << -1 << -1
        << hex("c56735313130 dc 0003 f000f0");
    // The read code ff is followed by 0x41, the byte CommandIndex maps to index 111.
    QTest::newRow("temperature") << 18 << CMD_TEMPERATURE << -1 << -1 << -1
        << hex("c56735313130 12 0003 ff4140");
    // An index without a wire byte, or one outside 2..111, produces an empty frame.
    QTest::newRow("index 7 has no wire byte") << 1 << 7 << 0 << -1 << -1 << QByteArray();
    QTest::newRow("index 1") << 1 << 1 << 0 << -1 << -1 << QByteArray();
    QTest::newRow("index 112") << 1 << 112 << 0 << -1 << -1 << QByteArray();
}

void TestCoreFrames::frames()
{
    QFETCH(int, seq);
    QFETCH(int, index);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(QByteArray, frame);
    // Compared as spaced hex so that a failure prints the two frames byte by byte.
    QCOMPARE(AllData::BuildFrame(quint8(seq), index, a, b, c).toHex(' '), frame.toHex(' '));
}

// Frames that carry a whole block.
void TestCoreFrames::dataFrames()
{
    // A frame with a = 0 carries the whole 500-byte block after f2 00; its length field 01f7 is
    // 503 = 2 + 500 + 1.
    fillDistinct(11);
    const QByteArray full = AllData::GetData();
    const QByteArray f = AllData::BuildFrame(3, CMD_DATA, 0);
    QCOMPARE(f.size(), 9 + 503);
    QCOMPARE(f.mid(6, 3), hex("0301f7"));
    QCOMPARE(f.mid(9, 2), hex("f200"));
    QCOMPARE(f.mid(11, 500), full);
    quint32 sum = 0;
    for (int i = 9; i < f.size() - 1; ++i)
        sum += quint8(f.at(i));
    // The checksum sums every byte from the command byte up to the checksum itself and keeps the
    // low byte.
    QCOMPARE(quint8(f.back()), quint8(sum));

    // With a = 1 the frame carries no block.
    QCOMPARE(AllData::BuildFrame(3, CMD_DATA, 1), hex("c56735313130 03 0003 f201f3"));

    // The channel-data frame's length 0x45 is 69 = 2 + 66 + 1; its payload starts with command
    // byte 0x40 and channel 6, followed by that channel's 66-byte block.
    const QByteArray ch = AllData::BuildFrame(4, CMD_CHANNEL_DATA, 6);
    QCOMPARE(ch.size(), 9 + 2 + 66 + 1);
    QCOMPARE(ch.mid(7, 4), hex("00454006"));
    QCOMPARE(ch.mid(11, 66), AllData::GetChannelData(6));
}

void TestCoreFrames::inputBlock()
{
    // An input block is 59 bytes: gain, mute, low and high cut (two bytes each, high byte first),
    // the two cut types, the switch, nine gains, nine q values, nine frequencies (for band 0,
    // 0x0140), nine types, the four gate bytes and the phase.
    Input_Param &in = AllData::inputParams[1];
    in.gain = 0x11;
    in.mute = 1;
    in.eq.lowCut = 0x0123;
    in.eq.highCut = 20000;
    in.eq.lowCutType = 2;
    in.eq.highCutType = 5;
    in.eq.eqSwitch = 0x7F;
    for (int i = 0; i < 9; ++i) {
        in.eq.gain[i] = 0x20 + i;
        in.eq.q[i] = 0x30 + i;
        in.eq.freq[i] = 0x0100 * (i + 1) + 0x40 + i;
        in.eq.type[i] = quint8(i % 3);
    }
    in.gateThreshold = 0xA1;
    in.gateAttack = 0xA2;
    in.gateRelease = 0xA3;
    in.gateSwitch = 0xA4;
    in.phase = 1;
    in.temperature = 99;   // not part of the block

    const QByteArray expected = hex(
        "11 01 0123 4e20 02 05 7f"
        "202122232425262728"
        "303132333435363738"
        "0140 0241 0342 0443 0544 0645 0746 0847 0948"
        "000102000102000102"
        "a1a2a3a4 01");
    QCOMPARE(expected.size(), 59);
    QCOMPARE(AllData::GetChannelData(1).toHex(' '), expected.toHex(' '));
}

void TestCoreFrames::outputBlock()
{
    // An output block is 66 bytes: the first 54 are laid out as for an input, followed by four
    // compressor bytes, the compressor switch, the delay (600 as 02 58), the phase and four route
    // bytes.
    Output_Param &o = AllData::outputParams[2];   // channel 6
    o.gain = 0x66;
    o.mute = 0;
    o.eq.lowCut = 0x0050;
    o.eq.highCut = 0x3A98;
    o.eq.lowCutType = 3;
    o.eq.highCutType = 6;
    o.eq.eqSwitch = 0;
    for (int i = 0; i < 9; ++i) {
        o.eq.gain[i] = 0x60 + i;
        o.eq.q[i] = 0x70 + i;
        o.eq.freq[i] = 0x1000 + 0x111 * i;
        o.eq.type[i] = quint8(2 - i % 3);
    }
    o.comp[0] = 0xC1;
    o.comp[1] = 0xC2;
    o.comp[2] = 0xC3;
    o.comp[3] = 0xC4;
    o.compSwitch = 1;
    o.delay = 600;
    o.phase = 0;
    o.route[0] = 1;
    o.route[1] = 0;
    o.route[2] = 1;
    o.route[3] = 1;

    const QByteArray expected = hex(
        "66 00 0050 3a98 03 06 00"
        "606162636465666768"
        "707172737475767778"
        "1000 1111 1222 1333 1444 1555 1666 1777 1888"
        "020100020100020100"
        "c1c2c3c4 01 0258 00 01000101");
    QCOMPARE(expected.size(), 66);
    QCOMPARE(AllData::GetChannelData(6).toHex(' '), expected.toHex(' '));

    // Channels outside 0..7 give an empty block.
    QVERIFY(AllData::GetChannelData(8).isEmpty());
    QVERIFY(AllData::GetChannelData(-1).isEmpty());
    QVERIFY(AllData::GetChannelData(100).isEmpty());
}

// The four 59-byte input blocks fill bytes 0 to 235 and the four 66-byte output blocks follow from
// 236, so 236 + 264 = 500.
void TestCoreFrames::fullBlockLayout()
{
    fillDistinct(5);
    const QByteArray full = AllData::GetData();
    QCOMPARE(full.size(), 500);
    for (int ch = 0; ch < 4; ++ch)
        QCOMPARE(full.mid(59 * ch, 59), AllData::GetChannelData(ch));
    for (int ch = 4; ch < 8; ++ch)
        QCOMPARE(full.mid(236 + 66 * (ch - 4), 66), AllData::GetChannelData(ch));
}

// Every field comes back, bytes read as unsigned; temperatures stay.
void TestCoreFrames::loadDataRoundTrip()
{
    // LoadData takes the drive mode and the preset number from the two bytes after the 500-byte
    // block.
    fillDistinct(21);
    const StoreSnapshot before = snapshot();
    QByteArray block = AllData::GetData();
    block.append(char(before.driveMode));
    block.append(char(before.presetIndex));

    resetStore();
    // The temperatures are set to values that differ from before, to show that LoadData leaves
    // them alone; they are then copied back so that the byte-wise comparison covers every other
    // field.
    for (int i = 0; i < 4; ++i)
        AllData::inputParams[i].temperature = 30 + i;
    AllData::LoadData(block);

    for (int i = 0; i < 4; ++i) {
        QCOMPARE(AllData::inputParams[i].temperature, 30 + i);
        AllData::inputParams[i].temperature = before.in[i].temperature;
        QVERIFY2(sameInput(AllData::inputParams[i], before.in[i]), qPrintable(QString("input %1").arg(i)));
        QVERIFY2(sameOutput(AllData::outputParams[i], before.out[i]), qPrintable(QString("output %1").arg(i)));
    }
    QCOMPARE(AllData::driveMode, before.driveMode);
    QCOMPARE(AllData::presetIndex, before.presetIndex);

    // A byte above 127 is stored as 128..255.
    block[0] = char(0xC8);
    AllData::LoadData(block);
    QCOMPARE(AllData::inputParams[0].gain, 200);
}

// "stored" counts only fields the block holds completely. Three bytes give gain and mute but just
// half of the low cut, so 2; 296 bytes end one byte into the first output's delay, which sits at
// offsets 59 and 60 of that output, so 295.
void TestCoreFrames::loadDataShortBlock_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("stored");     // leading block bytes whose fields are complete
    QTest::addColumn<bool>("driveSet");
    QTest::addColumn<bool>("presetSet");
    QTest::newRow("empty") << 0 << 0 << false << false;
    QTest::newRow("one byte") << 1 << 1 << false << false;
    QTest::newRow("half of the low cut") << 3 << 2 << false << false;
    QTest::newRow("first input but its phase") << 58 << 58 << false << false;
    QTest::newRow("second input gain and mute") << 61 << 61 << false << false;
    QTest::newRow("half of second low cut") << 62 << 61 << false << false;
    QTest::newRow("half of the first output delay") << 236 + 60 << 236 + 59 << false << false;
    QTest::newRow("block without the two bytes") << 500 << 500 << false << false;
    QTest::newRow("without preset number") << 501 << 500 << true << false;
    QTest::newRow("whole") << 502 << 500 << true << true;
    QTest::newRow("trailing bytes ignored") << 510 << 500 << true << true;
}

void TestCoreFrames::loadDataShortBlock()
{
    QFETCH(int, length);
    QFETCH(int, stored);
    QFETCH(bool, driveSet);
    QFETCH(bool, presetSet);

    fillDistinct(33);
    QByteArray block = AllData::GetData();
    block.append(char(AllData::driveMode));
    block.append(char(AllData::presetIndex));
    // Eight extra bytes give the 510-byte row trailing data to ignore.
    block.append(QByteArray(8, '\x01'));
    const int drive = AllData::driveMode;
    const int preset = AllData::presetIndex;

    // The sentinel makes every field that LoadData does not write read 0x5A, a value fillDistinct
    // never produces, because ValueGen skips it.
    fillSentinel();
    const QByteArray old = AllData::GetData();
    AllData::LoadData(block.left(length));

    // The loaded prefix followed by the untouched sentinel bytes.
    const QByteArray expected = block.left(stored) + old.mid(stored);
    QCOMPARE(AllData::GetData().toHex(' '), expected.toHex(' '));
    QCOMPARE(AllData::driveMode, driveSet ? drive : 0x5A);
    QCOMPARE(AllData::presetIndex, presetSet ? preset : 0x5A);
    for (const Input_Param &in : AllData::inputParams)
        QCOMPARE(in.temperature, 77);
}

QTEST_GUILESS_MAIN(TestCoreFrames)
#include "tst_core_frames.moc"
