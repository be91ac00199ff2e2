// The channel copy dialog. A copy moves the checked fields from the source
// record into the target record of the same half, then sends the target's
// whole block (copied fields or not) in one channel-data frame; link groups
// are not consulted.

#include "dialog.h"
#include "ui_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>

#include <algorithm>

namespace {

// Selector indexes and record indexes of each half run 0..3, and selectorChanged wraps past 3 back
// to 0 with this count.
constexpr int channelsPerHalf = 4;
// Output record n is sent as channel 4 + n, so output index 2 goes out as channel 6.
constexpr int firstOutputChannel = 4;

// True only for two different indexes that are both in 0..3: (0, 3) passes, while (2, 2) and (0,
// 4) fail.
bool validPair(int source, int target)
{
    return source >= 0 && source < channelsPerHalf && target >= 0 && target < channelsPerHalf
        && source != target;
}

} // namespace

Dialog::Dialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Dialog())
    , inputSource(0)
    , inputTarget(1)
    , outputSource(0)
    , outputTarget(1)
    , formReady(false)
{
    // The flags first: set on a dialog that already has its contents, they
    // would match the contents' style rules once more.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->setupUi(this);
    formReady = true;

    setWindowTitle(Dialog::tr("复制"));
    setFixedSize(578, 520);

    // The members hold 0, 1, 0, 1 already; these selections only show them.
    ui->comboBox_1->setCurrentIndex(0);
    ui->comboBox_2->setCurrentIndex(1);
    ui->comboBox_3->setCurrentIndex(0);
    ui->comboBox_4->setCurrentIndex(1);
}

Dialog::~Dialog()
{
    delete ui;
}

void Dialog::changeEvent(QEvent *)
{
    // Change events that arrive before setupUi has created the widgets stop here, because the ui
    // pointers are not set yet.
    if (!formReady)
        return;
    // These texts use the QLabel translation context, while the window title and the success
    // suffix use Dialog's, so a translation must hold each string under the context used where it
    // is shown.
    ui->groupBox->setTitle(QLabel::tr("输入通道复制"));
    ui->groupBox_2->setTitle(QLabel::tr("输出通道复制"));
    ui->checkBox1->setText(QLabel::tr("图示均衡"));
    ui->checkBox2->setText(QLabel::tr("增益"));
    ui->checkBox3->setText(QLabel::tr("静音"));
    ui->c1->setText(QLabel::tr("图示均衡"));
    ui->c2->setText(QLabel::tr("增益"));
    ui->c3->setText(QLabel::tr("静音"));
    ui->c4->setText(QLabel::tr("延时"));
    ui->c5->setText(QLabel::tr("压线器"));
    ui->c6->setText(QLabel::tr("相位"));
    ui->label_5->setText(QLabel::tr("粘贴目标"));
    ui->label_6->setText(QLabel::tr("复制对象"));
    ui->label_4->setText(QLabel::tr("粘贴目标"));
    ui->label_3->setText(QLabel::tr("复制对象"));
    ui->copy1->setText(QLabel::tr("复制"));
    ui->copy2->setText(QLabel::tr("复制"));
}

// ---------------------------------------------------------------- selectors

void Dialog::selectorChanged(QComboBox *selector, const QComboBox *partner, int &member, int index)
{
    // A selector that is emptied or refilled reports -1: nothing to store.
    if (!formReady || index < 0 || index >= channelsPerHalf)
        return;
    int channel = index;
    // Example: the partner shows 1 and the operator picks 1. The channel becomes 2 and the
    // selector is moved there. That move re-enters this method with 2, which stores 2, and this
    // call then stores 2 again. Picking 3 against a partner at 3 wraps to 0.
    if (partner->currentIndex() == index) {
        channel = (index + 1) % channelsPerHalf;
        selector->setCurrentIndex(channel);
    }
    member = channel;
}

void Dialog::on_comboBox_1_currentIndexChanged(int index)
{
    selectorChanged(ui->comboBox_1, ui->comboBox_2, inputSource, index);
}

void Dialog::on_comboBox_2_currentIndexChanged(int index)
{
    selectorChanged(ui->comboBox_2, ui->comboBox_1, inputTarget, index);
}

void Dialog::on_comboBox_3_currentIndexChanged(int index)
{
    selectorChanged(ui->comboBox_3, ui->comboBox_4, outputSource, index);
}

void Dialog::on_comboBox_4_currentIndexChanged(int index)
{
    selectorChanged(ui->comboBox_4, ui->comboBox_3, outputTarget, index);
}

// ---------------------------------------------------------------- copies

void Dialog::on_copy1_clicked()
{
    // A pair that is out of range or names one channel twice copies nothing and sends nothing.
    if (!formReady || !validPair(inputSource, inputTarget))
        return;
    const Input_Param &from = AllData::inputParams[inputSource];
    // The copy writes the shared record array in place, and each unchecked field keeps the
    // target's own value.
    Input_Param &to = AllData::inputParams[inputTarget];
    if (ui->checkBox1->isChecked())
        to.eq = from.eq;
    if (ui->checkBox2->isChecked())
        to.gain = from.gain;
    if (ui->checkBox3->isChecked())
        to.mute = from.mute;
    // Inputs go out as channels 0..3 and are named by letter: source 0 and target 2 report A and
    // C.
    finishCopy(inputTarget, QString(QChar('A' + inputSource)), QString(QChar('A' + inputTarget)));
}

void Dialog::on_copy2_clicked()
{
    if (!formReady || !validPair(outputSource, outputTarget))
        return;
    const Output_Param &from = AllData::outputParams[outputSource];
    Output_Param &to = AllData::outputParams[outputTarget];
    if (ui->c1->isChecked())
        to.eq = from.eq;
    if (ui->c2->isChecked())
        to.gain = from.gain;
    if (ui->c3->isChecked())
        to.mute = from.mute;
    if (ui->c4->isChecked())
        to.delay = from.delay;
    if (ui->c5->isChecked()) {
        // The whole comp array moves together with its switch, as one unit under the fifth check
        // box.
        std::copy(std::begin(from.comp), std::end(from.comp), std::begin(to.comp));
        to.compSwitch = from.compSwitch;
    }
    if (ui->c6->isChecked())
        to.phase = from.phase;
    // Outputs are named from 1: target index 1 reports 2 and is sent as channel 5.
    finishCopy(firstOutputChannel + outputTarget, QString::number(outputSource + 1),
               QString::number(outputTarget + 1));
}

void Dialog::finishCopy(int channel, const QString &source, const QString &target)
{
    // Each copy takes a new sequence number, and the acknowledgement key comes from the same
    // number as the frame.
    const quint8 seq = AllData::NextSeq();
    const QHostAddress address(AllData::deviceIp);
    const QByteArray frame = AllData::BuildFrame(seq, CMD_CHANNEL_DATA, channel);
    const QByteArray ack = AllData::AckKey(seq);
    emit CommunicationWrite(ack, frame, address);

    // The refresh is asked for after the frame is emitted and before the message box, which blocks
    // until the operator closes it.
    emit refresh();

    const QString text = QLabel::tr("通道 ") + source + QLabel::tr(" 复制到通道 ") + target + Dialog::tr(" 成功");
    QMessageBox::information(this, QLabel::tr("提示"), text, QMessageBox::Ok, QMessageBox::NoButton);
}
