// The equaliser page: construction and wiring, channel buttons and page
// switch (the equaliser or the noise-gate page), level meter, inputs B and D,
// language change, and the sending of one command with its linked repetition.

#include "windoweq.h"

#include "ui_windoweq.h"

#include <QButtonGroup>
#include <QDoubleValidator>
#include <QEvent>
#include <QIntValidator>
#include <QLabel>
#include <QSignalMapper>

#include <cmath>
#include <cstring>

// Editor mappers are wired before ready turns true, and the band, cut and type handlers return
// while ready is false, so signals raised during setup send nothing.
WindowEQ::WindowEQ(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::WindowEQ)
    , ready(false)
    , graphSized(false)
    , graphHolds(0)
    , gainSliderMapper(nullptr)
    , gainEditMapper(nullptr)
    , freqEditMapper(nullptr)
    , qBoxMapper(nullptr)
    , typeMapper(nullptr)
    , channelGroup(nullptr)
{
    // Nothing reads the block before the first load; zeros until then.
    std::memset(&eqBlock, 0, sizeof eqBlock);
    ui->setupUi(this);

    DLevelBar *level = ui->widget_Level;
    level->setColors(Qt::red, Qt::yellow, Qt::green, 255);
    // setLevel hands values straight to this meter, so its scale is 0..160.
    level->setRange(0, 160);
    level->setZones(100, 40, 20);
    level->setSegmentHeight(1);
    level->setSegmentSpacing(1);
    level->setValue(0);

    // One decimal place is accepted; the wide bounds leave the real limit to gainCodeOfDb, which
    // holds a typed value to -12..+12 dB, so 30 becomes code 240.
    auto *dbValidator = new QDoubleValidator(-99999, 99999, 1, this);
    dbValidator->setNotation(QDoubleValidator::StandardNotation);
    // Whole numbers only; all_LineEdit_Freq_slot then holds them to 20..20000 Hz, so a typed 5 is
    // stored as 20.
    auto *freqValidator = new QIntValidator(0, 99999, this);
    for (int b = 0; b < 9; ++b) {
        gainEdit(b)->setValidator(dbValidator);
        freqEdit(b)->setValidator(freqValidator);
    }

    gainSliderMapper = new QSignalMapper(this);
    gainEditMapper = new QSignalMapper(this);
    freqEditMapper = new QSignalMapper(this);
    qBoxMapper = new QSignalMapper(this);
    // Each band's widgets map to the band index, so one slot per control kind serves all nine
    // bands: moving the fifth gain slider calls all_Slider_DB_slot(4).
    for (int b = 0; b < 9; ++b) {
        mapSlider(gainSlider(b), gainSliderMapper, b);
        mapLineEdit(gainEdit(b), gainEditMapper, b);
        mapLineEdit(freqEdit(b), freqEditMapper, b);
        mapSpinBox(qSpinBox(b), qBoxMapper, b);
    }
    connect(gainSliderMapper, SIGNAL(mapped(int)), this, SLOT(all_Slider_DB_slot(int)));
    connect(gainEditMapper, SIGNAL(mapped(int)), this, SLOT(all_LineEdit_DB_slot(int)));
    connect(freqEditMapper, SIGNAL(mapped(int)), this, SLOT(all_LineEdit_Freq_slot(int)));
    connect(qBoxMapper, SIGNAL(mapped(int)), this, SLOT(all_DoubleSpinBox_Q_slot(int)));
    ready = true;

    // A band drag in the graph reaches onGQF, which stores, shows and sends the band.
    connect(ui->ViewEQ, &DPeqDrawView::sigGQF, this, &WindowEQ::onGQF);
    connect(ui->ViewEQ, &DPeqDrawView::sigLcut, this, &WindowEQ::onLCut);
    connect(ui->ViewEQ, &DPeqDrawView::sigHcut, this, &WindowEQ::onHCut);
    // Each size report re-places both cut sliders from the graph and sets graphSized, which
    // loadChannel needs before it places them itself.
    connect(ui->ViewEQ, &DPeqDrawView::sigSizeChange, this, &WindowEQ::onEQinit);

    ui->stackedWidget->setCurrentWidget(ui->page_EQ);

    channelGroup = new QButtonGroup(this);
    channelGroup->setExclusive(true);
    // Button ids are the channel numbers: 0..3 inputs, 4..7 outputs, and 8 the gate, which
    // onButtonClicked turns into the gate page.
    QPushButton *const buttons[9] = {ui->pushButton_IN1,  ui->pushButton_IN2,  ui->pushButton_IN3,
                                     ui->pushButton_IN4,  ui->pushButton_OUT1, ui->pushButton_OUT2,
                                     ui->pushButton_OUT3, ui->pushButton_OUT4, ui->pushButton_gate};
    for (int id = 0; id < 9; ++id)
        channelGroup->addButton(buttons[id], id);
    connect(channelGroup, SIGNAL(buttonClicked(int)), this, SLOT(onButtonClicked(int)));

    typeMapper = new QSignalMapper(this);
    for (int b = 0; b < 9; ++b)
        mapComboBox(typeBox(b), typeMapper, b);
    connect(typeMapper, SIGNAL(mapped(int)), this, SLOT(onHLShelf(int)));

    // The gate page's frames leave by the same road as the page's own.
    connect(ui->widget_geta, &gateWindows::CommunicationWrite, this, &WindowEQ::CommunicationWrite);

    // Ten ticks, each given a blank text so positions are marked without labels.
    const QList<int> ticks = {160, 135, 110, 85, 60, 35, 0, 190, 215, 250};
    for (int b = 0; b < 9; ++b) {
        gainSlider(b)->tickValues = ticks;
        gainSlider(b)->tickTexts = QList<QString>();
        for (int i = 0; i < ticks.size(); ++i)
            gainSlider(b)->tickTexts.append(QStringLiteral(" "));
    }
    // Stays false until the graph's first size report; until then loadChannel leaves the cut
    // sliders where they are.
    graphSized = false;
}

