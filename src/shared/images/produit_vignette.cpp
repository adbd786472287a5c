/*
 * Draws a product's square picture, either its photo cropped to cover the tile or an icon on a
 * coloured background. The name is reduced to space-delimited words, which are tested against an
 * ordered keyword table; the first group that matches gives the icon, and whether one matched also
 * decides if the tint counts. The drawing works on a caller's painter, and the widget paints
 * through it too, with the pixmap its constructor requested from the image cache. The tint of a
 * text and the initials of a name are worked out here as well, independently of the icons.
 */
#include "shared/images/produit_vignette.h"

#include "core/utils/texte.h"
#include "shared/images/cache_images.h"
#include "shared/theme/couleurs_rayons.h"
#include "shared/theme/fonts.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace Kovalu::Shared::Images {

namespace {

struct Groupe {
    std::initializer_list<const char *> motsCles;
    char16_t icone;
};

// Keywords already in the folded form; a space separates the words of a many-word keyword.
const std::array<Groupe, 12> &groupes()
{
    // The order of the groups settles conflicts: "Jus de tomate" holds both "jus" and "tomate" and
    // gets the drink icon, because that group comes first. A new keyword must use only a-z, 0-9
    // and single spaces, since the names it is compared with contain nothing else.
    static const std::array<Groupe, 12> kGroupes = {{
        {{"telephone", "iphone", "samsung", "tecno", "itel", "infinix", "redmi", "smartphone"}, Icones::portableBis},
        {{"chargeur", "ecouteur", "cable", "batterie", "power bank", "cle usb", "carte memoire"}, Icones::cable},
        {{"biere", "flag", "castel", "eau", "jus", "soda", "coca", "fanta", "boisson", "vin", "bissap", "gnamakoudji",
          "lait"},
         Icones::boisson},
        {{"riz", "attieke", "mais", "farine", "sucre", "sel", "pate", "spaghetti", "macaroni", "haricot", "igname",
          "manioc", "banane", "pain"},
         Icones::bolRiz},
        {{"huile", "tomate", "cube", "maggi", "jumbo", "sardine", "conserve", "piment", "oignon", "ail", "epice"}, Icones::marmite},
        {{"biscuit", "bonbon", "chocolat", "gateau", "chips"}, Icones::biscuit},
        {{"savon", "detergent", "omo", "eponge", "javel", "balai", "insecticide", "sac poubelle", "serpillere"}, Icones::savon},
        {{"creme", "lotion", "parfum", "pommade", "shampo", "meche", "perruque", "maquillage", "vernis", "dentifrice",
          "brosse a dent"},
         Icones::beaute},
        {{"pagne", "robe", "chemise", "pantalon", "tee shirt", "t shirt", "jupe", "boubou", "chaussure", "sandale",
          "basket", "sac a main"},
         Icones::vetement},
        {{"ciment", "clou", "vis", "tole", "fer", "peinture", "tuyau", "robinet", "marteau", "cadenas", "fil electrique",
          "ampoule"},
         Icones::quincaillerie},
        {{"cahier", "stylo", "crayon", "livre", "papier"}, Icones::cahier},
        {{"medicament", "paracetamol", "pansement"}, Icones::medicament},
    }};
    return kGroupes;
}

// " mot mot " : folded, every run of other characters than a-z and 0-9 made one space.
QString motsDuNom(const QString &nom)
{
    const QString plie = Core::normaliserTexte(nom);
    // The space at each end lets a search for a space followed by a keyword find the first word,
    // and a whole-word search find the last. "Coca-Cola 33cl" becomes " coca cola 33cl ".
    QString mots = QStringLiteral(" ");
    for (QChar c : plie) {
        const bool garde = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (garde)
            mots.append(c);
        else if (!mots.endsWith(u' '))
            mots.append(u' ');
    }
    if (!mots.endsWith(u' '))
        mots.append(u' ');
    return mots;
}

// Expects `mots` as motsDuNom builds it. A one-word keyword matches the beginning of a word, so
// "biscuit" also finds "biscuits"; a keyword of several words, or one from the list below, must
// match whole words. Without the list, "vin" would claim "vinaigre" and "fer" would claim
// "fermeture".
bool correspond(const QString &mots, const QString &motCle)
{
    static const QStringList kMotsEntiers = {QStringLiteral("vin"), QStringLiteral("vis"), QStringLiteral("fer")};
    if (motCle.contains(u' ') || kMotsEntiers.contains(motCle))
        return mots.contains(u' ' + motCle + u' ');
    return mots.contains(u' ' + motCle);
}

// Background, then icon colour, as opaque ARGB. The six entries go with the modulo 6 in
// teinteDepuis and couleursPour, so adding or removing one means changing both.
constexpr std::array<std::pair<QRgb, QRgb>, 6> kTeintes = {{
    {0xFFE3F1E5, 0xFF1B6B2F},
    {0xFFFFF3DC, 0xFF9A5B00},
    {0xFFF2E7DD, 0xFF7A4A21},
    {0xFFE6EEF8, 0xFF1F5FA8},
    {0xFFF5E6EA, 0xFF9C3150},
    {0xFFECEBE6, 0xFF5B544C},
}};

// Words that give no initial, compared in lower case. "l" and "d" are listed because
// initialesProduit splits at apostrophes, which leaves them as words of their own.
bool estPetitMot(const QString &mot)
{
    static const QStringList kPetitsMots = {"de", "du", "des", "la", "le", "les", "l", "d", "en",
                                            "au", "aux", "et", "a", "à", "pour", "avec", "sans"};
    return kPetitsMots.contains(mot.toLower());
}

// The word must not be empty, since its first character is read unchecked. The second range takes
// in accented capitals, so "Épicerie" gives an initial while "33cl" does not.
bool commenceParUneLettre(const QString &mot)
{
    const char16_t c = mot.at(0).unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0x00C0 && c <= 0x00FF);
}

} // namespace

