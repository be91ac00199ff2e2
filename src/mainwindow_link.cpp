// The main window's side of the device link: the send path WriteData, the
// connect button, the link worker's reports, the dispatch of the device's
// frames, the heartbeat, and the level meters and temperature indicators.

#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "alldata.h"
#include "communicationthread.h"
#include "linkqueues.h"
#include "mainwindow_styles.h"
#include "serialportlister.h"
#include "windoweq.h"
#include "windowlog.h"

#include <QAction>
#include <QDebug>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QMutexLocker>
#include <QTimer>

namespace {

constexpr int kHeartbeatMs = 3000;
constexpr int kDisconnectFallbackMs = 3000;
constexpr int kEnableAfterClickMs = 3000;
constexpr int kCloseAfterLossMs = 1000;

// Bytes a device frame must carry after its wire byte for its handler.
constexpr int kModelBytes = 2;
constexpr int kConnectStateBytes = 2;
constexpr int kFullDataBytes = 1 + AllData::fullDataSize;   // 00, block, drive mode, preset
constexpr int kChannelEqBytes = 48;                          // 09, channel, 00, bands
constexpr int kLevelBytes = 13;                              // F5, 8 levels, 4 temperatures
constexpr int kTemperatureBytes = 4;

quint8 byteAt(const QByteArray &bytes, int i)
{
    return static_cast<quint8>(bytes.at(i));
}

// Payload bytes that name the parameter a frame sets: wire byte and channel,
// plus the sub-item for commands whose second argument tells parameters of one
// channel apart (equaliser band, gate value, band type, route, preset action).
int parameterKeyLength(quint8 wireByte)
{
    if (wireByte == AllData::CommandCode(AllData::CMD_EQ_BAND) || wireByte == AllData::CommandCode(AllData::CMD_GATE) ||
        wireByte == AllData::CommandCode(AllData::CMD_EQ_BAND_TYPE) ||
        wireByte == AllData::CommandCode(AllData::CMD_ROUTE) || wireByte == AllData::CommandCode(AllData::CMD_PRESET))
        return 3;
    return 2;
}

// The low byte of a 32-bit temperature field; the other bytes stay.
void setTemperatureByte(int n, quint8 value)
{
    qint32 &t = AllData::inputParams[n].temperature;
    t = static_cast<qint32>((static_cast<quint32>(t) & ~0xFFu) | value);
}

bool tooShort(const QByteArray &body, int needed, const char *what)
{
    if (body.size() >= needed)
        return false;
    qCDebug(lcWindow) << "CommunicationData: short" << what << "frame ignored," << body.size() << "of" << needed
             << "bytes after the wire byte";
    return true;
}

} // namespace

// ---------------------------------------------------------------- send path

void MainWindow::WriteData(QByteArray flag, QByteArray data)
{
    QMutexLocker lock(&queueMutex);
    if (!linkConnected.load())
        return;

    // Once more than two frames wait, a waiting frame for the same parameter
    // (same length, same key bytes) gives way to the new one. Only the bytes
    // both frames have are compared.
    const int payloadBytes = data.size() - AllData::framePayloadOffset;
    if (sendQueue.size() > 2 && payloadBytes > 0) {
        const int k = qMin(parameterKeyLength(byteAt(data, AllData::framePayloadOffset)), payloadBytes);
        const QByteArray key = data.mid(AllData::framePayloadOffset, k);
        int i = 0;
        while (i < sendQueue.size()) {
            const QByteArray &waiting = sendQueue.at(i);
            if (waiting.size() == data.size() && waiting.mid(AllData::framePayloadOffset, k) == key) {
                sendQueue.removeAt(i);
                if (i < ackQueue.size())
                    ackQueue.removeAt(i);
            } else {
                ++i;
            }
        }
    }

    if (!data.isEmpty()) {
        ackQueue.append(flag);
        sendQueue.append(data);
        // Queued to the worker: DataWrite takes queueMutex itself.
        emit CommunicationWrite();
    }
}

// ---------------------------------------------------------------- meters

