#ifndef APPFONT_H
#define APPFONT_H

// The application font that every window of the program writes in.
//
// The program asks for "Microsoft YaHei" at 9 points. Where that family is not
// installed (any machine but Windows), the program itself picks an installed
// font of the same kind, a sans-serif that writes Chinese and whose Latin
// letters come closest to the requested family's, instead of taking whatever
// the machine's font configuration offers for an unknown name (a wide Latin
// font, as a rule). It also names fallback families for the characters of its
// own texts that the chosen font lacks, so that "39℃", "-∞" and the like never
// show a missing glyph. The choice is registered as the substitution of the
// requested family, so every font that names it, the application font and any
// font a window derives from it, resolves to the chosen one.

#include <QList>
#include <QString>
#include <QStringList>

namespace AppFont {

// The requested family and size of the application font.
QString requestedFamily();
constexpr int requestedPointSize = 9;

// Characters of the program's texts that fonts often lack or draw empty.
QString probeCharacters();

// What the choice needs to know of one installed family.
struct FamilyFacts {
    QString family;
    bool writesChinese = false; // covers Simplified Chinese
    bool sansSerif = false;     // proportional and not a serif, Ming/Song, Kai or Mincho design
    double lineSpacing = 0;     // ascent + descent, in ems
    double latinWidth = 0;      // advance of the Latin sample text in ems; 0 when it lacks letters
    QString lacks;              // probe characters it has no glyph for
    QString drawsEmpty;         // probe characters it maps to a glyph that draws nothing
};

struct Choice {
    QString primary;       // the family the requested one resolves to; empty when nothing writes Chinese
    QStringList fallbacks; // families tried, in this order, for characters the primary lacks
    QString undrawable;    // probe characters that no family of the list draws
};

// Chooses among the families described by facts (pure: no font is opened).
// The requested family wins when it is among them. Otherwise the primary is a
// family that writes Chinese, a sans-serif one before any other, one that
// draws every probe character it maps before one that leaves some empty, and
// among those the one whose Latin width and line spacing come closest to the
// requested family's. For every probe character the primary lacks or draws
// empty, the best family that draws it is appended to the fallbacks, placed so
// that no family listed earlier maps that character to an empty glyph.
Choice choose(const QString &requested, const QList<FamilyFacts> &facts, const QString &probe);

// Opens the family through the font database and measures it.
FamilyFacts measure(const QString &family, const QString &probe);

// Chooses among the installed families: the requested one if installed, else
// those that write Chinese; other families are measured only as far as needed
// to find fallbacks for the characters the primary cannot draw.
Choice chooseInstalled();

// Sets the application font to the requested family and size, after
// registering the installed choice as the substitution of the requested
// family (and of the other family names the program's windows use). A Latin
// face that a form names ("Arial") and that is not installed resolves to an
// installed face of the same metrics ("Liberation Sans"), then to the chosen
// family and its fallbacks. Returns the choice. Call after the application
// object exists, before any window.
Choice apply();

} // namespace AppFont

#endif // APPFONT_H
