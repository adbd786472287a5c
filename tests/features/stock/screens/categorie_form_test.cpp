// The category form driven as a shopkeeper would: its texts for a new rayon, a sub-rayon and an
// edit, the colour it proposes and sends, the same colour for the sub-rayons, the kitchen post of
// a restaurant, the parent it may offer, the suggested names, and what a refusal leaves.
#include "features/stock/providers/categories_crud_notifier.h"
#include "features/stock/screens/categories_ecrans_fixture.h"
#include "features/stock/widgets/categorie_selector.h"
#include "shared/app_button.h"
#include "shared/champs.h"
#include "shared/theme/couleurs_rayons.h"
#include "features/stock/screens/categorie_form.h"

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Models::Activite::Metier;
using Models::CategorieModelLite;
using Stock::FormulaireCategorie;

// Drives the category form in a real dialogue and compares what its widgets show with the requests
// sent and the rows stored. A test fills the shop with boutique or arbre, then ouvrir starts the
// form's coroutine and keeps the form in _form, where the widget helpers look. enregistrer clicks
// the button and returns once the sheet has closed or shows an error; corps, rayonLocal and
// message then read the outcome. The widget helpers use _form unchecked, so ouvrir has to run
// before them, and a second ouvrir in the same test moves them to the new form.
class CategorieFormTest : public CategoriesEcransFixture {
protected:
    // Opens the form over a window of that width; the task ends when the sheet closes.
    FormulaireCategorie &ouvrir(std::optional<QString> edite, std::optional<QString> parent = std::nullopt,
                                int largeur = kEtroit)
    {
        // Stays empty for a new rayon. For an edit the row comes from the local database, so the
        // shop has to be loaded first.
        std::optional<Local::LocalCategory> categorie;
        if (edite)
            categorie = rayonLocal(*edite);
        QWidget &f = fenetreDe(largeur);
        // Not awaited here, because the task finishes only when the sheet closes and the test
        // still has to act on it. emplace replaces the task of an earlier opening, which lets one
        // test open several forms in turn.
        _tache.emplace(Stock::ouvrirFormulaireCategorie(&f, *container, categorie, parent));
        Shared::Dialogue *d = dialogueOuvert();
        _form = d ? d->findChild<FormulaireCategorie *>() : nullptr;
        EXPECT_TRUE(_form);
        EXPECT_TRUE(waitUntilIdle());
        return *_form;
    }
    void taper(const QString &texte)
    {
        // Select and delete first, so the committed text replaces the current name instead of
        // being added to it.
        _form->nom()->champ()->selectAll();
        QTest::keyClick(_form->nom()->champ(), Qt::Key_Backspace);
        // As an input method commits it: accented letters included.
        QInputMethodEvent saisie;
        saisie.setCommitString(texte);
        // sendEvent delivers synchronously and takes no ownership, so the event can live on the
        // stack and the field has handled it on return.
        QCoreApplication::sendEvent(_form->nom()->champ(), &saisie);
    }
    // Saves with the button and waits until the sheet closed or showed an error.
    void enregistrer()
    {
        QTest::mouseClick(_form->bouton(), Qt::LeftButton);
        // The form may be deleted while the wait runs. The QPointer then turns null, which the
        // lambda tests first, before it touches the form or its error label.
        QPointer<FormulaireCategorie> form(_form);
        waitUntil([&] { return !form || !form->isVisible() || form->erreur()->isVisible(); });
        // The wait above ends as soon as the sheet is hidden; this one lets the remaining work
        // settle before a test reads requests, rows or the toast.
        EXPECT_TRUE(waitUntilIdle());
    }
    bool ferme() { return aucunDialogue(); }
    QStringList suggestions() const
    {
        QStringList noms;
        // isVisibleTo leaves out the buttons the form has hidden, whether or not the window itself
        // is on screen. The result is therefore what a user could pick, in child order.
        for (auto *b : _form->findChildren<QPushButton *>(u"suggestion"_s))
            if (b->isVisibleTo(_form))
                noms << b->property("nom").toString();
        return noms;
    }
    QString choisie() const
    {
        // The swatch's tooltip carries the colour's name, so a test compares with words such as
        // Vert or Olive. An empty string means that no swatch is checked.
        for (auto *n : _form->findChildren<Stock::NuanceRayon *>())
            if (n->isChecked())
                return n->toolTip();
        return {};
    }
    void choisirCouleur(const QString &nom)
    {
        // Swatches are found by object name, for example nuance-Olive; the name has to be one the
        // form really has, as the result is passed on unchecked.
        QTest::mouseClick(_form->findChild<Stock::NuanceRayon *>(u"nuance-"_s + nom), Qt::LeftButton);
    }
    Stock::CategorieSelectorField *champParent() const
    {
        // A null result means the form offers no parent at all, and some tests expect exactly
        // that.
        for (auto *champ : _form->findChildren<Stock::CategorieSelectorField *>())
            if (champ->isVisibleTo(_form))
                return champ;
        return nullptr;
    }

