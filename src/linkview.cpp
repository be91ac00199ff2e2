// The channel link editor page: title, close and clear. The cell grids that
// build the groups arrive with the editor's own form.

#include "linkview.h"

#include "alldata.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

LinkView::LinkView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LinkView"));

    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    label_title = new QLabel(this);
    label_title->setObjectName(QStringLiteral("label_title"));
    QFont titleFont = label_title->font();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    label_title->setFont(titleFont);
    header->addWidget(label_title);
    header->addStretch(1);
    toolButton_close = new QToolButton(this);
    toolButton_close->setObjectName(QStringLiteral("toolButton_close"));
    toolButton_close->setIcon(QIcon(QStringLiteral(":/new/prefix1/image/Close.png")));
    toolButton_close->setFixedSize(30, 20);
    header->addWidget(toolButton_close);
    layout->addLayout(header);
    layout->addStretch(1);

    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    pushButton_cancel = new QPushButton(this);
    pushButton_cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    footer->addWidget(pushButton_cancel);
    layout->addLayout(footer);

    connect(toolButton_close, SIGNAL(clicked()), this, SLOT(on_toolButton_close_clicked()));
    connect(pushButton_cancel, SIGNAL(clicked()), this, SLOT(on_pushButton_cancel_clicked()));
    retranslate();
}

LinkView::~LinkView() = default;

void LinkView::retranslate()
{
    label_title->setText(QLabel::tr("联调"));
    pushButton_cancel->setText(QLabel::tr("清除"));
}

void LinkView::onInToolButtonClicked(int num)
{
    Q_UNUSED(num)
}

void LinkView::onOutToolButtonClicked(int num)
{
    Q_UNUSED(num)
}

void LinkView::on_toolButton_close_clicked()
{
    emit sigLinkViewClose();
}

void LinkView::on_pushButton_cancel_clicked()
{
    for (QList<int> &group : AllData::linkGroups)
        group.clear();
}
