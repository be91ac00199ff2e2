// The equaliser page's edits: the frame each operator action sends, the
// conversions from what the operator enters to what is stored and shown, the
// repetition on linked channels in frame order, and which records each edit
// writes.

#include "eqwindowfixture.h"

#include <QLabel>

#include <cmath>
#include <limits>

using namespace EqTest;

class TestEqWindowEdit : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetStore(); }

    void frames_data();
    void frames();
    void conversions_data();
    void conversions();
    void pureConversions();
    void cutFilterDecoding_data();
    void cutFilterDecoding();
    void linkedRepetition_data();
    void linkedRepetition();
    void recordWriteBack_data();
    void recordWriteBack();
    void noFramesOutsideTheChannels();
    void wholePointSlots_data();
    void wholePointSlots();
};

// Payload of every frame an action sends on an unlinked channel: wire byte,
// channel, arguments, data (the checksum and the frame around it are checked
// against the device's encoder). The stored block is distinctBlock(channel).
void TestEqWindowEdit::frames_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("sent");

    // Band 2 of channel 5: Q code 17 (11), gain 125 (7D), 3005 Hz (0B BD).
    QTest::newRow("gain slider") << 5 << "slider 2 130" << QStringList{"09 05 02 11 82 0B BD"};
    QTest::newRow("dB field (slider follows and sends again)")
        << 5 << "db 2 0.7" << QStringList{"09 05 02 11 7F 0B BD", "09 05 02 11 7F 0B BD"};
    QTest::newRow("dB field below range") << 5 << "db 2 -30" << QStringList{"09 05 02 11 00 0B BD", "09 05 02 11 00 0B BD"};
    QTest::newRow("dB field unchanged code") << 5 << "db 2 0.5" << QStringList{"09 05 02 11 7D 0B BD"};
    // Band 4: Q 19 (13), gain 145 (91).
    QTest::newRow("frequency above range") << 5 << "freq 4 25000" << QStringList{"09 05 04 13 91 4E 20"};
    QTest::newRow("frequency below range") << 5 << "freq 4 5" << QStringList{"09 05 04 13 91 00 14"};
    // Band 0: gain 105 (69), 1005 Hz (03 ED).
    QTest::newRow("Q box") << 5 << "q 0 0.7" << QStringList{"09 05 00 07 69 03 ED"};
    QTest::newRow("band type") << 5 << "type 4 0" << QStringList{"0F 05 04 00"};
    QTest::newRow("band type already stored") << 5 << "type 4 1" << QStringList{};
    QTest::newRow("low-cut slider at 0") << 5 << "lslider 0" << QStringList{"04 05 00 14"};
    QTest::newRow("high-cut slider at 1000") << 5 << "hslider 1000" << QStringList{"05 05 4E 20"};
    QTest::newRow("low-cut type") << 5 << "ltype 6" << QStringList{"06 05 06"};
    QTest::newRow("high-cut type") << 5 << "htype 0" << QStringList{"07 05 00"};
    QTest::newRow("switch off") << 5 << "switch" << QStringList{"08 05 00"};
    QTest::newRow("reset") << 5 << "reset" << QStringList{"FD 05"};
    QTest::newRow("low-cut drag") << 5 << "ldrag 1000" << QStringList{"04 05 03 E8"};
    QTest::newRow("high-cut drag") << 5 << "hdrag 5000" << QStringList{"05 05 13 88"};
    // One frame for a drag step: gain -6.25 dB -> 57.5 -> 58 (3A), Q 2.25 -> 23 (17).
    QTest::newRow("band drag") << 5 << "drag 3 -6.25 2.25 1234" << QStringList{"09 05 03 17 3A 04 D2"};
    QTest::newRow("band drag past the ends") << 5 << "drag 3 40 0.1 30000" << QStringList{"09 05 03 03 F0 4E 20"};
    // Input C, band 8: Q 20 (14), 9002 Hz (23 2A).
    QTest::newRow("input channel") << 2 << "slider 8 0" << QStringList{"09 02 08 14 00 23 2A"};
}

