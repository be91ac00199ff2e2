#ifndef CS_SLIDER_H
#define CS_SLIDER_H

#include <QList>
#include <QSlider>
#include <QString>

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QStyleOptionSlider;
class QTimer;
class QWheelEvent;

/*
 * Band-gain slider of the equaliser window.
 *
 * On top of the standard slider:
 * - a short click (press and release at the same pixel within 700 ms) steps
 *   the value by one unit towards the side of the handle's centre that was
 *   clicked, and emits sliderMoved;
 * - a press held for 700 ms jumps the value to the next of the stops minimum,
 *   targetValue (190) and maximum that lies strictly beyond the press point in
 *   the direction of the press; one press makes at most one jump, and after it
 *   moves are ignored (and the groove's page repeat stops) until the release;
 * - with ticks on both sides of a vertical slider, it draws a line and a text at
 *   every entry of tickValues / tickTexts (the two public lists, index-parallel).
 *
 * Wheel and key changes also emit sliderMoved with the new position.
 */
class CS_Slider : public QSlider
{
    Q_OBJECT

public:
    explicit CS_Slider(QWidget *parent = nullptr);
    ~CS_Slider() override;

    // Slider value at a pixel coordinate along the groove (y for a vertical
    // slider, x for a horizontal one), in widget coordinates.
    int pixelToValue(int pos) const;
    // Pixel offset of a value from the groove's start, for the given option.
    int valueToPixel(const QStyleOptionSlider &option, int value) const;
    // Caption text of a value: tenths of a dB around 120 for a maximum of 240,
    // the fader law for a maximum of 250, empty otherwise.
    QString valueText(int value) const;

    QList<int> tickValues;
    QList<QString> tickTexts;

protected slots:
    void onTimerLPress();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // Drawing options, off at construction; nothing in the program turns them on.
    int targetValue;
    bool showValueText;
    bool showTargetBar;

private:
    QTimer *longPressTimer;
    int stepDirection;
    int pressX;
    int pressY;
    bool longPressFired;
};

#endif // CS_SLIDER_H
