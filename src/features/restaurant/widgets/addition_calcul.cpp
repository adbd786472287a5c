/*
 * Works out what one share of a bill costs and the texts shown or recorded with it, without
 * keeping any state. montantPart picks the calculation for the chosen mode and holds the result
 * within the remainder; the pay button's label goes through it too, so the text follows the same
 * limits. Choosing by item relies on lignesAPayer to tell when the whole remainder is being paid.
 * Typed amounts go through one parser that turns unreadable text into 0, and the discount and cash
 * checks build on that.
 */
#include "features/restaurant/widgets/addition.h"

#include "data/models/modes_paiement.h"
#include "shared/amount_text.h"
#include "shared/modes_paiement.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace {

// A typed number; anything else, an empty text too, is 0. A comma is read as the decimal point.
double nombre(const QString &texte)
{
    bool ok = false;
    const double valeur = QString(texte).trimmed().replace(u',', u'.').toDouble(&ok);
    return ok && std::isfinite(valeur) ? valeur : 0.0;
}

int choisi(const QHash<QString, int> &quantites, const QString &ligneId)
{
    return quantites.value(ligneId, 0);
}

} // namespace

std::vector<Local::LocalLigneCommande> lignesAPayer(const CommandeAvecLignes &commande)
{
    std::vector<Local::LocalLigneCommande> lignes;
    for (const auto &ligne : commande.actives())
        if (!ligne.offert && resteAPayer(ligne) >= 1)
            lignes.push_back(ligne);
    return lignes;
}

double montantPartParArticle(const CommandeAvecLignes &commande, const QHash<QString, int> &quantites)
{
    const auto payables = lignesAPayer(commande);
    // all_of is true on an empty list, so without the first test a bill with no payable line would
    // count as fully chosen and return the remainder.
    const bool toutLeReste = !payables.empty() && std::all_of(payables.begin(), payables.end(), [&](const auto &ligne) {
        return choisi(quantites, ligne.id) >= resteAPayer(ligne);
    });
    if (toutLeReste)
        return commande.reste();
    double somme = 0;
    for (const auto &ligne : commande.actives())
        if (!ligne.offert)
            somme += ligne.prixUnitaire * choisi(quantites, ligne.id);
    // Two units at 2500 and one at 1000 make 6000; a 10 % discount leaves 6000 × 0.9 = 5400,
    // rounded to a whole amount.
    return std::round(somme * (1 - commande.remisePct() / 100));
}

double montantPart(const CommandeAvecLignes &commande, const ChoixPartage &choix)
{
    const double reste = commande.reste();
    double part = 0;
    switch (choix.mode) {
    case Partage::aucun:
        part = reste;
        break;
    case Partage::article:
        part = montantPartParArticle(commande, choix.quantites);
        break;
    case Partage::egal:
        // Rounded up, so equal shares never fall short of the bill: 10000 for 3 gives 3334. The
        // floor of 1 keeps a count of 0 from dividing by zero.
        part = std::ceil(reste / std::max(1, choix.personnes));
        break;
    case Partage::montant:
        part = nombre(choix.montantDonne);
        break;
    }
    return std::clamp(part, 0.0, reste);
}

QString libellePart(const CommandeAvecLignes &commande, const ChoixPartage &choix)
{
    switch (choix.mode) {
    case Partage::aucun:
        return commande.paiements().isEmpty() ? u"Toute la table"_s : u"Le reste"_s;
    case Partage::article: {
        QStringList articles;
        for (const auto &ligne : commande.actives())
            if (const int quantite = choisi(choix.quantites, ligne.id); quantite > 0)
                articles << QString::number(quantite) + u' ' + ligne.nom;
        return articles.join(u", "_s);
    }
    case Partage::egal:
        return u"Une part sur "_s + QString::number(choix.personnes);
    case Partage::montant:
        return u"Montant libre"_s;
    }
    return {};
}

QString libelleBoutonPayer(const CommandeAvecLignes &commande, const ChoixPartage &choix)
{
    const QString montant = Shared::AmountText::format(montantPart(commande, choix));
    if (choix.mode != Partage::aucun)
        return u"Payer cette part · "_s + montant;
    return commande.paiements().isEmpty() ? u"Encaisser "_s + montant : u"Payer le reste · "_s + montant;
}

QString detailOfferts(const CommandeAvecLignes &commande)
{
    QStringList noms;
    for (const auto &ligne : commande.actives())
        if (ligne.offert)
            noms << (ligne.motif.isEmpty() ? ligne.nom : ligne.nom + u" ("_s + ligne.motif + u')');
    return noms.join(u", "_s);
}

QString libellePaiement(const Remote::PaiementPartiel &paiement)
{
    return u"Payé · "_s + Shared::libelleModePaiement(paiement.mode, Shared::ModeInconnu::Especes, paiement.operateur);
}

bool remiseApplicable(const QString &type, const QString &valeur, const QString &motif)
{
    const double v = nombre(valeur);
    // As a percentage "12,5" passes and "100,5" does not; other types have no upper bound here.
    // Unreadable text is 0 and fails the first test, and a reason made only of spaces counts as
    // empty.
    return v > 0 && (type != u"POURCENT"_s || v <= 100) && !motif.trimmed().isEmpty();
}

ModePaiementPart modePaiementPart(const QString &mode, const std::optional<QString> &operateur)
{
    if (mode == Models::ModesPaiement::especes)
        return {mode, std::nullopt};
    return {mode, operateur};
}

bool paiementValidable(const QString &mode, const QString &recu, double montant)
{
    if (mode != Models::ModesPaiement::especes)
        return true;
    const double donne = nombre(recu);
    // An empty or unreadable amount reads as 0 and is accepted, so the amount received is
    // optional. For a share of 5000, "4000" is refused while "5000" and "" pass.
    return !(donne > 0 && donne < montant);
}

} // namespace Kovalu::Restaurant
