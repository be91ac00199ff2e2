// The noise-gate page's frames reach the device through the main window's send
// path: a burst of gate changes made faster than the device acknowledges, so
// that waiting frames give way to newer ones, still delivers the last value of
// every gate parameter (threshold, attack and release of one input are three
// parameters), on the changed input and on the inputs linked to it.

#include "e2esupport.h"

#include "gatewindows.h"

#include <QSlider>
#include <QToolButton>

#include <memory>

using namespace E2E;
using Groups = QMap<int, QList<int>>;
Q_DECLARE_METATYPE(Groups)

class TestGateLink : public QObject
{
    Q_OBJECT

private:
    Rig *rig = nullptr;

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        rig = new Rig;
        if (!rig->start())
            QSKIP("no pseudo-terminal for the fake device");
        rig->device.setFullData(parameterBlock(), 0, 1);
        QVERIFY(rig->connectFully());
    }
    void cleanupTestCase()
    {
        delete rig;
        rig = nullptr;
    }

    void burstArrives_data()
    {
        QTest::addColumn<Groups>("groups");
        QTest::addColumn<QStringList>("moves");   // "slider=value" or "switch button", in order
        QTest::addColumn<QByteArrayList>("last");  // the last frame the device gets for each parameter

        QTest::newRow("threshold then attack at once")
            << Groups{} << QStringList{"horizontalSlider_threshold=40", "horizontalSlider_attck=9"}
            << QByteArrayList{bytes({0x0D, 0, 1, 40}), bytes({0x0D, 0, 2, 9})};
        QTest::newRow("three values of A while the queue is full")
            << Groups{}
            << QStringList{"horizontalSlider_threshold=1", "horizontalSlider_threshold=2",
                           "horizontalSlider_threshold=3", "horizontalSlider_threshold=4",
                           "horizontalSlider_attck=9",       "horizontalSlider_Release=12",
                           "horizontalSlider_thresholdB=7",  "horizontalSlider_threshold=6",
                           "toolButton_gateSwitchA"}
            << QByteArrayList{bytes({0x0D, 0, 1, 6}), bytes({0x0D, 0, 2, 9}), bytes({0x0D, 0, 4, 12}),
                              bytes({0x0D, 1, 1, 7}), bytes({0x0C, 0, 1})};
        QTest::newRow("A linked with C")
            << Groups{{0, {0, 2}}}
            << QStringList{"horizontalSlider_threshold=20", "horizontalSlider_threshold=21",
                           "horizontalSlider_attck=30", "horizontalSlider_ReleaseC=50"}
            << QByteArrayList{bytes({0x0D, 0, 1, 21}), bytes({0x0D, 2, 1, 21}), bytes({0x0D, 0, 2, 30}),
                              bytes({0x0D, 2, 2, 30}), bytes({0x0D, 2, 4, 50}), bytes({0x0D, 0, 4, 50})};
    }
    void burstArrives()
    {
        QFETCH(Groups, groups);
        QFETCH(QStringList, moves);
        QFETCH(QByteArrayList, last);

        gateWindows page;
        connect(&page, &gateWindows::CommunicationWrite, rig->w, &MainWindow::WriteData);
        for (QList<int> &g : AllData::linkGroups)
            g.clear();
        for (auto it = groups.cbegin(); it != groups.cend(); ++it)
            AllData::linkGroups[it.key()] = it.value();
        // The device takes its time, so the frames of the burst wait in the queue.
        rig->device.setAckDelay(30);
        const int mark = rig->device.payloads().size();

        // One burst, without returning to the event loop in between.
        for (const QString &move : moves) {
            const QStringList parts = move.split(QLatin1Char('='));
            if (parts.size() == 2)
                page.findChild<QSlider *>(parts.at(0))->setValue(parts.at(1).toInt());
            else
                page.findChild<QToolButton *>(move)->click();
        }
        QTRY_VERIFY_WITH_TIMEOUT(queueEmpty(), 10000);
        rig->device.setAckDelay(0);
        for (QList<int> &g : AllData::linkGroups)
            g.clear();

        QList<QByteArray> lastByKey;
        QList<QByteArray> keys;
        for (const QByteArray &p : rig->payloadsFrom(mark)) {
            if (p.at(0) != char(0x0D) && p.at(0) != char(0x0C))
                continue;
            const QByteArray key = p.left(p.at(0) == char(0x0D) ? 3 : 2);
            const int at = keys.indexOf(key);
            if (at < 0) {
                keys << key;
                lastByKey << p;
            } else {
                lastByKey[at] = p;
            }
        }
        QCOMPARE(lastByKey.size(), last.size());
        for (const QByteArray &p : last)
            QVERIFY2(lastByKey.contains(p), p.toHex(' ').constData());
    }
};

QTEST_MAIN(TestGateLink)
#include "tst_gate_link.moc"
