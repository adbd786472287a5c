#pragma once

// Pasted text as a table: an assistant's Markdown table, delimited lines, or else a free list of
// products ("Coca 33 cl : 500 F, stock 48") or contacts ("Awa 07 01 02 03 04 doit 12 500 F")
// read line by line. Free lists start with the header the analyses know exactly.
//   const Table table = lireTexteColle(texte, true); // may throw TableurIllisible (an open quote)
#include "features/importation/lecture_tableur.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Kovalu::Importation {

Table lireTexteColle(const QString &texte, bool produits);

// The instruction the user gives an outside assistant, and the hint of the paste field.
QString consigne(bool produits);
QString indicationCollage(bool produits);

// The steps, for their own tests.
std::optional<Table> tableauMarkdown(const QStringList &lignes);
QStringList cellulesMarkdown(const QString &ligne);
QString nettoyerCellule(const QString &cellule);
bool ressembleCsv(const QStringList &lignes);
Table listeProduits(const QStringList &lignes);
Table listeContacts(const QStringList &lignes);

} // namespace Kovalu::Importation
