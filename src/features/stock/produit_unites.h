#pragma once

// The serial-numbered units of a serial-tracked product (a telephone's IMEI): added and removed
// locally, each with its effect on the product's stock in one transaction, then handed to the
// synchronisation engine. While online, a background check pushes at once and reports the
// numbers the server refused to the caller's callback, later.
//   auto &unites = container.read(produitUnitesCrudProvider.notifier());
//   co_await unites.ajouterUnite(u"356938035643809"_s, [](const ImeiRefuseException &e) { toast(e.message()); }, produitId);
//   co_await unites.supprimerUnite(uniteId);
// Numbers are unique in the shop, whatever the unit's product and status, compared exactly.
#include "core/errors/app_exception.h"
#include "data/local/local_produit_unite.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace Kovalu::Stock {

// The numbers the server refused: one line "libelle : message" per incident.
class ImeiRefuseException : public Core::UnknownException {
public:
    using Core::UnknownException::UnknownException;
};

using RefusImei = std::function<void(const ImeiRefuseException &)>;

class ProduitUnitesCrudNotifier : public State::Notifier<std::monostate> {
public:
    std::monostate build() override { return {}; }

    QCoro::Task<void> ajouterUnite(QString numero, RefusImei surRefus, QString produitId);
    // Trimmed, blanks and repeats dropped; numbers already in the shop are skipped silently unless
    // none is new. Completes once stored locally. Fails with "Aucune boutique", "Numéro vide",
    // "Ce numéro existe déjà" (one number given) or "Tous ces numéros existent déjà".
    QCoro::Task<void> ajouterUnitesBulk(QStringList numeros, RefusImei surRefus, QString produitId);
    // In the engine's exclusive lane; a unit already gone is nothing. Fails with "Unité déjà
    // vendue" for a sold unit. A unit the server has is queued for deletion there.
    QCoro::Task<void> supprimerUnite(QString uniteId, RefusImei surRefus = {});
};

extern const State::NotifierProvider<ProduitUnitesCrudNotifier> produitUnitesCrudProvider;

// Every unit of one product, every status, newest first.
extern const State::Family<State::StreamProvider<std::vector<Local::LocalProduitUnite>>, QString> unitesByProduitProvider;

} // namespace Kovalu::Stock
