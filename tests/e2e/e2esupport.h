#ifndef E2ESUPPORT_H
#define E2ESUPPORT_H

// Shared helpers of the end-to-end tests: the real MainWindow talks to the fake
// device over a pseudo-terminal.
//
//   - MainWindowTestAccess: the window's private state (a friend of MainWindow);
//   - TestPorts: the port list the connect button sees;
//   - BoxWatcher: reads and answers every modal message box from the event
//     loop, so the code under test never blocks;
//   - a 500-byte parameter block with a distinct value in every field the
//     tests look at, and small byte helpers.

#include "alldata.h"
#include "apptestsupport.h"
#include "dlevelbar.h"
#include "communicationthread.h"
#include "fakedevice.h"
#include "linkqueues.h"
#include "mainwindow.h"
#include "serialportlister.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <functional>
#include <initializer_list>


namespace E2E {

inline QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

inline int code(int index)
{
    return AllData::CommandCode(index);
}

inline bool linkOpen()
{
    QMutexLocker lock(&queueMutex);
    return linkConnected.load();
}

inline bool queueEmpty()
{
    QMutexLocker lock(&queueMutex);
    return sendQueue.isEmpty();
}

inline int queuedFrames()
{
    QMutexLocker lock(&queueMutex);
    return sendQueue.size();
}

// The connect button's view of the host's serial ports.
class TestPorts : public SerialPortLister
{
public:
    QList<PortEntry> list;
    QList<PortEntry> ports() const override { return list; }
};

// Polls for a visible message box every few milliseconds, records its text
// and answers it with its default button (else OK, else its first button).
// onShown runs once per box before it is answered, onAnswered right after the
// answer (the box's own event loop has not returned yet); holdMs keeps each
// box up that long first, keepOpen as long as it holds.
class BoxWatcher
{
public:
    explicit BoxWatcher(int intervalMs = 5)
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
        timer.start(intervalMs);
    }

    QStringList texts;
    std::function<void(QMessageBox *)> onShown;
    // Called with the text of the box just answered.
    std::function<void(const QString &)> onAnswered;
    int holdMs = 0;
    // While it returns true the box stays up (for at most 5 s).
    std::function<bool(QMessageBox *)> keepOpen;

    int count(const QString &text) const { return texts.count(text); }

private:
    static QMessageBox *visibleBox()
    {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            if (box->isVisible())
                return box;
        }
        const auto tops = QApplication::topLevelWidgets();
        for (QWidget *w : tops) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (box && box->isVisible())
                return box;
        }
        return nullptr;
    }

    void poll()
    {
        QMessageBox *box = visibleBox();
        if (!box || box == answered)
            return;
        if (box != current) {
            current = box;
            shownFor.start();
            if (onShown)
                onShown(box);
        }
        if (holdMs > 0 && shownFor.elapsed() < holdMs)
            return;
        if (keepOpen && shownFor.elapsed() < 5000 && keepOpen(box))
            return;
        const QString text = box->text();
        texts << text;
        answered = box;
        QAbstractButton *b = box->defaultButton();
        if (!b)
            b = box->button(QMessageBox::Ok);
        if (!b && !box->buttons().isEmpty())
            b = box->buttons().first();
        if (b)
            b->click();
        else
            box->reject();
        if (onAnswered)
            onAnswered(text);
    }

    QTimer timer;
    QPointer<QMessageBox> current;
    QPointer<QMessageBox> answered;
    QElapsedTimer shownFor;
};

// Byte offsets in the 500-byte parameter block.
constexpr int inputAt(int i) { return i * AllData::inputBlockSize; }
constexpr int outputAt(int o) { return 4 * AllData::inputBlockSize + o * AllData::outputBlockSize; }

inline void put16(QByteArray &b, int at, int v)
{
    b[at] = char((v >> 8) & 0xFF);
    b[at + 1] = char(v & 0xFF);
}

// Channel block head shared by inputs and outputs: gain, mute, equaliser.
inline void putHead(QByteArray &b, int at, int gain, int mute, int seed)
{
    b[at] = char(gain);
    b[at + 1] = char(mute);
    put16(b, at + 2, 30 + seed);          // low cut
    put16(b, at + 4, 18000 + seed);       // high cut
    b[at + 6] = char(2);                  // low-cut type
    b[at + 7] = char(3);                  // high-cut type
    b[at + 8] = char(127);                // switch
    for (int k = 0; k < 9; ++k) {
        b[at + 9 + k] = char(100 + k + seed);      // band gains
        b[at + 18 + k] = char(10 + k);             // Q
        put16(b, at + 27 + 2 * k, 100 * (k + 1) + seed);
        b[at + 45 + k] = char(k % 3);              // band types
    }
}

