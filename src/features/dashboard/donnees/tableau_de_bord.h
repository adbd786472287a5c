#pragma once

// The data behind the home dashboards: the owner's consolidated figures of every shop for a
// period, kept in a file per account and period so that the last figures still show offline; the
// sales trends of the period; the period chosen on the owner home. Period codes: "jour",
// "semaine", "mois".
//   const auto chiffres = ref.watch(dashboardConsolideProvider(u"mois"_s)); // AsyncValue<optional<QJsonObject>>
//   // served from the file: chiffres->value("_cache_du") holds when it was written
#include "features/dashboard/donnees/tendances.h"
#include "framework/state/state.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace Kovalu::Dashboard {

// The server's consolidated object, unchanged; none without a signed-in user. Served from the
// account's file only when the server cannot be reached or is too slow, with "_cache_du" added.
extern const State::Family<State::FutureProvider<std::optional<QJsonObject>>, QString> dashboardConsolideProvider;
// None without a signed-in user and whenever the server fails: the screens then hide the trends.
extern const State::Family<State::FutureProvider<std::optional<Tendances>>, QString> tendancesProvider;
// The period of the owner home for the whole run of the application, "mois" at first.
extern const State::StateProvider<QString> dashboardGranulariteProvider;

// Invalidates the consolidated figures of every period: the retry of a failed home or shop screen.
void invaliderConsolide(State::ProviderContainer &container);

namespace Cache {

// The account part of the file name: the SHA-256 of the token's subject in hexadecimal, so that
// every account (an e-mail too) has its own file and no path comes out of a token; "inconnu" for a
// token without a subject.
QString compte(const QString &jeton);
QString fichier(const QString &compte, const QString &periode);
// The cached object with "_cache_du" (the file's "date", null when absent); none when the file is
// missing or unreadable.
std::optional<QJsonObject> lire(const QString &compte, const QString &periode);
// {"date": local time of the write, "data": the object}, written whole or not at all; a failure is ignored.
void ecrire(const QString &compte, const QString &periode, const QJsonObject &objet, const QDateTime &maintenant);

} // namespace Cache

} // namespace Kovalu::Dashboard
