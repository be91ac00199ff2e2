#ifndef STARTUPSTEPS_H
#define STARTUPSTEPS_H

// The panel's start-up run inside the benchmark's own process, step by step,
// in a fresh process of its own (bench_startup starts itself for it). Each
// step prints one line on standard output:
//   step <name> <monotonic clock in ns at its end> <resident kB> <heap bytes>
// and each page opening one line:
//   open <name> <first opening in us> <median of the next openings in us>
// The first line, "step entry", is printed as main() is entered, so that the
// starting process can tell the time spent before it.

namespace StartupSteps {

// The program entry's steps as the panel runs them, up to the first paint of
// the main window, then the first and later openings of the equaliser page,
// the link page and the copy dialog.
int runEntry(int argc, char **argv);

// The same entry steps up to the main window, then the pieces the main
// window's constructor builds, each on its own, in the order it builds them.
int runParts(int argc, char **argv);

// The empty window's steps the same way: application object, show, first
// paint, for setting the panel's steps against.
int runEmpty(int argc, char **argv);

// Monotonic clock in ns (CLOCK_MONOTONIC, the same in every process).
long long now();

// Resident memory (VmRSS) in kB of the process whose status file is given
// ("/proc/self/status" for this one); 0 when it cannot be read.
long residentKb(const char *statusFile);

} // namespace StartupSteps

#endif // STARTUPSTEPS_H