void TestEqWindowEdit::frames()
{
    QFETCH(int, channel);
    QFETCH(QString, action);
    QFETCH(QStringList, sent);

    Page page(channel);
    QVERIFY(page.exposed);
    QSignalSpy spy(&page.w, &WindowEQ::CommunicationWrite);
    page.perform(action);
    QCOMPARE(payloads(spy), sent);
    // The working copy holds what the frames were built from.
    if (!sent.isEmpty() && action != QLatin1String("reset"))
        QVERIFY(sameEq(AllData::currentEQ, page.w.getEqBlock()));
}

// What the operator enters, what is stored (a word of the block) and what the
// page then shows.
void TestEqWindowEdit::conversions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("shown");

    QTest::newRow("12.5 dB") << "db 0 12.5" << 2 << 240 << "lineEdit_EQ_DB1" << "12.0";
    QTest::newRow("-30 dB") << "db 0 -30" << 2 << 0 << "lineEdit_EQ_DB1" << "-12.0";
    QTest::newRow("0.7 dB") << "db 0 0.7" << 2 << 127 << "lineEdit_EQ_DB1" << "0.7";
    QTest::newRow("-0.3 dB") << "db 0 -0.3" << 2 << 117 << "lineEdit_EQ_DB1" << "-0.3";
    QTest::newRow("empty dB field") << "db 0" << 2 << 120 << "lineEdit_EQ_DB1" << "0.0";
    QTest::newRow("slider code shown in dB") << "slider 1 35" << 3 << 35 << "lineEdit_EQ_DB2" << "-8.5";
    QTest::newRow("5 Hz") << "freq 0 5" << 20 << 20 << "lineEdit_EQ_Freq1" << "20";
    QTest::newRow("25000 Hz") << "freq 0 25000" << 20 << 20000 << "lineEdit_EQ_Freq1" << "20000";
    QTest::newRow("1234 Hz") << "freq 0 1234" << 20 << 1234 << "lineEdit_EQ_Freq1" << "1234";
    QTest::newRow("Q 0.7") << "q 0 0.7" << 11 << 7 << "doubleSpinBox_Q1" << "0.7";
    QTest::newRow("Q 15") << "q 8 15" << 19 << 150 << "doubleSpinBox_Q9" << "15.0";
    QTest::newRow("drag: Q 0.7 from the graph") << "drag 0 0 0.7 1000" << 11 << 7 << "doubleSpinBox_Q1" << "0.7";
    QTest::newRow("drag: half a step of gain rounds up") << "drag 0 0.05 1 1000" << 2 << 121 << "lineEdit_EQ_DB1" << "0.1";
    QTest::newRow("drag: -0.25 dB rounds up") << "drag 0 -0.25 1 1000" << 2 << 118 << "lineEdit_EQ_DB1" << "-0.2";
    QTest::newRow("drag: frequency") << "drag 2 0 1 777" << 22 << 777 << "lineEdit_EQ_Freq3" << "777";
    QTest::newRow("low-cut slider 0") << "lslider 0" << 0 << 20 << "label_LCut" << "20Hz";
    QTest::newRow("low-cut slider 1000") << "lslider 1000" << 0 << 20000 << "label_LCut" << "20000Hz";
    QTest::newRow("high-cut slider 500") << "hslider 500" << 1 << 632 << "label_HCut" << "632Hz";
    QTest::newRow("low-cut drag") << "ldrag 2855" << 0 << 2855 << "label_LCut" << "2855Hz";
    QTest::newRow("low-cut type") << "ltype 4" << 32 << 4 << "comboBox_L" << "Bwoth-24dB";
    QTest::newRow("switch") << "switch" << 34 << 0 << "toolButton_ON" << "开";
}

