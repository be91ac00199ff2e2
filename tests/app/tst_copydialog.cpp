// The channel copy dialog: which fields each check box copies, the one frame it
// sends (checked byte by byte against the device's frame layout), the selector
// clash rule, the success message and the texts in both languages, a set-up
// that touches nothing, and a copy run from the main window's copy button
// while the equaliser page holds edits not yet stored.

#include "apptestsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>

#include <cstddef>
#include <cstring>

using Access = MainWindowTestAccess;
using AppTest::BoxAnswerer;

// The dialog's private members, for the tests only.
class DialogTestAccess
{
public:
    static int inputSource(const Dialog *d) { return d->inputSource; }
    static int inputTarget(const Dialog *d) { return d->inputTarget; }
    static int outputSource(const Dialog *d) { return d->outputSource; }
    static int outputTarget(const Dialog *d) { return d->outputTarget; }
    static int member(const Dialog *d, int selector)
    {
        const int values[4] = {d->inputSource, d->inputTarget, d->outputSource, d->outputTarget};
        return values[selector - 1];
    }
};

namespace {

template <typename T = QWidget>
T *child(const QObject *parent, const QString &name)
{
    T *w = parent->findChild<T *>(name);
    if (!w)
        qWarning("no child %s", qPrintable(name));
    return w;
}

QComboBox *selector(const Dialog &d, int n)
{
    return child<QComboBox>(&d, QStringLiteral("comboBox_%1").arg(n));
}

// ---- the device's channel block and frame, written out from their layout

void putByte(QByteArray &out, qint64 v)
{
    out.append(char(v & 0xFF));
}

void putWord(QByteArray &out, qint64 v)
{
    putByte(out, v >> 8);
    putByte(out, v);
}

// Gain, mute, then the equaliser: the first 54 bytes of either block.
QByteArray blockHead(qint32 gain, qint32 mute, const EQ_Param &eq)
{
    QByteArray b;
    putByte(b, gain);
    putByte(b, mute);
    putWord(b, eq.lowCut);
    putWord(b, eq.highCut);
    putByte(b, eq.lowCutType);
    putByte(b, eq.highCutType);
    putByte(b, eq.eqSwitch);
    for (qint32 v : eq.gain)
        putByte(b, v);
    for (qint32 v : eq.q)
        putByte(b, v);
    for (qint32 v : eq.freq)
        putWord(b, v);
    for (quint8 v : eq.type)
        putByte(b, v);
    return b;
}

QByteArray channelBlock(int ch)
{
    if (ch < 4) {
        const Input_Param &r = AllData::inputParams[ch];
        QByteArray b = blockHead(r.gain, r.mute, r.eq);
        for (quint8 v : {r.gateThreshold, r.gateAttack, r.gateRelease, r.gateSwitch})
            putByte(b, v);
        putByte(b, r.phase);
        return b;
    }
    const Output_Param &r = AllData::outputParams[ch - 4];
    QByteArray b = blockHead(r.gain, r.mute, r.eq);
    for (qint32 v : r.comp)
        putByte(b, v);
    putByte(b, r.compSwitch);
    putWord(b, r.delay);
    putByte(b, r.phase);
    for (qint32 v : r.route)
        putByte(b, v);
    return b;
}

// C5 67 35 31 31 30, seq, 16-bit length, 40 ch block, 8-bit sum.
QByteArray channelFrame(quint8 seq, int ch)
{
    QByteArray payload;
    putByte(payload, 0x40);
    putByte(payload, ch);
    payload += channelBlock(ch);
    int sum = 0;
    for (char c : payload)
        sum += quint8(c);
    putByte(payload, sum);
    QByteArray frame = QByteArray::fromHex("C56735313130");
    putByte(frame, seq);
    putWord(frame, payload.size());
    return frame + payload;
}

// ---- record fields, by name

struct Field {
    const char *name;
    std::size_t offset;
    std::size_t size;
};

const QVector<Field> &inputFields()
{
    static const QVector<Field> f = {
        {"mute", offsetof(Input_Param, mute), 4},
        {"gain", offsetof(Input_Param, gain), 4},
        {"phase", offsetof(Input_Param, phase), 4},
        {"gate", offsetof(Input_Param, gateThreshold), 4},
        {"temperature", offsetof(Input_Param, temperature), 4},
        {"eq", offsetof(Input_Param, eq), sizeof(EQ_Param)},
    };
    return f;
}

const QVector<Field> &outputFields()
{
    static const QVector<Field> f = {
        {"mute", offsetof(Output_Param, mute), 4},
        {"gain", offsetof(Output_Param, gain), 4},
        {"eq", offsetof(Output_Param, eq), sizeof(EQ_Param)},
        {"comp", offsetof(Output_Param, comp), 4 * 4},
        {"compSwitch", offsetof(Output_Param, compSwitch), 4},
        {"delay", offsetof(Output_Param, delay), 4},
        {"phase", offsetof(Output_Param, phase), 4},
        {"route", offsetof(Output_Param, route), 4 * 4},
    };
    return f;
}

QByteArray recordBytes(int ch)
{
    if (ch < 4)
        return QByteArray(reinterpret_cast<const char *>(&AllData::inputParams[ch]), sizeof(Input_Param));
    return QByteArray(reinterpret_cast<const char *>(&AllData::outputParams[ch - 4]), sizeof(Output_Param));
}

// Values in the ranges the panel shows, different in every field from one
// channel to another.
void fillRecords(int seed)
{
    for (int ch = 0; ch < 8; ++ch) {
        int k = 0;
        auto v = [&] { return 1 + (seed + 37 * ch + 11 * k++) % 200; };
        EQ_Param eq;
        std::memset(&eq, 0, sizeof eq);
        eq.lowCut = 20 + v();
        eq.highCut = 10000 + 10 * v();
        for (int b = 0; b < 9; ++b) {
            eq.gain[b] = v();
            eq.q[b] = 3 + v() % 140;
            eq.freq[b] = 20 + 50 * v();
            eq.type[b] = quint8((ch + b) % 3);
        }
        eq.lowCutType = ch % 7;
        eq.highCutType = (ch + 3) % 7;
        eq.eqSwitch = ch % 2 ? 127 : 0;
        if (ch < 4) {
            Input_Param &r = AllData::inputParams[ch];
            r.mute = v();
            r.gain = v();
            r.phase = v();
            r.gateThreshold = quint8(v());
            r.gateAttack = quint8(v());
            r.gateRelease = quint8(v());
            r.gateSwitch = quint8(v());
            r.temperature = v();
            r.eq = eq;
        } else {
            Output_Param &r = AllData::outputParams[ch - 4];
            r.mute = v();
            r.gain = v();
            r.eq = eq;
            for (qint32 &c : r.comp)
                c = v();
            r.compSwitch = v();
            r.delay = v() * 3;
            r.phase = v();
            for (qint32 &route : r.route)
                route = v();
        }
    }
}

EQ_Param &recordEq(int ch)
{
    return ch < 4 ? AllData::inputParams[ch].eq : AllData::outputParams[ch - 4].eq;
}

// Each emission of the dialog's two signals, in order: "write" or "refresh".
struct Emissions {
    QStringList order;
    QList<QByteArray> acks;
    QList<QByteArray> frames;
    QList<QHostAddress> addresses;

