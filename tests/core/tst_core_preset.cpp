// Preset file: layout, section reader, applying sections, hostile input and
// opening the file.

#include "alldata.h"
#include "corefixture.h"

#include <QLoggingCategory>
#include <QtTest>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace corefixture;

namespace {

// Unit tests for the AllData preset store. A preset is a run of sections, each made of a
// three-byte marker (kMarker), an id byte and its content, with no escaping. The tests write
// presets with GetPresetData and split buffers with TakeSection and FindSection. They apply
// sections one at a time with ApplySection or all at once with SetPresetData, and open and read
// files with OpenDataFile and ReadPresetFile. Most tests follow one pattern: fill the store with
// fillDistinct, take a snapshot, overwrite it with fillSentinel, then load and compare field by
// field.
const QByteArray kMarker = hex("f0f1f2");

// Builds one section from the marker, the low byte of the id and the content, e.g. section(0x01,
// hex("0102")) gives f0 f1 f2 01 01 02.
QByteArray section(int id, const QByteArray &content)
{
    return kMarker + char(quint8(id)) + content;
}

// The load path: refuse without the identity, else apply what follows it.
bool loadPreset(QByteArray buf)
{
    // FindSection drops everything before the identity section and returns its id byte plus
    // content, so sections ahead of the identity are never applied; contains() then checks the
    // content bytes, which is why an identity holding 010102 is refused.
    const QByteArray identity = AllData::FindSection(buf, 255);
    if (!identity.contains(hex("010101")))
        return false;
    // buf now starts at the marker after the identity, so only the sections behind it are walked.
    AllData::SetPresetData(buf);
    return true;
}

// The content of the section with this id in a freshly written preset file
// (the first one for id 04 when first is true, else the second).
QByteArray writtenContent(int id, bool first = true)
{
    // The writer's own output is split here, so the store must hold no value equal to the marker
    // or the sections found are not the ones meant.
    QByteArray buf = AllData::GetPresetData();
    // The first call removes everything up to the first section with this id; on the remaining
    // buffer a second call finds the next one, which for id 04 is the output equaliser section
    // (offset 333 after 119 in layout).
    QByteArray s = AllData::FindSection(buf, id);
    if (!first)
        s = AllData::FindSection(buf, id);
    // Drops the id byte so only the content is returned.
    return s.mid(1);
}

// Offsets, inside a section's content, of the first bytes of two-byte values.
QList<int> wideFieldStarts(int id, bool outputHalf)
{
    // Lists the first byte of each two-byte value, so a cut that falls just after such a byte can
    // be told apart from one that keeps the value whole.
    QList<int> starts;
    if (id == 0x0E) {
        // Delays are four two-byte values back to back, at offsets 0, 2, 4 and 6.
        for (int i = 0; i < 4; ++i)
            starts << 2 * i;
    } else if (id == 0x04) {
        // Equaliser entries follow two leading bytes: switch (1), low cut (2), high cut (2), two
        // cut types, then nine bands. An input band is type, gain, q and freq(2), 5 bytes, so 7 +
        // 45 = 52. An output band has no type, 4 bytes, so 7 + 36 = 43.
        const int entry = outputHalf ? 43 : 52;
        const int band = outputHalf ? 4 : 5;
        const int freqAt = outputHalf ? 2 : 3;
        for (int e = 0; e < 4; ++e) {
            // Example for input entry 1: base is 2 + 52 = 54, so the low cut starts at 55, the
            // high cut at 57 and the band 0 freq at 54 + 7 + 3 = 64.
            const int base = 2 + e * entry;
            starts << base + 1 << base + 3;
            for (int b = 0; b < 9; ++b)
                starts << base + 7 + b * band + freqAt;
        }
    }
    return starts;
}

// The store's log lines (route values, short sections) in the order they
// came: they show which sections were applied, and in which order.
QStringList g_log;

void collectMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    // Type and context are dropped; only the text order is compared.
    g_log << text;
}

// Switches the store's debug lines on (they are off by default) and collects them.
struct LogCapture {
    // The handler in place before this one, put back by the destructor.
    QtMessageHandler previous;
    // The handler is installed before the filter rules switch the category on, so no line is lost.
    LogCapture() : previous(qInstallMessageHandler(collectMessage))
    {
        g_log.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("panel.store.debug=true"));
    }
    ~LogCapture()
    {
        // An empty rule string removes the rule set in the constructor.
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous);
    }
};

// A stream built from markers, broken markers, known and unknown ids and
// random bytes, weighted towards what upsets a splitter.
QByteArray randomStream(quint32 seed, int chunks)
{
    // Seeded, so each data row rebuilds the same stream on every run.
    QRandomGenerator rng(seed);
    // Besides the known ids, the list holds the marker bytes themselves, so an id can start
    // another marker, and 0x33, which the store does not know.
    const QByteArray ids = hex("ff01020e1811050d04f0f1f233");
    QByteArray buf;
    for (int p = 0; p < chunks; ++p) {
        // Six cases: a lone marker, a marker with an id (twice as likely), a marker prefix of 0 to
        // 2 bytes, a suffix from offset 0 to 2 (offset 0 gives the whole marker), or nothing.
        switch (rng.bounded(6)) {
        case 0:
            buf += kMarker;
            break;
        case 1:
        case 2:
            buf += kMarker + ids.at(int(rng.bounded(ids.size())));
            break;
        case 3:
            buf += kMarker.left(int(rng.bounded(3)));
            break;
        case 4:
            buf += kMarker.mid(int(rng.bounded(3)));
            break;
        default:
            break;
        }
        // Half the chunks get fewer than 12 random bytes and half fewer than 240, so short and
        // long contents both occur.
        const int n = int(rng.bounded(rng.bounded(2) ? 12 : 240));
        for (int k = 0; k < n; ++k)
            buf.append(char(rng.bounded(256)));
    }
    return buf;
}

} // namespace

