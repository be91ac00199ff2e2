#ifndef DIALOG_H
#define DIALOG_H

// The channel copy dialog: copies chosen settings of one channel's record into
// another's, sends the target channel's data block and asks the main window to
// refresh. Run modally from the main window's copy button.

#include "alldata.h"

#include <QByteArray>
#include <QDialog>
#include <QHostAddress>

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
};

#endif // DIALOG_H
