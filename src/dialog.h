#ifndef DIALOG_H
#define DIALOG_H

// The channel copy dialog: copies the checked settings of one input onto
// another input, or of one output onto another output, sends the target
// channel's whole data block and asks the main window to refresh. The main
// window creates it once and runs it modally from its copy button; selections
// and check boxes keep their state from one opening to the next.

#include "alldata.h"

#include <QByteArray>
#include <QDialog>
#include <QHostAddress>

class QComboBox;

namespace Ui {
class Dialog;
}

class Dialog : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog(QWidget *parent = nullptr);
    ~Dialog() override;

signals:
    void refresh();
    // (acknowledgement, frame); the address is not used.
    void CommunicationWrite(QByteArray, QByteArray, QHostAddress address = QHostAddress(AllData::deviceIp));

protected:
    // Any change event re-sets the group, check box, label and button texts in
    // the current language; the title and the selector items stay.
    void changeEvent(QEvent *event) override;

private slots:
    void on_comboBox_1_currentIndexChanged(int index);
    void on_comboBox_2_currentIndexChanged(int index);
    void on_comboBox_3_currentIndexChanged(int index);
    void on_comboBox_4_currentIndexChanged(int index);
    void on_copy1_clicked();
    void on_copy2_clicked();

private:
    friend class DialogTestAccess;

    // A selector moved to index: when its partner shows the same channel it
    // moves on to the next one (past the last to the first); the member keeps
    // the selector's channel.
    void selectorChanged(QComboBox *selector, const QComboBox *partner, int &member, int index);
    // Sends the target channel's whole block, asks for the refresh and reports
    // "source -> target" to the operator.
    void finishCopy(int channel, const QString &source, const QString &target);

    Ui::Dialog *ui;
    int inputSource;    // 0..3, inputs A to D
    int inputTarget;
    int outputSource;   // 0..3, outputs 1 to 4 (channels 4..7)
    int outputTarget;
    // False until the form is complete: change events and selector changes
    // that arrive while it is being built touch nothing.
    bool formReady;
};

#endif // DIALOG_H
