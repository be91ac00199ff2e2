#ifndef MAINWINDOW_H
#define MAINWINDOW_H

// The panel's main window: title and tool bars, the eight channel strips, the
// routing chart, temperature indicators, connection controls, preset menus and
// the language switch, plus the page area that also holds the equaliser page
// and the link editor.
//
// Source files:
//   mainwindow.cpp          construction, wiring, pages, language, exit
//   mainwindow_link.cpp     connect button, worker reports, device frames,
//                           heartbeat, the send path WriteData and the meters
//   mainwindow_strips.cpp   gain, mute, phase, delay and drive-mode controls
//   mainwindow_views.cpp    channel number -> widget setters used everywhere
//   mainwindow_comp.cpp     compressor panels
//   mainwindow_route.cpp    routing buttons and chart lines
//   mainwindow_refresh.cpp  defaults, page refresh, link indicators, meters
//   mainwindow_presets.cpp  preset menus (device presets and preset files)

#include "boxguard.h"
#include "cframelesswindow.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QActionGroup;
class QAbstractButton;
class QButtonGroup;
class QCloseEvent;
class QEvent;
class QLabel;
class QMenu;
class QPushButton;
class QSignalMapper;
class QSlider;
class QTimer;
class QToolButton;
class QTranslator;

class CommunicationThread;
class DSlider;
class Dialog;
class UpdateDialog;
class WindowEQ;

namespace Ui {
class MainWindow;
}

class MainWindow : public CFramelessWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The application's translator; main() hands it over right after construction.
    void setTranslator(QTranslator *t);

    // Re-sets the texts the window sets at run time in the current language.
    void retranslate();
    // Switch text, compressor title and panel look of output out (0..3).
    void setCompSwitchTexts(int out, int on);

    // ---- view setters: channel number -> widget (mainwindow_views.cpp) ----
    void setGainLabel(int ch, int value);
    void setGainSliderValue(int ch, int value);
    DSlider *gainSlider(int ch) const;
    void setMuteStyle(int ch, const QString &style);
    void setInputPhaseView(int in);
    void setOutputPhaseView(int out, int phase);
    void setDelayLabel(int out, int value);
    void setDelaySliderValue(int out, int value);
    QSlider *delaySlider(int out) const;
    void setInLinkStyle(int i, const QString &style);
    void setOutLinkStyle(int i, const QString &style);
    void setInputBDStyle(bool normal);
    void mapSlider(QWidget *widget, QSignalMapper *mapper, int id);

    // ---- compressor panels (mainwindow_comp.cpp) ----
    void setCompSliderRange(QSlider *slider, int kind, int value);
    void setCompLabel(int out, int kind, int value);
    void setCompSwitchView(int out, int on);
    QPushButton *compButton(int out, int kind) const;
    QSlider *compSlider(int out) const;
    void selectCompParam(QSlider *slider, int out, int kind);
    void setCompLabelScaled(int out, int kind, int value);

    // ---- routing (mainwindow_route.cpp) ----
    void setSendStyle(int in, int out, const QString &style);

    // ---- page refresh (mainwindow_refresh.cpp) ----
    void initDefaults();
    void initViews();
    void initGainScale();
    void initLevelBars();
    void refreshAll();
    void refreshLinkStyles();
    void showChannelEq(int ch);

    // ---- connection view (mainwindow_link.cpp) ----
    void setLevel(int ch, int value);
    void updateTemperature();

    // ---- presets (mainwindow_presets.cpp) ----
    void initLoadMenu();
    void initSaveMenu();

    // Chooses a preset file to load (false) or save (true); replaces the file
    // dialog when set. An empty answer cancels.
    std::function<QString(bool save)> presetFileChooser;

    // Connections of the constructor that could not be made (signature texts);
    // empty when every connection stands.
    QStringList connectionFailures() const { return failedConnections; }

    // Stops the link worker: the queued frames (the disconnect command among
    // them) leave the port within timeoutMs, then the port is closed and the
    // worker's thread ends. Runs once; the destructor calls it as well.
    void shutdownLink(int timeoutMs = 1500);

    // Places the routing chart's nodes on its resizes; lets every event through.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // False over the title-bar controls, which take their own clicks.
    bool isCaptionArea(int x, int y) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

signals:
    void CommunicationWrite();
    void CommunicationStart(QString);
    void CommunicationClose();
    void IoWrite(QByteArray);
    void setEnabled1(bool);

