#pragma once

// "Fidélité des clients": the shop's loyalty programme (none, a purchase card or points) and its
// numbers, filled once from the shop's settings on the server and saved there; only the chosen
// mode's numbers must be within their bounds, the others go as typed when valid and as the
// defaults otherwise.
//   auto *page = new FideliteScreen(container);
#include <QPointer>
#include <QWidget>

#include "data/remote/boutiques_api.h"
#include "features/tiers/tiers.h"
#include "framework/async/stop_token.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Kovalu::Shared {
class AppButton;
}

namespace Kovalu::Tiers {

class FideliteScreen : public QWidget {
    Q_OBJECT
public:
    explicit FideliteScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    QString mode() const { return _mode; }
    void choisir(const QString &mode);
    // The example under the fields, as the numbers typed now give it.
    QString exemple() const;
    void enregistrer();
    bool enregistrement() const { return _enregistrement; }

signals:
    // Saved: the page is done (a router's page is popped).
    void termine();

private:
    struct Champ {
        QWidget *bloc;
        QLineEdit *saisie;
    };
    Champ champ(const QString &nom, const QString &libelle, const QString &aide, bool unite, const QString &texte);
    void refresh();
    void majAffichage();
    double nombre(const QLineEdit *saisie) const;
    static QCoro::Task<void> envoyer(FideliteScreen *moi, Async::StopToken stop, State::ProviderContainer &container,
                                     Remote::ReglagesFidelite reglages);

    State::ProviderContainer &_container;
    QString _mode = QStringLiteral("AUCUN");
    bool _rempli = false;
    bool _enregistrement = false;
    QList<QPushButton *> _choix;
    Champ _achats;
    Champ _minimum;
    Champ _recompense;
    Champ _tranche;
    Champ _valeur;
    QLabel *_exemple;
    QLabel *_horsLigne;
    Shared::AppButton *_bouton;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime;
};

} // namespace Kovalu::Tiers
