#pragma once

// The read-only field through which a category ("rayon") is chosen: it shows the choice as its
// full path and, tapped, opens a search sheet with the categories as an indented tree and a first
// no-category line. The field only reports the choice; the caller stores it and sets it back.
//   auto *rayon = new CategorieSelectorField({.categories = enCategories(rangees), .selection = id,
//                                             .onChange = [this](std::optional<QString> id) { ... }});
#include "data/local/local_category.h"
#include "framework/async/stop_token.h"
#include "shared/categories.h"

#include <QCoroTask>
#include <QFrame>
#include <QSet>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace Kovalu::Shared {
class ChampRecherche;
class Dialogue;
}

namespace Kovalu::Stock {

QList<Shared::Categorie> enCategories(const std::vector<Local::LocalCategory> &rangees);

struct OptionsSelecteurCategorie {
    std::optional<QString> affichage{}; // shown instead of the choice
    QList<Shared::Categorie> categories{}; // in tree order
    std::optional<QString> selection{};    // none: no category
    std::function<void(std::optional<QString>)> onChange{};
    QString libelle = QStringLiteral("Rayon");
    QString sansCategorie = QStringLiteral("Sans rayon");
    QString titre = QStringLiteral("Choisir un rayon");
    QSet<QString> exclus{}; // never offered
};

// One line of the sheet as the filter gives it.
struct LigneCategorie {
    std::optional<QString> id; // none: the no-category line
    QString libelle;
    int profondeur = 0;
    bool choisie = false;
    bool operator==(const LigneCategorie &) const = default;
};
// The lines for a query: the tree (names, indented) when it is empty, else the offered categories
// whose full path holds it (full paths, not indented); accents and capitals ignored both ways.
std::vector<LigneCategorie> lignesCategories(const OptionsSelecteurCategorie &options, const QString &requete);

// The sheet's content; it closes its dialogue with the chosen id (an empty QString: no category).
class CategorieSearchSheet : public QWidget {
    Q_OBJECT
public:
    CategorieSearchSheet(OptionsSelecteurCategorie options, Shared::Dialogue &dialogue, QWidget *parent = nullptr);
    Shared::ChampRecherche *recherche() const { return _recherche; }
    void choisir(const std::optional<QString> &id);

private:
    void remplir();

    OptionsSelecteurCategorie _options;
    Shared::Dialogue &_dialogue;
    Shared::ChampRecherche *_recherche;
    QWidget *_liste = nullptr;
    QVBoxLayout *_colonne;
};

class CategorieSelectorField : public QFrame {
    Q_OBJECT
public:
    explicit CategorieSelectorField(OptionsSelecteurCategorie options, QWidget *parent = nullptr);
    void setSelection(const std::optional<QString> &id);
    void setCategories(QList<Shared::Categorie> categories);
    QString texte() const;
    // Opens the sheet; a choice calls onChange, a dismissal nothing. Tests put their own opener in.
    using Ouvreur = std::function<QCoro::Task<std::optional<QVariant>>(QWidget *, OptionsSelecteurCategorie)>;
    void setOuvreur(Ouvreur ouvreur) { _ouvreur = std::move(ouvreur); }
    QCoro::Task<void> ouvrirSelecteur();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void afficher();

    OptionsSelecteurCategorie _options;
    QLabel *_valeur;
    Ouvreur _ouvreur;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Stock