public slots:
    void closeLevel();
    void setWidgetNull();
    void onButtonClicked(int);
    void onButtonClicked1(int);
    void onButtonClicked2(int);
    void onButtonClicked3(int);
    void onButtonClickedMute(int);
    void onButtonClickedPhase(int num);
    void onInputPhase(int num);
    void onButtonClickedCompSw(int num);
    void onButtonClickedEQ(int);
    void onWindowCHangePEQ(int num);
    void on_toolButton_NET_clicked();
    void on_toolButton_connect_clicked();
    void all_Slider_Gain_slot(int num);
    void all_Slider_Delay_slot(int num);
    void all_Slider_Comp1_slot(int num);
    void all_Slider_Comp2_slot(int num);
    void all_Slider_Comp3_slot(int num);
    void all_Slider_Comp4_slot(int num);
    void all_Slider_Comp_slot(int num);
    void LoadMenu_slot(QAction *Action);
    void SaveMenu_slot(QAction *Action);
    void onVersion(int V);
    void DrawLine(int, int);
    void showMaxNorm();
    void RemoveLine(int CH1, int CH2);
    void Button_slot(bool);
    void WriteData(QByteArray flag, QByteArray data);
    void CommunicationCheckout(int Checkout);
    void CommunicationData(QByteArray data);
    void CommunicationDetection();
    void onCommunicationState(QString state);
    void onHeartbeat();

private slots:
    void on_toolButton_Language_2_clicked();
    void on_toolButton_LinkWindows_clicked();
    void on_comboBox_currentIndexChanged(int index);
    void on_toolButton_UpDate_clicked();
    void on_verticalSlider_Comp1_sliderMoved(int position);

private:
    friend class MainWindowTestAccess;

    // Deferred actions, each run with this window as context.
    void refreshAfterCopy();
    void returnFromLinkPage();
    void finishDisconnect();
    void closeAfterLoss();
    void enableAfterConnectClick();

    // Connection helper of the constructor: a string connection whose failure
    // is recorded in failedConnections instead of only being logged.
    void wire(const QObject *sender, const char *signal, const QObject *receiver, const char *method);
    // Stores the equaliser page's block into the record of the channel shown
    // (currentPage 0..7); other pages store nothing.
    void storeShownEqBlock();
    // The connection-state texts and icon of the disconnected state.
    void setDisconnectedTexts();
    // linkConnected read under queueMutex.
    bool linkOpen() const;
    // Sends one command built from a command index and its arguments.
    void sendCommand(int index, int a = -1, int b = -1, int c = -1);
    void languageButtonView();
    void selectCompKind(int out, int kind);
    // A click on the routing button of input in for output out.
    void routeClicked(int in, int out);
    QString choosePresetFile(bool save);

    Ui::MainWindow *ui;
    QTranslator *translator;
    QButtonGroup *routeGroups[4];
    QButtonGroup *muteGroup;
    QButtonGroup *phaseGroup;
    QButtonGroup *inputPhaseGroup;
    QButtonGroup *eqGroup;
    QButtonGroup *compSwitchGroup;
    QSignalMapper *gainMapper;
    QSignalMapper *compMapper;
    QSignalMapper *delayMapper;
    QButtonGroup *compSelectGroups[4];
    WindowEQ *eqWindow;
    CommunicationThread *commThread;
    int currentPage;
    int compSelection[4];
    int version;
    bool connected;
    bool uiReady;
    QTimer *detectionTimer;
    QMenu *loadMenu;
    QAction *loadActions[8];
    QAction *loadPcAction;
    QActionGroup *loadGroup;
    QActionGroup *saveGroup;
    QMenu *saveMenu;
    QAction *saveActions[8];
    QAction *savePcAction;
    Dialog *copyDialog;
    QStringList portList;
    QTimer *heartbeatTimer;
    QTimer *closeTimer;
    UpdateDialog *updateDialog;
    bool dataReceived;

    QStringList failedConnections;
    bool linkShutDown = false;

    // Connection bookkeeping (mainwindow_link.cpp).
    // Counts connect clicks; a close scheduled for an earlier attempt (the
    // one-second close after a lost heartbeat) does nothing once it changed.
    quint32 connectAttempt = 0;
    // The time-out box was shown for the link now open; the worker repeats its
    // report every tick until the link is closed.
    bool timeoutShown = false;
    // Stops the pending closes of an earlier link (the disconnect fallback
    // and the close after a lost heartbeat).
    void cancelPendingCloses();

    // Device preset recall: from the recall until the device's whole set
    // arrives the level stream is off, so the heartbeat leaves the link alone
    // and this single shot watches it instead; when it fires first the link
    // is taken as lost. Runs only while a recall waits.
    QTimer *recallTimer = nullptr;
    int recallWaitMs = 10000;
    // The link is lost: disconnected look, disconnect command, "连接出错!",
    // window enabled, link closed a second after the message.
    void declareLinkLost();

    // The boxes the device's frames and the link's watches open, each at most
    // once at a time (see BoxGuard): "数据更新完成!" (also after a preset
    // file load), "没相应机型!", "连接出错!" and "通信超时，请检查相应的接口!".
    BoxGuard dataCompleteBox;
    BoxGuard noModelBox;
    BoxGuard linkLostBox;
    BoxGuard timeoutBox;
    // "数据更新完成!"; false when that box is already up and none was shown.
    bool showDataComplete();
};

#endif // MAINWINDOW_H
