// Every list that paints its products' thumbnails for speed draws what the thumbnail widget draws
// for the same product: the photo (dimmed to 40 % when greyed), or the tile in its colours with the
// icon the name calls for, the basket when it calls for none (where the copies drew initials).
#include "features/caisse/catalogue/catalogue_grid.h"
#include "features/caisse/vente_rapide/articles_vente_rapide.h"
#include "features/restaurant/widgets/choix_menu_vue.h"
#include "features/stock/inventaire_comptage.h"
#include "features/stock/screens/comptage_liste.h"
#include "features/stock/widgets/produit_card.h"
#include "features/stock/widgets/produit_ligne.h"
#include "shared/desktop/elements_liste.h"
#include "shared/desktop/tableau_bureau.h"
#include "shared/images/cache_images.h"
#include "shared/images/produit_vignette.h"
#include "support/fake_server.h"
#include "support/temp_dir.h"
#include "support/test_app.h"

#include <QBuffer>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Shared::Images::ProduitVignette;

namespace {

// Searched for by exact equality, so it has to be opaque and a colour that the places do not
// otherwise paint.
constexpr QRgb kRepere = 0xFFFF00FF; // the photo that shows where a place puts its thumbnail
constexpr QRgb kPhoto = 0xFFE07000;
constexpr QRgb kFondPage = 0xFFF7F7F5;

QByteArray png(const QImage &image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

// A flat colour survives scaling and cropping unchanged, so a place may fit the photo as it likes.
// The format has an alpha channel and fromRgba keeps it, which the wholly transparent photo needs.
QImage uni(QRgb couleur)
{
    QImage image(60, 40, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(couleur));
    return image;
}

// What one place is given: the product, its photo's address, whether it is sold out and its
// rayon's colour.
struct Entree {
    Local::LocalProduit produit;
    // Empty when the product has no photo.
    QString photo;
    std::optional<QColor> couleur;
    // Kept beside the product's stock because some places are told that it is sold out and others
    // work it out from the stock.
    bool epuise = false;
};

// One place that paints products: how it paints one, and what the thumbnail's inputs are there.
struct Lieu {
    // The flags say which inputs a place honours, and widget() withholds the others from the
    // thumbnail it draws as the reference.
    const char *nom;
    std::function<QImage(const Entree &)> peindre;
    // The key from which the tint is derived when no rayon colour applies. The places differ in
    // what they use for a product without a category.
    std::function<QString(const Local::LocalProduit &)> cleTeinte;
    qreal ratioIcone;
    bool prendCouleur;   // takes the rayon's colour
    bool griseEpuise;    // greys a sold-out product
    bool carree;         // a thumbnail of a given size, with its own corners
    // Laid over the reference when the product is sold out; 1 where the row itself is not dimmed.
    qreal opaciteEpuise; // the whole row dimmed when sold out
};

QImage surFond(QSize taille)
{
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgba(kFondPage));
    return image;
}

// Paints the model's first row without a view. The rectangle starts at 0, 0, so positions in the
// image are positions in the row.
template <typename Delegue>
QImage peindreDelegue(const Delegue &delegue, const QAbstractItemModel &modele, QSize taille)
{
    QImage image = surFond(taille);
    QPainter p(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(), taille);
    delegue.paint(&p, option, modele.index(0, 0));
    return image;
}

// The grid receives neither the photo's address nor the sold-out flag: both have to come from the
// product, through imageUrl and the stock.
QImage grille(const Entree &e)
{
    Caisse::ModeleCatalogue modele;
    Caisse::ContexteTuiles contexte;
    contexte.produits = std::make_shared<const Local::ListeProduits>(Local::ListeProduits(std::vector{e.produit}));
    contexte.generation = 1;
    // Colours are looked up by category, so the product needs one whenever a colour is given.
    if (e.couleur)
        contexte.couleurs.insert(*e.produit.categorieId, *e.couleur);
    Caisse::Tuile tuile;
    tuile.position = 0;
    // The tile carries the generation of the context above, and its position points into that
    // context's product list.
    tuile.generation = 1;
    modele.montrer({tuile}, contexte, false);
    Caisse::DelegueTuile delegue;
    return peindreDelegue(delegue, modele, {168, Caisse::hauteurTuile(168)});
}

Caisse::Article article(const Entree &e)
{
    return {.produit = e.produit, .prix = 500, .photo = e.photo, .couleur = e.couleur, .disponible = !e.epuise};
}

// One delegate draws both forms. It is told the form and the cell size before it paints, and the
// same size is used for the image.
QImage venteRapide(const Entree &e, bool liste)
{
    Caisse::ModeleArticles modele;
    modele.setRows({article(e)}, [](const Caisse::Article &a) { return a.produit.id; });
    Caisse::DelegueArticle delegue;
    delegue.setListe(liste);
    const QSize taille = liste ? QSize(420, Caisse::DelegueArticle::kHauteurLigne + Caisse::DelegueArticle::kEcartListe)
                               : QSize(164, 208);
    delegue.setCase(taille);
    return peindreDelegue(delegue, modele, taille);
}

// No rayon colour is passed on, in line with this place's entry in the table of places.
QImage menu(const Entree &e)
{
    Restaurant::ModeleMenu modele;
    modele.setRows({{.produit = e.produit, .image = e.photo, .indisponible = e.epuise}},
                   [](const Restaurant::TuileMenu &t) { return t.produit.id; });
    Restaurant::DelegueMenu delegue;
    return peindreDelegue(delegue, modele, {180, 172});
}

// Works for addresses that the test has already loaded. The callback writes to a local variable,
// so it has to run before charger returns and not later from the network. An empty address gives a
// null pixmap.
QPixmap photoEnMemoire(const QString &adresse)
{
    QPixmap photo;
    if (!adresse.isEmpty())
        Shared::Images::CacheImages::instance().charger(adresse, nullptr, [&photo](const QPixmap &px) { photo = px; });
    return photo;
}

// Keeps a pointer to the entry's product, so it must not outlive the entry. The callers use it
// within a single paint call.
Stock::ApercuProduit apercu(const Entree &e)
{
    return {.produit = &e.produit, .couleurRayon = e.couleur, .photo = e.photo};
}

QImage ligneStock(const Entree &e)
{
    QImage image = surFond({420, Stock::kHauteurProduitCard});
    QPainter p(&image);
    Stock::peindreProduitCard(p, QRectF(image.rect()), apercu(e), photoEnMemoire(e.photo), true);
    return image;
}

QImage carteStock(const Entree &e)
{
    QImage image = surFond({300, Stock::hauteurCarteProduit()});
    QPainter p(&image);
    Stock::peindreCarteProduit(p, QRectF(image.rect()), apercu(e), photoEnMemoire(e.photo));
    return image;
}

// Waits until nothing is pending, so that layout and photos are in place. The conversion matters
// for whole-image comparisons, since two QImages in different formats are unequal even with the
// same pixels.
QImage grab(QWidget &w, QSize taille)
{
    w.resize(taille);
    w.show();
    Testing::waitUntilIdle();
    return w.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage tableauStock(const Entree &e)
{
    Shared::Desktop::TableauBureau tableau(Stock::colonnesStock({}));
    Stock::ElementTableauStock element = Stock::elementProduit(e.produit);
    element.couleurRayon = e.couleur;
    element.photo = e.photo;
    tableau.setLignes({Stock::ligneProduitTableau(element)});
    return grab(tableau, {1300, 160});
}

// The rayon colour and the sold-out flag are not handed over, which is why this place neither
// takes the colour nor greys.
QImage comptage(const Entree &e)
{
    Stock::ListeProduitsComptage liste;
    liste.montrer(std::make_shared<const Stock::ListeComptage>(std::vector{e.produit}, QSet<QString>{}), {0}, {});
    return grab(liste, {420, 120});
}

// The widget drawn over `fond`, at `opacite` as the place's own painter has it.
void widget(QImage &fond, const Entree &e, const Lieu &lieu, qreal opacite)
{
    // The size comes from the background, which the caller has already cut to the thumbnail's box.
    const QSize taille = fond.size();
    // A square place passes its side as the thumbnail's size. Elsewhere the size is left out and
    // the resize below decides.
    ProduitVignette v({.nom = e.produit.nom,
                       .teinte = Shared::Images::teinteDepuis(lieu.cleTeinte(e.produit)),
                       .photo = e.photo,
                       .taille = lieu.carree ? std::optional<qreal>(taille.width()) : std::nullopt,
                       .grise = e.epuise && lieu.griseEpuise,
                       .ratioIcone = lieu.ratioIcone,
                       .couleurRayon = lieu.prendCouleur ? e.couleur : std::nullopt});
    v.resize(taille);
    QPainter p(&fond);
    p.setOpacity(opacite);
    // Empty flags leave out the window background and the children, so what lies under the
    // thumbnail stays visible wherever it is transparent.
    v.render(&p, QPoint(), QRegion(), QWidget::RenderFlags());
}

// The box of the marker photo's pixels.
QRect zoneRepere(const QImage &image)
{
    // Grows to the smallest rectangle around all exact matches. Blended pixels at rounded corners
    // do not match, but the straight edges still give the full box. It stays empty when the marker
    // is not painted.
    QRect zone;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == kRepere)
                zone |= QRect(x, y, 1, 1);
    return zone;
}

// The largest difference on one channel, alpha left out: (10, 20, 30) against (12, 20, 25) gives
// 5.
int ecart(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

// For each place, the marker photo first shows where the thumbnail goes. Each case is then painted
// there and compared with the widget laid over the same place's own background.
TEST(VignettesPeintes, EveryPlacePaintsWhatTheWidgetDraws)
{
    Testing::TempDir dossier;
    auto &cache = Shared::Images::CacheImages::instance();
    // The cache is shared by the whole process, so it is pointed at a temporary folder before
    // anything is loaded.
    cache.setDossier(dossier.filePath("cache"));
    Testing::FakeServer serveur;
    const QHash<QString, QImage> images = {{u"/repere.png"_s, uni(kRepere)},
                                           {u"/photo.png"_s, uni(kPhoto)},
                                           {u"/vide.png"_s, uni(0x00000000)}};
    for (auto it = images.cbegin(); it != images.cend(); ++it) {
        const QByteArray octets = png(*it);
        // The bytes are captured by value because the handler is called long after this turn of
        // the loop.
        serveur.on("GET", it.key(), [octets](const Testing::FakeServer::Request &) {
            return Testing::FakeServer::text(200, octets, "image/png");
        });
    }
    auto adresse = [&serveur](const char *chemin) { return serveur.url(chemin).toString(); };
    // Loads the three photos before any painting. The painters run once and do not wait, so a
    // photo still on its way would be missing from the result.
    for (const char *chemin : {"/repere.png", "/photo.png", "/vide.png"}) {
        std::optional<QPixmap> recue;
        QObject contexte;
        cache.charger(adresse(chemin), &contexte, [&recue](const QPixmap &px) { recue = px; });
        ASSERT_TRUE(Testing::waitUntil([&] { return recue.has_value(); })) << chemin;
    }

    const auto categorie = [](const Local::LocalProduit &p) { return p.categorieId.value_or(QString()); };
    // Falls back on the product's id where the other key is empty. The products built below have a
    // category, so both keys give "rayon-3" here.
    const auto categorieOuId = [](const Local::LocalProduit &p) { return p.categorieId.value_or(p.id); };
    // A new place needs a row here whose flags match what it really does: a wrong flag makes the
    // reference differ from the painting.
    const Lieu lieux[] = {
        {"checkout grid", grille, categorie, 0.42, true, true, false, 1},
        {"quick sale tile", [](const Entree &e) { return venteRapide(e, false); }, categorieOuId, 0.36, true, true, false, 0.55},
        {"quick sale row", [](const Entree &e) { return venteRapide(e, true); }, categorieOuId, 0.45, true, true, true, 0.55},
        {"menu choice", menu, categorie, 0.5, false, true, false, 1},
        {"stock row", ligneStock, categorie, 0.5, true, true, true, 1},
        {"stock card", carteStock, categorie, 0.5, true, true, true, 1},
        {"stock table", tableauStock, categorie, 0.5, true, true, true, 1},
        {"counting list", comptage, categorieOuId, 0.5, false, false, true, 1},
    };
    struct Cas {
        const char *nom;
        const char *produit;
        const char *photo; // empty: none
        bool epuise;
        bool couleur;
    };
    // The first case also serves to locate the thumbnail, so it has to stay in stock: greying
    // would change the marker's colour.
    const Cas cas[] = {
        {"photo", "Coca 33 cl", "/photo.png", false, false},
        {"greyed photo at 40 %", "Coca 33 cl", "/photo.png", true, false},
        {"icon on the tint", "Coca 33 cl", "", false, false},
        {"no keyword: the basket, no initials", "Objet mystère", "", false, false},
        {"rayon colour", "Riz parfumé", "", false, true},
        {"greyed over the rayon colour", "Riz parfumé", "", true, true},
    };
    // Takes the photo apart from the case, so that the same product can be painted with its own
    // photo, the marker or the transparent one.
    auto entree = [&](const Cas &c, const char *photo) {
        Entree e;
        e.produit.id = u"p1"_s;
        e.produit.boutiqueId = u"b1"_s;
        e.produit.categorieId = u"rayon-3"_s;
        e.produit.nom = QString::fromUtf8(c.produit);
        e.produit.prixVenteSuggere = 500;
        // Zero stock on a tracked product is the product's side of being sold out; the flag set
        // below must agree with it.
        e.produit.stockActuel = c.epuise ? 0 : 12;
        e.produit.stockAlerte = 2;
        e.produit.suiviStock = true;
        e.photo = *photo ? adresse(photo) : QString();
        // Same address as the entry's photo, so places that read the product and places that are
        // handed the address show the same picture.
        e.produit.imageUrl = e.photo.isEmpty() ? std::nullopt : std::optional(e.photo);
        e.epuise = c.epuise;
        if (c.couleur)
            e.couleur = QColor(0x9C3150);
        return e;
    };
    for (const Lieu &lieu : lieux) {
        const QRect zone = zoneRepere(lieu.peindre(entree(cas[0], "/repere.png")));
        // With an empty box the pixel loops would not run at all and the place would pass without
        // being compared.
        ASSERT_FALSE(zone.isEmpty()) << lieu.nom;
        for (const Cas &c : cas) {
            const Entree e = entree(c, c.photo);
            const QImage peint = lieu.peindre(e);
            // The expected pixels: the widget laid over what the place has under its thumbnail
            // (a transparent photo shows it), at the place's opacity.
            QImage attendu = lieu.peindre(entree(c, "/vide.png")).copy(zone);
            // The background was painted by the place in the same sold-out state, so it already
            // has its own dimming; the opacity here is for the thumbnail alone.
            widget(attendu, e, lieu, e.epuise ? lieu.opaciteEpuise : 1.0);
            // The upper part, clear of the corners and of the marks laid over the lower one. A
            // dimmed row lays the tile and its icon one after the other at 55 %, which rounds a few
            // units away from the whole thumbnail laid at once; a photo at 45 % instead of 40 % is
            // 7 away.
            int differents = 0;
            // The worst difference serves the failure message; the verdict rests on the number of
            // pixels over the limit.
            int pire = 0;
            const int marge = lieu.carree ? 4 : 12;
            // A box 100 px high is compared on rows 0 to 44.
            for (int y = 0; y < zone.height() * 45 / 100; ++y) {
                for (int x = marge; x < zone.width() - marge; ++x) {
                    // Matters for the square places, whose margin is 4: in their top 4 rows the
                    // first and last 12 px are skipped as well, since the rounded corners reach
                    // there. With a margin of 12 the loop has already left those columns out.
                    if (y < marge && (x < 12 || x >= zone.width() - 12))
                        continue;
                    // The reference was cut to the thumbnail's box and starts at 0, 0, while the
                    // painted image is the whole place, hence the shift.
                    const int d = ecart(peint.pixel(zone.x() + x, zone.y() + y), attendu.pixel(x, y));
                    // Up to 4 units count as rounding, which is below the 7 that separate the
                    // nearest wrong dimming from the right one.
                    differents += d > 4;
                    pire = std::max(pire, d);
                }
            }
            EXPECT_EQ(differents, 0) << lieu.nom << ", " << c.nom << ": up to " << pire << " apart";
        }
    }
}

TEST(VignettesPeintes, KitElementsAndThePaintedStockListDrawAlike)
{
    // The group header and a card's frame, mark, title and thumbnail, as the stock list paints them
    // and as the kit's widgets draw them.
    Shared::Desktop::EnTeteGroupe entete(u"Boissons › Jus"_s, 12, false, {});
    const QImage widgetEntete = grab(entete, {400, Shared::Desktop::kHauteurEnTeteGroupe});
    // Not filled beforehand, so the comparison also requires the painter to cover the whole
    // rectangle.
    QImage peintEntete(widgetEntete.size(), QImage::Format_ARGB32_Premultiplied);
    {
        // The block ends the painter before the image is compared.
        QPainter p(&peintEntete);
        Shared::Desktop::peindreEnTeteGroupe(p, QRectF(peintEntete.rect()), u"Boissons › Jus"_s, 12, false);
    }
    // Exact equality, with no tolerance: the widget and the painter have to produce the same
    // pixels.
    EXPECT_EQ(peintEntete, widgetEntete);

    // The desktop table's narrow list and cards have the same group header as their group rows.
    using Shared::Desktop::FormeTableau;
    for (const auto &[forme, taille] : {std::pair(FormeTableau::listeEtroite, QSize(400, Shared::Desktop::TableauBureau::kHauteurListe)),
                                        std::pair(FormeTableau::cartes, QSize(300, 180))}) {
        for (const bool ouvert : {false, true}) {
            const QString titre = u"Boissons › Jus"_s;
            const QList<Shared::Desktop::Colonne> colonnes = Stock::colonnesStock({});
            Shared::Desktop::TableauBureau tableau(colonnes);
            tableau.setForme(forme);
            tableau.setLignes({Shared::Desktop::LigneTableau::groupe(titre, 12, ouvert, {}, int(colonnes.size()))});
            // Goes through the table's own delegate and model, so the form set above decides how
            // the group row is drawn.
            const QImage peint = peindreDelegue(*tableau.vue()->itemDelegate(), *tableau.vue()->model(), taille);
            // The header keeps its own height; the row, as tall as its neighbours, centres it.
            Shared::Desktop::EnTeteGroupe modele(titre, 12, ouvert, {});
            const QImage attendu = grab(modele, {taille.width(), Shared::Desktop::kHauteurEnTeteGroupe});
            // Cuts the centred band out of the row. In a card 180 px high, a header of 40 would
            // start at (180 - 40) / 2 = 70.
            EXPECT_EQ(peint.copy(0, (taille.height() - attendu.height()) / 2, attendu.width(), attendu.height()), attendu)
                << (forme == FormeTableau::cartes ? "cards" : "narrow list") << (ouvert ? ", open" : ", closed");
        }
    }

    Local::LocalProduit produit;
    produit.id = u"p"_s;
    // Long on purpose, so that the way a title is broken or shortened is compared too.
    produit.nom = u"Bière Flag 65 cl, la grande bouteille consignée"_s;
    produit.prixVenteSuggere = 700;
    // Tracked with nothing left, which makes the painter grey the thumbnail as the widget below is
    // told to with .grise.
    produit.stockActuel = 0;
    produit.suiviStock = true;
    // Three states: no value means that the card has no mark at all, which is different from an
    // unticked one.
    for (const std::optional<bool> coche : {std::optional<bool>(), std::optional(false), std::optional(true)}) {
        auto *pied = new QWidget;
        // An empty foot of the list's height, so that the title and the thumbnail get the same
        // room in both versions.
        pied->setFixedHeight(int(Stock::kHauteurPiedCarte));
        Shared::Desktop::CarteKanban carte({.titre = produit.nom,
                                            .coche = coche,
                                            .vignette = new ProduitVignette({.nom = produit.nom,
                                                                             .taille = Stock::kVignetteCarte,
                                                                             .grise = true,
                                                                             .ratioIcone = 0.5}),
                                            .pied = pied});
        QImage attendu = surFond({300, Stock::hauteurCarteProduit()});
        {
            QPainter p(&attendu);
            carte.resize(attendu.size());
            // Draws the children but not the window background, so the page colour put down by
            // surFond shows around the card as it does on the painted side.
            carte.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        QImage peint = surFond(attendu.size());
        {
            QPainter p(&peint);
            // The tick state goes through unchanged, and the empty pixmap matches a widget that
            // was given no photo.
            Stock::ApercuProduit a{.produit = &produit, .choisi = coche};
            Stock::peindreCarteProduit(p, QRectF(peint.rect()), a, {});
        }
        // Above the foot, which holds the amount and the tag in the list.
        const int haut = attendu.height() - 10 - int(Stock::kHauteurPiedCarte);
        EXPECT_EQ(peint.copy(0, 0, peint.width(), haut), attendu.copy(0, 0, attendu.width(), haut))
            << (coche ? (*coche ? "ticked" : "unticked") : "no mark");
    }
}
