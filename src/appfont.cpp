#include "appfont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QThread>
#include <QVector>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace AppFont {

namespace {

// The requested family's line spacing (ascent 2167 + descent 536 in 2048 units
// to the em) and the advance of the Latin sample in its narrow humanist Latin
// letters, about 7.4 em.
constexpr double kReferenceLineSpacing = 2703.0 / 2048.0;
constexpr double kReferenceLatinWidth = 7.4;
const char kLatinSample[] = "Firmware Update";
// Pixel size at which the families are measured: large enough for hinting to
// leave the advances alone.
constexpr int kMeasurePixels = 64;

// Other names under which the program's windows ask for a Chinese font: the
// requested family's Chinese name, and the rounded Hei that the gate view's axis
// labels name, of which the chosen font is the closest installed kind.
const char *const kAliases[] = {"微软雅黑", "youyuan", "幼圆"};

// Latin faces that some forms name (the copy dialog and the link editor ask for
// "Arial"), each with the installed families of the same metrics that stand in
// for it, best first. Chinese text in those widgets goes on to the chosen font.
struct LatinFace {
    const char *family;
    const char *const *standIns;
};
const char *const kArialStandIns[] = {"Liberation Sans", "Arimo", nullptr};
const LatinFace kLatinFaces[] = {{"Arial", kArialStandIns}};

// Families looked at first for symbols that the Chinese fonts lack.
const char *const kSymbolFamilies[] = {"DejaVu Sans", "Noto Sans", "Noto Sans Symbols", "Noto Sans Symbols2",
                                       "FreeSans", "Liberation Sans"};

// Name parts of designs that are not a plain sans-serif: serif, Ming/Song,
// Kai, Fangsong and Mincho faces, and monospaced or bitmap variants.
const char *const kNotSansParts[] = {"serif", "ming", "song", "sung", "kai", "mincho", "mono", "sharp", "bitmap"};

bool sameFamily(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool looksSans(const QString &family)
{
    const QString lower = family.toLower();
    QString rest = lower;
    rest.remove(QStringLiteral("sans serif")).remove(QStringLiteral("sans-serif"));
    for (const char *part : kNotSansParts) {
        if (rest.contains(QLatin1String(part)))
            return false;
    }
    return true;
}

double distance(const FamilyFacts &f)
{
    if (f.latinWidth <= 0 || f.lineSpacing <= 0)
        return 1e9; // no Latin letters of its own: its Latin text would come from elsewhere
    return std::abs(f.latinWidth - kReferenceLatinWidth) / kReferenceLatinWidth +
           std::abs(f.lineSpacing - kReferenceLineSpacing) / kReferenceLineSpacing;
}

bool maps(const FamilyFacts &f, QChar c)
{
    return !f.lacks.contains(c);
}

bool draws(const FamilyFacts &f, QChar c)
{
    return maps(f, c) && !f.drawsEmpty.contains(c);
}

// The order in which families are tried as primary and as fallback: sans-serif
// families that write Chinese by closeness, then other families that write
// Chinese by closeness, then the rest in the order given.
QList<const FamilyFacts *> ranked(const QList<FamilyFacts> &facts)
{
    QList<const FamilyFacts *> out;
    for (const FamilyFacts &f : facts)
        out << &f;
    auto tier = [](const FamilyFacts *f) { return f->writesChinese ? (f->sansSerif ? 0 : 1) : 2; };
    std::stable_sort(out.begin(), out.end(), [&](const FamilyFacts *a, const FamilyFacts *b) {
        if (tier(a) != tier(b))
            return tier(a) < tier(b);
        if (tier(a) == 2)
            return false;
        const bool aClean = a->drawsEmpty.isEmpty();
        const bool bClean = b->drawsEmpty.isEmpty();
        if (aClean != bClean)
            return aClean;
        const double da = distance(*a);
        const double db = distance(*b);
        if (da != db)
            return da < db;
        return a->family < b->family;
    });
    return out;
}

// The family that draws c once the primary and the fallbacks are in place,
// as the text engine picks it: the first of them that maps c at all.
const FamilyFacts *resolve(const FamilyFacts *primary, const QList<const FamilyFacts *> &fallbacks, QChar c)
{
    if (primary && maps(*primary, c))
        return primary;
    for (const FamilyFacts *f : fallbacks) {
        if (maps(*f, c))
            return f;
    }
    return nullptr;
}

} // namespace

QString requestedFamily()
{
    return QStringLiteral("Microsoft YaHei");
}

QString probeCharacters()
{
    // Degrees Celsius and degree (temperatures), infinity (the fader's end),
    // the full-width colon of the captions.
    return QStringLiteral("℃°∞：");
}

Choice choose(const QString &requested, const QList<FamilyFacts> &facts, const QString &probe)
{
    const QList<const FamilyFacts *> order = ranked(facts);
    const FamilyFacts *primary = nullptr;
    for (const FamilyFacts &f : facts) {
        if (sameFamily(f.family, requested))
            primary = &f;
    }
    if (!primary && !order.isEmpty() && order.first()->writesChinese)
        primary = order.first();

    QList<const FamilyFacts *> fallbacks;
    // Each character the primary lacks gets the best family that draws it, put
    // before any listed family that maps it to nothing visible. A character the
    // primary maps, even to an empty glyph, never reaches a fallback.
    for (const QChar c : probe) {
        if (primary && maps(*primary, c))
            continue;
        const FamilyFacts *current = resolve(primary, fallbacks, c);
        if (current && draws(*current, c))
            continue;
        const auto drawer = std::find_if(order.cbegin(), order.cend(), [&](const FamilyFacts *f) {
            return f != primary && draws(*f, c);
        });
        if (drawer == order.cend())
            continue;
        fallbacks.removeOne(*drawer);
        const int before = current ? fallbacks.indexOf(current) : -1;
        fallbacks.insert(before < 0 ? fallbacks.size() : before, *drawer);
    }

    Choice choice;
    if (primary)
        choice.primary = primary->family;
    for (const FamilyFacts *f : fallbacks)
        choice.fallbacks << f->family;
    for (const QChar c : probe) {
        const FamilyFacts *f = resolve(primary, fallbacks, c);
        if (!f || !draws(*f, c))
            choice.undrawable += c;
    }
    return choice;
}

FamilyFacts measure(const QString &family, const QString &probe)
{
    FamilyFacts facts;
    facts.family = family;
    QFont font(family);
    font.setPixelSize(kMeasurePixels);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || !sameFamily(raw.familyName(), family)) {
        facts.lacks = probe;
        return facts;
    }
    QFontDatabase db;
    facts.writesChinese = db.writingSystems(family).contains(QFontDatabase::SimplifiedChinese);
    facts.sansSerif = !db.isFixedPitch(family) && looksSans(family);
    facts.lineSpacing = (raw.ascent() + raw.descent()) / kMeasurePixels;

