#ifndef SERIALPORTLISTER_H
#define SERIALPORTLISTER_H

// Lists the host's serial ports for the connect button and the firmware
// updater, which pick ports by description ("CH340" or "Port").
//
// On Linux the descriptions come from udev, and a CH340 USB serial adapter
// (USB vendor 1A86) is not described as "CH340" there; such a port gets the
// description "USB-SERIAL CH340 (<name>)", as the adapter's Windows driver
// names it. Other ports keep Qt's description.
//
// Tests replace the process-wide lister with their own subclass:
//     struct Fake : SerialPortLister { QList<PortEntry> ports() const override {...} };
//     Fake fake; SerialPortLister::setInstance(&fake); ... setInstance(nullptr);

#include <QList>
#include <QString>
#include <QStringList>

struct PortEntry
{
    QString name;          // as QSerialPort::setPortName takes it, e.g. "ttyUSB0"
    QString description;

    bool operator==(const PortEntry &o) const { return name == o.name && description == o.description; }
};

class SerialPortLister
{
public:
    virtual ~SerialPortLister();

    // The host's ports in the order the system lists them.
    virtual QList<PortEntry> ports() const;

    // Names, in listing order, of the ports whose description contains any of
    // the needles (case-sensitive).
    QStringList namesContaining(const QStringList &needles) const;

    // The description a port is shown with: qtDescription, or on Linux for a
    // port of USB vendor 1A86 that does not say so, "USB-SERIAL CH340 (name)".
    static QString describe(const QString &name, const QString &qtDescription,
                            bool hasVendorId, quint16 vendorId);

    // The process-wide lister: the one set last, or the system's. Not owned;
    // setInstance(nullptr) restores the system's. Set it from the GUI thread
    // while nothing lists ports.
    static SerialPortLister *instance();
    static void setInstance(SerialPortLister *lister);
};

// The filters of the connect button and the firmware updater.
QStringList panelPortNames();        // "CH340" or "Port", listing order
QString updaterPortName();           // the last port with "CH340"; empty if none

#endif // SERIALPORTLISTER_H
