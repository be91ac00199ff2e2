// The second response chart at work: a typical nine-band set and a full set
// of 31 bands, each drawn, then a band dragged across the plot. Prints the
// median and the spread of a full redraw, of one drag step (values, curves
// and picture) and of a screen paint, and writes the last picture of each set
// as a PNG (a demonstration of the chart, which no window shows).
// Run: QT_QPA_PLATFORM=offscreen bench_chartview [folder for the pictures]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "chartview.h"

namespace {

class Probe : public Chartview
{
public:
    using Chartview::markerRects;
};

ChartParams bandSet(int count)
{
    ChartParams p{};
    for (int i = 0; i < count; ++i) {
        p.freq[i] = 25.0f * std::pow(1000.0f, (i + 0.5f) / count);
        p.gain[i] = 9.0f * std::sin(i * 1.3f);
        p.q[i] = 1.0f + (i % 4);
    }
    p.type[0] = p.type[4] = Chartview::ShelfType;
    p.lowCutFreq = 40;
    p.lowCutType = 7;
    p.highCutFreq = 15000;
    p.highCutType = 9;
    p.bandCount = count;
    return p;
}

// Median, tenth and ninetieth percentile of `runs` calls, in microseconds.
template <typename Step>
void report(const char *what, int runs, Step step)
{
    std::vector<double> us(size_t(runs), 0.0);
    QElapsedTimer clock;
    for (int i = 0; i < runs; ++i) {
        clock.start();
        step(i);
        us[size_t(i)] = clock.nsecsElapsed() / 1000.0;
    }
    std::sort(us.begin(), us.end());
    std::printf("  %-34s median %8.1f us  (p10 %8.1f, p90 %8.1f)\n", what, us[us.size() / 2], us[us.size() / 10],
                us[us.size() * 9 / 10]);
}

void mouse(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    const int runs = 200;

    Probe chart;  // 670 x 210, its own size
    chart.show();
    app.processEvents();

    for (int count : {9, 31}) {
        std::printf("chart %dx%d, %d bands, both cuts, %d runs\n", chart.width(), chart.height(), count, runs);
        const ChartParams set = bandSet(count);
        report("full redraw (setParams)", runs, [&](int) { chart.setParams(set); });

        // Press on the middle band, then drag it to and fro across the plot.
        const QPoint at = chart.markerRects[count / 2].center().toPoint();
        mouse(&chart, QEvent::MouseButtonPress, at, Qt::LeftButton);
        report("drag step", runs, [&](int i) {
            mouse(&chart, QEvent::MouseMove, at + QPoint((i % 61) - 30, (i % 23) - 11), Qt::LeftButton);
        });
        mouse(&chart, QEvent::MouseButtonRelease, at, Qt::NoButton);
        report("screen paint (copy of the picture)", runs, [&](int) { chart.repaint(); });

        const QString file = folder + QStringLiteral("/chartview-%1-bands.png").arg(count);
        std::printf("  picture: %s%s\n", qPrintable(file), chart.grab().save(file) ? "" : " (not written)");
    }
    return 0;
}