void TestEqWindowEdit::conversions()
{
    QFETCH(QString, action);
    QFETCH(int, word);
    QFETCH(int, stored);
    QFETCH(QString, widget);
    QFETCH(QString, shown);

    Page page(1);
    QVERIFY(page.exposed);
    page.perform(action);
    const EQ_Param block = page.w.getEqBlock();
    qint32 words[35];
    std::memcpy(words, &block, sizeof words);
    QCOMPARE(words[word], stored);

    QWidget *target = page.w.findChild<QWidget *>(widget);
    QVERIFY(target);
    QString text;
    if (auto *e = qobject_cast<QLineEdit *>(target))
        text = e->text();
    else if (auto *l = qobject_cast<QLabel *>(target))
        text = l->text();
    else if (auto *b = qobject_cast<QAbstractSpinBox *>(target))
        text = b->text();
    else if (auto *c = qobject_cast<QComboBox *>(target))
        text = c->currentText();
    else if (auto *t = qobject_cast<QAbstractButton *>(target))
        text = t->text();
    QCOMPARE(text, shown);
    if (word >= 2 && word <= 10)
        QCOMPARE(child<QSlider>(&page.w, QStringLiteral("horizontalSlider_DB%1").arg(word - 1))->value(), stored);
}

// The conversions on their own, at the edges a display or the graph can give.
void TestEqWindowEdit::pureConversions()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double in;
        int gain, q, freq;
    } rows[] = {
        {0.0, 120, 3, 20},     {0.05, 121, 3, 20},    {-0.05, 120, 3, 20},  {0.7, 127, 7, 20},
        {12.04, 240, 120, 20}, {-12.0, 0, 3, 20},   {1.55, 136, 16, 20},  {20.9, 240, 150, 20},
        {1e12, 240, 150, 20000}, {-1e12, 0, 3, 20},   {nan, 120, 3, 20},    {inf, 240, 150, 20000},
        {19999.9, 240, 150, 19999}, {20000.5, 240, 150, 20000}, {-inf, 0, 3, 20},
    };
    for (const auto &r : rows) {
        QCOMPARE(WindowEQ::gainCodeOfDb(r.in), r.gain);
        QCOMPARE(WindowEQ::qCodeOf(r.in), r.q);
        QCOMPARE(WindowEQ::clampFrequency(r.in), r.freq);
    }
}

void TestEqWindowEdit::cutFilterDecoding_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("off");

    QTest::newRow("Bypass") << 0 << 0 << 2 << true;
    QTest::newRow("Bworth-12dB") << 1 << 1 << 2 << false;
    QTest::newRow("Bessel-12dB") << 2 << 2 << 2 << false;
    QTest::newRow("Lnkwtz-12dB") << 3 << 3 << 2 << false;
    QTest::newRow("Bwoth-24dB") << 4 << 1 << 4 << false;
    QTest::newRow("Bessel-24dB") << 5 << 2 << 4 << false;
    QTest::newRow("Lnkwtz-24dB") << 6 << 3 << 4 << false;
    QTest::newRow("7") << 7 << 1 << 8 << false;
    QTest::newRow("9") << 9 << 3 << 8 << false;
    QTest::newRow("10 is off") << 10 << 0 << 2 << true;
    QTest::newRow("huge is off") << 0x7FFFFFFF << 0 << 2 << true;
    QTest::newRow("negative is off") << -1 << 0 << 2 << true;
}

void TestEqWindowEdit::cutFilterDecoding()
{
    QFETCH(int, index);
    QFETCH(int, type);
    QFETCH(int, order);
    QFETCH(bool, off);
    int t = -5, o = -5;
    bool f = false;
    WindowEQ::decodeCutFilter(index, t, o, f);
    QCOMPARE(t, type);
    QCOMPARE(o, order);
    QCOMPARE(f, off);
}

