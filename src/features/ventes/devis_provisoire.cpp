/*
 * Opens a placeholder sheet where a quote would be created, a task that ends without a quote once
 * the sheet closes, and separately copies a remote quote into the data of a printable document.
 */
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

Shared::Documents::FactureDonnees donneesDevis(const Remote::Devis &devis, Shared::Documents::EnteteBoutique boutique)
{
    Shared::Documents::FactureDonnees f;
    f.numero = devis.numero;
    f.date = devis.dateDevis;
    f.boutique = std::move(boutique);
    // The amount is the plain product, not rounded here: 3 at 250 gives 750. The totals below are
    // taken from the quote itself and not summed from these lines, so the two are independent.
    for (const Remote::LigneDevis &l : devis.lignes)
        f.lignes.append({.designation = l.produitNom,
                         .quantite = l.quantite,
                         .prixUnitaire = l.prixUnitaire,
                         .montant = l.quantite * l.prixUnitaire});
    f.sousTotal = devis.montantTotal;
    f.total = devis.montantTotal;
    f.clientNom = devis.clientNom;
    f.clientTelephone = devis.clientTelephone;
    f.vendeur = devis.auteurNom;
    f.dateValidite = devis.dateValidite;
    f.note = devis.note;
    return f;
}

} // namespace Kovalu::Ventes