    // Boissons › Jus › Bissap, Hygiène (post BAR, no colour).
    void arbre()
    {
        // Three levels deep, so that tests can tell all descendants from direct children. The
        // colour of Boissons has lower-case digits and a trailing blank, which the test on Bleu
        // relies on; Bissap and Hygiène have no colour.
        boutique({CategorieModelLite{.id = u"boissons"_s, .nom = u"Boissons"_s, .couleur = u"#1f5fa8 "_s},
                  CategorieModelLite{.id = u"jus"_s, .nom = u"Jus"_s, .parentId = u"boissons"_s, .couleur = u"#B3261E"_s},
                  CategorieModelLite{.id = u"bissap"_s, .nom = u"Bissap"_s, .parentId = u"jus"_s},
                  CategorieModelLite{.id = u"hygiene"_s, .nom = u"Hygiène"_s, .poste = u"BAR"_s}});
    }

    std::optional<QCoro::Task<bool>> _tache;
    // Follows the latest form opened and turns null once that form is deleted.
    QPointer<FormulaireCategorie> _form;
};

// Follows a new rayon from the proposed defaults to the stored row: the task's result, the single
// POST, the toast and the database must all tell the same story.
TEST_F(CategorieFormTest, TheFirstRayonOfAnEmptyShopIsProposedGreenAndSentAsUpperCaseDigits)
{
    boutique({});
    auto &f = ouvrir(std::nullopt);
    EXPECT_EQ(f.titre()->text(), u"Nouveau rayon"_s);
    EXPECT_EQ(f.nom()->champ()->placeholderText(), u"Ex. Boissons"_s);
    EXPECT_EQ(f.bouton()->text(), u"Ajouter le rayon"_s);
    EXPECT_EQ(choisie(), u"Vert"_s);
    EXPECT_FALSE(champParent()) << "no other rayon to choose";
    // List equality covers the order too, and the click further down depends on it: index 1 is
    // Boissons.
    EXPECT_EQ(suggestions(), (QStringList{u"Alimentaire"_s, u"Boissons"_s, u"Hygiène & beauté"_s, u"Biscuits & snacks"_s,
                                          u"Entretien"_s, u"Téléphonie"_s, u"Papeterie"_s}));
    EXPECT_FALSE(f.findChild<QWidget *>(u"sectionPoste"_s)->isVisibleTo(&f)) << "outside restaurants";
    ASSERT_TRUE(waitUntilIdle());
    capture(*_form->window(), u"formulaire_rayon_etroit"_s);

    // A suggestion fills the name.
    QTest::mouseClick(f.findChildren<QPushButton *>(u"suggestion"_s).at(1), Qt::LeftButton);
    EXPECT_EQ(f.nom()->text(), u"Boissons"_s);
    enregistrer();
    EXPECT_TRUE(ferme());
    // The task gives true after a save. It is moved out to be awaited, so _tache holds nothing
    // useful until the next ouvrir.
    EXPECT_TRUE(await(std::move(*_tache)));
    const auto envois = corps(u"POST"_s, u"/categories/"_s);
    ASSERT_EQ(envois.size(), 1);
    // The whole body is compared, so an unexpected parent_id or poste would fail here as well.
    EXPECT_EQ(envois[0], (QJsonObject{{"boutique_id", "b1"}, {"nom", "Boissons"}, {"couleur", "#1B6B2F"}}));
    EXPECT_EQ(message(), u"« Boissons » ajouté."_s);
    // The test never sent an id: srv-cat-1 is the one the server gave, and finding it locally
    // shows that the created rayon reached the database.
    EXPECT_EQ(rayonLocal(u"srv-cat-1"_s)->couleur, u"#1B6B2F"_s);
}

