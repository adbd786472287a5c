/*
 * Turns the data of an invoice, quote, purchase order or delivery note into what its sheet shows,
 * the message it sends and a callback that makes the PDF. The content builders do no rendering:
 * they store a generator that captures copies of the data, and the PDF work starts when that
 * generator is called. For invoices, quotes and delivery notes the generator first passes the
 * header through the brand service, then hands the record to the PDF maker. Invoice content also
 * carries a callback that opens the delivery-note form, which rebuilds its actions from its inputs
 * whenever one changes.
 */
#include "shared/documents/montrer_facture.h"

#include "shared/amount_text.h"
#include "shared/champs.h"
#include "shared/documents/bon_commande_pdf.h"
#include "shared/documents/bon_livraison_pdf.h"
#include "shared/documents/facture_pdf.h"
#include "shared/documents/formats_pdf.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace Kovalu::Shared::Documents {

namespace {

// The header passed through the shop's current brand when there is one.
Async::Task<EnteteBoutique> avecMarque(ServicesDocument services, EnteteBoutique entete)
{
    // Without a brand service the header built with the record is printed unchanged, so an empty
    // ServicesDocument callback is a valid input.
    if (!services.marque)
        co_return entete;
    auto marque = services.marque(std::move(entete));
    co_return co_await std::move(marque);
}

// Parameters are taken by value so that the coroutine frame owns them: the lambda that started it,
// with its captures, may be gone while this is suspended.
Async::Task<QByteArray> facturePdf(FactureDonnees donnees, ServicesDocument services)
{
    // The brand is asked for at each generation, so a PDF made later from the same sheet gets the
    // header as it is then.
    auto marque = avecMarque(services, donnees.boutique);
    EnteteBoutique entete = co_await std::move(marque);
    auto generation = genererFacturePdf(donnees.avecBoutique(std::move(entete)), services.clock());
    co_return co_await std::move(generation);
}

Async::Task<QByteArray> bonLivraisonPdf(BonLivraisonDonnees donnees, ServicesDocument services)
{
    auto marque = avecMarque(services, donnees.boutique);
    EnteteBoutique entete = co_await std::move(marque);
    auto generation = genererBonLivraisonPdf(donnees.avec({.boutique = std::move(entete)}), services.clock());
    co_return co_await std::move(generation);
}

// Gives "Bonjour Awa" for a client named Awa and "Bonjour" without one; callers add the comma that
// follows.
QString salutation(const std::optional<QString> &client)
{
    return QStringLiteral("Bonjour") + (client ? QStringLiteral(" ") + *client : QString());
}

QLabel *aideChamp(const QString &texte, QWidget *parent)
{
    auto *label = new QLabel(texte, parent);
    label->setWordWrap(true);
    label->setFont(Theme::textFont(11));
    // The palette is copied, changed and set back because the label hands out a const one;
    // WindowText is the role a QLabel draws its text with.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Theme::couleur(Theme::Couleurs::encreDouce));
    label->setPalette(palette);
    return label;
}

// At most `maximum` characters, without a counter.
void limiter(AppTextField *champ, int maximum)
{
    // Cutting the text from inside its own change signal ends by itself: a second signal finds the
    // size within the maximum. With 200, a pasted text of 205 keeps its first 200. The field is
    // also the connection's context, so the lambda cannot run after the field is destroyed.
    QObject::connect(champ, &AppTextField::textChanged, champ, [champ, maximum](const QString &texte) {
        if (texte.size() > maximum)
            champ->champ()->setText(texte.left(maximum));
    });
}

} // namespace

