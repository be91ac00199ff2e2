// The program's debug lines: off by default in every layer (store, link,
// widgets, window), so the hot paths (frames built, bytes received, device
// frames dispatched, preset sections applied) neither print nor format
// anything; switched on the usual Qt way, the same paths log again.

#include "alldata.h"
#include "communicationthread.h"
#include "mainwindow.h"
#include "storelog.h"
#include "widgetslog.h"
#include "windowlog.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QMap>
#include <QtTest>

namespace {

// Debug lines seen, by category name.
QMap<QString, int> g_lines;

void countingHandler(QtMsgType type, const QMessageLogContext &context, const QString &)
{
    if (type == QtDebugMsg)
        ++g_lines[QString::fromLatin1(context.category ? context.category : "")];
}

// Counts how often it is formatted into a debug line.
struct Probe
{
    static int formatted;
};
int Probe::formatted = 0;

QDebug operator<<(QDebug d, const Probe &)
{
    ++Probe::formatted;
    return d << "probe";
}

QByteArray deviceFrame(quint8 seq, const QByteArray &payload)
{
    QByteArray f = QByteArray::fromHex("C56735313130");
    f.append(char(seq));
    const int length = payload.size() + 1;
    f.append(char(length >> 8)).append(char(length & 0xFF));
    f.append(payload);
    quint8 sum = 0;
    for (char c : payload)
        sum = quint8(sum + quint8(c));
    return f.append(char(sum));
}

} // namespace

class TestLogging : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void categories_data();
    void categories();
    void hotPaths_data();
    void hotPaths();

private:
    // Runs the program's paths that log once per item.
    void runHotPaths();
    MainWindow *window = nullptr;
    QtMessageHandler previous = nullptr;
};

void TestLogging::init()
{
    QLoggingCategory::setFilterRules(QString());
    g_lines.clear();
    Probe::formatted = 0;
    previous = qInstallMessageHandler(countingHandler);
}

void TestLogging::cleanup()
{
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
}

void TestLogging::categories_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("on");
    QTest::newRow("default") << QString() << false;
    QTest::newRow("switched on") << QStringLiteral("panel.*.debug=true") << true;
}

// With the categories off a line's arguments are never formatted.
void TestLogging::categories()
{
    QFETCH(QString, rules);
    QFETCH(bool, on);
    QLoggingCategory::setFilterRules(rules);

    const QLoggingCategory *cats[] = {&lcStore(), &lcLink(), &lcLinkPoll(), &lcWidgets(), &lcWindow()};
    for (const QLoggingCategory *c : cats) {
        QCOMPARE(c->isDebugEnabled(), on);
        QVERIFY2(c->isWarningEnabled(), c->categoryName());
        qCDebug((*c)) << Probe();
    }
    QCOMPARE(Probe::formatted, on ? 5 : 0);
    QCOMPARE(g_lines.value(QStringLiteral("panel.store")), on ? 1 : 0);
    QCOMPARE(g_lines.value(QStringLiteral("panel.window")), on ? 1 : 0);
}

void TestLogging::runHotPaths()
{
    // Store: a command frame built (its payload is logged as hex text) and a
    // preset section applied.
    AllData::BuildFrame(AllData::NextSeq(), AllData::CMD_GAIN, 1);
    AllData::outputParams[0].route[0] = 1;
    QByteArray preset = AllData::GetPresetData();
    AllData::SetPresetData(preset);

    // Link: device frames and acknowledgements cut out of received bytes.
    CommunicationThread worker;
    QByteArray rx = deviceFrame(3, QByteArray::fromHex("F70101")) + QByteArray::fromHex("65824807");
    worker.parseBuffer(rx);
    worker.shutdown(0);

    // Window: a device frame dispatched into the view.
    window->CommunicationData(QByteArray::fromHex("F70101"));
}

void TestLogging::hotPaths_data()
{
    categories_data();
}

void TestLogging::hotPaths()
{
    QFETCH(QString, rules);
    QFETCH(bool, on);
    if (!window) {
        window = new MainWindow;
        connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
    }
    QLoggingCategory::setFilterRules(rules);
    g_lines.clear();

    runHotPaths();

    int total = 0;
    for (int n : qAsConst(g_lines))
        total += n;
    if (!on) {
        QVERIFY2(total == 0, qPrintable(QStringLiteral("debug lines with the default rules: %1")
                                            .arg(QStringList(g_lines.keys()).join(QLatin1Char(' ')))));
        return;
    }
    QVERIFY(g_lines.value(QStringLiteral("panel.store")) > 0);
    QVERIFY(g_lines.value(QStringLiteral("panel.link")) > 0);
    QVERIFY(g_lines.value(QStringLiteral("panel.window")) > 0);
}

QTEST_MAIN(TestLogging)
#include "tst_logging.moc"
