#ifndef UPDATEDIALOG_H
#define UPDATEDIALOG_H

// The firmware updater window: a progress bar, a file choice, an update button
// and the chosen path. The main window creates it hidden, without a parent, and
// shows it from its update button.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class UpdateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit UpdateDialog(QWidget *parent = nullptr);
    ~UpdateDialog() override;

    // Title "固件更新" and the buttons "文件选择" and "更新" in the current language.
    void retranslate();

private:
    QProgressBar *progressBar = nullptr;
    QPushButton *file_select = nullptr;
    QPushButton *updata = nullptr;
    QLabel *label_address = nullptr;
};

#endif // UPDATEDIALOG_H
