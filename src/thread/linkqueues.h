#ifndef LINKQUEUES_H
#define LINKQUEUES_H

// Process-wide state shared by the main window and the link worker.
//
// sendQueue / ackQueue: index-parallel queues of command frames waiting to be
// sent (oldest first; the head stays while it is in flight) and of the
// acknowledgement each frame waits for.
// queueMutex: non-recursive; guards both queues, every write to the open link
// and the worker's port name. Never take it twice on one path.
// linkConnected: a link is open. Written under queueMutex; atomic, so the GUI
// may also test it without the lock.
//
// These objects are constructed before main() runs and destroyed after it
// returns. A link worker still running when the application object is
// destroyed is stopped then (see CommunicationThread::shutdown): its queued
// frames are written out, its link closed and its thread ended. One still
// running when these objects go (created without an application, or after
// it) is stopped before they do.

#include <QByteArray>
#include <QList>
#include <QMutex>

#include <atomic>

extern QList<QByteArray> sendQueue;
extern QList<QByteArray> ackQueue;
extern QMutex queueMutex;
extern std::atomic<bool> linkConnected;

#endif // LINKQUEUES_H
