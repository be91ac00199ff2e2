// The equaliser page's channel load: every control and the graph from the
// record, nothing sent; the size report of the graph placing the cut sliders
// without sending or changing a frequency; device or preset values that no
// editor can give; the channel buttons, the meter and the texts.

#include "eqwindowfixture.h"

#include "dlevelbar.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTranslator>

#include <cmath>
#include <limits>

using namespace EqTest;

class TestEqWindowLoad : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetStore(); }

    void loadShowsEveryControl();
    void loadSendsNothing();
    void firstSizeReportPlacesSlidersQuietly();
    void resizeKeepsCutFrequencies_data();
    void resizeKeepsCutFrequencies();
    void hostileValues_data();
    void hostileValues();
    void channelButtons_data();
    void channelButtons();
    void switchTextFollowsLanguage_data();
    void switchTextFollowsLanguage();
    void meterAndInputsBD();
    void gatePage();
};

void TestEqWindowLoad::loadShowsEveryControl()
{
    Page page(6, false);
    QWidget *w = &page.w;
    const EQ_Param eq = record(6);
    QCOMPARE(child<QLabel>(w, "label_title")->text(), QStringLiteral("CH"));
    for (int b = 0; b < 9; ++b) {
        const QString n = QString::number(b + 1);
        QCOMPARE(child<QLineEdit>(w, "lineEdit_EQ_DB" + n)->text(),
                 QString::number((eq.gain[b] - 120) / 10.0, 'f', 1));
        QCOMPARE(child<QSlider>(w, "horizontalSlider_DB" + n)->value(), eq.gain[b]);
        QCOMPARE(child<QLineEdit>(w, "lineEdit_EQ_Freq" + n)->text(), QString::number(eq.freq[b]));
        QCOMPARE(child<QDoubleSpinBox>(w, "doubleSpinBox_Q" + n)->value(), eq.q[b] / 10.0);
        QCOMPARE(child<QComboBox>(w, "comboBox_type" + n)->currentIndex(), int(eq.type[b]));
    }
    QCOMPARE(child<QLabel>(w, "label_LCut")->text(), QStringLiteral("106Hz"));
    QCOMPARE(child<QLabel>(w, "label_HCut")->text(), QStringLiteral("10006Hz"));
    QCOMPARE(child<QComboBox>(w, "comboBox_L")->currentIndex(), 2);
    QCOMPARE(child<QComboBox>(w, "comboBox_H")->currentIndex(), 5);
    QCOMPARE(child<QToolButton>(w, "toolButton_ON")->text(), QStringLiteral("关"));
    QVERIFY(child<QToolButton>(w, "toolButton_ON")->styleSheet().contains(QLatin1String("198, 198, 198")));
    // All 35 words back, the spare type bytes included.
    QVERIFY(sameEq(page.w.getEqBlock(), eq));

    // A bypassed block: the green button reading "开".
    EQ_Param off = eq;
    off.eqSwitch = 0;
    page.w.loadChannel(off, QStringLiteral("OUTPUT 3"));
    QCOMPARE(child<QToolButton>(w, "toolButton_ON")->text(), QStringLiteral("开"));
    QVERIFY(child<QToolButton>(w, "toolButton_ON")->styleSheet().contains(QLatin1String("120, 239, 118")));
    QCOMPARE(child<QLabel>(w, "label_title")->text(), QStringLiteral("OUTPUT 3"));
    QVERIFY(sameEq(page.w.getEqBlock(), off));
}

// Loading, reloading the same block, and loading another: no frame, no store.
void TestEqWindowLoad::loadSendsNothing()
{
    Page page(2);
    QVERIFY(page.exposed);
    QSignalSpy spy(&page.w, &WindowEQ::CommunicationWrite);
    EQ_Param before[8];
    for (int ch = 0; ch < 8; ++ch)
        before[ch] = record(ch);
    const EQ_Param workingBefore = AllData::currentEQ;
    page.w.loadChannel(record(2), QStringLiteral("INPUT C"));
    page.w.loadChannel(record(2), QStringLiteral("INPUT C"));
    page.w.loadChannel(record(7), QStringLiteral("OUTPUT 4"));
    QCOMPARE(spy.count(), 0);
    for (int ch = 0; ch < 8; ++ch)
        QVERIFY(sameEq(before[ch], record(ch)));
    QVERIFY(sameEq(workingBefore, AllData::currentEQ));
}

