#pragma once

// The analysis of an imported table: the header row found in the first 10 rows, each column
// recognised against a field table (the user's own choices first), then every non-blank data row
// read into a record or set aside with its reason, with the corrections it needed.
//   const auto analyse = analyserProduits(table, codesExistants, std::nullopt, nomsExistants);
//   for (const auto &ligne : analyse.ecartees()) … ligne.numero, *ligne.raison …
// A pure computation: what the shop already has is given by the caller.
#include "core/errors/app_exception.h"
#include "features/importation/lecture_tableur.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace Kovalu::Importation {

// No usable header row; its message is shown unchanged.
class EnteteIntrouvable : public Core::UnknownException {
public:
    explicit EnteteIntrouvable(QString message) : Core::UnknownException(std::move(message)) {}
};

struct Champ {
    QString cle;
    QString libelle;
    QStringList motsCles; // normalised, in order of preference
};
using TableChamps = std::vector<Champ>;

const TableChamps &champsProduits();

// The user's column choices, in the order they were made: a field with no column is one the
// user chose not to import.
using Forcees = std::vector<std::pair<QString, std::optional<int>>>;

struct Colonnes {
    QHash<QString, int> indices;
    QHash<QString, QString> titres;
    QStringList entete;

    bool a(const QString &cle) const { return indices.contains(cle); }
    // The trimmed cell of the field's column; "" without a column or past the row's end.
    QString valeur(const QStringList &ligne, const QString &cle) const;
};

template <typename T>
struct LigneImport {
    int numero = 0; // 1-based position in the table, the header counted
    std::optional<T> valeur;
    std::optional<QString> raison; // set aside
    std::optional<QString> remarque;
};

template <typename T>
struct AnalyseImport {
    Colonnes colonnes;
    std::vector<LigneImport<T>> lignes;

    std::vector<T> retenues() const
    {
        std::vector<T> r;
        for (const auto &l : lignes)
            if (l.valeur)
                r.push_back(*l.valeur);
        return r;
    }
    std::vector<LigneImport<T>> ecartees() const
    {
        std::vector<LigneImport<T>> r;
        for (const auto &l : lignes)
            if (!l.valeur)
                r.push_back(l);
        return r;
    }
    std::vector<LigneImport<T>> remarques() const
    {
        std::vector<LigneImport<T>> r;
        for (const auto &l : lignes)
            if (l.valeur && l.remarque)
                r.push_back(l);
        return r;
    }
};

struct ProduitImporte {
    QString nom{};
    std::optional<QString> codeBarre{};
    double prixVente = 0;
    double prixAchat = 0;
    std::optional<QString> rayon{};
    QStringList chemin{};
    qint64 stock = 0;
    std::optional<qint64> stockAlerte{};
    bool suiviStock = true;
    std::optional<QString> nomModele{};
    std::optional<QString> variante{};

    bool operator==(const ProduitImporte &) const = default;
};

// "Prix d’achat (HT)" → "prixdachatht": lower case, French accents folded, only a–z and 0–9 kept.
QString normaliserTitre(const QString &texte);
// Comparison key of a name: trimmed, lower case, white space runs made one space.
QString cle(const QString &texte);

Colonnes reconnaitreColonnes(const QStringList &entete, const TableChamps &champs, const Forcees &forcees = {});
// The first of the first 10 rows whose recognition gives "nom" a column, or -1.
int trouverEntete(const Table &table, const TableChamps &champs);
// That row; without one, row 0 when the user has made choices (even none) and the table is not
// empty; else -1.
int ligneEntete(const Table &table, const TableChamps &champs, const std::optional<Forcees> &forcees);

// A number as shops write it: currency marks, spaces of every kind, (200) for -200, decimal comma
// or thousands separators. `montant` reads 1.500 as 1500, any other number as 1.5. A magnitude
// of kNombreMax or more is no price, debt or stock a shop has: unreadable, as "5k" is.
inline constexpr double kNombreMax = 1e13;
std::optional<double> lireNombre(const QString &texte, bool montant = false);
// A barcode as read: exponent forms of whole numbers written out, leading zeros kept. A text
// with a blank inside ("12 34") is no barcode.
std::optional<QString> lireCodeBarre(const QString &texte);
// Whether the text, trimmed, still holds a blank.
bool blancAuMilieu(const QString &texte);
// A name as written, without what no name holds: control characters and direction marks go, a
// line break or a tab becomes a space. Signs such as a leading "-" or "=" stay ("-Promo"): every
// CSV written neutralises them.
QString nomLisible(const QString &texte);
// "All / Saleable / Boissons / Sodas" → Boissons, Sodas.
QStringList lireCheminCategorie(const QString &texte);
// "Couleur: Rouge, Taille: M" → "Rouge · M".
std::optional<QString> lireVariante(const QString &texte);

AnalyseImport<ProduitImporte> analyserProduits(const Table &table, const QSet<QString> &codesExistants,
                                               const std::optional<Forcees> &forcees, const QStringList &nomsExistants);

// The header row and its columns, shared by both analyses; throws EnteteIntrouvable with `message`.
std::pair<int, Colonnes> enteteEtColonnes(const Table &table, const TableChamps &champs,
                                          const std::optional<Forcees> &forcees, const QString &message);
bool ligneVide(const QStringList &ligne);
// Half away from zero, then to `decimales`.
double arrondir(double valeur, int decimales = 0);

} // namespace Kovalu::Importation