WindowEQ::~WindowEQ()
{
    // Only ui is deleted here; the mappers, validators and button group have this page as parent.
    delete ui;
}

// ---------------------------------------------------------------- lookups

CS_Slider *WindowEQ::gainSlider(int band) const
{
    // Callers pass a band 0..8; typeIndex is the lookup that checks the range itself.
    CS_Slider *const w[9] = {ui->horizontalSlider_DB1, ui->horizontalSlider_DB2, ui->horizontalSlider_DB3,
                             ui->horizontalSlider_DB4, ui->horizontalSlider_DB5, ui->horizontalSlider_DB6,
                             ui->horizontalSlider_DB7, ui->horizontalSlider_DB8, ui->horizontalSlider_DB9};
    return w[band];
}

QLineEdit *WindowEQ::gainEdit(int band) const
{
    QLineEdit *const w[9] = {ui->lineEdit_EQ_DB1, ui->lineEdit_EQ_DB2, ui->lineEdit_EQ_DB3,
                             ui->lineEdit_EQ_DB4, ui->lineEdit_EQ_DB5, ui->lineEdit_EQ_DB6,
                             ui->lineEdit_EQ_DB7, ui->lineEdit_EQ_DB8, ui->lineEdit_EQ_DB9};
    return w[band];
}

QLineEdit *WindowEQ::freqEdit(int band) const
{
    QLineEdit *const w[9] = {ui->lineEdit_EQ_Freq1, ui->lineEdit_EQ_Freq2, ui->lineEdit_EQ_Freq3,
                             ui->lineEdit_EQ_Freq4, ui->lineEdit_EQ_Freq5, ui->lineEdit_EQ_Freq6,
                             ui->lineEdit_EQ_Freq7, ui->lineEdit_EQ_Freq8, ui->lineEdit_EQ_Freq9};
    return w[band];
}

DDoubleSpinBox *WindowEQ::qSpinBox(int band) const
{
    DDoubleSpinBox *const w[9] = {ui->doubleSpinBox_Q1, ui->doubleSpinBox_Q2, ui->doubleSpinBox_Q3,
                                  ui->doubleSpinBox_Q4, ui->doubleSpinBox_Q5, ui->doubleSpinBox_Q6,
                                  ui->doubleSpinBox_Q7, ui->doubleSpinBox_Q8, ui->doubleSpinBox_Q9};
    return w[band];
}

QComboBox *WindowEQ::typeBox(int band) const
{
    QComboBox *const w[9] = {ui->comboBox_type1, ui->comboBox_type2, ui->comboBox_type3,
                             ui->comboBox_type4, ui->comboBox_type5, ui->comboBox_type6,
                             ui->comboBox_type7, ui->comboBox_type8, ui->comboBox_type9};
    return w[band];
}

int WindowEQ::typeIndex(int band) const
{
    // An out-of-range band reads as type index 0.
    if (band < 0 || band > 8)
        return 0;
    return typeBox(band)->currentIndex();
}

