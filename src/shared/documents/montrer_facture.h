#pragma once

// The invoice or quote sheet, opened from the receipt dialog, the payment dialog and the sales
// history: the document's name and its two actions, sending the PDF through the share sheet ("Envoyer") and
// printing or saving it ("Imprimer ou enregistrer"). The PDF is made on first need, after the
// shop's current brand is applied to its header, and kept while the sheet is open.
//   co_await montrerFacture(this, vente.facture(numero),
//                           {container.read(Core::shareProvider), container.read(Core::pdfPrinterProvider),
//                            Sync::marqueBoutique(&container)});
//   co_await montrerDevis(this, Ventes::donneesDevis(devis, entete), services);
#include "framework/async/task.h"
#include "platform/pdf_printer.h"
#include "platform/share.h"
#include "shared/documents/facture_donnees.h"

#include <QByteArray>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace Kovalu::Shared {
class AppButton;
class Dialogue;
} // namespace Kovalu::Shared

namespace Kovalu::Shared::Documents {

struct ServicesDocument {
    std::shared_ptr<Platform::Share> partage{};
    std::shared_ptr<Platform::PdfPrinter> imprimante{};
    // The shop's current colours and logo source for the header; none keeps the header as it is.
    std::function<Async::Task<EnteteBoutique>(EnteteBoutique)> marque{};
};

// The sheet's content; public so that tests can drive it.
class FeuilleFacture : public QWidget {
    Q_OBJECT
public:
    FeuilleFacture(FactureDonnees donnees, ServicesDocument services, QWidget *parent = nullptr);

    Async::Task<void> envoyer();
    Async::Task<void> imprimer();

private:
    // The bytes, made once.
    Async::Task<QByteArray> pdf();
    void occupe(bool oui);

    FactureDonnees _donnees;
    ServicesDocument _services;
    std::optional<QByteArray> _pdf;
    AppButton *_envoyer = nullptr;
    AppButton *_imprimer = nullptr;
};

Async::Task<void> montrerFacture(QWidget *contexte, FactureDonnees donnees, ServicesDocument services = {});
// The same sheet for a quote (its record has a validity date).
Async::Task<void> montrerDevis(QWidget *contexte, FactureDonnees donnees, ServicesDocument services = {});

} // namespace Kovalu::Shared::Documents