    explicit Emissions(Dialog *d)
    {
        QObject::connect(d, &Dialog::CommunicationWrite, d,
                         [this](const QByteArray &ack, const QByteArray &frame, const QHostAddress &address) {
                             order << QStringLiteral("write");
                             acks << ack;
                             frames << frame;
                             addresses << address;
                         });
        QObject::connect(d, &Dialog::refresh, d, [this] { order << QStringLiteral("refresh"); });
    }
};

const QString none;   // no catalogue

} // namespace

class TestCopyDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copiesCheckedFields_data();
    void copiesCheckedFields();
    void clashRule_data();
    void clashRule();
    void message_data();
    void message();
    void texts_data();
    void texts();
    void setUpTouchesNothing();
    void copyFromMainWindowTakesPageEdits_data();
    void copyFromMainWindowTakesPageEdits();

private:
    // Installs the catalogue (or none); the previous one goes.
    void useCatalogue(const QString &catalogue);

    QTemporaryDir tmp;
    QTranslator *translator = nullptr;
};

void TestCopyDialog::initTestCase()
{
    AppTest::installConnectWatch();
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(tmp.isValid());
    // The main window reads its language from a settings file below the
    // working folder: none there.
    QVERIFY(QDir::setCurrent(tmp.path()));
}

void TestCopyDialog::init()
{
    AppTest::resetProcessState();
    AppTest::connectWarnings().clear();
    useCatalogue(QStringLiteral(":/language/ch.qm"));
}

