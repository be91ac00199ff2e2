// The main window: the wiring of its constructor, the language button, page
// switching with the equaliser block it stores, the caption area, the first
// page refresh, the link indicators and the small deferred actions.

#include "apptestsupport.h"
#include "dlevelbar.h"
#include "dslider.h"
#include "linkview.h"
#include "relationchart.h"

#include <QButtonGroup>
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalMapper>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>

using Access = MainWindowTestAccess;

namespace {

// Looks up a descendant by object name and type. On a miss it logs the name and returns null, so
// the log shows which widget was absent before a caller uses the pointer. A widget of the right
// name but the wrong type also counts as a miss.
template <typename T = QWidget>
T *child(const QObject *parent, const char *name)
{
    T *w = parent->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qWarning("no child %s", name);
    return w;
}

// A button is tried before a label, so a button wins if both carry the name. On a miss it returns
// a "<missing name>" marker instead of an empty string, so a failed comparison shows which widget
// was absent rather than a blank actual value.
QString text(const QObject *parent, const char *name)
{
    if (auto *b = parent->findChild<QAbstractButton *>(QString::fromLatin1(name)))
        return b->text();
    if (auto *l = parent->findChild<QLabel *>(QString::fromLatin1(name)))
        return l->text();
    return QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
}

// An equaliser block that differs from the defaults in every field.
EQ_Param editedBlock(int seed)
{
    // The block is declared without initialisation, so its fields hold no defined values yet.
    EQ_Param eq;
    // Zeroing the whole struct first leaves no field or padding byte undefined, so two blocks
    // built from the same seed are identical byte for byte.
    std::memset(&eq, 0, sizeof eq);
    // With seed 7 the cuts become 107 and 15007, against the defaults 20 and 2855 checked in
    // defaultsShown.
    eq.lowCut = 100 + seed;
    eq.highCut = 15000 + seed;
    // Band b takes gain 60+b+seed, Q 20+b and frequency 1000+100*b+seed. With seed 7, band 0 gets
    // 67, 20 and 1007, against the defaults 120, 3 and 50.
    for (int b = 0; b < 9; ++b) {
        eq.gain[b] = 60 + b + seed;
        eq.q[b] = 20 + b;
        eq.freq[b] = 1000 + 100 * b + seed;
        // Band types cycle 0, 1, 2, 0, 1, 2 over the nine bands.
        eq.type[b] = quint8(b % 3);
    }
    // Cut types 3 and 4 and a switch of 0 stand against the defaults 1, 1 and 127.
    eq.lowCutType = 3;
    eq.highCutType = 4;
    eq.eqSwitch = 0;
    return eq;
}

// What a full page action does: clicks on the main page's equaliser buttons
// (0..7) or home (100), the equaliser page's channel buttons (e0..e8), the link
// button ("link") and the link editor's close button ("close"); "edit" loads an
// edited block into the equaliser page as if the operator had changed it.
void perform(MainWindow *w, const QString &action)
{
    // Each action name is matched in turn; anything not named here falls through to the final
    // branch and is read as a main-page equaliser button index.
    if (action == QLatin1String("home")) {
        child<QToolButton>(w, "toolButton_home")->click();
    } else if (action == QLatin1String("link")) {
        child<QToolButton>(w, "toolButton_LinkWindows")->click();
    } else if (action == QLatin1String("close")) {
        // Emits the link view's close signal directly instead of clicking a widget, so the
        // window's return from the link page is driven exactly as the view reports it.
        emit child<LinkView>(w, "widget_Link")->sigLinkViewClose();
    } else if (action == QLatin1String("edit")) {
        // Seed 7 here is the same block that pageSwitching and the other tests expect to find in a
        // record once the page's edits are stored.
        Access::eqWindow(w)->loadChannel(editedBlock(7), QStringLiteral("edited"));
    } else if (action.startsWith(QLatin1Char('e'))) {
        // The number after the 'e' indexes the table below: e0..e3 are the inputs, e4..e7 the
        // outputs and e8 the gate view. For example, "e6" gives 6, which is pushButton_OUT3.
        const int ch = action.mid(1).toInt();
        static const char *const names[9] = {"pushButton_IN1",  "pushButton_IN2",  "pushButton_IN3",
                                             "pushButton_IN4",  "pushButton_OUT1", "pushButton_OUT2",
                                             "pushButton_OUT3", "pushButton_OUT4", "pushButton_gate"};
        // These channel buttons live on the equaliser page, so they are looked up under that page
        // and not under the main window.
        child<QPushButton>(Access::eqWindow(w), names[ch])->click();
    } else {
        // The remaining actions are the digits 0..7; for example, "5" clicks toolButton_PEQ6,
        // which opens the equaliser page on channel 5 (output 2).
        static const char *const names[8] = {"toolButton_PEQ1", "toolButton_PEQ2", "toolButton_PEQ3",
                                             "toolButton_PEQ4", "toolButton_PEQ5", "toolButton_PEQ6",
                                             "toolButton_PEQ7", "toolButton_PEQ8"};
        child<QToolButton>(w, names[action.toInt()])->click();
    }
}

// Maps the eight channels onto the store: 0..3 are inputs A..D and 4..7 are outputs 1..4 (index
// ch-4). It returns a copy, so callers can keep it as a snapshot.
EQ_Param recordEq(int ch)
{
    return ch < 4 ? AllData::inputParams[ch].eq : AllData::outputParams[ch - 4].eq;
}

// Same mapping as recordEq, but it returns a reference, so a caller can overwrite the stored
// record in place, as the copy in copyTakesPageEdits does.
EQ_Param &recordEqRef(int ch)
{
    return ch < 4 ? AllData::inputParams[ch].eq : AllData::outputParams[ch - 4].eq;
}

// One channel's bands as the device sends them: F2 09, channel, 00, gains,
// Q values, frequencies (16-bit, big-endian), band types.
QByteArray channelEqFrame(int channel, int seed)
{
    // The payload opens with the data command code and the equaliser band code, taken from the
    // store so the bytes follow its own command table.
    QByteArray p;
    p.append(char(AllData::CommandCode(AllData::CMD_DATA)));
    p.append(char(AllData::CommandCode(AllData::CMD_EQ_BAND)));
    p.append(char(channel));
    // A zero byte sits between the channel and the gain values.
    p.append(char(0));
    // Gains are 110+k+seed; with seed 3 these run from 113 to 121, and each fits in one byte.
    for (int k = 0; k < 9; ++k)
        p.append(char(110 + k + seed));
    for (int k = 0; k < 9; ++k)
        p.append(char(40 + k));
    // Each frequency is 2000*(k+1)+seed, sent high byte first. With k 0 and seed 3 that is 2003,
    // sent as 0x07 then 0xD3; the largest, 18003 for k 8, still fits in 16 bits.
    for (int k = 0; k < 9; ++k) {
        const int f = 2000 * (k + 1) + seed;
        p.append(char((f >> 8) & 0xFF));
        p.append(char(f & 0xFF));
    }
    // Band types run 2, 0, 1, 2, 0, 1, 2, 0, 1. The whole payload is 4+9+9+18+9 = 49 bytes.
    for (int k = 0; k < 9; ++k)
        p.append(char((k + 2) % 3));
    // The payload carries no frame header or checksum; the tests hand it straight to
    // CommunicationData.
    return p;
}

// `eq` with the bands of channelEqFrame(_, seed); every other field kept.
EQ_Param withDeviceBands(EQ_Param eq, int seed)
{
    // Repeats channelEqFrame's formulas band by band, so both must change together. The cut
    // filters, their types and the switch are left exactly as passed in.
    for (int k = 0; k < 9; ++k) {
        eq.gain[k] = 110 + k + seed;
        eq.q[k] = 40 + k;
        eq.freq[k] = 2000 * (k + 1) + seed;
        eq.type[k] = quint8((k + 2) % 3);
    }
    return eq;
}

} // namespace

// Each test gets a new window and a new Chinese translator from init. Process-wide store and link
// state is reset in both init and cleanup, so tests do not see each other's changes.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructorState();
    void connectionsStand_data();
    void connectionsStand();
    void groupsAndMappers();
    void closuresConnected();
    void languageRoundTrip();
    void languageKeepsConnectedTexts();
    void pageSwitching_data();
    void pageSwitching();
    void deviceBandsKeepPageEdits_data();
    void deviceBandsKeepPageEdits();
    void copyTakesPageEdits_data();
    void copyTakesPageEdits();
    void captionArea_data();
    void captionArea();
    void showMaxNorm();
    void defaultsShown();
    void linkIndicators_data();
    void linkIndicators();
    void chartNodesFollowWidth();
    void levelsAndTemperatures();
    void writeDataQueues();
    void writeDataKeys_data();
    void writeDataKeys();
    void versionGatesPresetFiles();
    void modelRefusedClosesFirst();
    void linkGroupsKeepToHalf();
    void updaterWindow();

private:
    // The temporary directory serves as the working directory for the whole run, so any relative
    // file the window writes lands there.
    QTemporaryDir tmp;
    QString startDir;
    // Owned here; it is installed on the application and handed to the window, and it is deleted
    // only after the window is gone.
    QTranslator *translator = nullptr;
    MainWindow *w = nullptr;
};

void TestMainWindow::initTestCase()
{
    // The connect watch collects connection warnings; cleanup fails any test that leaves one
    // behind.
    AppTest::installConnectWatch();
    // Without this, hiding or rejecting the last visible window during a test could end the
    // application's event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(tmp.isValid());
    // Changing into the temporary directory makes the relative "./translations/user.ini" that the
    // language button writes land in the temporary directory and not in the start directory.
    startDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(tmp.path()));
}

