#include "shared/documents/montrer_facture.h"

#include "shared/feuille.h"
#include "shared/page_provisoire.h"

namespace Kovalu::Shared::Documents {

namespace {

Async::Task<void> montrerProvisoire(QWidget *contexte, QString titre, QString texte, QString nom)
{
    ConstructeurContenu contenu = [titre, texte, nom](Dialogue &) -> QWidget * {
        auto *page = new PageProvisoire(titre, texte);
        page->setObjectName(nom);
        page->setMinimumHeight(260);
        return page;
    };
    co_await afficherFeuille(std::move(contenu), contexte);
}

} // namespace

Async::Task<void> montrerFacture(QWidget *contexte, FactureDonnees donnees)
{
    co_await montrerProvisoire(contexte, QStringLiteral("Facture N° ") + donnees.numeroAffiche(),
                               QStringLiteral("Document provisoire : l'affichage, l'impression et le partage de la "
                                              "facture arrivent bientôt. Retrouvez la vente dans « Ventes faites »."),
                               QStringLiteral("factureProvisoire"));
}

Async::Task<void> montrerDevis(QWidget *contexte, FactureDonnees donnees)
{
    co_await montrerProvisoire(contexte, QStringLiteral("Devis ") + donnees.numeroAffiche(),
                               QStringLiteral("Document provisoire : l'affichage, l'impression et le partage du "
                                              "devis arrivent bientôt."),
                               QStringLiteral("devisProvisoire"));
}

} // namespace Kovalu::Shared::Documents
