// Compressor panels of the output strips: parameter selection, the slider that
// edits the selected parameter, the switch, and the panel's look.

#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "alldata.h"
#include "mainwindow_styles.h"
#include "windowlog.h"

#include <QDebug>
#include <QLabel>

namespace {

bool validOut(int out)
{
    return out >= 0 && out < 4;
}

bool validKind(int kind)
{
    return kind >= 0 && kind < 4;
}

} // namespace

// Maps an output (0..3) and a parameter kind (0..3: limiter, rate, start time, release) to that
// panel's button. It returns nullptr outside the 4×4 table, which setCompLabel and
// setCompLabelScaled check for.
QPushButton *MainWindow::compButton(int out, int kind) const
{
    QPushButton *const buttons[4][4] = {
        {ui->pushButton_Limiter_1, ui->pushButton_rate_1, ui->pushButton_StartTime_1, ui->pushButton_release_1},
        {ui->pushButton_Limiter_2, ui->pushButton_rate_2, ui->pushButton_StartTime_2, ui->pushButton_release_2},
        {ui->pushButton_Limiter_3, ui->pushButton_rate_3, ui->pushButton_StartTime_3, ui->pushButton_release_3},
        {ui->pushButton_Limiter_4, ui->pushButton_rate_4, ui->pushButton_StartTime_4, ui->pushButton_release_4},
    };
    return (validOut(out) && validKind(kind)) ? buttons[out][kind] : nullptr;
}

QSlider *MainWindow::compSlider(int out) const
{
    QSlider *const sliders[4] = {ui->verticalSlider_Comp1, ui->verticalSlider_Comp2, ui->verticalSlider_Comp3,
                                 ui->verticalSlider_Comp4};
    return validOut(out) ? sliders[out] : nullptr;
}

// Sets the slider's range for the kind: 0..90 for kind 0, 0..100 for kind 1, and 0..255 for kinds
// 2 and 3 only when version is 0 or 1. For any other case both range and value stay as they were.
void MainWindow::setCompSliderRange(QSlider *slider, int kind, int value)
{
    // The slider's own slot stays quiet while it is set, and the guard is
    // left as the caller had it.
    const bool wasReady = uiReady;
    uiReady = false;
    bool ranged = true;
    if (kind == 0)
        slider->setRange(0, 90);
    else if (kind == 1)
        slider->setRange(0, 100);
    else if ((kind == 2 || kind == 3) && static_cast<unsigned>(version) <= 1u)
        slider->setRange(0, 255);
    else
        ranged = false;
    if (ranged)
        slider->setValue(value);
    uiReady = wasReady;
}

// Shows the stored value with the kind's offset. For kind 0 a value of 90 shows 0 and 0 shows -90.
// Kinds 2 and 3 add one, so 0 shows 1. Kind 1 shows the value unchanged.
void MainWindow::setCompLabel(int out, int kind, int value)
{
    QPushButton *button = compButton(out, kind);
    if (!button)
        return;
    int shown = value;
    if (kind == 0)
        shown = value - 90;
    else if (kind >= 2)
        shown = value + 1;
    button->setText(QString::number(shown));
}

// Kinds 2 and 3 scale 0..127 onto milliseconds with integer division. For kind 2, 127 gives 500 ms
// and 64 gives 251 ms. For kind 3, 127 gives 2000 ms and 64 gives 1007 ms.
void MainWindow::setCompLabelScaled(int out, int kind, int value)
{
    QPushButton *button = compButton(out, kind);
    if (!button)
        return;
    switch (kind) {
    case 0:
        button->setText(AllData::DbText(value));
        break;
    case 1:
        button->setText(AllData::RatioText(value));
        break;
    case 2:
        button->setText(QString::number(value * 500 / 127) + QStringLiteral(" ms"));
        break;
    default:
        button->setText(QString::number(value * 2000 / 127) + QStringLiteral(" ms"));
        break;
    }
}

void MainWindow::selectCompParam(QSlider *slider, int out, int kind)
{
    if (!validOut(out) || !validKind(kind))
        return;
    // The selection is recorded first, so the slider's next move through all_Slider_Comp_slot
    // writes to this kind's field.
    compSelection[out] = kind;
    setCompSliderRange(slider, kind, AllData::outputParams[out].comp[kind]);
}

void MainWindow::setCompSwitchTexts(int out, int on)
{
    QToolButton *const switches[4] = {ui->toolButton_comp_sw_1, ui->toolButton_comp_sw_2, ui->toolButton_comp_sw_3,
                                      ui->toolButton_comp_sw_4};
    QLabel *const titles[4] = {ui->label_COMP_TITLE_1, ui->label_COMP_TITLE_2, ui->label_COMP_TITLE_3,
                               ui->label_COMP_TITLE_4};
    // Texts are set only for a valid output. setCompSwitchView checks the output again on its own.
    if (validOut(out)) {
        switches[out]->setText(on != 0 ? QLabel::tr("开") : QLabel::tr("关"));
        titles[out]->setText(QLabel::tr("压限器"));
    }
    setCompSwitchView(out, on);
}

