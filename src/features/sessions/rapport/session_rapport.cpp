/*
 * Works out the cash a session's drawer should hold, overlays the server's figures when there are
 * some, and writes the result as lines for the ticket printer. The local calculation comes first,
 * because the overlay starts from a copy of it and keeps what the server does not give. The
 * difference is stored as counted minus expected, so it is positive when there is too much. It
 * becomes a word and a whole amount only in `ecartAffiche`, shared by the screen and the paper so
 * that both say the same.
 */
#include "features/sessions/rapport/session_rapport.h"

#include "core/utils/arrondi.h"
#include "core/utils/dates_fr.h"
#include "data/models/modes_paiement.h"
#include "shared/impression/texte_ticket.h"
#include "shared/modes_paiement.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Sessions {

namespace {

// Adds to the operator's entry or creates it at the end, so the operators stay in the order of
// their first sale, which is also the order of the rows on the report.
void ajouterOperateur(std::vector<std::pair<QString, double>> &parOperateur, const QString &code, double montant)
{
    auto trouve = std::find_if(parOperateur.begin(), parOperateur.end(), [&](const auto &e) { return e.first == code; });
    if (trouve == parOperateur.end())
        parOperateur.emplace_back(code, montant);
    else
        trouve->second += montant;
}

} // namespace

SessionRapport calculerRapport(const Local::LocalSession &session, std::span<const Local::LocalVente> ventes,
                               std::span<const Local::LocalDepense> depenses,
                               std::span<const Local::LocalPaiementTier> paiements)
{
    SessionRapport r;
    r.session = session;
    for (const Local::LocalVente &vente : ventes) {
        if (vente.sessionId != session.id)
            continue;
        // One sale may be paid in several ways, so it can feed all three sums; only its cash part
        // reaches the expected drawer.
        const auto parts = Shared::ventilerVente(vente.modePaiement, vente.modeAcompte, vente.montantEspeces,
                                                 vente.montantAcompte, vente.montantTotal);
        r.ventesEspeces += parts.especes;
        r.ventesMobile += parts.mobile;
        r.ventesCredit += parts.credit;
        // An operator noted on a sale without any phone part would otherwise get an entry of 0.
        if (vente.operateurMobile && parts.mobile > 0)
            ajouterOperateur(r.ventesParOperateur, *vente.operateurMobile, parts.mobile);
        ++r.nbVentes;
        r.totalVentes += vente.montantTotal;
    }
    double fournisseursEspeces = 0;
    for (const Local::LocalPaiementTier &paiement : paiements) {
        if (paiement.sessionId != session.id)
            continue;
        const bool especes = paiement.modePaiement == Models::ModesPaiement::especes;
        // A customer's payment counts in full among the credits received, whatever its mode, but
        // only cash enters the drawer. Any other type is taken as money paid out, and matters here
        // only when it is in cash.
        if (paiement.typeTiers == u"CLIENT"_s) {
            r.encaissementsClients += paiement.montant;
            if (especes)
                r.encaissementsClientsEspeces += paiement.montant;
        } else if (especes) {
            fournisseursEspeces += paiement.montant;
        }
    }
    double totalDepenses = 0;
    for (const Local::LocalDepense &depense : depenses)
        if (depense.sessionId == session.id)
            totalDepenses += depense.montant;
    r.remboursementsEspeces = session.remboursementsEspeces.value_or(0);
    r.sorties = totalDepenses + fournisseursEspeces + r.remboursementsEspeces;
    r.entrees = r.encaissementsClientsEspeces;
    // Phone and credit sales never touch the drawer. With a float of 10 000, cash sales of 25 000,
    // 5 000 received from customers, and 2 000 of expenses, 1 000 to suppliers and 500 refunded
    // going out, 36 500 is expected; counting 36 000 gives a difference of −500.
    r.theorique = session.montantInitial + r.ventesEspeces + r.encaissementsClientsEspeces - r.sorties;
    if (session.montantFinalDeclare)
        r.ecart = *session.montantFinalDeclare - r.theorique;
    return r;
}

SessionRapport avecTiroirServeur(const SessionRapport &rapport, const Models::SessionResumeModel &resume)
{
    // Phone, credit, operator and customer figures stay local. If another device sold in the
    // session, the three parts of the sales no longer add up to `totalVentes`.
    SessionRapport r = rapport;
    r.nbVentes = resume.nbVentes;
    r.totalVentes = resume.totalVentesEspeces + resume.totalVentesAutres;
    r.ventesEspeces = resume.totalVentesEspeces;
    r.entrees = resume.totalEntrees;
    r.sorties = resume.totalSorties;
    r.theorique = resume.montantTheorique;
    r.ecart = resume.ecart;
    r.retours = resume.totalRetours;
    // Tells the display that entries and exits are the server's: the label of the entries widens,
    // and the printed line for refunds goes, as it details the local sum of exits only.
    r.tiroirServeur = true;
    return r;
}

