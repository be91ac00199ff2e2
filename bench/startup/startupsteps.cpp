/*
 * Runs the in-process halves of bench_startup: the parent starts this program again with
 * --entry-steps, --empty-steps or --part-steps, and runEntry, runEmpty or runParts does the work
 * in that child. Each stage ends with step(), which writes a "step" line (monotonic time, VmRSS
 * kB, heap bytes) to stdout; the parent reads these through a pipe and subtracts neighbouring
 * lines. PaintWatch is an application-wide event filter that waitForPaint spins the event loop
 * against until the target or a child paints. timeOpening uses both to time a button click until
 * the result is painted, and writes an "open" line.
 */
#include "startupsteps.h"

#include "cframelesswindow.h"
#include "communicationthread.h"
#include "dialog.h"
#include "mainwindow.h"
#include "startup.h"
#include "updatedialog.h"
#include "windoweq.h"
#include "ui_mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <QTranslator>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace StartupSteps {

long long now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Nanoseconds on the system-wide monotonic clock, so times taken in the child compare directly
    // with the parent's fork time.
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

long residentKb(const char *statusFile)
{
    FILE *f = std::fopen(statusFile, "r");
    if (!f)
        return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f)) {
        // The line reads like "VmRSS:   12345 kB"; atol skips the spaces and stops at the unit.
        // The result is 0 when the file or the line is missing.
        if (std::strncmp(line, "VmRSS:", 6) == 0)
            kb = std::atol(line + 6);
    }
    std::fclose(f);
    return kb;
}

namespace {

long long heapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    // Bytes in use in ordinary heap chunks plus bytes in blocks malloc took with mmap, so large
    // allocations count too.
    return (long long)(m.uordblks + m.hblkhd);
}

void step(const char *name)
{
    const long long t = now();
    // The format must match the parent's sscanf pattern. Here stdout is a pipe and fully buffered,
    // so each line is flushed at once.
    std::printf("step %s %lld %ld %lld\n", name, t, residentKb("/proc/self/status"), heapBytes());
    std::fflush(stdout);
}

// Notes the first paint of a widget or of anything inside it.
class PaintWatch : public QObject
{
public:
    QPointer<QWidget> target;
    bool painted = false;
    bool closeDialog = false;

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The filter sits on the application and sees every widget's paint. The ancestor test
        // makes a child's paint count as the target's.
        if (e->type() == QEvent::Paint && target && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (w == target || target->isAncestorOf(w)) {
                // On the first paint only, the dialog is rejected in a zero-delay timer rather
                // than inside its own paint event. The QPointer context drops the call if the
                // dialog is gone.
                if (!painted && closeDialog) {
                    QPointer<QWidget> dialog = target;
                    QTimer::singleShot(0, dialog, [dialog] {
                        if (auto *d = qobject_cast<QDialog *>(dialog.data()))
                            d->reject();
                    });
                }
                painted = true;
            }
        }
        // Paint events are only observed, never consumed.
        return false;
    }
};

void waitForPaint(PaintWatch &watch)
{
    while (!watch.painted)
        QApplication::processEvents(QEventLoop::AllEvents);
}

// The entry's steps before the main window, as main() runs them.
QTranslator *beforeWindow(QApplication &app)
{
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/new/prefix1/image/logo.png")));
    step("window-icon");
    const int language = Startup::storedLanguage();
    step("language");
    Startup::applyApplicationFont();
    step("application-font");
    QTranslator *translator = Startup::createTranslator(&app, language);
    step("translator");
    return translator;
}

