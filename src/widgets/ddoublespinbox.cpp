/*
 * Double spin box in which every step is reported as a finished edit, the wheel changes nothing,
 * and the last key press records whether it was Return or Enter.
 */
#include "ddoublespinbox.h"

#include <QKeyEvent>
#include <QWheelEvent>

DDoubleSpinBox::DDoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
    , enterFlag(false)
{
}

DDoubleSpinBox::~DDoubleSpinBox() = default;

void DDoubleSpinBox::stepBy(int steps)
{
    QDoubleSpinBox::stepBy(steps);
    emit editingFinished();
}

void DDoubleSpinBox::wheelEvent(QWheelEvent *event)
{
    // The wheel never changes the value.
    Q_UNUSED(event)
}

void DDoubleSpinBox::keyPressEvent(QKeyEvent *event)
{
    enterFlag = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QDoubleSpinBox::keyPressEvent(event);
}
