// The equaliser page: channel buttons, the response graph and the level meter
// of the channel shown, and the block the main window loads and reads back.

#include "windoweq.h"

#include "dlevelbar.h"
#include "dpeqdrawview.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

WindowEQ::WindowEQ(QWidget *parent)
    : QWidget(parent)
{
    std::memset(&eqBlock, 0, sizeof eqBlock);
    setObjectName(QStringLiteral("WindowEQ"));
    buildView();

    widget_Level->setColors(Qt::red, Qt::yellow, Qt::green, 255);
    widget_Level->setRange(0, 160);
    widget_Level->setZones(100, 40, 20);
    widget_Level->setSegmentHeight(1);
    widget_Level->setSegmentSpacing(1);
    widget_Level->setValue(0);

    stackedWidget->setCurrentWidget(page_EQ);
    connect(channelGroup, SIGNAL(buttonClicked(int)), this, SLOT(onButtonClicked(int)));
    retranslate();
}

WindowEQ::~WindowEQ() = default;

void WindowEQ::buildView()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    auto *header = new QHBoxLayout;
    label_title = new QLabel(this);
    label_title->setObjectName(QStringLiteral("label_title"));
    QFont titleFont = label_title->font();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    label_title->setFont(titleFont);
    header->addWidget(label_title);

    static const char *const names[9] = {"pushButton_IN1",  "pushButton_IN2",  "pushButton_IN3",
                                         "pushButton_IN4",  "pushButton_OUT1", "pushButton_OUT2",
                                         "pushButton_OUT3", "pushButton_OUT4", "pushButton_gate"};
    static const char *const texts[9] = {"INPUT A",  "INPUT B",  "INPUT C",  "INPUT D",   "OUTPUT 1",
                                         "OUTPUT 2", "OUTPUT 3", "OUTPUT 4", "Nosie Gate"};
    channelGroup = new QButtonGroup(this);
    channelGroup->setExclusive(true);
    for (int i = 0; i < 9; ++i) {
        channelButtons[i] = new QPushButton(QString::fromLatin1(texts[i]), this);
        channelButtons[i]->setObjectName(QString::fromLatin1(names[i]));
        channelButtons[i]->setCheckable(true);
        channelButtons[i]->setFixedSize(i == 8 ? 80 : 70, 30);
        channelGroup->addButton(channelButtons[i], i);
    }
    for (int i : {0, 1, 2, 3, 8})
        header->addWidget(channelButtons[i]);
    header->addStretch(1);
    for (int i : {4, 5, 6, 7})
        header->addWidget(channelButtons[i]);
    layout->addLayout(header);

    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    page_EQ = new QWidget;
    page_EQ->setObjectName(QStringLiteral("page_EQ"));
    auto *eqLayout = new QHBoxLayout(page_EQ);
    ViewEQ = new DPeqDrawView(page_EQ);
    ViewEQ->setObjectName(QStringLiteral("ViewEQ"));
    ViewEQ->setBandCount(9);
    eqLayout->addWidget(ViewEQ, 1);

    auto *side = new QVBoxLayout;
    label_T_EQ = new QLabel(page_EQ);
    label_T_EQ->setObjectName(QStringLiteral("label_T_EQ"));
    toolButton_ON = new QToolButton(page_EQ);
    toolButton_ON->setObjectName(QStringLiteral("toolButton_ON"));
    label_T_EQ_2 = new QLabel(page_EQ);
    label_T_EQ_2->setObjectName(QStringLiteral("label_T_EQ_2"));
    toolButton_Reset = new QToolButton(page_EQ);
    toolButton_Reset->setObjectName(QStringLiteral("toolButton_Reset"));
    label_T_HPF = new QLabel(page_EQ);
    label_T_HPF->setObjectName(QStringLiteral("label_T_HPF"));
    label_T_LPF = new QLabel(page_EQ);
    label_T_LPF->setObjectName(QStringLiteral("label_T_LPF"));
    for (QWidget *w : {static_cast<QWidget *>(label_T_EQ), static_cast<QWidget *>(toolButton_ON),
                       static_cast<QWidget *>(label_T_EQ_2), static_cast<QWidget *>(toolButton_Reset),
                       static_cast<QWidget *>(label_T_HPF), static_cast<QWidget *>(label_T_LPF)})
        side->addWidget(w);
    side->addStretch(1);
    eqLayout->addLayout(side);

    widget_Level = new DLevelBar(page_EQ);
    widget_Level->setObjectName(QStringLiteral("widget_Level"));
    widget_Level->setFixedWidth(15);
    eqLayout->addWidget(widget_Level);
    stackedWidget->addWidget(page_EQ);

    page_geta = new QWidget;
    page_geta->setObjectName(QStringLiteral("page_geta"));
    stackedWidget->addWidget(page_geta);
    layout->addWidget(stackedWidget, 1);
}

void WindowEQ::loadChannel(EQ_Param block, QString title)
{
    eqBlock = block;
    label_title->setText(title);
    toolButton_ON->setText(eqBlock.eqSwitch != 0 ? QLabel::tr("关") : QLabel::tr("开"));
    showBlockInGraph();
}

void WindowEQ::showBlockInGraph()
{
    for (int b = 0; b < 9; ++b) {
        ViewEQ->setBand(b, static_cast<float>(AllData::GainToDb(eqBlock.gain[b])),
                        static_cast<float>(eqBlock.q[b]) / 10.0f, static_cast<uint>(qMax(0, eqBlock.freq[b])),
                        eqBlock.type[b], 0);
    }
    ViewEQ->setBypass(eqBlock.eqSwitch == 0 ? 1 : 0);
}

void WindowEQ::checkChannelButton(int num)
{
    if (num < 0 || num > 8)
        return;
    channelButtons[num]->setChecked(true);
}

EQ_Param WindowEQ::getEqBlock() const
{
    return eqBlock;
}

void WindowEQ::setLevel(int value)
{
    widget_Level->setValue(value);
}

void WindowEQ::onButtonClicked(int num)
{
    emit sigCHChange(num);
    stackedWidget->setCurrentWidget(num == 8 ? page_geta : page_EQ);
}

void WindowEQ::setButtonEnable(bool isEnable)
{
    channelButtons[1]->setEnabled(isEnable);
    channelButtons[3]->setEnabled(isEnable);
}

void WindowEQ::retranslate()
{
    toolButton_ON->setText(eqBlock.eqSwitch != 0 ? QLabel::tr("关") : QLabel::tr("开"));
    toolButton_Reset->setText(QLabel::tr("重置"));
    label_T_EQ_2->setText(QLabel::tr("均衡器重置"));
    label_T_EQ->setText(QLabel::tr("均衡器直通"));
    label_T_HPF->setText(QLabel::tr("高通："));
    label_T_LPF->setText(QLabel::tr("低通："));
}

void WindowEQ::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
