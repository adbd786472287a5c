#pragma once

// The restaurant's paper in 32 columns: the kitchen slip of a table order and its printing split
// between the tickets printer and the bar printer, the bill printed before payment, and the
// wrapping of long texts (the quick sale's kitchen slip, the order types' labels and the wrapping,
// which the checkout uses too, are declared in restaurant.h). Layouts take the local time they print.
//   const BonImprime bon = co_await imprimerBon(*service, lignes, commande, titre, maintenant);
//   if (bon.erreur) ... bon.imprimees holds the lines that came out
#include "features/restaurant/commande.h"
#include "features/restaurant/restaurant.h"
#include "shared/impression/ligne_thermique.h"
#include "shared/impression/thermal_print_service.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace Kovalu::Restaurant {

using Shared::Impression::LigneThermique;

// What a kitchen slip's printing did: the lines printed, in printing order, and the first failure.
struct BonImprime {
    QStringList imprimees{};
    std::optional<Shared::Impression::ImprimanteIndisponibleException> erreur{};
};

inline const QString kMessageImprimanteInjoignable =
    QStringLiteral("Imprimante injoignable. Vérifiez qu'elle est allumée ou configurez-la dans Paramètres.");

// Kitchen lines then bar lines, each under its station heading; a line of another station is left
// out. Dishes, options and notes are printed whole, their words wrapped within 32 columns.
QList<LigneThermique> lignesBonCuisine(const std::vector<Local::LocalLigneCommande> &lignes,
                                       const CommandeAvecLignes &commande, bool reimpression, const QString &titre,
                                       const QDateTime &maintenant);
// With a bar printer, bar lines go to it and the others to the tickets printer; without one, all
// go to the tickets printer. Never throws for a printer: a failure of one group does not stop the other.
QCoro::Task<BonImprime> imprimerBon(std::shared_ptr<Shared::Impression::ThermalPrintService> service,
                                    std::vector<Local::LocalLigneCommande> lignes, CommandeAvecLignes commande,
                                    QString titre, QDateTime maintenant, bool reimpression = false);

// What the user is told after a slip is printed again: success, a part out (the kitchen printed,
// the bar failed), or nothing out.
struct IssueReimpression {
    enum class Genre { Succes, Partielle, Echec };
    Genre genre = Genre::Succes;
    QString message{};

    bool operator==(const IssueReimpression &) const = default;
};
IssueReimpression issueReimpression(const BonImprime &bon);
// Prints the lines again marked as a reprint and tells the user how it went while `ecran` is shown;
// nothing for no line.
QCoro::Task<void> reimprimerBon(QWidget *ecran, std::shared_ptr<Shared::Impression::ThermalPrintService> service,
                                CommandeAvecLignes commande, std::vector<Local::LocalLigneCommande> lignes,
                                QString titre, QDateTime maintenant);

// The bill a table asks for before paying, not a receipt: active lines grouped by product, price
// and options, at their price (offered ones too), then what leads from them to the total (the
// offered lines, the discount) and from the total to what is still owed (the tip, the shares
// already paid), so that the paper adds up.
QList<LigneThermique> lignesAddition(const CommandeAvecLignes &commande, const QString &nomBoutique,
                                     const QString &titre, const QDateTime &maintenant);
// decouper at `largeur` columns.
QStringList decouperEn(const QString &texte, int largeur);
// The name followed by " (" the option names ")" when it has some.
QString texteOptions(const QString &nom, const QString &optionsJson);

} // namespace Kovalu::Restaurant
