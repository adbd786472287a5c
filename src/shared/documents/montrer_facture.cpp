#include "shared/documents/montrer_facture.h"

#include "shared/feuille.h"
#include "shared/page_provisoire.h"

namespace Kovalu::Shared::Documents {

Async::Task<void> montrerFacture(QWidget *contexte, FactureDonnees donnees)
{
    const QString titre = QStringLiteral("Facture N° ") + donnees.numeroAffiche();
    ConstructeurContenu contenu = [titre](Dialogue &) -> QWidget * {
        auto *page = new PageProvisoire(
            titre, QStringLiteral("Document provisoire : l'affichage, l'impression et le partage de la facture "
                                  "arrivent bientôt. Retrouvez la vente dans « Ventes faites »."));
        page->setObjectName(QStringLiteral("factureProvisoire"));
        page->setMinimumHeight(260);
        return page;
    };
    co_await afficherFeuille(std::move(contenu), contexte);
}

} // namespace Kovalu::Shared::Documents
