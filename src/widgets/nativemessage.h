#ifndef NATIVEMESSAGE_H
#define NATIVEMESSAGE_H

// The desktop window messages that a widget's native-event hook receives on
// the desktop the panel was first written for. The panel declares the little
// it reads of them itself, so the hooks build and can be driven on every
// platform; other window systems deliver events of another type, which the
// hooks leave to Qt.

#include <QByteArray>
#include <QPoint>
#include <QtGlobal>

namespace NativeMessage {

// The event type that Qt hands to nativeEvent together with such a message.
inline QByteArray eventType()
{
    return QByteArrayLiteral("windows_generic_MSG");
}

// Message number of the hit test: the window system asks which part of the
// window lies under a screen point (answers: CFramelessWindow::HitCode).
constexpr quint32 HitTest = 0x84;

// The leading fields of a message, laid out as the window system passes them;
// the hooks read no further.
struct Message {
    void *window = nullptr;
    quint32 message = 0;
    quintptr wParam = 0;
    qintptr lParam = 0;
};

// The screen point packed into a hit test's lParam: x in the low 16 bits and y
// in the next 16, each a signed 16-bit number (points left of or above the
// primary screen are negative).
inline QPoint pointOf(qintptr lParam)
{
    const auto bits = static_cast<quint32>(static_cast<quintptr>(lParam));
    return QPoint(static_cast<qint16>(bits & 0xFFFFu), static_cast<qint16>((bits >> 16) & 0xFFFFu));
}

inline qintptr packPoint(int x, int y)
{
    const quint32 bits = (static_cast<quint32>(static_cast<quint16>(y)) << 16) | static_cast<quint16>(x);
    return static_cast<qintptr>(bits);
}

} // namespace NativeMessage

#endif // NATIVEMESSAGE_H
