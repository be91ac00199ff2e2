// Checks the leak check itself: a program that runs a window's event loop
// (so Qt, the platform plugin and fontconfig allocate what they keep until
// exit) and loses an object of its own. The sanitizer must report the lost
// object, and only it: the library suppressions must not hide it.

#include <QApplication>
#include <QByteArray>
#include <QTimer>
#include <QWidget>

namespace {
// Allocates an object and forgets it.
void loseOne()
{
    auto *lost = new QByteArray(1234, 'x');
    lost->append('y');
    lost = nullptr;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(200, 100);
    window.show();
    QTimer::singleShot(0, &app, [&app] {
        loseOne();
        app.quit();
    });
    return app.exec();
}
