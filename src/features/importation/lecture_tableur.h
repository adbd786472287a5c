#pragma once

// The readers of an imported file: a workbook (.xlsx, first sheet), a CSV or text file, each turned
// into a table of trimmed text cells without blank rows.
//   const Table table = lireTableur(fichier.nom, fichier.octets); // throws TableurIllisible
// Every input is untrusted: caps on size, rows, columns and cells end the read with a message that
// says what was too large, never a silent truncation.
#include "core/errors/app_exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace Kovalu::Importation {

using Table = std::vector<QStringList>;

// A failure the user can act on; its message is shown unchanged.
class TableurIllisible : public Core::UnknownException {
public:
    explicit TableurIllisible(QString message) : Core::UnknownException(std::move(message)) {}
};

// Limits against hostile files. Each one passed stops the read with its own message.
struct Limites {
    static constexpr qint64 kOctetsFichier = 50LL * 1024 * 1024;
    static constexpr qint64 kOctetsEntree = 200LL * 1024 * 1024; // one inflated part of a workbook
    static constexpr qint64 kRatioCompression = 400;              // inflated / compressed, past 10 MB
    static constexpr qint64 kSeuilRatio = 10LL * 1024 * 1024;
    static constexpr int kLignes = 200'000;
    static constexpr int kColonnes = 1024;
    static constexpr qint64 kCellules = 2'000'000;
    static constexpr int kTextesPartages = 1'000'000;
    static constexpr qint64 kCaracteresPartages = 25LL * 1024 * 1024; // 50 MB as UTF-16
};

inline constexpr auto kMessageFormatRefuse =
    u"Ce format n’est pas lu. Dans Excel ou LibreOffice, faites « Enregistrer sous » et choisissez « Classeur Excel (.xlsx) » ou « CSV ».";
inline constexpr auto kMessageXlsxIllisible =
    u"Ce fichier Excel ne s’ouvre pas. Ré-enregistrez-le en .xlsx ou en CSV puis réessayez.";
inline constexpr auto kMessageSansFeuille = u"Ce fichier Excel ne contient aucune feuille.";

// "Ce fichier est trop grand pour être importé (plus de " + quoi + "). Coupez-le en plusieurs fichiers."
[[noreturn]] void tropGrand(const QString &quoi);

// Chooses the reader by content where it is certain (an old .xls, an OpenDocument file), then by
// name, then by the zip signature; anything else is text.
Table lireTableur(const QString &nomFichier, const QByteArray &octets);

// Sniffs the encoding: UTF-8 with BOM, UTF-16 with BOM, UTF-16LE without BOM by its NUL bytes,
// strict UTF-8, else Windows-1252. A leading BOM never reaches the text.
QString decoderTexte(const QByteArray &octets);

// Delimited text, the delimiter chosen once (separateur). A quote left open at the end throws
// TableurIllisible naming the line where it opened.
Table lireCsv(const QString &texte);

// ";", "," or a tab: the most frequent outside quotes in the first record (a line break inside
// quotes does not end it); when it has none, the first of the next 10 records that has one
// decides; "," when none does.
QChar separateur(const QString &texte);

} // namespace Kovalu::Importation
