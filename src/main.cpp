// Program entry: language, font and translator, then the main window.

#include "mainwindow.h"
#include "startup.h"

#include <QApplication>
#include <QIcon>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/new/prefix1/image/logo.png")));

    const int language = Startup::storedLanguage();
    Startup::applyApplicationFont();
    QTranslator *translator = Startup::createTranslator(&app, language);

    int result = 0;
    {
        MainWindow window;
        window.setTranslator(translator);
        Startup::showCentered(&window);
        result = app.exec();
        // The disconnect command queued by the exit question leaves the port
        // before the worker's thread stops.
        window.shutdownLink(1500);
    }
    return result;
}
