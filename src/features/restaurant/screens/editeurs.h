#pragma once

// What the floor plan's and the menu options' editors share. Each copies the shop's list once and
// edits only the copy: until the list has arrived it shows the loading or the error (with a
// retry), then puts up its scrolling body once.
//   if (liste.hasValue() && !liste.isLoading()) { _defile = corpsEditeur(_fondu, u"corpsPlan"_s); … return; }
//   attendreListe(_fondu, liste, [this] { _container.invalidate(tablesRestoProvider); });
// "Enregistrer" ends through issueEnregistrement: the write answers a refusal (none when it went
// through), and one that throws is refused with `echec`. The refusal or `reussite` is shown on
// `editeur`; nothing is shown once `stop` is requested, and the caller checks it too before
// touching the editor.
//   auto issue = issueEnregistrement(moi, stop, actions->enregistrerTables(tables), echec, reussite);
//   const bool enregistre = co_await std::move(issue);
#include "framework/async/stop_token.h"
#include "shared/animations.h"
#include "shared/etats.h"
#include "shared/fondu.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QScrollArea;
class QWidget;

namespace Kovalu::Restaurant {

template <typename T>
void attendreListe(Shared::FonduEnchaine *fondu, const State::AsyncValue<T> &liste, std::function<void()> reessayer)
{
    Shared::quandFondu(
        fondu, liste, [](const T &) -> QWidget * { return new QWidget; },
        [&reessayer](std::exception_ptr e) -> QWidget * {
            return new Shared::EtatErreur(QStringLiteral("Chargement impossible"), {.onRetry = reessayer, .echec = e});
        },
        [] { return new Shared::ChargementDiscret(28); });
}

// The editor's body, shown at reading width on `fondu`: a scroll area named `nom`.
QScrollArea *corpsEditeur(Shared::FonduEnchaine *fondu, const QString &nom);

QCoro::Task<bool> issueEnregistrement(QWidget *editeur, Async::StopToken stop,
                                      QCoro::Task<std::optional<QString>> ecriture, QString echec, QString reussite);

} // namespace Kovalu::Restaurant
