#ifndef STARTUP_H
#define STARTUP_H

// The program entry's steps, kept apart from main() so that they can be run
// on their own.

#include <QString>

class QCoreApplication;
class QTranslator;
class QWidget;

namespace Startup {

// The interface language from the key "language" of the settings file under
// the working directory: the text read as a decimal number; a missing file, a
// missing key or a text that is not a number gives 0. Writes nothing.
int storedLanguage();

// The catalogue of a language: ":/language/ch.qm" for 0, ":/language/en.qm"
// for 1, and none (empty) for any other value.
QString catalogueFor(int language);

// Sets the application font, "Microsoft YaHei" at 9 points; where that family
// is not installed it resolves to the installed font AppFont chooses.
void applyApplicationFont();

// Creates the application's translator (owned by app), loads the catalogue of
// the language into it and installs it only when the load succeeds.
QTranslator *createTranslator(QCoreApplication *app, int language);

// Moves w's centre onto the centre of the primary screen's available area,
// keeping its size, and shows it.
void showCentered(QWidget *w);

} // namespace Startup

#endif // STARTUP_H
