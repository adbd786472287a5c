#pragma once

// Quotes made from the checkout's cart: the creation sheet, the quote's document data, its state
// as the lists show it, and loading a quote back into the checkout to turn it into a sale.
//   const std::optional<Remote::Devis> devis = co_await ouvrirCreationDevis(this, container);
//   co_await chargerDevisEnCaisse(this, container, devis);
#include "features/ventes/ventes.h"

#include "data/remote/devis_api.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "shared/documents/facture_donnees.h"

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace Kovalu::Caisse {
struct PanierItem;
} // namespace Kovalu::Caisse

namespace Kovalu::Shared {
class Dialogue;
class AppTextField;
} // namespace Kovalu::Shared

namespace Kovalu::Ventes {

// Completes with the created quote, or nothing when the sheet was closed.
QCoro::Task<std::optional<Remote::Devis>> ouvrirCreationDevis(QWidget *contexte, State::ProviderContainer &container);

// The printable data of a quote under the given shop header: its lines at factor 1, its total as
// subtotal and total, no payment mode and no discount, loyalty, credit or deposit; the validity
// date makes it a quote ("Devis", "DV-" numbers).
Shared::Documents::FactureDonnees donneesDevis(const Remote::Devis &devis, Shared::Documents::EnteteBoutique boutique);
// The same under the current shop's header (`enteteBoutique`).
Shared::Documents::FactureDonnees donneesDevis(State::ProviderContainer &container, const Remote::Devis &devis);

// Waiting for the customer and not past its validity (the server's `expire`).
bool devisEnAttente(const Remote::Devis &devis);

struct EtatDevis {
    QString libelle{};
    QRgb texte = 0;
    QRgb fond = 0;
};
EtatDevis etatDevis(const Remote::Devis &devis);

// "Ce devis a expiré le 05/03/2026 ; les prix ont pu changer. Continuer ?"
QString messageDevisExpire(const QDateTime &dateValidite);

// The quote lines of a cart under its global discount: the final sale lines, each named after
// the last cart line of its product ("Autre article" without product, "Article" unknown).
QList<Remote::LigneDevis> lignesDevis(const QList<Caisse::PanierItem> &panier, double remiseGlobale);

// The cart lines of a quote: factor 1 at the quote's price, the product and its purchase price
// when it is on the device (the line comes without product otherwise).
QCoro::Task<QList<Caisse::PanierItem>> panierDuDevis(State::ProviderContainer &container, Remote::Devis devis);

class FeuilleCreationDevis : public QWidget {
    Q_OBJECT
public:
    FeuilleCreationDevis(Shared::Dialogue &dialogue, State::ProviderContainer &container, QWidget *parent = nullptr);

    Shared::AppTextField *champNom() const { return _nom; }
    Shared::AppTextField *champTelephone() const { return _telephone; }
    Shared::AppTextField *champRemarque() const { return _remarque; }
    int validite() const { return _validite; }
    void setValidite(int jours);
    const QString &idLocal() const { return _idLocal; }
    // "Créer le devis": sends the quote, empties the cart and closes with it; on failure the
    // message and nothing changed. A new attempt sends the same local identifier.
    QCoro::Task<void> creer();
    // Follows the on-screen keyboard (its rectangle in the window, empty when hidden): the sheet
    // keeps its button 16 above it.
    void suivreClavier(const QRectF &clavier);

private:
    void majBouton();

    Shared::Dialogue &_dialogue;
    State::ProviderContainer &_container;
    std::optional<QString> _tierId;
    Shared::AppTextField *_nom = nullptr;
    Shared::AppTextField *_telephone = nullptr;
    Shared::AppTextField *_remarque = nullptr;
    QList<QPointer<QWidget>> _choixValidite;
    QPointer<QWidget> _bouton;
    int _validite = 15;
    bool _occupe = false;
    QString _idLocal;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

// Fills the checkout with the quote (asking first for an expired quote and for a filled cart) and
// goes to the checkout; false when the user declined.
QCoro::Task<bool> chargerDevisEnCaisse(QWidget *contexte, State::ProviderContainer &container, Remote::Devis devis);

} // namespace Kovalu::Ventes
