#pragma once

// What the sales history knows before anything is drawn: its filters (kept for the life of the
// application), the list of sales (a page of the server completed with the sales this device has
// not sent yet, or the local sales alone when the server cannot be reached), the server's totals
// for the same filters, the summary above the list and the grouping by day.
//   const FiltresVentes filtres = _watch(filtresVentesProvider);
//   const auto ventes = _watch(ventesHistoriqueProvider(filtres));   // released with the screen
//   const ResumeVentes resume = calculerResume(ventes.requireValue().ventes, totaux);
#include "data/local/app_database.h"
#include "data/models/vente_historique.h"
#include "data/remote/ventes_api.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace Kovalu::Ventes {

inline constexpr int kLimiteHistorique = 100;

struct FiltresVentes {
    std::optional<QString> modePaiement{}; // "ESPECES", "MOBILE_MONEY" or "CREDIT"
    std::optional<QDate> dateDebut{};
    std::optional<QDate> dateFin{};        // included whole
    std::optional<QString> search{};       // never empty: an empty text is none
    bool signaleSeulement = false;
    std::optional<QString> caissierId{};   // set and cleared with its name
    std::optional<QString> caissierNom{};
    bool includeRetours = false;

    // A search, a seller or the flagged-only option: the server page is shown alone.
    bool restreintPageServeur() const;
    // Any of mode, period, search, flagged-only or seller (the returns option alone is not).
    bool actif() const;
    // The period, the seller, the flagged-only and the returns options.
    bool avanceActif() const;

    FiltresVentes avecRecherche(const QString &texte) const;
    FiltresVentes avecVendeur(const QString &id, const QString &nom) const;
    FiltresVentes sansVendeur() const;
    FiltresVentes sansPeriode() const;
    // The chosen mode, or none when `mode` was the chosen one.
    FiltresVentes basculerMode(const QString &mode) const;

    Remote::FiltreVentes versRequete() const;
    bool operator==(const FiltresVentes &) const = default;
};

size_t qHash(const FiltresVentes &filtres, size_t seed = 0);

// What the history lists. Offline (`horsLigne`) the page holds this device's sales of the period
// and mode; of the other filters only the search is applied, to the customer's name.
struct ListeHistorique {
    Models::VenteListResponse page{};
    bool horsLigne = false;

    bool operator==(const ListeHistorique &) const = default;
};

// The filters that the offline list leaves aside, as they read in the notice ("le vendeur"…).
QStringList filtresNonAppliquesHorsLigne(const FiltresVentes &filtres);
// The notice above an offline list, or nothing when the list is the server's.
std::optional<QString> avisHorsLigne(const ListeHistorique &liste, const FiltresVentes &filtres);

// The history's filters, kept when the screen goes.
extern const State::StateProvider<FiltresVentes> filtresVentesProvider;
// The sales for these filters in the current shop; released when no screen watches them.
extern const State::Family<State::FutureProvider<ListeHistorique>, FiltresVentes> ventesHistoriqueProvider;
// The server's totals for these filters, asked once the list has arrived (again after each
// reload of it); none when they could not be had. Released when unwatched.
extern const State::Family<State::FutureProvider<std::optional<Remote::TotauxVentes>>, FiltresVentes>
    totauxVentesProvider;

// The list as the server and the device give it: the server page for the filters, with the
// pending local sales first unless the filters narrow the page; offline (network or time-out
// failures) every local sale of the period and mode whose customer name holds the search.
QCoro::Task<ListeHistorique> chargerHistorique(std::shared_ptr<Remote::VentesApi> api,
                                                         std::shared_ptr<Local::AppDatabase> db, QString boutiqueId,
                                                         FiltresVentes filtres);

struct ResumeVentes {
    double credit = 0;
    double especes = 0;
    double mobile = 0;
    int nb = 0;
    double total = 0;

    bool operator==(const ResumeVentes &) const = default;
};

// The takings of the listed sales: with the server's totals, those plus the unsent sales; without,
// the listed sales alone. Returned sales count for nothing, refunds are taken off.
ResumeVentes calculerResume(const QList<Models::VenteHistorique> &ventes,
                            const std::optional<Remote::TotauxVentes> &totaux);

// The journals' day heading (Core::libelleJour), but a weekday alone ("Lundi") for the other days
// of the week and for a day to come.
QString labelGroupe(const QDateTime &dateVente, const QDateTime &maintenant);

struct GroupeJour {
    QString label{};
    double total = 0; // without returned sales, refunds taken off
    QList<Models::VenteHistorique> ventes{};
};

// Newest group first, newest sale first within a group.
QList<GroupeJour> ventesParJour(const QList<Models::VenteHistorique> &ventes, const QDateTime &maintenant);

} // namespace Kovalu::Ventes
