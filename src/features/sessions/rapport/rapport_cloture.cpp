/*
 * Brings the figures of a cash session, whether computed here or sent by the server, into one
 * report structure and lays that out as rows of ticket paper. Both factories fill the same fields
 * and the same two lists of labelled amounts, so the view does not need to know where they came
 * from. Amounts are carried over unrounded and only formatted when a row is made. The view leaves
 * out the split and movement rows that are zero, and takes the wording of the difference from
 * `ecartAffiche`, as the printed text does.
 */
#include "features/sessions/rapport/rapport_cloture.h"

#include "core/utils/dates_fr.h"
#include "shared/amount_text.h"
#include "shared/icone.h"
#include "shared/modes_paiement.h"
#include "shared/theme/colors.h"
#include "shared/ticket.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Sessions {

using Shared::LigneTicket;

namespace {

QString court(double montant)
{
    return Shared::AmountText::format(montant, true);
}

// The rows that follow cash when a local split is at hand. The operator rows detail the phone row
// above them and are not added to it: 3 000 by phone, of which 2 000 and 1 000 by operator, makes
// three rows for 3 000 in all. A phone sale without an operator counts in the first row only, so
// the details may sum to less.
void detailDesVentes(const SessionRapport &rapport, std::vector<std::pair<QString, double>> &repartition)
{
    repartition.emplace_back(u"Par téléphone (Wave, Orange…)"_s, rapport.ventesMobile);
    for (const auto &[code, montant] : rapport.ventesParOperateur)
        repartition.emplace_back(u"   dont "_s + Shared::nomOperateur(code).value_or(code), montant);
    repartition.emplace_back(u"À crédit"_s, rapport.ventesCredit);
}

// The difference block: the word and the absolute difference, then a caption with its icon.
QWidget *blocEcart(const EcartAffiche &affiche, QWidget *parent)
{
    // Whole francs, never negative: the direction is in `affiche.sens`, hence the words instead of
    // a sign.
    const double ecartAbsolu = affiche.montant;
    QString mot;
    QString legende;
    QRgb couleur;
    char16_t icone = Shared::Icones::attention;
    // There is no default case: `couleur` has no initial value, so a new `Sens` needs its own case
    // setting the word, the caption and the colour. The warning icon holds unless the till is
    // right.
    switch (affiche.sens) {
    case EcartAffiche::Sens::juste:
        mot = u"CAISSE JUSTE"_s;
        legende = u"Caisse juste"_s;
        couleur = Theme::Couleurs::vert;
        icone = Shared::Icones::succes;
        break;
    case EcartAffiche::Sens::enTrop:
        mot = u"EN TROP"_s;
        legende = court(ecartAbsolu) + u" en trop"_s;
        couleur = Theme::Couleurs::ambreFonce;
        break;
    case EcartAffiche::Sens::manque:
        mot = u"IL MANQUE"_s;
        legende = u"Il manque "_s + court(ecartAbsolu);
        couleur = Theme::Couleurs::erreur;
        break;
    }
    auto *bloc = new QWidget(parent);
    bloc->setObjectName(u"ecart"_s);
    auto *colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(2);
    colonne->addWidget(new LigneTicket(mot, court(ecartAbsolu), {.gras = true, .taille = 18, .couleur = QColor(couleur)}));
    auto *rangee = new QHBoxLayout;
    rangee->setSpacing(4);
    rangee->addStretch();
    rangee->addWidget(new Shared::Icone(icone, 16, QColor(couleur), true));
    auto *texte = new QLabel(legende);
    texte->setObjectName(u"legendeEcart"_s);
    Theme::appliquerStyle(texte, Shared::styleTicket().avecTaille(12).avecCouleur(couleur));
    rangee->addWidget(texte);
    colonne->addLayout(rangee);
    return bloc;
}

} // namespace

RapportCloture RapportCloture::depuisLocal(const SessionRapport &rapport)
{
    const Local::LocalSession &s = rapport.session;
    RapportCloture r{.caissier = s.utilisateurNom,
                     .ouverture = s.dateOuverture,
                     .fermeture = s.dateFermeture,
                     .nbVentes = rapport.nbVentes,
                     .totalVentes = rapport.totalVentes,
                     .creditsRecus = rapport.encaissementsClients,
                     .fondDeCaisse = s.montantInitial,
                     .attendu = rapport.theorique,
                     .declare = s.montantFinalDeclare,
                     .ecart = rapport.ecart};
    // Cash sales appear twice on purpose: here as a share of the sales, and below as a movement of
    // the drawer.
    r.repartition.emplace_back(u"Espèces"_s, rapport.ventesEspeces);
    detailDesVentes(rapport, r.repartition);
    r.mouvements.emplace_back(u"+ Ventes en espèces"_s, rapport.ventesEspeces);
    // Once the server's drawer is in the report, `entrees` is its total of money in, which may
    // hold more than customer payments, so the label is wider. Otherwise it is exactly the
    // customers' cash payments.
    r.mouvements.emplace_back(rapport.tiroirServeur ? u"+ Argent entré (crédits reçus…)"_s : u"+ Crédits reçus en espèces"_s,
                              rapport.entrees);
    // Negated so that the float plus the movements gives the expected cash of a local report: 10
    // 000 + 25 000 + 5 000 − 3 000 = 37 000. The view prints the absolute value, the label already
    // showing the sign.
    r.mouvements.emplace_back(u"− Argent sorti du tiroir"_s, -rapport.sorties);
    return r;
}

