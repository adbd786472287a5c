#pragma once

// The shops of the account: the list with the current one marked, the switch to another shop
// ("Y travailler") and the shop form (creation by the owner, edition by anyone).
//   ouvrirPage(this, new BoutiquesScreen(container));
// Every save goes to the server; the list follows `mesBoutiquesProvider` and the current shop.
#include "data/models/boutique_model.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <functional>

namespace Kovalu::Shared {
class AppButton;
class FonduEnchaine;
class SuiviBureau;
} // namespace Kovalu::Shared

namespace Kovalu::Boutiques {

// The trades offered as chips under "Ce que vous vendez".
inline const QStringList kTypesCommerce{QStringLiteral("Alimentation"), QStringLiteral("Cosmétique"),
                                        QStringLiteral("Quincaillerie"), QStringLiteral("Téléphonie"),
                                        QStringLiteral("Mode"), QStringLiteral("Pharmacie")};

// The message of a failed shop request: the server's "detail" text, or its "message" when
// "detail" is an object; "Une erreur est survenue." for anything else (time-outs included).
QString messageErreurBoutique(std::exception_ptr erreur);

// How the shop screens move through the application: the deletion page pushed over the shell,
// and, taken before anything is awaited, the way to close every page opened over the shell and
// go to a route. The application fills it; nothing happens by default.
struct NavigationBoutiques {
    std::function<void(QWidget *contexte, QWidget *page)> ouvrirPage{};
    std::function<std::function<void(const QString &route)>(QWidget *contexte)> allerA{};
};
extern const State::Provider<NavigationBoutiques> navigationBoutiquesProvider;

// True when `texte` is the deletion phrase "Je confirme supprimer ma boutique" once both are
// lower-cased, stripped of their accents, their runs of spaces made one and their final full
// stops and spaces dropped.
bool phraseSuppressionCorrecte(const QString &texte);

class BoutiquesScreen : public QWidget {
    Q_OBJECT
public:
    explicit BoutiquesScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    // Opens the form for `boutique`, or for a new shop.
    void ouvrirFormulaire(std::optional<Models::BoutiqueModel> boutique = std::nullopt);

private:
    void refresh();
    QWidget *liste(const QList<Models::BoutiqueModel> &boutiques);
    QCoro::Task<void> choisir(Models::BoutiqueModel boutique);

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

} // namespace Kovalu::Boutiques
