#pragma once

// Users and shops of the navigation tests.
#include "core/formation/mode_formation.h"
#include "core/network/api_client.h"
#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "data/models/activite/activite_boutique.h"
#include "data/models/session_user.h"
#include "platform/url_launcher.h"
#include "support/fake_server.h"
#include "support/fake_url_launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QWidget>
#include <ostream>
#include "support/print_to.h"

namespace Kovalu::Testing::Coque {

using Models::Activite::ActiviteBoutique;
using Models::Activite::Fonction;
using Models::Activite::Metier;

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
    auto user = gerant();
    user.poste = QString::fromLatin1(poste);
    return user;
}

inline ActiviteBoutique activite(Metier metier, QList<Fonction> fonctions = {})
{
    return ActiviteBoutique(true, metier, std::move(fonctions));
}

// The application's server client, pointed at a loopback server: training mode still refuses.
inline State::Override clientVers(const FakeServer &serveur)
{
    const auto adresse = serveur.url(QStringLiteral("/api/v1")).toString();
    return Core::dioProvider.overrideWith([adresse](State::Ref &ref) { return Core::clientServeur(ref, adresse); });
}

// Remembers the links it was asked to open instead of opening them.
using LiensNotes = FakeUrlLauncher;

} // namespace Kovalu::Testing::Coque
