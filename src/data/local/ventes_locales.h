#pragma once

// The shop's sales kept on this device, as history records, for the history and the cash
// session's detail, which both show what waits for upload beside what the server lists.
//   auto lecture = Local::ventesLocales(db, boutiqueId, true, sessionId);
//   const auto page = Local::fusionnerAvecEnAttente(serveur, co_await std::move(lecture));
#include "data/local/app_database.h"
#include "data/models/vente_historique.h"

#include <QCoroTask>
#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace Kovalu::Local {

// The local sales of the shop as history records, newest first, `total` their number.
// `dateFin` is a day included whole.
QCoro::Task<Models::VenteListResponse> ventesLocales(std::shared_ptr<Local::AppDatabase> db, QString boutiqueId,
                                                     bool nonSyncSeulement,
                                                     std::optional<QString> sessionId = std::nullopt,
                                                     std::optional<QString> modePaiement = std::nullopt,
                                                     std::optional<QDate> dateDebut = std::nullopt,
                                                     std::optional<QDate> dateFin = std::nullopt, int limit = 200);

// The server page with the pending records it does not list yet, those first.
Models::VenteListResponse fusionnerAvecEnAttente(const Models::VenteListResponse &serveur,
                                                 const Models::VenteListResponse &enAttente);

} // namespace Kovalu::Local
