#pragma once

// The pieces the payment dialog, the customer picker and the serial-number step are made of:
//   ModeBtn          a payment-mode tile taking an equal share of its row
//   BilletsRapides   "Juste 12 500" and the next two banknotes, one tap to fill the cash field
//   VenteEncaissee   the green page shown for 800 ms once a sale is recorded
//   ChoixSerieDialog which unit (IMEI) of a serial product is sold
//   LigneClient      one row of the customer picker
//   co_await montrerVenteEncaissee(fenetre, u"7 350 FCFA encaissés"_s, horloge);
#include "data/local/local_produit.h"
#include "data/local/local_produit_unite.h"
#include "framework/async/clock.h"
#include "framework/async/completion.h"
#include "framework/async/subscription.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace Kovalu::Caisse {

class ModeBtn : public QAbstractButton {
    Q_OBJECT
public:
    ModeBtn(QString libelle, char16_t icone, bool selectionne, std::function<void()> action, QWidget *parent = nullptr);
    void setSelectionne(bool selectionne);
    bool selectionne() const { return _selectionne; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char16_t _icone;
    bool _selectionne;
};

class BilletsRapides : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEcart = 8;

    BilletsRapides(double montant, std::function<void(double)> onChoisir, QWidget *parent = nullptr);

    // "Juste " and the amount without currency.
    static QString libelleJuste(double montant);
    // The first two notes of 500, 1 000, 2 000, 5 000 and 10 000 strictly above the amount.
    static std::vector<double> notesOffertes(double montant);

    enum class Disposition { UneLigneEgale, UneLigneJusteNaturel, Colonne };
    // The layout for a width, the needs of the labels measured (label width + 16 + 4).
    static Disposition disposition(qreal largeur, qreal besoinJuste, qreal besoinNote, int notes);
    Disposition dispositionActuelle() const { return _disposition; }

    void setMontant(double montant);
    double montant() const { return _montant; }
    QList<QPushButton *> boutons() const { return _boutons; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void reconstruire();
    void placer(int largeur);
    qreal besoin(const QPushButton *bouton) const;

    double _montant;
    std::function<void(double)> _onChoisir;
    QList<QPushButton *> _boutons; // the exact amount first, then the notes
    Disposition _disposition = Disposition::UneLigneEgale;
};

// The full-window green page with a tick and the message; closes itself `kDuree` after it is
// shown, never by a tap.
class VenteEncaissee : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuree{800};

    VenteEncaissee(QString texte, Async::Clock &horloge, QWidget *fenetre);
    ~VenteEncaissee() override;
    Async::Completion<> fermeture() const { return _fermee; }
    QString texte() const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    QLabel *_texte;
    Async::Clock &_horloge;
    Async::Subscription _minuteur;
    Async::Completion<> _fermee;
    bool _demarre = false;
};

// Shows the page over the window of `contexte` and completes when it has closed (at once when
// there is no window any more).
QCoro::Task<void> montrerVenteEncaissee(QWidget *contexte, QString texte, Async::Clock &horloge);

class ChoixSerieDialog : public QWidget {
    Q_OBJECT
public:
    // `fermer` is called with the number tapped, or none for "Annuler".
    ChoixSerieDialog(const Local::LocalProduit &produit, const std::vector<Local::LocalProduitUnite> &unites,
                     std::function<void(std::optional<QString>)> fermer, QWidget *parent = nullptr);
};

// The serial number chosen, or none when cancelled or dismissed.
QCoro::Task<std::optional<QString>> choisirSerie(QWidget *contexte, Local::LocalProduit produit,
                                                 std::vector<Local::LocalProduitUnite> unites);

class LigneClient : public QAbstractButton {
    Q_OBJECT
public:
    struct Options {
        QWidget *tete = nullptr; // avatar or icon
        QString titre{};
        QString sousTitre{};
        std::function<void()> action{};
        double dette = 0.0;
        bool selectionne = false;
        bool creation = false; // the title in green
    };
    explicit LigneClient(Options options, QWidget *parent = nullptr);
    bool selectionne() const { return _selectionne; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _selectionne;
};

} // namespace Kovalu::Caisse