void WindowEQ::mapSlider(QWidget *w, QSignalMapper *mapper, int id)
{
    mapper->setMapping(w, id);
    // valueChanged fires on a programmatic setValue too, which is why showGain can run the
    // slider's slot again.
    connect(w, SIGNAL(valueChanged(int)), mapper, SLOT(map()));
}

void WindowEQ::mapLineEdit(QWidget *w, QSignalMapper *mapper, int id)
{
    mapper->setMapping(w, id);
    connect(w, SIGNAL(editingFinished()), mapper, SLOT(map()));
}

void WindowEQ::mapSpinBox(QWidget *w, QSignalMapper *mapper, int id)
{
    mapper->setMapping(w, id);
    connect(w, SIGNAL(editingFinished()), mapper, SLOT(map()));
}

void WindowEQ::mapComboBox(QWidget *w, QSignalMapper *mapper, int id)
{
    mapper->setMapping(w, id);
    // currentIndexChanged also fires when loadChannel sets the index; onHLShelf ignores it then
    // because ready is false.
    connect(w, SIGNAL(currentIndexChanged(int)), mapper, SLOT(map()));
}

// ---------------------------------------------------------------- channel buttons, meter, texts

void WindowEQ::checkChannelButton(int num)
{
    // button() gives null for an id outside 0..8, so other values do nothing.
    if (QAbstractButton *b = channelGroup->button(num))
        b->setChecked(true);
}

void WindowEQ::onButtonClicked(int num)
{
    // The channel change is reported before the page switches; only id 8 shows the gate page.
    emit sigCHChange(num);
    ui->stackedWidget->setCurrentWidget(num == 8 ? ui->page_geta : ui->page_EQ);
}

void WindowEQ::setButtonEnable(bool isEnable)
{
    ui->pushButton_IN2->setEnabled(isEnable);
    ui->pushButton_IN4->setEnabled(isEnable);
}

void WindowEQ::setLevel(int value)
{
    ui->widget_Level->setValue(value);
}

void WindowEQ::retranslate()
{
    // Same text choice as showSwitch, so a language change keeps the button in step with
    // eqBlock.eqSwitch.
    ui->toolButton_ON->setText(eqBlock.eqSwitch != 0 ? QLabel::tr("关") : QLabel::tr("开"));
    ui->toolButton_Reset->setText(QLabel::tr("重置"));
    ui->label_T_EQ_2->setText(QLabel::tr("均衡器重置"));
    ui->label_T_EQ->setText(QLabel::tr("均衡器直通"));
    ui->label_T_HPF->setText(QLabel::tr("高通："));
    ui->label_T_LPF->setText(QLabel::tr("低通："));
    ui->widget_geta->retranslate();
}

void WindowEQ::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

WindowEQ::GraphBatch::GraphBatch(WindowEQ *page)
    : page(page)
{
    // Only the outermost hold turns auto-update off; a nested hold, such as the slider slot
    // re-entered through showGain, just counts from 1 to 2.
    if (page->graphHolds++ == 0)
        page->ui->ViewEQ->setAutoUpdate(false);
}

WindowEQ::GraphBatch::~GraphBatch()
{
    // Auto-update returns only when the last hold ends, so nested handlers cause one redraw, not
    // several.
    if (--page->graphHolds == 0)
        page->ui->ViewEQ->setAutoUpdate(true);
}

// ---------------------------------------------------------------- store and device

void WindowEQ::commitBlock()
{
    // The block is copied to the working copy first, then to the shown channel's record when
    // ChannelEq finds one for currentChannel.
    AllData::currentEQ = eqBlock;
    if (EQ_Param *record = AllData::ChannelEq(AllData::currentChannel))
        *record = eqBlock;
}

void WindowEQ::sendCommand(int index, int channel, int second)
{
    // Only the eight channels have an equaliser on the device.
    if (channel < 0 || channel > 7)
        return;
    // Each frame gets a fresh sequence number; its acknowledgement key is emitted first, the frame
    // second.
    const quint8 seq = AllData::NextSeq();
    const QByteArray frame = AllData::BuildFrame(seq, index, channel, second, -1);
    emit CommunicationWrite(AllData::AckKey(seq), frame);
}

void WindowEQ::repeatOnLinked(int index, int second, bool skipShown, const std::function<void(EQ_Param &)> &write)
{
    // The shown channel is included unless skipShown; each member's record is written before its
    // frame is built, so the frame carries the new value.
    for (int m : AllData::LinkedChannels(AllData::currentChannel, !skipShown)) {
        // A null write, as the reset passes, sends without touching any record.
        if (write)
            write(*AllData::ChannelEq(m));
        sendCommand(index, m, second);
    }
}
