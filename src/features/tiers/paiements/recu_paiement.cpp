/*
 * Turns a payment into a receipt, shows it in the document sheet, and draws the row a payment is
 * listed by. recuDe makes the receipt data from a listed payment, while the payment sheet fills
 * the same type itself after a save. montrerRecuPaiement gathers the print, share and link
 * services, and contenuRecuPaiement supplies the texts and the actions that the document sheet can
 * run. The row stores only its tap callback; its texts are formatted once, at construction.
 */
#include "features/tiers/paiements/recu_paiement.h"

#include "core/liens_externes.h"
#include "core/impression_pdf.h"
#include "core/partage.h"
#include "core/utils/dates_fr.h"
#include "data/models/tier_model.h"
#include "features/sync/sync.h"
#include "shared/amount_text.h"
#include "shared/documents/recu_paiement_pdf.h"
#include "shared/icone.h"
#include "shared/impression/thermal_print_service.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Tiers {

namespace Docs = Shared::Documents;

// The PDF action captures its own copy of the receipt, because it runs after this function has
// returned.
Docs::ContenuDocument contenuRecuPaiement(const Docs::RecuPaiementDonnees &recu, std::function<Async::Task<void>()> ticket)
{
    const QString montant = Shared::AmountText::format(recu.montant);
    const QString genre = recu.estClient ? u"Reçu"_s : u"Bon de paiement"_s;
    // A remainder of 0 or below reads as a settled account.
    const QString solde = recu.reste > 0 ? u"Reste à payer : "_s + Shared::AmountText::format(recu.reste) + u'.'
                                         : u"Votre compte est soldé."_s;
    Docs::ContenuDocument c;
    c.icone = Shared::Icones::recu;
    c.titre = genre;
    c.sousTitre = recu.nom + u" · "_s + montant;
    c.actions.generer = [recu] { return Docs::genererRecuPaiementPdf(recu); };
    c.actions.nomFichier = recu.nomFichier();
    c.actions.sujet = genre + u" — "_s + recu.boutique.nom;
    // Only a customer's receipt gets a ready-made message; for a supplier the field keeps its
    // default.
    if (recu.estClient)
        c.actions.message = u"Bonjour "_s + recu.nom + u", nous avons bien reçu votre paiement de "_s + montant + u". "_s + solde
            + u" Merci !"_s;
    c.actions.imprimerTicket = std::move(ticket);
    return c;
}

// recu is taken by value so that the coroutine owns it across the wait, whatever becomes of the
// caller's object.
Async::Task<void> montrerRecuPaiement(QWidget *contexte, State::ProviderContainer &container, Docs::RecuPaiementDonnees recu)
{
    auto impression = container.read(Shared::Impression::thermalPrintServiceProvider);
    // This lambda is itself a coroutine, and its captures live in the function object, not in the
    // coroutine frame. The object therefore has to stay alive until printing ends.
    std::function<Async::Task<void>()> ticket = [impression, recu]() -> Async::Task<void> {
        co_await impression->printRecuPaiement(recu);
    };
    Docs::ServicesDocument services{container.read(Core::shareProvider), container.read(Core::pdfPrinterProvider),
                                    Sync::marqueBoutique(&container)};
    services.liens = container.read(Core::urlLauncherProvider);
    Docs::ContenuDocument contenu = contenuRecuPaiement(recu, std::move(ticket));
    auto feuille = Docs::montrerDocument(contexte, std::move(contenu), std::move(services));
    co_await std::move(feuille);
}

// The balance is the one recorded with the payment, not the tier's present one, so reopening an
// old receipt shows what remained at that moment.
Docs::RecuPaiementDonnees recuDe(State::ProviderContainer &container, const Local::LocalTier &tier,
                                 const Models::PaiementTier &paiement)
{
    return {.boutique = Sync::enteteBoutique(container),
            .nom = tier.nom,
            .estClient = tier.typeTiers == QLatin1StringView(Models::TierModel::kClient),
            .montant = paiement.montant,
            .reste = paiement.soldeApres,
            .date = paiement.datePaiement,
            .auteur = paiement.auteurNom.isEmpty() ? std::nullopt : std::optional(paiement.auteurNom),
            .motif = paiement.motif};
}

// Parts without content are skipped, so no stray separator appears: an unsent payment with no
// author gives just the date and the waiting note.
QString LignePaiement::detail(const Models::PaiementTier &paiement, bool enAttente)
{
    QStringList morceaux{Core::dateFr(paiement.datePaiement.toLocalTime(), Core::FormatDate::AbregeeHeure)};
    if (!paiement.auteurNom.isEmpty())
        morceaux << paiement.auteurNom;
    if (enAttente)
        morceaux << u"gardé dans le téléphone"_s;
    return morceaux.join(u" · "_s);
}

// The payment is read only during construction, so the caller's object need not outlive the row.
LignePaiement::LignePaiement(const Models::PaiementTier &paiement, std::function<void()> onTap, bool enAttente, QWidget *parent)
    : QWidget(parent), _onTap(std::move(onTap))
{
    setObjectName(u"lignePaiement"_s);
    setCursor(Qt::PointingHandCursor);
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 8, 0, 8);
    ligne->setSpacing(12);
    ligne->addWidget(new Shared::Icone(Shared::Icones::especes, 22, QColor::fromRgba(Theme::Couleurs::vert)));
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    auto *montant = new QLabel(Shared::AmountText::format(paiement.montant));
    montant->setObjectName(u"montantPaiement"_s);
    Theme::appliquerStyle(montant, Theme::Styles::titleSmall());
    textes->addWidget(montant);
    auto *detail = new QLabel(LignePaiement::detail(paiement, enAttente));
    detail->setObjectName(u"detailPaiement"_s);
    Theme::appliquerStyle(detail, Theme::Styles::bodySmall());
    detail->setMinimumWidth(0);
    // Ignored lets the layout make the label narrower than its text, so a long author name is cut
    // short and does not widen the row.
    detail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    textes->addWidget(detail);
    ligne->addLayout(textes, 1);
    ligne->addWidget(new Shared::Icone(Shared::Icones::recu, 18, QColor::fromRgba(Theme::Couleurs::encreDouce)));
}

// The tap counts on release and only inside the row, so dragging out before letting go cancels it.
// An empty callback is accepted and does nothing.
void LignePaiement::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
    QWidget::mouseReleaseEvent(event);
}

} // namespace Kovalu::Tiers

#include "moc_recu_paiement.cpp"
