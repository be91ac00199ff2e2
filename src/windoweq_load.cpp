// The equaliser page: loading a channel into the graph and the controls (and
// the gate page from the input records), handing the block back, and placing
// the cut sliders when the graph reports its size. Nothing here stores or
// sends.

#include "windoweq.h"

#include "mainwindow_styles.h"
#include "ui_windoweq.h"

#include <QLabel>
#include <QSignalBlocker>

#include <cmath>

namespace {

QString hzText(qint32 hz)
{
    return QString::number(hz) + QStringLiteral("Hz");
}

} // namespace

void WindowEQ::loadChannel(EQ_Param block, QString title)
{
    DPeqDrawView *graph = ui->ViewEQ;
    graph->setAutoUpdate(false);
    graph->setFreqLabels({20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000});
    graph->setGainLabels({-30, -24, -18, -12, -6, 0, 6, 12});
    graph->setFreqAxis(20000, 20);
    graph->setLcutRange(20000, 20);
    graph->setHcutRange(20000, 20);
    // A dragged band stays within what the frequency fields accept.
    graph->setBandFreqRange(20000, 20);
    graph->setGainRange(12, -12);
    graph->setBypass(0);
    graph->setShowBandCurves(true);
    graph->setShowLabels(true);
    graph->setPlotMargins(20, 40, 20, 20);
    graph->setShowMarkers(true);
    graph->setShowBypassText(true);
    graph->setBandCount(9);

    ready = false;
    // The block is the page's own from here on: the graph and the controls
    // below are set from it.
    eqBlock = block;
    ui->label_title->setText(title);
    for (int b = 0; b < 9; ++b)
        typeBox(b)->setCurrentIndex(eqBlock.type[b] <= 2 ? eqBlock.type[b] : -1);
    graph->setSelectedItem(0);
    giveGraphCut(true);
    giveGraphCut(false);
    if (graphSized) {
        placeCutSlider(true);
        placeCutSlider(false);
    }
    for (int b = 0; b < 9; ++b)
        setGraphBand(b);
    showSwitch();
    // One computation and drawing for everything set above.
    graph->setAutoUpdate(true);

    for (int b = 0; b < 9; ++b) {
        showGain(b, dbOfCode(eqBlock.gain[b]));
        showFreq(b, float(eqBlock.freq[b]));
        showQ(b, eqBlock.q[b] / 10.0f);
    }
    auto cutIndex = [](qint32 index) { return index >= 0 && index <= 6 ? int(index) : -1; };
    ui->comboBox_L->setCurrentIndex(cutIndex(eqBlock.lowCutType));
    ui->comboBox_H->setCurrentIndex(cutIndex(eqBlock.highCutType));
    ready = true;

    ui->widget_geta->refresh();
}

EQ_Param WindowEQ::getEqBlock() const
{
    return eqBlock;
}

void WindowEQ::onEQinit()
{
    // Placing the sliders is no edit: their handlers stay quiet, so a resize,
    // maximise or restore neither changes nor sends a cut frequency.
    GraphBatch batch(this);
    giveGraphCut(true);
    placeCutSlider(true);
    giveGraphCut(false);
    placeCutSlider(false);
    graphSized = true;
}

// The cut's frequency label and its filter in the graph, from the block. The
// graph gets the frequency held to 20..20000 Hz.
void WindowEQ::giveGraphCut(bool low)
{
    const qint32 hz = low ? eqBlock.lowCut : eqBlock.highCut;
    int type = 0, order = 2;
    bool off = true;
    decodeCutFilter(low ? eqBlock.lowCutType : eqBlock.highCutType, type, order, off);
    const uint f = uint(clampFrequency(hz));
    if (low)
        ui->ViewEQ->setLcut(f, uchar(type), uchar(order), off ? 1 : 0);
    else
        ui->ViewEQ->setHcut(f, uchar(type), uchar(order), off ? 1 : 0);
    (low ? ui->label_LCut : ui->label_HCut)->setText(hzText(hz));
}

// The cut slider at the position of the graph's cut frequency, with its
// handler held off.
void WindowEQ::placeCutSlider(bool low)
{
    const double pos = low ? ui->ViewEQ->lcutSliderPos(cutSliderRange) : ui->ViewEQ->hcutSliderPos(cutSliderRange);
    QSlider *slider = low ? ui->horizontalSlider_LCut : ui->horizontalSlider_HCut;
    const bool wasReady = ready;
    ready = false;
    slider->setValue(std::isfinite(pos) ? int(qBound(0.0, pos, double(cutSliderRange))) : 0);
    ready = wasReady;
}

// The switch word's look: button text and style, graph bypass.
void WindowEQ::showSwitch()
{
    const bool working = eqBlock.eqSwitch != 0;
    ui->ViewEQ->setBypass(working ? 0 : 127);
    ui->toolButton_ON->setText(working ? QLabel::tr("关") : QLabel::tr("开"));
    PanelStyle::apply(ui->toolButton_ON, QLatin1String(working ? PanelStyle::switchOff() : PanelStyle::switchOn()));
}

// ---------------------------------------------------------------- conversions

namespace {

int roundHalfUp(double v)
{
    // The small allowance keeps a decimal half such as 126.5 (from 0.65 dB)
    // a half after its binary rounding.
    return int(std::floor(v + 0.5 + 1e-9));
}

} // namespace

float WindowEQ::dbOfCode(qint32 code)
{
    return float(AllData::GainToDb(qBound(0, code, 240)));
}

int WindowEQ::gainCodeOfDb(double dB)
{
    if (std::isnan(dB))
        dB = 0;
    return roundHalfUp(qBound(-12.0, dB, 12.0) * 10.0 + 120.0);
}

int WindowEQ::qCodeOf(double q)
{
    if (std::isnan(q))
        q = 0.3;
    return roundHalfUp(qBound(0.3, q, 15.0) * 10.0);
}

int WindowEQ::clampFrequency(double hz)
{
    if (!(hz >= 20.0))  // NaN too
        return 20;
    if (hz > 20000.0)
        return 20000;
    return int(hz);
}

void WindowEQ::decodeCutFilter(int index, int &type, int &order, bool &off)
{
    if (index >= 1 && index <= 9) {
        type = (index - 1) % 3 + 1;
        order = index <= 3 ? 2 : index <= 6 ? 4 : 8;
        off = false;
    } else {
        type = 0;
        order = 2;
        off = true;
    }
}
