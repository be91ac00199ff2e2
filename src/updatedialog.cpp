#include "updatedialog.h"
#include "ui_updatedialog.h"

#include "alldata.h"
#include "serialportlister.h"
#include "updatethread.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>

UpdateDialog::UpdateDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::UpdateDialog)
{
    ui->setupUi(this);
    setWindowTitle(QLabel::tr("固件更新"));
    // A dialog window with a title and only a close button, above the others.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    initView();

    worker = new UpdateThread(this);
    connect(this, SIGNAL(ReadyWrite(QString,QString,int)), worker, SLOT(init(QString,QString,int)));
    connect(worker, SIGNAL(progress(int)), ui->progressBar, SLOT(setValue(int)));
    connect(worker, SIGNAL(progress(int)), this, SLOT(UpData_wait(int)));
    connect(worker, SIGNAL(error(int)), this, SLOT(error_window(int)));
    connect(this, SIGNAL(closeSerial()), worker, SLOT(closeSerial()));
    // The worker's thread ends with the event loop, whoever keeps the window.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { worker->shutdown(); });
}

UpdateDialog::~UpdateDialog()
{
    delete worker;
    delete ui;
}

void UpdateDialog::initView()
{
    ui->progressBar->setValue(0);
    ui->progressBar->setRange(0, 100);
    // A path is shown as it is, never read as markup.
    ui->label_address->setTextFormat(Qt::PlainText);
}

void UpdateDialog::retranslate()
{
    setWindowTitle(QLabel::tr("固件更新"));
    ui->file_select->setText(QLabel::tr("文件选择"));
    ui->updata->setText(QLabel::tr("更新"));
}

QString UpdateDialog::errorText(int code, int language)
{
    struct Text
    {
        int code;
        const char *chinese;
        const char *english;
    };
    static const Text texts[] = {
        {1, "文件传输头文件出错", "Error occurred in the file transfer header"},
        {2, "帧数出错", "Frame count error"},
        {3, "校验和出错", "Checksum error"},
        {4, "设备没有响应", "Device not responding"},
        {5, "设备出现错", "Equipment error"},
        {6, "固件文件无法读取或为空", "The firmware file cannot be read or is empty"},
    };
    for (const Text &t : texts) {
        if (t.code == code)
            return language == 0 ? QString::fromUtf8(t.chinese) : QString::fromUtf8(t.english);
    }
    return QString();
}

void UpdateDialog::closeEvent(QCloseEvent *event)
{
    const int value = ui->progressBar->value();
    if (value >= 1 && value <= 99) {
        QMessageBox::information(this, QLabel::tr("更新"), QLabel::tr("请等待固件更新完成!"));
        event->ignore();
        return;
    }
    event->accept();
}

void UpdateDialog::on_file_select_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, QLabel::tr("打开数据"), QString(),
                                                      UpdateDialog::tr("Sable Files()"));
    ui->label_address->setText(path);
}

void UpdateDialog::on_updata_clicked()
{
    const QString path = ui->label_address->text();
    if (path.isEmpty()) {
        QMessageBox::information(this, QLabel::tr("更新"), QLabel::tr("请先选择更新文件!"));
        return;
    }
    setEnabled(false);
    // The last adapter described as "CH340"; none keeps the port of the last start.
    const QString found = updaterPortName();
    if (!found.isEmpty())
        portName = found;
    baudRate = 115200;
    updating = true;
    emit ReadyWrite(path, portName, baudRate);
}

void UpdateDialog::UpData_wait(int value)
{
    // A report after the update has ended (the device repeating its last
    // answer) leaves the window as it is: one completion box per update.
    if (!updating) {
        ui->progressBar->setValue(0);
        return;
    }
    if (value != 100)
        return;
    updating = false;
    emit closeSerial();
    setEnabled(true);
    if (completionBox.show([this] { QMessageBox::information(this, QLabel::tr("更新"), QLabel::tr("更新已经完成")); }))
        ui->progressBar->setValue(0);
}

void UpdateDialog::error_window(int code)
{
    updating = false;
    const QString text = errorText(code, AllData::languageIndex);
    // The same error again while its box is up: that box's answer resets.
    if (!errorBoxes[code].show([&] { QMessageBox::information(this, QLabel::tr("更新"), text); }))
        return;
    ui->progressBar->setValue(0);
    setEnabled(true);
}
