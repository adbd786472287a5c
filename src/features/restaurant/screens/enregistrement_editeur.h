#pragma once

// The end of an editor's "Enregistrer", shared by the floor plan and the menu options: the write
// answers a refusal (none when it went through), and one that throws is refused with `echec`.
// The refusal or `reussite` is shown on `editeur`; nothing is shown once `stop` is requested, and
// the caller checks it too before touching the editor.
//   auto issue = issueEnregistrement(moi, stop, actions->enregistrerTables(tables), echec, reussite);
//   const bool enregistre = co_await std::move(issue);
#include "framework/async/stop_token.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace Kovalu::Restaurant {

QCoro::Task<bool> issueEnregistrement(QWidget *editeur, Async::StopToken stop,
                                      QCoro::Task<std::optional<QString>> ecriture, QString echec, QString reussite);

} // namespace Kovalu::Restaurant
