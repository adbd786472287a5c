#pragma once

// The page "Crédits": the current shop's customers or suppliers with what each owes or is owed,
// the kind's total and debtors, a search by name or number; a list on narrow windows, a table on
// the desktop. The kind is `tiersTypeProvider`, so it stays chosen when the page comes back.
//   auto *page = new TiersScreen(container);
//   connect(page, &TiersScreen::tierTouche, ...);   // the record's card
#include <QPointer>
#include <QWidget>

#include "data/local/local_tier.h"
#include "features/tiers/tiers.h"
#include "framework/ui/next_turn.h"
#include "framework/ui/watcher.h"

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
class FonduEnchaine;
class SuiviBureau;
namespace Desktop {
class TableauBureau;
}
}

namespace Kovalu::Tiers {

class TiersScreen : public QWidget {
    Q_OBJECT
public:
    explicit TiersScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    QString recherche() const { return _recherche; }
    void setRecherche(const QString &texte);
    void effacerRecherche();
    // "Actualiser" and F5: the local rows read again and pulled from the server once more.
    void recharger();
    Shared::Desktop::TableauBureau *tableau() const { return _tableau; }

signals:
    void tierTouche(const Local::LocalTier &tier);
    void ajoutDemande(const QString &type);

private:
    void construire();
    void refresh();
    QString type() const;
    QWidget *selecteurType();
    QWidget *boutonRappels(bool bureau);
    QWidget *contenuEtroit(const std::vector<Local::LocalTier> &tiers);
    QWidget *contenuBureau(const std::vector<Local::LocalTier> &tiers);
    QWidget *vide();
    QWidget *personneACeNom();
    void remplirLignes();

    State::ProviderContainer &_container;
    Shared::SuiviBureau *_suivi;
    QVBoxLayout *_racine;
    QPointer<QWidget> _page;
    QPointer<Shared::FonduEnchaine> _fondu;
    QPointer<QWidget> _contenu;
    QPointer<QVBoxLayout> _lignes;
    QPointer<QLineEdit> _champ;
    QPointer<Shared::AppButton> _ajouter;
    QPointer<Shared::Desktop::TableauBureau> _tableau;
    QPointer<QWidget> _rappels;
    std::vector<Local::LocalTier> _tiers;
    QString _typeConstruit;
    bool _bureauConstruit = false;
    bool _creditsConstruits = false;
    int _aRelancerConstruit = -1;
    QString _recherche;
    Ui::Watcher _watch;
    Ui::NextTurn _relayer{this, [this] { construire(); }};
};

} // namespace Kovalu::Tiers
