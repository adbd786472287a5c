#pragma once

// The data of the stock documents: the count report of one inventory, and the stock status (also
// the counting sheet's list) of the shop's products; with the values derived from them and the
// name order every stock document and export follows (lower case, French accents folded).
//   const RapportInventaireDonnees r{.boutique = entete, .date = inventaire.date, .lignes = …};
//   r.ecarts();          // shortages first, then surpluses, the largest value first
//   cleTri(u"Épicerie"_s) // "epicerie"
#include "shared/documents/entete_boutique.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace Kovalu::Shared::Documents {

// The text in lower case with the accented letters of French folded (é → e, œ → oe).
QString cleTri(const QString &texte);

struct LigneRapportInventaire {
    QString nom{};
    qint64 attendu = 0;
    qint64 compte = 0;
    double valeurEcart = 0; // in francs, as the server valued it: positive for a surplus

    qint64 ecart() const { return compte - attendu; }
    bool operator==(const LigneRapportInventaire &) const = default;
};

struct RapportInventaireDonnees {
    EnteteBoutique boutique{};
    QDateTime date{};
    QString etat{};
    QString auteur{};
    std::optional<QString> decision{};
    std::optional<QString> note{};
    std::vector<LigneRapportInventaire> lignes{};

    // "Inventaire-" + the local date as yyyyMMdd-HHmm, without extension.
    QString nomFichier() const;
    double valeurSurplus() const;
    // A positive amount.
    double valeurManquante() const;
    // The lines with a gap: shortages first, then surpluses, each by decreasing |valeurEcart|.
    std::vector<LigneRapportInventaire> ecarts() const;
    // Every line, by name.
    std::vector<LigneRapportInventaire> lignesTriees() const;

    bool operator==(const RapportInventaireDonnees &) const = default;
};

inline const QString kSansRayon = QStringLiteral("Sans rayon");

struct LigneEtatStock {
    QString nom{};
    QString rayon = kSansRayon;
    qint64 quantite = 0; // base units, may be negative
    double prixAchat = 0;
    double prixVente = 0;
    std::optional<QString> codeBarre{};

    double valeurAchat() const { return double(std::max<qint64>(quantite, 0)) * prixAchat; }
    double valeurVente() const { return double(std::max<qint64>(quantite, 0)) * prixVente; }
    bool operator==(const LigneEtatStock &) const = default;
};

struct RayonEtatStock {
    QString nom;
    std::vector<LigneEtatStock> lignes;
};

struct EtatStockDonnees {
    EnteteBoutique boutique{};
    QDateTime date{};
    std::vector<LigneEtatStock> lignes{};

    // "Etat-du-stock-" + the local date as yyyyMMdd, without extension.
    QString nomFichier() const;
    // The categories by name, each with its products by name.
    std::vector<RayonEtatStock> parCategorie() const;
    double valeurAchat() const;
    double valeurVente() const;
    // Negative quantities included.
    qint64 stockTotal() const;
    // Negative quantities counted as 0.
    qint64 nbArticles() const;

    bool operator==(const EtatStockDonnees &) const = default;
};

} // namespace Kovalu::Shared::Documents