void MainWindow::setLevel(int ch, int value)
{
    DLevelBar *const bars[8] = {ui->widget_Level_1, ui->widget_Level_2, ui->widget_Level_3, ui->widget_Level_4,
                                ui->widget_Level_5, ui->widget_Level_6, ui->widget_Level_7, ui->widget_Level_8};
    if (ch < 0 || ch > 7)
        return;
    bars[ch]->setValue(value);
    if (ch == currentPage && eqWindow)
        eqWindow->setLevel(value);
}

void MainWindow::closeLevel()
{
    for (int ch = 0; ch < 8; ++ch)
        setLevel(ch, 0);
    if (eqWindow)
        eqWindow->setLevel(0);
}

void MainWindow::updateTemperature()
{
    QLabel *const colours[4] = {ui->label_color_CH1, ui->label_color_CH2, ui->label_color_CH3, ui->label_color_CH4};
    QLabel *const values[4] = {ui->label_TEMP_CH1, ui->label_TEMP_CH2, ui->label_TEMP_CH3, ui->label_TEMP_CH4};
    for (int n = 0; n < 4; ++n) {
        const int t = AllData::inputParams[n].temperature & 0xFF;
        PanelStyle::apply(colours[n], t <= 79 ? QStringLiteral("image: url(:/new/prefix1/image/green.png);")
                                              : QStringLiteral("image: url(:/new/prefix1/image/red.png);"));
        values[n]->setText(QString::number(t) + QStringLiteral("℃"));
    }
    qCDebug(lcWindow) << "接收温度" << (AllData::inputParams[0].temperature & 0xFF);
}

// ---------------------------------------------------------------- connect button

void MainWindow::cancelPendingCloses()
{
    ++connectAttempt;
    closeTimer->stop();
    recallTimer->stop();
}

void MainWindow::on_toolButton_connect_clicked()
{
    const bool linkIsOpen = linkConnected.load();

    if (connected && linkIsOpen) {
        // Disconnect: the device's connect-state answer closes the link at
        // once, closeTimer three seconds after the click at the latest.
        heartbeatTimer->stop();
        recallTimer->stop();
        sendCommand(AllData::CMD_CONNECT, 0);
        closeTimer->start(kDisconnectFallbackMs);
        return;
    }

    if (connected) {
        // The link went away under a confirmed connection: forget it, so the
        // next click connects again.
        qCDebug(lcWindow) << "not connected";
        cancelPendingCloses();
        heartbeatTimer->stop();
        connected = false;
        setDisconnectedTexts();
        closeLevel();
        return;
    }

    if (linkIsOpen) {
        // A port is open but the device never confirmed (or the link is being
        // closed after a loss): the click closes it.
        qCDebug(lcWindow) << "connected";
        cancelPendingCloses();
        heartbeatTimer->stop();
        emit CommunicationClose();
        setDisconnectedTexts();
        setEnabled(true);
        closeLevel();
        return;
    }

    // Connect.
    cancelPendingCloses();
    setEnabled(false);
    QTimer::singleShot(kEnableAfterClickMs, Qt::CoarseTimer, this, [this] { enableAfterConnectClick(); });

    portList.clear();
    portList = panelPortNames();
    qCDebug(lcWindow) << "端口名" << portList;

    if (portList.isEmpty()) {
        setEnabled(true);
        QMessageBox::information(this, QString(), QLabel::tr("请检查相应接口!"));
        return;
    }
    heartbeatTimer->stop();
    emit CommunicationStart(portList.takeFirst());
}

// ---------------------------------------------------------------- worker reports

void MainWindow::onCommunicationState(QString state)
{
    qCDebug(lcWindow) << "onCommunicationState" << state;
    if (state.contains(QLatin1String("COM_FINISH")) || state.contains(QLatin1String("NET_FINISH"))) {
        timeoutShown = false;
        ui->label_connectFlag->setText(QLabel::tr("(串口-%1)").arg(commThread->currentPortName()));
        sendCommand(AllData::CMD_READ, 0xF7);
        portList.clear();
    } else if (state.contains(QLatin1String("COM_ERROR"))) {
        if (portList.isEmpty()) {
            heartbeatTimer->stop();
            setDisconnectedTexts();
            QMessageBox::information(this, QString(), QLabel::tr("连接出错，请检查相应的接口、IP地址或端口号!"));
            setEnabled(true);
        } else {
            emit CommunicationStart(portList.takeFirst());
        }
    }
}