TEST_F(CategorieFormTest, ABlankNameIsRefusedWithoutARequest)
{
    boutique({});
    ouvrir(std::nullopt);
    // Three blanks rather than no text at all, so the refusal has to look past the length of the
    // input.
    taper(u"   "_s);
    enregistrer();
    EXPECT_EQ(_form->erreur()->text(), u"Mettez le nom du rayon."_s);
    EXPECT_TRUE(_form->erreur()->isVisible());
    // Meaningful only because enregistrer waited for idle; a request still on its way would
    // otherwise go unseen.
    EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/categories/"_s).isEmpty());
}

// Reaches the sub-rayon sheet by both ways in: with the parent given on opening, then by choosing
// one in a sheet that began as a top rayon.
TEST_F(CategorieFormTest, ASubRayonSheetTakesItsOwnTextsAndPickingAParentTurnsANewRayonIntoOne)
{
    arbre();
    auto &f = ouvrir(std::nullopt, u"boissons"_s, kBureau);
    EXPECT_EQ(f.titre()->text(), u"Nouveau sous-rayon"_s);
    EXPECT_EQ(f.nom()->champ()->placeholderText(), u"Ex. Appareillage"_s);
    EXPECT_EQ(f.bouton()->text(), u"Ajouter le sous-rayon"_s);
    EXPECT_TRUE(suggestions().isEmpty());
    ASSERT_TRUE(champParent());
    EXPECT_EQ(champParent()->texte(), u"Boissons"_s);
    ASSERT_TRUE(waitUntilIdle());
    capture(*_form->window(), u"formulaire_sous_rayon_bureau"_s);
    // Closed before the next opening, so that ouvrir finds the new sheet through dialogueOuvert
    // and not this one.
    fermer(dialogueOuvert());

    // A new top rayon becomes a sub-rayon sheet as soon as a parent is picked.
    auto &g = ouvrir(std::nullopt);
    EXPECT_EQ(g.titre()->text(), u"Nouveau rayon"_s);
    // Stands in for the selector window: the coroutine answers at once with the id of Hygiène, as
    // if the user had picked it. ouvrirSelecteur still runs the field's own handling of the
    // answer.
    champParent()->setOuvreur([](QWidget *, Stock::OptionsSelecteurCategorie) -> QCoro::Task<std::optional<QVariant>> {
        co_return QVariant(u"hygiene"_s);
    });
    await(champParent()->ouvrirSelecteur());
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(g.titre()->text(), u"Nouveau sous-rayon"_s);
    EXPECT_TRUE(suggestions().isEmpty());
    taper(u"Savons"_s);
    enregistrer();
    ASSERT_EQ(corps(u"POST"_s, u"/categories/"_s).size(), 1);
    // The picked parent must reach the request, not just change the sheet's texts.
    EXPECT_EQ(corps(u"POST"_s, u"/categories/"_s)[0].value(u"parent_id").toString(), u"hygiene"_s);
}

