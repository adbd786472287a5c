#pragma once

// The shops screen: the list with the current one marked, the switch to another shop ("Y
// travailler") and the shop form (creation by the owner, edition by anyone), with what its form
// and its deletion page share.
//   ouvrirPage(this, new BoutiquesScreen(container));
// Qt before the state layer: moc parses its includes in order and stumbles on <concepts> otherwise.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "data/models/boutique_model.h"
#include "features/boutiques/boutiques.h"
#include "framework/async/stop_token.h"
#include "framework/ui/watcher.h"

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
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Boutiques
