#pragma once

// The desktop table of long lists: a fixed header row, the rows in a lazily painted scrolling
// list (10,000 rows cost no widgets), collapsible group rows and a total row that scrolls with
// them. The same rows also show as a narrow list or as cards. The table owns only its sort state;
// the screen builds the rows, the groups and the totals and gives them again when they change.
// Rows keep their place by their ids: only those that came, went, moved or changed are redone.
//   auto *t = new TableauBureau(kColonnes);
//   t->setLignes(lignes, PiedTableau{.valeurs = {{3, Cellule::montant(total)}}});
//   // a long live list: rows made again only for the records that changed
//   t->setElements(produits, [](const Produit &p) -> const QString & { return p.id; }, ligneDe);
//   connect(t, &TableauBureau::ligneTouchee, this, [this](const QVariant &id) { ouvrir(id); });
//   connect(recherche, &RechercheFacettes::texteChange, t, &TableauBureau::setRecherche);
#include "shared/desktop/colonne.h"
#include "shared/desktop/modele_tableau.h"
#include "shared/images/photos_peintes.h"

#include <QListView>
#include <QSet>
#include <QStyledItemDelegate>
#include <QWidget>

#include <optional>

class QStackedLayout;

namespace Kovalu::Shared::Desktop {

enum class FormeTableau { table, listeEtroite, cartes };

// Header row: one cell a kept column, the sorted column darker with its arrow.
class EnTeteColonnes : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHauteur = 40;

    explicit EnTeteColonnes(QList<Colonne> colonnes, QWidget *parent = nullptr);

    void setEtat(QSet<int> triables, std::optional<int> colonneTri, bool croissant);
    // Width of the rows below (the list's viewport), which may be less than the header's own.
    void setLargeurLignes(int largeur);
    bool triable(int colonne) const;
    // The header cell under `x`, or nothing.
    std::optional<int> colonneA(qreal x) const;
    QSize sizeHint() const override { return {200, kHauteur}; }

signals:
    void trier(int colonne);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<PlaceColonne> places() const;
    void placerEnTetes();

    QList<Colonne> _colonnes;
    QMap<int, QWidget *> _enTetes;
    QSet<int> _triables;
    std::optional<int> _colonneTri;
    bool _croissant = true;
    int _largeurLignes = -1;
};

class DelegueTableau : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `vue`: the view painted again when a thumbnail's photo arrives.
    DelegueTableau(const QList<Colonne> &colonnes, ModeleTableau *modele, QAbstractItemView *vue, QObject *parent);
    void setForme(FormeTableau forme) { _forme = forme; }
    void setTailleCarte(QSize taille) { _tailleCarte = taille; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The tooltip of the table cell under the pointer.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    void peindreCellule(QPainter *p, const QRectF &zone, const Cellule &c, bool aDroite) const;
    // One cell a column, in the table's columns across the row.
    void peindreCellules(QPainter *p, const QRectF &zone, const QList<Cellule> &cellules) const;
    void peindreTable(QPainter *p, const QStyleOptionViewItem &o, const LigneTableau &l) const;
    void peindreGroupe(QPainter *p, const QRectF &zone, const LigneTableau &l, int nombre) const;
    void peindrePied(QPainter *p, const QRectF &zone) const;
    void peindreListe(QPainter *p, const QStyleOptionViewItem &o, const LigneTableau &l) const;
    void peindreCarte(QPainter *p, const QStyleOptionViewItem &o, const LigneTableau &l) const;

    const QList<Colonne> &_colonnes;
    ModeleTableau *_modele;
    FormeTableau _forme = FormeTableau::table;
    QSize _tailleCarte{264, 132};
    QAbstractItemView *_vue; // the view that paints with this delegate
    mutable Images::PhotosPeintes _photos;
};

class TableauBureau : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHauteurLigne = 44;
    static constexpr int kHauteurListe = 64;
    static constexpr QSize kCarte{264, 132};

    explicit TableauBureau(QList<Colonne> colonnes, QWidget *parent = nullptr);

    void setLignes(QList<LigneTableau> lignes, std::optional<PiedTableau> pied = std::nullopt);
    // The rows of a list of records (see ModeleTableau::setElements).
    template <typename T, typename CleDe, typename LigneDe>
    void setElements(std::shared_ptr<const std::vector<T>> elements, CleDe cleDe, LigneDe ligneDe,
                     std::optional<PiedTableau> pied = std::nullopt)
    {
        _modele->setElements(std::move(elements), std::move(cleDe), std::move(ligneDe), std::move(pied));
        apresLignes();
    }
    // The rows kept besides the search, and the counts of the group rows (see FiltreTableau::setGardees).
    void setGardees(std::vector<bool> gardees, QHash<int, int> nombres = {});
    // The records at `places` changed in place (see ModeleTableau::majElements); `places` ascending.
    template <typename T, typename LigneDe>
    void majElements(const std::vector<int> &places, LigneDe ligneDe)
    {
        _modele->majElements<T>(places, std::move(ligneDe));
        apresLignes();
    }
    // Shown under the header instead of the list when there is no row (and then no total row).
    void setVide(QWidget *vide);
    void setForme(FormeTableau forme);
    FormeTableau forme() const { return _forme; }

    // The header's cycle on column i: ascending, descending, then the screen's order.
    void trier(int colonne);
    // The sorted column, only while some row has a value in it.
    std::optional<int> colonneTri() const;
    bool croissant() const { return _croissant; }
    QSet<int> triables() const { return _triables; }
    QList<int> colonnesVisibles() const;

    // Rows as shown (after search and sort): their ids in order.
    QVariantList idsAffiches() const;
    int lignesAffichees() const;

    const QList<Colonne> &colonnes() const { return _colonnes; }
    EnTeteColonnes *enTete() const { return _enTete; }
    QListView *vue() const { return _vue; }
    FiltreTableau *filtre() const { return _filtre; }

public slots:
    void setRecherche(const QString &texte);

signals:
    void ligneTouchee(const QVariant &id, int indexSource);
    void groupeTouche(const QVariant &id, int indexSource);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void apresLignes();
    void majTri();
    void majVide();
    void ajusterCartes();
    void touche(const QModelIndex &index);

    QList<Colonne> _colonnes;
    ModeleTableau *_modele;
    FiltreTableau *_filtre;
    DelegueTableau *_delegue;
    EnTeteColonnes *_enTete;
    QListView *_vue;
    QWidget *_vide = nullptr;
    QStackedLayout *_pile;
    FormeTableau _forme = FormeTableau::table;
    std::optional<int> _colonneStockee;
    bool _croissant = true;
    QSet<int> _triables;
};

} // namespace Kovalu::Shared::Desktop
