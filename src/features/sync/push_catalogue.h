#pragma once

// The push of the catalogue records every later record may name, first in each shop's pass:
//  - products made on the device: a barcode the server finds on another product, or a category it
//    does not have, is dropped (each at most once) and the product sent again without it; the
//    starting stock is the local one less the changes still waiting, which reach the server on
//    their own;
//  - serial units: a number the server knows already is looked up and either adopted (same
//    product) or removed from the device (another product);
//  - unit deletions asked for on the device.
//   const int pris = co_await pushProduits(passe, boutiqueId);
#include "data/local/local_conditionnement.h"
#include "data/local/local_produit.h"
#include "data/models/produit_model.h"
#include "features/sync/passe.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace Kovalu::Sync {

// The creation request of a local product with the barcode and category being sent.
Models::ProduitCreateRequest requeteProduit(const Local::LocalProduit &produit, qint64 stockDepart,
                                            std::optional<QString> codeBarre, std::optional<QString> categorieId,
                                            const std::vector<Local::LocalConditionnement> &niveaux);

QCoro::Task<int> pushProduits(Passe passe, QString boutiqueId);
QCoro::Task<int> pushUnites(Passe passe, QString boutiqueId);
QCoro::Task<int> pushSuppressionsUnites(Passe passe, QString boutiqueId);

} // namespace Kovalu::Sync