void TestCopyDialog::cleanup()
{
    useCatalogue(none);
    AppTest::resetProcessState();
    QVERIFY2(AppTest::connectWarnings().isEmpty(), qPrintable(AppTest::connectWarnings().join('\n')));
}

void TestCopyDialog::useCatalogue(const QString &catalogue)
{
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    if (catalogue.isEmpty())
        return;
    translator = new QTranslator;
    QVERIFY(translator->load(catalogue));
    QCoreApplication::installTranslator(translator);
}

// ---------------------------------------------------------------- copies

// One row per check box (and none, and all): the target's fields that take the
// source's value; every other field of every record keeps its own. The target
// belongs to a link group, whose other member is left alone. Then exactly one
// frame, of the target's block as it now stands, and the refresh after it.
void TestCopyDialog::copiesCheckedFields_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("copied");

    const QStringList inputBoxes = {"checkBox1", "checkBox2", "checkBox3"};
    const QStringList outputBoxes = {"c1", "c2", "c3", "c4", "c5", "c6"};
    QTest::newRow("input EQ") << false << QStringList{"checkBox1"} << QStringList{"eq"};
    QTest::newRow("input gain") << false << QStringList{"checkBox2"} << QStringList{"gain"};
    QTest::newRow("input mute") << false << QStringList{"checkBox3"} << QStringList{"mute"};
    QTest::newRow("input none") << false << QStringList{} << QStringList{};
    QTest::newRow("input all") << false << inputBoxes << QStringList{"eq", "gain", "mute"};
    QTest::newRow("output EQ") << true << QStringList{"c1"} << QStringList{"eq"};
    QTest::newRow("output gain") << true << QStringList{"c2"} << QStringList{"gain"};
    QTest::newRow("output mute") << true << QStringList{"c3"} << QStringList{"mute"};
    QTest::newRow("output delay") << true << QStringList{"c4"} << QStringList{"delay"};
    QTest::newRow("output compressor") << true << QStringList{"c5"} << QStringList{"comp", "compSwitch"};
    QTest::newRow("output phase") << true << QStringList{"c6"} << QStringList{"phase"};
    QTest::newRow("output none") << true << QStringList{} << QStringList{};
    QTest::newRow("output all") << true << outputBoxes
                                << QStringList{"eq", "gain", "mute", "delay", "comp", "compSwitch", "phase"};
}

void TestCopyDialog::copiesCheckedFields()
{
    QFETCH(bool, output);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, copied);

    fillRecords(5);
    AllData::linkGroups[1] = {1, 3};
    AllData::linkGroups[5] = {5, 7};
    AllData::seqCounter = 41;

    Dialog d;
    // Input C onto input D, output 2 onto output 4 (channel 5 onto 7).
    selector(d, output ? 4 : 2)->setCurrentIndex(3);
    selector(d, output ? 3 : 1)->setCurrentIndex(output ? 1 : 2);
    const int source = output ? 5 : 2;
    const int target = output ? 7 : 3;
    for (const QString &box : boxes)
        child<QCheckBox>(&d, box)->setChecked(true);

    QByteArray before[8];
    for (int ch = 0; ch < 8; ++ch)
        before[ch] = recordBytes(ch);

    Emissions emitted(&d);
    BoxAnswerer boxAnswers;
    child<QToolButton>(&d, output ? QStringLiteral("copy2") : QStringLiteral("copy1"))->click();

    for (int ch = 0; ch < 8; ++ch) {
        if (ch != target)
            QVERIFY2(recordBytes(ch) == before[ch], qPrintable(QStringLiteral("record of channel %1").arg(ch)));
    }
    const QByteArray after = recordBytes(target);
    for (const Field &f : output ? outputFields() : inputFields()) {
        const bool isCopied = copied.contains(QLatin1String(f.name));
        const QByteArray want = (isCopied ? before[source] : before[target]).mid(int(f.offset), int(f.size));
        QVERIFY2(after.mid(int(f.offset), int(f.size)) == want,
                 qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(f.name), isCopied ? "not copied" : "changed")));
    }

    QCOMPARE(emitted.order, (QStringList{"write", "refresh"}));
    QCOMPARE(emitted.frames.at(0), channelFrame(42, target));
    QCOMPARE(emitted.frames.at(0).size(), 9 + 2 + (output ? 66 : 59) + 1);
    QCOMPARE(emitted.acks.at(0), QByteArray::fromHex("6582482A"));
    QCOMPARE(emitted.addresses.at(0), QHostAddress(AllData::deviceIp));
    QCOMPARE(boxAnswers.texts.size(), 1);
    // The dialog stays as it was for the next copy.
    QCOMPARE(DialogTestAccess::member(&d, output ? 3 : 1), source - (output ? 4 : 0));
    QCOMPARE(DialogTestAccess::member(&d, output ? 4 : 2), target - (output ? 4 : 0));
}