void MainWindow::CommunicationCheckout(int Checkout)
{
    qCDebug(lcWindow) << "CommunicationCheckout" << Checkout;
    if (Checkout != -1)
        return;
    // The worker reports every tick until the link is closed; the first
    // report of a link closes it and tells the operator.
    if (timeoutShown)
        return;
    timeoutShown = true;

    emit CommunicationClose();
    heartbeatTimer->stop();
    closeTimer->stop();
    recallTimer->stop();
    setDisconnectedTexts();
    connected = false;

    int answer = QMessageBox::NoButton;
    if (!timeoutBox.show([&] {
            answer = QMessageBox::information(this, QString(), QLabel::tr("通信超时，请检查相应的接口!"));
        }))
        return;   // the box that is up finishes when it is answered
    if (answer == QMessageBox::Ok)
        qCDebug(lcWindow) << "错误！";
    setEnabled(true);
    closeLevel();
}

void MainWindow::CommunicationDetection()
{
    detectionTimer->stop();
    qCDebug(lcWindow) << "timeout";
    CommunicationCheckout(-1);
}

void MainWindow::onVersion(int V)
{
    version = V;
    if (V == 0 || V == 1) {
        loadPcAction->setEnabled(V == 0);
        savePcAction->setEnabled(V == 0);
    }
}

// ---------------------------------------------------------------- device frames

