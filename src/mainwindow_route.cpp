// Routing buttons of the input strips and the lines of the routing chart.

#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "alldata.h"
#include "mainwindow_styles.h"

namespace {

// These are the chart node names for inputs 0 to 3; an output's node name is built as "R" followed
// by out + 1.
const char *const kInputNodes[4] = {"L1", "L2", "L3", "L4"};

} // namespace

void MainWindow::setSendStyle(int in, int out, const QString &style)
{
    // Rows are inputs and columns are outputs; a pair out of range changes nothing.
    QToolButton *const buttons[4][4] = {
        {ui->toolButton_IN1_SEND1, ui->toolButton_IN1_SEND2, ui->toolButton_IN1_SEND3, ui->toolButton_IN1_SEND4},
        {ui->toolButton_IN2_SEND1, ui->toolButton_IN2_SEND2, ui->toolButton_IN2_SEND3, ui->toolButton_IN2_SEND4},
        {ui->toolButton_IN3_SEND1, ui->toolButton_IN3_SEND2, ui->toolButton_IN3_SEND3, ui->toolButton_IN3_SEND4},
        {ui->toolButton_IN4_SEND1, ui->toolButton_IN4_SEND2, ui->toolButton_IN4_SEND3, ui->toolButton_IN4_SEND4},
    };
    if (in >= 0 && in < 4 && out >= 0 && out < 4)
        PanelStyle::apply(buttons[in][out], style);
}

void MainWindow::DrawLine(int in, int out)
{
    // Only the input is range-checked, and the caller redraws the chart.
    if (in < 0 || in > 3)
        return;
    ui->widget_chart->addRelation(QString::fromLatin1(kInputNodes[in]), QStringLiteral("R%1").arg(out + 1));
}

void MainWindow::RemoveLine(int CH1, int CH2)
{
    if (CH1 < 0 || CH1 > 3)
        return;
    ui->widget_chart->removeRelation(QString::fromLatin1(kInputNodes[CH1]), QStringLiteral("R%1").arg(CH2 + 1));
}

void MainWindow::routeClicked(int in, int out)
{
    if (in < 0 || in > 3 || out < 0 || out > 3)
        return;
    // The flag is toggled and the command sent first. The button and the line then follow the new
    // value: 1 shows the pair as routed, and any other value clears it.
    int &flag = AllData::outputParams[out].route[in];
    AllData::Toggle(flag);
    sendCommand(AllData::CMD_ROUTE, in, out);
    if (flag == 1) {
        setSendStyle(in, out, QString::fromLatin1(PanelStyle::routed()));
        DrawLine(in, out);
    } else {
        setSendStyle(in, out, QString());
        ui->widget_chart->removeRelation(QString::fromLatin1(kInputNodes[in]), QStringLiteral("R%1").arg(out + 1));
    }
    ui->widget_chart->drawRelations();
}

void MainWindow::onButtonClicked(int o)
{
    // Each of these four slots fixes the input (0 to 3) and takes the output from its argument.
    routeClicked(0, o);
}

void MainWindow::onButtonClicked1(int o)
{
    routeClicked(1, o);
}

void MainWindow::onButtonClicked2(int o)
{
    routeClicked(2, o);
}

void MainWindow::onButtonClicked3(int o)
{
    routeClicked(3, o);
}
