/*
 * Lists the host's serial ports through QSerialPortInfo, rewriting descriptions on Linux for ports
 * of vendor 1A86, and filters them by description substrings. A replaceable process-wide lister
 * lets tests supply their own port list, and the two free functions apply the connect-button and
 * updater filters through it.
 */
#include "serialportlister.h"

#include <QSerialPortInfo>

#include <atomic>

namespace {
constexpr quint16 kCh340VendorId = 0x1A86;
// Null means instance() returns the built-in system lister.
std::atomic<SerialPortLister *> customLister{nullptr};
} // namespace

SerialPortLister::~SerialPortLister() = default;

QList<PortEntry> SerialPortLister::ports() const
{
    QList<PortEntry> out;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos) {
        out.append({info.portName(),
                    describe(info.portName(), info.description(), info.hasVendorIdentifier(),
                             info.vendorIdentifier())});
    }
    return out;
}

QStringList SerialPortLister::namesContaining(const QStringList &needles) const
{
    QStringList names;
    const auto list = ports();
    for (const PortEntry &p : list) {
        for (const QString &needle : needles) {
            // The break appends a port only once even if it matches several needles: "USB-SERIAL
            // CH340 Port" matches both "CH340" and "Port" but yields one name.
            if (p.description.contains(needle, Qt::CaseSensitive)) {
                names.append(p.name);
                break;
            }
        }
    }
    return names;
}

QString SerialPortLister::describe(const QString &name, const QString &qtDescription,
                                   bool hasVendorId, quint16 vendorId)
{
#ifdef Q_OS_LINUX
    // A port whose description already contains "CH340" keeps Qt's text.
    if (hasVendorId && vendorId == kCh340VendorId && !qtDescription.contains(QLatin1String("CH340")))
        return QStringLiteral("USB-SERIAL CH340 (%1)").arg(name);
#else
    Q_UNUSED(name)
    Q_UNUSED(hasVendorId)
    Q_UNUSED(vendorId)
#endif
    return qtDescription;
}

SerialPortLister *SerialPortLister::instance()
{
    static SerialPortLister systemLister;
    SerialPortLister *custom = customLister.load();
    return custom ? custom : &systemLister;
}

void SerialPortLister::setInstance(SerialPortLister *lister)
{
    customLister.store(lister);
}

QStringList panelPortNames()
{
    return SerialPortLister::instance()->namesContaining({QStringLiteral("CH340"), QStringLiteral("Port")});
}

QString updaterPortName()
{
    const QStringList names = SerialPortLister::instance()->namesContaining({QStringLiteral("CH340")});
    // With ttyUSB0 and ttyUSB1 both matching, the updater takes ttyUSB1, the one listed later.
    return names.isEmpty() ? QString() : names.last();
}