template <typename Open, typename Close>
void timeOpening(const char *name, PaintWatch &watch, QWidget *target, Open open, Close close, int again)
{
    std::vector<double> us;
    // again + 1 openings: the first is the cold one. With again = 20, the 20 later timings are
    // sorted and us[10] is reported.
    for (int i = 0; i <= again; ++i) {
        watch.target = target;
        watch.painted = false;
        const long long t0 = now();
        open();
        waitForPaint(watch);
        us.push_back((now() - t0) / 1000.0);
        close();
        // Lets the close take effect before the next opening starts.
        for (int k = 0; k < 5; ++k)
            QApplication::processEvents();
    }
    const double first = us.front();
    us.erase(us.begin());
    std::sort(us.begin(), us.end());
    // The times are microseconds; the parent divides them by 1000 to get ms.
    std::printf("open %s %.1f %.1f\n", name, first, us.empty() ? 0.0 : us[us.size() / 2]);
    std::fflush(stdout);
}

} // namespace

int runEntry(int argc, char **argv)
{
    // Printed before the application object exists, so the parent's first interval covers exec and
    // library loading.
    step("entry");
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    step("application-object");
    QTranslator *translator = beforeWindow(app);

    PaintWatch watch;
    // Installed before the main window is built, so its very first paint is caught.
    app.installEventFilter(&watch);
    MainWindow window;
    step("main-window");
    window.setTranslator(translator);
    watch.target = &window;
    Startup::showCentered(&window);
    step("show");
    waitForPaint(watch);
    step("first-paint");
    // "--no-openings": start-up only, for a profiler; ends without taking the
    // window down, so that a heap profiler lists what the start-up left alive.
    if (argc > 2 && std::strcmp(argv[2], "--no-openings") == 0) {
        window.shutdownLink(1500);
        std::fflush(stdout);
        std::exit(0);
    }

    auto button = [&](const char *name) { return window.findChild<QAbstractButton *>(QLatin1String(name)); };
    auto click = [&](const char *name) {
        return [&, name] {
            if (QAbstractButton *b = button(name))
                b->click();
        };
    };
    // A third argument names the one opening to time (for a profiler).
    const int again = 20;
    // argv[2] is either --no-openings, handled above, or the name of one opening. Without it, all
    // three openings are timed.
    const QByteArray only = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    auto wanted = [&](const char *name) { return only.isEmpty() || only == name; };
    if (wanted("equaliser-page"))
        timeOpening("equaliser-page", watch, window.findChild<WindowEQ *>(), click("toolButton_PEQ1"),
                    click("toolButton_home"), again);
    if (wanted("link-page"))
        timeOpening("link-page", watch, window.findChild<QWidget *>(QStringLiteral("page_Link")),
                    click("toolButton_LinkWindows"), click("toolButton_close"), again);
    // From here on, the filter closes the dialog itself, so the copy dialog's close action is
    // empty.
    watch.closeDialog = true;
    if (wanted("copy-dialog"))
        timeOpening("copy-dialog", watch, window.findChild<Dialog *>(), click("toolButton_Language_2"), [] {},
                    again);
    app.removeEventFilter(&watch);
    window.shutdownLink(1500);
    return 0;
}

int runEmpty(int argc, char **argv)
{
    step("entry");
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    step("application-object");
    PaintWatch watch;
    app.installEventFilter(&watch);
    QWidget window;
    window.resize(1152, 790);
    watch.target = &window;
    window.show();
    step("show");
    waitForPaint(watch);
    step("first-paint");
    app.removeEventFilter(&watch);
    return 0;
}

int runParts(int argc, char **argv)
{
    step("entry");
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    step("application-object");
    // Same steps as runEntry, so the later steps start from a comparable state; the translator is
    // not needed here.
    beforeWindow(app);

    CFramelessWindow window;
    Ui::MainWindow ui;
    ui.setupUi(&window);
    step("main-form");
    auto *copy = new Dialog(&window);
    step("copy-dialog");
    // Built in the stack it is a page of, as the main window builds it.
    auto *eq = new WindowEQ(ui.stackedWidget);
    ui.stackedWidget->addWidget(eq);
    step("equaliser-page");
    auto *link = new CommunicationThread();
    step("link-worker");
    auto *update = new UpdateDialog(nullptr);
    step("firmware-updater");
    link->shutdown(1500);
    delete link;
    delete update;
    delete eq;
    delete copy;
    return 0;
}

} // namespace StartupSteps
