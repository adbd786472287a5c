#pragma once

// Spreadsheet files of the stock documents, for a spreadsheet set to French: UTF-8 with a
// byte-order mark, ";" between cells, CRLF between rows (none after the last), decimal comma
// without grouping. A text that a spreadsheet would run as a formula gets an apostrophe in front;
// a barcode of digits is written as ="digits" so that its leading zeros survive.
//   const QByteArray csv = csvOctets(lignesCsvEtatStock(donnees));
#include "shared/documents/rapport_inventaire_donnees.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace Kovalu::Shared::Documents {

// A text written as text even when it looks like a number (a barcode).
struct TexteCsv {
    QString texte;
    bool operator==(const TexteCsv &) const = default;
};

// Absent (an empty cell), a whole or real number, a text kept as text, or any other text.
class CelluleCsv {
public:
    using Valeur = std::variant<std::monostate, qint64, double, TexteCsv, QString>;

    CelluleCsv() = default;
    CelluleCsv(std::nullopt_t) {}
    CelluleCsv(int n) : _valeur(qint64(n)) {}
    CelluleCsv(long n) : _valeur(qint64(n)) {}
    CelluleCsv(long long n) : _valeur(qint64(n)) {}
    CelluleCsv(double x) : _valeur(x) {}
    CelluleCsv(TexteCsv t) : _valeur(std::move(t)) {}
    CelluleCsv(QString t) : _valeur(std::move(t)) {}
    CelluleCsv(const char16_t *t) : _valeur(QString::fromUtf16(t)) {}

    const Valeur &valeur() const { return _valeur; }
    bool operator==(const CelluleCsv &) const = default;

private:
    Valeur _valeur;
};

using LigneCsv = std::vector<CelluleCsv>;
using TableCsv = std::vector<LigneCsv>;

// The file's bytes, written in one pass straight into the result.
QByteArray csvOctets(const TableCsv &table);

// Whole numbers in digits; reals with a decimal comma and at most two decimals, from 10^15 on
// their whole part in full digits; not-a-number and infinities empty.
QString nombreCsv(qint64 nombre);
QString nombreCsv(double nombre);

// An apostrophe in front of a text starting with "=", "+", "-", "@", a tab or a carriage return.
QString neutraliserFormule(const QString &texte);

// The count report: heading rows, every line by name, the missing and surplus values.
TableCsv lignesCsvInventaire(const RapportInventaireDonnees &donnees);
// The stock status: heading rows, one row a product by category, the totals.
TableCsv lignesCsvEtatStock(const EtatStockDonnees &donnees);

} // namespace Kovalu::Shared::Documents
