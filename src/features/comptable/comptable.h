#pragma once

// The accountant's read-only access: the owner gives each accounting firm a labelled access, whose
// personal code the server makes and the application shows once (to copy or send by WhatsApp),
// sees every access of the current shop and revokes one at any time. At most five are active.
// Nothing is stored on the device. The screen and its sheet are the feature's own
// (mon_comptable_screen.h, feuille_code_comptable.h).
//   const QString code = co_await container.read(accesComptableProvider.notifier()).donnerAcces(u"Cabinet Bakélo"_s);
#include "data/remote/acces_comptable_api.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"

#include <QDateTime>
#include <QString>

#include <optional>

class QWidget;

namespace Kovalu::Comptable {

inline constexpr int kAccesActifsMax = 5;

// The current shop's accesses in the server's order, the newest first after a creation; empty
// without a current shop. Released when no screen watches it.
class AccesComptableNotifier : public State::AsyncNotifier<QList<Remote::AccesComptable>> {
public:
    QCoro::Task<QList<Remote::AccesComptable>> build() override;

    // Gives the new access's full code; without a current shop, a state error "Aucune boutique active".
    QCoro::Task<QString> donnerAcces(QString libelle);
    // The access stays in the list, inactive.
    QCoro::Task<void> retirerAcces(QString id);
};

extern const State::AsyncNotifierProvider<AccesComptableNotifier> accesComptableProvider;

// The WhatsApp message that hands the code over ("ma boutique" for a shop without a name).
QString messageCodeComptable(const QString &code, const std::optional<QString> &nomBoutique);
// How long ago, in whole units: "jamais", "à l’instant", "il y a 5 min", "hier", "il y a 3 mois"…
QString depuisQuand(const std::optional<QDateTime> &instant, const QDateTime &maintenant);

// "Mon comptable": the accesses given to the business's accountant, for the owner.
QWidget *ecranMonComptable(State::ProviderContainer &container);

} // namespace Kovalu::Comptable
