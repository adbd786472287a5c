#pragma once

// Which screens are opened, sent to the maker's server in small batches while someone is signed
// in. A screen name never holds an identifier. One send runs at a time; events that arrive during
// it ask for another run, and a batch leaves the queue only once the server took it, so an event
// is neither posted twice nor dropped (except the oldest beyond the cap of 200). Nothing is shown.
//   suivi.ecran(router.current().location);   // on every change of route
#include "framework/async/stop_token.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace Kovalu::Async {
class Clock;
}

namespace Kovalu::Usage {

class SuiviUsage : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxEnAttente = 200;
    static constexpr qsizetype kSeuilEnvoi = 20;
    static constexpr std::chrono::seconds kDelaiEnvoi{120};

    struct Branchements {
        std::function<bool()> connecte;
        // The current shop, or nothing; a failure counts as nothing.
        std::function<QCoro::Task<std::optional<QString>>()> boutique;
        // POST "/app/evenements" through the server client; throws on any failure.
        std::function<QCoro::Task<void>(QJsonObject)> poster;
        QString version;
        // The time of each screen noted: the application's clock; the system's when none.
        std::shared_ptr<Async::Clock> horloge = {};
    };

    explicit SuiviUsage(Branchements branchements, QObject *parent = nullptr);

    static QString nomEcran(const QString &chemin);

    void ecran(const QString &chemin);
    QCoro::Task<void> envoyer();

    // Names of the events still queued, oldest first.
    QStringList enAttente() const;
    bool envoiEnCours() const { return _enCours; }
    bool minuteurEnCours() const { return _minuteur.isActive(); }

private:
    struct Evenement {
        quint64 numero;
        QString nom;
        QString date;
    };

    QCoro::Task<bool> envoyerUnLot();
    void armerMinuteur();

    Branchements _branchements;
    std::deque<Evenement> _enAttente;
    QTimer _minuteur;
    std::optional<QString> _dernierEcran;
    quint64 _prochainNumero = 1;
    bool _enCours = false;
    bool _relancer = false;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Usage