void TestMainWindow::init()
{
    // Removing the translations directory means every test starts with no saved language;
    // languageRoundTrip relies on the file being absent.
    QDir(QStringLiteral("translations")).removeRecursively();
    AppTest::resetProcessState();
    // Warnings are cleared before the window is built, so cleanup judges only the connections made
    // for this test.
    AppTest::connectWarnings().clear();
    translator = new QTranslator;
    // The Chinese catalogue is installed before the window is built, so the constructor's texts
    // are the Chinese ones that constructorState expects.
    QVERIFY(translator->load(QStringLiteral(":/language/ch.qm")));
    QCoreApplication::installTranslator(translator);
    // The translator is handed over after construction, so the window can swap catalogues when the
    // language button is clicked.
    w = new MainWindow;
    w->setTranslator(translator);
}

void TestMainWindow::cleanup()
{
    // The window is deleted before its translator, because the window holds a pointer to it.
    delete w;
    w = nullptr;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
    AppTest::resetProcessState();
    // A connection warning raised anywhere in the test, including during the window's destruction,
    // fails the test here.
    QVERIFY2(AppTest::connectWarnings().isEmpty(), qPrintable(AppTest::connectWarnings().join('\n')));
}

void TestMainWindow::constructorState()
{
    // No connection made in the constructor is recorded as failed.
    QVERIFY(w->connectionFailures().isEmpty());
    QCOMPARE(w->windowTitle(), QStringLiteral("Tessel DAREVI DSP"));
    QVERIFY(!w->windowIcon().isNull());
    QVERIFY(QFile::exists(QStringLiteral(":/new/prefix1/image/logo.png")));
    QCOMPARE(text(w, "label_title"), QStringLiteral("Tessel DAREVI DSP V1.3.5"));
    QCOMPARE(text(w, "toolButton_Language_2"), QStringLiteral("复制"));
    QCOMPARE(text(w, "label_connectFlag"), QStringLiteral("(未连接)"));
    // Page 100 is the main page, which is the same id the equaliser group gives the home button.
    QCOMPARE(Access::currentPage(w), 100);
    QCOMPARE(AllData::currentChannel, 0);
    QVERIFY(Access::uiReady(w));
    QVERIFY(!Access::connected(w));
    QVERIFY(!AllData::deviceIp.isEmpty());
    QCOMPARE(AllData::devicePort, QStringLiteral("8080"));

    // The stack holds four pages; the equaliser page is at index 3, and the main page named "page"
    // is shown first.
    auto *stack = child<QStackedWidget>(w, "stackedWidget");
    QCOMPARE(stack->count(), 4);
    QCOMPARE(stack->widget(3), static_cast<QWidget *>(Access::eqWindow(w)));
    QCOMPARE(stack->currentWidget(), child<QWidget>(w, "page"));
    QCOMPARE(Access::eqWindow(w)->parent(), stack);
    // The copy dialog is a child of the window, while the updater has no parent and so is a
    // top-level window of its own.
    QCOMPARE(Access::copyDialog(w)->parent(), w);
    QVERIFY(Access::updateDialog(w)->parent() == nullptr);
    QVERIFY(!Access::updateDialog(w)->isVisible());

    // Hidden by the window; the timers are made but none runs.
    QVERIFY(child<QWidget>(w, "toolButton_NET")->isHidden());
    QVERIFY(child<QWidget>(w, "comboBox")->isHidden());
    QVERIFY(child<QWidget>(w, "label")->isHidden());
    QVERIFY(!Access::closeTimer(w)->isActive());
    QVERIFY(!Access::heartbeatTimer(w)->isActive());
    QVERIFY(!Access::detectionTimer(w)->isActive());
    // Every output's compressor selection starts at the first button (id 0).
    for (int out = 0; out < 4; ++out)
        QCOMPARE(Access::compSelection(w, out), 0);

    // The update button shows the updater, the copy button runs the copy dialog.
    child<QToolButton>(w, "toolButton_UpDate")->click();
    QVERIFY(Access::updateDialog(w)->isVisible());
    Access::updateDialog(w)->hide();
    // The timer uses the copy dialog as its context and fires inside the dialog's modal loop. If
    // the click returned without running a modal loop, the timer would not have fired yet,
    // modalAtCopy would stay null and the comparison below would fail.
    QWidget *modalAtCopy = nullptr;
    QTimer::singleShot(0, Access::copyDialog(w), [this, &modalAtCopy] {
        // Closed before anything is compared: a failure leaves no dialog open.
        modalAtCopy = QApplication::activeModalWidget();
        Access::copyDialog(w)->reject();
    });
    child<QToolButton>(w, "toolButton_Language_2")->click();
    QVERIFY(!Access::copyDialog(w)->isVisible());
    QCOMPARE(modalAtCopy, static_cast<QWidget *>(Access::copyDialog(w)));
}

// Every row of the constructor's connection table: disconnect() answers true
// only for a connection that exists.
void TestMainWindow::connectionsStand_data()
{
    // The signal and method columns keep the strings made by SIGNAL and SLOT, which is the form
    // the string overload of disconnect needs.
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<QByteArray>("method");

    // "this", "eq", "copy", "worker", "detection", "heartbeat", "loadMenu" and "saveMenu" are
    // symbolic names that connectionsStand resolves; any other name is looked up as an object
    // name.
    QTest::newRow("close") << "toolButton_Close" << QByteArray(SIGNAL(clicked())) << "this"
                           << QByteArray(SLOT(close()));
    QTest::newRow("min") << "toolButton_Min" << QByteArray(SIGNAL(clicked())) << "this"
                         << QByteArray(SLOT(showMinimized()));
    QTest::newRow("max") << "toolButton_Max_Norm" << QByteArray(SIGNAL(clicked())) << "this"
                         << QByteArray(SLOT(showMaxNorm()));
    QTest::newRow("eq channel") << "eq" << QByteArray(SIGNAL(sigCHChange(int))) << "this"
                                << QByteArray(SLOT(onWindowCHangePEQ(int)));
    QTest::newRow("eq enable") << "this" << QByteArray(SIGNAL(setEnabled1(bool))) << "eq"
                               << QByteArray(SLOT(setButtonEnable(bool)));
    QTest::newRow("copy write") << "copy" << QByteArray(SIGNAL(CommunicationWrite(QByteArray,QByteArray))) << "this"
                                << QByteArray(SLOT(WriteData(QByteArray,QByteArray)));
    QTest::newRow("eq write") << "eq" << QByteArray(SIGNAL(CommunicationWrite(QByteArray,QByteArray))) << "this"
                              << QByteArray(SLOT(WriteData(QByteArray,QByteArray)));
    QTest::newRow("data write") << "this" << QByteArray(SIGNAL(CommunicationWrite())) << "worker"
                                << QByteArray(SLOT(DataWrite()));
    QTest::newRow("raw write") << "this" << QByteArray(SIGNAL(IoWrite(QByteArray))) << "worker"
                               << QByteArray(SLOT(Write(QByteArray)));
    QTest::newRow("start") << "this" << QByteArray(SIGNAL(CommunicationStart(QString))) << "worker"
                           << QByteArray(SLOT(connectInit(QString)));
    QTest::newRow("ready read") << "worker" << QByteArray(SIGNAL(ReadyRead(QByteArray))) << "this"
                                << QByteArray(SLOT(CommunicationData(QByteArray)));
    QTest::newRow("checkout") << "worker" << QByteArray(SIGNAL(CommunicationCheckout(int))) << "this"
                              << QByteArray(SLOT(CommunicationCheckout(int)));
    QTest::newRow("version") << "worker" << QByteArray(SIGNAL(sendVersion(int))) << "this"
                             << QByteArray(SLOT(onVersion(int)));
    QTest::newRow("state") << "worker" << QByteArray(SIGNAL(sigConnectState(QString))) << "this"
                           << QByteArray(SLOT(onCommunicationState(QString)));
    QTest::newRow("close link") << "this" << QByteArray(SIGNAL(CommunicationClose())) << "worker"
                                << QByteArray(SLOT(Close()));
    QTest::newRow("close level") << "worker" << QByteArray(SIGNAL(closeLevel())) << "this"
                                 << QByteArray(SLOT(closeLevel()));
    QTest::newRow("detection") << "detection" << QByteArray(SIGNAL(timeout())) << "this"
                               << QByteArray(SLOT(CommunicationDetection()));
    QTest::newRow("heartbeat") << "heartbeat" << QByteArray(SIGNAL(timeout())) << "this"
                               << QByteArray(SLOT(onHeartbeat()));
    QTest::newRow("language") << "toolButton_Language" << QByteArray(SIGNAL(clicked(bool))) << "this"
                              << QByteArray(SLOT(Button_slot(bool)));
    QTest::newRow("load menu") << "loadMenu" << QByteArray(SIGNAL(triggered(QAction*))) << "this"
                               << QByteArray(SLOT(LoadMenu_slot(QAction*)));
    QTest::newRow("save menu") << "saveMenu" << QByteArray(SIGNAL(triggered(QAction*))) << "this"
                               << QByteArray(SLOT(SaveMenu_slot(QAction*)));
    // Connected by name when the form is set up.
    QTest::newRow("by name connect") << "toolButton_connect" << QByteArray(SIGNAL(clicked())) << "this"
                                     << QByteArray(SLOT(on_toolButton_connect_clicked()));
    QTest::newRow("by name copy") << "toolButton_Language_2" << QByteArray(SIGNAL(clicked())) << "this"
                                  << QByteArray(SLOT(on_toolButton_Language_2_clicked()));
    QTest::newRow("by name link") << "toolButton_LinkWindows" << QByteArray(SIGNAL(clicked())) << "this"
                                  << QByteArray(SLOT(on_toolButton_LinkWindows_clicked()));
    QTest::newRow("by name update") << "toolButton_UpDate" << QByteArray(SIGNAL(clicked())) << "this"
                                    << QByteArray(SLOT(on_toolButton_UpDate_clicked()));
    QTest::newRow("by name net") << "toolButton_NET" << QByteArray(SIGNAL(clicked())) << "this"
                                 << QByteArray(SLOT(on_toolButton_NET_clicked()));
    QTest::newRow("by name combo") << "comboBox" << QByteArray(SIGNAL(currentIndexChanged(int))) << "this"
                                   << QByteArray(SLOT(on_comboBox_currentIndexChanged(int)));
    QTest::newRow("by name comp slider") << "verticalSlider_Comp1" << QByteArray(SIGNAL(sliderMoved(int))) << "this"
                                         << QByteArray(SLOT(on_verticalSlider_Comp1_sliderMoved(int)));
}

