// Channel defaults, the fader scales and level meters, the refresh of every
// main-page control from the parameter store, the link indicators, loading a
// channel into the equaliser page and the placement of the routing chart's
// nodes.

#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "alldata.h"
#include "mainwindow_styles.h"
#include "windoweq.h"

#include <QAction>
#include <QEvent>
#include <QHash>
#include <QResizeEvent>

namespace {

// Resets one equaliser record: each of the nine bands gets gain 120, q 3 and type 0, and the
// frequencies rise by 200 from 50, so band 4 gets 50 + 200 * 4 = 850 and band 8 gets 1650.
void setEqDefaults(EQ_Param &eq)
{
    eq.lowCut = 20;
    eq.highCut = 2855;
    for (int b = 0; b < 9; ++b) {
        eq.gain[b] = 120;
        eq.q[b] = 3;
        eq.freq[b] = 50 + 200 * b;
        eq.type[b] = 0;
    }
    eq.lowCutType = 1;
    eq.highCutType = 1;
    eq.eqSwitch = 127;
}

} // namespace

// Changes only the parameter store: each input and output gets mute 0, gain 50 and the equaliser
// defaults, and each output's route flags are cleared so that no input feeds it. The widgets keep
// their old state until refreshAll runs.
void MainWindow::initDefaults()
{
    for (Input_Param &in : AllData::inputParams) {
        in.mute = 0;
        in.gain = 50;
        setEqDefaults(in.eq);
    }
    for (Output_Param &out : AllData::outputParams) {
        out.mute = 0;
        out.gain = 50;
        setEqDefaults(out.eq);
        for (int &r : out.route)
            r = 0;
    }
}

void MainWindow::initViews()
{
    initGainScale();
    initLevelBars();
    // The chart's relations are cleared before refreshAll, so its DrawLine calls start from an
    // empty chart.
    ui->widget_chart->clearRelations();
    refreshAll();
}

void MainWindow::initGainScale()
{
    // Maps fader positions to scale texts. They agree with setGainLabel: 80 - 70 gives +10 and 40
    // - 70 gives -30 on the upper piece, and 2 * 25 - 100 gives -50 on the lower one.
    QHash<int, QString> scale;
    scale.insert(80, QStringLiteral("+10"));
    scale.insert(70, QStringLiteral("0"));
    scale.insert(60, QStringLiteral("-10"));
    scale.insert(50, QStringLiteral("-20"));
    scale.insert(40, QStringLiteral("-30"));
    scale.insert(25, QStringLiteral("-50"));
    scale.insert(10, QStringLiteral("-80"));
    scale.insert(0, QStringLiteral("-∞"));
    for (int ch = 0; ch < 8; ++ch)
        gainSlider(ch)->setScaleLabels(scale);
}

void MainWindow::initLevelBars()
{
    DLevelBar *const bars[8] = {ui->widget_Level_1, ui->widget_Level_2, ui->widget_Level_3, ui->widget_Level_4,
                                ui->widget_Level_5, ui->widget_Level_6, ui->widget_Level_7, ui->widget_Level_8};
    for (DLevelBar *bar : bars) {
        // Each bar covers 0 to 160 and starts empty.
        bar->setColors(Qt::red, Qt::yellow, Qt::green, 255);
        bar->setRange(0, 160);
        bar->setZones(100, 40, 20);
        bar->setSegmentHeight(1);
        bar->setSegmentSpacing(1);
        bar->setValue(0);
    }
}

void MainWindow::refreshAll()
{
    // While the flag is down, the gain and delay slots return at once, so setting the sliders
    // below sends no commands back to the device.
    uiReady = false;

    // The load menu marks the device's preset.
    if (AllData::presetIndex >= 1 && AllData::presetIndex <= 8 && loadActions[AllData::presetIndex - 1])
        loadActions[AllData::presetIndex - 1]->setChecked(true);

    // Every compressor slider edits the threshold.
    for (int n = 4; n >= 1; --n) {
        // Each compressor panel goes back to its first parameter button, and its slider takes that
        // parameter's stored value.
        compButton(n - 1, 0)->setChecked(true);
        compSelection[n - 1] = 0;
        setCompSliderRange(compSlider(n - 1), 0, AllData::outputParams[n - 1].comp[0]);
    }

    // The guard is up here: a changed drive mode runs the selector's own slot.
    uiReady = true;
    ui->comboBox->setCurrentIndex(AllData::driveMode);
    // These lines also run when the index did not change and the selector's slot did not fire, so
    // the frames always follow the stored mode.
    const bool bdEnabled = AllData::driveMode != 2;
    ui->frame_inputB->setEnabled(bdEnabled);
    ui->frame_inputB_3->setEnabled(bdEnabled);
    emit setEnabled1(bdEnabled);

    // The guard goes down again before the equaliser page and the sliders are filled.
    uiReady = false;
    showChannelEq(AllData::currentChannel);

    for (int o = 0; o < 4; ++o) {
        setOutputPhaseView(o, AllData::outputParams[o].phase);
        setInputPhaseView(o);
        setCompSwitchTexts(o, AllData::outputParams[o].compSwitch);
    }

    for (int c = 0; c < 8; ++c) {
        // Channels 0 to 3 are the inputs and 4 to 7 are outputs 0 to 3; for example, c = 6 reads
        // outputParams[2].
        const int mute = c < 4 ? AllData::inputParams[c].mute : AllData::outputParams[c - 4].mute;
        const int gain = c < 4 ? AllData::inputParams[c].gain : AllData::outputParams[c - 4].gain;
        setMuteStyle(c, mute != 0 ? QString::fromLatin1(PanelStyle::muted()) : QString());
        setGainSliderValue(c, gain);
        setGainLabel(c, gain);
        if (c >= 4) {
            // Only the outputs have a delay.
            setDelayLabel(c - 4, AllData::outputParams[c - 4].delay);
            setDelaySliderValue(c - 4, AllData::outputParams[c - 4].delay);
        }
    }

    for (int o = 0; o < 4; ++o) {
        for (int i = 0; i < 4; ++i) {
            // A nonzero route[i] means that input i feeds output o. DrawLine and RemoveLine only
            // change the chart's relation list, and the chart is drawn once at the end.
            if (AllData::outputParams[o].route[i] != 0) {
                DrawLine(i, o);
                setSendStyle(i, o, QString::fromLatin1(PanelStyle::routed()));
            } else {
                RemoveLine(i, o);
                setSendStyle(i, o, QString());
            }
        }
        for (int k = 0; k < 4; ++k)
            setCompLabel(o, k, AllData::outputParams[o].comp[k]);
    }

    ui->widget_chart->drawRelations();
    uiReady = true;
}

