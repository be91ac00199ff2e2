#include "networkdialog.h"
#include "ui_networkdialog.h"

#include "alldata.h"

#include <QEvent>
#include <QLabel>

NetWorkDialog::NetWorkDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::NetWorkDialog)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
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
}

void NetWorkDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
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
