#include "networkdialog.h"
#include "ui_networkdialog.h"

#include "alldata.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QStyle>

namespace {

// The size the form gives the address field's font, and the least it is
// lowered to.
constexpr int addressPointSize = 12;
constexpr int leastPointSize = 7;

} // namespace

NetWorkDialog::NetWorkDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::NetWorkDialog)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    // The widest address the field can hold, in the field's own layout.
    ui->lineEdit_net->setAddressText(QStringLiteral("255.255.255.255"));
    widestAddress = ui->lineEdit_net->text();
    retranslate();
    ui->lineEdit_net->setAddressText(AllData::deviceIp);
    ui->lineEdit_num->setText(AllData::devicePort);
}

NetWorkDialog::~NetWorkDialog()
{
    delete ui;
}

void NetWorkDialog::retranslate()
{
    ui->label_T_IP->setText(QLabel::tr("目标IP地址："));
    ui->label_T_PORT->setText(QLabel::tr("目标端口号："));
    fitAddressFont();
}

void NetWorkDialog::fitAddressFont()
{
    ensurePolished();
    layout()->activate();
    QWidget *field = ui->lineEdit_net;
    // Text room: the field less its frame, the line edit's inner margins
    // (2 pixels a side) and the cursor.
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    const int room = field->width() - 2 * frame - 2 * 2 - 1;
    QFont font = field->font();
    font.setPointSize(addressPointSize);
    while (font.pointSize() > leastPointSize && QFontMetrics(font).horizontalAdvance(widestAddress) > room)
        font.setPointSize(font.pointSize() - 1);
    // The base setter: the field's own setter would widen its dot gap again.
    field->setFont(font);
}

void NetWorkDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QDialog::changeEvent(event);
}

void NetWorkDialog::on_pushButton_ok_clicked()
{
    AllData::deviceIp = ui->lineEdit_net->addressText();
    AllData::devicePort = ui->lineEdit_num->text();
    close();
}

void NetWorkDialog::on_pushButton_Cancel_clicked()
{
    close();
}
