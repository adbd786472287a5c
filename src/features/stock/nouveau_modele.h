#pragma once

// What the new-model screen holds and decides, apart from its widgets: up to two axes (sizes,
// shoe sizes, colours) with their values, a count per combination, the create button's label and
// the checks before the variants are created.
//   EtatNouveauModele etat(nomInitial, categorieId, u"Pointure"_s);
//   etat.ajouterRapide(0, u"40"_s); etat.ajouterRapide(0, u"41"_s); etat.unDePlus(u"40 · Noir"_s);
//   if (const auto erreur = etat.erreur(nom, prixVente)) toast(*erreur); else creerVariantes(..., etat.stocks(), ...);
// Counts are kept by label: a value removed and added back finds its combinations' counts again.
#include "features/catalogue/catalogue.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace Kovalu::Stock {

class EtatNouveauModele {
public:
    // The axis names offered, in the chooser's order, and their quick values.
    static const QStringList &nomsAxes();
    static QStringList valeursRapidesDe(const QString &nomAxe);

    explicit EtatNouveauModele(std::optional<QString> categorieId = std::nullopt,
                               QString premierAxe = QStringLiteral("Taille"));

    const std::optional<QString> &categorieId() const { return _categorieId; }
    void choisirCategorie(std::optional<QString> categorieId) { _categorieId = std::move(categorieId); }

    // Axis 0 always, axis 1 while the second axis is shown.
    int nombreAxes() const { return _axe2 ? 2 : 1; }
    QString nomAxe(int axe) const;
    const QStringList &valeurs(int axe) const;
    // Another name empties the axis's values.
    void changerNomAxe(int axe, const QString &nom);
    void ajouterDeuxiemeAxe();
    void retirerDeuxiemeAxe();

    // "Autre": trimmed, kept when not blank and not already there (case counts); whether kept.
    bool ajouterValeur(int axe, const QString &texte);
    void ajouterRapide(int axe, const QString &valeur);
    void retirerValeur(int axe, const QString &valeur);
    // The axis's quick values not chosen yet, in the table's order.
    QStringList valeursRapides(int axe) const;

    QStringList combinaisons() const;
    qint64 compte(const QString &libelle) const { return _comptes.value(libelle); }
    void unDePlus(const QString &libelle);
    // Never below 0.
    void unDeMoins(const QString &libelle);

    // "Créer N variantes", or "Ajoutez les tailles ou couleurs" below two combinations.
    QString libelleBouton() const;
    // The first reason not to create, in this order: no name, no sale price above 0, fewer than
    // two combinations; none when the variants can be created. A price that is no number is 0.
    std::optional<QString> erreur(const QString &nom, const QString &prixVente) const;
    // Every combination with its count (0 when none was set), in combination order.
    Catalogue::StocksParVariante stocks() const;

private:
    std::optional<QString> _categorieId;
    QString _axe1;
    std::optional<QString> _axe2;
    QStringList _valeurs1;
    QStringList _valeurs2;
    QHash<QString, qint64> _comptes;
};

} // namespace Kovalu::Stock
