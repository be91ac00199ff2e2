#ifndef GATEWINDOWS_H
#define GATEWINDOWS_H

// The noise-gate page: threshold, attack, release and on/off switch of the four
// inputs A..D side by side, each with a gate view of its threshold. The page
// keeps no values of its own: it shows and edits the gate bytes of the input
// records. An operator's change is stored first, then sent (acknowledgement
// first, frame second, by CommunicationWrite), then repeated on every input
// linked to the changed one.

#include <QByteArray>
#include <QString>
#include <QWidget>

class QButtonGroup;
class Ui_gateWindows;

class gateWindows : public QWidget
{
    Q_OBJECT

public:
    explicit gateWindows(QWidget *parent = nullptr);
    ~gateWindows() override;

    // Sets every control from the input records; sends nothing. A stored value
    // past a slider's end puts the slider at that end, while the read-out and
    // the gate view show the stored value.
    void refresh();
    // Re-sets the row labels and the switch buttons in the current language.
    void retranslate();
    // Zeroes the gate bytes and the temperature byte of every input, then refreshes.
    void resetAll();

signals:
    void CommunicationWrite(QByteArray, QByteArray);

private slots:
    void on_horizontalSlider_threshold_valueChanged(int value);
    void on_horizontalSlider_thresholdB_valueChanged(int value);
    void on_horizontalSlider_thresholdC_valueChanged(int value);
    void on_horizontalSlider_thresholdD_valueChanged(int value);
    void on_horizontalSlider_attck_valueChanged(int value);
    void on_horizontalSlider_attckB_valueChanged(int value);
    void on_horizontalSlider_attckC_valueChanged(int value);
    void on_horizontalSlider_attckD_valueChanged(int value);
    void on_horizontalSlider_Release_valueChanged(int value);
    void on_horizontalSlider_ReleaseB_valueChanged(int value);
    void on_horizontalSlider_ReleaseC_valueChanged(int value);
    void on_horizontalSlider_ReleaseD_valueChanged(int value);
    void onGateSwitch(int sw);

private:
    void updateSwitchButtons();
    // Repeats the change of `kind` (1 threshold, 2 attack, 3 release, 5 switch)
    // on input `input` on every other member of each input link group holding it.
    void propagateToLinked(int input, int kind);
    static QString thresholdText(int v);
    static QString msText(int v);

    void sliderMoved(int input, int kind, int value);
    void showValue(int input, int kind, int value);
    void send(int command, int a, int b);

    Ui_gateWindows *ui;
    QButtonGroup *switchGroup;
    bool ready;
};

#endif // GATEWINDOWS_H
