// Parameter store: start values, conversions, link checks and texts.

#include "alldata.h"
#include "corefixture.h"

#include <QtTest>

#include <cstddef>
#include <limits>

using namespace corefixture;

// These asserts fix the byte layout of EQ_Param. type starts at 116, which is 29 four-byte words.
// lowCutType starts 12 bytes later at 128, and eqSwitch starts at 136.
static_assert(offsetof(EQ_Param, type) == 116, "band types follow the 29 words before them");
static_assert(offsetof(EQ_Param, lowCutType) == 128, "band types take three words");
static_assert(offsetof(EQ_Param, eqSwitch) == 136, "the switch is the last word");

// AllData is global state that every slot shares. Slots that depend on link state call resetStore
// first, so rows do not see groups or flags left over by another row or slot.
class TestCoreStore : public QObject
{
    Q_OBJECT

private slots:
    void startValues();
    void gainToDb_data();
    void gainToDb();
    void dbToGain_data();
    void dbToGain();
    void isLinked_data();
    void isLinked();
    void linkedChannels_data();
    void linkedChannels();
    void channelEq();
    void toggle_data();
    void toggle();
    void indexScale_data();
    void indexScale();
    void indexScaleRoundTrip();
    void texts_data();
    void texts();
    void isGroupLinked_data();
    void isGroupLinked();
    void defaultEqAndResetGains();
    void wholeRecordCopy();
};

// Runs first, before anything touches the store.
void TestCoreStore::startValues()
{
    // Expected start state: presetIndex is 1, every other counter and index is 0, strings and link
    // groups are empty, and all parameter records equal value-initialized ones.
    QCOMPARE(AllData::presetIndex, 1);
    QCOMPARE(int(AllData::seqCounter), 0);
    QCOMPARE(AllData::currentChannel, 0);
    QCOMPARE(AllData::driveMode, 0);
    QCOMPARE(AllData::languageIndex, 0);
    QVERIFY(AllData::deviceIp.isEmpty());
    QVERIFY(AllData::devicePort.isEmpty());
    QVERIFY(AllData::presetBuffer.isEmpty());
    for (const QList<int> &g : AllData::linkGroups)
        QVERIFY(g.isEmpty());
    const Input_Param zeroIn{};
    const Output_Param zeroOut{};
    for (int i = 0; i < 4; ++i) {
        QVERIFY(sameInput(AllData::inputParams[i], zeroIn));
        QVERIFY(sameOutput(AllData::outputParams[i], zeroOut));
    }
    QVERIFY(sameEq(AllData::currentEQ, EQ_Param{}));
}

void TestCoreStore::gainToDb_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("db");
    // The rows trace GainToDb as 0.1 dB per code, centred on 120. For example, code 0 gives (0 -
    // 120) / 10 = -12 and code 240 gives +12.
    QTest::newRow("0 is -12") << 0 << -12.0;
    QTest::newRow("119 is -0.1") << 119 << -0.1;
    QTest::newRow("120 is 0") << 120 << 0.0;
    QTest::newRow("121 is +0.1") << 121 << 0.1;
    QTest::newRow("240 is +12") << 240 << 12.0;
}

void TestCoreStore::gainToDb()
{
    QFETCH(int, code);
    QFETCH(double, db);
    // A tolerance is used because tenths of a dB are not exact in binary floating point. The
    // message shows the actual value.
    QVERIFY2(qAbs(AllData::GainToDb(code) - db) < 1e-9, qPrintable(QString::number(AllData::GainToDb(code))));
}