// Row r and column c of a half are stored at index r * 4 + c, which is the order the link-style
// setters use.
void MainWindow::refreshLinkStyles()
{
    // Which indicators light is worked out first, so that each gets its look
    // once (and only when it changes).
    bool lit[2][16] = {};

    // Indicator (row, column) of a half lights when the two channels share a group.
    auto lightHalf = [&](int firstGroup, bool(&half)[16]) {
        // Members outside 0 to 3 of their half are skipped.
        auto light = [&](int row, int column) {
            if (row >= 0 && row < 4 && column >= 0 && column < 4)
                half[row * 4 + column] = true;
        };
        // Group g belongs to channel g - firstGroup, and its members are absolute channel numbers.
        // For example, linkGroups[4] = {4, 6} gives leader 0 and m = 2, which lights (0,0), (0,2),
        // (2,0) and (2,2), that is, indices 0, 2, 8 and 10.
        for (int g = firstGroup; g < firstGroup + 4; ++g) {
            const QList<int> &group = AllData::linkGroups[g];
            if (group.size() < 2)
                continue;
            const int leader = g - firstGroup;
            for (int member : group) {
                const int m = member - firstGroup;
                light(leader, m);
                if (m != leader) {
                    light(m, leader);
                    for (int other : group)
                        light(m, other - firstGroup);
                }
            }
        }
        // The diagonal is always lit, so each channel's own indicator is lit even without a group.
        for (int d = 0; d < 4; ++d)
            light(d, d);
    };
    // Groups 0 to 3 drive the input indicators and groups 4 to 7 drive the output indicators.
    lightHalf(0, lit[0]);
    lightHalf(4, lit[1]);

    const QString unlitStyle = QString::fromLatin1(PanelStyle::linkUnlit());
    const QString litStyle = QString::fromLatin1(PanelStyle::linkLit());
    for (int i = 0; i < 16; ++i) {
        setInLinkStyle(i, lit[0][i] ? litStyle : unlitStyle);
        setOutLinkStyle(i, lit[1][i] ? litStyle : unlitStyle);
    }
}

void MainWindow::showChannelEq(int ch)
{
    // Without the equaliser page nothing is loaded, and no channel button is checked.
    if (!eqWindow)
        return;
    // Channel 5 is shown as OUTPUT 2. Channel 8 loads input 0's equaliser under the noise-gate
    // title, and any other number loads nothing but still checks its button.
    if (ch >= 0 && ch <= 3)
        eqWindow->loadChannel(AllData::inputParams[ch].eq, QStringLiteral("INPUT ") + QChar('A' + ch));
    else if (ch >= 4 && ch <= 7)
        eqWindow->loadChannel(AllData::outputParams[ch - 4].eq, QStringLiteral("OUTPUT %1").arg(ch - 3));
    else if (ch == 8)
        eqWindow->loadChannel(AllData::inputParams[0].eq, QStringLiteral("Nosie Gate"));
    eqWindow->checkChannelButton(ch);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->widget_chart && event->type() == QEvent::Resize) {
        // The nodes are placed again at each resize. Inputs L1 to L4 sit 10 pixels from the left
        // and outputs R1 to R4 sit 10 pixels from the right edge, in rows 158 apart starting at y
        // = 79. The names match the ones the routing code uses for relations.
        const int w = static_cast<QResizeEvent *>(event)->size().width();
        RelationChart *chart = ui->widget_chart;
        chart->clearNodes();
        chart->setNode(QStringLiteral("L1"), 10, 79, QColor(255, 0, 255));
        chart->setNode(QStringLiteral("R1"), w - 10, 79, QColor(0, 0, 255));
        chart->setNode(QStringLiteral("L2"), 10, 237, QColor(255, 0, 0));
        chart->setNode(QStringLiteral("R2"), w - 10, 237, QColor(0, 0, 255));
        chart->setNode(QStringLiteral("L3"), 10, 395, QColor(50, 80, 100));
        chart->setNode(QStringLiteral("R3"), w - 10, 395, QColor(0, 0, 255));
        chart->setNode(QStringLiteral("L4"), 10, 553, QColor(200, 180, 50));
        chart->setNode(QStringLiteral("R4"), w - 10, 553, QColor(0, 0, 255));
    }
    // Every event goes on to its target.
    return false;
}
