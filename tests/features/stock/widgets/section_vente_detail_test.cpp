// The retail block as the user sees it: the switch and its explanation, level lines and their
// checks, the level limit, the summary and the duplicate warning, how a current quantity is read,
// the tier fields; and the level menu other screens count in.
#include "features/stock/saisie_detail.h"
#include "features/stock/stock.h"
#include "features/stock/widgets/menu_niveau.h"
#include "features/stock/widgets/section_vente_detail.h"
#include "support/captures.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Stock;
using namespace Kovalu::Catalogue;
using namespace Qt::StringLiterals;

namespace {

// QLineEdit emits textEdited only for a user's edit, never for setText, so the signal is sent by
// hand after the text is in place. Without it, code listening for typing would not hear of the
// change.
void taper(ChampSaisi *champ, const QString &texte)
{
    champ->champ()->setText(texte);
    emit champ->champ()->textEdited(texte);
}

// Searches all descendants and skips a match only when both it and its direct parent are hidden,
// so a hidden widget in a shown parent is still returned. isHidden, unlike isVisible, does not
// depend on the window being shown, which lets tests look into a section they never show. Gives
// nullptr when nothing matches.
template <typename T = QWidget> T *trouver(QWidget &racine, const QString &nom)
{
    for (T *w : racine.findChildren<T *>(nom))
        if (!w->isHidden() || !w->parentWidget() || !w->parentWidget()->isHidden())
            return w;
    return nullptr;
}

// An absent label and a hidden one both read as an empty string, so a check for emptiness holds in
// either case.
QString texte(QWidget &racine, const QString &nom)
{
    auto *l = trouver<QLabel>(racine, nom);
    return l && !l->isHidden() ? l->text() : QString();
}

// With the normal tier alone no tier field appears; the other two each bring one per level, named
// after the tier.
const QList<Catalogue::Tarif> kTousTarifs{Catalogue::Tarif::normal, Catalogue::Tarif::grossiste, Catalogue::Tarif::revendeur};

TEST(SectionVenteAuDetail, BuildsTheLevelsWithTheirChecksAndSummary)
{
    // The section keeps working on this object through a pointer, so it is declared first and
    // therefore destroyed last.
    SaisieDetail saisie;
    SectionVenteAuDetail section(&saisie, {.tarifs = kTousTarifs});
    section.show();
    EXPECT_EQ(texte(section, u"explicationDetail"_s),
              u"Carton, paquet, pièce : chacun à son prix. Le stock se compte à la pièce."_s);
    EXPECT_EQ(trouver(section, u"niveau-haut"_s), nullptr);

    // The click goes through the section to the shared input: saisie turns active without the test
    // touching it.
    trouver<QCheckBox>(section, u"vendre-au-detail"_s)->click();
    ASSERT_TRUE(saisie.actif());
    EXPECT_EQ(texte(section, u"explicationDetail"_s), u"Le prix et la quantité plus haut sont pour 1 carton."_s);
    ASSERT_NE(trouver(section, u"niveau-0-contenu"_s), nullptr);
    EXPECT_EQ(trouver(section, u"niveau-0-retirer"_s), nullptr) << "the single unit is not removable";
    EXPECT_FALSE(section.valider()) << "count and price must be typed";
    EXPECT_EQ(trouver<ChampSaisi>(section, u"niveau-0-contenu"_s)->erreur(), u"Le nombre"_s);
    EXPECT_EQ(trouver<ChampSaisi>(section, u"niveau-0-prix"_s)->erreur(), u"Mettez le prix"_s);

    // Typing keeps the same field (no rebuild under the cursor).
    ChampSaisi *contenu = trouver<ChampSaisi>(section, u"niveau-0-contenu"_s);
    // A carton of one piece is no division at all: 1 is a number, yet it is refused with a message
    // of its own, different from the one for an empty count.
    taper(contenu, u"1"_s);
    EXPECT_EQ(trouver<ChampSaisi>(section, u"niveau-0-contenu"_s), contenu);
    EXPECT_FALSE(contenu->valider());
    EXPECT_EQ(contenu->erreur(), u"Au moins 2"_s);

    // The new level goes in above the single unit: index 0 becomes the packet to be named, and the
    // piece moves to index 1. Fields are looked up again by name after the click instead of
    // reusing earlier pointers.
    trouver<QPushButton>(section, u"ajouter-niveau"_s)->click();
    taper(trouver<ChampSaisi>(section, u"niveau-0-nom"_s), u"Paquet"_s);
    taper(trouver<ChampSaisi>(section, u"niveau-0-contenu"_s), u"12"_s);
    taper(trouver<ChampSaisi>(section, u"niveau-1-contenu"_s), u"10"_s);
    // Each count is relative to the level just above: 12 packets in a carton and 10 pieces in a
    // packet give 12 × 10 = 120 pieces.
    EXPECT_EQ(texte(section, u"resume-niveaux"_s), u"1 carton = 12 paquets = 120 pièces"_s);
    EXPECT_EQ(trouver<QLabel>(section, u"titreNiveau"_s)->text(), u"Dans 1 carton, il y a :"_s);
    // A level in between can be removed; the last one, the unit the stock is counted in, still
    // cannot.
    EXPECT_NE(trouver(section, u"niveau-0-retirer"_s), nullptr);
    EXPECT_EQ(trouver(section, u"niveau-1-retirer"_s), nullptr);
    EXPECT_TRUE(texte(section, u"nomsEnDouble"_s).isEmpty());

    // The clash is with the top level, not with another typed line, and the trailing space does
    // not hide it.
    taper(trouver<ChampSaisi>(section, u"niveau-0-nom"_s), u"carton "_s);
    EXPECT_EQ(texte(section, u"nomsEnDouble"_s), u"Deux niveaux portent le même nom."_s);

    // Tier fields: -1 refused, empty is the normal price.
    auto *grossiste = trouver<ChampSaisi>(section, u"niveau-1-prix-grossiste"_s);
    ASSERT_NE(grossiste, nullptr);
    ASSERT_NE(trouver(section, u"niveau-1-prix-revendeur"_s), nullptr);
    // The field is still untouched here, so this is the empty case; the refused amount comes next.
    EXPECT_TRUE(grossiste->valider());
    taper(grossiste, u"-1"_s);
    EXPECT_FALSE(grossiste->valider());
    EXPECT_EQ(grossiste->erreur(), u"Montant invalide"_s);

    // The first resize only sets the width. Activating the layout makes the size hint follow the
    // current content, and the second resize then gives the section the height it asks for plus a
    // margin of 8. The check is only that an image was produced, not what it shows.
    for (const int largeur : {360, 520}) {
        section.resize(largeur, 100);
        section.layout()->activate();
        section.resize(largeur, section.sizeHint().height() + 8);
        const QPixmap image = Testing::capture(section, u"vente-au-detail-"_s + QString::number(largeur));
        EXPECT_FALSE(image.isNull());
    }

    // Two levels exist at this point, so four clicks make six. None of them is refused, which
    // means the button has to turn itself off as the sixth level arrives.
    for (int i = 0; i < 4; ++i)
        trouver<QPushButton>(section, u"ajouter-niveau"_s)->click();
    EXPECT_EQ(saisie.niveaux().size(), 6u);
    EXPECT_FALSE(trouver<QPushButton>(section, u"ajouter-niveau"_s)->isEnabled());
}

TEST(SectionVenteAuDetail, NoTierFieldsWithoutProposedTiers)
{
    SaisieDetail saisie;
    // Switched on before the section is built, so the level lines are there from the start. With
    // the switch off there would be no level at all, and a missing tier field would prove nothing.
    saisie.allumer(true);
    SectionVenteAuDetail section(&saisie, {});
    EXPECT_EQ(trouver(section, u"niveau-0-prix-grossiste"_s), nullptr);
    SaisieDetail autre;
    autre.allumer(true);
    SectionVenteAuDetail normalSeul(&autre, {.tarifs = {Catalogue::Tarif::normal}});
    EXPECT_EQ(trouver(normalSeul, u"niveau-0-prix-grossiste"_s), nullptr);
}

TEST(SectionVenteAuDetail, ReadingTheCurrentQuantity)
{
    SaisieDetail saisie;
    saisie.allumer(true);
    // Written straight into the input's own field before the section exists, so the section has to
    // read a count it never saw typed.
    saisie.niveaux()[0]->contenu->setText(u"12"_s);
    // Captured by reference by the callback below, so it has to outlive the section.
    int enUnites = 0;
    SectionVenteAuDetail section(&saisie, {.quantiteActuelle = 5, .stockDejaEnUnites = [&] { ++enUnites; }});
    section.show();
    auto explication = [&](const QString &choix) {
        return trouver<QWidget>(section, choix)->findChild<QLabel *>(u"explication"_s)->text();
    };
    // Read as cartons, the 5 in stock become 5 × 12 = 60 pieces; read as pieces, they stay 5.
    EXPECT_EQ(explication(u"stock-en-haut"_s), u"Elle deviendra 60 pièces."_s);
    EXPECT_EQ(explication(u"stock-en-unite"_s), u"Elle reste 5 pièces."_s);
    EXPECT_EQ(trouver<QWidget>(section, u"stock-en-haut"_s)->findChild<QLabel *>(u"titre"_s)->text(), u"cartons"_s);

    QWidget *unite = trouver<QWidget>(section, u"stock-en-unite"_s);
    // A release alone is enough to choose, without a press before it. sendEvent delivers it before
    // returning, so the results can be checked at once.
    QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(unite, &relache);
    EXPECT_FALSE(saisie.stockEnHaut());
    // Choosing the unit reading calls the callback once; building the section did not call it.
    EXPECT_EQ(enUnites, 1);
    EXPECT_TRUE(trouver<QWidget>(section, u"stock-en-unite"_s)->property("choisi").toBool());

    // Without a count there is no product to show, so the explanation falls back to a sentence
    // without a figure.
    saisie.niveaux()[0]->contenu->setText(QString());
    saisie.choisirStockEnHaut(true);
    EXPECT_EQ(explication(u"stock-en-haut"_s), u"Elle sera multipliée par le nombre de pièces."_s);

    // A quantity of zero reads the same in cartons and in pieces, so the choice is not offered.
    SaisieDetail vide;
    vide.allumer(true);
    SectionVenteAuDetail zero(&vide, {.quantiteActuelle = 0});
    EXPECT_EQ(trouver(zero, u"stock-en-haut"_s), nullptr);
}

TEST(MenuNiveau, ListsTheLargestLevelFirst)
{
    // The levels are given smallest first, the reverse of the order the menu shows.
    const std::vector<NiveauVente> niveaux{{.nom = u"pièce"_s, .facteur = 1, .prix = 60},
                                           {.id = u"c1"_s, .nom = u"Carton"_s, .facteur = 12, .prix = 700}};
    std::optional<NiveauVente> choisi;
    // The second argument is the level in use: it gives the button its text and the action its
    // check mark.
    MenuNiveau menu(niveaux, niveaux[0], [&](const NiveauVente &n) { choisi = n; });
    EXPECT_EQ(menu.text(), u"En pièces ▾"_s);
    const QList<QAction *> actions = menu.menu()->actions();
    ASSERT_EQ(actions.size(), 2);
    // The count of 12 comes from the factor and its word from the smallest level. The object name
    // on the next line keeps the level's name exactly as given.
    EXPECT_EQ(actions[0]->text(), u"Carton · 12 pièces"_s);
    EXPECT_EQ(actions[0]->objectName(), u"niveau-Carton"_s);
    EXPECT_EQ(actions[1]->text(), u"Pièce · à l’unité"_s);
    EXPECT_TRUE(actions[1]->isChecked());
    // trigger runs the callback directly, so choisi is filled before the next line. The identifier
    // tells that the carton itself came back, not just its text.
    actions[0]->trigger();
    ASSERT_TRUE(choisi);
    EXPECT_EQ(choisi->id, u"c1"_s);
    // The wording for a larger level carries its factor, while the smallest one, as on the button
    // above, has none.
    EXPECT_EQ(compteEn(niveaux[1]), u"En cartons de 12"_s);
}

} // namespace
