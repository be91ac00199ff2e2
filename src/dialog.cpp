// The channel copy dialog window. The copy choices arrive with the dialog's
// own form.

#include "dialog.h"

Dialog::Dialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(Dialog::tr("复制"));
    setFixedSize(578, 520);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

Dialog::~Dialog() = default;