void TestCoreStore::dbToGain_data()
{
    QTest::addColumn<float>("db");
    QTest::addColumn<int>("code");
    // -0.1f lies just below -0.1, so the truncated product is 118.
    QTest::newRow("-0.1") << -0.1f << 118;
    // Like -0.1f, the float -0.3f sits just below -0.3, so the code drops a whole step to 116
    // instead of 117. -0.5f is exact and gives 115.
    QTest::newRow("-0.3") << -0.3f << 116;
    QTest::newRow("-0.5") << -0.5f << 115;
    QTest::newRow("0") << 0.0f << 120;
    QTest::newRow("0.1") << 0.1f << 121;
    QTest::newRow("12") << 12.0f << 240;
    QTest::newRow("-12") << -12.0f << 0;
    // A value far beyond the range is clamped to the largest int instead of being converted out of
    // range.
    QTest::newRow("far too large: clamped, no overflow") << 1e30f << std::numeric_limits<int>::max();
    // NaN maps to 120, the same code that 0 dB gives.
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 120;
}

void TestCoreStore::dbToGain()
{
    QFETCH(float, db);
    QFETCH(int, code);
    QCOMPARE(AllData::DbToGain(db), code);
}

void TestCoreStore::isLinked_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("linked");
    QTest::newRow("input leader") << 0 << true;
    QTest::newRow("input member of leader 0") << 2 << true;
    QTest::newRow("input alone") << 1 << false;
    QTest::newRow("input alone 3") << 3 << false;
    QTest::newRow("output alone") << 4 << false;
    QTest::newRow("output leader") << 5 << true;
    QTest::newRow("output member 6") << 6 << true;
    QTest::newRow("output member 7") << 7 << true;
    QTest::newRow("gate page 8") << 8 << false;
    QTest::newRow("main page 100") << 100 << false;
    QTest::newRow("negative") << -1 << false;
}

void TestCoreStore::isLinked()
{
    QFETCH(int, channel);
    QFETCH(bool, linked);
    resetStore();
    // Group 0 holds {0, 2} and group 5 holds {5, 6, 7}. Per the rows, a channel is linked if it
    // appears in any group, whether first or later. Numbers outside 0..7 are never linked.
    AllData::linkGroups[0] = {0, 2};
    AllData::linkGroups[5] = {5, 6, 7};
    QCOMPARE(AllData::IsLinked(channel), linked);
}

void TestCoreStore::linkedChannels_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("includeSelf");
    QTest::addColumn<QList<int>>("expected");
    // Groups: inputs {0, 2}; outputs {5, 6, 7} and, malformed, {4, 1, 6}
    // holding an input (never repeated on) and 6 a second time.
    QTest::newRow("input leader") << 0 << false << QList<int>{2};
    QTest::newRow("input member, self included") << 2 << true << QList<int>{0, 2};
    QTest::newRow("input alone") << 1 << true << QList<int>();
    // Channel 6 is in groups 4 and 5, which are visited in index order. Group 4 contributes 4 (1
    // is skipped as an input and 6 is self), then group 5 contributes 5 and 7.
    QTest::newRow("output in two groups, groups in index order") << 6 << false << QList<int>{4, 5, 7};
    // With includeSelf, 6 appears once per group at its own position: {4, 6} from group 4, then
    // {5, 6, 7} from group 5.
    QTest::newRow("output in two groups, self each time") << 6 << true << QList<int>{4, 6, 5, 6, 7};
    // Channel 4 belongs only to group {4, 1, 6}. Removing self and input 1 leaves {6}.
    QTest::newRow("other half's member left out") << 4 << false << QList<int>{6};
    QTest::newRow("gate page 8") << 8 << true << QList<int>();
    QTest::newRow("negative") << -1 << true << QList<int>();
}

void TestCoreStore::linkedChannels()
{
    QFETCH(int, channel);
    QFETCH(bool, includeSelf);
    QFETCH(QList<int>, expected);
    resetStore();
    AllData::linkGroups[0] = {0, 2};
    AllData::linkGroups[5] = {5, 6, 7};
    AllData::linkGroups[4] = {4, 1, 6};
    QCOMPARE(AllData::LinkedChannels(channel, includeSelf), expected);
}

