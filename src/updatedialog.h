#ifndef UPDATEDIALOG_H
#define UPDATEDIALOG_H

// The firmware updater window: a progress bar, a file choice, an update button
// and the chosen path. It starts its worker (UpdateThread, in a thread of its
// own) with the file, the last serial port described as "CH340" and 115200
// baud, shows the percentages on the bar, and reports completion and errors in
// information boxes. It stays disabled while an update runs, and refuses to
// close while the bar shows 1 to 99 %. The main window creates it hidden,
// without a parent, and shows it from its update button.

#include "boxguard.h"

#include <QDialog>
#include <QString>

#include <map>

namespace Ui {
class UpdateDialog;
}
class UpdateThread;

class UpdateDialog : public QDialog
{
    Q_OBJECT

public:
    // The worker's thread is stopped and waited for when the application's
    // event loop ends, and at the latest when the window is destroyed.
    explicit UpdateDialog(QWidget *parent = nullptr);
    ~UpdateDialog() override;

    // Title "固件更新" and the buttons "文件选择" and "更新" in the current
    // language; the path stays.
    void retranslate();

    // The text of a worker's error code in Chinese (language 0) or English
    // (any other); empty for an unknown code. Not through the translator.
    static QString errorText(int code, int language);

signals:
    void ReadyWrite(QString, QString, int);
    void closeSerial();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_file_select_clicked();
    void on_updata_clicked();
    void UpData_wait(int);
    void error_window(int);

private:
    void initView();

    QString portName;
    int baudRate = 115200;
    Ui::UpdateDialog *ui = nullptr;
    UpdateThread *worker = nullptr;
    bool updating = false;      // from a start to its completion or error
    // The completion box and the box of each error code, each at most once
    // at a time; boxes of different codes may stand together (5, then 4).
    BoxGuard completionBox;
    std::map<int, BoxGuard> errorBoxes;

    friend class UpdateDialogTestAccess;
};

#endif // UPDATEDIALOG_H
