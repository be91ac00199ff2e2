/*
 * Runs the program's start-up steps: reading the stored interface language from the settings file,
 * mapping it to a translation catalogue in the resources, installing a translator for it, setting
 * the application font and centring a window on the primary screen.
 */
#include "startup.h"

#include "alldata.h"
#include "appfont.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QTranslator>
#include <QWidget>

namespace Startup {

int storedLanguage()
{
    QString text;
    AllData::ReadSetting(QString::fromLatin1(AllData::settingsFile), QStringLiteral("language"), text);
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // ReadSetting's result is ignored because it clears text, so any failure lands here as 0.
    return ok ? value : 0;
}

QString catalogueFor(int language)
{
    switch (language) {
    case 0:
        return QStringLiteral(":/language/ch.qm");
    case 1:
        return QStringLiteral(":/language/en.qm");
    default:
        return QString();
    }
}

void applyApplicationFont()
{
    AppFont::apply();
}

QTranslator *createTranslator(QCoreApplication *app, int language)
{
    auto *translator = new QTranslator(app);
    const QString catalogue = catalogueFor(language);
    // A failed load leaves the translator uninstalled but still owned by app and returned.
    if (!catalogue.isEmpty() && translator->load(catalogue))
        QCoreApplication::installTranslator(translator);
    return translator;
}

void showCentered(QWidget *w)
{
    QRect area;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    QRect geometry = w->geometry();
    // QRect::center takes the mean in 64 bits and rounds toward zero.
    geometry.moveCenter(area.center());
    w->setGeometry(geometry);
    w->show();
}

} // namespace Startup