// Captures the exclusions handed to the selector, then reduces the shop to a single rayon to see
// the parent field disappear.
TEST_F(CategorieFormTest, AnEditNeverOffersTheRayonItselfNorItsSubRayonsAsParent)
{
    arbre();
    ouvrir(u"jus"_s);
    ASSERT_TRUE(champParent());
    // Filled by reference from inside the coroutine; awaiting ouvrirSelecteur below ensures it is
    // set before it is compared.
    QSet<QString> exclus;
    champParent()->setOuvreur([&exclus](QWidget *, Stock::OptionsSelecteurCategorie o) -> QCoro::Task<std::optional<QVariant>> {
        exclus = o.exclus;
        // No value means nothing was picked, so the parent must still read Boissons afterwards.
        co_return std::nullopt;
    });
    await(champParent()->ouvrirSelecteur());
    // Jus itself and Bissap below it: placing a rayon under its own descendant would make a loop
    // in the tree.
    EXPECT_EQ(exclus, (QSet<QString>{u"jus"_s, u"bissap"_s}));
    EXPECT_EQ(champParent()->texte(), u"Boissons"_s);
    fermer(dialogueOuvert());

    // Only one rayon: nothing to place it under.
    container->invalidate(Catalogue::categoriesProvider);
    serveur.retirerCategorie(u"hygiene"_s);
    for (const char *id : {"boissons", "jus", "bissap"})
        await(container->read(Stock::categoriesCrudProvider.notifier()).deleteCategorie(QString::fromLatin1(id)));
    // Having a value is not enough, since the provider could still be reloading. Opening the form
    // before the list is down to one rayon would test the old list.
    ASSERT_TRUE(waitUntil([&] {
        const auto v = container->read(Catalogue::categoriesProvider);
        return v.hasValue() && !v.isLoading() && v.valueOrNull()->size() == 1;
    }));
    ouvrir(u"hygiene"_s);
    EXPECT_FALSE(champParent());
}

// The form shows a colour even when none is stored; renaming the rayon must not turn that display
// into a saved value.
TEST_F(CategorieFormTest, AnUntouchedColourIsNotSentAndARayonWithoutOneStaysWithout)
{
    arbre();
    auto &f = ouvrir(u"hygiene"_s);
    EXPECT_EQ(f.titre()->text(), u"Modifier le rayon"_s);
    EXPECT_EQ(f.bouton()->text(), u"Enregistrer"_s);
    // No stored colour: the one its id gives is shown.
    const QColor secours = Theme::couleurDeSecours(u"hygiene"_s);
    // The expected name is looked up in the palette by colour value, so no colour name is fixed
    // here for this id.
    for (const auto &entree : Theme::paletteRayons()) {
        if (entree.couleur.rgb() == secours.rgb()) {
            EXPECT_EQ(choisie(), entree.nom);
        }
    }
    taper(u"Hygiène & beauté"_s);
    enregistrer();
    EXPECT_TRUE(ferme());
    const auto envoi = corps(u"PATCH"_s, u"/categories/hygiene"_s).last();
    // Exact equality: the name is the only key, so neither the colour shown nor the BAR post is
    // sent along.
    EXPECT_EQ(envoi, (QJsonObject{{"nom", "Hygiène & beauté"}}));
    EXPECT_EQ(rayonLocal(u"hygiene"_s)->couleur, std::nullopt);
    EXPECT_EQ(rayonLocal(u"hygiene"_s)->nom, u"Hygiène & beauté"_s);
    EXPECT_EQ(message(), u"Rayon enregistré."_s);
}

