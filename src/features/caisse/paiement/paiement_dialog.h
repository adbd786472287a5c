#pragma once

// The last step of a sale: what the customer pays, how (cash, by telephone, both, or on credit to
// a named customer), the change, the shortfall and what is left on credit, the loyalty gift; then
// the sale is recorded, a green page says what was cashed and the receipt dialog follows.
//   co_await ouvrirPaiement(this, container);   // a dialog on the desktop layout, a sheet otherwise
// The dialog never changes the cart itself: everything is written by CaisseNotifier.
#include "features/caisse/caisse.h"
#include "data/models/modes_paiement.h"
#include "features/caisse/noyau/montants_paiement.h"
#include "features/tiers/tiers.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "shared/dialogue.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace Kovalu::Shared {
class AmountText;
class AppButton;
class MontantAnime;
} // namespace Kovalu::Shared

namespace Kovalu::Caisse {

class BilletsRapides;
class ModeBtn;

// What the payment is worked out from: the sale in progress and the dialog's choices, its fields
// as typed.
struct EntreesPaiement {
    QSet<QString> modes{Models::ModesPaiement::especes};
    QString especes{};
    QString telephone{};
    QString acompte{};
    QString modeAcompte = Models::ModesPaiement::especes;
    double especesAcompte = 0.0; // cash of a deposit paid both ways
    QList<PanierItem> panier{};
    double remise = 0.0;     // global, percent
    double recompense = 0.0; // applied reward (0 when the gift is off)
    double avoir = 0.0;
    bool client = false;
    bool enregistrement = false;
};

// The payment's amounts as the sale would record them, and what the dialog lets the seller do.
struct CalculPaiement : MontantsPaiement {
    bool mixte = false;
    double acompteTape = 0.0; // on credit, as typed: above what is due, the deposit is refused
    bool manquant = false;
    bool acompteTropGrand = false;
    bool creditSansClient = false;
    bool confirmable = false;
};
CalculPaiement calculerPaiement(const EntreesPaiement &e);

// The text of the green page: the amount taken now + " encaissés"; a credit sale with nothing
// paid now: "Vente à crédit notée"; any other sale with nothing to take (the exchange credit or
// the reward cover it): "Vente enregistrée".
QString texteVenteEncaissee(const QString &mode, double montantPris);

// What the seller reads when the sale could not be recorded: "La caisse est fermée (peut-être sur
// un autre téléphone). Ouvrez-la pour encaisser." for a closed till, the missing serial number,
// or else a check of the cart.
QString messageEchecPaiement(std::exception_ptr erreur);

class PaiementDialog : public QWidget {
    Q_OBJECT
public:
    PaiementDialog(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *racine, bool feuille,
                   QWidget *parent = nullptr);

    void toggleMode(const QString &mode);
    void payerLeRestePlusTard(double paye);
    void confirmer();
    void faireDevis();

    const QSet<QString> &modes() const { return _modes; }
    const QString &modeAcompte() const { return _modeAcompte; }
    const std::optional<QDateTime> &datePromesse() const { return _datePromesse; }
    const std::optional<QString> &operateur() const { return _operateur; }
    CalculPaiement calcul() const;

    // The content's height: the card grows with what is shown, up to the dialog's limit.
    QSize sizeHint() const override;

private:
    void construire();
    void rafraichir();
    EntreesPaiement entrees() const;
    void choisirDate();
    static QCoro::Task<void> choisirDateDans(PaiementDialog *moi, Async::StopToken stop);
    // Both go on once the dialog, which they close, is gone: they show the outcome over `racine`.
    static QCoro::Task<void> encaisser(PaiementDialog *moi, Async::StopToken stop, State::ProviderContainer &container,
                                       QWidget *racine, Shared::Dialogue *dialogue);
    static QCoro::Task<void> devis(PaiementDialog *moi, Async::StopToken stop, State::ProviderContainer &container,
                                   QWidget *racine, Shared::Dialogue *dialogue);

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    QPointer<QWidget> _racine;
    bool _feuille;

    QSet<QString> _modes{Models::ModesPaiement::especes};
    bool _cadeau = false;
    QString _modeAcompte = Models::ModesPaiement::especes;
    std::optional<QString> _operateur;
    std::optional<QDateTime> _datePromesse;
    double _partEspecesAcompte = 0.0;
    std::optional<Tiers::RecompenseFidelite> _recompense; // as worked out at the last refresh
    bool _enCours = false; // a confirmation or a quote is under way

    // Widgets, shown or hidden by rafraichir.
    QWidget *_corps;
    bool _premierAffichage = true;
    int _hauteurVue = 0;
    QLabel *_libelleAPayer;
    Shared::MontantAnime *_du;
    QLabel *_ligneAvoir;
    QWidget *_ligneClient;
    QLabel *_nomClient;
    QWidget *_blocCadeau;
    QCheckBox *_cadeauInterrupteur;
    QLabel *_cadeauLibelle;
    QLabel *_payeEnDeux;
    ModeBtn *_modeEspeces;
    ModeBtn *_modeTelephone;
    ModeBtn *_modeCredit;
    QWidget *_operateurs;
    QList<QPushButton *> _puces;
    QWidget *_blocSansClient;
    QWidget *_blocCredit;
    QLineEdit *_champAcompte;
    QWidget *_modesAcompte;
    QList<QPushButton *> _pucesAcompte;
    QLabel *_acompteTrop;
    QLabel *_devra;
    Shared::AmountText *_resteCredit;
    QWidget *_boiteReste;
    QList<QPushButton *> _pucesPromesse;
    QPushButton *_puceChoisir;
    QWidget *_blocEspeces;
    QLabel *_libelleEspeces;
    QLineEdit *_champEspeces;
    BilletsRapides *_billets;
    QWidget *_blocTelephone;
    QLabel *_libelleTelephone;
    QLineEdit *_champTelephone;
    QWidget *_resumeMixte;
    QLabel *_resumeEspeces;
    QLabel *_resumeTelephone;
    QLabel *_resumeTotal;
    QWidget *_boiteManque;
    QLabel *_manque;
    QPushButton *_resteACredit;
    QWidget *_boiteMonnaie;
    Shared::AmountText *_monnaie;
    Shared::AppButton *_confirmer;
    QPushButton *_faireDevis;

    Ui::Watcher _watch{this, _container, [this] { rafraichir(); }};
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

QCoro::Task<void> ouvrirPaiement(QWidget *contexte, State::ProviderContainer &container);

// The receipt header of the current shop: its saved receipt settings win over its profile; the
// defaults when they cannot be read, since a receipt header is no reason to refuse a sale.
QCoro::Task<EnteteRecu> lireEnteteRecu(State::ProviderContainer &container);

} // namespace Kovalu::Caisse