// QtTest test class: each private slot is one test; a slot with a _data twin is run once per row
// that twin adds, with init run before each run.
class TestCorePreset : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void layout_data();
    void layout();
    void fieldPlacement_data();
    void fieldPlacement();
    void makeSectionClearsData();

    void takeSection_data();
    void takeSection();
    void findSection_data();
    void findSection();

    void saveLoadRestoresAllButOutputBandTypes();
    void loadRules_data();
    void loadRules();
    void equaliserHalf_data();
    void equaliserHalf();
    void truncatedSectionsStoreCompleteFields_data();
    void truncatedSectionsStoreCompleteFields();
    void markerInsideContent();
    void hostileInputNeverCrashes();
    void setPresetDataMatchesSectionBySection_data();
    void setPresetDataMatchesSectionBySection();

    void openDataFileKeepsContent();
    void openDataFileCreatesAndReportsNothing();
    void openDataFileReadsWhatCannotBeWritten_data();
    void openDataFileReadsWhatCannotBeWritten();
    void readPresetFileNeverWaitsOnASwappedPipe();
};

void TestCorePreset::init()
{
    // Every test and every data row starts from the same store, so the zero values the rows expect
    // hold.
    resetStore();
}

void TestCorePreset::layout_data()
{
    // Offset of the section's marker in the written file, its id, and its content length.
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("length");
    // Offsets follow from the lengths: each section takes 4 + length bytes, e.g. 0 + 4 + 3 = 7 and
    // 333 + 4 + 174 = 511, the whole file.
    QTest::newRow("1 identity") << 0 << 0xFF << 3;
    QTest::newRow("2 gains") << 7 << 0x01 << 8;
    QTest::newRow("3 mutes") << 19 << 0x02 << 8;
    QTest::newRow("4 delays") << 31 << 0x0E << 8;
    QTest::newRow("5 phases") << 43 << 0x18 << 8;
    QTest::newRow("6 routes") << 55 << 0x11 << 16;
    QTest::newRow("7 compressors") << 75 << 0x05 << 20;
    QTest::newRow("8 gates") << 99 << 0x0D << 16;
    QTest::newRow("9 input equalisers") << 119 << 0x04 << 2 + 4 * 52;
    QTest::newRow("10 output equalisers") << 333 << 0x04 << 2 + 4 * 43;
}

void TestCorePreset::layout()
{
    QFETCH(int, offset);
    QFETCH(int, id);
    QFETCH(int, length);
    // Values that avoid the marker bytes keep the split unambiguous.
    for (int i = 0; i < 4; ++i) {
        AllData::inputParams[i].gain = 10 + i;
        AllData::outputParams[i].eq.freq[0] = 1000;
    }
    const QByteArray file = AllData::GetPresetData();
    QCOMPARE(file.size(), 511);
    // The identity section comes first and the gains marker follows it directly.
    QVERIFY(file.startsWith(hex("f0f1f2ff010101f0f1f201")));
    QCOMPARE(file.mid(offset, 4), kMarker + char(quint8(id)));
    const int end = offset + 4 + length;
    // The content length is exact only if the next marker, or the end of the file, follows it.
    QVERIFY(end == file.size() || file.mid(end, 3) == kMarker);
    // Ten markers means no value reproduced the marker and split a section.
    QCOMPARE(file.count(kMarker), 10);
}

void TestCorePreset::fieldPlacement_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("first");
    // Only a prefix is compared; the rest of the content is checked elsewhere.
    QTest::addColumn<QByteArray>("content");   // expected prefix of the content

    QTest::newRow("gains: inputs then outputs") << 0x01 << true << hex("1011121320212223");
    QTest::newRow("mutes") << 0x02 << true << hex("0100010000010001");
    // Two-byte values are written high byte first: 600 becomes 0258.
    QTest::newRow("delays two bytes each") << 0x0E << true << hex("0000 0001 0258 1234");
    QTest::newRow("phases") << 0x18 << true << hex("0100000101010000");
    // Four bytes per output, one per input; output i takes input i, and output 3 takes all four,
    // as set in the loop below.
    QTest::newRow("routes per output, inputs A-D") << 0x11 << true << hex("01000000 00010000 00000100 01010101");
    // Each output writes its four compressor bytes and then its switch, 5 bytes each and 20 in
    // all.
    QTest::newRow("compressors with switch") << 0x05 << true << hex("a1a2a3a401 b1b2b3b400 c1c2c3c401 d1d2d3d400");
    // Per input, threshold, attack, release and switch, which is why the expected bytes step by
    // 0x10 per input.
    QTest::newRow("gates") << 0x0D << true << hex("3132333441424344 5152535461626364");
    QTest::newRow("input equaliser entry: type gain q freq") << 0x04 << true
        << hex("0003 7f 0014 4e20 02 05 010a0b0100 020c0d0200 000e0f0300");
    QTest::newRow("output equaliser entry: no type") << 0x04 << false
        << hex("0407 00 0032 3a98 01 03 1a1b1000 1c1d1100");
}