    const QString sample = QString::fromLatin1(kLatinSample);
    const QVector<quint32> glyphs = raw.glyphIndexesForString(sample);
    if (glyphs.size() == sample.size() && !glyphs.contains(0)) {
        double width = 0;
        for (const QPointF &advance : raw.advancesForGlyphIndexes(glyphs))
            width += advance.x();
        facts.latinWidth = width / kMeasurePixels;
    }

    for (const QChar c : probe) {
        const QVector<quint32> g = raw.glyphIndexesForString(QString(c));
        if (g.isEmpty() || g.first() == 0) {
            facts.lacks += c;
            continue;
        }
        if (!raw.pathForGlyph(g.first()).isEmpty())
            continue;
        // No outline: a bitmap-only glyph still draws something.
        const QImage alpha = raw.alphaMapForGlyph(g.first(), QRawFont::PixelAntialiasing);
        const bool indexed = alpha.format() == QImage::Format_Indexed8;
        bool inked = false;
        for (int y = 0; y < alpha.height() && !inked; ++y) {
            for (int x = 0; x < alpha.width() && !inked; ++x)
                inked = indexed ? alpha.pixelIndex(x, y) > 0 : qAlpha(alpha.pixel(x, y)) > 0;
        }
        if (!inked)
            facts.drawsEmpty += c;
    }
    return facts;
}

