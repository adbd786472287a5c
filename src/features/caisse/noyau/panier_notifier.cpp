/*
 * Carries out the cart commands on a copy of the current list, which setState then puts in place.
 * Lines are plain, serial or grouped in a bundle, and the commands test for these kinds before
 * they edit. Some commands finish through another: retirerUn goes through updateQuantite, which
 * removes a line at 0, and remove hands a bundle line to dissoudreLot. Bundle membership is only
 * three fields on the line, so grouping and ungrouping leave its own price, quantity and discount
 * alone.
 */
#include "features/caisse/noyau/panier_notifier.h"

#include "core/uuid.h"
#include "features/caisse/noyau/tarif.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace Kovalu::Caisse {

const State::NotifierProvider<PanierNotifier> panierProvider{{.name = QStringLiteral("panier")}};

void PanierNotifier::addProduit(const Local::LocalProduit &produit, const OptionsAjout &options)
{
    QList<PanierItem> lignes = state();
    const Catalogue::Tarif tarif = ref().read(tarifProvider);

    if (produit.gereParSerie) {
        const QString numero = options.numeroSerie.value_or(QString()).trimmed();
        if (numero.isEmpty())
            return;
        // The number is looked for in the whole cart, bundle lines included and whatever their
        // product, so a unit already grouped is not added again.
        for (const PanierItem &ligne : lignes) {
            if (ligne.numeroSerie == numero)
                return;
        }
        const Catalogue::PrixArticle prix = Catalogue::prixDuProduit(produit);
        lignes.append({.produitId = produit.id,
                       .nom = produit.nom,
                       .prixUnitaire = Catalogue::prixSelonTarif(prix, tarif),
                       .prixAchat = produit.prixAchatMoyen,
                       .numeroSerie = numero,
                       .prixNormal = prix.normal,
                       .prixGrossiste = prix.grossiste,
                       .prixRevendeur = prix.revendeur});
        setState(std::move(lignes));
        return;
    }

    // A level without an identifier is treated as no level, so it merges with lines of the base
    // unit instead of opening a second one.
    const std::optional<Catalogue::NiveauVente> niveau =
        options.niveau && options.niveau->id ? options.niveau : std::nullopt;
    const std::optional<QString> conditionnementId = niveau ? niveau->id : std::nullopt;
    for (PanierItem &ligne : lignes) {
        if (ligne.produitId == produit.id && ligne.conditionnementId == conditionnementId && !ligne.lotId
            && !ligne.estSerialise()) {
            // Only the quantity moves: a line of 2 whose price was set by hand to 900 becomes 3 at
            // 900, its discount kept.
            ++ligne.quantite;
            setState(std::move(lignes));
            return;
        }
    }
    const Catalogue::PrixArticle prix = niveau ? niveau->prixArticle() : Catalogue::prixDuProduit(produit);
    const int facteur = niveau ? niveau->facteur : 1;
    // The purchase cost is scaled to one line unit: a base cost of 250 and a `facteur` of 12 give
    // 3000.
    lignes.append({.produitId = produit.id,
                   .nom = niveau ? produit.nom + u" ("_qs + niveau->nom + u')' : produit.nom,
                   .prixUnitaire = Catalogue::prixSelonTarif(prix, tarif),
                   .prixAchat = produit.prixAchatMoyen * facteur,
                   .conditionnementId = conditionnementId,
                   .conditionnementNom = niveau ? std::optional(niveau->nom) : std::nullopt,
                   .facteur = facteur,
                   .unite = produit.unite,
                   .prixNormal = prix.normal,
                   .prixGrossiste = prix.grossiste,
                   .prixRevendeur = prix.revendeur});
    setState(std::move(lignes));
}

// No `prixNormal` is set, which is what makes appliquerTarif leave the typed price alone.
void PanierNotifier::addLibre(const QString &nom, double prix)
{
    const QString libelle = nom.trimmed();
    QList<PanierItem> lignes = state();
    lignes.append({.nom = libelle.isEmpty() ? u"Autre article"_qs : libelle, .prixUnitaire = prix});
    setState(std::move(lignes));
}

