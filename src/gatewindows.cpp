// The noise-gate page: its twelve sliders and four switches store into the
// input records, send the gate commands and repeat them over the input links.

#include "gatewindows.h"
#include "ui_gatewindows.h"

#include "alldata.h"
#include "gate_view.h"
#include "mainwindow_styles.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace {

// What a change is about; also the values passed to the linked repetition.
constexpr int kThreshold = 1;
constexpr int kAttack = 2;
constexpr int kRelease = 3;
// The switch kind never reaches rowOf or showValue; gateByte maps it to the switch byte through
// its default case.
constexpr int kSwitch = 5;

// The controls of one row kind (threshold, attack, release) of inputs A..D.
struct RowControls {
    // These are pointers to members of the generated form, applied as ui->*, and indexed by input
    // 0..3 for A..D.
    QSlider *Ui_gateWindows::*slider[4];
    QLineEdit *Ui_gateWindows::*edit[4];
    QLabel *Ui_gateWindows::*label[4];
};

// The row order threshold, attack, release is the order that rowOf and the captions in retranslate
// rely on.
const RowControls kRows[3] = {
    {{&Ui_gateWindows::horizontalSlider_threshold, &Ui_gateWindows::horizontalSlider_thresholdB,
      &Ui_gateWindows::horizontalSlider_thresholdC, &Ui_gateWindows::horizontalSlider_thresholdD},
     {&Ui_gateWindows::lineEdit_threshold, &Ui_gateWindows::lineEdit_thresholdB, &Ui_gateWindows::lineEdit_thresholdC,
      &Ui_gateWindows::lineEdit_thresholdD},
     {&Ui_gateWindows::label_threshold, &Ui_gateWindows::label_thresholdB, &Ui_gateWindows::label_thresholdC,
      &Ui_gateWindows::label_thresholdD}},
    {{&Ui_gateWindows::horizontalSlider_attck, &Ui_gateWindows::horizontalSlider_attckB,
      &Ui_gateWindows::horizontalSlider_attckC, &Ui_gateWindows::horizontalSlider_attckD},
     {&Ui_gateWindows::lineEdit_attck, &Ui_gateWindows::lineEdit_attckB, &Ui_gateWindows::lineEdit_attckC,
      &Ui_gateWindows::lineEdit_attckD},
     {&Ui_gateWindows::label_attck, &Ui_gateWindows::label_attckB, &Ui_gateWindows::label_attckC,
      &Ui_gateWindows::label_attckD}},
    {{&Ui_gateWindows::horizontalSlider_Release, &Ui_gateWindows::horizontalSlider_ReleaseB,
      &Ui_gateWindows::horizontalSlider_ReleaseC, &Ui_gateWindows::horizontalSlider_ReleaseD},
     {&Ui_gateWindows::lineEdit_Release, &Ui_gateWindows::lineEdit_ReleaseB, &Ui_gateWindows::lineEdit_ReleaseC,
      &Ui_gateWindows::lineEdit_ReleaseD},
     {&Ui_gateWindows::label_Release, &Ui_gateWindows::label_ReleaseB, &Ui_gateWindows::label_ReleaseC,
      &Ui_gateWindows::label_ReleaseD}},
};

GATE_VIEW *Ui_gateWindows::*const kViews[4] = {&Ui_gateWindows::widget_gateA, &Ui_gateWindows::widget_gateB,
                                               &Ui_gateWindows::widget_gateC, &Ui_gateWindows::widget_gateD};

// A button's index in this table is also its id in switchGroup, and so it is the input that
// onGateSwitch receives.
QToolButton *Ui_gateWindows::*const kSwitches[4] = {
    &Ui_gateWindows::toolButton_gateSwitchA, &Ui_gateWindows::toolButton_gateSwitchB,
    &Ui_gateWindows::toolButton_gateSwitchC, &Ui_gateWindows::toolButton_gateSwitchD};

const RowControls &rowOf(int kind)
{
    // Kind 1 gives row 0, kind 2 gives row 1, and any other kind gives row 2.
    return kRows[kind == kThreshold ? 0 : kind == kAttack ? 1 : 2];
}

// The record byte a kind of change writes.
quint8 &gateByte(int input, int kind)
{
    Input_Param &rec = AllData::inputParams[input];
    // Any kind other than 1, 2 or 3, kSwitch among them, returns the switch byte.
    switch (kind) {
    case kThreshold: return rec.gateThreshold;
    case kAttack: return rec.gateAttack;
    case kRelease: return rec.gateRelease;
    default: return rec.gateSwitch;
    }
}

// Second argument of the gate command: which value of the input it carries.
int subCode(int kind)
{
    // Release, and any other kind, gives 4.
    return kind == kThreshold ? 1 : kind == kAttack ? 2 : 4;
}