void TestCorePreset::fieldPlacement()
{
    QFETCH(int, id);
    QFETCH(bool, first);
    QFETCH(QByteArray, content);

    const int mutes[8] = {1, 0, 1, 0, 0, 1, 0, 1};
    const int phases[8] = {1, 0, 0, 1, 1, 1, 0, 0};
    const int delays[4] = {0, 1, 600, 0x1234};
    for (int i = 0; i < 4; ++i) {
        Input_Param &in = AllData::inputParams[i];
        in.gain = 0x10 + i;
        in.mute = mutes[i];
        in.phase = phases[i];
        in.gateThreshold = quint8(0x31 + 0x10 * i);
        in.gateAttack = quint8(0x32 + 0x10 * i);
        in.gateRelease = quint8(0x33 + 0x10 * i);
        in.gateSwitch = quint8(0x34 + 0x10 * i);
        Output_Param &o = AllData::outputParams[i];
        o.gain = 0x20 + i;
        o.mute = mutes[4 + i];
        o.phase = phases[4 + i];
        o.delay = delays[i];
        for (int k = 0; k < 4; ++k) {
            o.comp[k] = 0xA1 + 0x10 * i + k;
            o.route[k] = (k == i || i == 3) ? 1 : 0;
        }
        o.compSwitch = (i % 2 == 0) ? 1 : 0;
    }
    EQ_Param &ie = AllData::inputParams[0].eq;
    ie.eqSwitch = 0x7F;
    ie.lowCut = 20;
    ie.highCut = 20000;
    ie.lowCutType = 2;
    ie.highCutType = 5;
    for (int b = 0; b < 3; ++b) {
        ie.type[b] = quint8((b + 1) % 3);
        ie.gain[b] = 0x0A + 2 * b;
        ie.q[b] = 0x0B + 2 * b;
        ie.freq[b] = 0x0100 * (b + 1);
    }
    EQ_Param &oe = AllData::outputParams[0].eq;
    oe.eqSwitch = 0;
    oe.lowCut = 50;
    oe.highCut = 15000;
    oe.lowCutType = 1;
    oe.highCutType = 3;
    for (int b = 0; b < 2; ++b) {
        oe.type[b] = 2;   // never written
        oe.gain[b] = 0x1A + 2 * b;
        oe.q[b] = 0x1B + 2 * b;
        oe.freq[b] = 0x1000 + 0x100 * b;
    }

    const QByteArray got = writtenContent(id, first);
    // Hex with spaces so a failure shows readable bytes.
    QCOMPARE(got.left(content.size()).toHex(' '), content.toHex(' '));
}

void TestCorePreset::makeSectionClearsData()
{
    QByteArray data = hex("0102");
    // MakeSection moves the data into the section and leaves the argument empty.
    QCOMPARE(AllData::MakeSection(0x11, data), hex("f0f1f2110102"));
    QVERIFY(data.isEmpty());
    // Only the low byte of the id is written; with data now empty the section is the marker and id
    // alone.
    QCOMPARE(AllData::MakeSection(0x1FF, data), hex("f0f1f2ff"));   // low byte of the id
}

void TestCorePreset::takeSection_data()
{
    QTest::addColumn<QByteArray>("buf");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("rest");
    // Without a marker nothing is taken and the buffer is left as it was.
    QTest::newRow("no marker: buffer kept") << hex("010203") << QByteArray() << hex("010203");
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
    // Leading junk is dropped, the content up to the next marker is returned and the buffer keeps
    // that next marker.
    QTest::newRow("junk before the marker") << hex("aa f0f1f2 010506 f0f1f2 0207")
                                            << hex("010506") << hex("f0f1f2 0207");
    // The last section is returned, but the buffer keeps its bytes with the marker removed, so a
    // loop on contains(kMarker) still ends.
    QTest::newRow("last section runs to the end and stays") << hex("f0f1f2 0207 ee")
                                                          << hex("0207ee") << hex("0207ee");
    QTest::newRow("marker only") << hex("f0f1f2") << QByteArray() << QByteArray();
    // Two markers in a row give an empty section and leave the buffer at the second marker.
    QTest::newRow("two markers in a row") << hex("f0f1f2 f0f1f2 0109")
                                          << QByteArray() << hex("f0f1f2 0109");
    // Only the full three bytes count as a marker; f0 f1 stays in the content.
    QTest::newRow("broken marker is content") << hex("f0f1 01 f0f1f2 03 f0f1 04")
                                              << hex("03f0f104") << hex("03f0f104");
}

void TestCorePreset::takeSection()
{
    QFETCH(QByteArray, buf);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, rest);
    QCOMPARE(AllData::TakeSection(buf).toHex(' '), section.toHex(' '));
    QCOMPARE(buf.toHex(' '), rest.toHex(' '));
}

void TestCorePreset::findSection_data()
{
    QTest::addColumn<QByteArray>("buf");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("rest");
    // The section is returned with its id byte; the buffer keeps everything from the next marker
    // on.
    QTest::newRow("identity first") << hex("f0f1f2 ff010101 f0f1f2 010a") << 0xFF
                                    << hex("ff010101") << hex("f0f1f2 010a");
    QTest::newRow("identity not first: earlier sections dropped")
        << hex("f0f1f2 010a f0f1f2 ff010101 f0f1f2 0201") << 0xFF
        << hex("ff010101") << hex("f0f1f2 0201");
    QTest::newRow("identity last: buffer emptied") << hex("f0f1f2 010a f0f1f2 ff010101") << 0xFF
                                                   << hex("ff010101") << QByteArray();
    // If no section carries the id, nothing is returned and the buffer is kept.
    QTest::newRow("missing: buffer kept") << hex("f0f1f2 010a") << 0xFF
                                          << QByteArray() << hex("f0f1f2 010a");
    // The id must follow a marker directly; an ff further into the content is not found.
    QTest::newRow("id byte not behind a marker") << hex("f0f1f2 01 ff010101") << 0xFF
                                                 << QByteArray() << hex("f0f1f2 01 ff010101");
    QTest::newRow("other id") << hex("f0f1f2 ff010101 f0f1f2 0e0001") << 0x0E
                              << hex("0e0001") << QByteArray();
}

