#pragma once

// Paper tickets and small display elements.
//   ReceiptEdge   a row of triangular teeth (the torn edge of a ticket)
//   TicketPapier  a white ticket body between two edges; lines stacked full width
//   TiretsTicket  a dashed separator line
//   BlocNuit      the dark green header block ending with a torn edge
//   LigneTicket   a label-and-value row of the ticket's text
//   StatTile      a white card with a label and an amount (or a value text)
//   EtatPastille  a small coloured status tag
//   Chevron       the row-end arrow
#include "shared/theme/typography.h"

#include <QWidget>

#include <optional>

namespace Kovalu::Shared {

// IBM Plex Mono 12.5/500, letter spacing −0.1, line height 1.35: the ticket's text.
Theme::TextStyle styleTicket();

class ReceiptEdge : public QWidget {
    Q_OBJECT
public:
    enum class Dents { VersLeHaut, VersLeBas };
    ReceiptEdge(QColor couleur, int hauteur, qreal largeurDent, Dents dents, QWidget *parent = nullptr);
    // The teeth for a width: count and width of each.
    static QPair<int, qreal> dents(qreal largeur, qreal largeurDent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _couleur;
    qreal _largeurDent;
    Dents _dents;
};

class TicketPapier : public QWidget {
    Q_OBJECT
public:
    explicit TicketPapier(const QList<QWidget *> &lignes, QWidget *parent = nullptr);
};

class TiretsTicket : public QWidget {
    Q_OBJECT
public:
    explicit TiretsTicket(QWidget *parent = nullptr);
    static int nombreTirets(qreal largeur);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class BlocNuit : public QWidget {
    Q_OBJECT
public:
    explicit BlocNuit(QWidget *contenu, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class LigneTicket : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool gras = false;
        qreal taille = 12.5;
        std::optional<QColor> couleur = {};
        bool retrait = false; // an indented detail row, its value muted
    };
    LigneTicket(const QString &libelle, const QString &valeur, Options options, QWidget *parent = nullptr);
    LigneTicket(const QString &libelle, const QString &valeur, QWidget *parent = nullptr);
    QString libelle() const { return _libelle; }
    QString valeur() const { return _valeur; }

private:
    QString _libelle;
    QString _valeur;
};

class StatTile : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<double> montant = {};
        QString valeur = {};
        std::optional<char16_t> icone = {};
        std::optional<QRgb> couleurValeur = {};
    };
    StatTile(const QString &libelle, Options options, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class EtatPastille : public QWidget {
    Q_OBJECT
public:
    EtatPastille(const QString &libelle, QColor fond, QColor texte, std::optional<char16_t> icone = std::nullopt,
                 QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _fond;
};

class Chevron : public QWidget {
    Q_OBJECT
public:
    explicit Chevron(std::optional<QColor> couleur = std::nullopt, QWidget *parent = nullptr);
    QColor couleur() const { return _couleur; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _couleur;
};

} // namespace Kovalu::Shared
