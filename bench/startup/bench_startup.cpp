// Start-up time and resident memory of the panel against an empty window.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96" build-rel/bin/bench_startup [runs] [step-runs]
//
// Starts the dsppanel program of the same build and startup_emptywindow (an
// empty 1152×790 QWidget with the two application attributes the panel sets)
// alternately, `runs` times each (10 by default), each in a fresh empty working
// folder, with the xcb platform plugin (QT_QPA_PLATFORM=xcb, unless the caller
// names another plugin that maps X windows). It needs an X server (DISPLAY);
// xvfb-run as above gives one at 96 dpi without a window manager.
//
// Start-up is the time from fork() to the MapNotify of the program's first
// top-level window (a window on the root, not override-redirect, whose
// _NET_WM_PID is the child's), which the benchmark receives as an X client
// listening to the root window's substructure; the programs are not changed
// or told anything. Resident memory is VmRSS of /proc/<pid>/status two
// seconds after the map; /proc/<pid>/smaps at the same moment tells which
// mappings hold it. The figures are medians and their ratios, with verdicts
// against start-up ≤ 1.5× and memory ≤ 1.25× the empty window.
//
// Where the time goes: the benchmark starts itself `step-runs` times (5 by
// default) to run the empty window's steps in-process (application object,
// show, first paint) and the panel's entry steps (application object,
// window icon, language, application font, translator, main window, show,
// first paint), and as many times to build the pieces of the main window on
// their own (main form, copy dialog, equaliser page, link worker, firmware
// updater); it prints the median time and memory of each step. The entry run
// also times the first and the later openings of the equaliser page, the link
// page and the copy dialog, click to painted.

#include "startupsteps.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using StartupSteps::now;

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string folderOf(const char *path)
{
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string exe = n > 0 ? std::string(buf, size_t(n)) : std::string(path);
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
}

// Resident kB of each kind of mapping: a shared library or other file by its
// name, font files together, shared-memory segments together, the heap and
// anonymous memory.
std::map<std::string, double> residentByMapping(pid_t pid)
{
    std::map<std::string, double> out;
    const std::string path = "/proc/" + std::to_string(pid) + "/smaps";
    FILE *f = std::fopen(path.c_str(), "r");
    if (!f)
        return out;
    char line[4096];
    std::string current;
    while (std::fgets(line, sizeof line, f)) {
        unsigned long a = 0, b = 0;
        char perms[8] = {};
        if (std::sscanf(line, "%lx-%lx %7s", &a, &b, perms) == 3 && std::strchr(line, '-') < std::strchr(line, ' ')) {
            // Header line: the name is the sixth field, if any.
            const char *p = line;
            for (int field = 0; field < 5 && p; ++field) {
                p = std::strchr(p, ' ');
                while (p && *p == ' ')
                    ++p;
            }
            std::string name = p ? std::string(p) : std::string();
            while (!name.empty() && (name.back() == '\n' || name.back() == ' '))
                name.pop_back();
            if (name.empty())
                current = "anonymous memory";
            else if (name.find("/SYSV") == 0 || name.find("/dev/shm") == 0 || name.find("/memfd:") == 0)
                current = "shared-memory segments";
            else if (name.find(".ttf") != std::string::npos || name.find(".ttc") != std::string::npos ||
                     name.find(".otf") != std::string::npos || name.find(".pcf") != std::string::npos)
                current = "font files";
            else if (name.find("/fontconfig/") != std::string::npos && name.find("cache") != std::string::npos)
                current = "font configuration caches";
            else if (name[0] == '/')
                current = name.substr(name.rfind('/') + 1);
            else
                current = name;
            continue;
        }
        long kb = 0;
        if (std::sscanf(line, "Rss: %ld kB", &kb) == 1)
            out[current] += kb;
    }
    std::fclose(f);
    return out;
}

