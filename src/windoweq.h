#ifndef WINDOWEQ_H
#define WINDOWEQ_H

// The equaliser page: one channel's equaliser at a time (nine bands, low and
// high cut, switch and reset, the response graph and the channel's level
// meter), and the noise-gate page of the four inputs. The main window loads a
// channel into it, reads the edited block back, feeds its meter and re-sets its
// texts; the page reports a channel choice by sigCHChange and sends its
// commands by CommunicationWrite (acknowledgement first, frame second).

#include "alldata.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class DLevelBar;
class DPeqDrawView;
class QButtonGroup;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

class WindowEQ : public QWidget
{
    Q_OBJECT

public:
    explicit WindowEQ(QWidget *parent = nullptr);
    ~WindowEQ() override;

    // Shows a channel: title, bands, cuts, switch and graph; keeps the block as
    // the page's own block. Sends nothing.
    void loadChannel(EQ_Param block, QString title);
    // Marks the channel button of num (0..3 inputs, 4..7 outputs, 8 the gate
    // page); any other value does nothing. Sends nothing.
    void checkChannelButton(int num);
    // The page's own block: the shown channel's equaliser with every edit made
    // here since loadChannel.
    EQ_Param getEqBlock() const;
    // The page's level meter (clamped to 0..160).
    void setLevel(int value);
    // Re-sets the texts the page sets at run time in the current language.
    void retranslate();

signals:
    void sendClose();
    void sigCHChange(int num);
    void CommunicationWrite(QByteArray, QByteArray);

public slots:
    void onButtonClicked(int num);
    void setButtonEnable(bool isEnable);

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildView();
    void showBlockInGraph();

    EQ_Param eqBlock;
    QLabel *label_title = nullptr;
    QPushButton *channelButtons[9] = {};
    QButtonGroup *channelGroup = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QWidget *page_EQ = nullptr;
    QWidget *page_geta = nullptr;
    DPeqDrawView *ViewEQ = nullptr;
    DLevelBar *widget_Level = nullptr;
    QToolButton *toolButton_ON = nullptr;
    QToolButton *toolButton_Reset = nullptr;
    QLabel *label_T_EQ = nullptr;
    QLabel *label_T_EQ_2 = nullptr;
    QLabel *label_T_HPF = nullptr;
    QLabel *label_T_LPF = nullptr;
};

#endif // WINDOWEQ_H