void TestMainWindow::connectionsStand()
{
    QFETCH(QString, sender);
    QFETCH(QByteArray, signal);
    QFETCH(QString, receiver);
    QFETCH(QByteArray, method);

    // Accessor objects are matched by their symbolic name first; the two menus are reached through
    // their tool buttons, and anything else is found by object name under the window.
    auto resolve = [this](const QString &name) -> QObject * {
        if (name == QLatin1String("this"))
            return w;
        if (name == QLatin1String("eq"))
            return Access::eqWindow(w);
        if (name == QLatin1String("copy"))
            return Access::copyDialog(w);
        if (name == QLatin1String("worker"))
            return Access::worker(w);
        if (name == QLatin1String("detection"))
            return Access::detectionTimer(w);
        if (name == QLatin1String("heartbeat"))
            return Access::heartbeatTimer(w);
        if (name == QLatin1String("loadMenu"))
            return child<QToolButton>(w, "toolButton_Load")->menu();
        if (name == QLatin1String("saveMenu"))
            return child<QToolButton>(w, "toolButton_Save")->menu();
        return w->findChild<QObject *>(name);
    };
    QObject *s = resolve(sender);
    QObject *r = resolve(receiver);
    // A null sender or receiver stops the row here, before disconnect could give a misleading
    // false.
    QVERIFY(s);
    QVERIFY(r);
    // The check removes the connection, which does no harm because every row gets a fresh window
    // from init.
    QVERIFY2(QObject::disconnect(s, signal.constData(), r, method.constData()),
             qPrintable(QStringLiteral("%1 %2 -> %3 %4 not connected")
                            .arg(sender, QString::fromLatin1(signal), receiver, QString::fromLatin1(method))));
    // Exactly one such connection.
    QVERIFY(!QObject::disconnect(s, signal.constData(), r, method.constData()));
}

// Button groups and mappers: every member under its id, and a click (or a
// slider move) reaches the slot with that id.
void TestMainWindow::groupsAndMappers()
{
    struct Row {
        QObject *group;
        QStringList members;
        QList<int> ids;
        const char *slot;
    };
    // Fills a "%1" pattern for each number in the range; for example, ("toolButton_MUTE%1", 1, 8)
    // gives MUTE1 to MUTE8.
    auto names = [](const char *pattern, int first, int last) {
        QStringList out;
        for (int i = first; i <= last; ++i)
            out << QString::fromLatin1(pattern).arg(i);
        return out;
    };
    QList<Row> rows;
    const char *routeSlots[4] = {SLOT(onButtonClicked(int)), SLOT(onButtonClicked1(int)), SLOT(onButtonClicked2(int)),
                                 SLOT(onButtonClicked3(int))};
    // The first arg fills %1 with the input number, and names() then fills the remaining %2. For i
    // 0 this gives toolButton_IN1_SEND1..IN1_SEND4 under ids 0..3, handled by onButtonClicked; the
    // later groups use onButtonClicked1 to onButtonClicked3.
    for (int i = 0; i < 4; ++i)
        rows << Row{Access::routeGroup(w, i), names(qPrintable(QStringLiteral("toolButton_IN%1_SEND%2").arg(i + 1)), 1, 4),
                    {0, 1, 2, 3}, routeSlots[i]};
    rows << Row{Access::muteGroup(w), names("toolButton_MUTE%1", 1, 8), {0, 1, 2, 3, 4, 5, 6, 7},
                SLOT(onButtonClickedMute(int))};
    rows << Row{Access::phaseGroup(w), names("toolButton_Phaser%1", 1, 4), {0, 1, 2, 3},
                SLOT(onButtonClickedPhase(int))};
    rows << Row{Access::inputPhaseGroup(w),
                {"toolButton_PhaserA", "toolButton_PhaserB", "toolButton_PhaserC", "toolButton_PhaserD"},
                {0, 1, 2, 3},
                SLOT(onInputPhase(int))};
    rows << Row{Access::compSwitchGroup(w), names("toolButton_comp_sw_%1", 1, 4), {0, 1, 2, 3},
                SLOT(onButtonClickedCompSw(int))};
    QStringList eqNames = names("toolButton_PEQ%1", 1, 8);
    eqNames << QStringLiteral("toolButton_home");
    // The eight equaliser buttons take ids 0..7 and home takes 100, the same value that
    // currentPage reports for the main page.
    rows << Row{Access::eqGroup(w), eqNames, {0, 1, 2, 3, 4, 5, 6, 7, 100}, SLOT(onButtonClickedEQ(int))};
    const char *compSlots[4] = {SLOT(all_Slider_Comp1_slot(int)), SLOT(all_Slider_Comp2_slot(int)),
                                SLOT(all_Slider_Comp3_slot(int)), SLOT(all_Slider_Comp4_slot(int))};
    // Each output has its own group of four buttons (limiter, rate, start time and release) under
    // ids 0..3, and each group has its own slot.
    for (int n = 1; n <= 4; ++n) {
        QStringList members;
        for (const char *p : {"pushButton_Limiter_%1", "pushButton_rate_%1", "pushButton_StartTime_%1",
                              "pushButton_release_%1"})
            members << QString::fromLatin1(p).arg(n);
        rows << Row{Access::compSelectGroup(w, n - 1), members, {0, 1, 2, 3}, compSlots[n - 1]};
    }

    // Each group must hold exactly the listed buttons under the listed ids, and its
    // buttonClicked(int) must reach the row's slot.
    for (const Row &row : rows) {
        auto *group = qobject_cast<QButtonGroup *>(row.group);
        QVERIFY(group);
        QCOMPARE(group->buttons().size(), row.members.size());
        for (int k = 0; k < row.members.size(); ++k) {
            auto *b = w->findChild<QAbstractButton *>(row.members.at(k));
            QVERIFY2(b, qPrintable(row.members.at(k)));
            QCOMPARE(group->id(b), row.ids.at(k));
        }
        QVERIFY2(QObject::disconnect(group, SIGNAL(buttonClicked(int)), w, row.slot), row.slot);
    }
    // The compressor selection groups are exclusive and have no QObject parent.
    for (int out = 0; out < 4; ++out) {
        auto *g = qobject_cast<QButtonGroup *>(Access::compSelectGroup(w, out));
        QVERIFY(g->exclusive());
        QVERIFY(g->parent() == nullptr);
    }

    struct MapperRow {
        QObject *mapper;
        QStringList members;
        const char *slot;
    };
    const QList<MapperRow> mappers = {
        {Access::gainMapper(w), names("verticalSlider_GAIN%1", 1, 8), SLOT(all_Slider_Gain_slot(int))},
        {Access::delayMapper(w), names("verticalSlider_Delay%1", 1, 4), SLOT(all_Slider_Delay_slot(int))},
        {Access::compMapper(w), names("verticalSlider_Comp%1", 1, 4), SLOT(all_Slider_Comp_slot(int))},
    };
    for (const MapperRow &row : mappers) {
        auto *mapper = qobject_cast<QSignalMapper *>(row.mapper);
        QVERIFY(mapper);
        // One spy per mapper collects every mapped(int) the sliders cause.
        QSignalSpy spy(mapper, SIGNAL(mapped(int)));
        for (int k = 0; k < row.members.size(); ++k) {
            auto *slider = w->findChild<QSlider *>(row.members.at(k));
            QVERIFY(slider);
            // The mapper maps id k back to the k-th slider of the row; for example, id 2 of the
            // gain mapper is verticalSlider_GAIN3.
            QCOMPARE(mapper->mapping(k), static_cast<QObject *>(slider));
            // Disconnecting proves the slider feeds the mapper, and reconnecting at once restores
            // that connection for the move below.
            QVERIFY(QObject::disconnect(slider, SIGNAL(valueChanged(int)), mapper, SLOT(map())));
            QVERIFY(QObject::connect(slider, SIGNAL(valueChanged(int)), mapper, SLOT(map())));
            spy.clear();
            // setValue emits nothing when the value does not change, so the slider is moved to a
            // value it does not hold: from the minimum to minimum+1, or otherwise to the minimum.
            slider->setValue(slider->value() == slider->minimum() ? slider->minimum() + 1 : slider->minimum());
            // One move yields exactly one mapped signal, and it carries the slider's id.
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).toInt(), k);
        }
        // Last, the mapper's own output must reach the row's slot on the window.
        QVERIFY2(QObject::disconnect(mapper, SIGNAL(mapped(int)), w, row.slot), row.slot);
    }
}

