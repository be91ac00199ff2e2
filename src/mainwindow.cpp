// Main window: construction and wiring, page switching, language switch,
// title-bar buttons and the exit question.

#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "alldata.h"
#include "communicationthread.h"
#include "dialog.h"
#include "linkqueues.h"
#include "linkview.h"
#include "startup.h"
#include "updatedialog.h"
#include "windoweq.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QMutexLocker>
#include <QSignalMapper>
#include <QTimer>
#include <QTranslator>

namespace {

// Set untranslated as the system window title; the title label shows the translated title with
// kVersionSuffix appended instead.
const char *const kWindowTitle = "Tessel DAREVI DSP";
const char *const kVersionSuffix = " V1.3.5";
// Default device address for the (unused) network link.
const char *const kDefaultDeviceIp = "192.168.1.100";
// Stored into AllData::devicePort as text, together with the address above, each time a window is
// built.
const char *const kDefaultDevicePort = "8080";

} // namespace

// Every pointer starts null and currentPage starts at 100, the id the home button carries in
// eqGroup, so the main page counts as shown from the start; compSelection starts with -1 in its
// first slot.
MainWindow::MainWindow(QWidget *parent)
    : CFramelessWindow(parent)
    , ui(new Ui::MainWindow)
    , translator(nullptr)
    , routeGroups{}
    , muteGroup(nullptr)
    , phaseGroup(nullptr)
    , inputPhaseGroup(nullptr)
    , eqGroup(nullptr)
    , compSwitchGroup(nullptr)
    , gainMapper(nullptr)
    , compMapper(nullptr)
    , delayMapper(nullptr)
    , compSelectGroups{}
    , eqWindow(nullptr)
    , commThread(nullptr)
    , currentPage(100)
    , compSelection{-1, 0, 0, 0}
    , version(0)
    , connected(false)
    , uiReady(false)
    , detectionTimer(nullptr)
    , loadMenu(nullptr)
    , loadActions{}
    , loadPcAction(nullptr)
    , loadGroup(nullptr)
    , saveGroup(nullptr)
    , saveMenu(nullptr)
    , saveActions{}
    , savePcAction(nullptr)
    , copyDialog(nullptr)
    , heartbeatTimer(nullptr)
    , closeTimer(nullptr)
    , updateDialog(nullptr)
    , dataReceived(false)
{
    // 1-2. The form and the texts it does not carry itself.
    ui->setupUi(this);
    setWindowTitle(QString::fromLatin1(kWindowTitle));
    setWindowIcon(QIcon(QStringLiteral(":/new/prefix1/image/logo.png")));
    // Only this label follows the language; the system title set above stays as it is.
    ui->label_title->setText(MainWindow::tr("Tessel DAREVI DSP") + QLatin1String(kVersionSuffix));
    // Texts are looked up in the QLabel context with the same keys retranslate() uses, so a
    // language change rewrites them consistently.
    ui->toolButton_Language_2->setText(QLabel::tr("复制"));
    ui->label_connectFlag->setText(QLabel::tr("(未连接)"));

    // 3. The copy dialog; every completed copy refreshes the page.
    copyDialog = new Dialog(this);
    // The window is the context object, so the lambda connection ends when the window is
    // destroyed.
    connect(copyDialog, &Dialog::refresh, this, [this] { refreshAfterCopy(); });

    // 4-6.
    setBorderWidth(0);
    // The frameless base gets no resize border and a 90-pixel title strip.
    setTitleHeight(90);
    currentPage = 100;
    version = 0;
    AllData::deviceIp = QString::fromLatin1(kDefaultDeviceIp);
    AllData::devicePort = QString::fromLatin1(kDefaultDevicePort);

    // 7. The language in use, shown on the language button.
    AllData::languageIndex = 0;
    // The stored language overwrites the reset to 0 before the button is drawn, so the button
    // agrees with the language main() chose its translator by.
    AllData::languageIndex = Startup::storedLanguage();
    languageButtonView();

    // 8-10.
    connected = false;
    uiReady = false;
    // Built in the stack it is a page of, it takes the window's style sheets
    // once instead of again on being moved in.
    eqWindow = new WindowEQ(ui->stackedWidget);
    // The stack now owns the page; setWidgetNull() only forgets the pointer, and every later use
    // is guarded by a null test.
    ui->stackedWidget->addWidget(eqWindow);
    // Events for the chart widget pass through this window's event filter before the chart gets
    // them.
    ui->widget_chart->installEventFilter(this);

    // 11. Title buttons, the equaliser page, the copy dialog and the link worker.
    wire(ui->toolButton_Close, SIGNAL(clicked()), this, SLOT(close()));
    wire(ui->toolButton_Min, SIGNAL(clicked()), this, SLOT(showMinimized()));
    wire(ui->toolButton_Max_Norm, SIGNAL(clicked()), this, SLOT(showMaxNorm()));
    wire(eqWindow, SIGNAL(sigCHChange(int)), this, SLOT(onWindowCHangePEQ(int)));
    wire(this, SIGNAL(setEnabled1(bool)), eqWindow, SLOT(setButtonEnable(bool)));
    // Made without a parent; the destructor deletes it only after shutdownLink().
    commThread = new CommunicationThread();
    // Writes from the copy dialog and the equaliser page both pass through WriteData on this
    // window before anything reaches the worker.
    wire(copyDialog, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), this, SLOT(WriteData(QByteArray,QByteArray)));
    wire(eqWindow, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), this, SLOT(WriteData(QByteArray,QByteArray)));
    wire(this, SIGNAL(CommunicationWrite()), commThread, SLOT(DataWrite()));
    wire(this, SIGNAL(IoWrite(QByteArray)), commThread, SLOT(Write(QByteArray)));
    wire(this, SIGNAL(CommunicationStart(QString)), commThread, SLOT(connectInit(QString)));
    wire(commThread, SIGNAL(ReadyRead(QByteArray)), this, SLOT(CommunicationData(QByteArray)));
    wire(commThread, SIGNAL(CommunicationCheckout(int)), this, SLOT(CommunicationCheckout(int)));
    wire(commThread, SIGNAL(sendVersion(int)), this, SLOT(onVersion(int)));
    wire(commThread, SIGNAL(sigConnectState(QString)), this, SLOT(onCommunicationState(QString)));
    wire(this, SIGNAL(CommunicationClose()), commThread, SLOT(Close()));
    wire(commThread, SIGNAL(closeLevel()), this, SLOT(closeLevel()));

    // 12. Button groups and signal mappers of the strips.
    QToolButton *const routeButtons[4][4] = {
        {ui->toolButton_IN1_SEND1, ui->toolButton_IN1_SEND2, ui->toolButton_IN1_SEND3, ui->toolButton_IN1_SEND4},
        {ui->toolButton_IN2_SEND1, ui->toolButton_IN2_SEND2, ui->toolButton_IN2_SEND3, ui->toolButton_IN2_SEND4},
        {ui->toolButton_IN3_SEND1, ui->toolButton_IN3_SEND2, ui->toolButton_IN3_SEND3, ui->toolButton_IN3_SEND4},
        {ui->toolButton_IN4_SEND1, ui->toolButton_IN4_SEND2, ui->toolButton_IN4_SEND3, ui->toolButton_IN4_SEND4},
    };
    // Input i's four send buttons carry ids 0..3, the output number, and reach the i-th slot here,
    // e.g. IN3_SEND2 clicked calls onButtonClicked2(1).
    const char *const routeSlots[4] = {SLOT(onButtonClicked(int)), SLOT(onButtonClicked1(int)),
                                       SLOT(onButtonClicked2(int)), SLOT(onButtonClicked3(int))};
    for (int i = 0; i < 4; ++i) {
        routeGroups[i] = new QButtonGroup(this);
        for (int o = 0; o < 4; ++o)
            routeGroups[i]->addButton(routeButtons[i][o], o);
        wire(routeGroups[i], SIGNAL(buttonClicked(int)), this, routeSlots[i]);
    }

    QToolButton *const muteButtons[8] = {ui->toolButton_MUTE1, ui->toolButton_MUTE2, ui->toolButton_MUTE3,
                                         ui->toolButton_MUTE4, ui->toolButton_MUTE5, ui->toolButton_MUTE6,
                                         ui->toolButton_MUTE7, ui->toolButton_MUTE8};
    muteGroup = new QButtonGroup(this);
    // One id per channel, 0..7: MUTE5 clicked calls onButtonClickedMute(4).
    for (int ch = 0; ch < 8; ++ch)
        muteGroup->addButton(muteButtons[ch], ch);
    wire(muteGroup, SIGNAL(buttonClicked(int)), this, SLOT(onButtonClickedMute(int)));

    phaseGroup = new QButtonGroup(this);
    // Output phase buttons 1-4 carry ids 0..3; the input buttons A-D use their own group below
    // with the same ids.
    phaseGroup->addButton(ui->toolButton_Phaser1, 0);
    phaseGroup->addButton(ui->toolButton_Phaser2, 1);
    phaseGroup->addButton(ui->toolButton_Phaser3, 2);
    phaseGroup->addButton(ui->toolButton_Phaser4, 3);
    wire(phaseGroup, SIGNAL(buttonClicked(int)), this, SLOT(onButtonClickedPhase(int)));

    inputPhaseGroup = new QButtonGroup(this);
    inputPhaseGroup->addButton(ui->toolButton_PhaserA, 0);
    inputPhaseGroup->addButton(ui->toolButton_PhaserB, 1);
    inputPhaseGroup->addButton(ui->toolButton_PhaserC, 2);
    inputPhaseGroup->addButton(ui->toolButton_PhaserD, 3);
    wire(inputPhaseGroup, SIGNAL(buttonClicked(int)), this, SLOT(onInputPhase(int)));

    compSwitchGroup = new QButtonGroup(this);
    compSwitchGroup->addButton(ui->toolButton_comp_sw_1, 0);
    compSwitchGroup->addButton(ui->toolButton_comp_sw_2, 1);
    compSwitchGroup->addButton(ui->toolButton_comp_sw_3, 2);
    compSwitchGroup->addButton(ui->toolButton_comp_sw_4, 3);
    wire(compSwitchGroup, SIGNAL(buttonClicked(int)), this, SLOT(onButtonClickedCompSw(int)));

    QToolButton *const eqButtons[8] = {ui->toolButton_PEQ1, ui->toolButton_PEQ2, ui->toolButton_PEQ3,
                                       ui->toolButton_PEQ4, ui->toolButton_PEQ5, ui->toolButton_PEQ6,
                                       ui->toolButton_PEQ7, ui->toolButton_PEQ8};
    eqGroup = new QButtonGroup(this);
    for (int ch = 0; ch < 8; ++ch)
        eqGroup->addButton(eqButtons[ch], ch);
    // Home carries 100, the main-page value of currentPage, so onButtonClickedEQ ignores it while
    // the main page shows and treats it as the way back otherwise.
    eqGroup->addButton(ui->toolButton_home, 100);
    wire(eqGroup, SIGNAL(buttonClicked(int)), this, SLOT(onButtonClickedEQ(int)));

    // The mappers have no parent; the destructor deletes them by hand.
    gainMapper = new QSignalMapper();
    for (int ch = 0; ch < 8; ++ch)
        mapSlider(gainSlider(ch), gainMapper, ch);
    wire(gainMapper, SIGNAL(mapped(int)), this, SLOT(all_Slider_Gain_slot(int)));

    delayMapper = new QSignalMapper();
    for (int out = 0; out < 4; ++out)
        mapSlider(delaySlider(out), delayMapper, out);
    wire(delayMapper, SIGNAL(mapped(int)), this, SLOT(all_Slider_Delay_slot(int)));

    const char *const compSelectSlots[4] = {SLOT(all_Slider_Comp1_slot(int)), SLOT(all_Slider_Comp2_slot(int)),
                                            SLOT(all_Slider_Comp3_slot(int)), SLOT(all_Slider_Comp4_slot(int))};
    for (int out = 0; out < 4; ++out) {
        // Without a parent as well; setExclusive keeps exactly one of the four kinds checked per
        // output once one is chosen.
        compSelectGroups[out] = new QButtonGroup();
        compSelectGroups[out]->setExclusive(true);
        for (int kind = 0; kind < 4; ++kind)
            compSelectGroups[out]->addButton(compButton(out, kind), kind);
        wire(compSelectGroups[out], SIGNAL(buttonClicked(int)), this, compSelectSlots[out]);
    }

    compMapper = new QSignalMapper();
    for (int out = 0; out < 4; ++out)
        mapSlider(compSlider(out), compMapper, out);
    wire(compMapper, SIGNAL(mapped(int)), this, SLOT(all_Slider_Comp_slot(int)));

    wire(ui->toolButton_Language, SIGNAL(clicked(bool)), this, SLOT(Button_slot(bool)));

    // 13. Preset menus, channel defaults and the first page refresh.
    initLoadMenu();
    initSaveMenu();
    initDefaults();
    initViews();

    // 14-16.
    detectionTimer = new QTimer(this);
    wire(detectionTimer, SIGNAL(timeout()), this, SLOT(CommunicationDetection()));
    ui->toolButton_NET->hide();
    // uiReady turns true only after the menus, defaults and first view refresh, just before the
    // link styles are drawn.
    uiReady = true;
    ui->comboBox->hide();
    ui->label->hide();
    refreshLinkStyles();

    // 17-19. Link page return, heartbeat and the disconnect fallback.
    connect(ui->widget_Link, &LinkView::sigLinkViewClose, this, [this] { returnFromLinkPage(); });
    heartbeatTimer = new QTimer(this);
    wire(heartbeatTimer, SIGNAL(timeout()), this, SLOT(onHeartbeat()));
    dataReceived = false;
    closeTimer = new QTimer(this);
    connect(closeTimer, &QTimer::timeout, this, [this] { finishDisconnect(); });
    // Single-shot: each start gives one timeout and one declareLinkLost(). closeTimer repeats, but
    // finishDisconnect() stops it on its first timeout.
    recallTimer = new QTimer(this);
    recallTimer->setSingleShot(true);
    connect(recallTimer, &QTimer::timeout, this, [this] { declareLinkLost(); });

    // 20. The firmware updater, hidden until its button shows it.
    updateDialog = new UpdateDialog(nullptr);
    updateDialog->hide();
}

