// Channel number -> widget setters of the main page, shared by the strip
// controls, the compressor panels and the page refresh.

#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "alldata.h"
#include "mainwindow_styles.h"

#include <QLabel>
#include <QSignalMapper>

void MainWindow::setGainLabel(int ch, int value)
{
    QLabel *const labels[8] = {ui->label_Gain1, ui->label_Gain2, ui->label_Gain3, ui->label_Gain4,
                               ui->label_Gain5, ui->label_Gain6, ui->label_Gain7, ui->label_Gain8};
    // Channels outside 0 to 7 leave every label as it is.
    if (ch < 0 || ch > 7)
        return;
    QString text;
    // There are two linear pieces that meet at 30, where both give -40. For example, 0 gives "-∞",
    // 80 gives "10dB", 70 gives "0dB" and 29 gives 2 * 29 - 100 = "-42dB".
    if (value == 0)
        text = QStringLiteral("-∞");
    else if (value >= 30)
        text = QString::number(value - 70) + QStringLiteral("dB");
    else
        text = QString::number(2 * value - 100) + QStringLiteral("dB");
    labels[ch]->setText(text);
}

DSlider *MainWindow::gainSlider(int ch) const
{
    DSlider *const sliders[8] = {ui->verticalSlider_GAIN1, ui->verticalSlider_GAIN2, ui->verticalSlider_GAIN3,
                                 ui->verticalSlider_GAIN4, ui->verticalSlider_GAIN5, ui->verticalSlider_GAIN6,
                                 ui->verticalSlider_GAIN7, ui->verticalSlider_GAIN8};
    // Out-of-range channels give a null pointer, which setGainSliderValue checks.
    return (ch >= 0 && ch < 8) ? sliders[ch] : nullptr;
}

void MainWindow::setGainSliderValue(int ch, int value)
{
    // Setting the value can emit valueChanged, which reaches the gain slot; that slot returns at
    // once while uiReady is false.
    if (DSlider *slider = gainSlider(ch))
        slider->setValue(value);
}

void MainWindow::setMuteStyle(int ch, const QString &style)
{
    QToolButton *const buttons[8] = {ui->toolButton_MUTE1, ui->toolButton_MUTE2, ui->toolButton_MUTE3,
                                     ui->toolButton_MUTE4, ui->toolButton_MUTE5, ui->toolButton_MUTE6,
                                     ui->toolButton_MUTE7, ui->toolButton_MUTE8};
    // An empty sheet gives the unmuted look.
    if (ch >= 0 && ch < 8)
        PanelStyle::apply(buttons[ch], style);
}

void MainWindow::setInputPhaseView(int in)
{
    QToolButton *const buttons[4] = {ui->toolButton_PhaserA, ui->toolButton_PhaserB, ui->toolButton_PhaserC,
                                     ui->toolButton_PhaserD};
    QLabel *const titles[4] = {ui->label_titleA, ui->label_titleB, ui->label_titleC, ui->label_titleD};
    if (in < 0 || in > 3)
        return;
    const QString name = QStringLiteral("INPUT ") + QChar('A' + in);
    // This reads the stored phase: 1 shows the up image and 0°, and any other value shows 180°.
    // The output setter takes the phase as an argument and treats any nonzero value as 0°.
    if (AllData::inputParams[in].phase == 1) {
        PanelStyle::apply(buttons[in], QString::fromLatin1(PanelStyle::phaseUp()));
        titles[in]->setText(name + QStringLiteral("(0°)"));
    } else {
        PanelStyle::apply(buttons[in], QString::fromLatin1(PanelStyle::phaseDown()));
        titles[in]->setText(name + QStringLiteral("(180°)"));
    }
}

void MainWindow::setOutputPhaseView(int out, int phase)
{
    QToolButton *const buttons[4] = {ui->toolButton_Phaser1, ui->toolButton_Phaser2, ui->toolButton_Phaser3,
                                     ui->toolButton_Phaser4};
    QLabel *const titles[4] = {ui->label_title_1, ui->label_title_2, ui->label_title_3, ui->label_title_4};
    if (out < 0 || out > 3)
        return;
    const QString name = QStringLiteral("OUTPUT %1").arg(out + 1);
    if (phase != 0) {
        PanelStyle::apply(buttons[out], QString::fromLatin1(PanelStyle::phaseUp()));
        titles[out]->setText(name + QLabel::tr("(0°)"));
    } else {
        PanelStyle::apply(buttons[out], QString::fromLatin1(PanelStyle::phaseDown()));
        titles[out]->setText(name + QLabel::tr("(180°)"));
    }
}

