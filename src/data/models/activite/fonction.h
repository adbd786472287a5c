#pragma once

// An optional feature of a shop. The order of the members is the order of the JSON forms of a
// profile that has every feature on.
//   if (activite.a(Fonction::credits)) …
//   auto f = Fonction::depuisCle("tailles_couleurs");
#include <QList>
#include <QString>

#include <optional>

namespace Kovalu::Models::Activite {

class Fonction {
public:
    enum Valeur {
        credits,
        devis,
        fidelite,
        imei,
        taillesCouleurs,
        arrivages,
        inventaire,
        transferts,
        tables,
        prixGrossiste,
        prixRevendeur,
    };

    constexpr Fonction(Valeur valeur) : _valeur(valeur) {}
    constexpr operator Valeur() const { return _valeur; }

    // Server and storage key: "credits", "tailles_couleurs", "prix_grossiste", …
    QString cle() const;
    // Title and subtitle of the feature's switch on "Mon activité".
    QString libelle() const;
    QString description() const;

    static std::optional<Fonction> depuisCle(const QString &cle);
    static QList<Fonction> toutes();

private:
    Valeur _valeur;
};

} // namespace Kovalu::Models::Activite
