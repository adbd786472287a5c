#pragma once

// Goods of an earlier sale coming back: the return sheet (which quantities, money back or an
// exchange, what it means for the drawer or the debt) and the note of one return.
//   const std::optional<Models::RetourHistorique> r = co_await ouvrirRetour(this, container, vente);
//   co_await afficherBonRetour(this, container, {.boutique = entete, .retour = *r, .numeroVente = n});
// The server records the return; only then are its local effects applied (drawer share, stock,
// serial units). Once the server accepted a return the sheet never sends it again: a failure of
// the local part is offered again on its own, and the accepted return is the sheet's result even
// when the user closes it then, so that its note is still shown.
#include "data/models/vente_historique.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "shared/documents/bon_retour_donnees.h"
#include "shared/documents/feuille_document.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
class Dialogue;
} // namespace Kovalu::Shared

namespace Kovalu::Ventes {

// What the user chose on the return sheet, and what follows from it.
struct ChoixRetour {
    QList<std::pair<QString, int>> quantites{}; // sale line id → count, lines with something left
    bool echange = false;

    static ChoixRetour pour(const Models::VenteHistorique &vente);
    int reste(const Models::VenteHistorique &vente, const QString &ligneId) const;
    int quantite(const QString &ligneId) const;
    void fixer(const QString &ligneId, int quantite);
    double montant(const Models::VenteHistorique &vente) const;
    // Every line with something left chosen whole (true without any such line).
    bool toutRendu(const Models::VenteHistorique &vente) const;
    void toutChoisir(const Models::VenteHistorique &vente);
    void rienChoisir();
    // What the request carries: nothing for a whole return, else the counts above 0 in order.
    QList<std::pair<QString, int>> aEnvoyer(const Models::VenteHistorique &vente) const;
};

// What the return means for the drawer or the debt, by choice and payment mode; `montant` > 0.
QString texteConsequence(const Models::VenteHistorique &vente, bool echange, double montant);

// The text shown when the server accepted the return but the device could not apply it.
inline constexpr auto kRetourLocalAReprendre = "Retour enregistré ; mise à jour locale à reprendre.";

class FeuilleRetour : public QWidget {
    Q_OBJECT
public:
    // `accepte` receives the return once the server accepted it.
    FeuilleRetour(Shared::Dialogue &dialogue, State::ProviderContainer &container, Models::VenteHistorique vente,
                  std::shared_ptr<std::optional<Models::RetourHistorique>> accepte, QWidget *parent = nullptr);

    const ChoixRetour &choix() const { return _choix; }
    const QString &idRetour() const { return _idRetour; }
    bool occupe() const { return _occupe; }
    void fixerQuantite(const QString &ligneId, int quantite);
    void setEchange(bool echange);
    void basculerTout();
    // The validation button's action: sends the return (once accepted, only the local part).
    QCoro::Task<void> valider();

private:
    void refresh();
    QCoro::Task<void> executer();

    Shared::Dialogue &_dialogue;
    State::ProviderContainer &_container;
    Models::VenteHistorique _vente;
    std::shared_ptr<std::optional<Models::RetourHistorique>> _accepte;
    ChoixRetour _choix;
    QString _idRetour;
    bool _occupe = false;
    bool _localAReprendre = false;
    QVBoxLayout *_corps = nullptr;
    QPointer<QWidget> _contenu;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

// Completes with the return the server accepted, or nothing when the sheet was closed before.
QCoro::Task<std::optional<Models::RetourHistorique>> ouvrirRetour(QWidget *contexte, State::ProviderContainer &container,
                                                                  Models::VenteHistorique vente);

struct BonRetour {
    Shared::Documents::EnteteBoutique boutique{};
    Models::RetourHistorique retour{};
    QString numeroVente{};
    std::optional<QString> clientNom{};
    bool aCredit = false;

    Shared::Documents::BonRetourDonnees donnees() const;
};

// What the document sheet of the note shows and sends; the ticket through `imprimerTicket`.
Shared::Documents::ContenuDocument contenuBonRetour(const Shared::Documents::BonRetourDonnees &donnees,
                                                    std::function<Async::Task<void>()> imprimerTicket);

class BonRetourDialog : public QWidget {
    Q_OBJECT
public:
    BonRetourDialog(Shared::Dialogue &dialogue, State::ProviderContainer &container, BonRetour bon,
                    QWidget *parent = nullptr);
    const BonRetour &bon() const { return _bon; }
    QCoro::Task<void> partager();

private:
    Shared::Dialogue &_dialogue;
    State::ProviderContainer &_container;
    BonRetour _bon;
};

// Completes when the note is closed.
QCoro::Task<void> afficherBonRetour(QWidget *contexte, State::ProviderContainer &container, BonRetour bon);

} // namespace Kovalu::Ventes
