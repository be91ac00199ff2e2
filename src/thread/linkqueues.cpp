#include "linkqueues.h"
#include "communicationthread.h"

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

struct WorkerShutdownGuard {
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
    if (!registryClosed)
        liveWorkers.append(worker);
}

void linkUnregisterWorker(CommunicationThread *worker)
{
    QMutexLocker lock(&registryMutex);
    if (!registryClosed)
        liveWorkers.removeAll(worker);
}
