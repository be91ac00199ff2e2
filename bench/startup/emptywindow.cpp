// The empty window bench_startup measures the panel against: a 1152×790
// QWidget, with the two application attributes the panel's entry sets.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1152, 790);
    window.show();
    return app.exec();
}
