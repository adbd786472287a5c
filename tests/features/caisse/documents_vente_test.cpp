// Every document of one sale with half francs and cents in its lines: the thermal ticket, the
// on-screen ticket, the roll PDF, the WhatsApp text, the invoice and the priced delivery note. Each
// prints its lines in whole francs that add up to the total it prints, and all of them print the
// same amount for a line.
#include "features/caisse/noyau/montants_paiement.h"
#include "features/caisse/recu/recu_pieces.h"
#include "features/caisse/recu/recu_vente.h"
#include "features/caisse/recu/ticket_thermique.h"
#include "recu_fixture.h"
#include "shared/documents/bon_livraison_pdf.h"
#include "shared/documents/facture_pdf.h"
#include "support/pdf_outils.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>

#include <map>
#include <optional>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Kovalu::Testing;
using namespace Kovalu::Testing::Caisse;
using namespace Qt::StringLiterals;

namespace {

PanierItem article(const char *nom, double prix, int quantite, double remise = 0)
{
    return {.produitId = QString::fromUtf8(nom), .nom = QString::fromUtf8(nom), .prixUnitaire = prix, .quantite = quantite,
            .remise = remise};
}

PanierItem dansLeLot(PanierItem ligne, double prixDuLot)
{
    ligne.lotId = u"l1"_s;
    ligne.lotNom = u"Duo"_s;
    ligne.lotPrixTotal = prixDuLot;
    return ligne;
}

// The sale as the till records it: its money worked out from the cart, paid in cash.
VenteResume vente(QList<PanierItem> lignes, double remiseGlobale, double recompense)
{
    VenteResume v = venteSimple();
    v.lignes = lignes;
    v.poserMontants(montantsVente(std::span<const PanierItem>(lignes.cbegin(), lignes.cend()), remiseGlobale, recompense, 0,
                                  Reglement{}));
    v.montantRecu = 0;
    return v;
}

// A printed figure: the last amount of a row ("Pagne … 1 063 F", "-160 F", "−500 F"), in francs.
std::optional<qint64> montantFinal(QString ligne)
{
    ligne.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ').remove(u'*');
    // The roll PDF's text may lose the space before "F" on a narrow row.
    static const QRegularExpression montant(u"(?:^|\\s)([-\u2212]?)(\\d{1,3}(?: \\d{3})*) ?F$"_s);
    const auto trouve = montant.match(ligne.trimmed());
    if (!trouve.hasMatch())
        return std::nullopt;
    const qint64 valeur = trouve.captured(2).remove(u' ').toLongLong();
    return trouve.captured(1).isEmpty() ? valeur : -valeur;
}

// The figure a document prints for `libelle`: on its row, or on the row under it when the row is
// the label alone (the thermal ticket's lines print their amount under their name).
std::optional<qint64> figure(const QStringList &lignes, const QString &libelle)
{
    const QRegularExpression motif(u"(^|[^\\w])"_s + QRegularExpression::escape(libelle) + u"($|[^\\w])"_s);
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        if (!motif.match(lignes.at(i)).hasMatch())
            continue;
        if (const auto m = montantFinal(lignes.at(i)))
            return m;
        return i + 1 < lignes.size() ? montantFinal(lignes.at(i + 1)) : std::nullopt;
    }
    return std::nullopt;
}

QStringList rangeesEcran(const VenteResume &v)
{
    std::unique_ptr<QWidget> apercu(Internal::apercuTicket(v));
    QStringList lignes;
    for (QWidget *bloc : apercu->findChildren<QWidget *>()) {
        if (bloc->objectName() == u"ligneArticle"_s)
            lignes << bloc->findChild<QLabel *>(u"designation"_s)->text() + u"  "_s
                          + bloc->findChild<QLabel *>(u"montant"_s)->text();
        else if (bloc->objectName().startsWith(u"ligne:"_s))
            lignes << bloc->objectName().mid(6) + u"  "_s + bloc->findChildren<QLabel *>().constLast()->text();
    }
    return lignes;
}

} // namespace