// Gives a read-out room for its widest text in its font, so that a narrow page
// squeezes the sliders instead of scrolling the value out of sight (a cut
// "-100dB" reads "00dB").
void holdWidest(QLineEdit *edit, const QString &widest)
{
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    // The frame width counts only when the edit draws a frame.
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    const QMargins text = edit->textMargins();
    const QMargins outer = edit->contentsMargins();
    // The line edit keeps 2 pixels beside its text on each side, and scrolls
    // its text unless a pixel and the cursor fit after it.
    const int inner = edit->fontMetrics().horizontalAdvance(widest) + 2 * 2 + 2 + text.left() + text.right();
    const QSize size = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &opt,
                                                       QSize(inner, edit->fontMetrics().height()), edit);
    // sizeFromContents adds the style's frame and padding, and the widget's contents margins are
    // added on top of that.
    edit->setMinimumWidth(size.width() + outer.left() + outer.right());
}

} // namespace

gateWindows::gateWindows(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_gateWindows)
    , switchGroup(nullptr)
    , ready(false)
{
    ui->setupUi(this);
    // The flag is set before resetAll, so it is true when the constructor ends; refresh clears it
    // only while it sets the sliders.
    ready = true;
    for (int kind : {kThreshold, kAttack, kRelease}) {
        // The widest texts are thresholdText(0), which reads -100dB, and msText(255), which reads
        // 256ms.
        const QString widest = kind == kThreshold ? thresholdText(0) : msText(255);
        for (int n = 0; n < 4; ++n)
            holdWidest(ui->*rowOf(kind).edit[n], widest);
    }

    switchGroup = new QButtonGroup(this);
    for (int n = 0; n < 4; ++n)
        switchGroup->addButton(ui->*kSwitches[n], n);
    // The old-style connection uses the int overload of buttonClicked, which carries the id given
    // in addButton.
    connect(switchGroup, SIGNAL(buttonClicked(int)), this, SLOT(onGateSwitch(int)));

    // Building the page zeroes the gate bytes of every shared input record and then shows them.
    resetAll();
}

gateWindows::~gateWindows()
{
    delete ui;
}

void gateWindows::resetAll()
{
    // Besides its four gate bytes, each record loses the low byte of its temperature: 0x1234
    // becomes 0x1200 and the upper bits stay.
    for (Input_Param &rec : AllData::inputParams) {
        rec.gateThreshold = 0;
        rec.gateAttack = 0;
        rec.gateRelease = 0;
        rec.gateSwitch = 0;
        // Only the low byte of the temperature field is the device's.
        rec.temperature = static_cast<qint32>(static_cast<quint32>(rec.temperature) & ~0xFFu);
    }
    refresh();
}

// ---------------------------------------------------------------- texts

QString gateWindows::thresholdText(int v)
{
    // A threshold byte v shows as v - 100 dB: 0 reads -100dB and 100 reads 0dB.
    return QString::number(v - 100) + QLatin1String("dB");
}

QString gateWindows::msText(int v)
{
    // A time byte v shows as v + 1 ms: 0 reads 1ms and 255 reads 256ms.
    return QString::number(v + 1) + QLatin1String("ms");
}

void gateWindows::showValue(int input, int kind, int value)
{
    (ui->*rowOf(kind).edit[input])->setText(kind == kThreshold ? thresholdText(value) : msText(value));
    // Only the threshold moves the gate view; attack and release change the read-out alone.
    if (kind == kThreshold)
        (ui->*kViews[input])->setLiLeVal(value);
}

void gateWindows::updateSwitchButtons()
{
    for (int n = 0; n < 4; ++n) {
        QToolButton *button = ui->*kSwitches[n];
        // Only a switch byte of exactly 1 shows the closed caption and the off style; 0 and any
        // other value show as open.
        const bool closed = AllData::inputParams[n].gateSwitch == 1;
        button->setText(closed ? QLabel::tr("关") : QLabel::tr("开"));
        PanelStyle::apply(button, QLatin1String(closed ? PanelStyle::switchOff() : PanelStyle::switchOn()));
    }
}

void gateWindows::retranslate()
{
    // QT_TRANSLATE_NOOP only marks the captions for extraction; they are translated at run time in
    // the QLabel context.
    static const char *const captions[3] = {QT_TRANSLATE_NOOP("QLabel", "压缩阈值"),
                                            QT_TRANSLATE_NOOP("QLabel", "启动时间"),
                                            QT_TRANSLATE_NOOP("QLabel", "释放时间")};
    for (int row = 0; row < 3; ++row) {
        const QString text = QLabel::tr(captions[row]);
        for (int n = 0; n < 4; ++n)
            (ui->*kRows[row].label[n])->setText(text);
    }
    updateSwitchButtons();
}

