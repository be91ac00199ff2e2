// Boxes the device can ask for again and again, end to end against the fake
// device: a box runs its own event loop, in which the next device frames are
// handled. However often the device repeats what opened a box, at most one box
// of a kind is up at any moment, the repeats still do their work, and nothing
// more shows once the box is answered.

#include "e2esupport.h"

#include "dslider.h"

#include <QEvent>
#include <QSlider>

using namespace E2E;
using Access = MainWindowTestAccess;

namespace {

const QString kNoModel = QStringLiteral("没相应机型!");

// Counts the message boxes up at once, by text, whenever one is shown.
class BoxCounter : public QObject
{
public:
    int most = 0;   // most boxes of one text up together

    BoxCounter() { qApp->installEventFilter(this); }
    ~BoxCounter() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *shown = qobject_cast<QMessageBox *>(watched);
        if (shown && event->type() == QEvent::Show) {
            int up = 0;
            const auto tops = QApplication::topLevelWidgets();
            for (QWidget *w : tops) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (box && box->isVisible() && box->text() == shown->text())
                    ++up;
            }
            most = qMax(most, up);
        }
        return false;
    }
};

// Device frames of one kind that the window has dispatched: the worker's
// report reaches this counter after it reached the window.
class Dispatched : public QObject
{
public:
    Dispatched(MainWindow *w, std::function<bool(const QByteArray &)> match)
    {
        connect(Access::worker(w), &CommunicationThread::ReadyRead, this, [this, match](const QByteArray &p) {
            if (match(p))
                ++count;
        });
    }
    int count = 0;
};

// A whole parameter set that differs from the others in input A's gain and
// output 1's delay.
QByteArray wholeSet(int k)
{
    QByteArray block = parameterBlock();
    block[inputAt(0)] = char(20 + k);
    put16(block, outputAt(0) + 59, 200 + k);
    return bytes({0xF2, 0x00}) + block + char(0) + char(1);
}

bool isWholeSet(const QByteArray &p)
{
    return p.startsWith(bytes({0xF2, 0x00}));
}

} // namespace

class TestE2EBoxes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeSetRepeated();
    void boxCauseRepeated_data();
    void boxCauseRepeated();
};

void TestE2EBoxes::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

// While the first "数据更新完成!" box is held up, the device sends its set 50
// times: every set reaches the store and the page, the level meters keep
// moving, no second box shows, and the answer restarts the watch once.
void TestE2EBoxes::wholeSetRepeated()
{
    Rig rig;
    if (!rig.start())
        QSKIP("no pseudo-terminal for the fake device");
    MainWindow *w = rig.w;
    constexpr int kSets = 50;
    rig.device.setFullData(parameterBlock(), 0, 1);
    rig.device.setLevels(bytes({70, 70, 70, 70, 70, 70, 70, 70}));

    BoxCounter counter;
    Dispatched sets(w, isWholeSet);
    bool sent = false;
    bool heartbeatWhileUp = false;
    rig.boxes.onShown = [&](QMessageBox *box) {
        if (box->text() != kDataComplete || sent)
            return;
        sent = true;
        for (int k = 1; k <= kSets; ++k)
            rig.device.sendFrame(wholeSet(k));
        rig.device.setLevels(bytes({33, 33, 33, 33, 33, 33, 33, 33}));
    };
    rig.boxes.keepOpen = [&](QMessageBox *) {
        heartbeatWhileUp = heartbeatWhileUp || rig.heartbeatRunning();
        return sets.count < 1 + kSets || meter(rig, 1) != 33;
    };

    QVERIFY(rig.connectFully());
    QCOMPARE(sets.count, 1 + kSets);
    QCOMPARE(counter.most, 1);
    QCOMPARE(rig.boxes.texts, QStringList{kDataComplete});
    QVERIFY(!heartbeatWhileUp);   // the watch starts from the box's answer

    // The views show the last set.
    QCOMPARE(AllData::inputParams[0].gain, 20 + kSets);
    QCOMPARE(w->gainSlider(0)->value(), 20 + kSets);
    QCOMPARE(AllData::outputParams[0].delay, 200 + kSets);
    QCOMPARE(w->delaySlider(0)->value(), 200 + kSets);

    // The link stays up and the panel answers the operator.
    QVERIFY(linkOpen());
    QVERIFY(rig.connected());
    QVERIFY(w->isEnabled());
    QTRY_VERIFY(queueEmpty());
    const int mark = rig.device.payloads().size();
    w->gainSlider(1)->setValue(77);
    QTRY_VERIFY(rig.payloadsFrom(mark).contains(bytes({code(AllData::CMD_GAIN), 1, 77})));
    rig.device.setLevels(bytes({44, 44, 44, 44, 44, 44, 44, 44}));
    QTRY_COMPARE(meter(rig, 8), 44);
    QCOMPARE(rig.boxes.texts, QStringList{kDataComplete});
    QVERIFY(rig.heartbeatRunning());
    QVERIFY(linkOpen());
}