void TestCorePreset::findSection()
{
    QFETCH(QByteArray, buf);
    QFETCH(int, id);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, rest);
    QCOMPARE(AllData::FindSection(buf, id).toHex(' '), section.toHex(' '));
    QCOMPARE(buf.toHex(' '), rest.toHex(' '));
}

void TestCorePreset::saveLoadRestoresAllButOutputBandTypes()
{
    // Seed 7 gives values that keep the marker out of the file, as checked two lines below.
    fillDistinct(7);
    // The writer's values must not hold the marker, or the file splits differently.
    const QByteArray file = AllData::GetPresetData();
    QCOMPARE(file.count(kMarker), 10);
    const StoreSnapshot saved = snapshot();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("preset.sbl");
    {
        // The caller owns the returned QFile, here through unique_ptr.
        std::unique_ptr<QFile> f(AllData::OpenDataFile(path));
        QVERIFY(f->isOpen());
        QCOMPARE(f->write(file), qint64(file.size()));
        f->close();
    }

    // The band types are set to 1..9 after the sentinel fill, to show the load leaves them as they
    // are.
    fillSentinel();
    for (Output_Param &o : AllData::outputParams)
        for (int b = 0; b < 9; ++b)
            o.eq.type[b] = quint8(b + 1);

    std::unique_ptr<QFile> f(AllData::OpenDataFile(path));
    // The file bytes go through presetBuffer; loadPreset takes a copy, so presetBuffer still
    // equals the file afterwards.
    AllData::presetBuffer = f->readAll();
    f->close();
    QCOMPARE(AllData::presetBuffer, file);
    QVERIFY(loadPreset(AllData::presetBuffer));

    for (int i = 0; i < 4; ++i) {
        Input_Param in = AllData::inputParams[i];
        // After the load the temperature reads 77. It is then set from the snapshot so that
        // sameInput compares only the fields the file carries.
        QCOMPARE(in.temperature, 77);
        in.temperature = saved.in[i].temperature;
        QVERIFY2(sameInput(in, saved.in[i]), qPrintable(QString("input %1").arg(i)));

        Output_Param o = AllData::outputParams[i];
        for (int b = 0; b < 9; ++b) {
            QCOMPARE(int(o.eq.type[b]), b + 1);   // output band types are not in the file
            o.eq.type[b] = saved.out[i].eq.type[b];
        }
        QVERIFY2(sameOutput(o, saved.out[i]), qPrintable(QString("output %1").arg(i)));
    }
    QCOMPARE(AllData::driveMode, 0x5A);      // not in the file
    QCOMPARE(AllData::presetIndex, 0x5A);
}

void TestCorePreset::loadRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("accepted");
    // Inputs first, then outputs, in the store's array order.
    QTest::addColumn<QByteArray>("gains");   // the eight gains after the load
    QTest::addColumn<QByteArray>("mutes");

    const QByteArray id = section(0xFF, hex("010101"));
    const QByteArray gainsA = section(0x01, hex("0102030405060708"));
    const QByteArray mutes = section(0x02, hex("0101010101010101"));
    // Gains and mutes after resetStore, as the identity-only row shows.
    const QByteArray none = QByteArray(8, 0);

    QTest::newRow("identity first") << id + gainsA + mutes << true
                                    << hex("0102030405060708") << hex("0101010101010101");
    QTest::newRow("sections before identity are skipped") << gainsA + id + mutes << true
                                                          << none << hex("0101010101010101");
    QTest::newRow("identity only: nothing changes") << id << true << none << none;
    QTest::newRow("no identity: refused") << gainsA + mutes << false << none << none;
    QTest::newRow("identity with other bytes: refused") << section(0xFF, hex("010102")) + gainsA
                                                        << false << none << none;
    QTest::newRow("same id twice: both applied, later wins")
        << id + gainsA + section(0x01, hex("aabb")) << true
        << hex("aabb030405060708") << none;
    QTest::newRow("trailing bytes of the last section ignored")
        << id + section(0x01, hex("0102030405060708 090a0b")) << true
        << hex("0102030405060708") << none;
    QTest::newRow("unknown ids skipped") << id + section(0x33, hex("ffff")) + mutes << true
                                         << none << hex("0101010101010101");
    QTest::newRow("empty section does not end the load")
        << id + kMarker + mutes << true << none << hex("0101010101010101");
}

void TestCorePreset::loadRules()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, gains);
    QFETCH(QByteArray, mutes);

    // init has reset the store, so fields a section does not reach stay at zero.
    QCOMPARE(loadPreset(file), accepted);
    QByteArray gotGains, gotMutes;
    for (const Input_Param &in : AllData::inputParams) {
        gotGains.append(char(in.gain));
        gotMutes.append(char(in.mute));
    }
    for (const Output_Param &o : AllData::outputParams) {
        gotGains.append(char(o.gain));
        gotMutes.append(char(o.mute));
    }
    QCOMPARE(gotGains.toHex(' '), gains.toHex(' '));
    QCOMPARE(gotMutes.toHex(' '), mutes.toHex(' '));
}