// The order of the frames of one action on a linked channel: the wire byte
// and channel of each frame.
void TestEqWindowEdit::linkedRepetition_data()
{
    QTest::addColumn<QString>("groups");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("order");

    const QString three = QStringLiteral("0,1,3");
    QTest::newRow("gain slider") << three << 1 << "slider 0 90" << "09:1 09:0 09:3";
    QTest::newRow("dB field twice over") << three << 1 << "db 0 3" << "09:1 09:0 09:3 09:1 09:0 09:3";
    QTest::newRow("frequency") << three << 1 << "freq 0 300" << "09:1 09:0 09:3";
    QTest::newRow("Q") << three << 1 << "q 0 2" << "09:1 09:0 09:3";
    QTest::newRow("band drag") << three << 1 << "drag 0 3 2 300" << "09:1 09:0 09:3";
    QTest::newRow("band type") << three << 1 << "type 0 2" << "0F:1 0F:0 0F:3";
    QTest::newRow("low-cut slider") << three << 1 << "lslider 700" << "04:1 04:0 04:3";
    QTest::newRow("high-cut slider") << three << 1 << "hslider 700" << "05:1 05:0 05:3";
    QTest::newRow("cut type: the shown one again") << three << 1 << "ltype 3" << "06:1 06:0 06:1 06:3";
    QTest::newRow("low-cut drag: the shown one again") << three << 1 << "ldrag 300" << "04:1 04:0 04:1 04:3";
    QTest::newRow("high-cut drag: the shown one again") << three << 1 << "hdrag 3000" << "05:1 05:0 05:1 05:3";
    QTest::newRow("switch: the shown one again") << three << 1 << "switch" << "08:1 08:0 08:1 08:3";
    QTest::newRow("reset: the shown one again") << three << 1 << "reset" << "FD:1 FD:0 FD:1 FD:3";
    QTest::newRow("output group") << "4,6" << 6 << "slider 3 10" << "09:6 09:4";
    QTest::newRow("two groups, other one") << "0,2;1,3" << 3 << "q 0 2" << "09:3 09:1";
    QTest::newRow("unlinked channel") << "0,2" << 1 << "switch" << "08:1";
    QTest::newRow("output not in an input group") << "0,1" << 4 << "reset" << "FD:4";
}

void TestEqWindowEdit::linkedRepetition()
{
    QFETCH(QString, groups);
    QFETCH(int, shown);
    QFETCH(QString, action);
    QFETCH(QString, order);

    setGroups(groups);
    Page page(shown);
    QVERIFY(page.exposed);
    QSignalSpy spy(&page.w, &WindowEQ::CommunicationWrite);
    page.perform(action);
    QStringList got;
    for (const QString &p : payloads(spy))
        got << p.left(2) + QLatin1Char(':') + QString::number(p.mid(3, 2).toInt(nullptr, 16));
    QCOMPARE(got.join(QLatin1Char(' ')), order);

    // A member's band frame carries the shown channel's band values; its
    // band-type frame its own record's type byte.
    const QStringList sent = payloads(spy);
    for (int i = 1; i < sent.size(); ++i) {
        if (sent.at(0).startsWith(QLatin1String("09")) || sent.at(0).startsWith(QLatin1String("0F")))
            QCOMPARE(sent.at(i).mid(6), sent.at(0).mid(6));
    }
}

// Which words of which records an action writes: the shown channel's record
// takes every edit at once; a linked record takes what its frame carries (a
// band edit: the band's gain, Q and frequency of the shown channel, which
// differ from the members' own in the fixture). "ch:w,w" per written record;
// every other record stays as it was.
void TestEqWindowEdit::recordWriteBack_data()
{
    QTest::addColumn<QString>("groups");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("written");

    const QString three = QStringLiteral("0,1,3");
    // Gain of band 2 is word 4, its Q word 13, its frequency word 22; type bytes 0..3 are word 29.
    QTest::newRow("gain slider") << three << 1 << "slider 2 90" << "0:4,13,22 1:4 3:4,13,22";
    QTest::newRow("dB field") << three << 1 << "db 2 -3" << "0:4,13,22 1:4 3:4,13,22";
    QTest::newRow("frequency") << three << 1 << "freq 2 300" << "0:4,13,22 1:22 3:4,13,22";
    QTest::newRow("Q") << three << 1 << "q 2 2.5" << "0:4,13,22 1:13 3:4,13,22";
    QTest::newRow("band drag: gain, Q and frequency") << three << 1 << "drag 2 3 2.5 300" << "0:4,13,22 1:4,13,22 3:4,13,22";
    QTest::newRow("band type") << three << 1 << "type 2 0" << "0:29 1:29 3:29";
    QTest::newRow("low-cut slider") << three << 1 << "lslider 700" << "0:0 1:0 3:0";
    QTest::newRow("high-cut slider") << three << 1 << "hslider 700" << "0:1 1:1 3:1";
    QTest::newRow("low-cut type") << three << 1 << "ltype 6" << "0:32 1:32 3:32";
    QTest::newRow("high-cut type") << three << 1 << "htype 0" << "0:33 1:33 3:33";
    QTest::newRow("low-cut drag") << three << 1 << "ldrag 300" << "0:0 1:0 3:0";
    QTest::newRow("high-cut drag") << three << 1 << "hdrag 3000" << "0:1 1:1 3:1";
    QTest::newRow("switch") << three << 1 << "switch" << "0:34 1:34 3:34";
    QTest::newRow("reset writes nothing") << three << 1 << "reset" << "";
    QTest::newRow("unlinked: shown record only") << "" << 6 << "lslider 10" << "6:0";
    QTest::newRow("unlinked switch") << "" << 6 << "switch" << "6:34";
    QTest::newRow("output group, gain") << "4,5,7" << 5 << "slider 8 200" << "4:10,19,28 5:10 7:10,19,28";
    QTest::newRow("two groups: the other untouched") << "0,2;1,3" << 3 << "freq 0 450" << "1:2,11,20 3:20";
}

