#pragma once

// The A5 receipt of a customer's payment ("REÇU DE PAIEMENT") or voucher of a payment made to a
// supplier ("BON DE PAIEMENT"): the shop block, the title and date, a box of labelled rows, the
// amount in words, and the footer at the foot of the page. Its summary rows (`info`) serve the
// return note too.
//   const QByteArray pdf = co_await genererRecuPaiementPdf(donnees);   // under donnees.nomFichier()
#include "framework/async/clock.h"
#include "framework/async/task.h"
#include "shared/documents/mise_en_page.h"
#include "shared/documents/recu_paiement_donnees.h"

#include <QByteArray>

namespace Kovalu::Shared::Documents {

Async::Task<QByteArray> genererRecuPaiementPdf(RecuPaiementDonnees donnees, Async::Clock &horloge = Async::systemClock());

// A summary row: the label (10, secondary colour) on the left, the value on the right (12 bold
// when `fort`, else 10), 3 points above and below.
BlocPtr info(const QString &libelle, const QString &valeur, bool fort = false);
// The centred title of an A5 document (16 bold, letter spacing 1.2, in `encre`).
BlocPtr titreA5(const QString &titre, const QColor &encre);

} // namespace Kovalu::Shared::Documents