void TestCorePreset::equaliserHalf_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("inputs");
    QTest::addColumn<bool>("outputs");
    // The first content byte chooses the half: 0 to 3 loads the input entries, 4 to 7 the output
    // ones, and any other value neither.
    QTest::newRow("0") << 0 << true << false;
    QTest::newRow("2 loads all four inputs") << 2 << true << false;
    QTest::newRow("3") << 3 << true << false;
    QTest::newRow("4") << 4 << false << true;
    QTest::newRow("7") << 7 << false << true;
    QTest::newRow("8 names no half") << 8 << false << false;
    QTest::newRow("FF names no half") << 0xFF << false << false;
}

void TestCorePreset::equaliserHalf()
{
    QFETCH(int, first);
    QFETCH(bool, inputs);
    QFETCH(bool, outputs);

    fillDistinct(9);
    // mid(2) strips the two leading bytes so this test can put its own in front.
    const QByteArray inEntries = writtenContent(0x04, true).mid(2);
    const QByteArray outEntries = writtenContent(0x04, false).mid(2);
    const StoreSnapshot written = snapshot();
    // old holds the sentinel state, which every field not loaded must keep.
    fillSentinel();
    const StoreSnapshot old = snapshot();

    const bool outputHalf = first >= 4 && first <= 7;
    const QByteArray entries = outputHalf ? outEntries : inEntries;
    // The section is built as id 04, the byte under test, 07, then the entries of the matching
    // half.
    AllData::ApplySection(char(0x04) + QByteArray(1, char(first)) + char(0x07) + entries);

    for (int i = 0; i < 4; ++i) {
        QVERIFY(sameEq(AllData::inputParams[i].eq, inputs ? written.in[i].eq : old.in[i].eq));
        EQ_Param o = AllData::outputParams[i].eq;
        // Output band types are never loaded, whichever half is chosen.
        for (int b = 0; b < 9; ++b)
            QCOMPARE(o.type[b], old.out[i].eq.type[b]);
        if (outputs)
            std::memcpy(o.type, written.out[i].eq.type, sizeof o.type);
        QVERIFY(sameEq(o, outputs ? written.out[i].eq : old.out[i].eq));
        // Gains are not in this section and keep the sentinel value.
        QCOMPARE(AllData::inputParams[i].gain, 0x5A);
    }
}

void TestCorePreset::truncatedSectionsStoreCompleteFields_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("outputHalf");
    QTest::newRow("gains") << 0x01 << false;
    QTest::newRow("mutes") << 0x02 << false;
    QTest::newRow("delays") << 0x0E << false;
    QTest::newRow("phases") << 0x18 << false;
    QTest::newRow("routes") << 0x11 << false;
    QTest::newRow("compressors") << 0x05 << false;
    QTest::newRow("gates") << 0x0D << false;
    QTest::newRow("input equalisers") << 0x04 << false;
    QTest::newRow("output equalisers") << 0x04 << true;
}

// Every cut of every section: the fields it holds whole are stored, the rest
// keep their values, and nothing is read past the end.
void TestCorePreset::truncatedSectionsStoreCompleteFields()
{
    QFETCH(int, id);
    QFETCH(bool, outputHalf);

    fillDistinct(13);
    // The output half is the second 04 section, hence first = !outputHalf.
    const QByteArray full = writtenContent(id, !outputHalf);
    fillSentinel();
    // What the writer gives for sentinel values, i.e. the bytes of fields the cut does not reach.
    const QByteArray old = writtenContent(id, !outputHalf);
    const QList<int> wide = wideFieldStarts(id, outputHalf);
    // Both must be equally long, or full.left and old.mid would not join into one content.
    QCOMPARE(full.size(), old.size());

    // Every length from 0 to the full size inclusive, so the full section is also checked.
    for (int cut = 0; cut <= full.size(); ++cut) {
        fillSentinel();
        // A detached copy, so ASan sees any read past the cut.
        const QByteArray content = QByteArray(full.constData(), cut);
        // The section passed is the id byte followed by the first cut bytes.
        AllData::ApplySection(char(quint8(id)) + content);

        QByteArray expected;
        if (id == 0x04 && cut < 1) {
            expected = old;                 // no half byte: nothing stored
        } else {
            int complete = cut;
            // When the last kept byte starts a two-byte value, that value is not stored. For
            // delays with cut 3, offset 2 is such a start, so complete is 2 and the expected
            // content is full[0..1] followed by old from offset 2.
            if (wide.contains(cut - 1))
                complete = cut - 1;         // half of a two-byte value
            expected = full.left(complete) + old.mid(complete);
            if (id == 0x04)                 // the channel bytes are written anew
                expected.replace(0, 2, old.left(2));
        }
        // Read back through the writer, so the comparison covers what was stored, not the bytes
        // passed in.
        const QByteArray got = writtenContent(id, !outputHalf);
        QVERIFY2(got == expected, qPrintable(QString("cut %1: %2").arg(cut).arg(QString(got.toHex(' ')))));
    }
}