// ---------------------------------------------------------------- selectors

// Choosing the partner's channel moves the chosen selector one channel on (past
// the last to the first); the partner never moves.
void TestCopyDialog::clashRule_data()
{
    QTest::addColumn<int>("sel");       // selector 1..4
    QTest::addColumn<int>("partner");   // partner's index, set first
    QTest::addColumn<int>("pick");      // index chosen in the selector
    QTest::addColumn<int>("shown");     // the selector's index afterwards

    QTest::newRow("input source, free") << 1 << 1 << 3 << 3;
    QTest::newRow("input source onto target") << 1 << 1 << 1 << 2;
    QTest::newRow("input source onto D target") << 1 << 3 << 3 << 0;
    QTest::newRow("input target onto source") << 2 << 0 << 0 << 1;
    QTest::newRow("input target onto D source") << 2 << 3 << 3 << 0;
    QTest::newRow("output source onto target") << 3 << 2 << 2 << 3;
    QTest::newRow("output source onto 4") << 3 << 3 << 3 << 0;
    QTest::newRow("output target, free") << 4 << 0 << 2 << 2;
    QTest::newRow("output target onto source") << 4 << 1 << 1 << 2;
    QTest::newRow("output target onto 4") << 4 << 3 << 3 << 0;
}

void TestCopyDialog::clashRule()
{
    QFETCH(int, sel);
    QFETCH(int, partner);
    QFETCH(int, pick);
    QFETCH(int, shown);

    Dialog d;
    const int partnerSel = sel % 2 ? sel + 1 : sel - 1;
    // First a start that neither clashes nor equals the pick.
    int start = (partner + 2) % 4;
    if (start == pick)
        start = (partner + 3) % 4;
    // Each step clashes with nothing: the selector steps aside, the partner
    // takes its channel, the selector its start.
    int aside = 0;
    while (aside == selector(d, partnerSel)->currentIndex() || aside == partner)
        ++aside;
    selector(d, sel)->setCurrentIndex(aside);
    selector(d, partnerSel)->setCurrentIndex(partner);
    selector(d, sel)->setCurrentIndex(start);
    QCOMPARE(selector(d, sel)->currentIndex(), start);
    QCOMPARE(selector(d, partnerSel)->currentIndex(), partner);

    selector(d, sel)->setCurrentIndex(pick);
    QCOMPARE(selector(d, sel)->currentIndex(), shown);
    QCOMPARE(DialogTestAccess::member(&d, sel), shown);
    QCOMPARE(selector(d, partnerSel)->currentIndex(), partner);
    QCOMPARE(DialogTestAccess::member(&d, partnerSel), partner);
}

// ---------------------------------------------------------------- texts

// The success box: five pieces, each in its own context, joined as the
// catalogue gives them.
void TestCopyDialog::message_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<bool>("output");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    const QString zh = QStringLiteral(":/language/ch.qm");
    const QString en = QStringLiteral(":/language/en.qm");
    QTest::newRow("Chinese, input A to C") << zh << false << QStringLiteral("提示") << QStringLiteral("通道 A复制到通道C成功");
    QTest::newRow("Chinese, output 1 to 3") << zh << true << QStringLiteral("提示") << QStringLiteral("通道 1复制到通道3成功");
    QTest::newRow("English, input A to C") << en << false << QStringLiteral("Hint") << QStringLiteral("CH ACopy to CHCSucceed");
    QTest::newRow("English, output 1 to 3") << en << true << QStringLiteral("Hint") << QStringLiteral("CH 1Copy to CH3Succeed");
    QTest::newRow("no catalogue, input A to C")
        << none << false << QStringLiteral("提示") << QStringLiteral("通道 A 复制到通道 C 成功");
}

