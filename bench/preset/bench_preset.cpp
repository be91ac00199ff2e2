// Preset load figures: the load path (identity lookup, then every section
// applied) over large files of three shapes, at 1, 2 and 4 MB. Prints; asserts
// nothing. Each size is loaded five times from a fresh copy; the median is what
// a load costs as the operator meets it, the best the cost without a first
// touch of fresh memory or a busy machine. Log lines of
// the store are counted and dropped, so the figures are the parse and store
// cost alone.
//
//   bench_preset [--log] [--reference]
//     --log         keep the normal log output (to stderr) and time it too
//     --reference   also time the section-by-section loop (TakeSection +
//                   ApplySection) at the same sizes, for comparison; takes minutes

#include "alldata.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

long long g_logLines = 0;

void countMessage(QtMsgType, const QMessageLogContext &, const QString &)
{
    ++g_logLines;
}

const QByteArray kMarker("\xF0\xF1\xF2", 3);

QByteArray identity()
{
    return kMarker + QByteArray("\xFF\x01\x01\x01", 4);
}

// Nothing but markers: an empty section every 3 bytes.
QByteArray bareMarkers(int bytes)
{
    QByteArray buf = identity();
    buf += kMarker.repeated(bytes / kMarker.size());
    return buf;
}

// A gain section every 12 bytes: the most sections a stored field costs.
QByteArray denseSections(int bytes)
{
    QByteArray buf = identity();
    const QByteArray gains = kMarker + QByteArray("\x01\x10\x11\x12\x13\x14\x15\x16\x17", 9);
    while (buf.size() < bytes)
        buf += gains;
    return buf;
}

// Whole preset files one behind the other (each route section logs 16 lines).
QByteArray presetFiles(int bytes)
{
    const QByteArray one = AllData::GetPresetData();
    QByteArray buf;
    buf.reserve(bytes + one.size());
    while (buf.size() < bytes)
        buf += one;
    return buf;
}

// Random bytes with a marker and a known id every 2 to 64 bytes.
QByteArray randomSections(int bytes)
{
    QRandomGenerator rng(4711);
    const QByteArray ids("\xFF\x01\x02\x0E\x18\x11\x05\x0D\x04", 9);
    QByteArray buf = identity();
    buf.reserve(bytes + 80);
    while (buf.size() < bytes) {
        buf += kMarker;
        buf += ids.at(int(rng.bounded(ids.size())));
        const int n = 2 + int(rng.bounded(63));
        for (int k = 0; k < n; ++k)
            buf += char(rng.bounded(256));
    }
    return buf;
}

// What the main window does with a loaded file.
double loadMs(QByteArray buf)
{
    QElapsedTimer t;
    t.start();
    AllData::FindSection(buf, 255);
    AllData::SetPresetData(buf);
    return t.nsecsElapsed() / 1e6;
}

double referenceMs(QByteArray buf)
{
    QElapsedTimer t;
    t.start();
    AllData::FindSection(buf, 255);
    while (buf.contains(kMarker)) {
        const QByteArray s = AllData::TakeSection(buf);
        if (!s.isEmpty())
            AllData::ApplySection(s);
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    bool reference = false;
    bool log = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--reference") == 0) {
            reference = true;
        } else if (std::strcmp(argv[i], "--log") == 0) {
            log = true;
        } else {
            std::fprintf(stderr, "usage: bench_preset [--log] [--reference]\n");
            return 2;
        }
    }
    // The program's own logging: its debug lines are off unless switched on.
    if (log)
        QLoggingCategory::setFilterRules(QStringLiteral("panel.*.debug=true"));
    else
        qInstallMessageHandler(countMessage);

    struct Shape {
        const char *name;
        QByteArray (*make)(int);
    };
    const Shape shapes[] = {
        {"markers only", bareMarkers},
        {"dense gain sections", denseSections},
        {"preset files back to back", presetFiles},
        {"random sections", randomSections},
    };
    const int sizesMb[] = {1, 2, 4};

    std::printf("preset load (FindSection 255 + SetPresetData)%s\n", log ? ", log to stderr" : "");
    std::printf("%-28s %4s %10s %10s %10s %12s\n", "shape", "MB", "sections", "median ms", "best ms",
                "log lines");
    for (const Shape &shape : shapes) {
        for (int mb : sizesMb) {
            const QByteArray buf = shape.make(mb * 1024 * 1024);
            const int sections = buf.count(kMarker);
            std::vector<double> ms;
            for (int run = 0; run < 5; ++run) {
                g_logLines = 0;
                ms.push_back(loadMs(buf));
            }
            std::sort(ms.begin(), ms.end());
            const QByteArray lines = log ? QByteArray("-") : QByteArray::number(g_logLines);
            std::printf("%-28s %4d %10d %10.1f %10.1f %12s\n", shape.name, mb, sections, ms[ms.size() / 2],
                        ms.front(), lines.constData());
            std::fflush(stdout);
        }
    }

    if (reference) {
        std::printf("\nsection-by-section loop (TakeSection + ApplySection)\n");
        std::printf("%-28s %4s %10s %10s\n", "shape", "MB", "sections", "ms");
        for (const Shape &shape : shapes) {
            for (int mb : sizesMb) {
                const QByteArray buf = shape.make(mb * 1024 * 1024);
                std::printf("%-28s %4d %10d %10.1f\n", shape.name, mb, int(buf.count(kMarker)), referenceMs(buf));
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
