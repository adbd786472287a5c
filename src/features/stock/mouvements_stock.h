#pragma once

// Manual stock changes, written locally first: a movement row and its effect on the product's
// stock (and, for a priced entry, on its average purchase cost) in one transaction, then a push
// asked of the synchronisation engine without waiting. The read side follows the shop's
// movements, the sales per day and the movements of the last 24 hours.
//   auto &mouvements = container.read(mouvementsCrudProvider.notifier());
//   co_await mouvements.enregistrerMouvement(produit, u"ENTREE"_s, 24, u"Livraison fournisseur"_s, 500.0);
//   const int ecrits = co_await mouvements.fixerStock(produits, 0);
// A priced entry carries its unit price only as the suffix of its motif (see Sync::motifAvecPrixAchat):
// the typed motif is made harmless first, so that no typed text ever reads as a price.
#include "data/local/local_mouvements_stock.h"
#include "data/local/local_produit.h"
#include "data/local/ventes_du_jour.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QDate>
#include <QMap>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace Kovalu::Stock {

inline constexpr auto kEntree = "ENTREE";
inline constexpr auto kSortie = "SORTIE";

// The stock after `quantite` base units of a movement of `type` (an exit may go below 0). Throws
// std::invalid_argument for a quantity below 1 or a type other than "ENTREE" and "SORTIE".
qint64 recalculerStock(qint64 quantite, qint64 stock, const QString &type);

enum class GenreMouvement { entree, retour, sortie };
// An entry whose motif starts with "retour" or "échange" (any case, leading blanks aside) is a
// customer return; any type other than "ENTREE" is an exit.
GenreMouvement genreMouvement(const Local::LocalMouvementsStockData &mouvement);

// The "sub" of the session token, or none: the token only labels the movement's author.
std::optional<QString> extraireUserIdDuJwt(const QString &jeton);

class MouvementsStockNotifier : public State::Notifier<std::monostate> {
public:
    std::monostate build() override { return {}; }

    // One entry or exit of `quantite` base units. `prixAchat` (francs a base unit) counts only for
    // an entry and above 0. Fails with a plain message for a serial-tracked product, without a
    // signed-in user or a current shop, and with recalculerStock's errors; nothing is written then.
    QCoro::Task<void> enregistrerMouvement(Local::LocalProduit produit, QString type, qint64 quantite, QString motif,
                                           std::optional<double> prixAchat = std::nullopt);
    // Brings every product of the list that tracks its stock (serial-tracked ones aside) to `niveau`
    // base units, one movement each, all in one transaction; the number of movements written.
    QCoro::Task<int> fixerStock(std::vector<Local::LocalProduit> produits, qint64 niveau);
};

extern const State::NotifierProvider<MouvementsStockNotifier> mouvementsCrudProvider;

// The current shop's movements, newest first; empty without a shop.
extern const State::StreamProvider<std::vector<Local::LocalMouvementsStockData>> mouvementsStockProvider;

using VentesDuJour = Local::VentesDuJour;
using VentesParJour = QMap<QDate, VentesDuJour>;

// The server's figures; when it cannot give them, the local sales of the last 60 days by local
// calendar day, their articles counted as sold (at their level, not in base units).
extern const State::FutureProvider<VentesParJour> ventesParJourProvider;
// The movements of the stream dated within the last 24 hours (0 while it has no value).
extern const State::Provider<int> mouvementsRecentsCountProvider;

} // namespace Kovalu::Stock
