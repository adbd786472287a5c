#pragma once

// The sales records: this device's sales read as history records, and their merge with a page of
// the server's. The sales history, the cash sessions and the customer card read sales through it;
// it reads the local database only and sits below all of them.
//   const auto enAttente = co_await ventesLocales(db, boutiqueId, /*nonSyncSeulement=*/true, sessionId);
//   const auto page = fusionnerAvecEnAttente(serveur, enAttente);
#include "data/models/vente_historique.h"

#include <QCoroTask>
#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace Kovalu::Local {
class AppDatabase;
} // namespace Kovalu::Local

namespace Kovalu::Registre {

// The local sales of the shop as history records, newest first, `total` their number: a sale not
// sent yet is "EN_ATTENTE", its line identifiers start with "local:". `dateFin` is a day included
// whole.
QCoro::Task<Models::VenteListResponse> ventesLocales(std::shared_ptr<Local::AppDatabase> db, QString boutiqueId,
                                                     bool nonSyncSeulement,
                                                     std::optional<QString> sessionId = std::nullopt,
                                                     std::optional<QString> modePaiement = std::nullopt,
                                                     std::optional<QDate> dateDebut = std::nullopt,
                                                     std::optional<QDate> dateFin = std::nullopt, int limit = 200);

// The server page with the pending records it does not list yet, those first.
Models::VenteListResponse fusionnerAvecEnAttente(const Models::VenteListResponse &serveur,
                                                 const Models::VenteListResponse &enAttente);

// A record read from this device's own rows.
bool estVenteLocale(const Models::VenteHistorique &vente);

} // namespace Kovalu::Registre
