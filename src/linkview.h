#ifndef LINKVIEW_H
#define LINKVIEW_H

// The channel link editor, a page of the main window (object name
// "widget_Link"). It is the only writer of the link groups; its close button
// asks the main window to return to the main page.

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

class LinkView : public QWidget
{
    Q_OBJECT

public:
    explicit LinkView(QWidget *parent = nullptr);
    ~LinkView() override;

    // Title "联调" and clear button "清除" in the current language.
    void retranslate();

signals:
    void sigLinkViewClose();

public slots:
    void onInToolButtonClicked(int num);
    void onOutToolButtonClicked(int num);
    void on_toolButton_close_clicked();
    void on_pushButton_cancel_clicked();

private:
    QLabel *label_title = nullptr;
    QToolButton *toolButton_close = nullptr;
    QPushButton *pushButton_cancel = nullptr;
};

#endif // LINKVIEW_H