// Inputs A..D: gain 40..43, input C muted, gate 10/20/30/1, phase 0,1,0,1.
// Outputs 1..4: gain 60..63, output 2 muted, compressor 45/50/60/70 on,
// delay 123..126, phase 1, output o fed by input o.
inline QByteArray parameterBlock()
{
    QByteArray b(AllData::fullBlockSize, '\0');
    for (int i = 0; i < 4; ++i) {
        const int at = inputAt(i);
        putHead(b, at, 40 + i, i == 2 ? 1 : 0, i);
        b[at + 54] = char(10);
        b[at + 55] = char(20);
        b[at + 56] = char(30);
        b[at + 57] = char(1);
        b[at + 58] = char(i % 2);
    }
    for (int o = 0; o < 4; ++o) {
        const int at = outputAt(o);
        putHead(b, at, 60 + o, o == 1 ? 1 : 0, 10 + o);
        b[at + 54] = char(45);
        b[at + 55] = char(50);
        b[at + 56] = char(60);
        b[at + 57] = char(70);
        b[at + 58] = char(1);
        put16(b, at + 59, 123 + o);
        b[at + 61] = char(1);
        b[at + 62 + o] = char(1);
    }
    return b;
}

// One channel's equaliser as the device sends it after F2: 09, channel, 00,
// gains, Q values, frequencies (16-bit), band types.
inline QByteArray channelEqPayload(int channel, int seed)
{
    QByteArray p = bytes({0xF2, 0x09, channel, 0x00});
    for (int k = 0; k < 9; ++k)
        p.append(char(110 + k + seed));
    for (int k = 0; k < 9; ++k)
        p.append(char(20 + k));
    for (int k = 0; k < 9; ++k) {
        const int f = 1000 * (k + 1) + seed;
        p.append(char((f >> 8) & 0xFF));
        p.append(char(f & 0xFF));
    }
    for (int k = 0; k < 9; ++k)
        p.append(char((k + 1) % 3));
    return p;
}

// The process-wide state a window touches, cleared between cases; each link
// numbers its frames from 1 again.
inline void resetProcessState()
{
    AppTest::resetProcessState();
    AllData::seqCounter = 0;
}

// One window, one fake device behind the only listed port, one box watcher.
// The window is created by start(); everything is torn down in reverse.
class Rig
{
public:
    FakeDevice device;
    TestPorts ports;
    BoxWatcher boxes;
    MainWindow *w = nullptr;

    Rig() = default;
    Rig(const Rig &) = delete;
    Rig &operator=(const Rig &) = delete;

    ~Rig()
    {
        delete w;
        SerialPortLister::setInstance(nullptr);
        resetProcessState();
    }

    // False when no pseudo-terminal could be had.
    bool start()
    {
        if (!device.start())
            return false;
        ports.list = {{device.portName(), QStringLiteral("USB-SERIAL CH340 (pts)")}};
        SerialPortLister::setInstance(&ports);
        resetProcessState();
        w = new MainWindow;
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            return false;
        // Sequence numbers of this link start at 1.
        AllData::seqCounter = 0;
        return true;
    }

    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return w->findChild<T *>(QString::fromLatin1(name));
    }

    QString text(const char *name) const
    {
        if (auto *b = child<QAbstractButton>(name))
            return b->text();
        if (auto *l = child<QLabel>(name))
            return l->text();
        return QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
    }

    bool connected() const { return MainWindowTestAccess::connected(w); }
    bool heartbeatRunning() const { return MainWindowTestAccess::heartbeatTimer(w)->isActive(); }

    // The connect button's slot, called directly: the window may still be
    // disabled by an earlier click.
    void pressConnect() { w->on_toolButton_connect_clicked(); }

    // A connect click that ends in the running state: parameter set loaded,
    // its box answered, heartbeat running.
    bool connectFully(int timeoutMs = 20000)
    {
        const int before = boxes.count(QStringLiteral("数据更新完成!"));
        pressConnect();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            if (boxes.count(QStringLiteral("数据更新完成!")) > before && heartbeatRunning() && connected())
                return true;
            QTest::qWait(10);
        }
        return false;
    }

    // Payloads the device received from index `from` on.
    QList<QByteArray> payloadsFrom(int from) const { return device.payloads().mid(from); }
};

// Texts and payloads that several end-to-end programs look for.
const QString kDataComplete = QStringLiteral("数据更新完成!");
const QString kLost = QStringLiteral("连接出错!");
const QByteArray kDisconnect = bytes({0xF0, 0x00});
const QByteArray kModelQuery = bytes({0xFF, 0xF7});
const QByteArray kLevelsOn = bytes({0xF5, 0x7F});

// Whether an icon shows the compiled-in image.
inline bool sameIcon(const QIcon &a, const QString &resource)
{
    return a.pixmap(24, 24).toImage() == QIcon(resource).pixmap(24, 24).toImage();
}

// The value of level meter widget_Level_<n> (1..8) of the rig's window.
inline int meter(const Rig &rig, int n)
{
    return rig.child<DLevelBar>(qPrintable(QStringLiteral("widget_Level_%1").arg(n)))->value();
}

// The look of the disconnected state: texts, flags, heartbeat, window enabled.
inline void verifyDisconnectedLook(const Rig &rig)
{
    QCOMPARE(rig.text("label_connectFlag"), QStringLiteral("(未连接)"));
    QCOMPARE(rig.text("toolButton_connect"), QStringLiteral("连接"));
    QVERIFY(!rig.connected());
    QVERIFY(!rig.heartbeatRunning());
    QVERIFY(rig.w->isEnabled());
}

} // namespace E2E

#endif // E2ESUPPORT_H