void PanierNotifier::updateQuantite(int index, int quantite)
{
    if (!positionValide(index))
        return;
    const PanierItem &ligne = state().at(index);
    if (ligne.dansUnLot() || ligne.estSerialise())
        return;
    // Bundle lines were turned away above, so this call removes just this line and cannot dissolve
    // a bundle.
    if (quantite <= 0) {
        remove(index);
        return;
    }
    QList<PanierItem> lignes = state();
    lignes[index].quantite = quantite;
    setState(std::move(lignes));
}

void PanierNotifier::updatePrix(int index, double prix)
{
    if (!positionValide(index) || state().at(index).dansUnLot())
        return;
    QList<PanierItem> lignes = state();
    lignes[index].prixUnitaire = prix;
    setState(std::move(lignes));
}

void PanierNotifier::updateRemise(int index, double remise)
{
    if (!positionValide(index) || state().at(index).dansUnLot())
        return;
    QList<PanierItem> lignes = state();
    // std::clamp would let NaN through, and it would then spread to every amount computed from the
    // line; it becomes 0 instead.
    lignes[index].remise = std::isnan(remise) ? 0.0 : std::clamp(remise, 0.0, 100.0);
    setState(std::move(lignes));
}

void PanierNotifier::remove(int index)
{
    if (!positionValide(index))
        return;
    // `lot` is a copy of the identifier, so the reference given to dissoudreLot stays valid while
    // the state is replaced.
    if (const auto lot = state().at(index).lotId) {
        dissoudreLot(*lot);
        return;
    }
    QList<PanierItem> lignes = state();
    lignes.removeAt(index);
    setState(std::move(lignes));
}

void PanierNotifier::dissoudreLot(const QString &lotId)
{
    QList<PanierItem> lignes = state();
    for (PanierItem &ligne : lignes) {
        if (ligne.lotId == lotId) {
            ligne.lotId.reset();
            ligne.lotNom.reset();
            ligne.lotPrixTotal.reset();
        }
    }
    setState(std::move(lignes));
}

// Searches from the end, at any packaging level, so the match placed last in the cart gives up the
// unit. A line at 1 passes 0 and disappears. The loop must stop after the update, since the list
// it walks has been replaced.
bool PanierNotifier::retirerUn(const QString &produitId)
{
    const QList<PanierItem> &lignes = state();
    for (int i = int(lignes.size()) - 1; i >= 0; --i) {
        const PanierItem &ligne = lignes.at(i);
        if (ligne.produitId == produitId && !ligne.dansUnLot() && !ligne.estSerialise()) {
            updateQuantite(i, ligne.quantite - 1);
            return true;
        }
    }
    return false;
}

void PanierNotifier::creerLot(const QList<int> &positions, const QString &nom, double prixTotal)
{
    // The set drops repeats and invalid positions are skipped, so {0, 0, 7} on a cart of three
    // lines leaves one position and no bundle is made.
    QSet<int> choisies;
    for (const int position : positions) {
        if (positionValide(position))
            choisies.insert(position);
    }
    if (choisies.size() < 2)
        return;
    const QString lotId = ref().read(Core::uuidSourceProvider)->next();
    QList<PanierItem> lignes = state();
    // The set has no fixed order, which does not matter here: each chosen line receives the same
    // three values and the cart order stays.
    for (const int position : choisies) {
        lignes[position].lotId = lotId;
        lignes[position].lotNom = nom;
        lignes[position].lotPrixTotal = prixTotal;
    }
    setState(std::move(lignes));
}

// Replaces prices typed by hand on catalogue lines too, while the line discount stays. It does not
// write `tarifProvider`, which addProduit reads for new lines, so the caller has to keep the two
// in step.
void PanierNotifier::appliquerTarif(Catalogue::Tarif tarif)
{
    QList<PanierItem> lignes = state();
    for (PanierItem &ligne : lignes) {
        if (ligne.dansUnLot() || !ligne.prixNormal)
            continue;
        ligne.prixUnitaire = Catalogue::prixSelonTarif({*ligne.prixNormal, ligne.prixGrossiste, ligne.prixRevendeur}, tarif);
    }
    setState(std::move(lignes));
}

void PanierNotifier::clear()
{
    setState({});
}

// The list is taken as it is, so the caller must supply lines that already keep the cart's rules:
// discounts within 0 to 100, a serial number once, and the same bundle name and price on all lines
// of a bundle.
void PanierNotifier::remplacer(QList<PanierItem> lignes)
{
    setState(std::move(lignes));
}

} // namespace Kovalu::Caisse
