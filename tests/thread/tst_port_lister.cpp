// The port list of the connect button and the firmware updater.

#include "communicationthread.h"
#include "serialportlister.h"

#include <QtTest>

namespace {
// Test double whose ports() returns whatever is in list at each call, so a test can change that
// list after installing it.
struct FixedLister : SerialPortLister
{
    QList<PortEntry> list;
    QList<PortEntry> ports() const override { return list; }
};
} // namespace

class TestPortLister : public QObject
{
    Q_OBJECT
private slots:
    void describe_data();
    void describe();
    void filters();
};

void TestPortLister::describe_data()
{
    QTest::addColumn<QString>("qtDescription");
    QTest::addColumn<bool>("hasVendor");
    QTest::addColumn<int>("vendor");
    QTest::addColumn<QString>("expected");

#ifdef Q_OS_LINUX
    // These rows exist only on Linux; there, vendor 0x1A86 is expected to give the CH340 text with
    // the port name in brackets, with or without Qt's own description.
    QTest::newRow("CH340 from udev") << "USB2.0-Serial" << true << 0x1A86 << "USB-SERIAL CH340 (ttyUSB0)";
    QTest::newRow("CH340 without udev text") << "" << true << 0x1A86 << "USB-SERIAL CH340 (ttyUSB0)";
#endif
    QTest::newRow("already says CH340") << "USB-SERIAL CH340" << true << 0x1A86 << "USB-SERIAL CH340";
    QTest::newRow("other vendor") << "FT232R USB UART" << true << 0x0403 << "FT232R USB UART";
    QTest::newRow("no vendor") << "ttyS0 Port" << false << 0 << "ttyS0 Port";
}

void TestPortLister::describe()
{
    QFETCH(QString, qtDescription);
    QFETCH(bool, hasVendor);
    QFETCH(int, vendor);
    QFETCH(QString, expected);
    // The port name is fixed at ttyUSB0, which is why the Linux rows end in "(ttyUSB0)".
    QCOMPARE(SerialPortLister::describe(QStringLiteral("ttyUSB0"), qtDescription, hasVendor, quint16(vendor)),
             expected);
}

void TestPortLister::filters()
{
    FixedLister fixed;
    fixed.list = {{"ttyS0", "Serial Port"},
                  {"ttyUSB0", "USB-SERIAL CH340 (ttyUSB0)"},
                  {"ttyACM0", "usb-serial ch340 port"},       // wrong case: neither
                  {"ttyUSB1", "FT232R USB UART"},
                  {"ttyUSB2", "USB-SERIAL CH340 (ttyUSB2)"}};
    SerialPortLister *system = SerialPortLister::instance();
    // Keep the current lister so the end of the test can check that it comes back.
    SerialPortLister::setInstance(&fixed);

    // The lowercase ch340 and FT232R entries are left out; the updater takes the last CH340 entry
    // in the list, ttyUSB2.
    QCOMPARE(panelPortNames(), (QStringList{"ttyS0", "ttyUSB0", "ttyUSB2"}));
    QCOMPARE(updaterPortName(), QStringLiteral("ttyUSB2"));

    CommunicationThread worker;
    // The worker's scan must agree with panelPortNames through the same installed lister.
    worker.scanPorts();
    QCOMPARE(worker.scannedPorts(), panelPortNames());

    // ports() reads list afresh, so clearing it empties both results.
    fixed.list.clear();
    QVERIFY(panelPortNames().isEmpty());
    QVERIFY(updaterPortName().isEmpty());

    // fixed is a local, so it must not stay installed; nullptr is expected to reinstate the saved
    // lister.
    SerialPortLister::setInstance(nullptr);
    QCOMPARE(SerialPortLister::instance(), system);
}

QTEST_GUILESS_MAIN(TestPortLister)
#include "tst_port_lister.moc"