void MainWindow::setCompSwitchView(int out, int on)
{
    if (!validOut(out))
        return;
    QToolButton *const switches[4] = {ui->toolButton_comp_sw_1, ui->toolButton_comp_sw_2, ui->toolButton_comp_sw_3,
                                      ui->toolButton_comp_sw_4};
    QLabel *const titles[4] = {ui->label_COMP_TITLE_1, ui->label_COMP_TITLE_2, ui->label_COMP_TITLE_3,
                               ui->label_COMP_TITLE_4};
    QLabel *const captions[4][4] = {
        {ui->label_58, ui->label_61, ui->label_60, ui->label_56},
        {ui->label_30, ui->label_32, ui->label_34, ui->label_36},
        {ui->label_41, ui->label_38, ui->label_42, ui->label_44},
        {ui->label_49, ui->label_46, ui->label_50, ui->label_52},
    };
    // A switched-off panel disables all four parameter buttons and the slider, so its values
    // cannot be edited until it is switched on.
    const bool enabled = on != 0;
    PanelStyle::apply(switches[out], QString::fromLatin1(enabled ? PanelStyle::switchOn() : PanelStyle::switchOff()));
    const QString buttonStyle =
        QString::fromLatin1(enabled ? PanelStyle::compButtonActive() : PanelStyle::compButtonInactive());
    const QString labelStyle = QString::fromLatin1(enabled ? PanelStyle::labelActive() : PanelStyle::labelInactive());
    for (int kind = 0; kind < 4; ++kind) {
        compButton(out, kind)->setEnabled(enabled);
        PanelStyle::apply(compButton(out, kind), buttonStyle);
        PanelStyle::apply(captions[out][kind], labelStyle);
    }
    compSlider(out)->setEnabled(enabled);
    PanelStyle::apply(titles[out], labelStyle);
}

// ---------------------------------------------------------------- slots

void MainWindow::selectCompKind(int n, int kind)
{
    // Shared body of the four per-output selection slots. num is the clicked button's id within
    // that output's group.
    if (!validOut(n) || !validKind(kind))
        return;
    compSelection[n] = kind;
    setCompSliderRange(compSlider(n), kind, AllData::outputParams[n].comp[kind]);
    // Linked outputs select the same parameter; the clicked output is among them.
    for (int m : AllData::LinkedChannels(n + 4, true)) {
        const int j = m - 4;
        compButton(j, kind)->setChecked(true);
        compSelection[j] = kind;
        setCompSliderRange(compSlider(j), kind, AllData::outputParams[j].comp[kind]);
    }
}

void MainWindow::all_Slider_Comp1_slot(int num)
{
    selectCompKind(0, num);
}

void MainWindow::all_Slider_Comp2_slot(int num)
{
    selectCompKind(1, num);
}

void MainWindow::all_Slider_Comp3_slot(int num)
{
    selectCompKind(2, num);
}

void MainWindow::all_Slider_Comp4_slot(int num)
{
    selectCompKind(3, num);
}

void MainWindow::all_Slider_Comp_slot(int num)
{
    // uiReady blocks re-entry. setCompSliderRange and setValue on linked sliders emit their own
    // moves, and those return here while the guard is cleared.
    if (!uiReady || !validOut(num))
        return;
    uiReady = false;
    const int n = num;
    const int value = compSlider(n)->value();
    const int sel = compSelection[n];
    // An unset selection leaves nothing to edit. The guard is restored before returning, or every
    // later move would be ignored.
    if (!validKind(sel)) {
        uiReady = true;
        return;
    }
    setCompLabel(n, sel, value);
    AllData::outputParams[n].comp[sel] = value;
    qCDebug(lcWindow) << "实际值" << value << sel << n;
    // The command is addressed by channel number, which is the output index plus four.
    sendCommand(AllData::CMD_COMP, n + 4);

    // A linked output takes the value and selects the same parameter, so its
    // button, its slider's range and its own next move all edit what it shows.
    for (int m : AllData::LinkedChannels(n + 4, false)) {
        const int j = m - 4;
        setCompLabel(j, sel, value);
        compButton(j, sel)->setChecked(true);
        AllData::outputParams[j].comp[sel] = value;
        compSelection[j] = sel;
        setCompSliderRange(compSlider(j), sel, value);
        // The value is set again because setCompSliderRange leaves the slider alone for kinds 2
        // and 3 when version is not 0 or 1.
        compSlider(j)->setValue(value);
        // Each linked output gets its own command with its own channel number.
        sendCommand(AllData::CMD_COMP, m);
    }
    uiReady = true;
}

void MainWindow::onButtonClickedCompSw(int num)
{
    if (!validOut(num))
        return;
    const int n = num;
    Output_Param &rec = AllData::outputParams[n];
    // Any value other than 0 toggles to 0, so the switch always ends up as 0 or 1.
    rec.compSwitch = rec.compSwitch == 0 ? 1 : 0;
    setCompSwitchTexts(n, rec.compSwitch);
    sendCommand(AllData::CMD_COMP_SWITCH, n + 4);

    for (int m : AllData::LinkedChannels(n + 4, false)) {
        const int j = m - 4;
        AllData::outputParams[j].compSwitch = rec.compSwitch;
        setCompSwitchTexts(j, rec.compSwitch);
        // The clicked output's selection is copied so the linked panel, once re-enabled, shows and
        // edits the same parameter. If the selection is unset, the linked panel's selection is
        // left alone.
        const int sel = compSelection[n];
        if (validKind(sel)) {
            compButton(j, sel)->setChecked(true);
            compSelection[j] = sel;
            setCompSliderRange(compSlider(j), sel, AllData::outputParams[j].comp[sel]);
        }
        sendCommand(AllData::CMD_COMP_SWITCH, m);
    }
}