// The closures connected by member pointer: copy refresh, link page return,
// disconnect completion.
void TestMainWindow::closuresConnected()
{
    // Refresh after a copy shows the store.
    AllData::inputParams[2].gain = 70;
    // The refresh shows the store. The expected labels fit gain minus 70 dB: 70 gives "0dB" here,
    // and the default 50 gives "-20dB" in defaultsShown.
    emit Access::copyDialog(w)->refresh();
    QCOMPARE(child<DSlider>(w, "verticalSlider_GAIN3")->value(), 70);
    QCOMPARE(text(w, "label_Gain3"), QStringLiteral("0dB"));

    // Disconnect completion on the close timer's first tick, once.
    AppTest::setLinkOpen(true);
    // The connected state is forged by hand (flag, button text, port label and both meters) so
    // that the close timer's tick has something to undo.
    Access::connected(w) = true;
    child<QToolButton>(w, "toolButton_connect")->setText(QStringLiteral("断开"));
    child<QLabel>(w, "label_connectFlag")->setText(QStringLiteral("(串口-X)"));
    Access::eqWindow(w)->setLevel(100);
    child<DLevelBar>(w, "widget_Level_4")->setValue(90);
    // A 1 ms interval makes the first tick come at once; the timer is expected to stop itself
    // after that tick, and that is what the wait below watches for.
    Access::closeTimer(w)->start(1);
    QTRY_VERIFY(!Access::closeTimer(w)->isActive());
    QVERIFY(!Access::connected(w));
    QCOMPARE(text(w, "toolButton_connect"), QStringLiteral("连接"));
    QCOMPARE(text(w, "label_connectFlag"), QStringLiteral("(未连接)"));
    // Both the main page's meters and the equaliser page's meter are cleared.
    QCOMPARE(child<DLevelBar>(w, "widget_Level_4")->value(), 0);
    QCOMPARE(child<DLevelBar>(Access::eqWindow(w), "widget_Level")->value(), 0);
    // CommunicationClose reached the worker, which closed the (portless) link.
    QTRY_VERIFY(!linkConnected.load());

    // The two single-shot actions.
    AppTest::setLinkOpen(true);
    child<DLevelBar>(w, "widget_Level_2")->setValue(60);
    // The meters are cleared at once, while the link itself closes later, which is why that is
    // waited for.
    Access::closeAfterLoss(w);
    QCOMPARE(child<DLevelBar>(w, "widget_Level_2")->value(), 0);
    QTRY_VERIFY(!linkConnected.load());
    w->setEnabled(false);
    // Re-enables a window that was disabled when connecting began.
    Access::enableAfterConnectClick(w);
    QVERIFY(w->isEnabled());
}

void TestMainWindow::languageRoundTrip()
{
    QCOMPARE(text(w, "toolButton_Language"), QStringLiteral("中文"));
    // init removed the translations directory, so no language has been saved yet.
    QVERIFY(!QFile::exists(QStringLiteral("translations/user.ini")));

    // One click moves the index from 0 to 1 and writes it to the settings file.
    child<QToolButton>(w, "toolButton_Language")->click();
    QCOMPARE(AllData::languageIndex, 1);
    QCOMPARE(text(w, "toolButton_Language"), QStringLiteral("English"));
    {
        // Each QSettings lives in its own block and reads the file anew, so the second block sees
        // the value written by the second click.
        QSettings s(QStringLiteral("./translations/user.ini"), QSettings::IniFormat);
        QCOMPARE(s.value(QStringLiteral("config/language")).toString(), QStringLiteral("1"));
    }
    // Run-time texts re-set in the QLabel context, on the language-change event
    // that installing the translator posts.
    QTRY_COMPARE(text(w, "toolButton_home"), QStringLiteral("Home"));
    QCOMPARE(text(w, "toolButton_Language_2"), QStringLiteral("Copy"));
    QCOMPARE(text(w, "toolButton_Load"), QStringLiteral("Load"));
    QCOMPARE(text(w, "toolButton_Save"), QStringLiteral("Save"));
    QCOMPARE(text(w, "toolButton_connect"), QStringLiteral("Connect"));
    QCOMPARE(text(w, "toolButton_MUTE5"), QStringLiteral("Mute"));
    QCOMPARE(text(w, "label_connectFlag"), QStringLiteral("(Disconnet)"));
    QCOMPARE(text(w, "label_54"), QStringLiteral("Delayed(ms)"));
    QCOMPARE(text(w, "label_58"), QStringLiteral("Limit Level:"));
    QCOMPARE(text(w, "label_46"), QStringLiteral("Ratio:"));
    QCOMPARE(text(w, "toolButton_LinkWindows"), QStringLiteral("Link"));
    QCOMPARE(text(w, "toolButton_UpDate"), QStringLiteral("Firmware Update"));
    QCOMPARE(text(w, "toolButton_comp_sw_2"), QStringLiteral("OFF"));
    QCOMPARE(text(w, "label_COMP_TITLE_3"), QStringLiteral("Compressor"));
    QCOMPARE(text(w, "label_title_1"), QStringLiteral("OUTPUT 1(180°)"));
    // This label keeps its Chinese text after the switch to English.
    QCOMPARE(text(w, "label"), QStringLiteral("扬声器驱动"));
    // The neighbours re-set theirs.
    QCOMPARE(text(child<LinkView>(w, "widget_Link"), "pushButton_cancel"), QStringLiteral("Clear"));
    QCOMPARE(text(Access::eqWindow(w), "toolButton_Reset"), QStringLiteral("Reset"));
    QCOMPARE(text(Access::updateDialog(w), "updata"), QStringLiteral("Update"));
    QCOMPARE(Access::updateDialog(w)->windowTitle(), QStringLiteral("Firmware Update"));
    // The title has no catalogue entry.
    QCOMPARE(text(w, "label_title"), QStringLiteral("Tessel DAREVI DSP V1.3.5"));

    // A second click moves the index back to 0 and saves "0".
    child<QToolButton>(w, "toolButton_Language")->click();
    QCOMPARE(AllData::languageIndex, 0);
    QCOMPARE(text(w, "toolButton_Language"), QStringLiteral("中文"));
    {
        QSettings s(QStringLiteral("./translations/user.ini"), QSettings::IniFormat);
        QCOMPARE(s.value(QStringLiteral("config/language")).toString(), QStringLiteral("0"));
    }
    QTRY_COMPARE(text(w, "toolButton_home"), QStringLiteral("主页"));
    QCOMPARE(text(w, "label_connectFlag"), QStringLiteral("(未连接)"));
    QCOMPARE(text(w, "label_58"), QStringLiteral("限幅值："));
    QCOMPARE(text(w, "label_54"), QStringLiteral("延时(ms)"));
    QCOMPARE(text(Access::eqWindow(w), "label_T_HPF"), QStringLiteral("高通："));

    // A stored language other than 0 and 1 switches to Chinese on the next click.
    AllData::languageIndex = 2;
    child<QToolButton>(w, "toolButton_Language")->click();
    QCOMPARE(AllData::languageIndex, 0);
}

void TestMainWindow::languageKeepsConnectedTexts()
{
    // The link is forged as open and confirmed, with a port shown in the state label.
    AppTest::setLinkOpen(true);
    Access::connected(w) = true;
    child<QToolButton>(w, "toolButton_connect")->setText(QStringLiteral("断开"));
    child<QLabel>(w, "label_connectFlag")->setText(QStringLiteral("(串口-ttyUSB0)"));

    // While connected, a language switch leaves the connect button's text and the port label as
    // they were.
    child<QToolButton>(w, "toolButton_Language")->click();
    QTRY_COMPARE(text(w, "toolButton_home"), QStringLiteral("Home"));
    QCOMPARE(text(w, "toolButton_connect"), QStringLiteral("断开"));
    QCOMPARE(text(w, "label_connectFlag"), QStringLiteral("(串口-ttyUSB0)"));

    // Port open but not yet confirmed: the button is re-set, the port text is kept.
    Access::connected(w) = false;
    child<QToolButton>(w, "toolButton_Language")->click();
    QTRY_COMPARE(text(w, "toolButton_connect"), QStringLiteral("连接"));
    QCOMPARE(text(w, "label_connectFlag"), QStringLiteral("(串口-ttyUSB0)"));
}

