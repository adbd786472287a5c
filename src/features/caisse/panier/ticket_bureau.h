#pragma once

// The ticket column beside the catalogue on the desktop layout (and the restaurant's quick sale):
// the customer of the sale, a header with the number of articles, "Prix groupé" and "Tout enlever",
// the cart's lines as cards, and the footer. It follows the cart: the line just added or changed
// becomes the selected line, and a new line slides in at the end of the list, which scrolls to it.
//   auto *ticket = new TicketBureau(container, {.onEncaisser = payer, .onClient = choisirClient,
//                                               .onModifierLigne = modifier, .avecRemise = true, .onVider = vider});
#include <QWidget>

#include "data/local/local_tier.h"
#include "features/caisse/caisse.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "shared/layout.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;
class QToolButton;
class QPushButton;

namespace Kovalu::Caisse {

class ListeCartes;
class PiedTicket;

using Shared::largeurTicketBureau;

// The customer block at the top of the ticket: the whole block opens the customer chooser.
class ClientDuTicket : public QWidget {
    Q_OBJECT
public:
    ClientDuTicket(std::function<void()> onClient, QWidget *parent = nullptr);
    void afficher(const std::optional<Local::LocalTier> &client);
    QString titre() const;
    QString sousTitre() const;
    QString action() const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _onClient;
    QLabel *_icone;
    QLabel *_titre;
    QLabel *_sousTitre;
    QLabel *_action;
};

class TicketBureau : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLargeurLibelleVider = 380;

    struct Options {
        std::function<void()> onEncaisser{};
        std::function<void()> onClient{};              // no customer block when absent
        std::function<void(int)> onModifierLigne{};    // no edit buttons nor "Prix groupé" when absent
        bool avecRemise = false;
        std::function<void()> onVider{};
    };

    TicketBureau(State::ProviderContainer &container, Options options, QWidget *parent = nullptr);

    std::optional<int> ligneChoisie() const;
    std::optional<int> ligneNouvelle() const { return _ligneNouvelle; }
    void choisir(int index);
    QString titreEntete() const;
    bool prixGroupeOffert() const;
    // Labelled button or icon, by the header's width.
    bool viderEnLibelle() const;
    ListeCartes *liste() const { return _liste; }
    PiedTicket *pied() const { return _pied; }
    ClientDuTicket *client() const { return _client; }
    QWidget *entete() const { return _entete; }
    QPushButton *boutonPrixGroupe() const { return _prixGroupe; }
    QToolButton *boutonVider() const { return _vider; }

    // What a change of the cart does to the selection, from the previous and the new list.
    struct Suivi {
        std::optional<int> choisie;
        std::optional<int> nouvelle;
        bool descendre = false;
    };
    static Suivi suivre(const QList<PanierItem> &avant, const QList<PanierItem> &apres, std::optional<int> choisie,
                        std::optional<int> nouvelle);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rafraichir();
    void placerVider();
    void descendre();

    State::ProviderContainer &_container;
    Options _options;
    std::optional<int> _ligneChoisie;
    std::optional<int> _ligneNouvelle;
    QList<PanierItem> _panier;
    ClientDuTicket *_client = nullptr;
    QWidget *_entete;
    QLabel *_titre;
    QPushButton *_prixGroupe;
    QToolButton *_vider;
    QStackedWidget *_lignes;
    QLabel *_vide;
    ListeCartes *_liste;
    PiedTicket *_pied;
    State::Subscription _suiviPanier;
    State::Subscription _suiviRemise;
    Ui::Watcher _watch{this, _container, [this] { rafraichir(); }};
};

} // namespace Kovalu::Caisse