RapportCloture RapportCloture::depuisServeur(const Models::SessionResumeModel &resume,
                                             const std::optional<SessionRapport> &rapport)
{
    // With 3 000 by phone and 2 000 on credit here, a server total of 5 000 keeps the detail,
    // while 7 000 falls back to one row. Without a local report the test stops at its first term,
    // which is what allows `*rapport` to be read below.
    const bool detailLocal =
        rapport && std::abs(rapport->ventesMobile + rapport->ventesCredit - resume.totalVentesAutres) < 0.5;
    const Models::SessionModel &s = resume.session;
    // `creditsRecus` can only come from the local report; without one it stays 0 and the view
    // omits its row. The sales total is rebuilt from the server's two parts.
    RapportCloture r{.caissier = s.utilisateurNom,
                     .ouverture = s.dateOuverture,
                     .fermeture = s.dateFermeture,
                     .nbVentes = resume.nbVentes,
                     .totalVentes = resume.totalVentesEspeces + resume.totalVentesAutres,
                     .creditsRecus = rapport ? rapport->encaissementsClients : 0.0,
                     .fondDeCaisse = s.montantInitial,
                     .attendu = resume.montantTheorique,
                     .declare = s.montantFinalDeclare,
                     .ecart = resume.ecart};
    r.repartition.emplace_back(u"Espèces"_s, resume.totalVentesEspeces);
    if (detailLocal)
        detailDesVentes(*rapport, r.repartition);
    else
        r.repartition.emplace_back(u"Par téléphone ou à crédit"_s, resume.totalVentesAutres);
    r.mouvements.emplace_back(u"+ Ventes en espèces"_s, resume.totalVentesEspeces);
    r.mouvements.emplace_back(u"+ Argent entré (crédits reçus…)"_s, resume.totalEntrees);
    r.mouvements.emplace_back(u"− Argent sorti du tiroir"_s, -resume.totalSorties);
    return r;
}

VueRapportCloture::VueRapportCloture(const RapportCloture &rapport, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"RapportCloture"_s);
    const Theme::TextStyle sourdine = Shared::styleTicket().avecTaille(11.5).avecCouleur(Theme::Couleurs::encreDouce);
    // The labels get no parent here; they are gathered in `lignes` with the other rows and handed
    // to the paper at the end.
    const auto centre = [](const QString &texte, const Theme::TextStyle &style) {
        auto *label = new QLabel(texte);
        label->setAlignment(Qt::AlignHCenter);
        Theme::appliquerStyle(label, style);
        return label;
    };
    const QDateTime ouverture = rapport.ouverture.toLocalTime();
    const QString fin = rapport.fermeture ? Core::dateFr(*rapport.fermeture, Core::FormatDate::Heure) : u"en cours"_s;

    QList<QWidget *> lignes;
    lignes << centre(u"RAPPORT DE CAISSE"_s, Shared::styleTicket().avecTaille(14).avecPoids(600).avecEspacement(1));
    lignes << centre(Core::dateFr(ouverture, Core::FormatDate::JourSemaineAnnee), sourdine);
    lignes << centre(Core::dateFr(ouverture, Core::FormatDate::Heure) + u" → "_s + fin + u" · "_s + rapport.caissier, sourdine);
    lignes << new Shared::TiretsTicket;
    lignes << new LigneTicket(u"Ventes ("_s + QString::number(rapport.nbVentes) + u")"_s, court(rapport.totalVentes),
                              {.gras = true});
    // A zero row would say nothing: a session sold entirely in cash shows a single row of split.
    for (const auto &[libelle, montant] : rapport.repartition)
        if (montant != 0)
            lignes << new LigneTicket(libelle, court(montant), {.retrait = true});
    if (rapport.creditsRecus > 0)
        lignes << new LigneTicket(u"Crédits reçus"_s, court(rapport.creditsRecus), {.gras = true});
    lignes << new Shared::TiretsTicket;
    lignes << new LigneTicket(u"Monnaie du matin"_s, court(rapport.fondDeCaisse));
    for (const auto &[libelle, montant] : rapport.mouvements)
        if (montant != 0)
            lignes << new LigneTicket(libelle, court(std::abs(montant)));
    lignes << new LigneTicket(u"Il doit y avoir"_s, court(rapport.attendu), {.gras = true});
    if (rapport.declare)
        lignes << new LigneTicket(u"Vous avez compté"_s, court(*rapport.declare), {.gras = true});
    // Tests that a difference is known, not that it differs from zero: a till that is right still
    // gets its block, reading "CAISSE JUSTE".
    if (rapport.ecart) {
        lignes << new Shared::TiretsTicket;
        lignes << blocEcart(ecartAffiche(rapport.attendu, rapport.declare, *rapport.ecart), nullptr);
    }
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(new Shared::TicketPapier(lignes, this));
}

// Reads the rows back from the widgets instead of from the report, so what was left out is absent
// here too. `findChildren` searches recursively, which also finds the row nested in the difference
// block; the centred headings and the caption are not `LigneTicket` and do not appear.
std::vector<std::pair<QString, QString>> VueRapportCloture::lignes() const
{
    std::vector<std::pair<QString, QString>> resultat;
    for (const LigneTicket *ligne : findChildren<LigneTicket *>())
        resultat.emplace_back(ligne->libelle(), ligne->valeur());
    return resultat;
}

} // namespace Kovalu::Sessions

#include "moc_rapport_cloture.cpp"