// Covers the two reasons for sending a colour on an edit: the box ticked with the colour
// untouched, then a new colour picked with the box left alone.
TEST_F(CategorieFormTest, AStoredBlueInLowerCaseSelectsBleuAndTheBoxSendsTheColourToEverySubRayon)
{
    arbre();
    auto &f = ouvrir(u"boissons"_s, std::nullopt, kBureau);
    // The stored text is "#1f5fa8 ", so case and the trailing blank must not prevent the match
    // with the swatch.
    EXPECT_EQ(choisie(), u"Bleu"_s);
    auto *meme = f.findChild<QCheckBox *>(u"memeCouleur"_s);
    ASSERT_TRUE(meme->isVisibleTo(&f));
    // Two counts Jus and, one level lower, Bissap: every descendant, not just the direct children.
    EXPECT_EQ(meme->text(), u"La même couleur pour ses 2 sous-rayons"_s);
    meme->setChecked(true);
    ASSERT_TRUE(waitUntilIdle());
    capture(*_form->window(), u"formulaire_modifier_rayon_bureau"_s);
    enregistrer();
    EXPECT_TRUE(ferme());
    // The colour unchanged, still sent to the rayon and both sub-rayons, in tree order.
    EXPECT_EQ(corps(u"PATCH"_s, u"/categories/boissons"_s).last(), (QJsonObject{{"nom", "Boissons"}, {"couleur", "#1F5FA8"}}));
    // Sub-rayons receive the colour alone. Their names stay out of the request, unlike that of the
    // rayon being edited.
    EXPECT_EQ(corps(u"PATCH"_s, u"/categories/jus"_s).last(), (QJsonObject{{"couleur", "#1F5FA8"}}));
    EXPECT_EQ(corps(u"PATCH"_s, u"/categories/bissap"_s).last(), (QJsonObject{{"couleur", "#1F5FA8"}}));
    EXPECT_EQ(rayonLocal(u"bissap"_s)->couleur, u"#1F5FA8"_s);

    // One sub-rayon reads in the singular; a picked colour is sent, the box left alone.
    auto &g = ouvrir(u"jus"_s);
    EXPECT_EQ(g.findChild<QCheckBox *>(u"memeCouleur"_s)->text(), u"La même couleur pour son sous-rayon"_s);
    choisirCouleur(u"Olive"_s);
    EXPECT_EQ(choisie(), u"Olive"_s);
    enregistrer();
    EXPECT_EQ(corps(u"PATCH"_s, u"/categories/jus"_s).last(), (QJsonObject{{"nom", "Jus"}, {"couleur", "#55761A"}}));
    // The count covers the whole test: the one PATCH is from the first save, so this second save
    // sent nothing to Bissap.
    EXPECT_EQ(serveur.requetes(u"PATCH"_s, u"/categories/bissap"_s).size(), 1);
}

TEST_F(CategorieFormTest, ARestaurantChoosesWhereTheSlipsGoAndAutoClearsThePost)
{
    arbre();
    // The trade is set before the form opens; the first test checks that the section stays hidden
    // without it.
    activite(Metier::restaurant);
    auto &f = ouvrir(u"hygiene"_s);
    auto *section = f.findChild<QWidget *>(u"sectionPoste"_s);
    ASSERT_TRUE(section->isVisibleTo(&f));
    EXPECT_EQ(textes(&f, u"aidePoste"_s), QStringList{u"Tous les articles de ce rayon vont au bar."_s});
    auto *postes = f.findChild<Shared::SelecteurPilule *>(u"postes"_s);
    // The choices run Auto 0, kitchen 1, bar 2, so the stored BAR selects index 2. The clicks
    // below aim at positions in that order.
    ASSERT_EQ(postes->indexSelectionne(), 2);
    ASSERT_TRUE(waitUntilIdle());
    capture(*_form->window(), u"formulaire_rayon_restaurant_etroit"_s);

    // Left as it was: no post sent.
    enregistrer();
    EXPECT_FALSE(corps(u"PATCH"_s, u"/categories/hygiene"_s).last().contains(u"poste"));

    auto &g = ouvrir(u"hygiene"_s);
    auto *choix = g.findChild<Shared::SelecteurPilule *>(u"postes"_s);
    // A sixth of the width is the middle of the first of three equal parts: on a width of 300, x
    // is 50 within 0 to 100. That is Auto.
    QTest::mouseClick(choix, Qt::LeftButton, {}, QPoint(choix->width() / 6, choix->height() / 2));
    EXPECT_EQ(textes(&g, u"aidePoste"_s),
              QStringList{u"Auto : les articles dont on compte le stock vont au bar, les plats en cuisine."_s});
    enregistrer();
    // Clearing is sent as the explicit word AUTO, because a missing key means unchanged, while the
    // local row stores the same choice as no post.
    EXPECT_EQ(corps(u"PATCH"_s, u"/categories/hygiene"_s).last().value(u"poste").toString(), u"AUTO"_s);
    EXPECT_EQ(rayonLocal(u"hygiene"_s)->poste, std::nullopt);

    // A new rayon of a restaurant sends the post chosen.
    auto &h = ouvrir(std::nullopt);
    auto *nouveau = h.findChild<Shared::SelecteurPilule *>(u"postes"_s);
    // Half the width falls in the second part, the kitchen.
    QTest::mouseClick(nouveau, Qt::LeftButton, {}, QPoint(nouveau->width() / 2, nouveau->height() / 2));
    taper(u"Grillades"_s);
    enregistrer();
    EXPECT_EQ(corps(u"POST"_s, u"/categories/"_s).last().value(u"poste").toString(), u"CUISINE"_s);
}

