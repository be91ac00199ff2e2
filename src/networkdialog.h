#ifndef NETWORKDIALOG_H
#define NETWORKDIALOG_H

// The network address dialog: edits the device's address and port texts
// (deviceIp, devicePort). OK stores both and closes, Cancel only closes.

#include <QDialog>

namespace Ui {
class NetWorkDialog;
}

class NetWorkDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NetWorkDialog(QWidget *parent = nullptr);
    ~NetWorkDialog() override;

    // The two field captions in the current language.
    void retranslate();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_pushButton_ok_clicked();
    void on_pushButton_Cancel_clicked();

private:
    Ui::NetWorkDialog *ui;
};

#endif // NETWORKDIALOG_H
