#pragma once

// The open orders of the shop as cards, what needs the floor staff first at the top: dishes ready to
// serve, then bills asked for, then orders with lines still to send, the oldest first within each.
// A tap opens the order's screen; the list itself changes nothing.
//   auto *commandes = new CommandesSalleScreen(container);
#include "data/local/local_table_resto.h"
#include "features/restaurant/commande.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace Kovalu::Shared {
class Appui;
}

namespace Kovalu::Restaurant {

// 0 a line ready, 1 the bill asked, 2 a line to send, 3 anything else.
int rangCommande(const CommandeAvecLignes &commande);
// By rank, then by opening time, oldest first.
std::vector<CommandeAvecLignes> commandesParUrgence(std::vector<CommandeAvecLignes> commandes);
// "depuis 25 min" once a whole minute has passed, "à l'instant" before.
QString ageCommande(const QDateTime &ouverteLe, const QDateTime &maintenant);

struct PuceCommande {
    QString texte{};
    QRgb encre = 0;
    QRgb fond = 0;

    bool operator==(const PuceCommande &) const = default;
};
// Ready, in the kitchen, to send, what is left to pay once a share was paid, the bill asked.
QList<PuceCommande> pucesCommande(const CommandeAvecLignes &commande);

class CarteCommande : public QWidget {
    Q_OBJECT
public:
    explicit CarteCommande(std::function<void()> action, QWidget *parent = nullptr);

    void afficher(const CommandeAvecLignes &commande, const QString &titre, const QDateTime &maintenant);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _action;
    Shared::Appui *_appui;
    QLabel *_titre;
    QLabel *_total;
    QLabel *_infos;
    QWidget *_puces;
    QList<PuceCommande> _pucesAffichees;
};

class CommandesSalleScreen : public QWidget {
    Q_OBJECT
public:
    explicit CommandesSalleScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    int cartesCreees() const { return _creees; }

private:
    void refresh();

    State::ProviderContainer &_container;
    Ui::Watcher _watch;
    QStackedWidget *_pile;
    QVBoxLayout *_liste;
    QWidget *_vide;
    QHash<QString, CarteCommande *> _cartes;
    int _creees = 0;
};

} // namespace Kovalu::Restaurant