class XWatch
{
public:
    bool open()
    {
        int screenNumber = 0;
        conn = xcb_connect(nullptr, &screenNumber);
        if (!conn || xcb_connection_has_error(conn))
            return false;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn));
        for (int i = 0; i < screenNumber && it.rem; ++i)
            xcb_screen_next(&it);
        root = it.data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, sizeof name - 1, name), nullptr);
        if (!atom)
            return false;
        pidAtom = atom->atom;
        free(atom);
        xcb_flush(conn);
        return true;
    }

    ~XWatch()
    {
        if (conn)
            xcb_disconnect(conn);
    }

    void drain()
    {
        while (xcb_generic_event_t *e = xcb_poll_for_event(conn))
            free(e);
    }

    // Waits for the map of a top-level window of pid; the monotonic time of its
    // arrival, or -1 after timeoutMs.
    long long waitForMap(pid_t pid, int timeoutMs, int *width, int *height)
    {
        const long long deadline = now() + timeoutMs * 1000000LL;
        pollfd pfd{xcb_get_file_descriptor(conn), POLLIN, 0};
        for (;;) {
            xcb_generic_event_t *e = xcb_poll_for_event(conn);
            if (!e) {
                const long long left = (deadline - now()) / 1000000;
                if (left <= 0 || xcb_connection_has_error(conn))
                    return -1;
                poll(&pfd, 1, int(left));
                continue;
            }
            const long long at = now();
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto *map = reinterpret_cast<xcb_map_notify_event_t *>(e);
                const xcb_window_t window = map->window;
                const bool plain = !map->override_redirect;
                free(e);
                if (plain && windowPid(window) == pid) {
                    xcb_get_geometry_reply_t *g =
                        xcb_get_geometry_reply(conn, xcb_get_geometry(conn, window), nullptr);
                    if (g) {
                        *width = g->width;
                        *height = g->height;
                        free(g);
                    }
                    return at;
                }
                continue;
            }
            free(e);
        }
    }

