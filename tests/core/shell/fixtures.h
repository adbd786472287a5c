/*
 * Supplies ready-made signed-in users and shop activities to the tests, and lets GoogleTest print
 * a QString as quoted text. Both base users belong to shop "b1", and a user with a job title is
 * the manager with that one field added.
 */
#pragma once

// Users and shops of the navigation tests.
#include "data/models/session_user.h"
#include "features/activite/activite_boutique.h"

#include <QStringList>
#include <ostream>

// Must stay in the global namespace, QString's own: GoogleTest finds PrintTo by argument-dependent
// lookup and would miss it in the namespace below.
inline void PrintTo(const QString &texte, std::ostream *os)
{
    *os << '"' << texte.toStdString() << '"';
}

namespace Kovalu::Testing::Coque {

using Activite::ActiviteBoutique;
using Activite::Fonction;
using Activite::Metier;

inline Models::SessionUser patron()
{
    return {.token = QStringLiteral("jeton-patron"), .role = QStringLiteral("OWNER"), .nom = QStringLiteral("Awa Koné"),
            .boutiqueId = QStringLiteral("b1")};
}
inline Models::SessionUser gerant()
{
    return {.token = QStringLiteral("jeton-gerant"), .role = QStringLiteral("MANAGER"), .nom = QStringLiteral("Yao"),
            .boutiqueId = QStringLiteral("b1")};
}
inline Models::SessionUser avecPoste(const char *poste)
{
    // The title is read as Latin-1, so pass plain ASCII; accents in a UTF-8 literal would come out
    // garbled.
    auto user = gerant();
    user.poste = QString::fromLatin1(poste);
    return user;
}

inline ActiviteBoutique activite(Metier metier, QList<Fonction> fonctions = {})
{
    return ActiviteBoutique(true, metier, std::move(fonctions));
}

} // namespace Kovalu::Testing::Coque