void TestCopyDialog::message()
{
    QFETCH(QString, catalogue);
    QFETCH(bool, output);
    QFETCH(QString, title);
    QFETCH(QString, text);

    useCatalogue(catalogue);
    Dialog d;
    selector(d, output ? 4 : 2)->setCurrentIndex(2);
    QStringList titles;
    QStringList texts;
    QWidget *boxParent = nullptr;
    QMessageBox::StandardButtons boxButtons;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        titles << box->windowTitle();
        texts << box->text();
        boxParent = box->parentWidget();
        boxButtons = box->standardButtons();
        box->reject();
    });
    watch.start(5);
    child<QToolButton>(&d, output ? QStringLiteral("copy2") : QStringLiteral("copy1"))->click();

    QCOMPARE(titles, QStringList{title});
    QCOMPARE(texts, QStringList{text});
    QCOMPARE(boxParent, static_cast<QWidget *>(&d));
    QCOMPARE(boxButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// The group, check box, label and button texts follow every language change;
// the selector items keep the form's texts and the title the language the
// dialog was built in.
void TestCopyDialog::texts_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("later");
    QTest::addColumn<QStringList>("shown");   // groupBox, c5, checkBox1, label_5, label_6, copy2

    const QString zh = QStringLiteral(":/language/ch.qm");
    const QString en = QStringLiteral(":/language/en.qm");
    const QStringList chinese = {"输入通道复制", "压限器", "图示均衡", "粘贴目标", "复制对象", "复制"};
    const QStringList english = {"INCH COPE", "Compressor", "EQ", "Paste target", "Copy Object", "Copy"};
    const QStringList sources = {"输入通道复制", "压线器", "图示均衡", "粘贴目标", "复制对象", "复制"};
    QTest::newRow("Chinese, then English") << zh << QStringLiteral("复制") << en << english;
    QTest::newRow("English, then Chinese") << en << QStringLiteral("Copy") << zh << chinese;
    QTest::newRow("English, then none") << en << QStringLiteral("Copy") << none << sources;
}

void TestCopyDialog::texts()
{
    QFETCH(QString, start);
    QFETCH(QString, title);
    QFETCH(QString, later);
    QFETCH(QStringList, shown);

    useCatalogue(start);
    Dialog d;
    useCatalogue(later);
    auto current = [&d] {
        return QStringList{child<QGroupBox>(&d, "groupBox")->title(), child<QCheckBox>(&d, "c5")->text(),
                           child<QCheckBox>(&d, "checkBox1")->text(), child<QLabel>(&d, "label_5")->text(),
                           child<QLabel>(&d, "label_6")->text(), child<QToolButton>(&d, "copy2")->text()};
    };
    QTRY_COMPARE(current(), shown);
    QCOMPARE(d.windowTitle(), title);
    for (int n = 1; n <= 4; ++n) {
        const QString stem = n <= 2 ? QStringLiteral("Input %1") : QStringLiteral("Output %1");
        for (int i = 0; i < 4; ++i) {
            const QString item = stem.arg(n <= 2 ? QString(QChar('A' + i)) : QString::number(i + 1));
            QCOMPARE(selector(d, n)->itemText(i), item);
        }
    }
}

// Building the dialog takes no sequence number, changes no record, leaves
// 0, 1, 0, 1 selected, and its change handlers already show the run-time
// texts. A selector that reports "no index" (emptied) changes nothing.
void TestCopyDialog::setUpTouchesNothing()
{
    fillRecords(7);
    AllData::seqCounter = 9;
    QByteArray before[8];
    for (int ch = 0; ch < 8; ++ch)
        before[ch] = recordBytes(ch);

    Dialog d;
    QCOMPARE(AllData::seqCounter, quint8(9));
    for (int ch = 0; ch < 8; ++ch)
        QVERIFY(recordBytes(ch) == before[ch]);
    for (int n = 1; n <= 4; ++n) {
        QCOMPARE(selector(d, n)->currentIndex(), n % 2 ? 0 : 1);
        QCOMPARE(DialogTestAccess::member(&d, n), n % 2 ? 0 : 1);
    }
    QCOMPARE(child<QCheckBox>(&d, "c5")->text(), QStringLiteral("压限器"));
    QCOMPARE(d.windowTitle(), QStringLiteral("复制"));
    QCOMPARE(d.size(), QSize(578, 520));
    QVERIFY(!(d.windowFlags() & Qt::WindowContextHelpButtonHint));
    for (const char *box : {"checkBox1", "checkBox2", "checkBox3", "c1", "c2", "c3", "c4", "c5", "c6"})
        QVERIFY(!child<QCheckBox>(&d, box)->isChecked());

    Emissions emitted(&d);
    for (int n = 1; n <= 4; ++n) {
        const QByteArray slot = QStringLiteral("on_comboBox_%1_currentIndexChanged").arg(n).toLatin1();
        QVERIFY(QMetaObject::invokeMethod(&d, slot.constData(), Q_ARG(int, -1)));
        QCOMPARE(selector(d, n)->currentIndex(), n % 2 ? 0 : 1);
        QCOMPARE(DialogTestAccess::member(&d, n), n % 2 ? 0 : 1);
    }
    QVERIFY(emitted.order.isEmpty());
    QCOMPARE(AllData::seqCounter, quint8(9));
}

