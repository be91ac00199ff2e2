#ifndef DDOUBLESPINBOX_H
#define DDOUBLESPINBOX_H

#include <QDoubleSpinBox>

class QKeyEvent;
class QWheelEvent;

/*
 * Band Q box of the equaliser window. It ignores the mouse wheel, reports
 * every step (arrow buttons, Up/Down/PageUp/PageDown keys) as a finished edit,
 * and remembers whether the last key pressed was Return or Enter, so that the
 * owner can take the focus off the box only after a typed entry.
 */
class DDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit DDoubleSpinBox(QWidget *parent = nullptr);
    ~DDoubleSpinBox() override;

    bool enterPressed() const { return enterFlag; }

    void stepBy(int steps) override;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool enterFlag;
};

#endif // DDOUBLESPINBOX_H