int teinteDepuis(const QString &texte)
{
    // Unsigned, so a very long text wraps around and the remainder still falls in 0..5. "AB" sums
    // to 65 + 66 = 131, which gives 5.
    unsigned somme = 0;
    for (QChar c : texte)
        somme += c.unicode();
    return int(somme % 6);
}

QString initialesProduit(const QString &nom)
{
    // Walks the words (split at spaces and apostrophes) only up to the second one kept: a long
    // table asks for the initials of thousands of names at once.
    const auto separe = [](QChar c) { return c.isSpace() || c == u'\''; };
    QString initiales;
    int retenus = 0;
    const qsizetype n = nom.size();
    for (qsizetype i = 0; i < n && retenus < 2;) {
        while (i < n && separe(nom[i]))
            ++i;
        const qsizetype debut = i;
        while (i < n && !separe(nom[i]))
            ++i;
        // Only separators were left at the end of the name, so there is no word to examine.
        if (i == debut)
            continue;
        const QString mot = nom.mid(debut, i - debut);
        if (commenceParUneLettre(mot) && !estPetitMot(mot)) {
            initiales += mot.left(1).toUpper();
            ++retenus;
        }
    }
    if (!initiales.isEmpty())
        return initiales;
    if (nom.isEmpty())
        return QStringLiteral("?");
    // No word qualified, as in "225/45": the first character stands in, here "2".
    return nom.left(1).toUpper();
}

std::optional<char16_t> iconeProduit(const QString &nom)
{
    const QString mots = motsDuNom(nom);
    for (const Groupe &groupe : groupes()) {
        for (const char *motCle : groupe.motsCles) {
            if (correspond(mots, QLatin1String(motCle)))
                return groupe.icone;
        }
    }
    return std::nullopt;
}

namespace {

// `avecIcone`: the name calls for an icon (the tint is used only then).
CouleursVignette couleursPour(bool avecIcone, int teinte, bool grise, const std::optional<QColor> &couleurRayon)
{
    if (grise)
        return {QColor(0xF0EFEB), QColor(0x958B82)};
    if (couleurRayon)
        return {Theme::fondRayon(*couleurRayon), *couleurRayon};
    // The double modulo brings any integer into 0..5, because % keeps the sign of its left
    // operand: -1 stays -1, then becomes 5.
    const int index = avecIcone ? ((teinte % 6) + 6) % 6 : 0;
    return {QColor::fromRgba(kTeintes[index].first), QColor::fromRgba(kTeintes[index].second)};
}

} // namespace

