// The application font: which installed family stands in for the requested one
// when it is missing, which families draw the symbols that family lacks, and,
// on this machine, that every character of the program's texts is drawn with
// a visible glyph through the application font.

#include "appfont.h"
#include "startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>
#include <QXmlStreamReader>
#include <QtTest>

using AppFont::FamilyFacts;
Q_DECLARE_METATYPE(QList<AppFont::FamilyFacts>)

namespace {

FamilyFacts family(const char *name, bool chinese, bool sans, double lineSpacing, double latinWidth,
                   const char *lacks = "", const char *drawsEmpty = "")
{
    FamilyFacts f;
    f.family = QString::fromUtf8(name);
    f.writesChinese = chinese;
    f.sansSerif = sans;
    f.lineSpacing = lineSpacing;
    f.latinWidth = latinWidth;
    f.lacks = QString::fromUtf8(lacks);
    f.drawsEmpty = QString::fromUtf8(drawsEmpty);
    return f;
}

// Measured shapes of common Linux fonts (line spacing and Latin sample width
// in ems), with the symbols they lack or draw empty.
const FamilyFacts kDejaVu = family("DejaVu Sans", false, true, 1.16, 8.5);
const FamilyFacts kZenHei = family("WenQuanYi Zen Hei", true, true, 1.33, 7.33);
const FamilyFacts kMicroHei = family("WenQuanYi Micro Hei", true, true, 1.25, 7.75, "", "℃");
const FamilyFacts kNoto = family("Noto Sans CJK SC", true, true, 1.45, 8.08);
const FamilyFacts kMing = family("AR PL UMing CN", true, false, 1.32, 7.4);
const FamilyFacts kDroidFallback = family("Droid Sans Fallback", true, true, 1.3, 0, "℃°∞");
const FamilyFacts kYaHei = family("Microsoft YaHei", true, true, 1.32, 7.4, "∞");

// Every character of the program's user texts: the catalogues' sources and
// translations and the texts of every designer form.
QString programCharacters()
{
    QStringList files;
    const QDir language(QStringLiteral(PANEL_SOURCE_DIR "/resources/language"));
    for (const QString &name : language.entryList({QStringLiteral("*.ts")}, QDir::Files))
        files << language.filePath(name);
    const QDir forms(QStringLiteral(PANEL_SOURCE_DIR "/forms"));
    for (const QString &name : forms.entryList({QStringLiteral("*.ui")}, QDir::Files))
        files << forms.filePath(name);

    QSet<QChar> seen;
    QString out;
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const QStringRef tag = xml.name();
            if (tag != QLatin1String("source") && tag != QLatin1String("translation") && tag != QLatin1String("string"))
                continue;
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            for (const QChar c : text) {
                if (!c.isSpace() && c.isPrint() && !seen.contains(c)) {
                    seen.insert(c);
                    out += c;
                }
            }
        }
    }
    return out;
}

// The characters of text that the font leaves without a visible glyph: no
// glyph at all, or one that draws nothing.
QString invisibleIn(const QFont &font, const QString &text)
{
    QString missing;
    for (const QChar c : text) {
        QTextLayout layout(QString(c), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        bool visible = false;
        bool hole = false;
        for (const QGlyphRun &run : layout.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            for (const quint32 glyph : run.glyphIndexes()) {
                hole = hole || glyph == 0;
                visible = visible || (glyph != 0 && !raw.pathForGlyph(glyph).isEmpty());
            }
        }
        if (hole || !visible)
            missing += c;
    }
    return missing;
}

} // namespace

class TestAppFont : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void installedChoice();
    void latinFaceStandsIn();
    void everyProgramCharacterIsVisible_data();
    void everyProgramCharacterIsVisible();
};

void TestAppFont::choice_data()
{
    QTest::addColumn<QList<FamilyFacts>>("installed");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QStringList>("fallbacks");
    QTest::addColumn<QString>("undrawable");

    const QString probe = AppFont::probeCharacters();
    QTest::newRow("requested family installed")
        << QList<FamilyFacts>{kDejaVu, kZenHei, kYaHei} << probe << "Microsoft YaHei"
        << QStringList{"WenQuanYi Zen Hei"} << "";
    QTest::newRow("missing: the closest Chinese sans, not the wide Latin default")
        << QList<FamilyFacts>{kDejaVu, kNoto, kZenHei} << probe << "WenQuanYi Zen Hei" << QStringList() << "";
    QTest::newRow("an empty degree sign loses against closer Latin metrics")
        << QList<FamilyFacts>{kDejaVu, kMicroHei, kNoto} << probe << "Noto Sans CJK SC" << QStringList() << "";
    QTest::newRow("a sans before a Ming design of equal metrics")
        << QList<FamilyFacts>{kMing, kNoto} << probe << "Noto Sans CJK SC" << QStringList() << "";
    QTest::newRow("a font without Latin letters ranks last")
        << QList<FamilyFacts>{kDroidFallback, kNoto} << probe << "Noto Sans CJK SC" << QStringList() << "";
    QTest::newRow("symbols the primary lacks come from a family that draws them")
        << QList<FamilyFacts>{kDejaVu, kDroidFallback} << probe << "Droid Sans Fallback"
        << QStringList{"DejaVu Sans"} << "";
    // Infinity is found first in Micro Hei; the degree sign, which Micro Hei
    // maps to nothing visible, must then come from a family tried before it.
    QTest::newRow("a fallback goes before a family that draws the symbol empty")
        << QList<FamilyFacts>{kDroidFallback, kMicroHei, kDejaVu} << QStringLiteral("∞℃") << "Droid Sans Fallback"
        << QStringList{"DejaVu Sans", "WenQuanYi Micro Hei"} << "";
    QTest::newRow("a symbol nothing draws is reported")
        << QList<FamilyFacts>{kDroidFallback, family("Latin", false, true, 1.2, 7.5, "∞")} << probe
        << "Droid Sans Fallback" << QStringList{"Latin"} << "∞";
    // A character the primary maps, even to an empty glyph, never reaches a
    // fallback; the choice says so instead of pretending.
    QTest::newRow("only an empty-glyph Chinese font: reported, not hidden")
        << QList<FamilyFacts>{kDejaVu, kMicroHei} << probe << "WenQuanYi Micro Hei" << QStringList() << "℃";
    QTest::newRow("nothing writes Chinese: no primary, symbols still found")
        << QList<FamilyFacts>{kDejaVu} << probe << "" << QStringList{"DejaVu Sans"} << "";
    QTest::newRow("nothing installed") << QList<FamilyFacts>() << probe << "" << QStringList() << probe;
}