// The format has no escaping: values equal to the marker split a section.
// The load still ends cleanly and the other sections are applied.
void TestCorePreset::markerInsideContent()
{
    fillDistinct(17);
    // Input gains 0, 1 and 2 are the first three gain bytes, so the marker follows the gains id
    // directly.
    AllData::inputParams[0].gain = 0xF0;
    AllData::inputParams[1].gain = 0xF1;
    AllData::inputParams[2].gain = 0xF2;
    const QByteArray file = AllData::GetPresetData();
    const StoreSnapshot saved = snapshot();

    fillSentinel();
    QVERIFY(loadPreset(file));
    // The gains section becomes empty and the gain bytes after the false marker form a section of
    // their own, so input 0 keeps the sentinel.
    QCOMPARE(AllData::inputParams[0].gain, 0x5A);   // the gain section was cut short
    // Mutes, delays and input equalisers lie in later sections and still load.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(AllData::inputParams[i].mute, saved.in[i].mute);
        QCOMPARE(AllData::outputParams[i].delay, saved.out[i].delay);
        QVERIFY(sameEq(AllData::inputParams[i].eq, saved.in[i].eq));
    }
}

void TestCorePreset::hostileInputNeverCrashes()
{
    // A fixed seed makes any failing round reproducible.
    QRandomGenerator rng(20240611);
    // Only ids the store knows, so each round reaches the parsing of the section contents.
    const QByteArray ids = hex("ff01020e1811050d04");
    for (int round = 0; round < 400; ++round) {
        QByteArray buf;
        const int chunks = int(rng.bounded(12));
        for (int p = 0; p < chunks; ++p) {
            switch (rng.bounded(4)) {
            case 0:
                buf += kMarker;
                break;
            case 1:
                buf += kMarker + ids.at(int(rng.bounded(ids.size())));
                break;
            case 2:
                buf += kMarker.left(int(rng.bounded(3)));
                break;
            default:
                break;
            }
            const int n = int(rng.bounded(260));
            for (int k = 0; k < n; ++k)
                buf.append(char(rng.bounded(256)));
        }
        // Runs the load path on the raw stream whether or not it holds an identity.
        QByteArray a = buf;
        AllData::FindSection(a, 255);
        AllData::SetPresetData(a);
        // After the walk no marker remains in the buffer.
        QVERIFY(!a.contains(kMarker));

        QByteArray b = buf;
        // The guard bounds the loop at 1000 in case a take leaves the marker in place.
        for (int guard = 0; guard < 1000 && b.contains(kMarker); ++guard)
            AllData::ApplySection(AllData::TakeSection(b));

        // Sections of 0 to 7 bytes, the empty one included.
        AllData::ApplySection(buf.left(int(rng.bounded(8))));
        AllData::LoadData(buf);
    }
    // Every id byte with contents of 0, 7, ... 294 bytes of one filler value.
    for (int id = 0; id < 256; ++id) {
        for (int len = 0; len < 300; len += 7)
            AllData::ApplySection(QByteArray(1, char(id)) + QByteArray(len, char(0xC3)));
    }
    AllData::ApplySection(QByteArray());
}

void TestCorePreset::setPresetDataMatchesSectionBySection_data()
{
    QTest::addColumn<QByteArray>("buf");

    // A data function runs outside init, so the store is filled here to write the files and reset
    // at the end for the test rows.
    fillDistinct(7);
    const QByteArray file = AllData::GetPresetData();
    fillDistinct(17);
    AllData::inputParams[0].gain = 0xF0;   // a marker inside the gain content
    AllData::inputParams[1].gain = 0xF1;
    AllData::inputParams[2].gain = 0xF2;
    const QByteArray splitFile = AllData::GetPresetData();
    resetStore();
    QByteArray afterIdentity = file;
    // Leaves only the sections that follow the identity.
    AllData::FindSection(afterIdentity, 255);

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no marker") << hex("0102030405");
    QTest::newRow("marker only") << kMarker;
    QTest::newRow("marker at the end") << section(0x01, hex("0102")) + kMarker;
    QTest::newRow("junk before the first marker") << hex("aabbf0f1") + section(0x02, hex("0101"));
    QTest::newRow("markers in a row") << kMarker + kMarker + kMarker + section(0x01, hex("0909"));
    // The second marker sits where the id would be, so its first byte reads as an id.
    QTest::newRow("id byte starts a marker") << kMarker + kMarker + hex("01 0102030405060708");
    QTest::newRow("broken markers are content") << section(0x01, hex("f0f1 02 f1f2 03 f0")) + hex("f0f1");
    QTest::newRow("written file") << file;
    QTest::newRow("written file behind its identity") << afterIdentity;
    QTest::newRow("marker inside content") << splitFile;
    QTest::newRow("file twice, then cut") << file + file.left(300);
    QTest::newRow("every id cut short") << section(0x01, hex("01")) + section(0x02, QByteArray())
        + section(0x0E, hex("000102")) + section(0x18, hex("01")) + section(0x11, hex("0100"))
        + section(0x05, hex("0102")) + section(0x0D, hex("03")) + section(0x04, QByteArray())
        + section(0x04, hex("02 07 7f")) + section(0x04, hex("05 07 00 0032"));
    // Eight files, a thousand empty sections, then a thousand route sections each followed by a
    // lone f0 byte.
    QTest::newRow("2000 sections") << QByteArray(file).repeated(8) + kMarker.repeated(1000)
        + (section(0x11, hex("0101")) + hex("f0")).repeated(1000);
    for (quint32 seed = 1; seed <= 24; ++seed)
        QTest::newRow(qPrintable(QString("random %1").arg(seed))) << randomStream(seed, int(seed % 4) * 40 + 4);
    QTest::newRow("random, large") << randomStream(99, 4000);
}

