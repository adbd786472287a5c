#pragma once

// "Options et suppléments": the shop's menu option groups (cooking, side dishes, sauces, paid
// extras, set-menu choices) with their prices, their number of choices and their dishes. The
// screen waits for the shop's groups, copies them once and edits only the copy; "Enregistrer"
// replaces all groups of the shop with it and reports the outcome, keeping the edits when it
// fails. One group is edited on its own page over the list. Going back with unsaved changes asks
// first. It emits `termine` when it is done (saved, or left).
//   auto *page = new OptionsMenuScreen(container);
#include "data/remote/groupe_options.h"
#include "framework/async/stop_token.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QScrollArea;
class QStackedWidget;

namespace Kovalu::Local {
struct LocalProduit;
}

namespace Kovalu::Shared {
class AppButton;
class FonduEnchaine;
class SuiviBureau;
namespace Desktop {
class BoutonFenetre;
}
} // namespace Kovalu::Shared

namespace Kovalu::Restaurant {

class EditeurGroupe;

class OptionsMenuScreen : public QWidget {
    Q_OBJECT
public:
    explicit OptionsMenuScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    // The shop's groups have arrived and were copied: editing and saving are open.
    bool charge() const { return _charge; }
    bool modifie() const { return _modifie; }
    bool enregistrement() const { return _enregistrement; }
    const QList<Remote::GroupeOptions> &groupes() const { return _groupes; }
    Shared::FonduEnchaine *fondu() const { return _fondu; }
    // The group's page open over the list, if any.
    EditeurGroupe *editeur() const { return _editeur; }

    void ajouterModele();
    void editer(std::optional<Remote::GroupeOptions> groupe);
    // Moves a card as the list reports a drop: from `de` to the place `vers` before the removal.
    void deplacer(int de, int vers);
    void enregistrer();
    // A back press: closes the group's page, or asks before dropping unsaved changes; false when
    // the screen may simply close.
    bool retour();

signals:
    void termine();

private:
    void refresh();
    void reconstruire();
    void majBoutons();
    void modifier();
    QWidget *carte(int index);
    // Where a card let go at `yGlobal` lands, counted before the card leaves its place.
    int placeDeLacher(int yGlobal) const;
    void fermerEditeur();
    static QCoro::Task<void> choisirModele(OptionsMenuScreen *moi, Async::StopToken stop);
    static QCoro::Task<void> quitter(OptionsMenuScreen *moi, Async::StopToken stop);
    static QCoro::Task<void> envoyer(OptionsMenuScreen *moi, Async::StopToken stop, State::ProviderContainer &container,
                                     QList<Remote::GroupeOptions> groupes);

    State::ProviderContainer &_container;
    QList<Remote::GroupeOptions> _groupes;
    QHash<QString, QString> _nomsPlats;
    bool _charge = false;
    bool _modifie = false;
    bool _enregistrement = false;
    bool _question = false;
    QStackedWidget *_pages;
    QWidget *_pageListe;
    QPointer<EditeurGroupe> _editeur;
    Shared::FonduEnchaine *_fondu;
    QPointer<QScrollArea> _defile;
    QList<QWidget *> _cartes;
    Shared::AppButton *_ajouter;
    Shared::AppButton *_enregistrer;
    QWidget *_barreEnregistrer;
    Shared::Desktop::BoutonFenetre *_ajouterBureau;
    Shared::Desktop::BoutonFenetre *_enregistrerBureau;
    Shared::SuiviBureau *_suivi;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime;
};

} // namespace Kovalu::Restaurant
