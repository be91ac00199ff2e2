#include "linkqueues.h"
#include "communicationthread.h"

#include <QCoreApplication>
#include <QList>
#include <QMutexLocker>

// Order matters: objects of one translation unit are destroyed in the reverse
// order of their definition, so the guard at the bottom runs first at exit and
// stops every live worker while the queues and the mutex still exist.
QMutex queueMutex;
QList<QByteArray> sendQueue;
QList<QByteArray> ackQueue;
std::atomic<bool> linkConnected{false};

namespace {
QBasicMutex registryMutex;
QList<CommunicationThread *> liveWorkers;
bool registryClosed = false;
bool postRoutineAdded = false;

// Run by QCoreApplication's destructor before anything else, while events are
// still delivered to the workers' threads: a worker that is still running
// writes out its queued frames, closes its link and stops here, in the
// ordinary way.
void stopWorkersWithTheApplication()
{
    QList<CommunicationThread *> workers;
    {
        QMutexLocker lock(&registryMutex);
        workers = liveWorkers;
        postRoutineAdded = false;      // a later application gets its own
    }
    for (CommunicationThread *w : workers)
        w->shutdown();
}

// The last resort, for a worker alive when the process-wide objects go (one
// created without an application, or after it). No application exists by
// then, as a rule; shutdown() copes with that.
struct WorkerShutdownGuard {
    WorkerShutdownGuard()
    {
        // Built before this guard, so they still exist while it stops workers.
        lcLink();
        lcLinkPoll();
    }
    ~WorkerShutdownGuard()
    {
        QList<CommunicationThread *> workers;
        {
            QMutexLocker lock(&registryMutex);
            workers = liveWorkers;
            registryClosed = true;
        }
        for (CommunicationThread *w : workers)
            w->shutdown();
    }
};
WorkerShutdownGuard workerShutdownGuard;
} // namespace

// Used by CommunicationThread's constructor and destructor only.
void linkRegisterWorker(CommunicationThread *worker)
{
    QMutexLocker lock(&registryMutex);
    if (registryClosed)
        return;
    liveWorkers.append(worker);
    if (!postRoutineAdded) {
        postRoutineAdded = true;
        qAddPostRoutine(stopWorkersWithTheApplication);
    }
}

void linkUnregisterWorker(CommunicationThread *worker)
{
    QMutexLocker lock(&registryMutex);
    if (!registryClosed)
        liveWorkers.removeAll(worker);
}