// ---------------------------------------------------------------- refresh

void gateWindows::refresh()
{
    // While ready is false, the valueChanged signals that setValue raises reach sliderMoved and
    // return there, so a refresh stores and sends nothing.
    ready = false;
    for (int kind : {kThreshold, kAttack, kRelease}) {
        for (int n = 0; n < 4; ++n) {
            // The byte gives 0..255, whatever the slider's range is.
            const int value = gateByte(n, kind);
            (ui->*rowOf(kind).slider[n])->setValue(value);
            showValue(n, kind, value);
        }
    }
    updateSwitchButtons();
    ready = true;
}

// ---------------------------------------------------------------- operator's changes

void gateWindows::send(int command, int a, int b)
{
    const quint8 seq = AllData::NextSeq();
    const QByteArray frame = AllData::BuildFrame(seq, command, a, b, -1);
    // The acknowledgement key goes out first, then the frame, and both come from one sequence
    // number.
    emit CommunicationWrite(AllData::AckKey(seq), frame);
}

void gateWindows::sliderMoved(int input, int kind, int value)
{
    if (!ready)
        return;
    quint8 &field = gateByte(input, kind);
    // Only the low byte is stored: a value of 260 stores 4, and the read-out then shows the stored
    // 4, not 260.
    field = static_cast<quint8>(value & 0xFF);
    showValue(input, kind, field);
    send(AllData::CMD_GATE, input, subCode(kind));
    // The own frame is emitted before the linked inputs are touched, so the changed input's
    // command goes out first.
    propagateToLinked(input, kind);
}

// Each slot fixes an input (no suffix for A, then B, C, D) and a kind.
void gateWindows::on_horizontalSlider_threshold_valueChanged(int value) { sliderMoved(0, kThreshold, value); }
void gateWindows::on_horizontalSlider_thresholdB_valueChanged(int value) { sliderMoved(1, kThreshold, value); }
void gateWindows::on_horizontalSlider_thresholdC_valueChanged(int value) { sliderMoved(2, kThreshold, value); }
void gateWindows::on_horizontalSlider_thresholdD_valueChanged(int value) { sliderMoved(3, kThreshold, value); }
void gateWindows::on_horizontalSlider_attck_valueChanged(int value) { sliderMoved(0, kAttack, value); }
void gateWindows::on_horizontalSlider_attckB_valueChanged(int value) { sliderMoved(1, kAttack, value); }
void gateWindows::on_horizontalSlider_attckC_valueChanged(int value) { sliderMoved(2, kAttack, value); }
void gateWindows::on_horizontalSlider_attckD_valueChanged(int value) { sliderMoved(3, kAttack, value); }
void gateWindows::on_horizontalSlider_Release_valueChanged(int value) { sliderMoved(0, kRelease, value); }
void gateWindows::on_horizontalSlider_ReleaseB_valueChanged(int value) { sliderMoved(1, kRelease, value); }
void gateWindows::on_horizontalSlider_ReleaseC_valueChanged(int value) { sliderMoved(2, kRelease, value); }
void gateWindows::on_horizontalSlider_ReleaseD_valueChanged(int value) { sliderMoved(3, kRelease, value); }

// There is no ready check here: each click toggles, sends and propagates.
void gateWindows::onGateSwitch(int sw)
{
    if (sw < 0 || sw > 3)
        return;
    quint8 &flag = AllData::inputParams[sw].gateSwitch;
    // Any value other than 0, whether 1 or a stray 2, becomes 0.
    flag = flag == 0 ? 1 : 0;
    send(AllData::CMD_GATE_SWITCH, sw, -1);
    // The buttons show the new state before the linked inputs are changed.
    updateSwitchButtons();
    propagateToLinked(sw, kSwitch);
}

void gateWindows::propagateToLinked(int input, int kind)
{
    if (input < 0 || input > 3)
        return;
    // An unknown kind writes and sends nothing, but the loop below still refreshes.
    const bool known = kind == kThreshold || kind == kAttack || kind == kRelease || kind == kSwitch;
    for (int m : AllData::LinkedChannels(input, true)) {
        if (m != input && known) {
            // Linked inputs take the changed input's stored byte, not the slider value, so a
            // masked value spreads as it was stored.
            gateByte(m, kind) = gateByte(input, kind);
            if (kind == kSwitch)
                send(AllData::CMD_GATE_SWITCH, m, -1);
            else
                send(AllData::CMD_GATE, m, subCode(kind));
        }
        // This runs once per listed channel, the changed input included. Because refresh holds
        // ready false while it sets the sliders, linked sliders moved here do not send or
        // propagate again. With no listed channels nothing is refreshed.
        refresh();
    }
}