CouleursVignette couleursVignette(const QString &nom, int teinte, bool grise, const std::optional<QColor> &couleurRayon)
{
    return couleursPour(iconeProduit(nom).has_value(), teinte, grise, couleurRayon);
}

void peindreVignette(QPainter &p, const QRectF &zone, qreal arrondi, const Vignette &v, const QPixmap &photo)
{
    // The clip, opacity, font and pen set below must not leak into the caller's painter, so both
    // ways out restore it.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (arrondi > 0) {
        QPainterPath forme;
        forme.addRoundedRect(zone, arrondi, arrondi);
        p.setClipPath(forme, Qt::IntersectClip);
    }
    if (!photo.isNull()) {
        // Cover: scale to fill the tile, crop what sticks out, never stretch.
        const QSizeF source = photo.deviceIndependentSize();
        // The larger of the two scales leaves no part of the tile bare. For a 200 × 100 photo in a
        // 56 × 56 tile they are 0.28 and 0.56; with 0.56 the visible part is 100 × 100 and starts
        // 50 from the left.
        const qreal echelle = std::max(zone.width() / source.width(), zone.height() / source.height());
        const QSizeF vue(zone.width() / echelle, zone.height() / echelle);
        // drawPixmap takes its source rectangle in the pixmap's real pixels, whereas the sizes
        // above are device-independent, hence the factor.
        const qreal dpr = photo.devicePixelRatio();
        const QRectF coupe((source.width() - vue.width()) / 2 * dpr, (source.height() - vue.height()) / 2 * dpr,
                           vue.width() * dpr, vue.height() * dpr);
        // Multiplied rather than replaced, so an opacity the caller has already set still counts.
        if (v.grise)
            p.setOpacity(p.opacity() * 0.4);
        p.drawPixmap(zone, photo, coupe);
        p.restore();
        return;
    }
    // The name's words are read once: a long list paints many tiles a frame.
    const std::optional<char16_t> icone = iconeProduit(v.nom);
    const CouleursVignette c = couleursPour(icone.has_value(), v.teinte, v.grise, v.couleurRayon);
    p.fillRect(zone, c.fond);
    p.setFont(Theme::iconFont(std::min(zone.width(), zone.height()) * v.ratioIcone));
    p.setPen(c.icone);
    p.drawText(zone, Qt::AlignCenter, QString(QChar(icone.value_or(kIconePanier))));
    p.restore();
}

ProduitVignette::ProduitVignette(Options options, QWidget *parent) : QWidget(parent), _options(std::move(options))
{
    if (_options.taille)
        setFixedSize(qRound(*_options.taille), qRound(*_options.taille));
    if (!_options.photo.isEmpty()) {
        // Becomes null if the widget is destroyed before the photo arrives, and the result is then
        // dropped. Until the callback runs, `_photo` is null and the icon tile is painted.
        QPointer<ProduitVignette> moi(this);
        CacheImages::instance().charger(_options.photo, this, [moi](const QPixmap &image) {
            if (moi) {
                moi->_photo = image;
                moi->update();
            }
        });
    }
}

char16_t ProduitVignette::icone() const
{
    return iconeProduit(_options.nom).value_or(kIconePanier);
}

CouleursVignette ProduitVignette::couleurs() const
{
    return couleursVignette(_options.nom, _options.teinte, _options.grise, _options.couleurRayon);
}

QSize ProduitVignette::sizeHint() const
{
    // Without a given size the widget is not fixed, and 56 is only a hint to the layout.
    const int cote = _options.taille ? qRound(*_options.taille) : 56;
    return {cote, cote};
}

void ProduitVignette::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const Options &o = _options;
    peindreVignette(p, rect(), o.taille ? kArrondiVignette : 0,
                    {.nom = o.nom, .teinte = o.teinte, .grise = o.grise, .ratioIcone = o.ratioIcone, .couleurRayon = o.couleurRayon},
                    _photo);
}

} // namespace Kovalu::Shared::Images

#include "moc_produit_vignette.cpp"
