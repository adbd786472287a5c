#pragma once

// The bill of a table order being settled: how the table splits it, what one share costs, the label
// recorded with it, and the sheet that shows the bill and takes the shares.
//   const double part = montantPart(commande, choix);          // held to 0..reste
//   if (co_await ouvrirAddition(container, this, commande.id(), titre)) quitter();
#include "features/restaurant/commande.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <optional>

class QWidget;

namespace Kovalu::Restaurant {

enum class Partage { aucun, article, egal, montant };

// What the staff chose in the sheet; kept until a share is paid or the sheet closes.
struct ChoixPartage {
    static constexpr int kPersonnesMin = 2;
    static constexpr int kPersonnesMax = 30;

    Partage mode = Partage::aucun;
    QHash<QString, int> quantites{}; // by line, for `article`
    int personnes = 2;               // for `egal`; drops to 1 after payments
    QString montantDonne{};          // whole francs, for `montant`
};

// The lines a person may still pay for by item: active, not offered, with a unit left to pay.
std::vector<Local::LocalLigneCommande> lignesAPayer(const CommandeAvecLignes &commande);
// The chosen units at their discounted price; every unit left chosen pays the whole remainder, so
// the last person also pays the tip and the rounding.
double montantPartParArticle(const CommandeAvecLignes &commande, const QHash<QString, int> &quantites);
// The share in the chosen mode, held to 0..reste.
double montantPart(const CommandeAvecLignes &commande, const ChoixPartage &choix);
// What the payment is recorded as, from the choice before it.
QString libellePart(const CommandeAvecLignes &commande, const ChoixPartage &choix);
// The pay button: "Encaisser …", "Payer le reste · …" or "Payer cette part · …".
QString libelleBoutonPayer(const CommandeAvecLignes &commande, const ChoixPartage &choix);
// The offered lines' names, each with its reason in brackets when it has one, joined by ", ".
QString detailOfferts(const CommandeAvecLignes &commande);
// "Payé · " and the payment's wording: "Espèces", "Wave", or "Par téléphone" for an operator no one knows.
QString libellePaiement(const Remote::PaiementPartiel &paiement);

// A discount the sheet may apply: a positive value, at most 100 for a percentage, and a reason.
bool remiseApplicable(const QString &type, const QString &valeur, const QString &motif);

// What the payment-mode sheet closes with. Cash never carries an operator, even one touched
// before switching back to cash: the sale would otherwise be stored with it.
struct ModePaiementPart {
    QString mode{};
    std::optional<QString> operateur{};

    bool operator==(const ModePaiementPart &) const = default;
};
ModePaiementPart modePaiementPart(const QString &mode, const std::optional<QString> &operateur);
// "Valider le paiement" is refused only for cash with an amount received below the share.
bool paiementValidable(const QString &mode, const QString &recu, double montant);

// Opens the bill sheet over the order; true once it closed on a settled order or by "Fermer",
// false when dismissed or handed over to the till.
QCoro::Task<bool> ouvrirAddition(State::ProviderContainer &container, QWidget *contexte, QString commandeId,
                                 QString titre);

} // namespace Kovalu::Restaurant
