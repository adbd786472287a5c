#pragma once

// A shop's trade. The order of the members is the order of every list of trades on screen.
//   auto m = Metier::depuisCode(boutique.metier);   // nothing for an unknown code
//   if (m == Metier::entrepot) …
#include <QList>
#include <QString>

#include <optional>

namespace Kovalu::Models::Activite {

class Metier {
public:
    enum Valeur { boutique, restaurant, depot, entrepot };

    constexpr Metier(Valeur valeur) : _valeur(valeur) {}
    constexpr operator Valeur() const { return _valeur; }

    // Server and storage code: "BOUTIQUE", "RESTAURANT", "DEPOT", "ENTREPOT".
    QString code() const;
    QString libelle() const;
    // Title and subtitle of the trade's card on the trade question.
    QString phrase() const;
    QString exemples() const;

    // The member whose code equals `code` exactly (case counts).
    static std::optional<Metier> depuisCode(const std::optional<QString> &code);
    static QList<Metier> tous();

private:
    Valeur _valeur;
};

} // namespace Kovalu::Models::Activite
