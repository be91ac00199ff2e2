#ifndef APPTESTSUPPORT_H
#define APPTESTSUPPORT_H

// Shared helpers of the main-window tests: reaching the window's private state,
// answering modal boxes without blocking, failing on broken connections, and
// keeping the process-wide store and queues apart between test functions.

#include "alldata.h"
#include "communicationthread.h"
#include "dialog.h"
#include "linkqueues.h"
#include "mainwindow.h"
#include "updatedialog.h"
#include "windoweq.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSignalMapper>
#include <QApplication>
#include <QByteArray>
#include <QMessageBox>
#include <QMutexLocker>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include <cstring>

// The window's private members, for the tests only.
class MainWindowTestAccess
{
public:
    static int currentPage(const MainWindow *w) { return w->currentPage; }
    static bool &connected(MainWindow *w) { return w->connected; }
    static bool &uiReady(MainWindow *w) { return w->uiReady; }
    static int compSelection(const MainWindow *w, int out) { return w->compSelection[out]; }
    static WindowEQ *eqWindow(const MainWindow *w) { return w->eqWindow; }
    static Dialog *copyDialog(const MainWindow *w) { return w->copyDialog; }
    static UpdateDialog *updateDialog(const MainWindow *w) { return w->updateDialog; }
    static CommunicationThread *worker(const MainWindow *w) { return w->commThread; }
    static QTimer *closeTimer(const MainWindow *w) { return w->closeTimer; }
    static QTimer *heartbeatTimer(const MainWindow *w) { return w->heartbeatTimer; }
    static QTimer *detectionTimer(const MainWindow *w) { return w->detectionTimer; }
    static QTimer *recallTimer(const MainWindow *w) { return w->recallTimer; }
    static int &recallWaitMs(MainWindow *w) { return w->recallWaitMs; }
    static QStringList portList(const MainWindow *w) { return w->portList; }
    static QAction *loadAction(const MainWindow *w, int i) { return w->loadActions[i]; }
    static QAction *loadPcAction(const MainWindow *w) { return w->loadPcAction; }
    static QAction *saveAction(const MainWindow *w, int i) { return w->saveActions[i]; }
    static QAction *savePcAction(const MainWindow *w) { return w->savePcAction; }
    static QObject *gainMapper(const MainWindow *w) { return w->gainMapper; }
    static QObject *delayMapper(const MainWindow *w) { return w->delayMapper; }
    static QObject *compMapper(const MainWindow *w) { return w->compMapper; }
    static QObject *compSelectGroup(const MainWindow *w, int out) { return w->compSelectGroups[out]; }
    static QObject *routeGroup(const MainWindow *w, int i) { return w->routeGroups[i]; }
    static QObject *muteGroup(const MainWindow *w) { return w->muteGroup; }
    static QObject *phaseGroup(const MainWindow *w) { return w->phaseGroup; }
    static QObject *inputPhaseGroup(const MainWindow *w) { return w->inputPhaseGroup; }
    static QObject *eqGroup(const MainWindow *w) { return w->eqGroup; }
    static QObject *compSwitchGroup(const MainWindow *w) { return w->compSwitchGroup; }
    static void finishDisconnect(MainWindow *w) { w->finishDisconnect(); }
    static void closeAfterLoss(MainWindow *w) { w->closeAfterLoss(); }
    static void enableAfterConnectClick(MainWindow *w) { w->enableAfterConnectClick(); }
};

namespace AppTest {

// Fails the running test on every warning that reports a connection that could
// not be made (a wrong signature text), instead of letting it scroll by.
inline QStringList &connectWarnings()
{
    static QStringList list;
    return list;
}

inline QtMessageHandler &previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    if (type != QtDebugMsg && type != QtInfoMsg && msg.contains(QLatin1String("QObject::connect")))
        connectWarnings() << msg;
    if (previousHandler())
        previousHandler()(type, context, msg);
}

inline void installConnectWatch()
{
    previousHandler() = qInstallMessageHandler(messageHandler);
}

// Answers the next modal message box with `button`, from the event loop, so the
// code under test never blocks. The box's text is stored in *text when given.
// The answer is given once; an unanswered request gives up after 5 s.
inline void answerNextBox(QMessageBox::StandardButton button, QString *text = nullptr)
{
    auto *timer = new QTimer;
    auto *tries = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, button, text] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            if (text)
                *text = box->text();
            QAbstractButton *b = box->button(button);
            if (b)
                b->click();
            else
                box->reject();
        } else if (++*tries < 500) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        delete tries;
    });
    timer->start(10);
}

// Answers every modal message box that appears while it lives with `button`
// (or closes it when the box lacks that button), and records title and text.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(QMessageBox::StandardButton button = QMessageBox::Ok)
        : answer(button)
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            titles << box->windowTitle();
            texts << box->text();
            if (QAbstractButton *b = box->button(answer))
                b->click();
            else if (QAbstractButton *b = box->button(QMessageBox::Ok))
                b->click();
            else
                box->reject();
        });
        timer.start(5);
    }

    QStringList titles;
    QStringList texts;

private:
    QMessageBox::StandardButton answer;
    QTimer timer;
};

// The process-wide state the window touches, reset between test functions.
inline void resetProcessState()
{
    {
        QMutexLocker lock(&queueMutex);
        sendQueue.clear();
        ackQueue.clear();
        linkConnected = false;
    }
    std::memset(AllData::inputParams, 0, sizeof AllData::inputParams);
    std::memset(AllData::outputParams, 0, sizeof AllData::outputParams);
    for (QList<int> &g : AllData::linkGroups)
        g.clear();
    AllData::currentChannel = 0;
    AllData::presetIndex = 1;
    AllData::driveMode = 0;
    AllData::languageIndex = 0;
}

// Payloads (wire byte onward, checksum cut) of the frames waiting in sendQueue.
inline QList<QByteArray> queuedPayloads()
{
    QMutexLocker lock(&queueMutex);
    QList<QByteArray> out;
    for (const QByteArray &frame : sendQueue)
        out << frame.mid(AllData::framePayloadOffset, frame.size() - AllData::framePayloadOffset - 1);
    return out;
}

// Opens the send path without a port: WriteData then queues, the worker sends nothing.
inline void setLinkOpen(bool open)
{
    QMutexLocker lock(&queueMutex);
    linkConnected = open;
    if (!open) {
        sendQueue.clear();
        ackQueue.clear();
    }
}

inline bool sameEq(const EQ_Param &a, const EQ_Param &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace AppTest

#endif // APPTESTSUPPORT_H