void MainWindow::CommunicationData(QByteArray data)
{
    qCDebug(lcWindow) << "接收数据" << data.toHex(' ');
    if (data.isEmpty())
        return;

    const int index = AllData::CommandIndex(byteAt(data, 0));
    const QByteArray body = data.mid(1);

    if (index == AllData::CMD_MODEL) {
        if (tooShort(body, kModelBytes, "model"))
            return;
        if (byteAt(body, 0) == 1 && byteAt(body, 1) == 1) {
            sendCommand(AllData::CMD_CONNECT, 127);
            return;
        }
        // The link is closed and the heartbeat stopped before the message
        // shows: no heartbeat tick may add its own message while it is up.
        connected = false;
        setDisconnectedTexts();
        heartbeatTimer->stop();
        recallTimer->stop();
        emit CommunicationClose();
        if (noModelBox.show([this] { QMessageBox::information(this, QString(), QLabel::tr("没相应机型!")); }))
            setEnabled(true);
        return;
    }

    if (index == AllData::CMD_CONNECT_STATE) {
        if (tooShort(body, kConnectStateBytes, "connect state"))
            return;
        if (byteAt(body, 0) != AllData::CommandCode(AllData::CMD_CONNECT))
            return;
        if (byteAt(body, 1) == 0x7F) {
            connected = true;
            ui->toolButton_connect->setIcon(QIcon(QStringLiteral(":/new/prefix1/image/connect.png")));
            ui->toolButton_connect->setText(QStringLiteral("断开"));
            heartbeatTimer->stop();
            sendCommand(AllData::CMD_READ, 0xF2, 0);
        } else {
            connected = false;
            setDisconnectedTexts();
            emit CommunicationClose();
            setEnabled(true);
            heartbeatTimer->stop();
            recallTimer->stop();
            closeLevel();
            closeTimer->stop();
        }
        return;
    }

    if (index == AllData::CMD_DATA) {
        if (tooShort(body, 1, "data"))
            return;
        const quint8 sub = byteAt(body, 0);

        if (sub == 0x00) {
            if (tooShort(body, kFullDataBytes, "parameter set"))
                return;
            const int previousMode = AllData::driveMode;
            AllData::LoadData(body.mid(1, AllData::fullDataSize));
            if (AllData::driveMode < 0 || AllData::driveMode > 2) {
                qCDebug(lcWindow) << "CommunicationData: drive mode" << AllData::driveMode << "unknown, keeping"
                         << previousMode;
                AllData::driveMode = previousMode;
            }
            // A recall waiting for this set is answered.
            recallTimer->stop();
            refreshAll();
            sendCommand(AllData::CMD_LEVEL_STREAM, 127);
            // A set that comes while the box is up has refreshed the views;
            // the heartbeat and the window wait for the box's answer.
            if (!showDataComplete())
                return;
            // The link may have gone while the box was up.
            if (connected) {
                heartbeatTimer->stop();
                dataReceived = false;
                heartbeatTimer->start(kHeartbeatMs);
            }
            setEnabled(true);
            return;
        }

        if (sub == AllData::CommandCode(AllData::CMD_EQ_BAND)) {
            if (tooShort(body, kChannelEqBytes, "channel equaliser"))
                return;
            const int channel = static_cast<qint8>(body.at(1));
            if (channel < 0 || channel > 7 || byteAt(body, 2) != 0)
                return;
            // The page's edits of the channel it shows (cut filters, switch)
            // go into the record first, so the reload below keeps them.
            if (channel == currentPage)
                storeShownEqBlock();
            EQ_Param &eq = *AllData::ChannelEq(channel);
            int pos = 3;
            for (int b = 0; b < 9; ++b)
                eq.gain[b] = byteAt(body, pos++);
            for (int b = 0; b < 9; ++b)
                eq.q[b] = byteAt(body, pos++);
            for (int b = 0; b < 9; ++b) {
                eq.freq[b] = (byteAt(body, pos) << 8) | byteAt(body, pos + 1);
                pos += 2;
            }
            for (int b = 0; b < 9; ++b)
                eq.type[b] = byteAt(body, pos++);
            if (channel == AllData::currentChannel)
                showChannelEq(channel);
            return;
        }

        if (sub == AllData::CommandCode(AllData::CMD_LEVEL_STREAM)) {
            if (tooShort(body, kLevelBytes, "level"))
                return;
            for (int i = 0; i < 8; ++i)
                setLevel(i, byteAt(body, 1 + i));
            for (int n = 0; n < 4; ++n)
                setTemperatureByte(n, byteAt(body, 9 + n));
            updateTemperature();
            dataReceived = true;
        }
        return;
    }

    if (index == AllData::CMD_TEMPERATURE) {
        if (tooShort(body, kTemperatureBytes, "temperature"))
            return;
        for (int n = 0; n < 4; ++n)
            setTemperatureByte(n, byteAt(body, n));
        qCDebug(lcWindow) << "[..\\Halvik\\mainwindow]" << "[712]" << "温度" << byteAt(body, 0) << byteAt(body, 1);
        updateTemperature();
    }
}

// ---------------------------------------------------------------- heartbeat

void MainWindow::onHeartbeat()
{
    if (dataReceived) {
        dataReceived = false;
        return;
    }
    // A device preset recall stops the level stream until the device's whole
    // set arrives; the recall's own bound watches the link meanwhile.
    if (recallTimer->isActive())
        return;
    declareLinkLost();
}

void MainWindow::declareLinkLost()
{
    recallTimer->stop();
    heartbeatTimer->stop();
    connected = false;
    setDisconnectedTexts();
    sendCommand(AllData::CMD_CONNECT, 0);
    // A loss declared while its box is up is closed by that box's answer.
    if (!linkLostBox.show([this] { QMessageBox::information(this, QString(), QLabel::tr("连接出错!")); }))
        return;
    setEnabled(true);
    // A connect click in the meantime owns the link; this close is then stale.
    const quint32 attempt = connectAttempt;
    QTimer::singleShot(kCloseAfterLossMs, Qt::PreciseTimer, this, [this, attempt] {
        if (attempt == connectAttempt)
            closeAfterLoss();
    });
}

bool MainWindow::showDataComplete()
{
    return dataCompleteBox.show([] { QMessageBox::about(nullptr, QString(), QLabel::tr("数据更新完成!")); });
}