void TestMainWindow::pageSwitching_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("shown");      // "page", "eq" or "link"
    QTest::addColumn<int>("storedChannel");  // record that holds the edited block, -1 none
    QTest::addColumn<bool>("eqShowsRecord"); // the equaliser page shows the record of `page`

    // Channels 0..7 follow recordEq's mapping, page 100 is the main page and 200 the link page.
    QTest::newRow("eq button") << QStringList{"5"} << 5 << 5 << "eq" << -1 << true;
    // Clicking the shown channel's button again stores nothing, and the page keeps its edits
    // rather than showing the record.
    QTest::newRow("same eq button twice") << QStringList{"5", "edit", "5"} << 5 << 5 << "eq" << -1 << false;
    QTest::newRow("home stores output 2") << QStringList{"5", "edit", "home"} << 100 << 100 << "page" << 5 << false;
    // The same storing happens for an input: channel 0 is input A.
    QTest::newRow("home stores input A") << QStringList{"0", "edit", "home"} << 100 << 100 << "page" << 0 << false;
    // Going home from the main page changes the page but leaves the channel at 0.
    QTest::newRow("home on main page") << QStringList{"home"} << 100 << 0 << "page" << -1 << false;
    // Edits made in the gate view are not written to any record.
    QTest::newRow("gate view stores nothing") << QStringList{"2", "e8", "edit", "home"} << 100 << 100 << "page" << -1 << false;
    // Switching channel on the equaliser page stores the edits of channel 3, then shows record 6.
    QTest::newRow("eq page channel change stores") << QStringList{"3", "edit", "e6"} << 6 << 6 << "eq" << 3 << true;
    QTest::newRow("eq page same channel") << QStringList{"3", "edit", "e3"} << 3 << 3 << "eq" << -1 << false;
    // Opening the link page stores the edits; the page becomes 200 while the channel stays at 1.
    QTest::newRow("link from eq page stores") << QStringList{"1", "edit", "link"} << 200 << 1 << "link" << 1 << false;
    QTest::newRow("link and back") << QStringList{"7", "edit", "link", "close"} << 100 << 100 << "page" << 7 << false;
    QTest::newRow("link from main page") << QStringList{"link", "close"} << 100 << 100 << "page" << -1 << false;
    QTest::newRow("home from link page") << QStringList{"4", "link", "home"} << 100 << 100 << "page" << -1 << false;
    // After the edits of channel 2 were stored, clicking 2 again shows the record, which now holds
    // those edits.
    QTest::newRow("eq after link back") << QStringList{"2", "edit", "link", "close", "2"} << 2 << 2 << "eq" << 2 << true;
}

void TestMainWindow::pageSwitching()
{
    QFETCH(QStringList, actions);
    QFETCH(int, page);
    QFETCH(int, channel);
    QFETCH(QString, shown);
    QFETCH(int, storedChannel);
    QFETCH(bool, eqShowsRecord);

    // A snapshot of every record is taken first, so the check after the actions can prove which
    // records changed.
    EQ_Param before[8];
    for (int ch = 0; ch < 8; ++ch)
        before[ch] = recordEq(ch);

    for (const QString &a : actions)
        perform(w, a);

    QCOMPARE(Access::currentPage(w), page);
    QCOMPARE(AllData::currentChannel, channel);
    auto *stack = child<QStackedWidget>(w, "stackedWidget");
    // The "shown" column picks the widget the stack must show: the equaliser page, the link page
    // or the main page.
    QWidget *expected = shown == QLatin1String("eq")     ? static_cast<QWidget *>(Access::eqWindow(w))
                        : shown == QLatin1String("link") ? child<QWidget>(w, "page_Link")
                                                         : child<QWidget>(w, "page");
    QCOMPARE(stack->currentWidget(), expected);
    // Only the stored channel's record may now hold the edited block; every other record must be
    // unchanged.
    for (int ch = 0; ch < 8; ++ch) {
        const EQ_Param want = ch == storedChannel ? editedBlock(7) : before[ch];
        QVERIFY2(AppTest::sameEq(recordEq(ch), want), qPrintable(QStringLiteral("record of channel %1").arg(ch)));
    }
    // Only for the rows marked so does the equaliser page show the record of the final page.
    if (eqShowsRecord)
        QVERIFY(AppTest::sameEq(Access::eqWindow(w)->getEqBlock(), recordEq(page)));
}

// The device's bands of one channel (F2 09): the record takes them, and the
// equaliser page's own edits of that channel (cut filters, switch) survive the
// reload of the page from the record.
void TestMainWindow::deviceBandsKeepPageEdits_data()
{
    QTest::addColumn<QStringList>("actions");   // as in pageSwitching
    QTest::addColumn<int>("frameChannel");
    QTest::addColumn<int>("editedChannel");     // record that must hold the page's edits, -1 none
    QTest::addColumn<bool>("pageReloaded");     // the page shows the frame channel's record afterwards

    // The shown channel's edits are stored first and then take the device's bands, and the page is
    // reloaded from that record.
    QTest::newRow("shown output") << QStringList{"5", "edit"} << 5 << 5 << true;
    QTest::newRow("shown input") << QStringList{"0", "edit"} << 0 << 0 << true;
    // A frame for another channel leaves the edits of channel 5 unstored and the page as it was.
    QTest::newRow("other channel") << QStringList{"5", "edit"} << 2 << -1 << false;
    // The edits were stored on the way home; the record takes the bands, but the main page is
    // shown, so the equaliser page is not reloaded.
    QTest::newRow("main page") << QStringList{"5", "edit", "home"} << 5 << 5 << false;
    // From the link page the edits are stored on leaving, and the equaliser page is still reloaded
    // from channel 1's record.
    QTest::newRow("link page") << QStringList{"1", "edit", "link"} << 1 << 1 << true;
    // Gate-view edits reach no record, and the page is left alone.
    QTest::newRow("gate view") << QStringList{"2", "e8", "edit"} << 2 << -1 << false;
}

void TestMainWindow::deviceBandsKeepPageEdits()
{
    QFETCH(QStringList, actions);
    QFETCH(int, frameChannel);
    QFETCH(int, editedChannel);
    QFETCH(bool, pageReloaded);

    EQ_Param before[8];
    for (int ch = 0; ch < 8; ++ch)
        before[ch] = recordEq(ch);
    for (const QString &a : actions)
        perform(w, a);
    // The page's block is taken just before the frame, because the rows that do not reload the
    // page compare against it.
    const EQ_Param pageBefore = Access::eqWindow(w)->getEqBlock();

    // The frame goes through the same entry point that the link's received data reaches.
    w->CommunicationData(channelEqFrame(frameChannel, 3));

    // For example, in "shown output" the base is editedBlock(7). The record must hold its cuts
    // (107 and 15007) and its switch of 0, with the nine bands taken from the frame with seed 3.
    const EQ_Param base = frameChannel == editedChannel ? editedBlock(7) : before[frameChannel];
    QVERIFY(AppTest::sameEq(recordEq(frameChannel), withDeviceBands(base, 3)));
    // The cut filter and the switch are checked one by one as well, so a failure names the field
    // that did not come from the base.
    QCOMPARE(recordEq(frameChannel).lowCut, base.lowCut);
    QCOMPARE(recordEq(frameChannel).eqSwitch, base.eqSwitch);
    for (int ch = 0; ch < 8; ++ch) {
        if (ch == frameChannel)
            continue;
        const EQ_Param want = ch == editedChannel ? editedBlock(7) : before[ch];
        QVERIFY2(AppTest::sameEq(recordEq(ch), want), qPrintable(QStringLiteral("record of channel %1").arg(ch)));
    }
    // A reload shows the updated record; otherwise the page keeps exactly what it held before the
    // frame.
    if (pageReloaded)
        QVERIFY(AppTest::sameEq(Access::eqWindow(w)->getEqBlock(), recordEq(frameChannel)));
    else
        QVERIFY(AppTest::sameEq(Access::eqWindow(w)->getEqBlock(), pageBefore));
}

// The copy button: the copy reads the shown channel's current equaliser, and
// the refresh after the copy keeps the page's edits, unless the copy wrote
// into the shown channel itself.
void TestMainWindow::copyTakesPageEdits_data()
{
    QTest::addColumn<int>("target");   // channel the copy writes into
    QTest::newRow("copy into another channel") << 6;
    QTest::newRow("copy into the shown channel") << 3;
}

void TestMainWindow::copyTakesPageEdits()
{
    QFETCH(int, target);
    // Shows channel 3 and loads edits into the page before the copy button is clicked.
    perform(w, QStringLiteral("3"));
    perform(w, QStringLiteral("edit"));

    // Seed 20 and a low cut of 444 make the copied block differ from both the edited block and the
    // defaults.
    EQ_Param copied = editedBlock(20);
    copied.lowCut = 444;
    bool sourceCurrent = false;
    QWidget *modalAtCopy = nullptr;
    // The lambda runs inside the copy dialog's modal loop, so what it sees is the state the copy
    // works on.
    QTimer::singleShot(0, Access::copyDialog(w), [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // What a copy sees of the shown channel, and what it writes.
        sourceCurrent = AppTest::sameEq(recordEq(3), editedBlock(7));
        // Stands in for the copy writing into the target record, then emits the refresh a finished
        // copy sends.
        recordEqRef(target) = copied;
        emit Access::copyDialog(w)->refresh();
        Access::copyDialog(w)->reject();
        modalAtCopy = modal;
    });
    child<QToolButton>(w, "toolButton_Language_2")->click();
    QVERIFY(!Access::copyDialog(w)->isVisible());
    // The dialog was the active modal widget when the lambda ran, which proves the click ran it
    // modally.
    QCOMPARE(modalAtCopy, static_cast<QWidget *>(Access::copyDialog(w)));

    QVERIFY(sourceCurrent);
    // Copying into the shown channel replaces both its record and the page. Copying elsewhere
    // keeps the edits of channel 3 in both.
    const EQ_Param shownWant = target == 3 ? copied : editedBlock(7);
    QVERIFY(AppTest::sameEq(recordEq(3), shownWant));
    QVERIFY(AppTest::sameEq(Access::eqWindow(w)->getEqBlock(), shownWant));
    QVERIFY(AppTest::sameEq(recordEq(target), copied));
}

