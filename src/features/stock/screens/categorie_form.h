#pragma once

// The sheet that creates a rayon or a sub-rayon, or edits one: its name, its parent, its colour
// (with, for a rayon that has sub-rayons, the same colour for all of them), the suggested names of
// a new top rayon and, in a restaurant, where its kitchen slips go. Saving goes to the server
// through `CategoriesCrudNotifier` and closes the sheet; a failure stays in the sheet, the input
// kept.
//   co_await ouvrirFormulaireCategorie(this, container, std::nullopt, parent.id);   // a sub-rayon
// The colour choice is its own element: the twelve palette swatches, the current colour marked.
// Qt first: moc cannot read <concepts>, which the state header pulls in.
#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include "data/local/local_category.h"
#include "framework/async/stop_token.h"
#include "shared/categories.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QColor>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;

namespace Kovalu::Shared {
class AppButton;
class AppTextField;
class Dialogue;
class SelecteurPilule;
} // namespace Kovalu::Shared

namespace Kovalu::Stock {

class CategorieSelectorField;

// One palette swatch: a 36 × 36 rounded square of its colour, a check mark when selected.
class NuanceRayon : public QAbstractButton {
    Q_OBJECT
public:
    NuanceRayon(const QString &nom, const QColor &couleur, QWidget *parent = nullptr);
    QColor couleur() const { return _couleur; }
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _couleur;
};

class ChoixCouleurRayon : public QWidget {
    Q_OBJECT
public:
    ChoixCouleurRayon(const QColor &courante, std::function<void(const QColor &)> onChoix, QWidget *parent = nullptr);
    // Marks the swatch of that colour (compared as ARGB values); none for a colour off the palette.
    void setCouleur(const QColor &couleur);
    QList<NuanceRayon *> nuances() const { return _nuances; }

private:
    QList<NuanceRayon *> _nuances;
    std::function<void(const QColor &)> _onChoix;
};

// "Alimentaire", "Boissons", … not yet the name of a category (lower case compared, accents kept).
QStringList suggestionsRayons(const std::vector<Local::LocalCategory> &categories);

class FormulaireCategorie : public QWidget {
    Q_OBJECT
public:
    FormulaireCategorie(State::ProviderContainer &container, Shared::Dialogue &dialogue,
                        std::optional<Local::LocalCategory> categorie, std::optional<QString> parentId,
                        QWidget *parent = nullptr);

    // The colour the swatches mark and a save sends.
    QColor couleurAffichee() const;
    QCoro::Task<void> enregistrer();

    QLabel *titre() const { return _titre; }
    Shared::AppTextField *nom() const { return _nom; }
    Shared::AppButton *bouton() const { return _bouton; }
    QLabel *erreur() const { return _erreur; }

private:
    void maj();
    void remplirSuggestions(const QStringList &noms);
    const std::vector<Local::LocalCategory> &categories();
    bool enRestaurant();

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    std::optional<Local::LocalCategory> _categorie;
    std::optional<QString> _poste;
    std::optional<QString> _parentId;
    std::optional<QColor> _couleurChoisie;
    bool _memeCouleur = false;
    bool _enregistrement = false;
    std::optional<QString> _messageErreur;
    bool _suivre = false; // inside the refresh: what is read is followed

    QLabel *_titre;
    Shared::AppTextField *_nom;
    QWidget *_parentHote;
    QPointer<CategorieSelectorField> _parent;
    QList<Shared::Categorie> _arbreParent;
    ChoixCouleurRayon *_couleurs;
    QCheckBox *_memeCouleurCase;
    QWidget *_suggestions;
    QStringList _suggestionsMontrees;
    QWidget *_sectionPoste;
    Shared::SelecteurPilule *_postes;
    QLabel *_aidePoste;
    QLabel *_erreur;
    Shared::AppButton *_bouton;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

// Opens the form in a sheet over the window of `contexte` (a centred window on desktop widths);
// true when it saved.
QCoro::Task<bool> ouvrirFormulaireCategorie(QWidget *contexte, State::ProviderContainer &container,
                                            std::optional<Local::LocalCategory> categorie,
                                            std::optional<QString> parentId);

} // namespace Kovalu::Stock
