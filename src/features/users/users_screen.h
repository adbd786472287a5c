#pragma once

// The team of the business: every seller has an account of their own, so that each sale carries
// the name of who made it. The owner adds sellers (name, telephone, a 4-digit code), sets a
// restaurant member's post and shops, changes a code, removes a member, and hands the access over
// (the code by word of mouth, the way to sign in by WhatsApp); staff see the list only.
//   ouvrirPage(this, new UsersScreen(container));
// Qt before the state layer: moc parses its includes in order and stumbles on <concepts> otherwise.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "features/users/users.h"
#include "framework/ui/watcher.h"

#include <optional>

namespace Kovalu::Shared {
class AppButton;
class FonduEnchaine;
class SuiviBureau;
} // namespace Kovalu::Shared

namespace Kovalu::Users {

// The members of the business: the owner's list is the current shop's, staff get what the
// server gives them. Empty without a signed-in user or a current shop.
extern const State::FutureProvider<QList<Remote::UserProfile>> utilisateursProvider;

// Where the invitation sends a new seller to install the application.
inline constexpr auto kPageTelechargement = "https://kovalu.app/telecharger";

// Four digits drawn uniformly from 0000 to 9999 by the system's secure generator.
QString codeAuHasard();
// The WhatsApp invitation of a new seller; the code is never part of it.
QString messageAccesVendeur(const QString &nom, const QString &telephone);

// The shop a member is created in (or keeps as main shop) and the whole list sent: the first of
// the shops they had, then the current shop, then the ticked ones in order, that is ticked leads;
// the other ticked shops follow in ticking order. None when nothing is ticked.
struct RepartitionBoutiques {
    QString principale;
    QStringList liste;
    bool operator==(const RepartitionBoutiques &) const = default;
};
std::optional<RepartitionBoutiques> repartirBoutiques(const QStringList &avant, const std::optional<QString> &courante,
                                                      const QStringList &cochees);

class UsersScreen : public QWidget {
    Q_OBJECT
public:
    explicit UsersScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    // Opens the member form for `membre`, or for a new seller.
    void ouvrirFormulaire(std::optional<Remote::UserProfile> membre = std::nullopt);

private:
    void refresh();
    QWidget *liste(const QList<Remote::UserProfile> &membres);

    State::ProviderContainer &_container;
    QWidget *_entete;
    Shared::FonduEnchaine *_fondu;
    Shared::AppButton *_flottant;
    Shared::SuiviBureau *_suivi;
    QString _cleEntete;
    QPointer<QWidget> _liste;
    QString _signatureListe;
    Ui::Watcher _watch;
};

} // namespace Kovalu::Users