EcartAffiche ecartAffiche(double attendu, std::optional<double> declare, double ecart)
{
    // Each figure is rounded before the subtraction: 1 000.4 expected and 1 000.6 counted print as
    // 1 000 and 1 001, so the result is 1, where rounding the raw 0.2 would give 0 and contradict
    // the two lines above it.
    const double arrondi = declare ? Core::arrondir(*declare) - Core::arrondir(attendu) : Core::arrondir(ecart);
    if (arrondi > 0)
        return {.sens = EcartAffiche::Sens::enTrop, .montant = arrondi};
    if (arrondi < 0)
        return {.sens = EcartAffiche::Sens::manque, .montant = -arrondi};
    return {};
}

QStringList buildRapportLines(const SessionRapport &rapport, const QString &nomBoutique)
{
    using Shared::Impression::ligneGaucheDroite;
    using Shared::Impression::montantTicket;
    static constexpr auto kColonnes = Shared::Impression::kColonnesTicket;
    const auto date = [](const QDateTime &instant) { return Core::dateFr(instant, Core::FormatDate::ChiffresHeure); };
    const Local::LocalSession &session = rapport.session;

    QStringList lignes;
    // Half of the free columns go to the left: a name of 10 characters on 32 columns gets 11
    // spaces. A name of 32 or more is neither padded nor cut.
    lignes << (nomBoutique.size() < kColonnes ? QString((kColonnes - nomBoutique.size()) / 2, u' ') + nomBoutique
                                              : nomBoutique);
    lignes << u"       RAPPORT DE CAISSE"_s << QString();
    lignes << ligneGaucheDroite(u"Ouverte par"_s, session.utilisateurNom);
    lignes << ligneGaucheDroite(u"Ouverture"_s, date(session.dateOuverture));
    if (session.dateFermeture)
        lignes << ligneGaucheDroite(u"Fermeture"_s, date(*session.dateFermeture));
    lignes << QString(kColonnes, u'-');
    lignes << ligneGaucheDroite(u"Nb ventes"_s, QString::number(rapport.nbVentes));
    lignes << ligneGaucheDroite(u"Ventes especes"_s, montantTicket(rapport.ventesEspeces));
    lignes << ligneGaucheDroite(u"Par telephone"_s, montantTicket(rapport.ventesMobile));
    lignes << ligneGaucheDroite(u"Ventes a credit"_s, montantTicket(rapport.ventesCredit));
    lignes << ligneGaucheDroite(u"Total ventes"_s, montantTicket(rapport.totalVentes));
    // Credits received cover every mode of payment and the entries below, in a local report, only
    // cash: 3 000 by phone and 2 000 in cash print as 5 000, then 2 000. The two lines must not be
    // added together.
    if (rapport.encaissementsClients > 0)
        lignes << ligneGaucheDroite(u"Credits recus"_s, montantTicket(rapport.encaissementsClients));
    if (rapport.entrees > 0)
        lignes << ligneGaucheDroite(u"Entrees"_s, montantTicket(rapport.entrees));
    lignes << ligneGaucheDroite(u"Argent sorti"_s, montantTicket(rapport.sorties));
    if (!rapport.tiroirServeur && rapport.remboursementsEspeces > 0)
        lignes << ligneGaucheDroite(u" dont rendu clients"_s, montantTicket(rapport.remboursementsEspeces));
    lignes << QString(kColonnes, u'-');
    lignes << ligneGaucheDroite(u"Monnaie du matin"_s, montantTicket(session.montantInitial));
    lignes << ligneGaucheDroite(u"Il doit y avoir"_s, montantTicket(rapport.theorique));
    if (session.montantFinalDeclare)
        lignes << ligneGaucheDroite(u"Vous avez compte"_s, montantTicket(*session.montantFinalDeclare));
    lignes << QString(kColonnes, u'=');
    // While nothing has been counted there is no difference, and the two double rules follow each
    // other directly.
    if (rapport.ecart) {
        const EcartAffiche ecart = ecartAffiche(rapport.theorique, session.montantFinalDeclare, *rapport.ecart);
        switch (ecart.sens) {
        case EcartAffiche::Sens::juste:
            lignes << ligneGaucheDroite(u"CAISSE JUSTE"_s, u"0 F"_s);
            break;
        case EcartAffiche::Sens::enTrop:
            lignes << ligneGaucheDroite(u"EN TROP"_s, montantTicket(ecart.montant));
            break;
        case EcartAffiche::Sens::manque:
            lignes << ligneGaucheDroite(u"IL MANQUE"_s, montantTicket(ecart.montant));
            break;
        }
    }
    lignes << QString(kColonnes, u'=');
    return lignes;
}

} // namespace Kovalu::Sessions
