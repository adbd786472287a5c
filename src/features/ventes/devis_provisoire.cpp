#include "features/ventes/devis_provisoire.h"

#include "shared/feuille.h"
#include "shared/page_provisoire.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Ventes {

QCoro::Task<std::optional<Remote::Devis>> ouvrirCreationDevis(QWidget *contexte, State::ProviderContainer &)
{
    Shared::ConstructeurContenu contenu = [](Shared::Dialogue &) -> QWidget * {
        auto *page = new Shared::PageProvisoire(u"Devis"_s, u"La création de devis depuis la caisse arrive bientôt."_s);
        page->setObjectName(u"creationDevisProvisoire"_s);
        page->setMinimumHeight(240);
        return page;
    };
    co_await Shared::afficherFeuille(std::move(contenu), contexte);
    co_return std::nullopt;
}

} // namespace Kovalu::Ventes