private:
    long windowPid(xcb_window_t window)
    {
        xcb_get_property_reply_t *r = xcb_get_property_reply(
            conn, xcb_get_property(conn, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        long pid = -1;
        if (r && xcb_get_property_value_length(r) == 4)
            pid = long(*static_cast<uint32_t *>(xcb_get_property_value(r)));
        free(r);
        return pid;
    }

    xcb_connection_t *conn = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t pidAtom = 0;
};

pid_t spawn(const std::string &program, const std::vector<std::string> &args, const std::string &workDir,
            int stdoutFd)
{
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(stdoutFd >= 0 ? stdoutFd : null, 1);
        dup2(null, 2);
        if (chdir(workDir.c_str()) != 0)
            _exit(126);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

struct Run {
    double startMs = -1;
    long rssKb = 0;
    int width = 0, height = 0;
    std::map<std::string, double> mappings;
};

Run runWindowProgram(XWatch &x, const std::string &program, const std::string &workDir)
{
    Run run;
    x.drain();
    const long long t0 = now();
    const pid_t pid = spawn(program, {}, workDir, -1);
    const long long mapped = x.waitForMap(pid, 30000, &run.width, &run.height);
    if (mapped > 0) {
        run.startMs = (mapped - t0) / 1e6;
        usleep(2000000);
        run.rssKb = StartupSteps::residentKb(("/proc/" + std::to_string(pid) + "/status").c_str());
        run.mappings = residentByMapping(pid);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return run;
}

struct StepLine {
    std::string name;
    long long t = 0;
    long rssKb = 0;
    long long heap = 0;
};

struct StepRun {
    long long forkedAt = 0;
    std::vector<StepLine> steps;
    std::map<std::string, std::pair<double, double>> openings; // first, median of later (us)
};

StepRun runSteps(const std::string &self, const char *mode, const std::string &workDir)
{
    StepRun run;
    int fds[2];
    if (pipe(fds) != 0)
        return run;
    run.forkedAt = now();
    const pid_t pid = spawn(self, {mode}, workDir, fds[1]);
    close(fds[1]);
    FILE *in = fdopen(fds[0], "r");
    char line[512];
    while (in && std::fgets(line, sizeof line, in)) {
        char name[128];
        StepLine s;
        double first = 0, later = 0;
        if (std::sscanf(line, "step %127s %lld %ld %lld", name, &s.t, &s.rssKb, &s.heap) == 4) {
            s.name = name;
            run.steps.push_back(s);
        } else if (std::sscanf(line, "open %127s %lf %lf", name, &first, &later) == 3) {
            run.openings[name] = {first, later};
        }
    }
    if (in)
        std::fclose(in);
    waitpid(pid, nullptr, 0);
    return run;
}

const char *verdict(double ratio, double goal)
{
    return ratio <= goal ? "met" : "NOT met";
}

void printSteps(const char *title, const std::vector<StepRun> &runs, bool withExec)
{
    if (runs.empty() || runs.front().steps.empty()) {
        std::printf("%s: no figures (the in-process run failed)\n", title);
        return;
    }
    std::printf("\n%s (median of %zu fresh processes)\n", title, runs.size());
    std::printf("  %-34s %9s %11s %11s\n", "step", "ms", "+RSS MB", "+heap MB");
    const std::vector<StepLine> &names = runs.front().steps;
    double totalMs = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        std::vector<double> ms, rss, heap;
        for (const StepRun &r : runs) {
            if (r.steps.size() != names.size())
                continue;
            const long long before = i == 0 ? r.forkedAt : r.steps[i - 1].t;
            ms.push_back((r.steps[i].t - before) / 1e6);
            rss.push_back(i == 0 ? r.steps[i].rssKb / 1024.0 : (r.steps[i].rssKb - r.steps[i - 1].rssKb) / 1024.0);
            heap.push_back(i == 0 ? r.steps[i].heap / 1048576.0
                                  : (r.steps[i].heap - r.steps[i - 1].heap) / 1048576.0);
        }
        const std::string label = i == 0 ? (withExec ? "fork to main(): exec, linking" : "entry") : names[i].name;
        totalMs += median(ms);
        std::printf("  %-34s %9.1f %11.2f %11.2f\n", label.c_str(), median(ms), median(rss), median(heap));
    }
    std::vector<double> rssEnd;
    for (const StepRun &r : runs)
        rssEnd.push_back(r.steps.back().rssKb / 1024.0);
    std::printf("  %-34s %9.1f %11.2f\n", "sum of the medians / RSS at the end", totalMs, median(rssEnd));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--entry-steps") == 0)
        return StartupSteps::runEntry(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--part-steps") == 0)
        return StartupSteps::runParts(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--empty-steps") == 0)
        return StartupSteps::runEmpty(argc, argv);

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int stepRuns = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    if (!getenv("DISPLAY")) {
        std::fprintf(stderr, "No X display. Run under an X server, for example:\n"
                             "  xvfb-run -a -s \"-screen 0 1920x1080x24 -dpi 96\" %s\n",
                     argv[0]);
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    const std::string platform = getenv("QT_QPA_PLATFORM");

    const std::string bin = folderOf(argv[0]);
    const std::string panel = bin + "/dsppanel";
    const std::string empty = bin + "/startup_emptywindow";
    const std::string self = bin + "/bench_startup";
    char dirTemplate[] = "/tmp/bench_startup.XXXXXX";
    const char *dir = mkdtemp(dirTemplate);
    if (!dir) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string workDir = dir;

    XWatch x;
    if (!x.open()) {
        std::fprintf(stderr, "Cannot open the X display\n");
        return 1;
    }

    std::vector<Run> panelRuns, emptyRuns;
    // One run of each first, not counted: the file system caches fill.
    runWindowProgram(x, empty, workDir);
    runWindowProgram(x, panel, workDir);
    for (int i = 0; i < runs; ++i) {
        emptyRuns.push_back(runWindowProgram(x, empty, workDir));
        panelRuns.push_back(runWindowProgram(x, panel, workDir));
    }

    auto figures = [](const std::vector<Run> &rs, double Run::*startMs) {
        std::vector<double> v;
        for (const Run &r : rs) {
            if (r.*startMs >= 0)
                v.push_back(r.*startMs);
        }
        return v;
    };
    auto rssOf = [](const std::vector<Run> &rs) {
        std::vector<double> v;
        for (const Run &r : rs) {
            if (r.startMs >= 0)
                v.push_back(r.rssKb / 1024.0);
        }
        return v;
    };
    const std::vector<double> panelMs = figures(panelRuns, &Run::startMs);
    const std::vector<double> emptyMs = figures(emptyRuns, &Run::startMs);
    if (panelMs.empty() || emptyMs.empty()) {
        std::fprintf(stderr, "A program never mapped its window (platform %s)\n", platform.c_str());
        return 1;
    }
    auto range = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return std::make_pair(v.front(), v.back());
    };

    std::printf("Start-up, fork to the main window mapped (platform %s, %d alternated runs each)\n",
                platform.c_str(), runs);
    std::printf("  %-14s median %8.1f ms   range %7.1f .. %7.1f ms   window %dx%d\n", "empty window",
                median(emptyMs), range(emptyMs).first, range(emptyMs).second, emptyRuns.back().width,
                emptyRuns.back().height);
    std::printf("  %-14s median %8.1f ms   range %7.1f .. %7.1f ms   window %dx%d\n", "panel", median(panelMs),
                range(panelMs).first, range(panelMs).second, panelRuns.back().width, panelRuns.back().height);
    const double startRatio = median(panelMs) / median(emptyMs);
    std::printf("  ratio %.2f (goal <= 1.5): %s\n", startRatio, verdict(startRatio, 1.5));

    const std::vector<double> panelRss = rssOf(panelRuns);
    const std::vector<double> emptyRss = rssOf(emptyRuns);
    std::printf("\nResident memory 2 s after the map (VmRSS)\n");
    std::printf("  %-14s median %8.1f MB   range %7.1f .. %7.1f MB\n", "empty window", median(emptyRss),
                range(emptyRss).first, range(emptyRss).second);
    std::printf("  %-14s median %8.1f MB   range %7.1f .. %7.1f MB\n", "panel", median(panelRss),
                range(panelRss).first, range(panelRss).second);
    const double rssRatio = median(panelRss) / median(emptyRss);
    std::printf("  ratio %.2f (goal <= 1.25): %s\n", rssRatio, verdict(rssRatio, 1.25));

    // Where the difference in memory lies: mean resident MB per kind of mapping.
    std::map<std::string, std::pair<double, double>> byName;
    for (const Run &r : emptyRuns) {
        for (const auto &m : r.mappings)
            byName[m.first].first += m.second / 1024.0 / double(emptyRuns.size());
    }
    for (const Run &r : panelRuns) {
        for (const auto &m : r.mappings)
            byName[m.first].second += m.second / 1024.0 / double(panelRuns.size());
    }
    std::vector<std::pair<std::string, std::pair<double, double>>> rows(byName.begin(), byName.end());
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        return a.second.second - a.second.first > b.second.second - b.second.first;
    });
    std::printf("\nWhere the memory is (mean resident MB by mapping, largest difference first)\n");
    std::printf("  %-40s %8s %8s %8s\n", "mapping", "empty", "panel", "diff");
    double restEmpty = 0, restPanel = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto &r = rows[i];
        if (i < 14) {
            std::printf("  %-40s %8.2f %8.2f %+8.2f\n", r.first.c_str(), r.second.first, r.second.second,
                        r.second.second - r.second.first);
        } else {
            restEmpty += r.second.first;
            restPanel += r.second.second;
        }
    }
    std::printf("  %-40s %8.2f %8.2f %+8.2f\n", "everything else", restEmpty, restPanel, restPanel - restEmpty);

    std::vector<StepRun> entry, parts, emptySteps;
    for (int i = 0; i < stepRuns; ++i) {
        emptySteps.push_back(runSteps(self, "--empty-steps", workDir));
        entry.push_back(runSteps(self, "--entry-steps", workDir));
        parts.push_back(runSteps(self, "--part-steps", workDir));
    }
    printSteps("The empty window's steps in-process, for comparison", emptySteps, true);
    printSteps("Where the time goes: the panel's entry steps in-process", entry, true);
    printSteps("The main window's pieces, each built on its own after the same entry steps", parts, true);

    std::printf("\nOpening, click to painted (median of %d processes): first time / again (median of 20)\n",
                stepRuns);
    for (const char *name : {"equaliser-page", "link-page", "copy-dialog"}) {
        std::vector<double> first, later;
        for (const StepRun &r : entry) {
            const auto it = r.openings.find(name);
            if (it != r.openings.end()) {
                first.push_back(it->second.first / 1000.0);
                later.push_back(it->second.second / 1000.0);
            }
        }
        std::printf("  %-16s %8.2f ms / %8.2f ms\n", name, median(first), median(later));
    }

    rmdir(dir);
    return 0;
}