MainWindow::~MainWindow()
{
    // The worker's thread stops (after the queued frames have left) before
    // anything else goes; then the objects without a parent go with the window,
    // so that nothing of the window outlives it.
    shutdownLink(1500);
    delete commThread;
    commThread = nullptr;
    delete updateDialog;
    updateDialog = nullptr;
    delete ui;
    ui = nullptr;
    // The three mappers and four compressor selection groups were made without a parent, so
    // nothing else would delete them.
    delete gainMapper;
    delete delayMapper;
    delete compMapper;
    for (QButtonGroup *group : compSelectGroups)
        delete group;
}

// The linkShutDown flag makes the second call a no-op, so main() after exec() and the destructor
// together shut the worker down once. The timers stop first so no heartbeat, close or loss handler
// runs while the worker is stopping.
void MainWindow::shutdownLink(int timeoutMs)
{
    if (linkShutDown || !commThread)
        return;
    linkShutDown = true;
    if (heartbeatTimer)
        heartbeatTimer->stop();
    if (closeTimer)
        closeTimer->stop();
    if (recallTimer)
        recallTimer->stop();
    commThread->shutdown(timeoutMs);
}

// connect() returns false for an unknown signal or slot; the record skips the leading code digit
// the SIGNAL() and SLOT() macros prepend, so SIGNAL(clicked()), stored as "2clicked()", is logged
// as "clicked()". Null senders or receivers are logged as "null".
void MainWindow::wire(const QObject *sender, const char *signal, const QObject *receiver, const char *method)
{
    if (!connect(sender, signal, receiver, method)) {
        failedConnections << QStringLiteral("%1 %2 -> %3 %4")
                                 .arg(sender ? sender->objectName() : QStringLiteral("null"),
                                      QLatin1String(signal ? signal + 1 : "null"),
                                      receiver ? receiver->objectName() : QStringLiteral("null"),
                                      QLatin1String(method ? method + 1 : "null"));
    }
}