void MainWindow::setDelayLabel(int out, int value)
{
    QLabel *const labels[4] = {ui->label_Delay1, ui->label_Delay2, ui->label_Delay3, ui->label_Delay4};
    // For example, a stored 125 shows as "12.5", and 120 shows as "12", since the 'g' format drops
    // trailing zeros.
    if (out < 0 || out > 3)
        return;
    const float ms = static_cast<float>(value) / 10.0f;
    labels[out]->setText(QString::number(static_cast<double>(ms), 'g', 6));
}

QSlider *MainWindow::delaySlider(int out) const
{
    QSlider *const sliders[4] = {ui->verticalSlider_Delay1, ui->verticalSlider_Delay2, ui->verticalSlider_Delay3,
                                 ui->verticalSlider_Delay4};
    // Outputs outside 0 to 3 give a null pointer, which setDelaySliderValue checks.
    return (out >= 0 && out < 4) ? sliders[out] : nullptr;
}

void MainWindow::setDelaySliderValue(int out, int value)
{
    if (QSlider *slider = delaySlider(out))
        slider->setValue(value);
}

void MainWindow::setInLinkStyle(int i, const QString &style)
{
    // The index is row * 4 + column, with input rows 1 to 4 and columns A to D, as
    // refreshLinkStyles fills it.
    QToolButton *const buttons[16] = {
        ui->toolButton_IN1_LinkA, ui->toolButton_IN1_LinkB, ui->toolButton_IN1_LinkC, ui->toolButton_IN1_LinkD,
        ui->toolButton_IN2_LinkA, ui->toolButton_IN2_LinkB, ui->toolButton_IN2_LinkC, ui->toolButton_IN2_LinkD,
        ui->toolButton_IN3_LinkA, ui->toolButton_IN3_LinkB, ui->toolButton_IN3_LinkC, ui->toolButton_IN3_LinkD,
        ui->toolButton_IN4_LinkA, ui->toolButton_IN4_LinkB, ui->toolButton_IN4_LinkC, ui->toolButton_IN4_LinkD,
    };
    if (i >= 0 && i < 16)
        PanelStyle::apply(buttons[i], style);
}

void MainWindow::setOutLinkStyle(int i, const QString &style)
{
    // The index is row * 4 + column, with output rows and link columns 1 to 4.
    QToolButton *const buttons[16] = {
        ui->toolButton_OUT1_link1, ui->toolButton_OUT1_link2, ui->toolButton_OUT1_link3, ui->toolButton_OUT1_link4,
        ui->toolButton_OUT2_link1, ui->toolButton_OUT2_link2, ui->toolButton_OUT2_link3, ui->toolButton_OUT2_link4,
        ui->toolButton_OUT3_link1, ui->toolButton_OUT3_link2, ui->toolButton_OUT3_link3, ui->toolButton_OUT3_link4,
        ui->toolButton_OUT4_link1, ui->toolButton_OUT4_link2, ui->toolButton_OUT4_link3, ui->toolButton_OUT4_link4,
    };
    if (i >= 0 && i < 16)
        PanelStyle::apply(buttons[i], style);
}

void MainWindow::setInputBDStyle(bool normal)
{
    // Both frames get the same sheet; the normal look is an empty sheet.
    const QString style = normal ? QString() : QStringLiteral("QWidget:{background-color: rgb(112, 112, 112)}");
    PanelStyle::apply(ui->frame_inputB, style);
    PanelStyle::apply(ui->frame_inputB_3, style);
}

void MainWindow::mapSlider(QWidget *widget, QSignalMapper *mapper, int id)
{
    // A null widget or a null mapper is ignored. Otherwise the widget's valueChanged(int) goes to
    // the mapper's map(), which passes id on to whatever the mapper is connected to.
    if (!widget || !mapper)
        return;
    mapper->setMapping(widget, id);
    wire(widget, SIGNAL(valueChanged(int)), mapper, SLOT(map()));
}
