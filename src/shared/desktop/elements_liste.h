#pragma once

// Small companions of the desktop lists: a coloured tag, the list/cards switch, the card of the
// card view with its selection mark, and the group header and block of a narrow list.
//   new Etiquette("Fini", couleur(erreur), couleur(erreurPale));
//   auto *s = new SelecteurVue(TypeVue::liste); connect(s, &SelecteurVue::change, …);
// Each element's drawing is one function, which the widget uses and so does a list that paints
// its rows for speed (thousands of products cost no widget):
//   peindreEnTeteGroupe(p, zone, titre, nombre, ouvert);
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;
class QToolButton;

namespace Kovalu::Shared::Desktop {

enum class TypeVue { liste, cartes };

// The tag at its size, vertically centred in `zone`, at its left or (`aDroite`) its right, cut
// to its width.
QSizeF tailleEtiquette(const QString &texte);
void peindreEtiquette(QPainter &p, const QRectF &zone, const QString &texte, const QColor &couleurTexte,
                      const QColor &fond, bool aDroite = false);

inline constexpr int kCoteCaseChoix = 20;
void peindreCaseChoix(QPainter &p, const QRectF &zone, std::optional<bool> valeur);

inline constexpr int kHauteurEnTeteGroupe = 48;
void peindreEnTeteGroupe(QPainter &p, const QRectF &zone, const QString &titre, int nombre, bool ouvert);

// One element of a `FeuilleListe` block, its last pixel row included: the white ground, then a
// divider indented by `retrait`, or under the block's last element its bottom border.
void peindreElementFeuilleListe(QPainter &p, const QRectF &zone, qreal retrait, bool dernier);

// Where a `CarteKanban` holds its parts: the selection mark (empty without), the title, the
// thumbnail of `vignette`'s size at the right, the lines under them and the foot at the bottom.
struct PlacesCarteKanban {
    QRectF caseChoix{};
    QRectF titre{};
    QRectF vignette{};
    QRectF lignes{};
    QRectF pied{};
};
PlacesCarteKanban placesCarteKanban(const QRectF &zone, const QString &titre, bool avecCase, QSizeF vignette,
                                    qreal hauteurPied);
// The card's frame, selection mark and title; its owner puts the thumbnail, lines and foot in
// their places.
void peindreCarteKanban(QPainter &p, const QRectF &zone, const PlacesCarteKanban &places, const QString &titre,
                        std::optional<bool> coche, bool survol = false);

class Etiquette : public QWidget {
    Q_OBJECT
public:
    Etiquette(const QString &texte, const QColor &couleurTexte, const QColor &fond, QWidget *parent = nullptr);
    QString texte() const { return _texte; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _texte;
    QColor _couleurTexte;
    QColor _fond;
};

class SelecteurVue : public QWidget {
    Q_OBJECT
public:
    explicit SelecteurVue(TypeVue vue, QWidget *parent = nullptr);
    void setVue(TypeVue vue);
    TypeVue vue() const { return _vue; }
    QToolButton *bouton(TypeVue vue) const;

signals:
    // Also when the pressed kind is already the current one.
    void change(TypeVue vue);

private:
    void maj();
    TypeVue _vue;
    QToolButton *_liste;
    QToolButton *_cartes;
};

// A compact check box that only shows its value; the row or card holding it takes the tap.
class CaseChoix : public QWidget {
    Q_OBJECT
public:
    explicit CaseChoix(std::optional<bool> valeur, QWidget *parent = nullptr);
    std::optional<bool> valeur() const { return _valeur; }
    QSize sizeHint() const override { return {kCoteCaseChoix, kCoteCaseChoix}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<bool> _valeur;
};

class CarteKanban : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString titre{};
        std::function<void()> onTap{};
        std::function<void()> onLongPress{};
        std::optional<bool> coche{};
        QWidget *vignette = nullptr;
        QList<QWidget *> lignes{};
        QWidget *pied = nullptr;
    };
    explicit CarteKanban(Options options, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    PlacesCarteKanban places() const;
    Options _options;
    bool _survol = false;
    qint64 _debutAppui = 0;
};

// Group header of a narrow list or of the card view: indicator, title, "(n)".
class EnTeteGroupe : public QWidget {
    Q_OBJECT
public:
    EnTeteGroupe(const QString &titre, int nombre, bool ouvert, std::function<void()> onTap, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {240, kHauteurEnTeteGroupe}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString _titre;
    int _nombre;
    bool _ouvert;
    std::function<void()> _onTap;
};

// A white block of rows separated by dividers indented by `retrait`.
class FeuilleListe : public QWidget {
    Q_OBJECT
public:
    explicit FeuilleListe(QList<QWidget *> enfants, qreal retrait = 16, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QWidget *> _enfants;
    qreal _retrait;
};

} // namespace Kovalu::Shared::Desktop
