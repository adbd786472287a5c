#include "shared/documents/montrer_facture.h"

#include "core/errors/server_error.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/documents/facture_pdf.h"
#include "shared/documents/impression_pdf.h"
#include "shared/documents/partage_pdf.h"
#include "shared/feuille.h"
#include "shared/theme/fonts.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace Kovalu::Shared::Documents {

namespace {

QString titreDocument(const FactureDonnees &d)
{
    return (d.estDevis() ? QStringLiteral("Devis N° ") : QStringLiteral("Facture N° ")) + d.numeroAffiche();
}

} // namespace

FeuilleFacture::FeuilleFacture(FactureDonnees donnees, ServicesDocument services, QWidget *parent)
    : QWidget(parent), _donnees(std::move(donnees)), _services(std::move(services))
{
    setObjectName(QStringLiteral("feuilleFacture"));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(24, 8, 24, 24);
    colonne->setSpacing(12);
    auto *titre = new QLabel(titreDocument(_donnees), this);
    titre->setObjectName(QStringLiteral("titre"));
    titre->setFont(Theme::textFont(20, QFont::Bold));
    auto *fichier = new QLabel(_donnees.nomFichier(), this);
    fichier->setObjectName(QStringLiteral("fichier"));
    fichier->setFont(Theme::textFont(13));
    _envoyer = new AppButton(QStringLiteral("Envoyer"), [this] { Async::launch(envoyer()); });
    _envoyer->setObjectName(QStringLiteral("envoyer"));
    _envoyer->setFullWidth(true);
    _imprimer = new AppButton(QStringLiteral("Imprimer ou enregistrer"), [this] { Async::launch(imprimer()); },
                              AppButtonVariant::outlined);
    _imprimer->setObjectName(QStringLiteral("imprimer"));
    _imprimer->setFullWidth(true);
    colonne->addWidget(titre);
    colonne->addWidget(fichier);
    colonne->addSpacing(8);
    colonne->addWidget(_envoyer);
    colonne->addWidget(_imprimer);
}

void FeuilleFacture::occupe(bool oui)
{
    _envoyer->setLoading(oui);
    _imprimer->setEnabled(!oui);
}

Async::Task<QByteArray> FeuilleFacture::pdf()
{
    if (_pdf) {
        const QByteArray deja = *_pdf;
        co_return deja;
    }
    FactureDonnees donnees = _donnees;
    if (_services.marque) {
        auto marque = _services.marque(donnees.boutique);
        EnteteBoutique entete = co_await std::move(marque);
        donnees = donnees.avecBoutique(std::move(entete));
    }
    auto generation = genererFacturePdf(std::move(donnees));
    const QByteArray octets = co_await std::move(generation);
    _pdf = octets;
    co_return octets;
}

Async::Task<void> FeuilleFacture::envoyer()
{
    QPointer<FeuilleFacture> garde(this);
    occupe(true);
    try {
        auto fabrication = pdf();
        QByteArray octets = co_await std::move(fabrication);
        if (!garde)
            co_return;
        const QString sujet = titreDocument(_donnees);
        auto partage = partagerPdf(_services.partage, std::move(octets), sujet, _donnees.nomFichier(), sujet);
        co_await std::move(partage);
    } catch (...) {
        const QString message = Core::messageErreur(std::current_exception());
        if (garde) {
            occupe(false);
            AppSnackbar::error(this, message);
        }
        co_return;
    }
    if (garde)
        occupe(false);
}

Async::Task<void> FeuilleFacture::imprimer()
{
    QPointer<FeuilleFacture> garde(this);
    occupe(true);
    try {
        auto fabrication = pdf();
        QByteArray octets = co_await std::move(fabrication);
        if (!garde)
            co_return;
        auto impression = imprimerPdf(_services.imprimante, window(), std::move(octets), _donnees.nomFichier());
        co_await std::move(impression);
    } catch (...) {
        const QString message = Core::messageErreur(std::current_exception());
        if (garde) {
            occupe(false);
            AppSnackbar::error(this, message);
        }
        co_return;
    }
    if (garde)
        occupe(false);
}

Async::Task<void> montrerFacture(QWidget *contexte, FactureDonnees donnees, ServicesDocument services)
{
    ConstructeurContenu contenu = [&donnees, &services](Dialogue &) -> QWidget * {
        return new FeuilleFacture(donnees, services);
    };
    co_await afficherFeuille(std::move(contenu), contexte);
}

Async::Task<void> montrerDevis(QWidget *contexte, FactureDonnees donnees, ServicesDocument services)
{
    auto feuille = montrerFacture(contexte, std::move(donnees), std::move(services));
    co_await std::move(feuille);
}

} // namespace Kovalu::Shared::Documents