void TestEqWindowEdit::recordWriteBack()
{
    QFETCH(QString, groups);
    QFETCH(int, shown);
    QFETCH(QString, action);
    QFETCH(QString, written);

    setGroups(groups);
    Page page(shown);
    QVERIFY(page.exposed);
    EQ_Param before[8];
    for (int ch = 0; ch < 8; ++ch)
        before[ch] = record(ch);
    QSignalSpy spy(&page.w, &WindowEQ::CommunicationWrite);
    page.perform(action);

    // Every record holds what the last frame sent for its channel carried.
    for (const QString &p : payloads(spy)) {
        const QByteArray bytes = hex(p);
        const int ch = quint8(bytes.at(1));
        QVERIFY2(recordHolds(record(ch), bytes), qPrintable(QStringLiteral("channel %1, frame %2").arg(ch).arg(p)));
    }

    QStringList got;
    for (int ch = 0; ch < 8; ++ch) {
        const QList<int> words = changedWords(before[ch], record(ch));
        if (words.isEmpty())
            continue;
        QStringList w;
        for (int i : words)
            w << QString::number(i);
        got << QString::number(ch) + QLatin1Char(':') + w.join(QLatin1Char(','));
    }
    QCOMPARE(got.join(QLatin1Char(' ')), written);
    // The shown record is the page's block, and so is the working copy.
    QVERIFY(sameEq(record(shown), page.w.getEqBlock()));
    // The linked records got the shown channel's values of those fields.
    const EQ_Param shownBlock = page.w.getEqBlock();
    for (int m : AllData::linkGroups[0]) {
        for (int word : changedWords(before[m], record(m))) {
            qint32 a[35], b[35];
            std::memcpy(a, &record(m), sizeof a);
            std::memcpy(b, &shownBlock, sizeof b);
            if (word != 29)
                QCOMPARE(a[word], b[word]);
        }
    }
}

// The gate page (channel 8) and the main page (100) have no equaliser on the
// device: the page's switch and reset there send nothing and write no record.
void TestEqWindowEdit::noFramesOutsideTheChannels()
{
    for (int ch : {8, 100}) {
        Page page(0);
        AllData::currentChannel = ch;
        QSignalSpy spy(&page.w, &WindowEQ::CommunicationWrite);
        EQ_Param before[8];
        for (int c = 0; c < 8; ++c)
            before[c] = record(c);
        page.perform(QStringLiteral("switch"));
        page.perform(QStringLiteral("reset"));
        page.perform(QStringLiteral("slider 0 10"));
        QCOMPARE(spy.count(), 0);
        for (int c = 0; c < 8; ++c)
            QVERIFY(sameEq(before[c], record(c)));
    }
}

