// The firmware updater window. The update worker and its protocol arrive with
// the updater itself; until then the window only shows its controls.

#include "updatedialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

UpdateDialog::UpdateDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UpdateDialog"));
    resize(512, 95);

    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    file_select = new QPushButton(this);
    file_select->setObjectName(QStringLiteral("file_select"));
    updata = new QPushButton(this);
    updata->setObjectName(QStringLiteral("updata"));
    row->addWidget(progressBar);
    row->addWidget(file_select);
    row->addWidget(updata);
    layout->addLayout(row);
    label_address = new QLabel(this);
    label_address->setObjectName(QStringLiteral("label_address"));
    label_address->setMinimumHeight(30);
    label_address->setWordWrap(true);
    layout->addWidget(label_address);

    setWindowTitle(QLabel::tr("固件更新"));
    // A dialog window with a title and only a close button, above the others.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    retranslate();
}

UpdateDialog::~UpdateDialog() = default;

void UpdateDialog::retranslate()
{
    setWindowTitle(QLabel::tr("固件更新"));
    file_select->setText(QLabel::tr("文件选择"));
    updata->setText(QLabel::tr("更新"));
}
