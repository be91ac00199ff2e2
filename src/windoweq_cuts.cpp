// The equaliser page's cut filters (slider, type selector, handle drag in the
// graph), the equaliser switch and the reset. Each change goes into the block,
// currentEQ and the shown channel's record, then out for the shown channel and
// its linked channels.

#include "windoweq.h"

#include "ui_windoweq.h"

#include <QLabel>

namespace {

int freqCommand(bool low)
{
    return low ? AllData::CMD_LOWCUT_FREQ : AllData::CMD_HIGHCUT_FREQ;
}

qint32 &cutFreq(EQ_Param &eq, bool low)
{
    return low ? eq.lowCut : eq.highCut;
}

qint32 &cutType(EQ_Param &eq, bool low)
{
    return low ? eq.lowCutType : eq.highCutType;
}

} // namespace

void WindowEQ::on_horizontalSlider_LCut_valueChanged(int value)
{
    if (ready)
        cutSliderMoved(true, value);
}

void WindowEQ::on_horizontalSlider_HCut_valueChanged(int value)
{
    if (ready)
        cutSliderMoved(false, value);
}

void WindowEQ::on_comboBox_L_currentIndexChanged(int index)
{
    if (ready)
        cutTypeChosen(true, index);
}

void WindowEQ::on_comboBox_H_currentIndexChanged(int index)
{
    if (ready)
        cutTypeChosen(false, index);
}

void WindowEQ::onLCut(uint F)
{
    if (ready)
        cutDragged(true, double(F), true);
}

// The graph's high-cut handle is taken up like the low cut's, so the device,
// the record and the slider never disagree with what the graph draws.
void WindowEQ::onHCut(uint F)
{
    if (ready)
        cutDragged(false, double(F), true);
}

void WindowEQ::cutSliderMoved(bool low, int value)
{
    DPeqDrawView *graph = ui->ViewEQ;
    GraphBatch batch(this);
    graph->setSelectedItem(low ? SelectionLowCut : SelectionHighCut);
    const int hz = low ? graph->setLcutFromSlider(value, cutSliderRange)
                       : graph->setHcutFromSlider(value, cutSliderRange);
    (low ? ui->label_LCut : ui->label_HCut)->setText(QString::number(hz) + QStringLiteral("Hz"));
    cutFreq(eqBlock, low) = hz;
    commitBlock();
    sendCommand(freqCommand(low), AllData::currentChannel, -1);
    repeatOnLinked(freqCommand(low), -1, true, [low, hz](EQ_Param &record) { cutFreq(record, low) = hz; });
}

void WindowEQ::cutTypeChosen(bool low, int index)
{
    // A box without a current entry (an unknown stored type) chooses nothing.
    if (index < 0)
        return;
    GraphBatch batch(this);
    cutType(eqBlock, low) = index;
    commitBlock();
    ui->ViewEQ->setSelectedItem(low ? SelectionLowCut : SelectionHighCut);
    const int command = low ? AllData::CMD_LOWCUT_TYPE : AllData::CMD_HIGHCUT_TYPE;
    sendCommand(command, AllData::currentChannel, -1);
    giveGraphCut(low);
    repeatOnLinked(command, -1, false, [low, index](EQ_Param &record) { cutType(record, low) = index; });
}

void WindowEQ::cutDragged(bool low, double F, bool moveSlider)
{
    const int hz = clampFrequency(F);
    cutFreq(eqBlock, low) = hz;
    if (moveSlider)
        placeCutSlider(low);
    (low ? ui->label_LCut : ui->label_HCut)->setText(QString::number(hz) + QStringLiteral("Hz"));
    commitBlock();
    sendCommand(freqCommand(low), AllData::currentChannel, -1);
    repeatOnLinked(freqCommand(low), -1, false, [low, hz](EQ_Param &record) { cutFreq(record, low) = hz; });
}

void WindowEQ::on_toolButton_ON_clicked()
{
    eqBlock.eqSwitch = eqBlock.eqSwitch != 0 ? 0 : 127;
    showSwitch();
    commitBlock();
    sendCommand(AllData::CMD_EQ_SWITCH, AllData::currentChannel, -1);
    const qint32 sw = eqBlock.eqSwitch;
    repeatOnLinked(AllData::CMD_EQ_SWITCH, -1, false, [sw](EQ_Param &record) { record.eqSwitch = sw; });
}

void WindowEQ::on_toolButton_Reset_clicked()
{
    // The device resets its bands and reports them (F2 09), which reloads the
    // page; nothing changes here before that.
    sendCommand(AllData::CMD_EQ_RESET, AllData::currentChannel, -1);
    repeatOnLinked(AllData::CMD_EQ_RESET, -1, false, nullptr);
}