ContenuDocument contenuFacture(const FactureDonnees &d, const ServicesDocument &services)
{
    // The record itself decides between quote and invoice, not the function that opened the sheet.
    const bool devis = d.estDevis();
    const QString montant = AmountText::format(d.total);
    const std::optional<QString> client = nonVide(d.clientNom);
    const QString boutique = d.boutique.nom;
    ContenuDocument c;
    c.icone = Shared::Icones::document;
    // A reference into `c`, so what is set on `a` is returned with the content.
    ParametresActions &a = c.actions;
    a.nomFichier = d.nomFichier();
    // Captured by copy: the generator outlives this call, and `d` and `services` are references to
    // the caller's objects.
    a.generer = [d, services] { return facturePdf(d, services); };
    // A quote returns early, which leaves it without the linked delivery note set at the end.
    if (devis) {
        c.titre = QStringLiteral("Devis ") + d.numeroAffiche();
        c.sousTitre = client.value_or(QStringLiteral("Client")) + QStringLiteral(" · ") + montant;
        a.sujet = QStringLiteral("Devis ") + d.numeroAffiche() + QStringLiteral(" — ") + boutique;
        a.message = salutation(client) + QStringLiteral(", voici notre devis ") + d.numeroAffiche() + QStringLiteral(" (")
            + montant + QStringLiteral("). Nous restons à votre disposition.");
        return c;
    }
    c.titre = QStringLiteral("Facture N° ") + d.numeroAffiche();
    c.sousTitre = client.value_or(QStringLiteral("Client comptant")) + QStringLiteral(" · ") + montant;
    a.sujet = QStringLiteral("Facture N° ") + d.numeroAffiche() + QStringLiteral(" — ") + boutique;
    a.message = salutation(client) + QStringLiteral(", voici votre facture N° ") + d.numeroAffiche() + QStringLiteral(" de ")
        + boutique + QStringLiteral(" (") + montant + QStringLiteral("). Merci pour votre confiance.");
    // The button callback is an ordinary function and cannot await, so the form's coroutine is
    // launched on its own, with its own copies of the invoice and the services.
    c.documentLie = DocumentLie{
        .aide = QStringLiteral("Pour faire livrer le client : articles et quantités, place pour signer à la réception."),
        .icone = Shared::Icones::livraison,
        .libelle = QStringLiteral("Bon de livraison"),
        .ouvrir = [d, services](QWidget *feuille) { Async::launch(montrerBonLivraison(feuille, d, services)); }};
    return c;
}

ContenuDocument contenuBonCommande(const BonCommandeDonnees &d)
{
    const QString boutique = d.boutique.nom;
    ContenuDocument c;
    c.icone = Shared::Icones::livraison;
    c.titre = QStringLiteral("Bon de commande ") + d.reference;
    c.sousTitre = d.fournisseurNom + QStringLiteral(" · ") + AmountText::format(d.total());
    ParametresActions &a = c.actions;
    a.sujet = QStringLiteral("Bon de commande ") + d.reference + QStringLiteral(" — ") + boutique;
    a.message = QStringLiteral("Bonjour ") + d.fournisseurNom + QStringLiteral(", voici notre bon de commande ") + d.reference
        + QStringLiteral(". Merci de nous confirmer la livraison.");
    a.envoyerLabel = QStringLiteral("Envoyer au fournisseur");
    a.nomFichier = d.nomFichier();
    // Printed as built: the supplier orders made its header from the shop's current settings.
    a.generer = [d] { return genererBonCommandePdf(d); };
    return c;
}

Async::Task<void> montrerFacture(QWidget *contexte, FactureDonnees donnees, ServicesDocument services)
{
    // Built before `services` is moved on the next line, since its callbacks copy the services;
    // the other order would give them a moved-from object.
    ContenuDocument contenu = contenuFacture(donnees, services);
    auto feuille = montrerDocument(contexte, std::move(contenu), std::move(services));
    co_await std::move(feuille);
}

Async::Task<void> montrerDevis(QWidget *contexte, FactureDonnees donnees, ServicesDocument services)
{
    // Same path as an invoice: the quote wording comes from the record's estDevis().
    ContenuDocument contenu = contenuFacture(donnees, services);
    auto feuille = montrerDocument(contexte, std::move(contenu), std::move(services));
    co_await std::move(feuille);
}

Async::Task<void> montrerBonCommande(QWidget *contexte, BonCommandeDonnees donnees, ServicesDocument services)
{
    ContenuDocument contenu = contenuBonCommande(donnees);
    auto feuille = montrerDocument(contexte, std::move(contenu), std::move(services));
    co_await std::move(feuille);
}

// ---- Delivery-note form --------------------------------------------------------------------------

