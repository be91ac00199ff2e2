// The noise-gate page at work: what each slider and switch stores and sends
// (frames checked byte for byte against the frame layout), the read-out texts,
// the switch buttons' texts and colours, the repetition over the input link
// groups, refreshes that send nothing, and the row captions across a change
// of language.

#include "alldata.h"
#include "gate_view.h"
#include "gatewindows.h"
#include "startup.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <cstring>
#include <memory>

using Groups = QMap<int, QList<int>>;
Q_DECLARE_METATYPE(Groups)

namespace {

QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// A whole frame as the device expects it: header, sequence, payload length
// (high byte first), payload, and the 8-bit sum of the payload.
QByteArray frameOf(quint8 seq, const QByteArray &payload)
{
    QByteArray f = bytes({0xC5, 0x67, 0x35, 0x31, 0x31, 0x30, seq, 0, payload.size() + 1});
    quint8 sum = 0;
    for (char c : payload)
        sum = quint8(sum + quint8(c));
    return f + payload + char(sum);
}

// One emitted pair, acknowledgement then frame, as hexadecimal text.
QString pairText(const QByteArray &ack, const QByteArray &frame)
{
    return QString::fromLatin1(ack.toHex(' ') + " / " + frame.toHex(' '));
}

// The pairs the page must emit for these payloads, numbered from 1 on.
QStringList expectedPairs(const QByteArrayList &payloads)
{
    QStringList out;
    for (int i = 0; i < payloads.size(); ++i) {
        const quint8 seq = quint8(i + 1);
        out << pairText(bytes({0x65, 0x82, 0x48, seq}), frameOf(seq, payloads.at(i)));
    }
    return out;
}

// Field 0 threshold, 1 attack, 2 release, 3 switch of input n.
quint8 &gateField(Input_Param &r, int field)
{
    quint8 *const fields[4] = {&r.gateThreshold, &r.gateAttack, &r.gateRelease, &r.gateSwitch};
    return *fields[field];
}

quint8 &gateField(int n, int field)
{
    return gateField(AllData::inputParams[n], field);
}

QList<int> fieldOfAll(int field)
{
    QList<int> out;
    for (int n = 0; n < 4; ++n)
        out << gateField(n, field);
    return out;
}

QString sliderName(int field, int n)
{
    static const char *const stems[3] = {"threshold", "attck", "Release"};
    return QStringLiteral("horizontalSlider_%1%2").arg(QLatin1String(stems[field]), n ? QString(QChar('A' + n)) : QString());
}

QString editName(int field, int n)
{
    return sliderName(field, n).replace(QLatin1String("horizontalSlider_"), QLatin1String("lineEdit_"));
}

const char *const kSwitches[4] = {"toolButton_gateSwitchA", "toolButton_gateSwitchB", "toolButton_gateSwitchC",
                                  "toolButton_gateSwitchD"};

// The button's face beside its text: green when the gate is shown on, grey
// (from the white-to-grey gradient) when shown off.
QString faceOf(QToolButton *b)
{
    const QImage img = b->grab().toImage();
    const QColor c = img.pixelColor(4, img.height() / 2);
    if (c.green() > 200 && c.red() < 160 && c.blue() < 160)
        return QStringLiteral("green");
    if (qAbs(c.red() - c.green()) < 8 && qAbs(c.green() - c.blue()) < 8 && c.red() > 180)
        return QStringLiteral("grey");
    return QStringLiteral("other %1").arg(c.name());
}

// Width of the area a line edit draws its text in, as its painting lays it out.
int textAreaWidth(QLineEdit *edit)
{
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->rect();
    opt.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit);
    const QRect r = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
    return r.width() - edit->textMargins().left() - edit->textMargins().right() - 2 * 2;
}

} // namespace

class TestGatePage : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<gateWindows> page;

    template <typename T>
    T *child(const QString &name) const
    {
        T *w = page->findChild<T *>(name);
        if (!w)
            qFatal("no %s", qPrintable(name));
        return w;
    }

    static QStringList sentPairs(const QSignalSpy &spy)
    {
        QStringList out;
        for (const QList<QVariant> &args : spy)
            out << pairText(args.at(0).toByteArray(), args.at(1).toByteArray());
        return out;
    }

