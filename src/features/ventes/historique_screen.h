#pragma once

// The page "/historique": the shop's recent sales by day with the takings summary, a customer
// search, the payment-mode chips and the filter sheet. At the desktop width a control panel with
// facets and a sortable table whose days fold; narrower, a large-title list of day cards.
//   router: Router::screen<Ventes::HistoriqueScreen>(container, {.path = u"/historique"_s, .keepAlive = true})
#include "data/models/vente_historique.h"
#include "features/ventes/historique_donnees.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "shared/desktop/recherche_facettes.h"
#include "shared/desktop/tableau_bureau.h"
#include "shared/fondu.h"

#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace Kovalu::Shared {
class SuiviBureau;
} // namespace Kovalu::Shared

namespace Kovalu::Ventes {

class HistoriqueScreen : public QWidget {
    Q_OBJECT
public:
    explicit HistoriqueScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    QLineEdit *champRecherche() const { return _recherche; }
    Shared::Desktop::TableauBureau *tableau() const { return _tableau; }
    Shared::Desktop::RechercheFacettes *facettes() const { return _facettes; }
    const QSet<QString> &joursFermes() const { return _joursFermes; }
    // The sales of the list as loaded now (none before it arrives).
    QList<Models::VenteHistorique> ventesAffichees() const;

    // Reloads the list, and the totals after it, keeping the current list shown meanwhile.
    void recharger();

signals:
    // A sale row was tapped.
    void venteTouchee(const Models::VenteHistorique &vente);

private:
    void construire();
    void refresh();
    void majControles(const FiltresVentes &filtres);
    QWidget *contenu(const ListeHistorique &liste, const FiltresVentes &filtres,
                     const std::optional<Remote::TotauxVentes> &totaux);
    QWidget *etatVide(const FiltresVentes &filtres);
    QWidget *resume(const QList<Models::VenteHistorique> &ventes, const std::optional<Remote::TotauxVentes> &totaux,
                    bool bureau);
    QWidget *listeEtroite(const QList<GroupeJour> &groupes);
    void majTableau(const QList<GroupeJour> &groupes);
    void ouvrirFiltres();
    void ouvrirVente(const QString &id);
    void ecrire(const FiltresVentes &filtres);

    State::ProviderContainer &_container;
    Shared::SuiviBureau *_suivi;
    QVBoxLayout *_racine;
    QPointer<QWidget> _page;
    QPointer<QLineEdit> _recherche;
    QPointer<Shared::Desktop::RechercheFacettes> _facettes;
    QPointer<QPushButton> _effacerAction;
    QList<QPointer<QPushButton>> _puces; // the three modes, then "Filtres" on phones
    QPointer<Shared::FonduEnchaine> _fondu;
    QPointer<QWidget> _contenu;
    QPointer<Shared::Desktop::TableauBureau> _tableau;
    QList<GroupeJour> _groupes;
    QSet<QString> _joursFermes;
    QList<Models::VenteHistorique> _ventes;
    Ui::Watcher _watch;
};

} // namespace Kovalu::Ventes
