#pragma once

// The kitchen's card of one order: the slip a cook reads from top to bottom and ticks off. It
// shows how long the slip has waited (red from 20 minutes on), the waiter, each line with its
// options, course and note; a tap on a line in the kitchen marks it ready, "Tout est prêt" marks
// them all, and a button prints the slip again. The kitchen screen keeps one card per order and
// hands it each new state; a state equal to the last one changes nothing.
//   auto *bon = new BonCuisine(container, grille);
//   bon->afficher({.titre = titre, .commande = commande, .lignes = lignes, .debut = debut}, maintenant);
#include "features/restaurant/commande.h"
#include "framework/state/state.h"

#include <QDateTime>
#include <QFrame>
#include <QString>

#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
}

namespace Kovalu::Restaurant {

inline constexpr QLatin1String kLigneEnCuisine("EN_CUISINE");
inline constexpr QLatin1String kLignePrete("PRETE");

// A slip is late once it has waited this many whole minutes.
inline constexpr qint64 kMinutesRetard = 20;

// Whole minutes between the start and now, never below 0.
qint64 minutesDAttente(const QDateTime &debut, const QDateTime &maintenant);
// minutes + " min", or "à l'instant" under a minute.
QString texteAttente(qint64 minutes);
// "Entrée", "Plat", "Dessert", "Tout de suite" for another course above 0; empty for 0.
QString libelleService(qint64 service);

struct DonneesBon {
    QString titre{};
    CommandeAvecLignes commande;
    std::vector<Local::LocalLigneCommande> lignes{}; // in the order's line order
    QDateTime debut{};                               // the oldest line's sending or creation time

    bool operator==(const DonneesBon &) const = default;
};

class BonCuisine : public QFrame {
    Q_OBJECT
public:
    explicit BonCuisine(State::ProviderContainer &container, QWidget *parent = nullptr);

    void afficher(DonneesBon donnees, const QDateTime &maintenant);
    // Only the waiting time, for the minutes that pass between two states.
    void actualiserAttente(const QDateTime &maintenant);
    bool enRetard() const { return _enRetard; }
    const std::optional<DonneesBon> &donnees() const { return _donnees; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void construireLignes();
    void marquerPretes(QStringList ligneIds);
    void reimprimer();

    State::ProviderContainer &_container;
    std::optional<DonneesBon> _donnees;
    bool _enRetard = false;
    QLabel *_titre;
    QLabel *_attente;
    QLabel *_serveur;
    QScrollArea *_defilement;
    QWidget *_lignes = nullptr;
    Shared::AppButton *_toutPret;
};

} // namespace Kovalu::Restaurant