// Two taken names, one differing from its suggestion by case and one by accents; only the first
// hides it.
TEST_F(CategorieFormTest, SuggestionsHideTheNamesTakenInAnyLetterCaseButNotWithoutAccents)
{
    boutique({CategorieModelLite{.id = u"a"_s, .nom = u"BOISSONS"_s}, CategorieModelLite{.id = u"b"_s, .nom = u"Telephonie"_s}});
    ouvrir(std::nullopt);
    const QStringList noms = suggestions();
    EXPECT_FALSE(noms.contains(u"Boissons"_s));
    EXPECT_TRUE(noms.contains(u"Téléphonie"_s));
    // The seven suggestions of an empty shop less Boissons.
    EXPECT_EQ(noms.size(), 6);
}

TEST_F(CategorieFormTest, ARefusalStaysInTheSheetWithTheInputKeptAndNothingStored)
{
    arbre();
    // Taken before any attempt, to compare the full set of rows after the refusal and not just the
    // one edited.
    const auto avant = await(db()->getCategoriesByBoutique(u"b1"_s));
    // Only the first PATCH is refused, and its detail text is what the sheet must show.
    serveur.http().failRequest(u"PATCH"_s, ContractServer::api(u"/categories/hygiene"_s), 1,
                               FakeServer::json(409, QJsonObject{{"detail", "Ce nom est déjà pris."}}));
    auto &f = ouvrir(u"hygiene"_s);
    taper(u"Boissons"_s);
    choisirCouleur(u"Rouge"_s);
    enregistrer();
    EXPECT_FALSE(ferme());
    EXPECT_EQ(f.erreur()->text(), u"Ce nom est déjà pris."_s);
    EXPECT_EQ(f.nom()->text(), u"Boissons"_s);
    EXPECT_EQ(choisie(), u"Rouge"_s);
    // The button has to be usable again, or the user could not retry from the sheet.
    EXPECT_TRUE(f.bouton()->isEnabled());
    EXPECT_EQ(await(db()->getCategoriesByBoutique(u"b1"_s)), avant);

    // Offline: the connection message, and a second try that goes through closes the sheet.
    coupure(u"PATCH"_s, u"/categories/hygiene"_s);
    enregistrer();
    EXPECT_EQ(f.erreur()->text(), u"Vérifiez votre connexion internet."_s);
    taper(u"Droguerie"_s);
    enregistrer();
    EXPECT_TRUE(ferme());
    EXPECT_EQ(rayonLocal(u"hygiene"_s)->nom, u"Droguerie"_s);
}

} // namespace
} // namespace Kovalu::Testing
