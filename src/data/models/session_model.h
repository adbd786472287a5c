#pragma once

// A cash session (one opening and closing of a drawer) and its closing summary, as the sessions
// calls answer them; also built on the device from a local report when the server cannot give
// one. Amounts are read tolerantly; identifiers, names, the state and the dates are required.
#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace Kovalu::Models {

struct SessionModel {
    static constexpr auto kOuvert = "OUVERT";
    static constexpr auto kFerme = "FERME";

    QString id{};
    QString boutiqueId{};
    QString utilisateurNom{};
    QDateTime dateOuverture{};
    std::optional<QDateTime> dateFermeture{};
    double montantInitial = 0;
    std::optional<double> montantFinalDeclare{};
    QString statut{};
    std::optional<double> totalVentes{};

    // Throws Json::JsonFormatError.
    static SessionModel fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    bool operator==(const SessionModel &) const = default;
};

struct SessionResumeModel {
    SessionModel session{};
    int nbVentes = 0;
    double totalVentesEspeces = 0;
    double totalVentesAutres = 0;
    double totalRetours = 0;
    double totalEntrees = 0;
    double totalSorties = 0; // money taken out, as a positive amount
    double montantTheorique = 0;
    // Declared minus expected; none before closing, which differs from a difference of 0.
    std::optional<double> ecart{};
    bool ecartSignale = false;

    // Throws Json::JsonFormatError.
    static SessionResumeModel fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    bool operator==(const SessionResumeModel &) const = default;
};

// Body of POST "/sessions/ouvrir"; the client adds "id" and "date_ouverture".
struct SessionOuvrirRequest {
    QString boutiqueId{};
    double montantInitial = 0;

    QJsonObject toJson() const;
    bool operator==(const SessionOuvrirRequest &) const = default;
};

// Body of POST "/sessions/<id>/fermer"; the client adds "date_fermeture" when known.
struct SessionFermerRequest {
    double montantFinalDeclare = 0;

    QJsonObject toJson() const;
    bool operator==(const SessionFermerRequest &) const = default;
};

} // namespace Kovalu::Models