void MainWindow::setTranslator(QTranslator *t)
{
    translator = t;
}

bool MainWindow::linkOpen() const
{
    // The flag is read while holding queueMutex, so the answer is ordered with any change made
    // under that lock.
    QMutexLocker lock(&queueMutex);
    return linkConnected.load();
}

void MainWindow::sendCommand(int index, int a, int b, int c)
{
    // Each command takes a fresh sequence number, and both the key and the frame passed to
    // WriteData are built from that same number.
    const quint8 seq = AllData::NextSeq();
    WriteData(AllData::AckKey(seq), AllData::BuildFrame(seq, index, a, b, c));
}

// ---------------------------------------------------------------- deferred actions

void MainWindow::refreshAfterCopy()
{
    refreshAll();
}

void MainWindow::returnFromLinkPage()
{
    // The link groups may have changed on the link page, so the main page's link styles are
    // redrawn before it shows; channel and page go back to 100, the home id.
    storeShownEqBlock();
    refreshLinkStyles();
    ui->stackedWidget->setCurrentWidget(ui->page);
    AllData::currentChannel = 100;
    currentPage = 100;
}

void MainWindow::finishDisconnect()
{
    // Reached from closeTimer; stopping it at the end makes each start of the timer finish one
    // disconnect.
    connected = false;
    emit CommunicationClose();
    setDisconnectedTexts();
    closeLevel();
    closeTimer->stop();
}

