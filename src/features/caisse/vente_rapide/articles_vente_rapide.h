#pragma once

// The quick sale's product area: one row a product (`Article`, what its tile or list row shows),
// the model the screen fills after each filtering, and the delegate that paints a row as a grid
// tile or a list row and says which of its parts a point falls on.
//   modele->setRows(articles, [](const Article &a) { return a.produit.id; });
//   switch (delegue->partie(rect, article, point)) { case Partie::plus: …; }
// Nothing here is a widget per product: a shop of thousands of products is one view.
#include "data/local/local_produit.h"
#include "framework/ui/keyed_list_model.h"
#include "shared/images/photos_peintes.h"

#include <QColor>
#include <QHash>
#include <QListView>
#include <QPersistentModelIndex>
#include <QVariantAnimation>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

namespace Kovalu::Caisse {

struct Article {
    Local::LocalProduit produit{};
    double prix = 0.0;        // at the sale's tier, or the menu price in a restaurant
    bool restaurant = false;
    QString photo{};          // absolute address; empty without photo
    std::optional<QColor> couleur{}; // of its shelf
    int quantite = 0;         // on its plain basket line
    bool disponible = true;

    bool operator==(const Article &) const = default;
};

// "Pas disponible" in a restaurant, "Plus en stock" elsewhere.
QString libelleIndisponible(bool restaurant);

class ModeleArticles : public Ui::KeyedListModel<Article> {
    Q_OBJECT
public:
    using Ui::KeyedListModel<Article>::KeyedListModel;
    QVariant data(const QModelIndex &index, int role) const override;
    // Only the basket changed: the rows whose quantity differs are told so, nothing is filtered.
    // Their frame and counter then move to the new quantity over 150 ms (at once in reduced motion).
    void setQuantites(const QHash<QString, int> &quantites);

    // A row whose quantity is changing: the quantity it comes from and how far it has gone (0 to 1).
    struct Transition {
        int avant = 0;
        qreal t = 1;
    };
    std::optional<Transition> transition(int row) const;

private:
    struct Animee {
        int avant = 0;
        QVariantAnimation *animation = nullptr;
        QPersistentModelIndex index{};
    };
    void animer(int row, int avant);

    QHash<QString, Animee> _transitions;
};

// The products' view, with room kept around the rows.
class VueArticles : public QListView {
    Q_OBJECT
public:
    using QListView::QListView;
    void setMarges(int gauche, int haut, int droite, int bas) { setViewportMargins(gauche, haut, droite, bas); }
};

class DelegueArticle : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kEcartGrille = 12;
    static constexpr int kEcartListe = 8;
    static constexpr int kHauteurLigne = 76;

    // Where a point of a row falls: its minus or plus button, or the card itself.
    enum class Partie { carte, moins, plus };

    using QStyledItemDelegate::QStyledItemDelegate;
    void setListe(bool liste) { _liste = liste; }
    bool liste() const { return _liste; }
    // The room of one row in the view, its gaps included: the view's grid.
    void setCase(QSize taille) { _case = taille; }
    // The scale a row is painted at (the pressed one shrinks).
    void setEchelle(std::function<qreal(const QModelIndex &)> echelle) { _echelle = std::move(echelle); }
    QSize caseArticle() const { return _case; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The buttons an article shows in the row drawn in `rect`; empty rectangles when it has none.
    QRectF boutonMoins(const QRectF &rect, const Article &article) const;
    QRectF boutonPlus(const QRectF &rect, const Article &article) const;
    Partie partie(const QRectF &rect, const Article &article, const QPointF &point) const;
    // "Enlever" on the minus button at 1, "Un de moins" above, "Un de plus" on the plus button.
    static QString infoBulle(Partie partie, const Article &article);

private:
    QRectF carte(const QRectF &rect) const;
    void peindreTuile(QPainter *p, const QRectF &cadre, const Article &a,
                      const std::optional<ModeleArticles::Transition> &transition, const QWidget *vue) const;
    void peindreLigne(QPainter *p, const QRectF &cadre, const Article &a,
                      const std::optional<ModeleArticles::Transition> &transition, const QWidget *vue) const;
    void peindreVignette(QPainter *p, const QRectF &zone, qreal rayon, qreal ratioIcone, const Article &a,
                         const QWidget *vue) const;
    void peindreSelecteur(QPainter *p, const QRectF &moins, const QRectF &plus, const Article &a) const;

    bool _liste = false;
    QSize _case{164, 208};
    std::function<qreal(const QModelIndex &)> _echelle;
    mutable Shared::Images::PhotosPeintes _photos;
};

} // namespace Kovalu::Caisse