void TestCoreStore::channelEq()
{
    // Channels 0-3 map to the input records, and 4-7 map to output record ch - 4. Any other number
    // gives null, so callers must check the result.
    for (int ch = 0; ch < 4; ++ch)
        QCOMPARE(AllData::ChannelEq(ch), &AllData::inputParams[ch].eq);
    for (int ch = 4; ch < 8; ++ch)
        QCOMPARE(AllData::ChannelEq(ch), &AllData::outputParams[ch - 4].eq);
    for (int ch : {-1, 8, 100})
        QCOMPARE(AllData::ChannelEq(ch), static_cast<EQ_Param *>(nullptr));
}

void TestCoreStore::toggle_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("0 -> 1") << 0 << 1;
    QTest::newRow("1 -> 0") << 1 << 0;
    // Toggle turns any non-zero value, including negatives, into 0; only 0 becomes 1.
    QTest::newRow("5 -> 0") << 5 << 0;
    QTest::newRow("-1 -> 0") << -1 << 0;
}

void TestCoreStore::toggle()
{
    QFETCH(int, before);
    QFETCH(int, after);
    int flag = before;
    AllData::Toggle(flag);
    QCOMPARE(flag, after);
}

void TestCoreStore::indexScale_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("hertz");
    QTest::addColumn<int>("backIndex");   // FreqToIndex(hertz)
    // The rows mark the edges of a piecewise scale. Steps are 1 Hz up to index 130 (20 to 150 Hz),
    // 2 Hz to 305, 3 Hz to 605, 4 Hz to 1255, and 10 Hz up to 2855. For example, 131 to 305 covers
    // 348 Hz in 174 steps.
    QTest::newRow("0") << 0 << 20 << 0;
    QTest::newRow("130") << 130 << 150 << 130;
    QTest::newRow("131") << 131 << 152 << 131;
    QTest::newRow("305") << 305 << 500 << 305;
    QTest::newRow("306") << 306 << 503 << 306;
    QTest::newRow("605") << 605 << 1400 << 605;
    QTest::newRow("606") << 606 << 1404 << 606;
    QTest::newRow("1255") << 1255 << 4000 << 1255;
    QTest::newRow("1256") << 1256 << 4010 << 1256;
    QTest::newRow("2855") << 2855 << 20000 << 2855;
}

void TestCoreStore::indexScale()
{
    QFETCH(int, index);
    QFETCH(int, hertz);
    QFETCH(int, backIndex);
    QCOMPARE(AllData::IndexToFreq(index), hertz);
    QCOMPARE(AllData::FreqToIndex(hertz), backIndex);
    QCOMPARE(AllData::FreqToIndex(151), 130);   // between two steps: rounds down
}

void TestCoreStore::indexScaleRoundTrip()
{
    // Every index in 0..2855 must survive the round trip, so FreqToIndex exactly inverts
    // IndexToFreq at every step frequency.
    for (int i = 0; i <= 2855; ++i)
        QCOMPARE(AllData::FreqToIndex(AllData::IndexToFreq(i)), i);
}

void TestCoreStore::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("phase true") << AllData::PhaseText(true) << QStringLiteral("180°");
    QTest::newRow("phase false") << AllData::PhaseText(false) << QStringLiteral("0°");
    // DbText uses 1 dB per code centred on 50. It shows one decimal, a sign on both sides, and a
    // bare "0" for code 50.
    QTest::newRow("db 49") << AllData::DbText(49) << QStringLiteral("-1.0dB");
    QTest::newRow("db 0") << AllData::DbText(0) << QStringLiteral("-50.0dB");
    QTest::newRow("db 50") << AllData::DbText(50) << QStringLiteral("0");
    QTest::newRow("db 51") << AllData::DbText(51) << QStringLiteral("+1.0dB");
    QTest::newRow("db 100") << AllData::DbText(100) << QStringLiteral("+50.0dB");
    // RatioText grows non-linearly: 0, 50, 75 and 99 give 1, 2, 4 and 100. Code 100 gives INF, and
    // so does -1.
    QTest::newRow("ratio 0") << AllData::RatioText(0) << QStringLiteral("1.00 : 1");
    QTest::newRow("ratio 50") << AllData::RatioText(50) << QStringLiteral("2.00 : 1");
    QTest::newRow("ratio 75") << AllData::RatioText(75) << QStringLiteral("4.00 : 1");
    QTest::newRow("ratio 99") << AllData::RatioText(99) << QStringLiteral("100.00 : 1");
    QTest::newRow("ratio 100") << AllData::RatioText(100) << QStringLiteral("INF : 1");
    QTest::newRow("ratio -1 (unsigned)") << AllData::RatioText(-1) << QStringLiteral("INF : 1");
}

