#ifndef EQWINDOWRIG_H
#define EQWINDOWRIG_H

// Timing helpers, and the real main window with the equaliser page of input A on show, at the
// window's size, and the send path open without a port: every frame the page
// emits is queued by the main window's write-data slot as on a live link
// (the link worker has no port and sends nothing). For the benchmarks.

#include "alldata.h"
#include "dpeqdrawview.h"
#include "linkqueues.h"
#include "mainwindow.h"
#include "windoweq.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace EqBench {

struct Figures {
    double median, p10, p90, p99, max;
};

// Runs `step` `runs` times, each after an untimed `prepare`; microseconds per
// run.
template <typename F, typename P>
Figures measure(int runs, F step, P prepare)
{
    std::vector<double> us;
    us.reserve(size_t(runs));
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        prepare();
        t.start();
        step(i);
        us.push_back(t.nsecsElapsed() / 1000.0);
    }
    std::sort(us.begin(), us.end());
    const size_t n = us.size();
    return {us[n / 2], us[n / 10], us[n * 9 / 10], us[std::min(n - 1, n * 99 / 100)], us.back()};
}

template <typename F>
Figures measure(int runs, F step)
{
    return measure(runs, step, [] {});
}

inline void print(const char *what, const Figures &f)
{
    std::printf("%-50s median %8.1f us   p10 %8.1f   p90 %8.1f   p99 %8.1f   max %8.1f\n", what, f.median, f.p10,
                f.p90, f.p99, f.max);
}

inline QByteArray lastQueuedFrame()
{
    QMutexLocker lock(&queueMutex);
    return sendQueue.isEmpty() ? QByteArray() : sendQueue.last();
}

inline void clearQueue()
{
    QMutexLocker lock(&queueMutex);
    sendQueue.clear();
    ackQueue.clear();
}

// A full channel of input A: both cuts on, the nine bands spread an octave
// apart at -6..+6 dB (seed shifts the values a little).
inline EQ_Param fullChannel(int seed)
{
    EQ_Param eq = AllData::inputParams[0].eq;
    eq.lowCut = 40 + seed;
    eq.highCut = 16000 - seed;
    eq.lowCutType = 4;
    eq.highCutType = 6;
    eq.eqSwitch = 127;
    for (int b = 0; b < 9; ++b) {
        eq.gain[b] = 60 + 15 * b + seed % 7;
        eq.q[b] = 5 + 7 * b;
        eq.freq[b] = 40 << b;
        eq.type[b] = quint8(b == 0 ? 1 : b == 8 ? 2 : 0);
    }
    return eq;
}

class Rig
{
public:
    MainWindow w;
    WindowEQ *page = nullptr;
    DPeqDrawView *graph = nullptr;

    Rig()
    {
        w.resize(1152, 790);
        w.show();
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        w.findChild<QAbstractButton *>(QStringLiteral("toolButton_PEQ1"))->click();
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        page = w.findChild<WindowEQ *>();
        graph = page->findChild<DPeqDrawView *>(QStringLiteral("ViewEQ"));
        QMutexLocker lock(&queueMutex);
        linkConnected = true;
    }

    ~Rig()
    {
        QMutexLocker lock(&queueMutex);
        linkConnected = false;
        sendQueue.clear();
        ackQueue.clear();
    }

    // Where the graph draws the marker of a band at f Hz and g dB (the page's
    // margins 20, 40, 20, 20 and 20..20000 Hz; the gain axis +15..-36 dB).
    QPoint markerAt(double f, double g) const
    {
        const double x = 40 + std::log(f / 20.0) / std::log(1000.0) * (graph->width() - 60);
        const double y = 20 + (15.0 - g) * (graph->height() - 40) / 51.0;
        return QPoint(int(std::lround(x)), int(std::lround(y)));
    }
};

} // namespace EqBench

#endif // EQWINDOWRIG_H
