#pragma once

// Sale summaries of the receipt tests: a plain cash sale of two products, and the helpers that
// vary it.
#include "features/caisse/caisse.h"
#include "features/caisse/caisse_fixture.h"

#include <QDateTime>
#include <QString>

namespace Kovalu::Testing::Caisse {

using Kovalu::Caisse::VenteResume;

// Riz 2 × 1 500 and Savon 1 × 500, paid 3 500 in cash exactly, at 09:00 UTC on 15 March 2024.
inline VenteResume venteSimple()
{
    VenteResume v;
    v.lignes = {simple("Riz", 1500, 2), simple("Savon", 500)};
    v.sousTotal = 3500;
    v.total = 3500;
    v.modePaiement = QStringLiteral("ESPECES");
    v.montantRecu = 3500;
    v.date = QDateTime(QDate(2024, 3, 15), QTime(9, 0), Qt::UTC);
    v.nomBoutique = QStringLiteral("Chez Awa");
    v.adresse = QStringLiteral("Cocody, Abidjan");
    v.telephone = QStringLiteral("07 01 02 03 04");
    v.entete = QStringLiteral("RCCM CI-ABJ-2024");
    v.piedMessage = QStringLiteral("Merci pour votre achat !");
    v.afficherLogo = false;
    v.venteId = QStringLiteral("3f2a9c1b-77e4-4d2a-9b1e-5a6b7c8d9e0f");
    return v;
}

inline VenteResume aCredit(VenteResume v, double acompte)
{
    v.modePaiement = QStringLiteral("CREDIT");
    v.acompte = acompte;
    v.montantRecu = 0;
    v.monnaie = 0;
    v.clientNom = QStringLiteral("Koffi");
    v.clientTelephone = QStringLiteral("07 08 09 10 11");
    return v;
}

// The date as the receipts write it, in this machine's time zone.
inline QString dateLocale(const VenteResume &v, const char *format = "dd/MM/yyyy HH:mm")
{
    return v.date.toLocalTime().toString(QString::fromUtf8(format));
}

// Amounts are written with no-break spaces; tests compare them with plain ones.
inline QString espacesSimples(QString texte)
{
    return texte.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
}

} // namespace Kovalu::Testing::Caisse
