#pragma once

// Cash-outs on screen: the category chips, the row of one stored cash-out and the sheet in which
// the seller enters one ("Sortie d'argent"), handed to `SessionNotifier::enregistrerSortie`.
//   Async::launch(ouvrirSortie(container, this));      // from the session screen's button
#include "data/local/local_depense.h"
#include "features/sessions/sorties/categorie_depense.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace Kovalu::Shared {
class AppButton;
class Dialogue;
class MontantField;
} // namespace Kovalu::Shared

namespace Kovalu::Sessions {

// The icon of a category, or the generic cash-out icon without one.
char16_t iconeCategorie(const CategorieDepense *categorie);

// One chip per category ("categorie-" + code), a chosen chip tapped again unselects it; the hint
// of the chosen category under the row.
class ChoixCategorieDepense : public QWidget {
    Q_OBJECT
public:
    explicit ChoixCategorieDepense(QWidget *parent = nullptr);
    void setChoisie(const CategorieDepense *categorie);
    const CategorieDepense *choisie() const { return _choisie; }
    QLabel *aide() const { return _aide; }

signals:
    // The chip tapped, or nullptr when the chosen one was tapped again.
    void choix(const Kovalu::Sessions::CategorieDepense *categorie);

private:
    void majPuces();

    const CategorieDepense *_choisie = nullptr;
    QLabel *_aide;
};

// A stored cash-out: category (or reason) as title, time and reason under it, amount at the end.
class DepenseTile : public QWidget {
    Q_OBJECT
public:
    explicit DepenseTile(const Local::LocalDepense &depense, QWidget *parent = nullptr);
    QString titre() const;
    QString sousTitre() const;
    char16_t icone() const;

private:
    QLabel *_titre;
    QLabel *_sousTitre;
    char16_t _icone;
};

// The content of the "Sortie d'argent" sheet.
class SortieSheet : public QWidget {
    Q_OBJECT
public:
    SortieSheet(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *ecran);
    Shared::MontantField *champMontant() const { return _montant; }
    QLineEdit *champMotif() const { return _motif; }
    ChoixCategorieDepense *choixCategorie() const { return _choix; }
    Shared::AppButton *boutonEnregistrer() const { return _enregistrer; }
    QLabel *erreur() const { return _erreur; }

private:
    void choisirCategorie(const CategorieDepense *categorie);
    void montrerErreur(const QString &texte);
    static QCoro::Task<void> enregistrer(SortieSheet *moi, Async::StopToken stop);

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    QWidget *_ecran;
    Shared::MontantField *_montant;
    ChoixCategorieDepense *_choix;
    QLineEdit *_motif;
    QString _motifAvant; // the reason as it stood before the user's last edit
    QLabel *_erreur;
    Shared::AppButton *_enregistrer;
    bool _occupe = false;
    Async::Lifetime _lifetime;
};

// Opens the sheet over the window of `ecran`; ends when it closes.
QCoro::Task<void> ouvrirSortie(State::ProviderContainer &container, QWidget *ecran);

} // namespace Kovalu::Sessions
