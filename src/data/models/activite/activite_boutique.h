#pragma once

// A shop's activity profile: its trade and the optional features it has switched on. It decides
// which tabs, tools and routes the application shows. A profile not yet established, or one
// without a trade, enables every feature and closes no route, so such a shop sees everything.
//   auto activite = ActiviteBoutique::depuis(boutique.fonctions, boutique.metier, boutique.typeCommerce);
//   if (!activite.routePermise("/stock/transferts")) … go to "/dashboard" …
#include "data/models/activite/fonction.h"
#include "data/models/activite/metier.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Kovalu::Models::Activite {

class ActiviteBoutique {
public:
    ActiviteBoutique(bool connue, std::optional<Metier> metier, QList<Fonction> fonctions);

    // Not established yet: no current shop, nothing cached.
    static ActiviteBoutique inconnue();
    // Established without a trade (or with a trade code the application does not know).
    static ActiviteBoutique sansMetier();

    // A known profile from a shop record. Absent keys take the trade's defaults for the type of
    // shop; an empty list means no feature at all; unknown keys are dropped, repeated ones kept once.
    static ActiviteBoutique depuis(const std::optional<QStringList> &cles, const std::optional<QString> &codeMetier,
                                   const std::optional<QString> &typeCommerce = std::nullopt);
    // {"metier": code or null, "fonctions": [keys]}; always a known profile.
    static ActiviteBoutique fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool connue() const { return _connue; }
    std::optional<Metier> metier() const { return _metier; }
    // In insertion order, without repeats.
    const QList<Fonction> &fonctions() const { return _fonctions; }

    bool a(Fonction fonction) const;
    // Whether a signed-in user may open `location` (a plain prefix test on the text).
    bool routePermise(const QString &location) const;

    // Same trade, same knowledge, same set of features in any order.
    bool operator==(const ActiviteBoutique &autre) const;

private:
    bool _connue;
    std::optional<Metier> _metier;
    QList<Fonction> _fonctions;
};

size_t qHash(const ActiviteBoutique &activite, size_t seed = 0);

// The switches "Mon activité" shows for a trade, in display order.
QList<Fonction> fonctionsProposees(Metier metier);
// The features a new shop of this trade starts with; the type of shop refines a boutique's.
QList<Fonction> fonctionsParDefaut(Metier metier, const std::optional<QString> &typeCommerce);
// The trade most likely meant by the type of shop typed at sign-up; never absent.
Metier metierProbable(const std::optional<QString> &typeCommerce);
// The defaults, then the features already in use that the trade proposes.
QList<Fonction> fonctionsPourChoix(Metier metier, const std::optional<QString> &typeCommerce,
                                   const QList<Fonction> &utilisees = {});

} // namespace Kovalu::Models::Activite