void TestAppFont::choice()
{
    QFETCH(QList<FamilyFacts>, installed);
    QFETCH(QString, probe);
    QFETCH(QString, primary);
    QFETCH(QStringList, fallbacks);
    QFETCH(QString, undrawable);

    const AppFont::Choice choice = AppFont::choose(AppFont::requestedFamily(), installed, probe);
    QCOMPARE(choice.primary, primary);
    QCOMPARE(choice.fallbacks, fallbacks);
    QCOMPARE(choice.undrawable, undrawable);
}

void TestAppFont::installedChoice()
{
    // The machine's own answer for the unknown name is a Latin font; the
    // program's choice must write Chinese and be what the application font
    // and any font naming the requested family resolve to.
    Startup::applyApplicationFont();
    const AppFont::Choice choice = AppFont::chooseInstalled();
    const QFont app = QApplication::font();
    QCOMPARE(app.family(), AppFont::requestedFamily());
    QCOMPARE(app.pointSize(), AppFont::requestedPointSize);

    QFontDatabase db;
    const bool requestedInstalled = db.families().contains(AppFont::requestedFamily(), Qt::CaseInsensitive);
    if (!requestedInstalled) {
        QVERIFY2(!choice.primary.isEmpty(), "no installed font writes Chinese (tools/deps.sh installs them)");
        QCOMPARE(QFontInfo(app).family(), choice.primary);
        QFont bold(AppFont::requestedFamily(), 10, QFont::Bold);
        QCOMPARE(QFontInfo(bold).family(), choice.primary);
        QFont derived; // what painted widgets start from
        derived.setPointSize(7);
        QCOMPARE(QFontInfo(derived).family(), choice.primary);
    }
    // The rounded Hei the gate view's axis labels name gets the same choice.
    if (!db.families().contains(QStringLiteral("youyuan"), Qt::CaseInsensitive))
        QCOMPARE(QFontInfo(QFont(QStringLiteral("youyuan"), 8)).family(), QFontInfo(app).family());
    QVERIFY(db.writingSystems(QFontInfo(app).family()).contains(QFontDatabase::SimplifiedChinese));
    const AppFont::FamilyFacts primary = AppFont::measure(QFontInfo(app).family(), AppFont::probeCharacters());
    QVERIFY2(primary.sansSerif, qPrintable(primary.family));
    QVERIFY2(primary.latinWidth > 0, qPrintable(primary.family));
    QCOMPARE(choice.undrawable, QString());
}

// "Arial", which the copy dialog and the link editor name, resolves to an
// installed face of its metrics chosen by the program, and the Chinese texts
// of those widgets still show.
void TestAppFont::latinFaceStandsIn()
{
    Startup::applyApplicationFont();
    QFontDatabase db;
    if (db.families().contains(QStringLiteral("Arial"), Qt::CaseInsensitive))
        QSKIP("Arial is installed");
    const QFont arial(QStringLiteral("Arial"), 9);
    if (db.families().contains(QStringLiteral("Liberation Sans"), Qt::CaseInsensitive))
        QCOMPARE(QFontInfo(arial).family(), QStringLiteral("Liberation Sans"));
    else
        QCOMPARE(QFontInfo(arial).family(), QFontInfo(QApplication::font()).family());
    QVERIFY(QFont::substitutes(QStringLiteral("Arial")).contains(QFontInfo(QApplication::font()).family(),
                                                                Qt::CaseInsensitive));
    QCOMPARE(invisibleIn(arial, programCharacters()), QString());
}

void TestAppFont::everyProgramCharacterIsVisible_data()
{
    QTest::addColumn<bool>("bold");
    QTest::newRow("regular") << false;
    QTest::newRow("bold") << true;
}

void TestAppFont::everyProgramCharacterIsVisible()
{
    QFETCH(bool, bold);
    Startup::applyApplicationFont();
    const QString characters = programCharacters() + AppFont::probeCharacters();
    QVERIFY(characters.contains(QChar(0x8FDE))); // the catalogues were read: "连"
    QFont font = QApplication::font();
    font.setBold(bold);
    QCOMPARE(invisibleIn(font, characters), QString());
}

QTEST_MAIN(TestAppFont)
#include "tst_app_font.moc"