void TestMainWindow::captionArea_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<bool>("caption");

    QTest::newRow("title label") << "label_title" << true;
    QTest::newRow("state label") << "label_connectFlag" << true;
    QTest::newRow("temperature panel") << "label_8" << true;
    for (const char *name : {"toolButton_Close", "toolButton_Min", "toolButton_Max_Norm", "toolButton_home",
                             "toolButton_connect", "toolButton_Load", "toolButton_Save", "toolButton_Language",
                             "toolButton_Language_2", "toolButton_LinkWindows", "toolButton_UpDate", "widget_12"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
}

void TestMainWindow::captionArea()
{
    QFETCH(QString, widget);
    QFETCH(bool, caption);
    // The window is shown and exposed first, so the widgets have real geometry and visibility.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto *target = w->findChild<QWidget *>(widget);
    QVERIFY(target);
    QVERIFY(target->isVisible());
    // The widget's centre is mapped into window coordinates, which is what isCaptionArea takes.
    const QPoint p = target->mapTo(w, target->rect().center());
    // The title, the state label and the temperature panel count as caption, while every listed
    // button and widget_12 do not.
    QCOMPARE(w->isCaptionArea(p.x(), p.y()), caption);
}

void TestMainWindow::showMaxNorm()
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(!w->isMaximized());
    child<QToolButton>(w, "toolButton_Max_Norm")->click();
    // The window system may apply the state change later, so the check waits for it.
    QTRY_VERIFY(w->isMaximized());
    child<QToolButton>(w, "toolButton_Max_Norm")->click();
    QTRY_VERIFY(!w->isMaximized());
}

// The first refresh shows the defaults of every channel.
void TestMainWindow::defaultsShown()
{
    for (int ch = 0; ch < 8; ++ch) {
        // All eight channels start with gain 50, shown as "-20dB", with the mute button unstyled.
        const int gain = ch < 4 ? AllData::inputParams[ch].gain : AllData::outputParams[ch - 4].gain;
        QCOMPARE(gain, 50);
        QCOMPARE(w->gainSlider(ch)->value(), 50);
        QCOMPARE(text(w, qPrintable(QStringLiteral("label_Gain%1").arg(ch + 1))), QStringLiteral("-20dB"));
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("toolButton_MUTE%1").arg(ch + 1))->styleSheet().isEmpty());
        const EQ_Param eq = recordEq(ch);
        QCOMPARE(eq.lowCut, 20);
        QCOMPARE(eq.highCut, 2855);
        QCOMPARE(eq.lowCutType, 1);
        QCOMPARE(eq.highCutType, 1);
        QCOMPARE(eq.eqSwitch, 127);
        // Band b starts at gain 120, Q 3, type 0 and frequency 50+200*b; band 8, for example, is
        // at 1650.
        for (int b = 0; b < 9; ++b) {
            QCOMPARE(eq.gain[b], 120);
            QCOMPARE(eq.q[b], 3);
            QCOMPARE(eq.freq[b], 50 + 200 * b);
            QCOMPARE(int(eq.type[b]), 0);
        }
    }
    // Each output starts with no routes, a delay of 0, a compressor slider up to 90 with its first
    // button checked and reading "-90", and the slider disabled while the compressor is off.
    for (int o = 0; o < 4; ++o) {
        for (int i = 0; i < 4; ++i)
            QCOMPARE(AllData::outputParams[o].route[i], 0);
        QCOMPARE(text(w, qPrintable(QStringLiteral("label_Delay%1").arg(o + 1))), QStringLiteral("0"));
        QCOMPARE(w->compSlider(o)->maximum(), 90);
        QVERIFY(w->compButton(o, 0)->isChecked());
        QCOMPARE(w->compButton(o, 0)->text(), QStringLiteral("-90"));
        QCOMPARE(w->compButton(o, 2)->text(), QStringLiteral("1"));
        QVERIFY(!w->compSlider(o)->isEnabled());
    }
    QCOMPARE(text(w, "label_titleA"), QStringLiteral("INPUT A(180°)"));
    QCOMPARE(text(w, "label_title_4"), QStringLiteral("OUTPUT 4(180°)"));
    // The first preset entry starts checked.
    QVERIFY(Access::loadAction(w, 0)->isChecked());
    // Channel 0 is loaded into the equaliser page at start.
    QVERIFY(AppTest::sameEq(Access::eqWindow(w)->getEqBlock(), AllData::inputParams[0].eq));
    QVERIFY(w->findChild<QWidget *>(QStringLiteral("frame_inputB"))->isEnabled());

    // A changed store shows on the next refresh, drive mode 100V included.
    AllData::outputParams[1].mute = 1;
    AllData::outputParams[2].delay = 123;
    AllData::outputParams[3].route[1] = 1;
    AllData::inputParams[1].phase = 1;
    AllData::outputParams[0].compSwitch = 1;
    AllData::presetIndex = 3;
    // Drive mode 2 is the 100V case the comment above mentions.
    AllData::driveMode = 2;
    // The spy is set up before the refresh, so it catches the enable signal the refresh sends to
    // the equaliser page.
    QSignalSpy enable(w, SIGNAL(setEnabled1(bool)));
    w->refreshAll();
    QVERIFY(!child<QWidget>(w, "toolButton_MUTE6")->styleSheet().isEmpty());
    // The delay is shown in tenths: 123 reads "12.3", while the slider holds the raw 123.
    QCOMPARE(text(w, "label_Delay3"), QStringLiteral("12.3"));
    QCOMPARE(w->delaySlider(2)->value(), 123);
    // outputParams[3].route[1] lights the button for input 2 and output 4: route index 1 becomes
    // IN2, and output index 3 becomes SEND4.
    QVERIFY(child<QWidget>(w, "toolButton_IN2_SEND4")->styleSheet().contains(QLatin1String("255, 170, 96")));
    // Phase 1 of input B reads "0°", against "180°" for phase 0.
    QCOMPARE(text(w, "label_titleB"), QStringLiteral("INPUT B(0°)"));
    QCOMPARE(text(w, "toolButton_comp_sw_1"), QStringLiteral("开"));
    QVERIFY(w->compSlider(0)->isEnabled());
    // presetIndex 3 checks load action 2 and unchecks action 0.
    QVERIFY(Access::loadAction(w, 2)->isChecked());
    QVERIFY(!Access::loadAction(w, 0)->isChecked());
    // In drive mode 2 frame_inputB and frame_inputB_3 are disabled, and frame_inputB_2 stays
    // enabled.
    QVERIFY(!child<QWidget>(w, "frame_inputB")->isEnabled());
    QVERIFY(!child<QWidget>(w, "frame_inputB_3")->isEnabled());
    QVERIFY(child<QWidget>(w, "frame_inputB_2")->isEnabled());
    QVERIFY(enable.count() >= 1);
    // The last enable signal carries false; on the equaliser page the IN2 and IN4 buttons are
    // disabled and IN3 stays enabled.
    QCOMPARE(enable.last().at(0).toBool(), false);
    QVERIFY(!child<QWidget>(Access::eqWindow(w), "pushButton_IN2")->isEnabled());
    QVERIFY(!child<QWidget>(Access::eqWindow(w), "pushButton_IN4")->isEnabled());
    QVERIFY(child<QWidget>(Access::eqWindow(w), "pushButton_IN3")->isEnabled());
    QVERIFY(Access::uiReady(w));
}

void TestMainWindow::linkIndicators_data()
{
    QTest::addColumn<QList<int>>("group");   // members; the leader is the first
    QTest::addColumn<QList<int>>("lit");     // indicator indexes (row * 4 + column) of the half

    // With no group, each channel is linked only to itself, so only the diagonal is lit.
    QTest::newRow("none") << QList<int>{} << QList<int>{0, 5, 10, 15};
    // Inputs 0 and 2 light both crossings: 0*4+2 = 2 and 2*4+0 = 8, on top of the diagonal.
    QTest::newRow("inputs A and C") << QList<int>{0, 2} << QList<int>{0, 2, 5, 8, 10, 15};
    // Every pair of the three inputs lights both ways: (1,2) gives 6, (2,1) gives 9, (1,3) gives
    // 7, (3,1) gives 13, (2,3) gives 11 and (3,2) gives 14.
    QTest::newRow("inputs B, C, D") << QList<int>{1, 2, 3} << QList<int>{0, 5, 6, 7, 9, 10, 11, 13, 14, 15};
    // Outputs are counted from 4, so outputs 4 and 7 become rows and columns 0 and 3, giving
    // indexes 3 and 12.
    QTest::newRow("outputs 1 and 4") << QList<int>{4, 7} << QList<int>{0, 3, 5, 10, 12, 15};
    QTest::newRow("outputs 2, 3 led by 2") << QList<int>{5, 6} << QList<int>{0, 5, 6, 9, 10, 15};
}

void TestMainWindow::linkIndicators()
{
    QFETCH(QList<int>, group);
    QFETCH(QList<int>, lit);

    // The leader decides the half: a leader of 4 or more makes it the output grid.
    const bool outputs = !group.isEmpty() && group.first() >= 4;
    // The group is stored under its leader's index, as a link group is kept in the store.
    if (!group.isEmpty())
        AllData::linkGroups[group.first()] = group;
    w->refreshLinkStyles();

    const QString litStyle = QStringLiteral("rgb(120, 239, 118)");
    for (int i = 0; i < 16; ++i) {
        // Input indicators use letter columns and output indicators use number columns; i 6, for
        // example, names toolButton_IN2_LinkC and toolButton_OUT2_link3.
        const QString inName = QStringLiteral("toolButton_IN%1_Link%2").arg(i / 4 + 1).arg(QChar('A' + i % 4));
        const QString outName = QStringLiteral("toolButton_OUT%1_link%2").arg(i / 4 + 1).arg(i % 4 + 1);
        const bool inLit = w->findChild<QWidget *>(inName)->styleSheet().contains(litStyle);
        const bool outLit = w->findChild<QWidget *>(outName)->styleSheet().contains(litStyle);
        // The half without a group must show only its diagonal.
        const QList<int> inExpected = outputs ? QList<int>{0, 5, 10, 15} : lit;
        const QList<int> outExpected = outputs ? lit : QList<int>{0, 5, 10, 15};
        QVERIFY2(inLit == inExpected.contains(i), qPrintable(inName));
        QVERIFY2(outLit == outExpected.contains(i), qPrintable(outName));
    }
}

