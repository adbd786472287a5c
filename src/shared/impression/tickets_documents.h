#pragma once

// The thermal tickets of a payment, of a return and of a printer's test, as lines of 32 columns
// (the sale receipt is the checkout's: it reads the sale summary). Pure; TicketEscPos turns the
// lines into bytes.
//   imprimer(lignesRecuPaiementThermique(recu));
#include "shared/documents/bon_retour_donnees.h"
#include "shared/documents/recu_paiement_donnees.h"
#include "shared/impression/ligne_thermique.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace Kovalu::Shared::Impression {

// The pieces every layout is made of, the checkout's sale receipt too.
LigneThermique ligneCentree(const QString &texte, bool gras = false);
LigneThermique ligneGauche(const QString &texte, bool gras = false);
// ligneGaucheDroite as a left line.
LigneThermique ligneDeuxColonnes(const QString &libelle, const QString &valeur, bool gras = false);
LigneThermique ligneTirets();
LigneThermique ligneEgals();
// "09/03/2025 14:05", in local time.
QString dateTicket(const QDateTime &date);
// The trimmed text; none when absent or blank, which leaves its line out.
std::optional<QString> texteRenseigne(const std::optional<QString> &valeur);

// A customer's payment receipt, or the voucher of a payment to a supplier.
QList<LigneThermique> lignesRecuPaiementThermique(const Documents::RecuPaiementDonnees &recu);
// A return note, or an exchange voucher.
QList<LigneThermique> lignesBonRetourThermique(const Documents::BonRetourDonnees &bon);
// The test ticket of the tickets printer, or of the bar printer; `titre` is the shop's name.
QList<LigneThermique> lignesTicketTest(const QString &titre, bool bar, const QDateTime &maintenant);

} // namespace Kovalu::Shared::Impression