// Before the graph has a size the cut sliders keep the form's positions; its
// first size report places them at the cut frequencies and sends nothing.
void TestEqWindowLoad::firstSizeReportPlacesSlidersQuietly()
{
    Page page(0, false);
    auto *low = child<QSlider>(&page.w, "horizontalSlider_LCut");
    auto *high = child<QSlider>(&page.w, "horizontalSlider_HCut");
    QCOMPARE(low->value(), 20);
    QCOMPARE(high->value(), 0);
    QSignalSpy spy(&page.w, &WindowEQ::CommunicationWrite);
    page.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.w));
    // On a 20..20000 Hz scale of 1000 steps, step 233 gives 100 Hz; 10000 Hz
    // lies between steps 899 (9977 Hz) and 900 (10024 Hz).
    QTRY_COMPARE(low->value(), 233);
    QCOMPARE(high->value(), 899);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(page.w.getEqBlock().lowCut, 100);
    QCOMPARE(page.w.getEqBlock().highCut, 10000);
}

// Resizing, maximising and restoring send nothing and keep every cut
// frequency, also one between two slider steps (2855 Hz, the default high cut).
void TestEqWindowLoad::resizeKeepsCutFrequencies_data()
{
    QTest::addColumn<int>("lowCut");
    QTest::addColumn<int>("highCut");
    QTest::newRow("default cuts") << 20 << 2855;
    QTest::newRow("between steps") << 101 << 19999;
    QTest::newRow("slider steps") << 632 << 20000;
}

void TestEqWindowLoad::resizeKeepsCutFrequencies()
{
    QFETCH(int, lowCut);
    QFETCH(int, highCut);
    record(3).lowCut = lowCut;
    record(3).highCut = highCut;
    Page page(3);
    QVERIFY(page.exposed);
    QSignalSpy spy(&page.w, &WindowEQ::CommunicationWrite);
    QSignalSpy sized(page.graph(), &DPeqDrawView::sigSizeChange);
    for (int i = 1; i <= 5; ++i) {
        page.w.resize(1017 + 37 * i, 578 + 11 * i);
        QTRY_COMPARE(sized.count(), i);
    }
    page.w.showMaximized();
    QCoreApplication::processEvents();
    page.w.showNormal();
    page.w.resize(1100, 700);
    QTRY_VERIFY(sized.count() > 5);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(page.w.getEqBlock().lowCut, lowCut);
    QCOMPARE(page.w.getEqBlock().highCut, highCut);
    QCOMPARE(record(3).lowCut, lowCut);
    QCOMPARE(record(3).highCut, highCut);
    QCOMPARE(child<QLabel>(&page.w, "label_LCut")->text(), QString::number(lowCut) + QStringLiteral("Hz"));
    QCOMPARE(child<QLabel>(&page.w, "label_HCut")->text(), QString::number(highCut) + QStringLiteral("Hz"));
    // Each slider stands at a step of the cut frequency, or between the two
    // steps around it.
    auto stepHz = [](int p) { return std::lround(20 * std::pow(1000.0, p / 1000.0)); };
    for (const char *name : {"horizontalSlider_LCut", "horizontalSlider_HCut"}) {
        const int p = child<QSlider>(&page.w, name)->value();
        const int f = name[17] == 'L' ? lowCut : highCut;
        QVERIFY2(stepHz(p) == f || (stepHz(p) < f && stepHz(p + 1) > f), name);
    }
}

