#pragma once

// The pieces the receipt dialog is made of: the payment summary, the action tiles, the printer
// status row, the section titles and the on-screen paper ticket. Internal to the checkout.
#include "features/caisse/caisse.h"
#include "features/caisse/recu/lignes_ticket.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace Kovalu::Shared {
class Icone;
class AppButton;
}

namespace Kovalu::Caisse::Internal {

// A section title: 12.5, semi-bold, muted, with space above.
QLabel *titreSection(const QString &texte, QWidget *parent = nullptr);

// The payment block at the top of the dialog: status line, wording · items · customer, the total,
// and the box of what is left to pay or to give back.
class Encaissement : public QWidget {
    Q_OBJECT
public:
    explicit Encaissement(const VenteResume &vente, QWidget *parent = nullptr);
    // "1 article", "3 articles": the sum of the quantities.
    static QString articles(const VenteResume &vente);
};

// A square action tile: the icon over a one-line label; dark green when highlighted; a spinner in
// place of the icon while busy, when it ignores taps.
class TuileAction : public QWidget {
    Q_OBJECT
public:
    TuileAction(char16_t icone, const QString &libelle, std::function<void()> action, QWidget *parent = nullptr);
    void setLibelle(const QString &libelle);
    void setMisEnAvant(bool misEnAvant);
    void setOccupee(bool occupee);
    QString libelle() const { return _libelle; }
    bool misEnAvant() const { return _misEnAvant; }
    bool occupee() const { return _occupee; }
    // What a tap does (nothing while busy).
    void toucher();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    char16_t _icone;
    QString _libelle;
    std::function<void()> _action;
    bool _misEnAvant = false;
    bool _occupee = false;
    int _angle = 0;
    int _minuteur = 0;
    void timerEvent(QTimerEvent *event) override;
};

// The printer status row under the tiles, with its "Changer" / "Rechercher" button.
class EtatImprimante : public QWidget {
    Q_OBJECT
public:
    EtatImprimante(std::function<void()> changer, QWidget *parent = nullptr);
    void setEtat(bool connectee, const std::optional<QString> &nom);
    QString premiereLigne() const;
    QString secondeLigne() const;
    QString bouton() const;
    char16_t glyphe() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void couper();

    Shared::Icone *_icone;
    QLabel *_premiere;
    QLabel *_seconde;
    Shared::AppButton *_bouton;
};

// The on-screen paper ticket of a sale: header, lines, totals, payment and footer.
QWidget *apercuTicket(const VenteResume &vente, QWidget *parent = nullptr);

} // namespace Kovalu::Caisse::Internal
