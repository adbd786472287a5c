#pragma once

// The cart's lines as a scrolling column of cards that builds only the cards in view, so a
// wholesale order of a few hundred lines scrolls as smoothly as three. The owner gives the data
// of line i on demand and calls actualiser() once per cart change; the cards in view are filled
// again, the others cost only their measured height.
//   auto *liste = new ListeCartes(container, false, [this](int i) { return donnees(i); });
//   liste->actualiser(panier.size());
#include <QWidget>

#include "features/caisse/panier/carte_article.h"
#include "framework/state/state.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>
#include <QPropertyAnimation>

#include <functional>
#include <vector>

namespace Kovalu::Shared {
class EntreeLigne;
}

namespace Kovalu::Caisse {

class ListeCartes : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kEspacement = 8;
    static constexpr int kMarge = 12;

    struct Donnees {
        PanierItem ligne{};
        bool choisie = false;
        CarteArticle::Affichage affichage{};
        CarteArticle::Actions actions{};
    };
    using Source = std::function<Donnees(int)>;

    ListeCartes(State::ProviderContainer &container, bool tactile, Source source, QWidget *parent = nullptr);

    void setSource(Source source) { _source = std::move(source); }
    // The cart now has `nombre` lines, any of which may have changed.
    void actualiser(int nombre);
    int nombre() const { return _nombre; }
    // The card of `index`, when it is built next, opens and fades in; entreeFinie then follows.
    void animerEntree(int index) { _nouvelle = index; }
    // To the end of the scroll range: at once, or over 150 ms easing out.
    void allerALaFin(bool doucement);
    // The built card of a line in view, else null.
    CarteArticle *carte(int index) const;
    int cartesConstruites() const { return int(_slots.size() + _libres.size()); }
    // Content height, for owners that size the list to its content (the phone sheet).
    int hauteurContenu() const;
    QSize sizeHint() const override;

signals:
    void entreeFinie(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Slot {
        Shared::EntreeLigne *entree = nullptr;
        CarteArticle *carte = nullptr;
    };
    void mesurer();
    void disposer();
    int hauteurMesuree(const Donnees &d);
    Slot nouveauSlot(bool animer, int index);

    State::ProviderContainer &_container;
    bool _tactile;
    Source _source;
    int _nombre = 0;
    int _nouvelle = -1;
    std::vector<Donnees> _donnees;
    std::vector<int> _hauts;    // top of each row in content coordinates
    std::vector<int> _hauteurs;
    QHash<QString, int> _cacheHauteurs;
    int _largeurCache = -1;
    CarteArticle *_mesure;
    QHash<int, Slot> _slots;
    std::vector<Slot> _libres;
    QPointer<QPropertyAnimation> _defilement;
    bool _enDisposition = false;
};

} // namespace Kovalu::Caisse