void MainWindow::closeAfterLoss()
{
    // Unlike finishDisconnect(), it leaves connected, the button texts and the timer as they are.
    emit CommunicationClose();
    closeLevel();
}

void MainWindow::enableAfterConnectClick()
{
    setEnabled(true);
}

void MainWindow::setDisconnectedTexts()
{
    ui->toolButton_connect->setIcon(QIcon(QStringLiteral(":/new/prefix1/image/Disconnect.png")));
    ui->toolButton_connect->setText(QLabel::tr("连接"));
    ui->label_connectFlag->setText(QLabel::tr("(未连接)"));
}

// ---------------------------------------------------------------- pages

void MainWindow::storeShownEqBlock()
{
    // For a page number ChannelEq gives no record for, nothing is stored.
    EQ_Param *record = AllData::ChannelEq(currentPage);
    if (eqWindow && record)
        *record = eqWindow->getEqBlock();
}

void MainWindow::onButtonClickedEQ(int id)
{
    // Clicking the button of the page already shown does nothing.
    if (id == currentPage)
        return;
    if (id >= 100) {
        // Stored before currentPage changes, since it still names the channel whose equaliser is
        // shown; storing afterwards would write into the wrong record. Example: on the link page
        // (200) a home click (100) stores nothing, redraws the link styles and shows the main
        // page.
        storeShownEqBlock();
        refreshLinkStyles();
    }
    // The channel is current before its page shows: whatever the page does
    // when it first gets its size belongs to the channel shown.
    AllData::currentChannel = id;
    currentPage = id;
    if (id < 100) {
        showChannelEq(id);
        if (eqWindow)
            ui->stackedWidget->setCurrentWidget(eqWindow);
    } else {
        ui->stackedWidget->setCurrentWidget(ui->page);
    }
}