enum Cause {
    ModelRefusedTwice,   // two refusing model answers in one write
    LinkLostTwice,       // the device takes the link up again under the box, and loses it again
};

void TestE2EBoxes::boxCauseRepeated_data()
{
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("box");
    QTest::newRow("model refused") << int(ModelRefusedTwice) << kNoModel;
    QTest::newRow("link lost") << int(LinkLostTwice) << kLost;
}

// The cause of a box comes again while the box is up: the second one does
// what comes before its box, but shows none; the box that is up finishes the
// job when it is answered (the link closes at once after a refused model, a
// second after the answer when the link was lost).
void TestE2EBoxes::boxCauseRepeated()
{
    QFETCH(int, cause);
    QFETCH(QString, box);

    Rig rig;
    if (!rig.start())
        QSKIP("no pseudo-terminal for the fake device");
    const QByteArray refusal = bytes({0xF7, 0x01, 0x02});
    if (cause == LinkLostTwice) {
        rig.device.setAnswer(kLevelsOn, {});     // no level stream: every heartbeat tick finds the link lost
        rig.device.setAnswer(kDisconnect, {});   // the device keeps its end up
    }
    QVERIFY(rig.connectFully());

    BoxCounter counter;
    Dispatched refusals(rig.w, [refusal](const QByteArray &p) { return p == refusal; });
    auto secondCause = [&] {
        return cause == ModelRefusedTwice ? refusals.count == 2 : rig.device.countPayload(kDisconnect) == 2;
    };
    QPointer<QMessageBox> first;
    rig.boxes.onShown = [&](QMessageBox *shown) {
        if (shown->text() != box || first)
            return;
        first = shown;
        if (cause == LinkLostTwice)
            rig.device.sendFrame(bytes({0xF1, 0xF0, 0x7F}));   // connected again: the set is fetched once more
    };
    rig.boxes.keepOpen = [&](QMessageBox *shown) { return shown == first && !secondCause(); };
    QElapsedTimer sinceAnswer;
    bool openAtAnswer = false;
    rig.boxes.onAnswered = [&](const QString &text) {
        if (text != box || sinceAnswer.isValid())
            return;
        sinceAnswer.start();
        openAtAnswer = linkOpen();
    };

    if (cause == ModelRefusedTwice)
        rig.device.sendRaw(FakeDevice::encodeFrame(201, refusal) + FakeDevice::encodeFrame(202, refusal));

    QTRY_COMPARE_WITH_TIMEOUT(rig.boxes.count(box), 1, 15000);
    QVERIFY(secondCause());       // it came while the box was up
    QCOMPARE(counter.most, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!linkOpen(), 4000);
    if (cause == LinkLostTwice) {
        QVERIFY(openAtAnswer);
        QVERIFY(sinceAnswer.elapsed() >= 900);
    }
    verifyDisconnectedLook(rig);
    QCoreApplication::processEvents();
    QCOMPARE(rig.boxes.count(box), 1);
    QCOMPARE(counter.most, 1);
}

QTEST_MAIN(TestE2EBoxes)
#include "tst_e2e_boxes.moc"
