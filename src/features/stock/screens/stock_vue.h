#pragma once

// The stock list's rows or cards, painted from the rows of a ModeleStock: group headers across
// the width, products as list rows or as a grid of cards under them. As tall as its content and
// placed in a scrolling area; it paints only what is exposed, so 50,000 products cost no widget
// and a new result costs one pass over the row kinds.
//   auto *vue = new VueProduits(modele, [this](int ligne) { return apercu(ligne); });
//   connect(vue, &VueProduits::touche, this, [this](int ligne, VueProduits::Zone zone) { … });
#include "features/stock/screens/stock_liste.h"
#include "features/stock/widgets/produit_card.h"
#include "shared/images/photos_peintes.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace Kovalu::Stock {

class VueProduits : public QWidget {
    Q_OBJECT
public:
    enum class Forme { liste, cartes };
    enum class Zone { ligne, finDeLigne };

    VueProduits(ModeleStock *modele, std::function<ApercuProduit(int)> apercu, QWidget *parent = nullptr);

    void setForme(Forme forme);
    Forme forme() const { return _forme; }
    // Card columns (`_gridDelegate`) from the window's width.
    void setColonnes(int colonnes);
    int colonnes() const { return _colonnes; }
    void setMargeBas(int marge);

    // Where row `ligne` is painted, in this widget; empty when not laid out.
    QRect zoneLigne(int ligne) const;
    int ligneA(const QPoint &point) const;
    int hauteurContenu() const { return _hauteur; }

    QSize sizeHint() const override { return {400, _hauteur}; }
    QSize minimumSizeHint() const override { return {200, _hauteur}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override;

    // Card columns for a window width: floor((w − 32) / 300) within 3..8 above 900, 3 above 600, else 2.
    static int colonnesPour(int largeurFenetre);

signals:
    void touche(int ligne, Zone zone);
    void appuiLong(int ligne);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void placer();
    int placerPour(int largeur, std::vector<int> *y) const;

    ModeleStock *_modele;
    std::function<ApercuProduit(int)> _apercu;
    Forme _forme = Forme::liste;
    int _colonnes = 2;
    int _margeBas = 96;
    int _hauteur = 0;
    // Each row's top, and for cards its column.
    std::vector<int> _y;
    std::vector<int> _colonne;
    QTimer _appui;
    int _appuyee = -1;
    QPoint _depart;
    bool _appuiLongFait = false;
    Shared::Images::PhotosPeintes _photos;
};

} // namespace Kovalu::Stock