// The offset walk applies the same sections in the same order and leaves the
// same bytes in the buffer as taking the sections one at a time.
void TestCorePreset::setPresetDataMatchesSectionBySection()
{
    QFETCH(QByteArray, buf);

    // Both runs start from the same sentinel state, so only the way of walking differs.
    fillSentinel();
    QByteArray reference = buf;
    QStringList referenceLog;
    {
        LogCapture capture;
        // The reference takes one section at a time and applies each non-empty one, until no
        // marker is left.
        while (reference.contains(kMarker)) {
            const QByteArray s = AllData::TakeSection(reference);
            if (!s.isEmpty())
                AllData::ApplySection(s);
        }
        referenceLog = g_log;
    }
    const StoreSnapshot expected = snapshot();

    fillSentinel();
    QByteArray walked = buf;
    QStringList walkedLog;
    {
        LogCapture capture;
        // The same buffer is walked in one call to SetPresetData.
        AllData::SetPresetData(walked);
        walkedLog = g_log;
    }
    const StoreSnapshot got = snapshot();

    for (int i = 0; i < 4; ++i) {
        QVERIFY2(sameInput(got.in[i], expected.in[i]), qPrintable(QString("input %1").arg(i)));
        QVERIFY2(sameOutput(got.out[i], expected.out[i]), qPrintable(QString("output %1").arg(i)));
    }
    // Equal logs show that the same sections were applied in the same order.
    QCOMPARE(walkedLog, referenceLog);
    // Both must leave the same trailing bytes in the buffer.
    QCOMPARE(walked.toHex(' '), reference.toHex(' '));
}

// Loading opens files with the same operation: it must not cut them, and
// saving over a longer file leaves exactly the new content once the caller
// resizes.
void TestCorePreset::openDataFileKeepsContent()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("old.sbl");
    const QByteArray longer(700, 'x');
    {
        QFile w(path);
        QVERIFY(w.open(QIODevice::WriteOnly));
        w.write(longer);
    }
    // An existing file is opened for reading and writing, at position 0 and without being
    // truncated.
    std::unique_ptr<QFile> f(AllData::OpenDataFile(path));
    QVERIFY(f->isOpen());
    QVERIFY(f->isReadable() && f->isWritable());
    QCOMPARE(f->pos(), qint64(0));
    QCOMPARE(f->size(), qint64(700));
    QCOMPARE(f->readAll(), longer);

    const QByteArray preset = AllData::GetPresetData();
    QVERIFY(f->seek(0));
    f->write(preset);
    // The 511-byte preset is shorter than the 700 bytes before it; cutting at the write position
    // drops the old tail.
    QVERIFY(f->resize(f->pos()));
    f->close();
    QFile r(path);
    QVERIFY(r.open(QIODevice::ReadOnly));
    QCOMPARE(r.readAll(), preset);
}

void TestCorePreset::openDataFileCreatesAndReportsNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("new.sbl");
    {
        // A missing file in an existing folder is created empty and opened.
        std::unique_ptr<QFile> f(AllData::OpenDataFile(path));
        QVERIFY(f->isOpen());
        QCOMPARE(f->size(), qint64(0));
    }
    QVERIFY(QFile::exists(path));

    // If the folder is missing, a QFile object is still returned, not null, but it is left closed.
    std::unique_ptr<QFile> bad(AllData::OpenDataFile(dir.filePath("missing/dir/x.sbl")));
    QVERIFY(bad != nullptr);
    QVERIFY(!bad->isOpen());
    QVERIFY(bad->readAll().isEmpty());
    // No folders are created along the way.
    QVERIFY(!QFile::exists(dir.filePath("missing")));

    // A folder exists but is no file, read-write or read-only.
    std::unique_ptr<QFile> folder(AllData::OpenDataFile(dir.path()));
    // A folder path gives an object that is not open.
    QVERIFY(!folder->isOpen());
}

// A preset on a read-only medium or without write permission still loads;
// whoever writes finds the file not writable, and the file keeps its bytes.
// Root may write a file of mode 0444, so that row is skipped there; a
// compiled-in resource (never writable) and a sysfs attribute without write
// permission (refused to root as well) take the same path on every run.
void TestCorePreset::openDataFileReadsWhatCannotBeWritten_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("compiled-in resource") << QStringLiteral("resource");
    QTest::newRow("file of mode 0444") << QStringLiteral("mode 0444");
    QTest::newRow("sysfs attribute without write permission") << QStringLiteral("sysfs");
}

