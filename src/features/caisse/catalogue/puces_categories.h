#pragma once

// The category chips above the till's product grid: the top-level categories ("Tout" first,
// "Sans rayon" last when some product has no known category) and, under them, the children of
// the open branch with a chip to step back up. On the desktop layout the second row folds to two
// lines behind a "+ N autres" chip. The choice lives in `categorieChoisieProvider`, which the
// grid's filter reads and which outlasts the screen.
//   auto *puces = new PucesCategories(container, this);
//   puces->afficher({.categories = rayons, .sansRayon = true, .bureau = estBureau(this)});
#include <QColor>
#include <QHash>
#include <QPushButton>
#include <QWidget>

#include "framework/state/state.h"
#include "shared/categories.h"
#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace Kovalu::Caisse {

inline const QString kSansCategorie = QStringLiteral("__sans_categorie__");

// A category id, the "__sans_categorie__" marker, or none for every product.
extern const State::StateProvider<std::optional<QString>> categorieChoisieProvider;

struct Puce {
    QString libelle;
    bool choisie = false;
    std::function<void()> action;
    std::optional<QColor> couleur{};
};

struct RangeesPuces {
    std::vector<Puce> premiere; // empty: no chips at all
    std::vector<Puce> seconde;
    std::optional<QString> categorieOuverte;
};

// The two rows for `choix`; `choisir` receives the new value of a tap.
RangeesPuces rangeesPuces(const QList<Shared::Categorie> &categories, const std::optional<QString> &choix,
                          const QHash<QString, QColor> &couleurs, bool sansRayon,
                          std::function<void(std::optional<QString>)> choisir);

// The width a chip takes at the current text scale, label measured in the selected weight.
int largeurPuce(const Puce &puce, qreal echelleTexte = 1.0);
// How many chips of `largeurs` fit on two lines of `largeur`, the second kept `reserve` short.
int tiennent(const std::vector<int> &largeurs, int largeur, int reserve);

struct Repli {
    std::vector<int> indices;    // the chips shown, in order
    std::optional<QString> bascule; // "+ N autres", "Moins", or none
};
// What a folding row of `largeurs` shows at `largeur`; `largeurBascule(n)` measures "+ n autres".
Repli replier(const std::vector<int> &largeurs, const std::vector<bool> &choisies, int largeur, bool deplie,
              const std::function<int(int)> &largeurBascule);

class PuceCategorie : public QPushButton {
    Q_OBJECT
public:
    explicit PuceCategorie(const Puce &puce, QWidget *parent = nullptr);
    bool choisie() const { return _choisie; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _choisie;
    std::optional<QColor> _couleur;
};

class PucesCategories : public QWidget {
    Q_OBJECT
public:
    explicit PucesCategories(State::ProviderContainer &container, QWidget *parent = nullptr);

    struct Donnees {
        QList<Shared::Categorie> categories;
        QHash<QString, QColor> couleurs;
        bool sansRayon = false;
        bool bureau = false;
        bool operator==(const Donnees &) const = default;
    };
    void afficher(const Donnees &donnees);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void reconstruire();

    State::ProviderContainer &_container;
    Donnees _donnees;
    std::optional<QString> _choix;
    std::optional<QString> _ouverte; // the folded row belongs to this open category
    bool _deplie = false;
    int _largeurConstruite = -1;
    QWidget *_premiere = nullptr;
    QWidget *_seconde = nullptr;
    QVBoxLayout *_colonne;
};

} // namespace Kovalu::Caisse
