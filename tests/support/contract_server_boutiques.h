#pragma once

// The shop routes of the contract fake beyond the list: creating a shop (the creator's account may
// work in it at once), editing one, deleting or emptying one, and the image upload, whose answer
// is the stored image's address. The list then gives each shop with what was set on it. Also the
// team under "/users/" and the accountant's accesses under "/comptable/acces". A shop's trade and
// features are set with PUT "/boutiques/{id}/activite" (a known trade code and known feature keys,
// else 422) and listed with the shop from then on.
//   ContractServer serveur;
//   auto &boutiques = Testing::servirBoutiquesEtEquipe(serveur);
//   ... the user creates a shop ...   boutiques.boutique(id)->value("type_commerce")
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace Kovalu::Testing {

class ContractServer;

class BoutiquesServeur {
public:
    virtual ~BoutiquesServeur() = default;
    // The shop as the server holds it (its JSON record), if it exists.
    virtual std::optional<QJsonObject> boutique(const QString &id) const = 0;
    // Sets fields of a shop the fake already lists (address, logo, …).
    virtual void completerBoutique(const QString &id, const QJsonObject &champs) = 0;
    virtual int imagesRecues() const = 0;
    // The feature keys the shop's data uses, as "/boutiques/{id}/fonctions-utilisees" gives them
    // (none until set).
    virtual void utiliserFonctions(const QString &id, const QStringList &cles) = 0;
    // An accountant's access of a shop, as the server gives it in its list (any JSON, to show
    // how the application reads odd answers).
    virtual void ajouterAccesComptable(const QString &boutiqueId, const QJsonObject &acces) = 0;
};

// Registered once per server (the constructor does it); later calls give the same model.
BoutiquesServeur &servirBoutiquesEtEquipe(ContractServer &serveur);

} // namespace Kovalu::Testing
