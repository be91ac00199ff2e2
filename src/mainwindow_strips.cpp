// Channel strip controls: gain faders, mute and phase buttons, delay sliders and
// the drive-mode selector.
//
// Not in this build yet: the slots below accept their signals and change
// nothing, so the strips show the store but do not edit it.

#include "mainwindow.h"

void MainWindow::all_Slider_Gain_slot(int num)
{
    Q_UNUSED(num)
}

void MainWindow::onButtonClickedMute(int num)
{
    Q_UNUSED(num)
}

void MainWindow::onInputPhase(int num)
{
    Q_UNUSED(num)
}

void MainWindow::onButtonClickedPhase(int num)
{
    Q_UNUSED(num)
}

void MainWindow::all_Slider_Delay_slot(int num)
{
    Q_UNUSED(num)
}

void MainWindow::on_comboBox_currentIndexChanged(int index)
{
    Q_UNUSED(index)
}