void TestCorePreset::openDataFileReadsWhatCannotBeWritten()
{
    QFETCH(QString, where);

    const QString resource = QStringLiteral(":/core/readonly.sbl");
    QFile fixtureFile(resource);
    // The fixture is a compiled-in resource and must hold exactly one preset file.
    QVERIFY(fixtureFile.open(QIODevice::ReadOnly));
    const QByteArray fixture = fixtureFile.readAll();
    QCOMPARE(fixture.size(), AllData::presetFileSize);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = resource;
    QByteArray content = fixture;
    if (where == "mode 0444") {
        path = dir.filePath("readonly.sbl");
        {
            QFile w(path);
            QVERIFY(w.open(QIODevice::WriteOnly));
            QCOMPARE(w.write(fixture), qint64(fixture.size()));
        }
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther));
        // If this process can still open the file for writing, the row would test nothing, so it
        // is skipped.
        QFile probe(path);
        if (probe.open(QIODevice::ReadWrite))
            QSKIP("this process may write a file of mode 0444 (root); the other rows take the same path");
    } else if (where == "sysfs") {
        path = QStringLiteral("/sys/devices/system/cpu/online");
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly))
            QSKIP("no sysfs here");
        // A sysfs attribute has its own content, which is what the read is compared with.
        content = probe.readAll();
        probe.close();
        if (probe.open(QIODevice::ReadWrite))
            QSKIP("this sysfs attribute is writable here");
    }

    // Where read-write fails, the file is still opened read-only.
    std::unique_ptr<QFile> f(AllData::OpenDataFile(path));
    QVERIFY(f->isOpen());
    QVERIFY(f->isReadable());
    QVERIFY(!f->isWritable());
    QCOMPARE(f->pos(), qint64(0));
    const QByteArray read = f->readAll();
    QCOMPARE(read, content);
    QVERIFY(f->seek(0));
    // QIODevice warns when writing to a device opened read-only; the test expects that warning, so
    // it is not reported as a failure.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ReadOnly device"));
    QCOMPARE(f->write(QByteArray("\x01\x02", 2)), qint64(-1));
    f->close();
    // The sysfs content is no preset, so only reading and refusing the write are checked there.
    if (where == "sysfs")
        return;

    QFile again(path);
    QVERIFY(again.open(QIODevice::ReadOnly));
    // The refused write left the file's bytes as they were.
    QCOMPARE(again.readAll(), fixture);

    // The load path accepts it like any other preset file.
    fillSentinel();
    QVERIFY(loadPreset(read));
    // Writing the loaded store gives back the fixture byte for byte.
    QCOMPARE(AllData::GetPresetData().toHex(' '), fixture.toHex(' '));
}

// A preset path that is swapped between a regular file and a named pipe while
// it is being loaded: every read returns at once, with the file's bytes or a
// refusal, and never waits for a writer on the pipe (which would freeze the
// window). A watchdog opens the pipe for writing if a read hangs, so a fault
// fails the test instead of stopping it.
void TestCorePreset::readPresetFileNeverWaitsOnASwappedPipe()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray preset = AllData::GetPresetData();
    // Native encoded paths for the POSIX calls below.
    const QByteArray regular = QFile::encodeName(dir.filePath("regular.sbl"));
    const QByteArray pipe = QFile::encodeName(dir.filePath("pipe"));
    const QByteArray spare = QFile::encodeName(dir.filePath("spare"));
    const QString path = dir.filePath("preset.sbl");
    const QByteArray nativePath = QFile::encodeName(path);
    {
        QFile f(QFile::decodeName(regular));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(preset), qint64(preset.size()));
    }
    // The named pipe that is put at the preset path.
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);

    // Puts the regular file or the pipe at the path in one step.
    const auto place = [&](const QByteArray &source) {
        // link makes a second name for the source; rename then puts it over the path in one step,
        // so the path always exists as either the file or the pipe.
        return ::link(source.constData(), spare.constData()) == 0
            && ::rename(spare.constData(), nativePath.constData()) == 0;
    };

    // The pipe itself, in place before the read.
    QVERIFY(place(pipe));
    // Filled beforehand to show that a refused read empties the output.
    QByteArray out("left over");
    QString error;
    QVERIFY(!AllData::ReadPresetFile(path, out, &error));
    QVERIFY(out.isEmpty());
    QCOMPARE(error, QStringLiteral("not a regular file"));

    // The path swapped back and forth while it is read, so the pipe also
    // arrives between any look at the path and its opening.
    QVERIFY(place(regular));
    // 3000 reads give the swapper many chances to place the pipe between a check of the path and
    // its opening.
    constexpr int reads = 3000;
    std::atomic<bool> stop{false}, readerDone{false}, swapFailed{false};
    // The reader fulfils the promise when done, so the main thread can wait with a time limit.
    std::promise<void> finished;
    std::atomic<int> loaded{0}, refused{0}, other{0};
    std::thread swapper([&] {
        // Any failed link or rename is recorded, since the path would then no longer alternate.
        while (!stop)
            if (!place(pipe) || !place(regular))
                swapFailed = true;
    });
    std::thread reader([&] {
        for (int i = 0; i < reads; ++i) {
            QByteArray content;
            QString why;
            // A read must either return the preset exactly or be refused as not a regular file
            // with empty content; anything else counts as other.
            if (AllData::ReadPresetFile(path, content, &why))
                content == preset ? ++loaded : ++other;
            else
                why == QLatin1String("not a regular file") && content.isEmpty() ? ++refused : ++other;
        }
        readerDone = true;
        finished.set_value();
    });

    // Thirty seconds without the reader finishing counts as a read hanging on the pipe.
    const bool hung = finished.get_future().wait_for(std::chrono::seconds(30)) != std::future_status::ready;
    stop = true;
    // The swapper is stopped first so the pipe stays at its own name for the writer below.
    swapper.join();
    // Frees a read that waits on the pipe: a writer that opens and goes.
    while (!readerDone) {
        // Opening with O_NONBLOCK fails while no reader is waiting. If one is, the open succeeds
        // and the close gives that reader end-of-file, which frees it.
        const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    reader.join();

    QVERIFY2(!hung, "a read waited on the pipe");
    QVERIFY(!swapFailed);
    QCOMPARE(other.load(), 0);
    // Every one of the 3000 reads either loaded or was refused.
    QCOMPARE(loaded + refused, reads);
}

// A main function with a core application, since no test needs a GUI.
QTEST_GUILESS_MAIN(TestCorePreset)
#include "tst_core_preset.moc"