void MainWindow::onWindowCHangePEQ(int num)
{
    if (num == currentPage)
        return;
    // The outgoing channel is stored before currentPage moves to num, for the same reason as on a
    // home click.
    storeShownEqBlock();
    currentPage = num;
    AllData::currentChannel = num;
    showChannelEq(num);
}

void MainWindow::on_toolButton_LinkWindows_clicked()
{
    // The equaliser page's edits are kept: the link page's return stores
    // nothing, since the page number is 200 by then.
    storeShownEqBlock();
    ui->stackedWidget->setCurrentWidget(ui->page_Link);
    // 200 is neither a channel nor the home id, so a later home click takes the return path in
    // onButtonClickedEQ.
    currentPage = 200;
}

void MainWindow::on_toolButton_Language_2_clicked()
{
    // The copy reads the shown channel's current equaliser, and the refresh
    // after a copy reloads the page from the record.
    storeShownEqBlock();
    copyDialog->exec();
}

void MainWindow::on_toolButton_UpDate_clicked()
{
    if (updateDialog)
        updateDialog->show();
}

void MainWindow::setWidgetNull()
{
    // Only when the signal comes from the equaliser page itself: all its connections are cut and
    // the pointer is dropped, so the guarded uses elsewhere skip it.
    if (eqWindow && sender() == eqWindow) {
        disconnect(eqWindow, nullptr, nullptr, nullptr);
        eqWindow = nullptr;
    }
}