TEST(DocumentsDeVente, EveryDocumentPrintsTheSameLinesAndTheyAddUpToItsTotal)
{
    struct Cas {
        const char *nom;
        QList<PanierItem> lignes;
        double remise;
        double fidelite;
        std::vector<qint64> montants; // the lines as every document prints them
    };
    const std::vector<Cas> cas{
        {"trois lignes à 1 062,50",
         {article("Pagne", 1250, 1, 15), article("Savon", 1250, 1, 15), article("Huile", 1250, 1, 15)}, 0, 0,
         {1063, 1062, 1063}},
        {"et 5 % de remise",
         {article("Pagne", 1250, 1, 15), article("Savon", 1250, 1, 15), article("Huile", 1250, 1, 15)}, 5, 0,
         {1063, 1062, 1063}},
        {"remise et fidélité",
         {article("Pagne", 1250, 1, 15), article("Savon", 1250, 3, 15), article("Huile", 1001, 1, 50)}, 10, 500,
         {1063, 3187, 501}},
        {"un prix groupé entre deux demi-francs",
         {article("Pagne", 1250, 1, 15), dansLeLot(article("Savon", 667, 1, 50), 600), dansLeLot(article("Huile", 667, 1, 50), 600),
          article("Sucre", 1250, 1, 15)},
         0, 0, {1063, 333, 334, -67, 1062}},
        {"des centimes", {article("Tissu", 333.33, 3), article("Pagne", 1250.5, 1), article("Savon", 0.5, 1)}, 0, 0,
         {1000, 1250, 1}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const VenteResume v = vente(c.lignes, c.remise, c.fidelite);
        const Shared::Documents::FactureDonnees facture = factureDeVente(v, 42);
        std::vector<QString> libelles;
        for (const LigneTicketVue &l : lignesDuTicket(v.lignes))
            libelles.push_back(l.libelle);
        ASSERT_EQ(libelles.size(), c.montants.size());

        QStringList thermique;
        for (const auto &l : lignesTicketThermique(v))
            thermique << l.texte;
        const auto lignesPdf = [](const QByteArray &pdf) { return texteDuPdf(pdf).split(u'\n'); };
        const std::map<std::string, std::pair<QStringList, QString>> documents{
            {"ticket thermique", {thermique, u"TOTAL"_s}},
            {"ticket à l'écran", {rangeesEcran(v), u"TOTAL"_s}},
            {"ticket PDF", {lignesPdf(await(genererTicketPdf(v))), u"TOTAL"_s}},
            {"WhatsApp", {texteTicketWhatsApp(v).split(u'\n'), u"TOTAL"_s}},
            {"facture", {lignesPdf(await(Shared::Documents::genererFacturePdf(facture))), u"TOTAL À PAYER"_s}},
            {"bon de livraison",
             {lignesPdf(await(Shared::Documents::genererBonLivraisonPdf(
                  Shared::Documents::BonLivraisonDonnees::depuisFacture(facture, v.date).avec({.afficherPrix = true})))),
              u"Total de la facture"_s}},
        };
        for (const auto &[nom, document] : documents) {
            SCOPED_TRACE(nom);
            const auto &[lignes, libelleTotal] = document;
            qint64 somme = 0;
            for (std::size_t i = 0; i < libelles.size(); ++i) {
                const auto montant = figure(lignes, libelles[i]);
                EXPECT_EQ(montant, c.montants[i]) << libelles[i].toStdString() << "\n" << lignes.join(u'\n').toStdString();
                somme += montant.value_or(0);
            }
            for (const QString &deduction : {v.libelleRemiseGlobale(), u"Fidélité"_s})
                somme += figure(lignes, deduction).value_or(0);
            EXPECT_EQ(figure(lignes, libelleTotal), qint64(v.total)) << lignes.join(u'\n').toStdString();
            EXPECT_EQ(somme, qint64(v.total)) << lignes.join(u'\n').toStdString();
        }
    }
}
