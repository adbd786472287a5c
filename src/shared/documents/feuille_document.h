#pragma once

// The one sheet every business document is offered through: its name over a line of details,
// a button that sends the PDF through the share sheet, an optional one that prints the thermal
// ticket, one that opens the print-or-save dialog, and, for some, the offer of a linked document.
// The PDF is made on first need and kept while the sheet is open; one action runs at a time.
//   ContenuDocument contenu{.titre = u"Facture N° 000042"_s, .sousTitre = …, .icone = Icones::document,
//                           .generer = [=] { return genererFacturePdf(donnees); }, .nomFichier = …};
//   co_await montrerDocument(this, std::move(contenu), services);
#include "framework/async/clock.h"
#include "framework/async/task.h"
#include "platform/pdf_printer.h"
#include "platform/share.h"
#include "platform/url_launcher.h"
#include "shared/documents/entete_boutique.h"
#include "shared/icone.h"

#include <QByteArray>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace Kovalu::Shared {
class AppButton;
} // namespace Kovalu::Shared

namespace Kovalu::Shared::Documents {

struct ServicesDocument {
    std::shared_ptr<Platform::Share> partage{};
    std::shared_ptr<Platform::PdfPrinter> imprimante{};
    // The shop's current colours and logo source for the header; none keeps the header as it is.
    std::function<Async::Task<EnteteBoutique>(EnteteBoutique)> marque{};
    // The clock documents are dated by; none is the machine's.
    Async::Clock *horloge = nullptr;
    // Opens the folder of a document that nothing opened; none makes no offer.
    std::shared_ptr<Platform::UrlLauncher> liens{};

    Async::Clock &clock() const { return horloge ? *horloge : Async::systemClock(); }
};

// What the action buttons work on.
struct ParametresActions {
    std::function<Async::Task<QByteArray>()> generer{};
    QString nomFichier{}; // the shared file's name, the print job's name
    QString sujet{};
    std::optional<QString> message{}; // sent with the shared file
    std::function<Async::Task<void>()> imprimerTicket{}; // none: no ticket button
    QString envoyerLabel = QStringLiteral("Envoyer au client");
};

// A document to open from this one's sheet, over it.
struct DocumentLie {
    QString aide{};
    char16_t icone = 0;
    QString libelle{};
    std::function<void(QWidget *)> ouvrir{};
};

struct ContenuDocument {
    QString titre{};
    QString sousTitre{};
    char16_t icone = Icones::document;
    ParametresActions actions{};
    std::optional<DocumentLie> documentLie{};
};

// The action buttons. Failures show as a toast; nothing shows once the element is gone.
class ActionsDocument : public QWidget {
    Q_OBJECT
public:
    enum class Action { envoyer, imprimer, ticket };

    ActionsDocument(ParametresActions parametres, ServicesDocument services, QWidget *parent = nullptr);

    // New parameters; a key that differs from the previous one drops the PDF made so far.
    void mettreAJour(ParametresActions parametres, QVariant cle);
    // Does nothing while another action runs.
    Async::Task<void> lancer(Action action);

    std::optional<Action> enCours() const { return _enCours; }
    bool aUnDocument() const { return _cache.has_value(); }

private:
    Async::Task<QByteArray> document();
    void rafraichir();

    ParametresActions _parametres;
    ServicesDocument _services;
    QVariant _cle;
    int _version = 0; // a PDF made for an older key is not kept
    std::optional<Action> _enCours;
    std::optional<QByteArray> _cache;
    AppButton *_envoyer = nullptr;
    AppButton *_ticket = nullptr;
    AppButton *_imprimer = nullptr;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

class FeuilleDocument : public QWidget {
    Q_OBJECT
public:
    FeuilleDocument(ContenuDocument contenu, ServicesDocument services, QWidget *parent = nullptr);

    ActionsDocument *actions() const { return _actions; }

private:
    ActionsDocument *_actions = nullptr;
};

// The name of the sheet and its details, as every document sheet opens.
QWidget *enteteFeuille(char16_t icone, const QString &titre, const QString &sousTitre, QWidget *parent);

// Completes when the sheet closes.
Async::Task<void> montrerDocument(QWidget *contexte, ContenuDocument contenu, ServicesDocument services);

} // namespace Kovalu::Shared::Documents
