#ifndef NETWORKDIALOG_H
#define NETWORKDIALOG_H

// The network address dialog: edits the device's address and port texts
// (deviceIp, devicePort). OK stores both and closes, Cancel only closes.

#include <QDialog>
#include <QString>

namespace Ui {
class NetWorkDialog;
}

class NetWorkDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NetWorkDialog(QWidget *parent = nullptr);
    ~NetWorkDialog() override;

    // The two field captions in the current language; the address field's
    // font then fits the width the captions leave it.
    void retranslate();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_pushButton_ok_clicked();
    void on_pushButton_Cancel_clicked();

private:
    // Lowers the address field's 12-point font (not below 7 points) while the
    // widest address does not fit the width the layout gives the field.
    void fitAddressFont();

    Ui::NetWorkDialog *ui;
    QString widestAddress;
};

#endif // NETWORKDIALOG_H
