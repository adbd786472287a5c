// The closing report on screen: from the local report or from the server's summary.
#include "features/sessions/rapport/rapport_cloture.h"
#include "support/captures.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QLabel>

using namespace Kovalu;
using namespace Kovalu::Sessions;
using namespace Qt::StringLiterals;

namespace {

using Lignes = std::vector<std::pair<QString, QString>>;

// Builds the text an amount has on screen. Each ordinary space becomes U+00A0, so "19 000 F" holds
// two no-break spaces; comparing with a literal typed with plain spaces would fail although both
// look alike.
QString f(const char16_t *texte)
{
    return QString::fromUtf16(texte).replace(u' ', QChar(0x00A0));
}

// Float 10 000; cash 10 000 of sales, 3 000 by Wave and 2 000 by Orange, 4 000 on credit; 1 500
// received from customers; 2 000 out.
SessionRapport rapportLocal(std::optional<double> declare, double theorique = 19500)
{
    SessionRapport r;
    r.session.id = u"s1"_s;
    r.session.utilisateurNom = u"Awa"_s;
    r.session.dateOuverture = QDateTime(QDate(2026, 3, 12), QTime(8, 5));
    r.session.montantInitial = 10000;
    r.session.montantFinalDeclare = declare;
    r.nbVentes = 4;
    // The three kinds of payment below add up to this total: 10 000 + 5 000 + 4 000 = 19 000.
    r.totalVentes = 19000;
    r.ventesEspeces = 10000;
    r.ventesMobile = 5000;
    r.ventesCredit = 4000;
    r.ventesParOperateur = {{u"WAVE"_s, 3000}, {u"ORANGE"_s, 2000}};
    r.encaissementsClients = 1500;
    r.encaissementsClientsEspeces = 1500;
    // The money in is the same 1 500 as the customers' cash payments, so the report has no other
    // entry to show.
    r.entrees = 1500;
    r.sorties = 2000;
    // Stored as given and not worked out from the fields above, so a case can pick its own figure.
    // The default does agree with them: 10 000 + 10 000 + 1 500 − 2 000 = 19 500.
    r.theorique = theorique;
    // Without a count the gap stays unset, which is not the same as a gap of zero. With 19 000
    // counted against 19 500 it is −500.
    if (declare)
        r.ecart = *declare - r.theorique;
    return r;
}

TEST(RapportCloture, LeRapportLocalEtSonEcart)
{
    const RapportCloture rapport = RapportCloture::depuisLocal(rapportLocal(19000));
    VueRapportCloture vue(rapport);
    vue.resize(380, vue.sizeHint().height());
    Testing::capture(vue, u"rapport_cloture_local"_s);

    // The order matters, as the comparison is on the whole vector: first how the sales were paid,
    // then the drawer from the morning float to the expected sum, then the count and its verdict.
    // The gap of −500 appears as "500 F", its sign carried by the words.
    const Lignes attendu{
        {u"Ventes (4)"_s, f(u"19 000 F")},
        {u"Espèces"_s, f(u"10 000 F")},
        {u"Par téléphone (Wave, Orange…)"_s, f(u"5 000 F")},
        {u"   dont Wave"_s, f(u"3 000 F")},
        {u"   dont Orange Money"_s, f(u"2 000 F")},
        {u"À crédit"_s, f(u"4 000 F")},
        {u"Crédits reçus"_s, f(u"1 500 F")},
        {u"Monnaie du matin"_s, f(u"10 000 F")},
        {u"+ Ventes en espèces"_s, f(u"10 000 F")},
        {u"+ Crédits reçus en espèces"_s, f(u"1 500 F")},
        {u"− Argent sorti du tiroir"_s, f(u"2 000 F")},
        {u"Il doit y avoir"_s, f(u"19 500 F")},
        {u"Vous avez compté"_s, f(u"19 000 F")},
        {u"IL MANQUE"_s, f(u"500 F")},
    };
    EXPECT_EQ(vue.lignes(), attendu);
    const auto *legende = vue.findChild<QLabel *>(u"legendeEcart"_s);
    ASSERT_TRUE(legende);
    EXPECT_EQ(legende->text(), u"Il manque "_s + f(u"500 F"));
    // The date and hours are not part of lignes(), so the texts of the view's labels are gathered
    // and searched. On failure they are printed joined by bars.
    QStringList entete;
    for (const QLabel *label : vue.findChildren<QLabel *>())
        entete << label->text();
    EXPECT_TRUE(entete.contains(u"jeudi 12 mars 2026"_s)) << entete.join(u'|').toStdString();
    // The session has no closing time, so "en cours" stands where the hour would be.
    EXPECT_TRUE(entete.contains(u"08:05 → en cours · Awa"_s)) << entete.join(u'|').toStdString();
}

TEST(RapportCloture, SansComptageNiMouvementNiCreditsRecus)
{
    // No count is given, so neither the counted line nor the verdict may appear.
    SessionRapport r = rapportLocal(std::nullopt);
    // Parts at zero lose their line. The expected sum stays 19 500 although the remaining lines
    // give 10 000 + 10 000 − 2 000 = 18 000: the view shows the report's own figure and does not
    // add the lines up again.
    r.encaissementsClients = r.encaissementsClientsEspeces = r.entrees = 0;
    r.ventesMobile = r.ventesCredit = 0;
    r.ventesParOperateur.clear();
    VueRapportCloture vue(RapportCloture::depuisLocal(r));
    const Lignes attendu{
        {u"Ventes (4)"_s, f(u"19 000 F")},      {u"Espèces"_s, f(u"10 000 F")},
        {u"Monnaie du matin"_s, f(u"10 000 F")}, {u"+ Ventes en espèces"_s, f(u"10 000 F")},
        {u"− Argent sorti du tiroir"_s, f(u"2 000 F")}, {u"Il doit y avoir"_s, f(u"19 500 F")},
    };
    EXPECT_EQ(vue.lignes(), attendu);
    // The whole gap widget is absent, not merely empty.
    EXPECT_FALSE(vue.findChild<QWidget *>(u"ecart"_s));
}

TEST(RapportCloture, LeMotDeLEcart)
{
    // Cases sit on both sides of the half franc. 19 500.5 rounds to 19 501, hence 1 F too much,
    // while 19 499.5 rounds up to 19 500 and is exact. 1 000.6 against 1 000.4 differs by 0.2 but
    // shows 1 001 and 1 000, hence 1 F.
    const struct {
        double declare;
        double attendu;
        QString mot;
        QString valeur;
        QString legende;
    } cas[] = {{19500, 19500, u"CAISSE JUSTE"_s, f(u"0 F"), u"Caisse juste"_s},
               // The word is judged on the two figures shown above it, each rounded to the franc.
               {19500.4, 19500, u"CAISSE JUSTE"_s, f(u"0 F"), u"Caisse juste"_s},
               {19499.6, 19500, u"CAISSE JUSTE"_s, f(u"0 F"), u"Caisse juste"_s},
               {19500.5, 19500, u"EN TROP"_s, f(u"1 F"), f(u"1 F") + u" en trop"_s},
               {19499.5, 19500, u"CAISSE JUSTE"_s, f(u"0 F"), u"Caisse juste"_s},
               {1000.6, 1000.4, u"EN TROP"_s, f(u"1 F"), f(u"1 F") + u" en trop"_s},
               {1000.4, 1000.6, u"IL MANQUE"_s, f(u"1 F"), u"Il manque "_s + f(u"1 F")},
               {20750, 19500, u"EN TROP"_s, f(u"1 250 F"), f(u"1 250 F") + u" en trop"_s},
               {19499, 19500, u"IL MANQUE"_s, f(u"1 F"), u"Il manque "_s + f(u"1 F")}};
    for (const auto &c : cas) {
        VueRapportCloture vue(RapportCloture::depuisLocal(rapportLocal(c.declare, c.attendu)));
        const auto lignes = vue.lignes();
        // The verdict is the last line of the report, so back() reaches it whatever lines come
        // before.
        EXPECT_EQ(lignes.back(), std::make_pair(c.mot, c.valeur)) << c.declare;
        EXPECT_EQ(vue.findChild<QLabel *>(u"legendeEcart"_s)->text(), c.legende) << c.declare;
        // What the word says is what the two figures above it say.
        const auto chiffre = [&lignes](const QString &libelle) {
            // Looks a line up by its label and keeps the digits alone, so "19 500 F" gives 19500.
            // A missing label gives −1, which no displayed amount can give since the minus sign is
            // stripped too.
            for (const auto &[l, v] : lignes)
                if (l == libelle)
                    return QString(v).remove(QRegularExpression(u"\\D"_s)).toLongLong();
            return -1LL;
        };
        const qint64 difference = chiffre(u"Vous avez compté"_s) - chiffre(u"Il doit y avoir"_s);
        // The displayed gap has no sign, so the word supplies it: +1 for too much, −1 for missing,
        // 0 for exact.
        const qint64 signe = c.mot == u"EN TROP"_s ? 1 : c.mot == u"IL MANQUE"_s ? -1 : 0;
        EXPECT_EQ(difference, signe * QString(c.valeur).remove(QRegularExpression(u"\\D"_s)).toLongLong()) << c.declare;
        if (c.declare == 20750)
            Testing::capture(vue, u"rapport_cloture_en_trop"_s);
    }
}

TEST(RapportCloture, DepuisLeServeurLeDetailLocalAUnDemiFrancPres)
{
    Models::SessionResumeModel resume;
    resume.session.utilisateurNom = u"Koffi"_s;
    resume.session.dateOuverture = QDateTime(QDate(2026, 3, 12), QTime(8, 0));
    resume.session.dateFermeture = QDateTime(QDate(2026, 3, 12), QTime(18, 30));
    // The summary is consistent in itself: 5 000 + 12 000 + 1 800 − 2 600 = 16 200 expected, and
    // 21 000 − 16 200 = 4 800 of gap.
    resume.session.montantInitial = 5000;
    resume.session.montantFinalDeclare = 21000;
    resume.nbVentes = 6;
    resume.totalVentesEspeces = 12000;
    resume.totalVentesAutres = 5000;
    resume.totalEntrees = 1800;
    resume.totalSorties = 2600;
    resume.montantTheorique = 16200;
    resume.ecart = 4800;

    SessionRapport proche = rapportLocal(19000);
    // Mobile and credit give 2 999.6 + 2 000 = 4 999.6, which is 0.4 from the server's 5 000 of
    // other sales: near enough for the local detail to be used.
    proche.ventesMobile = 2999.6;
    proche.ventesCredit = 2000;
    SessionRapport loin = proche;
    // Here the sum is 4 999.4, 0.6 away, so the local detail is dropped.
    loin.ventesMobile = 2999.4;

    // Cashier, hours, counts and sums come from the server even with a local report at hand: Koffi
    // and 6 sales, not Awa and 4. The local report adds the split by means of payment and the
    // credits received.
    const RapportCloture detail = RapportCloture::depuisServeur(resume, proche);
    EXPECT_EQ(detail.caissier, u"Koffi"_s);
    EXPECT_EQ(detail.fermeture, resume.session.dateFermeture);
    EXPECT_EQ(detail.nbVentes, 6);
    EXPECT_DOUBLE_EQ(detail.totalVentes, 17000);
    EXPECT_DOUBLE_EQ(detail.fondDeCaisse, 5000);
    EXPECT_DOUBLE_EQ(detail.attendu, 16200);
    EXPECT_EQ(detail.declare, 21000);
    EXPECT_EQ(detail.ecart, 4800);
    EXPECT_DOUBLE_EQ(detail.creditsRecus, 1500);
    const std::vector<QString> libellesDetail{u"Espèces"_s, u"Par téléphone (Wave, Orange…)"_s, u"   dont Wave"_s,
                                              u"   dont Orange Money"_s, u"À crédit"_s};
    std::vector<QString> libelles;
    for (const auto &[libelle, montant] : detail.repartition)
        libelles.push_back(libelle);
    EXPECT_EQ(libelles, libellesDetail);
    // Money out is negative in the data, whereas the view's line carries the minus in its label.
    EXPECT_EQ(detail.mouvements, (std::vector<std::pair<QString, double>>{{u"+ Ventes en espèces"_s, 12000},
                                                                         {u"+ Argent entré (crédits reçus…)"_s, 1800},
                                                                         {u"− Argent sorti du tiroir"_s, -2600}}));

    // Without usable local detail the 5 000 cannot be split, so phone and credit share one line. A
    // missing local report gives the same result as one too far off.
    const std::vector<std::pair<QString, double>> uneLigne{{u"Espèces"_s, 12000}, {u"Par téléphone ou à crédit"_s, 5000}};
    EXPECT_EQ(RapportCloture::depuisServeur(resume, loin).repartition, uneLigne);
    const RapportCloture sansLocal = RapportCloture::depuisServeur(resume, std::nullopt);
    EXPECT_EQ(sansLocal.repartition, uneLigne);
    EXPECT_EQ(sansLocal.creditsRecus, 0);

    VueRapportCloture vue(detail);
    vue.resize(380, vue.sizeHint().height());
    Testing::capture(vue, u"rapport_cloture_serveur"_s);
    QStringList textes;
    for (const QLabel *label : vue.findChildren<QLabel *>())
        textes << label->text();
    EXPECT_TRUE(textes.contains(u"08:00 → 18:30 · Koffi"_s)) << textes.join(u'|').toStdString();
}

TEST(RapportCloture, UnOperateurInconnuGardeSonCode)
{
    SessionRapport r = rapportLocal(std::nullopt);
    // A code with no display name is shown as it is, under the phone line: index 2 follows cash
    // and phone.
    r.ventesParOperateur = {{u"FLOOZ"_s, 5000}};
    const auto repartition = RapportCloture::depuisLocal(r).repartition;
    EXPECT_EQ(repartition.at(2), std::make_pair(u"   dont FLOOZ"_s, 5000.0));
}

} // namespace