void TestCoreStore::texts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestCoreStore::isGroupLinked_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("linked");
    // Inputs 1 and 3 are flagged, so channel 1 has a flagged partner in its half and counts as
    // linked. Output 6 is the only flagged output, so it does not.
    QTest::newRow("input flagged, two in half") << 1 << true;
    QTest::newRow("input not flagged") << 0 << false;
    QTest::newRow("output flagged alone in half") << 6 << false;
    QTest::newRow("output not flagged") << 4 << false;
    QTest::newRow("gate page 8") << 8 << false;
    QTest::newRow("main page 100") << 100 << false;
    QTest::newRow("negative") << -1 << false;
}

void TestCoreStore::isGroupLinked()
{
    QFETCH(int, channel);
    QFETCH(bool, linked);
    resetStore();
    AllData::linkFlags[1] = 1;
    AllData::linkFlags[3] = 1;
    AllData::linkFlags[6] = 1;
    QCOMPARE(AllData::IsGroupLinked(channel), linked);
}

void TestCoreStore::defaultEqAndResetGains()
{
    EQ_Param eq{};
    // Bands 7 and 8 are pre-set so the test can show that LoadDefaultEq changes only bands 0-6.
    eq.gain[7] = eq.gain[8] = 55;
    eq.freq[8] = 9999;
    AllData::LoadDefaultEq(eq);
    // Expected defaults for bands 0-6: gain 120 (0 dB per GainToDb), q 10, and these freq values.
    const int freqs[7] = {43, 135, 255, 472, 880, 1485, 1855};
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(eq.gain[i], 120);
        QCOMPARE(eq.q[i], 10);
        QCOMPARE(eq.freq[i], freqs[i]);
    }
    QCOMPARE(eq.gain[7], 55);
    QCOMPARE(eq.gain[8], 55);
    QCOMPARE(eq.freq[8], 9999);

    // ResetGains sets only the first seven entries to 120 and leaves the eighth as it was. A null
    // pointer is accepted.
    int gains[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    AllData::ResetGains(gains);
    for (int i = 0; i < 7; ++i)
        QCOMPARE(gains[i], 120);
    QCOMPARE(gains[7], 8);
    AllData::ResetGains(nullptr);   // nothing to do, no crash
}

// Records, the working copy and the window's block are copied whole.
void TestCoreStore::wholeRecordCopy()
{
    resetStore();
    fillDistinct(3);
    // After fillDistinct, output 2's EQ is copied into currentEQ and then into input 0. Checking
    // every type entry and eqSwitch, the last field, confirms that assignment carries the whole
    // record.
    AllData::currentEQ = AllData::outputParams[2].eq;
    QVERIFY(sameEq(AllData::currentEQ, AllData::outputParams[2].eq));
    AllData::inputParams[0].eq = AllData::currentEQ;
    for (int i = 0; i < 9; ++i)
        QCOMPARE(AllData::inputParams[0].eq.type[i], AllData::outputParams[2].eq.type[i]);
    QCOMPARE(AllData::inputParams[0].eq.eqSwitch, AllData::outputParams[2].eq.eqSwitch);
}

// QTEST_GUILESS_MAIN runs the slots without a GUI application. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCoreStore)
#include "tst_core_store.moc"
