#pragma once

// The working state of the product form's retail block: a top packaging, the levels under it down
// to the single unit sold alone, each with how many of it the level above holds, its price and its
// tier prices. The widgets bind to the texts; the form reads the factors and the packagings to store.
//   SaisieDetail saisie; saisie.allumer(true);               // Carton ⊃ pièce
//   saisie.niveaux()[0]->contenu->setText(u"12"_s);
//   if (auto f = saisie.facteurs()) ... saisie.emballages(code, tarifsHaut, prixHaut, uuids);
#include "data/local/local_conditionnement.h"
#include "data/local/local_produit.h"
#include "data/models/conditionnement_model.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Kovalu::Core {
class UuidSource;
}

namespace Kovalu::Stock {

// One text being typed, shared by the state and the field that shows it.
class TexteSaisi : public QObject {
    Q_OBJECT
public:
    explicit TexteSaisi(QString texte = {}) : _texte(std::move(texte)) {}
    const QString &text() const { return _texte; }
    void setText(const QString &texte);

signals:
    void changed(const QString &texte);

private:
    QString _texte;
};

// An optional amount as entry text: empty for none or not above 0, whole amounts without decimals.
QString montantSaisi(std::optional<double> montant);
// A trimmed entry text as a number; none when empty or not a number.
std::optional<double> lireNombre(const QString &texte);

// Wholesale and reseller prices being typed.
struct SaisieTarifs {
    SaisieTarifs(std::optional<double> grossiste = std::nullopt, std::optional<double> revendeur = std::nullopt);
    std::unique_ptr<TexteSaisi> grossiste;
    std::unique_ptr<TexteSaisi> revendeur;

    double prixGrossiste() const; // 0 when empty or not a number
    double prixRevendeur() const;
    void remplir(std::optional<double> prixGrossiste, std::optional<double> prixRevendeur);
    void vider();
};

// The starting values of a level.
struct ValeursNiveau {
    std::optional<QString> id{};
    std::optional<QString> codeBarre{};
    QString contenu{};
    QString prix{};
    std::optional<double> grossiste{};
    std::optional<double> revendeur{};
};

// One level below the top, as typed.
struct NiveauSaisi {
    explicit NiveauSaisi(const QString &nom, ValeursNiveau valeurs = {});

    std::optional<QString> id;        // the existing packaging this level edits
    std::optional<QString> codeBarre; // that packaging's barcode, kept as it is
    std::unique_ptr<TexteSaisi> nom;
    std::unique_ptr<TexteSaisi> contenu; // items of this level in one item of the level above
    std::unique_ptr<TexteSaisi> prix;
    SaisieTarifs tarifs;
};

inline constexpr int kNiveauxMax = 6;

class SaisieDetail : public QObject {
    Q_OBJECT
public:
    SaisieDetail();

    bool actif() const { return _actif; }
    bool dejaAuDetail() const { return _dejaAuDetail; }
    TexteSaisi *nomHaut() const { return _nomHaut.get(); }
    // From the largest down; the last is the single unit.
    const std::vector<std::unique_ptr<NiveauSaisi>> &niveaux() const { return _niveaux; }
    bool stockEnHaut() const { return _stockEnHaut; }

    void allumer(bool actif);
    void ajouterNiveau();
    void retirerNiveau(int index);
    void choisirStockEnHaut(bool enHaut);
    // Loads an existing product sold by the unit and returns its top packaging (the form puts its
    // price, tiers and barcode in its main fields); none, and nothing changed, for any other product.
    std::optional<Local::LocalConditionnement> charger(const Local::LocalProduit &produit,
                                                       std::span<const Local::LocalConditionnement> conditionnements);
    // The packagings to store, top first; the single unit is the product itself. Only while
    // `facteurs` exists.
    std::vector<Models::ConditionnementModel> emballages(const std::optional<QString> &codeBarre,
                                                         const SaisieTarifs &tarifsHaut, double prixHaut,
                                                         Core::UuidSource &uuids) const;

    // Each level's size in single units, the top's first and the single unit's (1) last; none when
    // there is no level or a count is missing or below 2.
    std::optional<std::vector<qint64>> facteurs() const;
    qint64 facteurHaut() const;
    QString nomUnite() const;
    double prixUnite() const;
    const SaisieTarifs *tarifsUnite() const;
    // Two names equal once trimmed and in lower case (two empty names too).
    bool nomsEnDouble() const;
    // "1 carton = 12 paquets = 120 pièces"; none without factors or a top name.
    std::optional<QString> resume() const;

signals:
    void changed();

private:
    void ecouter(NiveauSaisi &niveau);

    bool _actif = false;
    bool _dejaAuDetail = false;
    std::unique_ptr<TexteSaisi> _nomHaut;
    std::optional<QString> _idHaut;
    std::vector<std::unique_ptr<NiveauSaisi>> _niveaux;
    bool _stockEnHaut = true;
};

} // namespace Kovalu::Stock
