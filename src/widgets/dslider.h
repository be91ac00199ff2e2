#ifndef DSLIDER_H
#define DSLIDER_H

#include <QFont>
#include <QHash>
#include <QRect>
#include <QSlider>
#include <QString>
#include <QVector>

class QEvent;
class QPaintEvent;
class QResizeEvent;
class QWheelEvent;

/*
 * Channel gain fader. Beside its groove it draws a text scale (slider value ->
 * label) with a short tick line at each labelled value, when the slider's tick
 * position is anything but NoTicks; the style's own tick marks are never drawn.
 * A wheel turn moves the value by exactly one unit, up for a positive delta and
 * down for a negative one, whatever the step settings.
 *
 * The labels sit in a column left of the handle, at most 20 pixels wide, each
 * centred on the handle's position for its value. They are written in the
 * application's family at 10 points, or smaller where the widest label would
 * not fit the column or neighbouring labels would touch.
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

    // One label of the scale as it is painted: its text, the box the text is
    // centred in, and the row of its tick line.
    struct ScaleMark {
        int value = 0;
        QString text;
        QRect box;
        int tickRow = 0;
    };
    // The labels in the widget's present geometry, by value from the top.
    QVector<ScaleMark> scaleMarks() const;
    // The font the labels are painted in.
    QFont scaleFont() const;
    // The last column of the label column; tick lines start a pixel right of it.
    int labelColumnRight() const;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void sliderChange(SliderChange change) override;

private:
    // The scale as painted, worked out once for the present geometry, range,
    // labels, style and font, not on every repaint of a moving handle.
    struct ScaleLayout {
        bool valid = false;
        QFont font;
        QVector<ScaleMark> marks;
        int tickStart = 0;
    };
    const ScaleLayout &scaleLayout() const;

    int tagValue;
    QHash<int, QString> scaleLabels;
    mutable ScaleLayout scaleCache;
};

#endif // DSLIDER_H
