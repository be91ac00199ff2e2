// Figures of the equaliser page inside the real main window, at the window's
// size (1152 x 790), with the send path open. Prints; asserts nothing.
//
//   1. A band-gain slider move: from the new slider value to the band's frame
//      queued and the window repainted (the graph's curves computed and
//      painted, the slider and the dB field drawn). Target: median <= 2 ms,
//      so a drag keeps up with a 60 Hz pointer with room to spare.
//   2. A channel load of a full nine-band channel (record -> every control
//      and the graph, then the window repainted). Target: median <= 10 ms.
//   3. The page opened from the main page: input A's button clicked, the
//      channel loaded, the page shown and the window repainted. No target;
//      it must not grow.
//
//   bench_eqwindow [runs] [move|load|open]    (default 500 runs, all three;
//                                            one of them alone for a profiler)
//
// Runs on the offscreen platform unless another is chosen, with the program's
// default logging.

#include "eqwindowrig.h"

#include "cs_slider.h"

#include <QtGlobal>

using namespace EqBench;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(10, atoi(argv[1])) : 500;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    auto wanted = [&](const char *what) { return only.isEmpty() || only == QLatin1String(what); };

    Rig rig;
    AllData::inputParams[0].eq = fullChannel(0);
    rig.page->loadChannel(AllData::inputParams[0].eq, QStringLiteral("INPUT A"));
    QApplication::processEvents();
    std::printf("equaliser page %dx%d (graph %dx%d), input A, %d runs, dpr %.1f\n", rig.w.width(), rig.w.height(),
                rig.graph->width(), rig.graph->height(), runs, rig.page->devicePixelRatioF());

    // Counted after the main window's write-data slot has run.
    int emitted = 0;
    QByteArray lastFrame;
    QObject::connect(rig.page, &WindowEQ::CommunicationWrite, [&](const QByteArray &, const QByteArray &frame) {
        ++emitted;
        lastFrame = frame;
    });
    auto *slider = rig.page->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_DB5"));
    Figures move;
    if (wanted("move")) {
        move = measure(runs, [&](int i) {
            slider->setValue(60 + (i % 2 ? 90 : 30) + i % 17);
            QApplication::processEvents();
        });
        print("band-gain slider move -> frame queued + repaint", move);
        std::printf("  frames emitted: %d for %d moves; the last one queued: %s\n", emitted, runs,
                    lastQueuedFrame() == lastFrame ? "yes" : "NO");
        std::printf("target: slider move median <= 2000 us -> %s\n", move.median <= 2000.0 ? "met" : "NOT met");
        clearQueue();
    }

    if (wanted("load")) {
        const Figures load = measure(runs, [&](int i) {
            rig.page->loadChannel(fullChannel(i % 5), QStringLiteral("INPUT A"));
            QApplication::processEvents();
        });
        print("channel load (9 bands) + repaint", load);
        std::printf("target: channel load median <= 10000 us -> %s\n", load.median <= 10000.0 ? "met" : "NOT met");
    }
    if (!wanted("open"))
        return 0;

    auto *eqButton = rig.w.findChild<QAbstractButton *>(QStringLiteral("toolButton_PEQ1"));
    const Figures open = measure(std::max(10, runs / 5), [&](int) {
        eqButton->click();
        QApplication::processEvents();
    }, [&] {
        rig.w.onButtonClickedEQ(100);   // back to the main page, untimed
        QApplication::processEvents();
    });
    print("page opened from the main page + repaint", open);
    return 0;
}
