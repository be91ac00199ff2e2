// Pictures of every window for looking at by eye:
//   panel_snapshot <folder>
// writes main-zh.png, main-en.png, eq-zh.png, gate-zh.png, link-zh.png, eq-en.png,
// eq-bypass-en.png, gate-en.png and link-en.png into the folder, and the copy
// dialog, the network dialog and the firmware updater in both languages
// (copy-zh.png, copy-en.png, net-zh.png, net-en.png, update-zh.png, update-en.png).
// Exits 1 when a picture cannot be written or a button it clicks is missing.

#include "alldata.h"
#include "dialog.h"
#include "linkview.h"
#include "mainwindow.h"
#include "networkdialog.h"
#include "startup.h"
#include "updatedialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    const QString outDir = QDir(out).absolutePath();

    QTemporaryDir work;
    QDir::setCurrent(work.path());
    Startup::applyApplicationFont();
    QTranslator *translator = Startup::createTranslator(&app, 0);

    MainWindow w;
    w.setTranslator(translator);
    Startup::showCentered(&w);
    // Some state to look at: a route, a mute, a link group, a compressor on.
    AllData::outputParams[0].route[0] = 1;
    AllData::outputParams[2].route[1] = 1;
    AllData::inputParams[1].mute = 1;
    AllData::outputParams[1].compSwitch = 1;
    auto *linkPage = w.findChild<LinkView *>(QStringLiteral("widget_Link"));
    auto linkCell = [&](const char *name) { linkPage->findChild<QToolButton *>(QLatin1String(name))->click(); };
    linkCell("toolButton_InA3");
    linkCell("toolButton_Out2_2");
    linkCell("toolButton_Out2_3");
    w.refreshAll();
    w.refreshLinkStyles();
    for (int i = 0; i < 20; ++i)
        app.processEvents();
    for (int ch = 0; ch < 8; ++ch)
        w.setLevel(ch, 20 * ch);

    int failures = 0;
    auto save = [&](QWidget *window, const QString &name) {
        const QString file = outDir + QLatin1Char('/') + name;
        if (!window->grab().save(file)) {
            qWarning("panel_snapshot: cannot write %s", qPrintable(file));
            ++failures;
        }
    };
    auto grab = [&](const QString &name) {
        for (int i = 0; i < 20; ++i)
            app.processEvents();
        save(&w, name);
    };
    // A dialog is shown only while it is pictured.
    auto grabDialog = [&](QDialog *d, const QString &name) {
        d->show();
        for (int i = 0; i < 20; ++i)
            app.processEvents();
        save(d, name);
        d->hide();
    };
    auto dialogs = [&](const QString &lang) {
        grabDialog(w.findChild<Dialog *>(), QStringLiteral("copy-%1.png").arg(lang));
        NetWorkDialog net;
        grabDialog(&net, QStringLiteral("net-%1.png").arg(lang));
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *update = qobject_cast<UpdateDialog *>(top))
                grabDialog(update, QStringLiteral("update-%1.png").arg(lang));
        }
    };
    grab(QStringLiteral("main-zh.png"));
    dialogs(QStringLiteral("zh"));
    auto click = [&](const char *name) {
        QAbstractButton *b = w.findChild<QAbstractButton *>(QString::fromLatin1(name));
        if (b) {
            b->click();
        } else {
            qWarning("panel_snapshot: no button %s", name);
            ++failures;
        }
    };
    click("toolButton_PEQ1");
    grab(QStringLiteral("eq-zh.png"));
    click("pushButton_gate");
    grab(QStringLiteral("gate-zh.png"));
    click("pushButton_IN1");
    click("toolButton_home");
    click("toolButton_LinkWindows");
    grab(QStringLiteral("link-zh.png"));
    linkCell("toolButton_close");
    click("toolButton_Language");
    grab(QStringLiteral("main-en.png"));
    dialogs(QStringLiteral("en"));
    click("toolButton_PEQ6");
    grab(QStringLiteral("eq-en.png"));
    click("toolButton_ON");
    grab(QStringLiteral("eq-bypass-en.png"));
    click("pushButton_gate");
    grab(QStringLiteral("gate-en.png"));
    click("pushButton_OUT1");
    click("toolButton_home");
    w.findChild<QToolButton *>(QStringLiteral("toolButton_LinkWindows"))->click();
    grab(QStringLiteral("link-en.png"));
    return failures == 0 ? 0 : 1;
}
