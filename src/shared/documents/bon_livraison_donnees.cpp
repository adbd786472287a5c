/*
 * Turns an invoice into a delivery note and works out the texts and amounts that the note prints.
 * BonLivraisonDonnees::depuisFacture takes the invoice's rounded amounts and offers each line to
 * LigneLivraison::depuisFacture; a refused line with an amount joins the discount and the loyalty
 * reduction in the adjustments. avec() then applies the form's changes to a copy and leaves the
 * original as it was. montantsImprimes() passes the stored lines, adjustments and invoice total
 * through the shared rounding, so the three must be kept consistent.
 */
#include "shared/documents/bon_livraison_donnees.h"

#include "core/utils/accords.h"
#include "shared/documents/formats_pdf.h"
#include "shared/documents/montants_imprimes.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Kovalu::Shared::Documents {

std::optional<LigneLivraison> LigneLivraison::depuisFacture(const LigneDocument &v)
{
    if (v.negatif || !v.quantite || *v.quantite <= 0)
        return std::nullopt;
    LigneLivraison l;
    l.conditionnement = nonVide(v.conditionnementNom);
    l.designation = v.designation.trimmed();
    if (l.conditionnement) {
        // With the packaging "Carton", "Riz (Carton)" becomes "Riz". The size test demands some
        // text before the suffix, so that the cut cannot empty the designation.
        const QString suffixe = QStringLiteral(" (") + *l.conditionnement + QStringLiteral(")");
        if (l.designation.endsWith(suffixe) && l.designation.size() > suffixe.size())
            l.designation = l.designation.chopped(suffixe.size()).trimmed();
    }
    l.quantite = *v.quantite;
    l.unite = nonVide(v.unite);
    // A factor of 0 or less counts as 1, so one item of the level is then one base unit.
    l.facteur = v.facteur > 0 ? v.facteur : 1;
    l.prixUnitaire = v.prixUnitaire;
    l.montant = v.montant;
    return l;
}

BonLivraisonDonnees BonLivraisonDonnees::depuisFacture(const FactureDonnees &f, const QDateTime &maintenant)
{
    BonLivraisonDonnees b;
    b.numero = f.numero;
    b.date = maintenant;
    b.dateFacture = f.date;
    b.boutique = f.boutique;
    // The invoice's figures as it prints them: a line keeps its amount on the note, and a bundle
    // price, left out of the delivered lines, becomes an adjustment of the same amount.
    const MontantsImprimes imprimes = f.montantsImprimes();
    for (qsizetype i = 0; i < f.lignes.size(); ++i) {
        const LigneDocument &v = f.lignes.at(i);
        // Read by the invoice's index, not by the position in b.lignes, which falls behind as soon
        // as a line is refused. Lines of 5000, -500 and 3000, the second negative, give two
        // delivered lines and one adjustment of -500.
        const double montant = imprimes.lignes.at(std::size_t(i));
        if (auto ligne = LigneLivraison::depuisFacture(v)) {
            ligne->montant = montant;
            b.lignes.append(std::move(*ligne));
        } else if (montant != 0) {
            b.ajustements.append({v.designation.trimmed(), montant});
        }
    }
    // The invoice's adjustments are read by position, discount first and loyalty second. A
    // discount printed as 0 is dropped, while a loyalty reduction above 0 is listed even if its
    // printed amount is 0.
    if (const double remise = imprimes.ajustements.at(0); remise != 0)
        b.ajustements.append({f.libelleRemise(), remise});
    if (const double fidelite = imprimes.ajustements.at(1); f.fidelite > 0 || fidelite != 0)
        b.ajustements.append({QStringLiteral("Fidélité"), fidelite});
    b.clientNom = nonVide(f.clientNom);
    b.clientTelephone = nonVide(f.clientTelephone);
    b.totalFacture = imprimes.total;
    return b;
}

BonLivraisonDonnees BonLivraisonDonnees::avec(Changements changements) const
{
    BonLivraisonDonnees copie = *this;
    if (changements.boutique)
        copie.boutique = std::move(*changements.boutique);
    if (changements.lieuLivraison)
        copie.lieuLivraison = std::move(changements.lieuLivraison);
    if (changements.observations)
        copie.observations = std::move(changements.observations);
    if (changements.afficherPrix)
        copie.afficherPrix = *changements.afficherPrix;
    // An absent change has kept the old value, whereas a present but blank one has replaced it and
    // is cleared here; that is how the form can erase a place or a remark.
    copie.lieuLivraison = nonVide(copie.lieuLivraison);
    copie.observations = nonVide(copie.observations);
    return copie;
}

MontantsImprimes BonLivraisonDonnees::montantsImprimes() const
{
    std::vector<double> montants;
    montants.reserve(std::size_t(lignes.size()));
    for (const LigneLivraison &l : lignes)
        montants.push_back(l.montant);
    std::vector<double> autres;
    autres.reserve(std::size_t(ajustements.size()));
    for (const AjustementLivraison &a : ajustements)
        autres.push_back(a.montant);
    return Documents::montantsImprimes(montants, autres, totalFacture);
}

QString BonLivraisonDonnees::numeroAffiche() const
{
    return QStringLiteral("BL-") + numeroFacture(numero);
}

QString BonLivraisonDonnees::referenceFacture() const
{
    return QStringLiteral("Facture N° ") + numeroFacture(numero);
}

QString BonLivraisonDonnees::nomFichier() const
{
    return QStringLiteral("Bon-de-livraison-") + numeroAffiche() + QStringLiteral(".pdf");
}

QStringList BonLivraisonDonnees::colonnes() const
{
    QStringList c{QStringLiteral("N°"), QStringLiteral("Désignation"), QStringLiteral("Quantité")};
    if (afficherPrix)
        c << QStringLiteral("Prix unit.") << QStringLiteral("Montant");
    return c;
}

QString BonLivraisonDonnees::totalLivre() const
{
    struct Cumul {
        QString cle;
        QString nom;
        qint64 nombre;
    };
    // A list searched from the start keeps the order of first meeting, which a sorted map would
    // lose. With 2 "Carton", 5 "pièce" and 1 "carton", the last joins the first under the key
    // "carton" and the counts are 3 and 5.
    std::vector<Cumul> cumuls;
    for (const LigneLivraison &l : lignes) {
        const QString nom = l.conditionnement.value_or(l.unite.value_or(QStringLiteral("article")));
        const QString cle = nom.trimmed().toLower();
        auto trouve = std::find_if(cumuls.begin(), cumuls.end(), [&cle](const Cumul &c) { return c.cle == cle; });
        if (trouve != cumuls.end())
            trouve->nombre += l.quantite;
        else
            cumuls.push_back({cle, nom, l.quantite});
    }
    QStringList parties;
    for (const Cumul &c : cumuls)
        parties << QString::number(c.nombre) + u' ' + Core::pluriel(Core::enMinuscule(c.nom), c.nombre);
    return parties.join(QStringLiteral(", "));
}

} // namespace Kovalu::Shared::Documents
