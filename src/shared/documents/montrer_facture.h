#pragma once

// The document sheets of invoices, quotes, delivery notes and purchase orders, opened from the
// receipt dialog, the payment dialog, the sales history and the supplier orders. The invoice and
// quote sheets and the delivery-note form apply the shop's current brand to the header just
// before the PDF is made; the purchase order is printed as it was built.
//   co_await montrerFacture(this, Caisse::factureDeVente(vente, numero),
//                           {container.read(Core::shareProvider), container.read(Core::pdfPrinterProvider),
//                            Sync::marqueBoutique(&container)});
//   co_await montrerDevis(this, Ventes::donneesDevis(devis, entete), services);
//   co_await montrerBonCommande(this, bon, services);
#include "framework/async/task.h"
#include "shared/documents/bon_commande_donnees.h"
#include "shared/documents/bon_livraison_donnees.h"
#include "shared/documents/facture_donnees.h"
#include "shared/documents/feuille_document.h"

#include <QWidget>

class QCheckBox;

namespace Kovalu::Shared {
class AppTextField;
} // namespace Kovalu::Shared

namespace Kovalu::Shared::Documents {

// The sheet of an invoice, with the offer of its delivery note.
Async::Task<void> montrerFacture(QWidget *contexte, FactureDonnees donnees, ServicesDocument services = {});
// The same sheet for a quote (its record has a validity date), without linked document.
Async::Task<void> montrerDevis(QWidget *contexte, FactureDonnees donnees, ServicesDocument services = {});
// The form of the invoice's delivery note: place, remarks, prices or not, and the actions.
Async::Task<void> montrerBonLivraison(QWidget *contexte, FactureDonnees donnees, ServicesDocument services = {});
Async::Task<void> montrerBonCommande(QWidget *contexte, BonCommandeDonnees donnees, ServicesDocument services = {});

// What each sheet shows and sends; public so that tests can read it.
ContenuDocument contenuFacture(const FactureDonnees &donnees, const ServicesDocument &services);
ContenuDocument contenuBonCommande(const BonCommandeDonnees &donnees);

// The delivery-note form. Any change of its inputs drops the PDF made so far.
class FeuilleBonLivraison : public QWidget {
    Q_OBJECT
public:
    FeuilleBonLivraison(BonLivraisonDonnees donnees, ServicesDocument services, QWidget *parent = nullptr);

    // The note as the inputs describe it now (texts as typed, blank ones absent).
    BonLivraisonDonnees documentCourant() const;
    ActionsDocument *actions() const { return _actions; }

private:
    void rafraichir();
    ParametresActions parametres() const;

    BonLivraisonDonnees _donnees;
    ServicesDocument _services;
    AppTextField *_lieu = nullptr;
    AppTextField *_observations = nullptr;
    QCheckBox *_prix = nullptr;
    ActionsDocument *_actions = nullptr;
};

} // namespace Kovalu::Shared::Documents
