// Preset menus of the load and save buttons: the device's eight presets and
// preset files on the computer ("PC").

#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "alldata.h"
#include "windoweq.h"
#include "windowlog.h"

#include <QAction>
#include <QActionGroup>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>
#include <QTimer>
#include <QToolButton>

namespace {

const QByteArray kIdentity("\x01\x01\x01", 3);
// Suffix of preset files; the load dialog lists only these.
const char *const kPresetSuffix = "sbl";

// A file name without a suffix gets the preset suffix, so the file shows in
// the load dialog; any other name, and the empty answer, stays as it is.
QString withPresetSuffix(const QString &path)
{
    const QFileInfo info(path);
    if (info.fileName().isEmpty() || !info.suffix().isEmpty())
        return path;
    const QString suffix = QString::fromLatin1(kPresetSuffix);
    return path.endsWith(QLatin1Char('.')) ? path + suffix : path + QLatin1Char('.') + suffix;
}

// Fills a preset menu: the device's presets 1 to 8 as exclusive checkable
// entries, then the "PC" entry for a file, and hangs it on its tool button.
// Returns the "PC" entry.
QAction *fillPresetMenu(QMenu *menu, QActionGroup *group, QAction *actions[8], QToolButton *button)
{
    group->setExclusive(true);
    for (int i = 1; i <= 8; ++i) {
        QAction *action = menu->addAction(QString::number(i));
        action->setCheckable(true);
        group->addAction(action);
        actions[i - 1] = action;
    }
    QAction *pc = menu->addAction(QStringLiteral("PC"));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    return pc;
}

} // namespace

void MainWindow::initLoadMenu()
{
    loadMenu = new QMenu(this);
    loadGroup = new QActionGroup(this);
    loadPcAction = fillPresetMenu(loadMenu, loadGroup, loadActions, ui->toolButton_Load);
    if (AllData::presetIndex >= 1 && AllData::presetIndex <= 8)
        loadActions[AllData::presetIndex - 1]->setChecked(true);
    wire(loadMenu, SIGNAL(triggered(QAction*)), this, SLOT(LoadMenu_slot(QAction*)));
}

void MainWindow::initSaveMenu()
{
    saveMenu = new QMenu(this);
    saveGroup = new QActionGroup(this);
    savePcAction = fillPresetMenu(saveMenu, saveGroup, saveActions, ui->toolButton_Save);
    wire(saveMenu, SIGNAL(triggered(QAction*)), this, SLOT(SaveMenu_slot(QAction*)));
}

QString MainWindow::choosePresetFile(bool save)
{
    if (presetFileChooser)
        return presetFileChooser(save);
    if (save) {
        // The dialog adds the suffix itself, so it asks before it replaces the
        // file that the name with the suffix names.
        QFileDialog dialog(this, QLabel::tr("保存数据"), QStringLiteral("."), MainWindow::tr("Sable Files(*.sbl)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QString::fromLatin1(kPresetSuffix));
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        return dialog.selectedFiles().value(0);
    }
    return QFileDialog::getOpenFileName(this, QLabel::tr("打开数据"), QStringLiteral("."),
                                        MainWindow::tr("Sable Files(*.sbl)"));
}

void MainWindow::LoadMenu_slot(QAction *Action)
{
    if (!Action)
        return;
    if (Action->text() != QLatin1String("PC")) {
        bool ok = false;
        const int n = Action->text().toInt(&ok, 10);
        if (!ok || n < 1 || n > 8 || !connected)
            return;
        setEnabled(false);
        AllData::presetIndex = n;
        loadActions[n - 1]->setChecked(true);
        sendCommand(AllData::CMD_LEVEL_STREAM, 0);
        sendCommand(AllData::CMD_PRESET, 1, n);
        // The device's whole set ends the wait (and enables the window).
        recallTimer->start(recallWaitMs);
        return;
    }

    const QString path = choosePresetFile(false);
    if (path.isEmpty())
        return;

    // Read only: a missing path is refused, never created; a pipe, a device
    // or an oversized file is refused unread. Each leaves the buffer empty,
    // which the header check below reports as a data error.
    AllData::ReadPresetFile(path, AllData::presetBuffer);
    qCDebug(lcWindow) << "FJlsdkfjlsdfj" << AllData::presetBuffer.size();

    const QByteArray header = AllData::FindSection(AllData::presetBuffer, 255);
    if (!header.contains(kIdentity)) {
        QMessageBox::information(this, QString(), QLabel::tr("数据错误，请核对数据!"), QMessageBox::Ok);
        AllData::presetBuffer.clear();
        setEnabled(true);
        return;
    }

    sendCommand(AllData::CMD_LEVEL_STREAM, 0);
    setEnabled(false);
    AllData::SetPresetData(AllData::presetBuffer);
    refreshAll();
    sendCommand(AllData::CMD_DATA, 0);
    sendCommand(AllData::CMD_LEVEL_STREAM, 127);
    if (showDataComplete())
        setEnabled(true);
}

void MainWindow::SaveMenu_slot(QAction *Action)
{
    if (!Action)
        return;
    if (Action->text() != QLatin1String("PC")) {
        bool ok = false;
        const int n = Action->text().toInt(&ok, 10);
        if (!ok || n < 1 || n > 8 || !connected)
            return;
        // The store goes out first; the box does not hold it back.
        sendCommand(AllData::CMD_PRESET, 0, n);
        QMessageBox::information(this, QStringLiteral("提示"), QStringLiteral("保存模式%1完成").arg(n),
                                 QMessageBox::Ok);
        return;
    }

    const QString path = withPresetSuffix(choosePresetFile(true));
    if (path.isEmpty())
        return;

    // The file gets the equaliser edits of the channel on show.
    storeShownEqBlock();
    const QByteArray content = AllData::GetPresetData();
    qCDebug(lcWindow) << "FJlsdkfjlsdfj123" << content.size();

    // The content goes to a new file beside the old one, which replaces it
    // only once every byte is written: a save that fails (a file that may not
    // be written, no room, a write cut short) leaves the previous file whole.
    QSaveFile file(path);
    bool saved = false;
    if (file.open(QIODevice::WriteOnly)) {
        if (file.write(content) != content.size() || !file.flush())
            file.cancelWriting();
        saved = file.commit();
    }
    if (saved) {
        QMessageBox::about(nullptr, QString(), QLabel::tr("数据保存完成!"));
    } else {
        qCDebug(lcWindow) << "SaveMenu_slot: preset file not saved:" << file.errorString();
        QMessageBox::information(this, QString(), QLabel::tr("数据保存中，出现未知错误!"), QMessageBox::Ok);
    }
}
