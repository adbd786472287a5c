#pragma once

// Small pieces the home pages and their charts are made of: a one-line label cut with an ellipsis,
// figures that shrink to fit their width, and the white rounded card, bare or with a title and a note.
//   auto *carte = new Carte(u"Par rayon"_s, {}, corps);
//   auto *montant = new TexteAjuste(AmountText::format(ca, true), Theme::monoFontPx(34, 700), blanc);
#include <QColor>
#include <QLabel>
#include <QList>
#include <QWidget>

namespace Kovalu::Dashboard {

class LibelleCoupe : public QLabel {
public:
    explicit LibelleCoupe(const QString &texte, QWidget *parent = nullptr);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Its font is a largest size: the text is drawn smaller when the width is too short for it.
class TexteAjuste : public QLabel {
public:
    TexteAjuste(const QString &texte, const QFont &police, QColor couleur, QWidget *parent = nullptr);
    void setCouleur(QColor couleur);
    QSize minimumSizeHint() const override;
    // The size the text is drawn at in `largeur`.
    qreal tailleDans(qreal largeur) const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A text colour set so that it holds whatever style sheet a parent has.
void teinter(QLabel *libelle, QColor couleur);

// `contenu` centred, at most 960 wide (the reading width), with the page's side margins; unlike
// the kit's LargeurLecture it takes the height its content asks for, for a page that scrolls whole.
QWidget *colonneLecture(QWidget *contenu, int marge = 16);

// A white rounded card with a thin border, around what it lays out.
class CartePleine : public QWidget {
public:
    explicit CartePleine(QWidget *parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *event) override;
};

class Carte : public CartePleine {
public:
    Carte(const QString &titre, const QString &note, QWidget *corps = nullptr, QWidget *parent = nullptr);
    // Adds a widget under the title, 12 below what is there.
    void ajouter(QWidget *contenu);
};

// A figure under the sales ticket's line: its label and its value (`nom` the value's object name).
struct ChiffreTicket {
    QString libelle;
    QString valeur;
    QColor couleur;
    QString nom;
};

// The object names of the sales ticket's title and amount, and of its figures' labels (none when
// empty).
struct NomsTicket {
    QString titre;
    QString montant;
    QString libelles{};
};

// The dark sales ticket: the title, the amount, a thin line, then the figures side by side.
QWidget *ticketNuit(const QString &titre, double montant, const QList<ChiffreTicket> &chiffres, const NomsTicket &noms);

} // namespace Kovalu::Dashboard
