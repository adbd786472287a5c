#pragma once

// The quick sale's payment sheet: takes the money for the whole basket in one step, records the
// sale through the checkout, prints the tickets and shows the success screen and the receipt.
//   co_await ouvrirFeuillePaiement(container, this);   // ends when what followed the sale is closed
// In a restaurant it asks whether the order is eaten in, taken out or delivered and takes cash as
// the exact total; elsewhere it offers quick amounts, the change and, with the credit feature,
// a sale on credit to a customer chosen in `ChoixClient`. One payment at a time: a second tap
// while one is being recorded records nothing.
#include <QWidget>

#include "data/local/local_tier.h"
#include "features/caisse/vente_rapide/vente_rapide_paiement.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace Kovalu::Shared {
class AmountText;
class AppButton;
class AppTextField;
class ChampRecherche;
class Dialogue;
class SelecteurPilule;
} // namespace Kovalu::Shared

namespace Kovalu::Caisse {

namespace Internal {
class Billet;
class Monnaie;
class Operateur;
} // namespace Internal

class FeuillePaiement : public QWidget {
    Q_OBJECT
public:
    // `racine`: the page what follows the sale is shown over; `fini` is called once it has ended,
    // and `lance` tells whether a payment started.
    FeuillePaiement(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *racine,
                    std::function<void()> fini, std::shared_ptr<bool> lance, QWidget *parent = nullptr);

    // Records in cash, by mobile money (with the operator's code) or on credit; nothing while a
    // payment runs.
    void payer(const QString &mode, std::optional<QString> operateur = std::nullopt);
    // Chooses the customer, then pays on credit.
    void aCredit();
    // A quick amount into the amount field.
    void recu(double montant);

    bool occupe() const { return _garde.occupe(); }
    const QString &type() const { return _type; }
    QLabel *nombreArticles() const { return _nombre; }
    Shared::SelecteurPilule *selecteurType() const { return _selecteur; }
    QLineEdit *champTelephone() const;
    QLineEdit *champAdresse() const;
    QLineEdit *champMontant() const { return _montant; }
    QList<Internal::Billet *> billets() const { return _billets; }
    // Shown once an amount above 0 is typed.
    Internal::Monnaie *monnaie() const;
    Shared::AppButton *boutonEspeces() const { return _especes; }
    QList<Internal::Operateur *> operateurs() const { return _operateurs; }
    Shared::AppButton *boutonCredit() const { return _credit; }
    // The content's own height: the scroll area around it would cap the sheet.
    QSize sizeHint() const override;
    int heightForWidth(int largeur) const override;

private:
    static QCoro::Task<void> encaisser(FeuillePaiement *moi, State::ProviderContainer &container, QWidget *racine,
                                       Shared::Dialogue *dialogue, GardePaiement garde, DemandePaiement demande,
                                       std::function<void()> fini);
    static QCoro::Task<void> choisirEtPayer(FeuillePaiement *moi, State::ProviderContainer &container, QWidget *racine);
    DemandePaiement demande(const QString &mode, std::optional<QString> operateur) const;
    void rafraichir();
    void rafraichirMontant();
    // The basket's money paid in cash with what the amount field holds.
    MontantsVente montantsEspeces() const;
    bool manque() const;

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    QPointer<QWidget> _racine;
    std::function<void()> _fini;
    std::shared_ptr<bool> _lance;
    GardePaiement _garde;
    bool _restaurant = false;
    QString _type = Services::surPlace;
    double _total = 0;
    qint64 _articles = 0;

    QWidget *_corps;
    Shared::AmountText *_montantTotal;
    QLabel *_nombre;
    Shared::SelecteurPilule *_selecteur = nullptr;
    QWidget *_livraison = nullptr;
    Shared::AppTextField *_telephone = nullptr;
    Shared::AppTextField *_adresse = nullptr;
    QWidget *_rangeeBillets = nullptr;
    QList<Internal::Billet *> _billets;
    QLineEdit *_montant = nullptr;
    Internal::Monnaie *_monnaie = nullptr;
    Shared::AppButton *_especes;
    QList<Internal::Operateur *> _operateurs;
    Shared::AppButton *_credit = nullptr;
    Ui::Watcher _watch{this, _container, [this] { rafraichir(); }};
};

// "À crédit : quel client ?": the shop's customers, filtered by name or telephone; a tap closes
// the sheet with that customer. It offers no way to create one.
class ChoixClient : public QWidget {
    Q_OBJECT
public:
    ChoixClient(State::ProviderContainer &container, Shared::Dialogue &dialogue,
                std::shared_ptr<std::optional<Local::LocalTier>> choisi, QWidget *parent = nullptr);

    Shared::ChampRecherche *recherche() const { return _recherche; }
    // The names listed, in their order.
    QStringList noms() const;
    QString messageVide() const;
    void choisir(int index);

private:
    void rafraichir();

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    std::shared_ptr<std::optional<Local::LocalTier>> _choisi;
    Shared::ChampRecherche *_recherche;
    QVBoxLayout *_lignes;
    QLabel *_vide;
    std::vector<Local::LocalTier> _affiches;
    Ui::Watcher _watch{this, _container, [this] { rafraichir(); }};
};

// The customer chosen for a credit sale, or none when the sheet was closed.
QCoro::Task<std::optional<Local::LocalTier>> choisirClientCredit(State::ProviderContainer &container, QWidget *contexte);

QCoro::Task<void> ouvrirFeuillePaiement(State::ProviderContainer &container, QWidget *contexte);

} // namespace Kovalu::Caisse