FeuilleBonLivraison::FeuilleBonLivraison(BonLivraisonDonnees donnees, ServicesDocument services, QWidget *parent)
    : QWidget(parent), _donnees(std::move(donnees)), _services(std::move(services))
{
    setObjectName(QStringLiteral("feuilleBonLivraison"));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(24, 8, 24, 24);
    colonne->setSpacing(12);
    // The plural starts at two: "0 article", "1 article", "2 articles".
    const int lignes = int(_donnees.lignes.size());
    const QString sousTitre = _donnees.referenceFacture() + QStringLiteral(" · ")
        + _donnees.clientNom.value_or(QStringLiteral("Client comptant")) + QStringLiteral(" · ") + QString::number(lignes)
        + QStringLiteral(" article") + (lignes >= 2 ? QStringLiteral("s") : QString());
    colonne->addWidget(enteteFeuille(Shared::Icones::livraison, QStringLiteral("Bon de livraison ") + _donnees.numeroAffiche(),
                                     sousTitre, this));

    _lieu = new AppTextField(QStringLiteral("Lieu de livraison"), QStringLiteral("Ex. Yopougon Maroc, près de la pharmacie"),
                             Shared::Icones::lieu, this);
    _lieu->setObjectName(QStringLiteral("lieu"));
    limiter(_lieu, 200);
    colonne->addWidget(_lieu);
    colonne->addWidget(aideChamp(QStringLiteral("Vide : une ligne à remplir à la main"), this));
    _observations = new AppTextField(QStringLiteral("Observations (facultatif)"),
                                     QStringLiteral("Ex. Livrer avant 12 h, manipuler avec soin"), Shared::Icones::remarque, this);
    _observations->setObjectName(QStringLiteral("observations"));
    limiter(_observations, 300);
    colonne->addWidget(_observations);

    _prix = new QCheckBox(QStringLiteral("Montrer les prix"), this);
    _prix->setObjectName(QStringLiteral("montrerPrix"));
    _prix->setFont(Theme::textFont(14, QFont::Medium));
    colonne->addWidget(_prix);
    colonne->addWidget(aideChamp(QStringLiteral("Sinon, seulement les articles et les quantités"), this));

    // Created after the three inputs, because parametres() reads them.
    _actions = new ActionsDocument(parametres(), _services, this);
    colonne->addSpacing(4);
    colonne->addWidget(_actions);

    // Connected after `_actions` exists, since rafraichir() uses it, and after the length limits:
    // slots run in connection order, so an overlong text is cut before the actions are rebuilt.
    connect(_lieu, &AppTextField::textChanged, this, [this] { rafraichir(); });
    connect(_observations, &AppTextField::textChanged, this, [this] { rafraichir(); });
    connect(_prix, &QCheckBox::toggled, this, [this] { rafraichir(); });
    // Hands over the starting input values, which the constructor of the actions did not receive.
    rafraichir();
}

BonLivraisonDonnees FeuilleBonLivraison::documentCourant() const
{
    // Starts each time from `_donnees`, which the inputs do not modify, so clearing a field leaves
    // no trace of its earlier text.
    return _donnees.avec({.lieuLivraison = _lieu->text(), .observations = _observations->text(), .afficherPrix = _prix->isChecked()});
}

ParametresActions FeuilleBonLivraison::parametres() const
{
    // One snapshot feeds the file name, the message and the generator, so they agree with each
    // other even if the fields change while a PDF is being made.
    const BonLivraisonDonnees bon = documentCourant();
    const QString boutique = bon.boutique.nom;
    ParametresActions a;
    a.nomFichier = bon.nomFichier();
    a.sujet = QStringLiteral("Bon de livraison ") + bon.numeroAffiche() + QStringLiteral(" — ") + boutique;
    a.message = salutation(bon.clientNom) + QStringLiteral(", voici le bon de livraison ") + bon.numeroAffiche()
        + QStringLiteral(" (") + bon.referenceFacture().toLower() + QStringLiteral(") de ") + boutique + QStringLiteral(".");
    a.envoyerLabel = QStringLiteral("Envoyer au client");
    // The services are copied into the capture instead of reaching them through `this`, so the
    // generator does not depend on the form being alive.
    a.generer = [bon, services = _services] { return bonLivraisonPdf(bon, services); };
    return a;
}

void FeuilleBonLivraison::rafraichir()
{
    // The list holds the input values the PDF depends on. An input added to documentCourant()
    // belongs here too, and needs its own connection to this method.
    _actions->mettreAJour(parametres(), QVariantList{_lieu->text(), _observations->text(), _prix->isChecked()});
}

Async::Task<void> montrerBonLivraison(QWidget *contexte, FactureDonnees donnees, ServicesDocument services)
{
    // The note is dated once, in local time, when the form opens; PDFs made from it afterwards
    // share that moment.
    const BonLivraisonDonnees bon = BonLivraisonDonnees::depuisFacture(donnees, services.clock().now().toLocalTime());
    // Capturing by reference holds because both objects live in this coroutine's frame, which
    // lasts until the awaited sheet is done. Launching the sheet without awaiting it would leave
    // them dangling.
    ConstructeurContenu constructeur = [&bon, &services](Dialogue &) -> QWidget * {
        return new FeuilleBonLivraison(bon, services);
    };
    OptionsFeuille options;
    options.isScrollControlled = true;
    co_await afficherFeuille(std::move(constructeur), contexte, options);
}

} // namespace Kovalu::Shared::Documents

#include "moc_montrer_facture.cpp"
