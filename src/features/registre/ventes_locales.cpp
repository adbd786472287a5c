/*
 * Reads the device's own sales as history records and merges them with a page from the server. The
 * two steps meet on the record's identifier: a sale that has a server identifier carries it, which
 * lets the merge drop a local copy the page already lists. The "local:" prefix given to line
 * identifiers while reading is what later tells a local record from a server one.
 */
#include "features/registre/registre.h"

#include "data/local/app_database.h"

#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Registre {

using Models::LigneVenteHistorique;
using Models::VenteHistorique;
using Models::VenteListResponse;

QCoro::Task<VenteListResponse> ventesLocales(std::shared_ptr<Local::AppDatabase> db, QString boutiqueId,
                                             bool nonSyncSeulement, std::optional<QString> sessionId,
                                             std::optional<QString> modePaiement, std::optional<QDate> dateDebut,
                                             std::optional<QDate> dateFin, int limit)
{
    std::optional<QDateTime> debut;
    if (dateDebut)
        debut = dateDebut->startOfDay();
    std::optional<QDateTime> finExclue;
    // The end bound is the start of the next day, itself excluded: for 3 March, everything before
    // 4 March begins. `startOfDay` also copes with days that a clock change makes start after
    // midnight.
    if (dateFin)
        finExclue = dateFin->addDays(1).startOfDay();
    auto lecture = db->getVentesPeriode(boutiqueId, nonSyncSeulement, sessionId, modePaiement, debut, finExclue, limit);
    const std::vector<Local::LocalVente> ventes = co_await std::move(lecture);
    if (ventes.empty())
        co_return VenteListResponse{};

    // Product and customer names are read once into tables by identifier, rather than queried
    // again for each sale.
    QHash<QString, QString> produits;
    auto lectureProduits = db->getProduitsByBoutique(boutiqueId);
    const auto produitsLocaux = co_await std::move(lectureProduits);
    for (const auto &p : produitsLocaux)
        produits.insert(p.id, p.nom);
    QHash<QString, QString> tiers;
    auto lectureTiers = db->getTiersByBoutique(boutiqueId);
    const auto tiersLocaux = co_await std::move(lectureTiers);
    for (const auto &t : tiersLocaux)
        tiers.insert(t.id, t.nom);

    VenteListResponse page;
    for (const Local::LocalVente &v : ventes) {
        VenteHistorique h;
        h.id = v.serverVenteId.value_or(v.idLocal);
        h.boutiqueId = v.boutiqueId;
        h.dateVente = v.dateVente;
        h.montantTotal = v.montantTotal;
        h.modePaiement = v.modePaiement;
        h.tierId = v.tierId;
        // A customer not found on the device leaves the name unset, while `tierId` is kept.
        if (v.tierId && tiers.contains(*v.tierId))
            h.clientNom = tiers.value(*v.tierId);
        h.statut = QString::fromLatin1(v.synced ? VenteHistorique::kActive : VenteHistorique::kEnAttente);
        h.montantAcompte = v.montantAcompte;
        h.modeAcompte = v.modeAcompte;
        h.montantEspeces = v.montantEspeces;
        h.operateurMobile = v.operateurMobile;
        if (v.numeroCommande)
            h.numeroCommande = int(*v.numeroCommande);
        h.service = v.service;
        h.livraison = v.livraison;
        h.tarif = v.tarif;
        auto lectureLignes = db->getLignesByVente(v.idLocal);
        const std::vector<Local::LocalLignesVenteData> lignes = co_await std::move(lectureLignes);
        for (const auto &l : lignes) {
            LigneVenteHistorique ligne;
            ligne.id = u"local:"_s + v.idLocal + u'-' + QString::number(l.id);
            ligne.produitId = l.produitId;
            // "Autre article" means the line has no product at all; "Produit" means its product is
            // not among those read for the shop.
            if (!l.produitId)
                ligne.produitNom = u"Autre article"_s;
            else
                ligne.produitNom = produits.value(*l.produitId, u"Produit"_s);
            ligne.quantite = int(l.quantite);
            ligne.prixVenduReel = l.prixVenduReel;
            ligne.margeCalculee = l.margeCalculee;
            // A margin of exactly zero is not a loss.
            ligne.venteAPerte = l.margeCalculee < 0;
            h.lignes.append(std::move(ligne));
        }
        page.ventes.append(std::move(h));
    }
    // Counts the records read under `limit`, not the sales that a larger limit might have found.
    page.total = int(page.ventes.size());
    co_return page;
}

VenteListResponse fusionnerAvecEnAttente(const VenteListResponse &serveur, const VenteListResponse &enAttente)
{
    if (enAttente.ventes.isEmpty())
        return serveur;
    QSet<QString> connus;
    for (const auto &v : serveur.ventes)
        connus.insert(v.id);
    VenteListResponse fusion;
    for (const auto &v : enAttente.ventes)
        if (!connus.contains(v.id))
            fusion.ventes.append(v);
    const int ajoutees = int(fusion.ventes.size());
    fusion.ventes.append(serveur.ventes);
    // Only the records actually added raise the total: a server total of 120 and three pending
    // sales, one of them already on the page, give 122.
    fusion.total = serveur.total + ajoutees;
    return fusion;
}

bool estVenteLocale(const VenteHistorique &vente)
{
    // One local line is enough, and a sale without lines gives false.
    return std::any_of(vente.lignes.cbegin(), vente.lignes.cend(),
                       [](const LigneVenteHistorique &l) { return l.id.startsWith(u"local:"); });
}

} // namespace Kovalu::Registre