// ---------------------------------------------------------------- from the main window

// The copy button stores the equaliser page's block (edits not yet in the
// record) into the shown channel's record before the dialog runs: a copy from
// the shown channel carries the edits, and the refresh after a copy shows the
// shown channel's record, edits included unless the copy wrote into it.
void TestCopyDialog::copyFromMainWindowTakesPageEdits_data()
{
    QTest::addColumn<int>("shown");    // channel on the equaliser page
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");

    QTest::newRow("from the shown input") << 1 << 1 << 3;
    QTest::newRow("between two other inputs") << 1 << 0 << 2;
    QTest::newRow("into the shown input") << 1 << 2 << 1;
    QTest::newRow("from the shown output") << 5 << 5 << 7;
    QTest::newRow("between two other outputs") << 5 << 4 << 6;
}

void TestCopyDialog::copyFromMainWindowTakesPageEdits()
{
    QFETCH(int, shown);
    QFETCH(int, source);
    QFETCH(int, target);
    const bool output = shown >= 4;

    MainWindow w;
    w.setTranslator(translator);
    fillRecords(23);
    w.refreshAll();
    AppTest::setLinkOpen(true);
    AllData::seqCounter = 0;

    child<QToolButton>(&w, QStringLiteral("toolButton_PEQ%1").arg(shown + 1))->click();
    QCOMPARE(Access::currentPage(&w), shown);
    // Edits on the page that the record does not hold yet: cuts and switch.
    EQ_Param edited = Access::eqWindow(&w)->getEqBlock();
    QVERIFY(AppTest::sameEq(edited, recordEq(shown)));
    edited.lowCut = 321;
    edited.highCut = 12345;
    edited.lowCutType = 2;
    edited.highCutType = 5;
    edited.eqSwitch = edited.eqSwitch ? 0 : 127;
    Access::eqWindow(&w)->loadChannel(edited, QStringLiteral("edited"));

    EQ_Param want[8];
    for (int ch = 0; ch < 8; ++ch)
        want[ch] = recordEq(ch);
    want[shown] = edited;
    want[target] = want[source];

    Dialog *d = Access::copyDialog(&w);
    QWidget *modal = nullptr;
    QTimer::singleShot(0, d, [&] {
        modal = QApplication::activeModalWidget();
        const int base = output ? 4 : 0;
        // Target first: the source may be where the target stands now.
        selector(*d, output ? 4 : 2)->setCurrentIndex(target - base);
        selector(*d, output ? 3 : 1)->setCurrentIndex(source - base);
        child<QCheckBox>(d, output ? QStringLiteral("c1") : QStringLiteral("checkBox1"))->setChecked(true);
        BoxAnswerer boxAnswers;
        child<QToolButton>(d, output ? QStringLiteral("copy2") : QStringLiteral("copy1"))->click();
        d->reject();
    });
    child<QToolButton>(&w, "toolButton_Language_2")->click();
    QCOMPARE(modal, static_cast<QWidget *>(d));
    QVERIFY(!d->isVisible());

    for (int ch = 0; ch < 8; ++ch)
        QVERIFY2(AppTest::sameEq(recordEq(ch), want[ch]), qPrintable(QStringLiteral("record of channel %1").arg(ch)));
    QVERIFY(AppTest::sameEq(Access::eqWindow(&w)->getEqBlock(), want[shown]));
    QMutexLocker lock(&queueMutex);
    QCOMPARE(sendQueue, QList<QByteArray>{channelFrame(1, target)});
    QCOMPARE(ackQueue, QList<QByteArray>{QByteArray::fromHex("65824801")});
}

QTEST_MAIN(TestCopyDialog)
#include "tst_copydialog.moc"