// Values a device or a preset file can hold and no editor gives: the page
// loads them, sizes, and edits on them without breaking, holding the graph's
// values in range. "word=value" sets a word of the shown block.
void TestEqWindowLoad::hostileValues_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<int>("lowSlider");
    QTest::addColumn<int>("lowBox");
    QTest::addColumn<double>("q1");
    QTest::addColumn<int>("gainSlider1");

    const int i32max = std::numeric_limits<qint32>::max();
    const int i32min = std::numeric_limits<qint32>::min();
    QTest::newRow("zero cuts, Q and frequency") << "0=0;1=0;11=0;20=0" << 0 << 2 << 0.3 << 100;
    // 100 Hz is slider step 233.
    QTest::newRow("cut index past 9") << "32=10;33=200" << 233 << -1 << 1.0 << 100;
    QTest::newRow("cut index 7..9") << "32=7;33=9" << 233 << -1 << 1.0 << 100;
    QTest::newRow("negative everything") << "0=-5;1=-1;2=-300;11=-7;20=-20;32=-1;34=-1" << 0 << -1 << 0.3 << 0;
    QString huge;
    for (int word = 0; word < 35; ++word)
        huge += QStringLiteral("%1=%2;").arg(word).arg(word % 2 ? i32max : i32min);
    QTest::newRow("extremes in every word") << huge << 0 << -1 << 15.0 << 0;
    QTest::newRow("band type past HS") << "29=-1" << 233 << 2 << 1.0 << 100;
}

void TestEqWindowLoad::hostileValues()
{
    QFETCH(QString, values);
    QFETCH(int, lowSlider);
    QFETCH(int, lowBox);
    QFETCH(double, q1);
    QFETCH(int, gainSlider1);

    EQ_Param eq = record(0);
    qint32 words[35];
    std::memcpy(words, &eq, sizeof words);
    for (const QString &v : values.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        words[v.section(QLatin1Char('='), 0, 0).toInt()] = v.section(QLatin1Char('='), 1).toInt();
    std::memcpy(&eq, words, sizeof eq);
    record(0) = eq;

    Page page(0);
    QVERIFY(page.exposed);
    QSignalSpy spy(&page.w, &WindowEQ::CommunicationWrite);
    page.w.resize(1200, 640);
    QTRY_COMPARE(page.graph()->width() > 1100, true);
    QCOMPARE(spy.count(), 0);
    QVERIFY(sameEq(page.w.getEqBlock(), eq));
    QCOMPARE(child<QSlider>(&page.w, "horizontalSlider_LCut")->value(), lowSlider);
    QCOMPARE(child<QComboBox>(&page.w, "comboBox_L")->currentIndex(), lowBox);
    QCOMPARE(child<QDoubleSpinBox>(&page.w, "doubleSpinBox_Q1")->value(), q1);
    QCOMPARE(child<QSlider>(&page.w, "horizontalSlider_DB1")->value(), gainSlider1);
    // Painting and edits on top of such values.
    page.graph()->repaint();
    page.perform(QStringLiteral("slider 1 130"));
    page.perform(QStringLiteral("switch"));
    page.perform(QStringLiteral("hslider 3"));
    QCOMPARE(spy.count(), 3);
    page.graph()->repaint();
}

// A click on a channel button asks for that channel and shows the page that
// belongs to it; marking a button emits nothing.
void TestEqWindowLoad::channelButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("page");

    QTest::newRow("input A") << "pushButton_IN1" << 0 << "page_EQ";
    QTest::newRow("input D") << "pushButton_IN4" << 3 << "page_EQ";
    QTest::newRow("output 1") << "pushButton_OUT1" << 4 << "page_EQ";
    QTest::newRow("output 4") << "pushButton_OUT4" << 7 << "page_EQ";
    QTest::newRow("gate page") << "pushButton_gate" << 8 << "page_geta";
}

void TestEqWindowLoad::channelButtons()
{
    QFETCH(QString, button);
    QFETCH(int, channel);
    QFETCH(QString, page);

    Page p(0, false);
    QSignalSpy asked(&p.w, &WindowEQ::sigCHChange);
    child<QPushButton>(&p.w, button)->click();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toInt(), channel);
    QCOMPARE(child<QStackedWidget>(&p.w, "stackedWidget")->currentWidget()->objectName(), page);

    // Marking: the button of the channel, and nothing for 100.
    p.w.checkChannelButton(channel == 8 ? 0 : 8);
    QVERIFY(!child<QPushButton>(&p.w, button)->isChecked());
    p.w.checkChannelButton(channel);
    QVERIFY(child<QPushButton>(&p.w, button)->isChecked());
    p.w.checkChannelButton(100);
    QVERIFY(child<QPushButton>(&p.w, button)->isChecked());
    QCOMPARE(asked.count(), 1);
}