private slots:
    // The program's own font, so that sizes are those the operator sees.
    void initTestCase() { Startup::applyApplicationFont(); }
    void init()
    {
        std::memset(AllData::inputParams, 0, sizeof AllData::inputParams);
        for (QList<int> &g : AllData::linkGroups)
            g.clear();
        AllData::seqCounter = 0;
        page = std::make_unique<gateWindows>();
    }
    void cleanup()
    {
        page.reset();
        for (QList<int> &g : AllData::linkGroups)
            g.clear();
    }

    // One row per slider: what moving it stores, shows and sends.
    void sliderFrames_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("before");   // stored value shown before the move
        QTest::addColumn<int>("value");    // the value asked of the slider
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("payload");

        QTest::newRow("threshold A to 0") << 0 << 0 << 35 << 0 << 0 << "-100dB" << bytes({0x0D, 0, 1, 0});
        QTest::newRow("threshold B to its end") << 1 << 0 << 0 << 70 << 70 << "-30dB" << bytes({0x0D, 1, 1, 70});
        QTest::newRow("threshold C past its end") << 2 << 0 << 0 << 200 << 70 << "-30dB" << bytes({0x0D, 2, 1, 70});
        QTest::newRow("threshold D") << 3 << 0 << 0 << 33 << 33 << "-67dB" << bytes({0x0D, 3, 1, 33});
        QTest::newRow("attack A to 0") << 0 << 1 << 10 << 0 << 0 << "1ms" << bytes({0x0D, 0, 2, 0});
        QTest::newRow("attack B to its end") << 1 << 1 << 0 << 255 << 255 << "256ms" << bytes({0x0D, 1, 2, 255});
        QTest::newRow("attack C") << 2 << 1 << 0 << 99 << 99 << "100ms" << bytes({0x0D, 2, 2, 99});
        QTest::newRow("attack D") << 3 << 1 << 0 << 1 << 1 << "2ms" << bytes({0x0D, 3, 2, 1});
        QTest::newRow("release A to its end") << 0 << 2 << 0 << 255 << 255 << "256ms" << bytes({0x0D, 0, 4, 255});
        QTest::newRow("release B to 0") << 1 << 2 << 7 << 0 << 0 << "1ms" << bytes({0x0D, 1, 4, 0});
        QTest::newRow("release C") << 2 << 2 << 0 << 128 << 128 << "129ms" << bytes({0x0D, 2, 4, 128});
        QTest::newRow("release D") << 3 << 2 << 0 << 20 << 20 << "21ms" << bytes({0x0D, 3, 4, 20});
    }
    void sliderFrames()
    {
        QFETCH(int, input);
        QFETCH(int, field);
        QFETCH(int, before);
        QFETCH(int, value);
        QFETCH(int, stored);
        QFETCH(QString, text);
        QFETCH(QByteArray, payload);

        gateField(input, field) = quint8(before);
        page->refresh();
        Input_Param expected[4];
        std::memcpy(expected, AllData::inputParams, sizeof expected);
        gateField(expected[input], field) = quint8(stored);
        QSignalSpy spy(page.get(), SIGNAL(CommunicationWrite(QByteArray, QByteArray)));

        child<QSlider>(sliderName(field, input))->setValue(value);

        QCOMPARE(int(gateField(input, field)), stored);
        QCOMPARE(child<QLineEdit>(editName(field, input))->text(), text);
        if (field == 0)
            QCOMPARE(child<GATE_VIEW>(QStringLiteral("widget_gate%1").arg(QChar('A' + input)))->getLiLeVal(),
                     stored - 100);
        QCOMPARE(sentPairs(spy), expectedPairs({payload}));
        // Nothing else in the records moved.
        QVERIFY(std::memcmp(expected, AllData::inputParams, sizeof expected) == 0);
    }

    // Presses of one switch button: the byte toggles (anything but 0 counts as
    // on and becomes 0), one frame per press, and the button's text and face.
    void switchButtons_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("after");
        QTest::addColumn<QByteArrayList>("payloads");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("face");

        QTest::newRow("B from 0") << 1 << 0 << 1 << 1 << QByteArrayList{bytes({0x0C, 1, 1})} << "关" << "grey";
        QTest::newRow("B from 1") << 1 << 1 << 1 << 0 << QByteArrayList{bytes({0x0C, 1, 0})} << "开" << "green";
        QTest::newRow("B from 5") << 1 << 5 << 1 << 0 << QByteArrayList{bytes({0x0C, 1, 0})} << "开" << "green";
        QTest::newRow("D twice") << 3 << 0 << 2 << 0
                                 << QByteArrayList{bytes({0x0C, 3, 1}), bytes({0x0C, 3, 0})} << "开" << "green";
        QTest::newRow("A from 0") << 0 << 0 << 1 << 1 << QByteArrayList{bytes({0x0C, 0, 1})} << "关" << "grey";
    }
    void switchButtons()
    {
        QFETCH(int, input);
        QFETCH(int, before);
        QFETCH(int, presses);
        QFETCH(int, after);
        QFETCH(QByteArrayList, payloads);
        QFETCH(QString, text);
        QFETCH(QString, face);

        AllData::inputParams[input].gateSwitch = quint8(before);
        page->refresh();
        QSignalSpy spy(page.get(), SIGNAL(CommunicationWrite(QByteArray, QByteArray)));
        auto *button = child<QToolButton>(QString::fromLatin1(kSwitches[input]));
        for (int i = 0; i < presses; ++i)
            button->click();

        QCOMPARE(int(AllData::inputParams[input].gateSwitch), after);
        QCOMPARE(sentPairs(spy), expectedPairs(payloads));
        QCOMPARE(button->text(), text);
        QCOMPARE(faceOf(button), face);
        // The other buttons keep showing their inputs' switches (all 0: on).
        for (int n = 0; n < 4; ++n) {
            if (n != input) {
                QCOMPARE(child<QToolButton>(QString::fromLatin1(kSwitches[n]))->text(), QStringLiteral("开"));
                QCOMPARE(faceOf(child<QToolButton>(QString::fromLatin1(kSwitches[n]))), QStringLiteral("green"));
            }
        }
    }

    // A change on a linked input: the input's own frame first, then each other
    // member's in list order, group by group; the members' records and
    // controls follow without frames of their own.
    void linkedRepetition_data()
    {
        QTest::addColumn<Groups>("groups");
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("field");    // 0 threshold, 1 attack, 2 release, 3 switch
        QTest::addColumn<int>("value");    // slider value (ignored for the switch)
        QTest::addColumn<QByteArrayList>("payloads");
        QTest::addColumn<QList<int>>("records");   // the field of inputs A..D afterwards

        QTest::newRow("alone") << Groups{} << 0 << 2 << 20 << QByteArrayList{bytes({0x0D, 0, 4, 20})}
                               << QList<int>{20, 0, 0, 0};
        QTest::newRow("group of one member") << Groups{{0, {0}}} << 0 << 0 << 9
                                             << QByteArrayList{bytes({0x0D, 0, 1, 9})} << QList<int>{9, 0, 0, 0};
        QTest::newRow("A and C, release of A")
            << Groups{{0, {0, 2}}} << 0 << 2 << 20
            << QByteArrayList{bytes({0x0D, 0, 4, 20}), bytes({0x0D, 2, 4, 20})} << QList<int>{20, 0, 20, 0};
        QTest::newRow("threshold of B in a group of three")
            << Groups{{0, {0, 1, 3}}} << 1 << 0 << 50
            << QByteArrayList{bytes({0x0D, 1, 1, 50}), bytes({0x0D, 0, 1, 50}), bytes({0x0D, 3, 1, 50})}
            << QList<int>{50, 50, 0, 50};
        QTest::newRow("attack of D, an output group beside")
            << Groups{{1, {1, 3}}, {4, {4, 6}}} << 3 << 1 << 9
            << QByteArrayList{bytes({0x0D, 3, 2, 9}), bytes({0x0D, 1, 2, 9})} << QList<int>{0, 9, 0, 9};
        QTest::newRow("switch of C with D")
            << Groups{{2, {2, 3}}} << 2 << 3 << 0
            << QByteArrayList{bytes({0x0C, 2, 1}), bytes({0x0C, 3, 1})} << QList<int>{0, 0, 1, 1};
        QTest::newRow("two groups hold the input")
            << Groups{{0, {0, 1, 2}}, {1, {1, 2}}} << 1 << 0 << 5
            << QByteArrayList{bytes({0x0D, 1, 1, 5}), bytes({0x0D, 0, 1, 5}), bytes({0x0D, 2, 1, 5}),
                              bytes({0x0D, 2, 1, 5})}
            << QList<int>{5, 5, 5, 0};
    }
    void linkedRepetition()
    {
        QFETCH(Groups, groups);
        QFETCH(int, input);
        QFETCH(int, field);
        QFETCH(int, value);
        QFETCH(QByteArrayList, payloads);
        QFETCH(QList<int>, records);

        for (auto it = groups.cbegin(); it != groups.cend(); ++it)
            AllData::linkGroups[it.key()] = it.value();
        QSignalSpy spy(page.get(), SIGNAL(CommunicationWrite(QByteArray, QByteArray)));
        if (field == 3)
            child<QToolButton>(QString::fromLatin1(kSwitches[input]))->click();
        else
            child<QSlider>(sliderName(field, input))->setValue(value);

        QCOMPARE(sentPairs(spy), expectedPairs(payloads));
        QCOMPARE(fieldOfAll(field), records);
        for (int n = 0; n < 4; ++n) {
            if (field == 3) {
                QCOMPARE(child<QToolButton>(QString::fromLatin1(kSwitches[n]))->text(),
                         records.at(n) == 1 ? QStringLiteral("关") : QStringLiteral("开"));
                continue;
            }
            QCOMPARE(child<QSlider>(sliderName(field, n))->value(), records.at(n));
            const int v = records.at(n);
            QCOMPARE(child<QLineEdit>(editName(field, n))->text(),
                     field == 0 ? QStringLiteral("%1dB").arg(v - 100) : QStringLiteral("%1ms").arg(v + 1));
        }
    }

    // Building the page and resetAll zero the gate bytes and the temperature
    // byte of every input (the rest of the temperature field stays) and show
    // the zeros; neither sends anything.
    void zeroing_data()
    {
        QTest::addColumn<bool>("rebuild");
        QTest::newRow("constructor") << true;
        QTest::newRow("resetAll") << false;
    }
    void zeroing()
    {
        QFETCH(bool, rebuild);
        QSignalSpy spy(page.get(), SIGNAL(CommunicationWrite(QByteArray, QByteArray)));
        for (int n = 0; n < 4; ++n) {
            for (int f = 0; f < 4; ++f)
                gateField(n, f) = quint8(30 + n + f);
            AllData::inputParams[n].temperature = 0x1234 + n;
            AllData::inputParams[n].gain = 77;
        }
        if (rebuild)
            page = std::make_unique<gateWindows>();
        else
            page->resetAll();

        QCOMPARE(spy.count(), 0);
        QCOMPARE(int(AllData::seqCounter), 0);
        for (int n = 0; n < 4; ++n) {
            for (int f = 0; f < 4; ++f)
                QCOMPARE(int(gateField(n, f)), 0);
            QCOMPARE(AllData::inputParams[n].temperature, 0x1200);
            QCOMPARE(AllData::inputParams[n].gain, 77);
            for (int f = 0; f < 3; ++f) {
                QCOMPARE(child<QSlider>(sliderName(f, n))->value(), 0);
                QCOMPARE(child<QLineEdit>(editName(f, n))->text(),
                         f == 0 ? QStringLiteral("-100dB") : QStringLiteral("1ms"));
            }
            QCOMPARE(child<GATE_VIEW>(QStringLiteral("widget_gate%1").arg(QChar('A' + n)))->getLiLeVal(), -100);
            QCOMPARE(child<QToolButton>(QString::fromLatin1(kSwitches[n]))->text(), QStringLiteral("开"));
        }
    }

    // A refresh shows the store and sends nothing, not even for values past a
    // slider's end, which keep their stored value; afterwards the sliders send again.
    void refreshSendsNothing()
    {
        const int thresholds[4] = {90, 70, 0, 255};
        const int attacks[4] = {0, 255, 5, 1};
        const int releases[4] = {3, 0, 200, 9};
        const int switches[4] = {0, 1, 5, 1};
        for (int n = 0; n < 4; ++n) {
            gateField(n, 0) = quint8(thresholds[n]);
            gateField(n, 1) = quint8(attacks[n]);
            gateField(n, 2) = quint8(releases[n]);
            gateField(n, 3) = quint8(switches[n]);
        }
        Input_Param before[4];
        std::memcpy(before, AllData::inputParams, sizeof before);
        QSignalSpy spy(page.get(), SIGNAL(CommunicationWrite(QByteArray, QByteArray)));

        page->refresh();

        QCOMPARE(spy.count(), 0);
        QCOMPARE(int(AllData::seqCounter), 0);
        QVERIFY(std::memcmp(before, AllData::inputParams, sizeof before) == 0);
        const QStringList switchTexts{"开", "关", "开", "关"};
        for (int n = 0; n < 4; ++n) {
            QCOMPARE(child<QSlider>(sliderName(0, n))->value(), qMin(thresholds[n], 70));
            QCOMPARE(child<QLineEdit>(editName(0, n))->text(), QStringLiteral("%1dB").arg(thresholds[n] - 100));
            QCOMPARE(child<GATE_VIEW>(QStringLiteral("widget_gate%1").arg(QChar('A' + n)))->getLiLeVal(),
                     thresholds[n] - 100);
            QCOMPARE(child<QSlider>(sliderName(1, n))->value(), attacks[n]);
            QCOMPARE(child<QLineEdit>(editName(1, n))->text(), QStringLiteral("%1ms").arg(attacks[n] + 1));
            QCOMPARE(child<QSlider>(sliderName(2, n))->value(), releases[n]);
            QCOMPARE(child<QLineEdit>(editName(2, n))->text(), QStringLiteral("%1ms").arg(releases[n] + 1));
            QCOMPARE(child<QToolButton>(QString::fromLatin1(kSwitches[n]))->text(), switchTexts.at(n));
        }

        // A linked refresh from the store sends nothing either.
        AllData::linkGroups[0] = {0, 1};
        page->refresh();
        QCOMPARE(spy.count(), 0);

        child<QSlider>(sliderName(0, 0))->setValue(69);
        QCOMPARE(sentPairs(spy), expectedPairs({bytes({0x0D, 0, 1, 69}), bytes({0x0D, 1, 1, 69})}));
    }

    // At the page's own size and at the sizes the equaliser window gives it,
    // in both languages, every caption and every read-out shows its whole
    // text, even the widest values.
    void textsFit_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QSize>("size");
        for (const char *catalogue : {":/language/ch.qm", ":/language/en.qm"}) {
            const QString c = QString::fromLatin1(catalogue);
            QTest::newRow(qPrintable(c + " form size")) << c << QSize(1156, 495);
            QTest::newRow(qPrintable(c + " in the equaliser window")) << c << QSize(1105, 265);
            QTest::newRow(qPrintable(c + " narrowest")) << c << QSize(950, 265);
        }
    }
    void textsFit()
    {
        QFETCH(QString, catalogue);
        QFETCH(QSize, size);
        QTranslator translator;
        QVERIFY(translator.load(catalogue));
        QCoreApplication::installTranslator(&translator);
        page = std::make_unique<gateWindows>();
        QCoreApplication::removeTranslator(&translator);
        for (int n = 0; n < 4; ++n) {
            gateField(n, 0) = 0;
            gateField(n, 1) = 255;
            gateField(n, 2) = 254;
            gateField(n, 3) = n % 2;
        }
        page->refresh();
        page->resize(size);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QCOMPARE(page->size(), size);

        for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
            // The text, a pixel and the cursor: less than that and the edit scrolls its text.
            const int needed = edit->fontMetrics().horizontalAdvance(edit->text()) + 2;
            QVERIFY2(needed <= textAreaWidth(edit),
                     qPrintable(QStringLiteral("%1 \"%2\": %3 of %4").arg(edit->objectName(), edit->text())
                                    .arg(needed).arg(textAreaWidth(edit))));
        }
        for (QLabel *label : page->findChildren<QLabel *>()) {
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(needed <= label->contentsRect().width(), qPrintable(label->objectName()));
        }
        for (QSlider *slider : page->findChildren<QSlider *>())
            QVERIFY2(slider->width() >= 40, qPrintable(slider->objectName()));
    }

    // The row captions: the form's at build time, the page's own (context
    // QLabel) after a change of language; the panel titles never change.
    void captions_data()
    {
        QTest::addColumn<QString>("built");     // catalogue loaded when the page is built
        QTest::addColumn<QString>("switched");  // catalogue after the change
        QTest::addColumn<QStringList>("atBuild");    // threshold, attack, release, switch
        QTest::addColumn<QStringList>("afterSwitch");

        QTest::newRow("Chinese, then English")
            << ":/language/ch.qm" << ":/language/en.qm" << QStringList{"压缩阈值", "启动时间", "释放时间", "开"}
            << QStringList{"LimitLevel", "HoldTime", "Release Time", "ON"};
        QTest::newRow("English, then Chinese")
            << ":/language/en.qm" << ":/language/ch.qm" << QStringList{"LimitLevel", "Attack Time", "Release Time", "ON"}
            << QStringList{"压缩阈值", "保持时间", "释放时间", "开"};
        QTest::newRow("English, then English again")
            << ":/language/en.qm" << ":/language/en.qm" << QStringList{"LimitLevel", "Attack Time", "Release Time", "ON"}
            << QStringList{"LimitLevel", "HoldTime", "Release Time", "ON"};
    }
    void captions()
    {
        QFETCH(QString, built);
        QFETCH(QString, switched);
        QFETCH(QStringList, atBuild);
        QFETCH(QStringList, afterSwitch);

        auto captionsNow = [this](int n) {
            static const char *const labels[4][3] = {{"label_threshold", "label_attck", "label_Release"},
                                                     {"label_thresholdB", "label_attckB", "label_ReleaseB"},
                                                     {"label_thresholdC", "label_attckC", "label_ReleaseC"},
                                                     {"label_thresholdD", "label_attckD", "label_ReleaseD"}};
            QStringList out;
            for (const char *name : labels[n])
                out << child<QLabel>(QString::fromLatin1(name))->text();
            out << child<QToolButton>(QString::fromLatin1(kSwitches[n]))->text();
            return out;
        };
        const QString titles[4] = {QStringLiteral("A Nosie Gate： "), QStringLiteral("B Nosie Gate： "),
                                   QStringLiteral("C Nosie Gate： "), QStringLiteral("D Nosie Gate： ")};

        QTranslator first;
        QVERIFY(first.load(built));
        QVERIFY(QCoreApplication::installTranslator(&first));
        page = std::make_unique<gateWindows>();
        for (int n = 0; n < 4; ++n) {
            QCOMPARE(captionsNow(n), atBuild);
            QCOMPARE(child<QLabel>(QStringLiteral("labe_ltitle%1").arg(QChar('A' + n)))->text(), titles[n]);
        }

        // The language changes; the page re-sets its texts only when its owner asks.
        QCoreApplication::removeTranslator(&first);
        QTranslator second;
        QVERIFY(second.load(switched));
        QVERIFY(QCoreApplication::installTranslator(&second));
        QCoreApplication::processEvents();
        QCOMPARE(captionsNow(0), atBuild);
        page->retranslate();
        page->retranslate();
        for (int n = 0; n < 4; ++n) {
            QCOMPARE(captionsNow(n), afterSwitch);
            QCOMPARE(child<QLabel>(QStringLiteral("labe_ltitle%1").arg(QChar('A' + n)))->text(), titles[n]);
        }
        QCOMPARE(page->windowTitle(), QStringLiteral("Form"));
        QCoreApplication::removeTranslator(&second);
    }
};

QTEST_MAIN(TestGatePage)
#include "tst_gate_page.moc"