void TestMainWindow::chartNodesFollowWidth()
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto *chart = child<RelationChart>(w, "widget_chart");
    for (const char *n : {"L1", "L2", "L3", "L4", "R1", "R2", "R3", "R4"})
        QVERIFY(chart->hasNode(QString::fromLatin1(n)));
    // Before the resize, R2 sits 10 pixels from the chart's right edge at y 237, which is 79+158.
    QCOMPARE(chart->nodePosition(QStringLiteral("R2")), QPoint(chart->width() - 10, 237));
    // The filter places the nodes for the new width and lets the event through.
    QResizeEvent ev(QSize(300, 600), chart->size());
    QVERIFY(!w->eventFilter(chart, &ev));
    for (int r = 1; r <= 4; ++r) {
        // At width 300 the left nodes sit at x 10 and the right ones at x 290, which is 300-10;
        // row r sits at y 79+158*(r-1), so row 4 is at 553.
        QCOMPARE(chart->nodePosition(QStringLiteral("L%1").arg(r)), QPoint(10, 79 + 158 * (r - 1)));
        QCOMPARE(chart->nodePosition(QStringLiteral("R%1").arg(r)), QPoint(290, 79 + 158 * (r - 1)));
    }
    // Other widgets' events pass untouched.
    QVERIFY(!w->eventFilter(w, &ev));
    // The earlier placement for width 300 is still in force, so the second call moved nothing.
    QCOMPARE(chart->nodePosition(QStringLiteral("R1")), QPoint(290, 79));
}

void TestMainWindow::levelsAndTemperatures()
{
    // The equaliser page's meter follows the channel it shows.
    w->setLevel(3, 120);
    // Channel 3 drives the fourth main meter. The equaliser page's meter stays at 0 because that
    // page is not showing channel 3.
    QCOMPARE(child<DLevelBar>(w, "widget_Level_4")->value(), 120);
    QCOMPARE(child<DLevelBar>(Access::eqWindow(w), "widget_Level")->value(), 0);
    // Once channel 3 is shown on the equaliser page, its meter follows that channel as well.
    perform(w, QStringLiteral("3"));
    w->setLevel(3, 80);
    QCOMPARE(child<DLevelBar>(Access::eqWindow(w), "widget_Level")->value(), 80);
    w->setLevel(8, 10);   // no such channel: nothing
    // closeLevel zeroes all eight main meters and the equaliser page's meter.
    w->closeLevel();
    for (int i = 1; i <= 8; ++i)
        QCOMPARE(w->findChild<DLevelBar *>(QStringLiteral("widget_Level_%1").arg(i))->value(), 0);
    QCOMPARE(child<DLevelBar>(Access::eqWindow(w), "widget_Level")->value(), 0);

    AllData::inputParams[0].temperature = 79;
    // 79 is shown green and 80 red.
    AllData::inputParams[1].temperature = 80;
    AllData::inputParams[2].temperature = 200;
    AllData::inputParams[3].temperature = 0x1234;   // only the low byte counts
    w->updateTemperature();
    QVERIFY(child<QWidget>(w, "label_color_CH1")->styleSheet().contains(QLatin1String("green.png")));
    QVERIFY(child<QWidget>(w, "label_color_CH2")->styleSheet().contains(QLatin1String("red.png")));
    QCOMPARE(text(w, "label_TEMP_CH3"), QStringLiteral("200℃"));
    // The low byte of 0x1234 is 0x34, which is 52.
    QCOMPARE(text(w, "label_TEMP_CH4"), QStringLiteral("52℃"));
}

// The send path: nothing while no link is open; once more than two frames wait,
// a newer frame for the same parameter replaces the waiting ones.
void TestMainWindow::writeDataQueues()
{
    // Each send takes a fresh sequence number and pairs its frame with that number's
    // acknowledgement key, as a real caller would.
    auto send = [this](int index, int a, int b = -1, int c = -1) {
        const quint8 seq = AllData::NextSeq();
        w->WriteData(AllData::AckKey(seq), AllData::BuildFrame(seq, index, a, b, c));
    };
    QSignalSpy wake(w, SIGNAL(CommunicationWrite()));
    // With the link closed, nothing is queued and no wake signal is sent.
    send(AllData::CMD_GAIN, 0);
    QCOMPARE(AppTest::queuedPayloads().size(), 0);
    QCOMPARE(wake.count(), 0);

    AppTest::setLinkOpen(true);
    // The worker must not send (no port): the queue is ours to look at.
    send(AllData::CMD_GAIN, 0);
    send(AllData::CMD_GAIN, 0);
    send(AllData::CMD_GAIN, 0);
    QCOMPARE(AppTest::queuedPayloads().size(), 3);
    // With three waiting, the fourth replaces all three matching frames, leaving one. The wake
    // count is 4: one for each send made while the link was open.
    send(AllData::CMD_GAIN, 0);
    QCOMPARE(AppTest::queuedPayloads().size(), 1);
    QCOMPARE(wake.count(), 4);
    {
        QMutexLocker lock(&queueMutex);
        // The acknowledgement queue is read under the same mutex as the send queue, and it must
        // keep step with it.
        QCOMPARE(ackQueue.size(), sendQueue.size());
    }

    AppTest::setLinkOpen(false);
    // Closing and reopening empties the queue, as the count of four below shows.
    AppTest::setLinkOpen(true);
    // The current equaliser block is set before the band frames are built.
    AllData::currentEQ = AllData::inputParams[0].eq;
    // Bands 1 and 2 of one channel are different parameters, so the second does not replace the
    // first.
    send(AllData::CMD_EQ_BAND, 0, 1);
    send(AllData::CMD_EQ_BAND, 0, 2);
    send(AllData::CMD_GATE, 0, 2);
    // Gate attack and gate threshold of one input are two parameters.
    send(AllData::CMD_GATE, 0, 1);
    QList<QByteArray> q = AppTest::queuedPayloads();
    QCOMPARE(q.size(), 4);
    QCOMPARE(q.at(0).left(3), QByteArray("\x09\x00\x01", 3));
    QCOMPARE(q.at(1).left(3), QByteArray("\x09\x00\x02", 3));
    QCOMPARE(q.at(2).left(3), QByteArray("\x0D\x00\x02", 3));
    QCOMPARE(q.at(3).left(3), QByteArray("\x0D\x00\x01", 3));
    // A newer threshold replaces the waiting one; the attack stays.
    send(AllData::CMD_GATE, 0, 1);
    q = AppTest::queuedPayloads();
    QCOMPARE(q.size(), 4);
    QCOMPARE(q.at(2).left(3), QByteArray("\x0D\x00\x02", 3));
    QCOMPARE(q.at(3).left(3), QByteArray("\x0D\x00\x01", 3));
    // An empty frame queues nothing and reads nothing.
    w->WriteData(AllData::AckKey(1), QByteArray());
    QCOMPARE(AppTest::queuedPayloads().size(), 4);
}

// Which waiting frames a new one replaces once more than two wait: same
// length and same key bytes (three for presets, band types, bands, gates and
// routes), compared only as far as both frames reach.
void TestMainWindow::writeDataKeys_data()
{
    QTest::addColumn<QByteArrayList>("waiting");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QList<int>>("kept");   // indexes of the waiting frames that stay, in order

    // A fixed sequence number of 7 makes the frames differ only in their command bytes.
    auto f = [](int index, int a, int b = -1) { return AllData::BuildFrame(7, index, a, b); };
    // A frame of the header, sequence and length only, plus `payload`.
    auto raw = [](const QByteArray &payload) { return QByteArray(AllData::framePayloadOffset, '\x55') + payload; };

    // Only the first waiting frame matches; the two gain frames are for different channels and
    // stay.
    QTest::newRow("preset store replaces the same store")
        << QByteArrayList{f(AllData::CMD_PRESET, 0, 2), f(AllData::CMD_GAIN, 0), f(AllData::CMD_GAIN, 1)}
        << f(AllData::CMD_PRESET, 0, 2) << QList<int>{1, 2};
    // A different first or second argument makes a different key, so nothing is replaced.
    QTest::newRow("preset store, recall and other numbers stay")
        << QByteArrayList{f(AllData::CMD_PRESET, 1, 2), f(AllData::CMD_PRESET, 0, 3), f(AllData::CMD_GAIN, 1)}
        << f(AllData::CMD_PRESET, 0, 2) << QList<int>{0, 1, 2};
    // Band type (0,4) replaces only its twin; band 5 and channel 1 stay.
    QTest::newRow("band type replaces the same band")
        << QByteArrayList{f(AllData::CMD_EQ_BAND_TYPE, 0, 4), f(AllData::CMD_EQ_BAND_TYPE, 0, 5),
                          f(AllData::CMD_EQ_BAND_TYPE, 1, 4)}
        << f(AllData::CMD_EQ_BAND_TYPE, 0, 4) << QList<int>{1, 2};
    // A frame shorter than the header replaces nothing, not even the identical waiting one.
    QTest::newRow("frame shorter than its header")
        << QByteArrayList{f(AllData::CMD_GAIN, 0), f(AllData::CMD_GAIN, 1), QByteArray(5, '\x55')}
        << QByteArray(5, '\x55') << QList<int>{0, 1, 2};
    // Both raw frames carry a single payload byte, so that one byte decides: 0x2F matches and is
    // replaced, and 0x30 stays.
    QTest::newRow("one payload byte compares one byte")
        << QByteArrayList{raw(QByteArray(1, '\x2F')), raw(QByteArray(1, '\x30')), f(AllData::CMD_GAIN, 1)}
        << raw(QByteArray(1, '\x2F')) << QList<int>{1, 2};
}