// The switch button names the state the bypass would take; a language change
// keeps the state and the graph's bypass.
void TestEqWindowLoad::switchTextFollowsLanguage_data()
{
    QTest::addColumn<int>("eqSwitch");
    QTest::addColumn<QString>("english");
    QTest::newRow("working") << 127 << "OFF";
    QTest::newRow("bypassed") << 0 << "ON";
}

void TestEqWindowLoad::switchTextFollowsLanguage()
{
    QFETCH(int, eqSwitch);
    QFETCH(QString, english);
    record(1).eqSwitch = eqSwitch;
    Page page(1, false);
    QTranslator en;
    QVERIFY(en.load(QStringLiteral(":/language/en.qm")));
    QCoreApplication::installTranslator(&en);
    QTRY_COMPARE(child<QToolButton>(&page.w, "toolButton_ON")->text(), english);
    QCOMPARE(child<QLabel>(&page.w, "label_T_EQ")->text(), QStringLiteral("EQ Bypass"));
    QCOMPARE(child<QLabel>(&page.w, "label_T_HPF")->text(), QStringLiteral("HPF:"));
    QCOMPARE(page.w.getEqBlock().eqSwitch, eqSwitch);
    QCoreApplication::removeTranslator(&en);
    QTRY_COMPARE(child<QLabel>(&page.w, "label_T_EQ")->text(), QStringLiteral("均衡器直通"));
    QCOMPARE(child<QToolButton>(&page.w, "toolButton_ON")->text(), eqSwitch ? QStringLiteral("关") : QStringLiteral("开"));
}

void TestEqWindowLoad::meterAndInputsBD()
{
    Page page(1, false);
    auto *meter = child<DLevelBar>(&page.w, "widget_Level");
    QVERIFY(meter);
    const struct {
        int in, shown;
    } levels[] = {{80, 80}, {200, 160}, {-5, 0}};
    for (const auto &l : levels) {
        page.w.setLevel(l.in);
        QCOMPARE(meter->value(), l.shown);
    }
    page.w.setButtonEnable(false);
    QVERIFY(!child<QPushButton>(&page.w, "pushButton_IN2")->isEnabled());
    QVERIFY(!child<QPushButton>(&page.w, "pushButton_IN4")->isEnabled());
    QVERIFY(child<QPushButton>(&page.w, "pushButton_IN3")->isEnabled());
    QVERIFY(child<QPushButton>(&page.w, "pushButton_OUT2")->isEnabled());
    // The page on show keeps working.
    QSignalSpy spy(&page.w, &WindowEQ::CommunicationWrite);
    page.perform(QStringLiteral("switch"));
    QCOMPARE(spy.count(), 1);
    page.w.setButtonEnable(true);
    QVERIFY(child<QPushButton>(&page.w, "pushButton_IN2")->isEnabled());
}

// The noise-gate page inside: refreshed by every channel load, its frames sent
// as the window's own, its texts re-set with the window's.
void TestEqWindowLoad::gatePage()
{
    Page page(0);
    QVERIFY(page.exposed);
    auto *threshold = child<QSlider>(&page.w, "horizontalSlider_thresholdB");
    AllData::inputParams[1].gateThreshold = 33;
    QVERIFY(threshold->value() != 33);
    page.w.loadChannel(record(4), QStringLiteral("OUTPUT 1"));
    QCOMPARE(threshold->value(), 33);

    QSignalSpy spy(&page.w, &WindowEQ::CommunicationWrite);
    threshold->setValue(40);
    QCOMPARE(payloads(spy), QStringList{"0D 01 01 28"});

    QTranslator en;
    QVERIFY(en.load(QStringLiteral(":/language/en.qm")));
    QCoreApplication::installTranslator(&en);
    QTRY_COMPARE(child<QLabel>(&page.w, "label_attckC")->text(), QStringLiteral("HoldTime"));
    QCoreApplication::removeTranslator(&en);
    QTranslator ch;
    QVERIFY(ch.load(QStringLiteral(":/language/ch.qm")));
    QCoreApplication::installTranslator(&ch);
    QTRY_COMPARE(child<QLabel>(&page.w, "label_attckC")->text(), QStringLiteral("保持时间"));
    QCoreApplication::removeTranslator(&ch);
}

QTEST_MAIN(TestEqWindowLoad)
#include "tst_eqwindow_load.moc"
