#ifndef DSLIDER_H
#define DSLIDER_H

#include <QHash>
#include <QSlider>
#include <QString>

class QPaintEvent;
class QWheelEvent;

/*
 * Channel gain fader. Beside its groove it draws a text scale (slider value ->
 * label) with a short tick line at each labelled value, when the slider's tick
 * position is anything but NoTicks; the style's own tick marks are never drawn.
 * A wheel turn moves the value by exactly one unit, up for a positive delta and
 * down for a negative one, whatever the step settings.
 */
class DSlider : public QSlider
{
    Q_OBJECT

public:
    explicit DSlider(QWidget *parent = nullptr);
    ~DSlider() override;

    // Replaces the scale; shown from the next repaint on (no repaint requested).
    void setScaleLabels(const QHash<int, QString> &labels);
    void setTagValue(int value);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int tagValue;
    QHash<int, QString> scaleLabels;
};

#endif // DSLIDER_H