// The two slots no signal reaches: a whole equaliser point applied as a band
// drag or a cut handle drag (without the slider), each linked record holding
// what its frame carried; the page's handlers open again afterwards.
void TestEqWindowEdit::wholePointSlots_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<float>("G");
    QTest::addColumn<float>("Q");
    QTest::addColumn<int>("F");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shownText"); // "widget=text" after the call

    QTest::newRow("band 0") << 0 << 3.0f << 2.5f << 300 << "09:1 09:0 09:3"
                            << "0:2,11,20 1:2,11,20 3:2,11,20" << "lineEdit_EQ_DB1=3.0";
    QTest::newRow("band 8") << 8 << -4.5f << 0.7f << 19000 << "09:1 09:0 09:3"
                            << "0:10,19,28 1:10,19,28 3:10,19,28" << "lineEdit_EQ_Freq9=19000";
    QTest::newRow("low cut") << 100 << 0.0f << 0.0f << 250 << "04:1 04:0 04:1 04:3" << "0:0 1:0 3:0"
                             << "label_LCut=250Hz";
    QTest::newRow("high cut") << 200 << 0.0f << 0.0f << 5000 << "05:1 05:0 05:1 05:3" << "0:1 1:1 3:1"
                              << "label_HCut=5000Hz";
    QTest::newRow("low cut below range") << 100 << 0.0f << 0.0f << -5 << "04:1 04:0 04:1 04:3" << "0:0 1:0 3:0"
                                         << "label_LCut=20Hz";
    QTest::newRow("band 9: nothing") << 9 << 3.0f << 2.5f << 300 << "" << "" << "";
    QTest::newRow("-1: nothing") << -1 << 3.0f << 2.5f << 300 << "" << "" << "";
}

void TestEqWindowEdit::wholePointSlots()
{
    QFETCH(int, num);
    QFETCH(float, G);
    QFETCH(float, Q);
    QFETCH(int, F);
    QFETCH(QString, order);
    QFETCH(QString, written);
    QFETCH(QString, shownText);

    const QMetaObject *mo = &WindowEQ::staticMetaObject;
    QVERIFY(mo->indexOfSlot("EQ_ValueChange(GEQ_Param)") >= 0);
    QVERIFY(mo->indexOfSlot("onEqSizeChange()") >= 0);

    setGroups(QStringLiteral("0,1,3"));
    Page page(1);
    QVERIFY(page.exposed);
    auto *lowSlider = child<QSlider>(&page.w, QStringLiteral("horizontalSlider_LCut"));
    auto *highSlider = child<QSlider>(&page.w, QStringLiteral("horizontalSlider_HCut"));
    const int lowPos = lowSlider->value(), highPos = highSlider->value();
    EQ_Param before[8];
    for (int ch = 0; ch < 8; ++ch)
        before[ch] = record(ch);
    QSignalSpy spy(&page.w, &WindowEQ::CommunicationWrite);

    GEQ_Param p;
    p.G = G;
    p.Q = Q;
    p.F = qint16(F);
    p.num = qint16(num);
    QVERIFY(QMetaObject::invokeMethod(&page.w, "EQ_ValueChange", Q_ARG(GEQ_Param, p)));

    QStringList got;
    for (const QString &payload : payloads(spy)) {
        const QByteArray bytes = hex(payload);
        const int ch = quint8(bytes.at(1));
        got << payload.left(2) + QLatin1Char(':') + QString::number(ch);
        QVERIFY2(recordHolds(record(ch), bytes), qPrintable(payload));
    }
    QCOMPARE(got.join(QLatin1Char(' ')), order);
    QStringList changed;
    for (int ch = 0; ch < 8; ++ch) {
        QStringList w;
        for (int i : changedWords(before[ch], record(ch)))
            w << QString::number(i);
        if (!w.isEmpty())
            changed << QString::number(ch) + QLatin1Char(':') + w.join(QLatin1Char(','));
    }
    QCOMPARE(changed.join(QLatin1Char(' ')), written);
    QVERIFY(sameEq(record(1), page.w.getEqBlock()));
    if (!shownText.isEmpty()) {
        const QStringList kv = shownText.split(QLatin1Char('='));
        QWidget *w = child<QWidget>(&page.w, kv.at(0));
        QVERIFY(w);
        QCOMPARE(w->property("text").toString(), kv.at(1));
    }
    // The cut sliders stay where they were.
    QCOMPARE(lowSlider->value(), lowPos);
    QCOMPARE(highSlider->value(), highPos);

    // The handlers are open again afterwards, and after a size report.
    page.w.onEqSizeChange();
    spy.clear();
    page.perform(QStringLiteral("slider 4 60"));
    QCOMPARE(spy.count(), 3);
}

QTEST_MAIN(TestEqWindowEdit)
#include "tst_eqwindow_edit.moc"