namespace {

Choice scanInstalled()
{
    const QString requested = requestedFamily();
    const QString probe = probeCharacters();
    QFontDatabase db;
    const QStringList families = db.families();

    QList<FamilyFacts> facts;
    QStringList others;
    const auto installed = std::find_if(families.cbegin(), families.cend(),
                                        [&](const QString &f) { return sameFamily(f, requested); });
    for (const QString &family : families) {
        const bool candidate = installed != families.cend()
                                   ? sameFamily(family, requested)
                                   : db.writingSystems(family).contains(QFontDatabase::SimplifiedChinese);
        if (candidate)
            facts << measure(family, probe);
        else
            others << family;
    }
    Choice choice = choose(requested, facts, probe);

    // Symbols that neither the primary nor the other Chinese fonts draw: look
    // through the remaining families, the usual symbol families first, only
    // while some character a fallback could still give is missing.
    for (int i = int(std::size(kSymbolFamilies)) - 1; i >= 0; --i) {
        const QString name = QString::fromUtf8(kSymbolFamilies[i]);
        const auto at = std::find_if(others.begin(), others.end(), [&](const QString &f) { return sameFamily(f, name); });
        if (at != others.end())
            others.move(int(at - others.begin()), 0);
    }
    // The primary is one of the families measured above.
    FamilyFacts primaryFacts;
    for (const FamilyFacts &f : facts) {
        if (!choice.primary.isEmpty() && f.family == choice.primary)
            primaryFacts = f;
    }
    auto stillMissing = [&]() {
        QString missing;
        for (const QChar c : choice.undrawable) {
            if (choice.primary.isEmpty() || primaryFacts.lacks.contains(c))
                missing += c;
        }
        return missing;
    };
    for (const QString &family : others) {
        const QString missing = stillMissing();
        if (missing.isEmpty())
            break;
        const FamilyFacts f = measure(family, probe);
        if (std::any_of(missing.cbegin(), missing.cend(), [&](QChar c) { return draws(f, c); })) {
            facts << f;
            choice = choose(requested, facts, probe);
        }
    }
    return choice;
}

} // namespace

Choice chooseInstalled()
{
    // The scan opens every candidate family, and the text engine keeps what it
    // opens (the font files stay mapped) for as long as the thread that opened
    // it lives. Scanning on a thread of its own lets all of it go with that
    // thread, so only the families the windows draw with are opened again.
    Choice choice;
    std::unique_ptr<QThread> scan(QThread::create([&choice] { choice = scanInstalled(); }));
    scan->start();
    scan->wait();
    return choice;
}

Choice apply()
{
    const Choice choice = chooseInstalled();
    const QString requested = requestedFamily();

    QStringList chain;
    if (!choice.primary.isEmpty())
        chain << choice.primary;
    chain << choice.fallbacks;
    QStringList names{requested};
    for (const char *alias : kAliases)
        names << QString::fromUtf8(alias);
    for (const QString &name : names) {
        QFont::removeSubstitutions(name);
        QStringList substitutes = chain;
        substitutes.removeAll(name);
        if (!substitutes.isEmpty())
            QFont::insertSubstitutions(name, substitutes);
    }
    // A Latin face that is not installed resolves to an installed face of the
    // same metrics, then to the chosen chain, never to the machine's default.
    const QStringList installed = QFontDatabase().families();
    auto isInstalled = [&](const QString &family) {
        return std::any_of(installed.cbegin(), installed.cend(),
                           [&](const QString &f) { return sameFamily(f, family); });
    };
    for (const LatinFace &face : kLatinFaces) {
        const QString name = QString::fromLatin1(face.family);
        QFont::removeSubstitutions(name);
        if (isInstalled(name))
            continue;
        QStringList substitutes;
        for (const char *const *standIn = face.standIns; *standIn; ++standIn) {
            if (isInstalled(QString::fromLatin1(*standIn))) {
                substitutes << QString::fromLatin1(*standIn);
                break;
            }
        }
        substitutes << chain;
        if (!substitutes.isEmpty())
            QFont::insertSubstitutions(name, substitutes);
    }

    if (!choice.undrawable.isEmpty())
        qWarning("Application font: no installed font draws %s", qUtf8Printable(choice.undrawable));

    QApplication::setFont(QFont(requested, requestedPointSize));
    return choice;
}

} // namespace AppFont