void MainWindow::on_toolButton_NET_clicked()
{
}

void MainWindow::on_verticalSlider_Comp1_sliderMoved(int position)
{
    Q_UNUSED(position)
}

// ---------------------------------------------------------------- title bar

void MainWindow::showMaxNorm()
{
    // The icon shows what the next click does: maximized shows the maximize icon and goes back to
    // normal, and the other way round.
    if (isMaximized()) {
        ui->toolButton_Max_Norm->setIcon(QIcon(QStringLiteral(":/new/prefix1/image/Max.png")));
        showNormal();
    } else {
        ui->toolButton_Max_Norm->setIcon(QIcon(QStringLiteral(":/new/prefix1/image/norm.png")));
        showMaximized();
    }
}

bool MainWindow::isCaptionArea(int x, int y)
{
    // childAt returns the innermost widget, so a point over a widget nested inside one of the
    // listed ones matches none of them and counts as caption.
    const QWidget *hit = childAt(x, y);
    if (!hit)
        return true;
    const QWidget *const controls[] = {
        ui->toolButton_Close, ui->toolButton_Min,       ui->toolButton_Max_Norm,     ui->toolButton_home,
        ui->toolButton_connect, ui->toolButton_Load,    ui->toolButton_Save,         ui->toolButton_Language,
        ui->toolButton_Language_2, ui->widget_12,       ui->label,                   ui->comboBox,
        ui->toolButton_LinkWindows, ui->toolButton_UpDate,
    };
    for (const QWidget *control : controls) {
        if (hit == control)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- language

void MainWindow::languageButtonView()
{
    // Any nonzero index shows English; Button_slot only ever sets 0 or 1.
    if (AllData::languageIndex != 0) {
        ui->toolButton_Language->setText(QStringLiteral("English"));
        ui->toolButton_Language->setIcon(QIcon(QStringLiteral(":/new/prefix1/image/English.png")));
    } else {
        ui->toolButton_Language->setText(QStringLiteral("中文"));
        ui->toolButton_Language->setIcon(QIcon(QStringLiteral(":/new/prefix1/image/Chinese.png")));
    }
}

void MainWindow::Button_slot(bool)
{
    // Toggles 0 and 1, then loads en.qm for 1 and ch.qm for 0. If the load fails the installed
    // translator keeps its catalogue, while the button and the stored setting still change.
    AllData::languageIndex = AllData::languageIndex == 0 ? 1 : 0;
    languageButtonView();

    const QString catalogue = AllData::languageIndex == 1 ? QStringLiteral(":/language/en.qm")
                                                          : QStringLiteral(":/language/ch.qm");
    if (translator && translator->load(catalogue)) {
        // Installing again would list the translator twice; take it out first.
        QCoreApplication::removeTranslator(translator);
        // Installing sends LanguageChange to the widgets, which reaches changeEvent() and so
        // retranslate().
        QCoreApplication::installTranslator(translator);
    }
    update();
    // The choice is written on every toggle, as 0 or 1 under "language".
    AllData::WriteSetting(QString::fromLatin1(AllData::settingsFile), QStringLiteral("language"),
                          QString::number(AllData::languageIndex));
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The base class still receives every event, LanguageChange included.
    CFramelessWindow::changeEvent(event);
}

void MainWindow::retranslate()
{
    // Switch texts depend on each output's stored switch state, so they are rebuilt from AllData
    // rather than set to one text.
    for (int out = 0; out < 4; ++out)
        setCompSwitchTexts(out, AllData::outputParams[out].compSwitch);

    ui->toolButton_Language_2->setText(QLabel::tr("复制"));
    ui->toolButton_home->setText(QLabel::tr("主页"));
    ui->toolButton_NET->setText(QLabel::tr("设置"));
    ui->toolButton_Load->setText(QLabel::tr("调用"));
    ui->toolButton_Save->setText(QLabel::tr("保存"));
    // While connected the button keeps the text set elsewhere; only the idle text is retranslated.
    if (!connected)
        ui->toolButton_connect->setText(QLabel::tr("连接"));

    QToolButton *const muteButtons[8] = {ui->toolButton_MUTE1, ui->toolButton_MUTE2, ui->toolButton_MUTE3,
                                         ui->toolButton_MUTE4, ui->toolButton_MUTE5, ui->toolButton_MUTE6,
                                         ui->toolButton_MUTE7, ui->toolButton_MUTE8};
    for (QToolButton *b : muteButtons)
        b->setText(QLabel::tr("静音"));

    // Rows are outputs, columns follow the order of captionTexts.
    QLabel *const captions[4][4] = {
        {ui->label_58, ui->label_61, ui->label_60, ui->label_56},
        {ui->label_30, ui->label_32, ui->label_34, ui->label_36},
        {ui->label_41, ui->label_38, ui->label_42, ui->label_44},
        {ui->label_49, ui->label_46, ui->label_50, ui->label_52},
    };
    const QString captionTexts[4] = {QLabel::tr("限副值："), QLabel::tr("比例："), QLabel::tr("启动时间："),
                                     QLabel::tr("恢复时间：")};
    for (int out = 0; out < 4; ++out) {
        for (int kind = 0; kind < 4; ++kind)
            captions[out][kind]->setText(captionTexts[kind]);
    }

    // One caption for the four delay labels; the "(ms)" unit stays untranslated.
    const QString delayCaption = QLabel::tr("延时") + QStringLiteral("(ms)");
    ui->label_54->setText(delayCaption);
    ui->label_67->setText(delayCaption);
    ui->label_68->setText(delayCaption);
    ui->label_69->setText(delayCaption);

    ui->label->setText(QLabel::tr("扬声器驱动"));
    if (!linkOpen())
        ui->label_connectFlag->setText(QLabel::tr("(未连接)"));
    ui->toolButton_LinkWindows->setText(QLabel::tr("联调"));
    ui->toolButton_UpDate->setText(QLabel::tr("固件更新"));

    if (eqWindow)
        eqWindow->retranslate();
    // The link page comes from the form and always exists; the other two may be null and are
    // guarded.
    ui->widget_Link->retranslate();
    if (updateDialog)
        updateDialog->retranslate();
}

// ---------------------------------------------------------------- exit

void MainWindow::closeEvent(QCloseEvent *event)
{
    const QMessageBox::StandardButton answer =
        QMessageBox::question(this, QString(), QLabel::tr("是否要退出程序？"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    // Any answer but Yes, including dismissing the box, keeps the window open.
    if (answer != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    // Queued only while a link is open; shutdownLink() sees it out of the port.
    sendCommand(AllData::CMD_CONNECT, 0);
    event->accept();
}
