// One sale as a row: its title, subtitle and state mark, the list tile and the desktop table's row.
#include "features/registre/ligne_vente.h"

#include "shared/amount_text.h"
#include "shared/desktop/colonne.h"

#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QLabel>

using namespace Kovalu;
using namespace Kovalu::Registre;
using namespace Qt::StringLiterals;
using Models::LigneVenteHistorique;
using Models::VenteHistorique;
namespace Desktop = Kovalu::Shared::Desktop;

namespace {

// A null name gives a line with no product name at all, which is how the cases below reach the
// "Article" fallback. The id is the same for each line built here, so no expectation may rest on
// it.
LigneVenteHistorique ligne(const char *nom, int quantite = 1, bool aPerte = false)
{
    return {.id = u"l"_s, .produitNom = nom ? std::optional(QString::fromUtf8(nom)) : std::nullopt,
            .quantite = quantite, .venteAPerte = aPerte};
}

} // namespace

TEST(LigneVente, TitlesSubtitlesAndMarks)
{
    struct Cas {
        const char *nom;
        VenteHistorique vente;
        QString titre;
    };
    // An order number decides the title first: order 12 holds "Riz × 2", yet its title names only
    // the number and the service. Without a number, the first line leads and the others are
    // counted as lines, not units: three lines give "Riz et 2 autres".
    const std::vector<Cas> titres{
        {"two lines", {.lignes = {ligne("Riz"), ligne("Huile")}}, u"Riz et 1 autre"_s},
        {"three lines", {.lignes = {ligne("Riz"), ligne("Huile"), ligne("Sel")}}, u"Riz et 2 autres"_s},
        {"one line of 3", {.lignes = {ligne("Riz", 3)}}, u"Riz × 3"_s},
        {"no name", {.lignes = {ligne(nullptr, 2)}}, u"Article × 2"_s},
        {"no line", {}, u"Vente"_s},
        {"delivery", {.numeroCommande = 12, .service = u"LIVRAISON"_s, .lignes = {ligne("Riz", 2)}},
         u"Commande 12 · Livraison"_s},
        {"take away", {.numeroCommande = 3, .service = u"EMPORTER"_s}, u"Commande 3 · À emporter"_s},
    };
    for (const Cas &c : titres)
        EXPECT_EQ(titreVente(c.vente), c.titre) << c.nom;

    const QDateTime midi(QDate(2026, 3, 5), QTime(12, 5));
    // The order number is what lets the articles in, since the title of an order does not name
    // them. The parts keep a fixed sequence: time, articles, customer, price label, cashier.
    EXPECT_EQ(sousTitreVente({.dateVente = midi, .clientNom = u"Awa"_s, .caissierNom = u"Yao"_s,
                              .numeroCommande = 12, .tarif = u"GROSSISTE"_s,
                              .lignes = {ligne("Riz", 2), ligne(nullptr)}},
                             false),
              u"12:05 · 2 × Riz, 1 × Article · Awa · Prix grossiste · Yao"_s);
    // Passing true puts the day before the time. Absent parts leave no separator behind.
    EXPECT_EQ(sousTitreVente({.dateVente = midi, .lignes = {ligne("Riz")}}, true), u"5 mars · 12:05"_s)
        << "no articles outside an order, no price label without a tier";
    // A tier code that is not recognised still gets a label, "Prix normal", whereas a sale without
    // a tier gets none.
    const std::vector<std::pair<QString, QString>> tarifs{{u"REVENDEUR"_s, u"Prix revendeur"_s},
                                                          {u"INCONNU"_s, u"Prix normal"_s}};
    for (const auto &[code, libelle] : tarifs)
        EXPECT_EQ(sousTitreVente({.dateVente = midi, .tarif = code}, false), u"12:05 · "_s + libelle) << code.toStdString();

    struct Marque {
        const char *nom;
        VenteHistorique vente;
        std::optional<QString> attendu;
    };
    // Several states can hold at once and a single mark is shown, so the order of the checks
    // matters: returned wins over flagged, and unsent wins over credit. One line at a loss out of
    // two is enough to extend the flagged mark.
    const std::vector<Marque> marques{
        {"returned and flagged", {.signaleProprietaire = true, .statut = u"RETOURNEE"_s}, u"Retournée"_s},
        {"unsent, credit", {.modePaiement = u"CREDIT"_s, .statut = u"EN_ATTENTE"_s}, u"À envoyer"_s},
        {"flagged at a loss", {.signaleProprietaire = true, .lignes = {ligne("Riz"), ligne("Sel", 1, true)}},
         u"À vérifier · à perte"_s},
        {"flagged", {.signaleProprietaire = true, .lignes = {ligne("Riz")}}, u"À vérifier"_s},
        {"ordinary", {.modePaiement = u"MOBILE_MONEY"_s}, std::nullopt},
    };
    for (const Marque &m : marques)
        EXPECT_EQ(marqueEtat(m.vente), m.attendu) << m.nom;

    // This sale has no state mark, so the label named "marque" falls back to the payment mode. The
    // labels are found by object name, so renaming them in the tile breaks these lookups.
    VenteTile tuile({.montantTotal = 12500, .modePaiement = u"MOBILE_MONEY"_s, .lignes = {ligne("Riz", 3)}});
    EXPECT_EQ(tuile.findChild<QLabel *>(u"marque"_s)->text(), u"Par téléphone"_s);
    EXPECT_EQ(tuile.findChild<QLabel *>(u"montant"_s)->text(), Shared::AmountText::format(12500, true));
    VenteTile rendue({.montantTotal = 500, .statut = u"RETOURNEE"_s});
    EXPECT_TRUE(rendue.findChild<QLabel *>(u"montant"_s)->font().strikeOut());

    const auto desktop = ligneVente({.numero = 42, .dateVente = midi, .montantTotal = 3000, .modePaiement = u"MIXTE"_s,
                                     .lignes = {ligne("Riz", 2), ligne(nullptr)}});
    QStringList cellules;
    // A cell shows either a tag or plain text; taking the tag's text first lets both kinds be
    // compared in one list, where the position is the column.
    for (const auto &c : desktop.cellules)
        cellules << (c.etiquette ? c.etiquette->texte : c.texte);
    EXPECT_EQ(cellules, (QStringList{u"05/03/26 12:05"_s, u"000042"_s, u"2 × Riz, 1 × Article"_s, u"—"_s, u"—"_s,
                                     u"Espèces + téléphone"_s, Desktop::Cellule::montant(3000, true).texte, QString()}));
    EXPECT_EQ(desktop.cellules.at(2).infobulle, u"2 × Riz, 1 × Article"_s) << "the cut articles read in full on hover";
    EXPECT_FALSE(desktop.cellules.at(6).barre);
    // Column 6 is the amount. With no line to list, the tooltip of column 2 takes the same "Vente"
    // as the title.
    const auto rendueBureau = ligneVente({.montantTotal = 500, .statut = u"RETOURNEE"_s});
    EXPECT_TRUE(rendueBureau.cellules.at(6).barre) << "a returned sale's amount is struck through";
    EXPECT_EQ(rendueBureau.cellules.at(2).infobulle, u"Vente"_s);
}
