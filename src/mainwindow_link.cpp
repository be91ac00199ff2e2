// The main window's side of the device link: the send path WriteData, the
// connect button, the link worker's reports, the dispatch of the device's
// frames, the heartbeat, and the level meters and temperature indicators.

#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "alldata.h"
#include "linkqueues.h"
#include "windoweq.h"

#include <QAction>
#include <QDebug>
#include <QLabel>
#include <QMutexLocker>
#include <QTimer>

void MainWindow::WriteData(QByteArray flag, QByteArray data)
{
    QMutexLocker lock(&queueMutex);
    if (!linkConnected.load())
        return;

    // Once more than two frames wait, a waiting frame for the same parameter
    // (same length, same first two payload bytes, three for an equaliser band)
    // gives way to the new one.
    if (sendQueue.size() > 2 && data.size() > AllData::framePayloadOffset) {
        const int k = static_cast<quint8>(data.at(AllData::framePayloadOffset)) ==
                              AllData::CommandCode(AllData::CMD_EQ_BAND)
                          ? 3
                          : 2;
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
        colours[n]->setStyleSheet(t <= 79 ? QStringLiteral("image: url(:/new/prefix1/image/green.png);")
                                          : QStringLiteral("image: url(:/new/prefix1/image/red.png);"));
        values[n]->setText(QString::number(t) + QStringLiteral("℃"));
    }
    qDebug() << "接收温度" << (AllData::inputParams[0].temperature & 0xFF);
}

// The connection sequence and the dispatch of the device's frames are not in
// this build yet: the slots below accept their signals and change nothing.

void MainWindow::on_toolButton_connect_clicked()
{
    qDebug() << "connect button: connection sequence not available";
}

void MainWindow::onCommunicationState(QString state)
{
    qDebug() << "link state" << state;
}

void MainWindow::CommunicationData(QByteArray data)
{
    qDebug() << "接收数据" << data.toHex(' ');
}

void MainWindow::CommunicationCheckout(int Checkout)
{
    qDebug() << "CommunicationCheckout" << Checkout;
}

void MainWindow::CommunicationDetection()
{
    detectionTimer->stop();
    qDebug() << "timeout";
}

void MainWindow::onHeartbeat()
{
    dataReceived = false;
}

void MainWindow::onVersion(int V)
{
    version = V;
    if (V == 0 || V == 1) {
        loadPcAction->setEnabled(V == 0);
        savePcAction->setEnabled(V == 0);
    }
}