void TestMainWindow::writeDataKeys()
{
    QFETCH(QByteArrayList, waiting);
    QFETCH(QByteArray, frame);
    QFETCH(QList<int>, kept);

    AppTest::setLinkOpen(true);
    QSignalSpy wake(w, SIGNAL(CommunicationWrite()));
    // Waiting frames get acknowledgement keys 1..n and the new frame gets 100, so the
    // acknowledgement queue shows which frames survived.
    for (int i = 0; i < waiting.size(); ++i)
        w->WriteData(AllData::AckKey(quint8(i + 1)), waiting.at(i));
    w->WriteData(AllData::AckKey(100), frame);
    // Every frame wakes the worker, the replacing one included.
    QCOMPARE(wake.count(), waiting.size() + 1);

    QByteArrayList frames;
    QByteArrayList acks;
    // The expected queues are the kept waiting frames in their old order, followed by the new
    // frame, with the acknowledgement keys matching one for one.
    for (int i : kept) {
        frames << waiting.at(i);
        acks << AllData::AckKey(quint8(i + 1));
    }
    frames << frame;
    acks << AllData::AckKey(100);
    // Both queues are read under queueMutex, since the worker's side uses them too.
    QMutexLocker lock(&queueMutex);
    QCOMPARE(QByteArrayList(sendQueue), frames);
    QCOMPARE(QByteArrayList(ackQueue), acks);
}

// A device of version 1 keeps preset files out of reach: both "PC" entries are
// disabled; version 0 gives them back. Other codes change nothing.
void TestMainWindow::versionGatesPresetFiles()
{
    int asked = 0;
    // The file chooser is replaced by a stub that counts calls and chooses nothing, so no file
    // dialog opens during the test.
    w->presetFileChooser = [&asked](bool) {
        ++asked;
        return QString();
    };
    QVERIFY(Access::loadPcAction(w)->isEnabled());
    QVERIFY(Access::savePcAction(w)->isEnabled());

    w->onVersion(1);
    QVERIFY(!Access::loadPcAction(w)->isEnabled());
    QVERIFY(!Access::savePcAction(w)->isEnabled());
    // The eight preset slots stay enabled; only the two PC entries are gated.
    for (int i = 0; i < 8; ++i) {
        QVERIFY(Access::loadAction(w, i)->isEnabled());
        QVERIFY(Access::saveAction(w, i)->isEnabled());
    }
    // Version 2 leaves the entries as version 1 set them.
    w->onVersion(2);
    QVERIFY(!Access::loadPcAction(w)->isEnabled());

    w->onVersion(0);
    QVERIFY(Access::loadPcAction(w)->isEnabled());
    QVERIFY(Access::savePcAction(w)->isEnabled());
    // The entries ask for a file again.
    Access::loadPcAction(w)->trigger();
    Access::savePcAction(w)->trigger();
    QCOMPARE(asked, 2);
    w->onVersion(5);
    QVERIFY(Access::loadPcAction(w)->isEnabled());
}

// A device of another model: the link is closed and the heartbeat stopped
// before the message shows, so no heartbeat tick can stack its own message on
// top while the operator reads it.
void TestMainWindow::modelRefusedClosesFirst()
{
    AppTest::setLinkOpen(true);
    // The heartbeat runs and the window is disabled, so the test can show that both are undone.
    Access::heartbeatTimer(w)->start(3000);
    w->setEnabled(false);
    QSignalSpy close(w, SIGNAL(CommunicationClose()));

    QString boxText;
    bool heartbeatAtBox = true;
    int closesAtBox = -1;
    // A 5 ms poll finds the message box while its modal loop runs inside CommunicationData. It
    // records the state at that moment, then clicks OK to end the loop.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        boxText = box->text();
        heartbeatAtBox = Access::heartbeatTimer(w)->isActive();
        closesAtBox = close.count();
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(5);

    QByteArray model;
    // The model command with two bytes that name no model the window accepts.
    model.append(char(AllData::CommandCode(AllData::CMD_MODEL)));   // F7
    model.append(char(1));
    model.append(char(2));
    w->CommunicationData(model);

    QCOMPARE(boxText, QStringLiteral("没相应机型!"));
    QVERIFY(!heartbeatAtBox);
    // The close signal had already fired once when the box appeared, and it fires no more after.
    QCOMPARE(closesAtBox, 1);
    QCOMPARE(close.count(), 1);
    QVERIFY(!Access::heartbeatTimer(w)->isActive());
    // The window is enabled again and shows the disconnected texts.
    QVERIFY(w->isEnabled());
    QVERIFY(!Access::connected(w));
    QCOMPARE(text(w, "toolButton_connect"), QStringLiteral("连接"));
    QCOMPARE(text(w, "label_connectFlag"), QStringLiteral("(未连接)"));
    QTRY_VERIFY(!linkConnected.load());
}

// A link group that holds a channel of the other half (or no channel at all)
// repeats a change only on the members of its own half.
void TestMainWindow::linkGroupsKeepToHalf()
{
    // The first two bytes of each queued payload are the command code and the channel, in the same
    // form that head() builds them.
    auto heads = [] {
        QList<QByteArray> out;
        for (const QByteArray &p : AppTest::queuedPayloads())
            out << p.left(2);
        return out;
    };
    auto head = [](int index, int ch) {
        QByteArray b;
        b.append(char(AllData::CommandCode(index)));
        b.append(char(ch));
        return b;
    };
    AppTest::setLinkOpen(true);

    // Outputs 1 and 2, with input B and channel 9 among them.
    const QByteArray inputsBefore(reinterpret_cast<const char *>(AllData::inputParams), sizeof AllData::inputParams);
    // The group led by output 1 (4) also lists input B (1) and 9, which names no channel; only
    // output 2 (5) is a member of the same half.
    AllData::linkGroups[4] = {4, 1, 9, 5};
    w->delaySlider(0)->setValue(77);
    QCOMPARE(AllData::outputParams[0].delay, 77);
    QCOMPARE(AllData::outputParams[1].delay, 77);
    QCOMPARE(AllData::outputParams[2].delay, 0);
    // The linked member's slider follows, not only its record.
    QCOMPARE(w->delaySlider(1)->value(), 77);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(AllData::inputParams), sizeof AllData::inputParams),
             inputsBefore);
    // Exactly two frames are queued, for channels 4 and 5, in that order.
    QCOMPARE(heads(), (QList<QByteArray>{head(AllData::CMD_DELAY, 4), head(AllData::CMD_DELAY, 5)}));

    // Inputs A and C, with output 3 and a negative number among them.
    AppTest::setLinkOpen(false);
    // Closing and reopening empties the queue before the second case.
    AppTest::setLinkOpen(true);
    // Input A's group lists output 3 (6) and -1 next to input C (2); only input C follows.
    AllData::linkGroups[0] = {0, 6, -1, 2};
    const int output3Gain = AllData::outputParams[2].gain;
    w->gainSlider(0)->setValue(33);
    QCOMPARE(AllData::inputParams[0].gain, 33);
    QCOMPARE(AllData::inputParams[2].gain, 33);
    QCOMPARE(AllData::outputParams[2].gain, output3Gain);
    // Output 3's slider and record keep the gain they had.
    QCOMPARE(w->gainSlider(6)->value(), output3Gain);
    QCOMPARE(heads(), (QList<QByteArray>{head(AllData::CMD_GAIN, 0), head(AllData::CMD_GAIN, 2)}));
}

// The firmware updater: a dialog window of its own with a title and only a
// close button, kept above the other windows, not modal.
void TestMainWindow::updaterWindow()
{
    UpdateDialog *u = Access::updateDialog(w);
    // The updater is a dialog-type window.
    QCOMPARE(u->windowType(), Qt::Dialog);
    const Qt::WindowFlags f = u->windowFlags();
    // These hints give a custom frame with a title and a close button, kept on top.
    for (Qt::WindowType hint : {Qt::CustomizeWindowHint, Qt::WindowTitleHint, Qt::WindowCloseButtonHint,
                                Qt::WindowStaysOnTopHint})
        QVERIFY2(f.testFlag(hint), qPrintable(QString::number(int(hint), 16)));
    // No minimise, maximise or help button, and the window is not frameless.
    for (Qt::WindowType hint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                Qt::WindowContextHelpButtonHint, Qt::FramelessWindowHint})
        QVERIFY2(!f.testFlag(hint), qPrintable(QString::number(int(hint), 16)));
    child<QToolButton>(w, "toolButton_UpDate")->click();
    QVERIFY(u->isVisible());
    QVERIFY(!u->isModal());
    // Showing it leaves no modal widget active, so the main window stays usable.
    QVERIFY(!QApplication::activeModalWidget());
    u->hide();
}

// Creates the application object and runs each private slot as a test, with init before and
// cleanup after each.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
