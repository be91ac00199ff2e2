// Channel strip controls: gain faders, mute and phase buttons, delay sliders and
// the drive-mode selector.
//
// Every handler stores the new value in the channel's record, shows it, sends
// the channel's command and then repeats the change on the other members of
// the channel's link groups, each with its own command, in group order.

#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "alldata.h"
#include "dslider.h"
#include "mainwindow_styles.h"
#include "windowlog.h"

#include <QDebug>

namespace {

bool validChannel(int ch)
{
    return ch >= 0 && ch < 8;
}

bool validQuarter(int n)
{
    return n >= 0 && n < 4;
}

qint32 &gainOf(int ch)
{
    return ch < 4 ? AllData::inputParams[ch].gain : AllData::outputParams[ch - 4].gain;
}

qint32 &muteOf(int ch)
{
    return ch < 4 ? AllData::inputParams[ch].mute : AllData::outputParams[ch - 4].mute;
}

QString muteStyle(int mute)
{
    return mute != 0 ? QString::fromLatin1(PanelStyle::muted()) : QString();
}

} // namespace

void MainWindow::all_Slider_Gain_slot(int num)
{
    if (!uiReady || !validChannel(num))
        return;
    uiReady = false;

    const int value = gainSlider(num)->value();
    gainOf(num) = value;
    setGainLabel(num, value);
    sendCommand(AllData::CMD_GAIN, num);

    for (int m : AllData::LinkedChannels(num, false)) {
        gainOf(m) = value;
        setGainLabel(m, value);
        setGainSliderValue(m, value);
        sendCommand(AllData::CMD_GAIN, m);
    }

    uiReady = true;
}

void MainWindow::onButtonClickedMute(int num)
{
    if (!validChannel(num))
        return;
    qint32 &mute = muteOf(num);
    AllData::Toggle(mute);
    setMuteStyle(num, muteStyle(mute));
    sendCommand(AllData::CMD_MUTE, num);

    for (int m : AllData::LinkedChannels(num, false)) {
        muteOf(m) = mute;
        setMuteStyle(m, muteStyle(mute));
        sendCommand(AllData::CMD_MUTE, m);
    }
}

void MainWindow::onInputPhase(int num)
{
    if (!validQuarter(num))
        return;
    qint32 &phase = AllData::inputParams[num].phase;
    phase = phase == 0 ? 1 : 0;
    setInputPhaseView(num);
    sendCommand(AllData::CMD_PHASE, num);

    // The clicked input is among the members: it is shown and sent again at
    // its place in the group.
    const int value = phase;
    for (int m : AllData::LinkedChannels(num, true)) {
        AllData::inputParams[m].phase = value;
        setInputPhaseView(m);
        sendCommand(AllData::CMD_PHASE, m);
    }
}

void MainWindow::onButtonClickedPhase(int num)
{
    if (!validQuarter(num))
        return;
    qint32 &phase = AllData::outputParams[num].phase;
    phase = phase == 0 ? 1 : 0;
    const int value = phase;
    setOutputPhaseView(num, value);
    sendCommand(AllData::CMD_PHASE, num + 4);

    for (int m : AllData::LinkedChannels(num + 4, true)) {
        AllData::outputParams[m - 4].phase = value;
        setOutputPhaseView(m - 4, value);
        sendCommand(AllData::CMD_PHASE, m);
    }
}

void MainWindow::all_Slider_Delay_slot(int num)
{
    if (!uiReady || !validQuarter(num))
        return;
    uiReady = false;

    const int value = delaySlider(num)->value();
    AllData::outputParams[num].delay = value;
    setDelayLabel(num, value);
    sendCommand(AllData::CMD_DELAY, num + 4, 0);

    for (int m : AllData::LinkedChannels(num + 4, false)) {
        AllData::outputParams[m - 4].delay = value;
        setDelaySliderValue(m - 4, value);
        setDelayLabel(m - 4, value);
        sendCommand(AllData::CMD_DELAY, m, 0);
    }

    uiReady = true;
}

void MainWindow::on_comboBox_currentIndexChanged(int index)
{
    if (!uiReady)
        return;
    if (index < 0 || index > 2) {
        // An emptied or out-of-range selector names no mode.
        qCDebug(lcWindow) << "drive mode" << index << "ignored";
        return;
    }
    AllData::driveMode = index;
    const bool enabled = index != 2;
    ui->frame_inputB->setEnabled(enabled);
    ui->frame_inputB_3->setEnabled(enabled);
    emit setEnabled1(enabled);
    sendCommand(AllData::CMD_DRIVE_MODE);
}
