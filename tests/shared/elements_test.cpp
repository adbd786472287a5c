/*
 * Builds the shared widgets in various states, hands their images to the capture helper, and
 * checks the texts, sizes, signals and colours they end up with. The tests run on one fixture that
 * applies the light theme once and forces reduced motion before each test, so that values settle
 * without waiting; the animation test switches motion back on. Most tests first put their widgets
 * on a shown page through rendre, because visibility and laid-out sizes mean nothing before that,
 * and then click or read them. The PIN pad is judged by its pixels, through three small counting
 * helpers. Telephone and chat addresses are checked as plain values, and through a fake launcher
 * that records what would be opened.
 */
#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/clavier_pin.h"
#include "shared/confirmation.h"
#include "shared/etats.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/menu_button.h"
#include "shared/modes_paiement.h"
#include "shared/navigation.h"
#include "shared/service_client.h"
#include "shared/theme/app_theme.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/motion.h"
#include "shared/ticket.h"
#include "support/captures.h"
#include "support/test_app.h"
#include "support/fake_url_launcher.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QUrlQuery>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Shared;
using Kovalu::Testing::waitUntil;

namespace {

// Each test gets a fresh instance, so its pages go with it, while the theme belongs to the
// application and stays for the whole suite.
class Elements : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Theme::AppTheme::light(*qApp); }
    void SetUp() override { Theme::AppMotion::forcerReduit(true); }
    void TearDown() override
    {
        // The current toast and the motion override are reached through static calls, so they
        // would otherwise carry over into the next test.
        AppSnackbar::masquer();
        Theme::AppMotion::forcerReduit(std::nullopt);
    }

    // Renders `contenu` on a page of the given width and, when asked, saves it as a PNG.
    // The page lives until the end of the test, so the test can still drive `contenu`.
    QPixmap rendre(const QString &nom, QWidget *contenu, int largeur = 420)
    {
        // The page is owned by the fixture and takes `contenu` as its child through the layout. A
        // test must therefore not delete a widget it has rendered, nor give rendre a widget held
        // on the stack.
        auto &page = *_pages.emplace_back(std::make_unique<QWidget>());
        page.setAutoFillBackground(true);
        auto *colonne = new QVBoxLayout(&page);
        colonne->setContentsMargins(16, 16, 16, 16);
        colonne->addWidget(contenu);
        // The height is taken once the content is in the layout, with a floor of 60 for very small
        // widgets.
        page.resize(largeur, std::max(page.sizeHint().height(), 60));
        page.show();
        // Pending layout and show events are handled before the grab, so that the image has the
        // final geometry.
        QCoreApplication::processEvents();
        return Testing::capture(page.grab(), nom);
    }
    std::vector<std::unique_ptr<QWidget>> _pages;
};

QWidget *colonneDe(const QList<QWidget *> &widgets, int espace = 12)
{
    // The host has no parent yet and adopts the listed widgets through its layout; passing it to
    // rendre settles the ownership of the whole tree.
    auto *hote = new QWidget;
    auto *colonne = new QVBoxLayout(hote);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(espace);
    for (QWidget *w : widgets)
        colonne->addWidget(w);
    return hote;
}


} // namespace

TEST_F(Elements, ButtonsInTheirStates)
{
    int appuis = 0;
    auto *actif = new AppButton("Encaisser", [&] { ++appuis; });
    actif->setFullWidth(true);
    auto *icone = new AppButton("Ajouter", [] {}, AppButtonVariant::secondary);
    icone->setIcone(Icones::ajouter);
    auto *contour = new AppButton("Annuler", [] {}, AppButtonVariant::outlined);
    contour->setCompact(true);
    // A button built without a callback is disabled from the start.
    auto *inactif = new AppButton("Sans action");
    auto *chargement = new AppButton("Enregistrer", [&] { ++appuis; });
    chargement->setLoading(true);
    rendre("boutons", colonneDe({actif, icone, contour, inactif, chargement}));

    EXPECT_FALSE(inactif->isEnabled());
    EXPECT_FALSE(chargement->isEnabled());
    // Heights are read after rendering, when the layout has given the buttons their real size.
    EXPECT_EQ(actif->height(), 52);
    EXPECT_EQ(contour->height(), 44);
    // click() does nothing on a disabled button, so the loading button leaves the shared counter
    // alone and the single press comes from `actif`.
    chargement->click();
    actif->click();
    EXPECT_EQ(appuis, 1);
}

TEST_F(Elements, FieldsInTheirStates)
{
    auto *nom = new AppTextField("Nom du produit", "Ex. Riz parfumé 5 kg", 0xE8CC);
    // A validator returns the error text, or nullopt when the value is accepted.
    nom->setValidator([](const QString &t) -> std::optional<QString> {
        if (t.trimmed().isEmpty())
            return QStringLiteral("Indiquez un nom");
        return std::nullopt;
    });
    auto *erreur = new AppTextField("Téléphone", "01 02 03 04 05", 0xE0B0);
    erreur->setValidator([](const QString &) { return std::optional<QString>("Numéro à 10 chiffres"); });
    // Validated before rendering so that the error is part of the image.
    erreur->valider();
    auto *montant = new MontantField("0");
    auto *recherche = new ChampRecherche("Rechercher un produit");
    recherche->setText("riz");
    auto *pilule = new SelecteurPilule({{"CLIENT", "Clients"}, {"FOURNISSEUR", "Fournisseurs"}}, "FOURNISSEUR");
    // "inconnu" matches none of the three values; the selection then falls back to the first
    // option.
    auto *pilule3 = new SelecteurPilule({{"J", "Jour"}, {"S", "Semaine"}, {"M", "Mois"}}, "inconnu");
    rendre("champs", colonneDe({nom, erreur, montant, recherche, pilule, pilule3}));

    EXPECT_FALSE(nom->valider());
    EXPECT_EQ(nom->erreur(), "Indiquez un nom");
    nom->champ()->setText("Riz");
    EXPECT_TRUE(nom->valider());
    EXPECT_EQ(nom->erreur(), "");

    int changements = 0;
    QObject::connect(montant, &MontantField::change, [&] { ++changements; });
    // The amount field keeps digits only. The space of "1 500" goes, and so does the comma of
    // "12,50", which therefore reads 1250 and not twelve and a half.
    montant->insert("1 500");
    EXPECT_EQ(montant->text(), "1500");
    montant->clear();
    montant->insert("12,50");
    EXPECT_EQ(montant->text(), "1250");
    // A lower bound, because the two inserts must report while the clear between them may or may
    // not.
    EXPECT_GE(changements, 2);
    EXPECT_EQ(montant->font().family(), QString::fromLatin1(Theme::kMonoFamily)) << "typed digits in the figures' face";
    montant->clear();
    EXPECT_EQ(montant->font().family(), QString::fromLatin1(Theme::kTextFamily)) << "its hint in the text face";

    QStringList recu;
    // Connected after "riz" was set, so the list holds only what the clear button causes: exactly
    // one report, with an empty text.
    QObject::connect(recherche, &ChampRecherche::change, [&](const QString &t) { recu << t; });
    ASSERT_TRUE(recherche->boutonEffacer()->isVisible());
    recherche->boutonEffacer()->click();
    EXPECT_EQ(recherche->text(), "");
    EXPECT_EQ(recu, QStringList{""});
    EXPECT_FALSE(recherche->boutonEffacer()->isVisible());

    EXPECT_EQ(pilule->indexSelectionne(), 1);
    EXPECT_EQ(pilule3->indexSelectionne(), 0);
    QVariant choisi;
    QObject::connect(pilule, &SelecteurPilule::change, [&](const QVariant &v) { choisi = v; });
    // A point near the left edge falls on the first option, and one near the right edge on the
    // last.
    QTest::mouseClick(pilule, Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_EQ(choisi, QVariant("CLIENT"));
    EXPECT_EQ(pilule->indexSelectionne(), 0) << "the thumb follows the tap, whoever listens";
    QTest::mouseClick(pilule, Qt::LeftButton, {}, QPoint(pilule->width() - 10, 20));
    EXPECT_EQ(choisi, QVariant("FOURNISSEUR"));
    EXPECT_EQ(pilule->indexSelectionne(), 1);
    // Emptied first, so that finding FOURNISSEUR again proves a new signal and not the value left
    // by the previous tap.
    choisi = QVariant();
    QTest::mouseClick(pilule, Qt::LeftButton, {}, QPoint(pilule->width() - 10, 20));
    EXPECT_EQ(choisi, QVariant("FOURNISSEUR")); // already selected: still reported

    // The counter stays hidden until the limit is near: at 39 of 50 there is none, at 40 (80
    // percent) it appears. Without a limit there is nothing to count towards.
    EXPECT_EQ(compteurDiscret(39, 50), std::nullopt);
    EXPECT_EQ(compteurDiscret(40, 50), std::optional<QString>("40/50"));
    EXPECT_EQ(compteurDiscret(400, std::nullopt), std::nullopt);
}

TEST_F(Elements, AmountsAndMotionElements)
{
    auto *grand = new AmountText(1234567.5, Theme::Styles::chiffresGrand());
    auto *negatif = new AmountText(-1500, Theme::Styles::chiffresMoyen());
    auto *compact = new AmountText(12500, Theme::Styles::chiffresCourant(), true, true);
    auto *anime = new MontantAnime(1000, Theme::Styles::chiffresMoyen());
    anime->setValeur(1500);
    EXPECT_EQ(anime->montant(), 1500); // reduced motion: at once
    auto *compteur = new CompteurAnime(3, Theme::Styles::chiffresPetit());
    compteur->setValeur(4);
    // `monte` gives the direction of the last change: 3 to 4 goes up, 4 to 3 goes down.
    EXPECT_TRUE(compteur->monte());
    compteur->setValeur(3);
    EXPECT_FALSE(compteur->monte());
    auto *coche = new CocheValidee(96, Theme::couleur(Theme::Couleurs::vertPale));
    auto *chargement = new ChargementDiscret(28);
    auto *ligne = new EntreeLigne(new QLabel("Nouvelle ligne du ticket"), true);
    int finis = 0;
    // Connected before rendering, because with reduced motion the entry completes while the page
    // is being shown and the signal would be missed afterwards.
    QObject::connect(ligne, &EntreeLigne::quandFini, [&] { ++finis; });
    rendre("montants_mouvements", colonneDe({grand, negatif, compact, anime, compteur, coche, chargement, ligne}));
    EXPECT_EQ(coche->progression(), 1);
    EXPECT_EQ(ligne->progression(), 1);
    EXPECT_EQ(finis, 1);

    // The indicator stays invisible up to 299 and reaches full opacity at 500, so a short wait
    // does not flash it on the screen.
    EXPECT_EQ(ChargementDiscret::opaciteA(0), 0);
    EXPECT_EQ(ChargementDiscret::opaciteA(299), 0);
    EXPECT_GT(ChargementDiscret::opaciteA(400), 0);
    EXPECT_EQ(ChargementDiscret::opaciteA(500), 1);

    // A line built with false was already there: it plays no entry, so it must not announce the
    // end of one either.
    auto *deja = new EntreeLigne(new QLabel("Ligne existante"), false);
    int finisDeja = 0;
    QObject::connect(deja, &EntreeLigne::quandFini, [&] { ++finisDeja; });
    rendre("ligne_existante", deja);
    EXPECT_EQ(finisDeja, 0);

    QWidget hote;
    auto *barre = new ApparitionDuBas(new QLabel("Panier : 3 articles"), false, &hote);
    // The host is shown first, since isVisible() is false for any child of a hidden window and the
    // check below would then pass for the wrong reason.
    hote.show();
    EXPECT_FALSE(barre->isVisible());
    barre->setAffiche(true);
    EXPECT_TRUE(barre->isVisible());
    // With reduced motion the bar is hidden within the call itself; the next test covers the
    // sliding case.
    barre->setAffiche(false);
    EXPECT_FALSE(barre->isVisible());
}

TEST_F(Elements, AnimationsRunWhenMotionIsAllowed)
{
    // Overrides what SetUp forced; TearDown lifts it again.
    Theme::AppMotion::forcerReduit(false);
    MontantAnime anime(1000, Theme::Styles::chiffresMoyen());
    anime.show();
    QList<double> vus;
    anime.setValeur(1500);
    // The condition doubles as a sampler: each poll records the amount being shown. The check
    // after the wait catches a timeout.
    waitUntil([&] {
        vus << anime.montant();
        return anime.montant() == 1500;
    });
    EXPECT_EQ(anime.montant(), 1500);
    // At least one amount strictly between the two ends proves that the figure ran rather than
    // jumped.
    EXPECT_TRUE(std::any_of(vus.begin(), vus.end(), [](double v) { return v > 1000 && v < 1500; }));

    QWidget hote;
    hote.resize(300, 100);
    auto *barre = new ApparitionDuBas(new QLabel("Barre"), false, &hote);
    // The host has no layout, so the bar is given its place by hand.
    barre->setGeometry(0, 60, 300, 40);
    hote.show();
    barre->setAffiche(true);
    barre->setAffiche(false);
    EXPECT_TRUE(barre->isVisible()); // still sliding out
    EXPECT_TRUE(waitUntil([&] { return !barre->isVisible(); }));
}

TEST_F(Elements, StatesToastsAndDialogs)
{
    auto *vide = new EtatVide(0xE8CC, "Aucune vente aujourd'hui",
                              {.message = "Les ventes du jour s'afficheront ici.", .actionLabel = "Nouvelle vente",
                               .action = [] {}});
    // A label without an action must not produce a button that does nothing, which is checked
    // after the captures.
    auto *videSansAction = new EtatVide(0xE8CC, "Aucun produit", {.actionLabel = "Ajouter"});
    auto *erreur = new EtatErreur("Chargement impossible", {.onRetry = [] {}});
    rendre("etat_vide", vide);
    rendre("etat_erreur", erreur);
    EXPECT_EQ(videSansAction->findChild<AppButton *>(), nullptr);
    // With neither a message nor an error given, the text falls back to the advice about the
    // connection. An error text replaces that advice, and an explicit message wins over both.
    EXPECT_EQ(erreur->findChild<QLabel *>("message")->text(), "Vérifiez la connexion internet, puis réessayez.");
    EXPECT_EQ(EtatErreur::messageAffiche({.erreur = "Serveur indisponible"}), "Serveur indisponible");
    EXPECT_EQ(EtatErreur::messageAffiche({.erreur = "x", .message = "Autre"}), "Autre");
    // This one never went onto a page, so nothing else owns it.
    delete videSansAction;

    // One width on each side of the 900 used below, which here only chooses the file names; the
    // widgets react to the window by themselves.
    for (const int largeur : {420, 1100}) {
        QWidget fenetre;
        fenetre.setAutoFillBackground(true);
        fenetre.resize(largeur, 640);
        fenetre.show();
        const QString suffixe = largeur < 900 ? QStringLiteral("etroit") : QStringLiteral("bureau");
        AppSnackbar::success(&fenetre, "Vente enregistrée");
        QCoreApplication::processEvents();
        Testing::capture(fenetre.grab(), "toast_succes_" + suffixe);
        AppSnackbar::avecAction(&fenetre, "Produit supprimé du panier", "Annuler", Icones::info, [] {});
        QCoreApplication::processEvents();
        Testing::capture(fenetre.grab(), "toast_action_" + suffixe);
        // The toast is removed before the dialogues are captured, so that it does not show in
        // their images.
        AppSnackbar::masquer();

        // Paints the window and then the dialogue over it, both from the top left corner, into one
        // image. It takes ownership of the dialogue and deletes it, so each call needs a newly
        // created one.
        const auto capturer = [&](const QString &nom, Dialogue *d) {
            d->show();
            QCoreApplication::processEvents();
            QPixmap image(fenetre.size());
            image.fill(Qt::transparent);
            QPainter painter(&image);
            fenetre.render(&painter);
            d->render(&painter);
            // The painter has to let go of the pixmap before the image is passed on.
            painter.end();
            Testing::capture(image, nom + "_" + suffixe);
            d->close();
            delete d;
        };
        capturer("confirmation", creerConfirmation(&fenetre, "Supprimer", "Supprimer ce produit ?",
                                                   {.danger = true, .message = "Cette action est définitive."}));
        capturer("confirmation_empilee", creerConfirmation(&fenetre, "Clôturer la session", "Clôturer la caisse ?"));
        capturer("saisie", creerSaisie(&fenetre, "Quantité reçue", {.label = "Quantité", .nombre = true,
                                                                   .suffixe = "cartons", .valeurInitiale = "12"}));
        capturer("feuille", creerFeuille([](Dialogue &) {
                     auto *l = new QLabel("Contenu de la feuille");
                     l->setMinimumHeight(120);
                     l->setAlignment(Qt::AlignCenter);
                     return l;
                 }, &fenetre));
        // The launcher must outlive the sheet that uses it; it does, because capturer deletes the
        // sheet before returning.
        Kovalu::Testing::FakeUrlLauncher liens;
        capturer("service_client", creerServiceClient(&fenetre, liens, {.numero = "2250700000000",
                                                                        .note = "Du lundi au samedi, 8 h – 20 h."}));
    }
}

// How many of the pad's four code dots are filled with `accent`: along the middle row of the dots,
// a filled dot is a long run of that colour where an empty one is only its ring.
int pointsPleins(const QImage &pad, const QColor &accent)
{
    // Coordinates are image pixels, which match the pad's own coordinates at a scale factor of
    // one. Row 12 crosses the dots through their middle.
    const int y = 12;
    int pleins = 0;
    int suite = 0;
    for (int x = 0; x < pad.width(); ++x) {
        const QColor c = pad.pixelColor(x, y);
        // Up to 39 levels of difference per channel are accepted, so slight blending does not
        // interrupt a run.
        const bool proche = std::abs(c.red() - accent.red()) < 40 && std::abs(c.green() - accent.green()) < 40
                            && std::abs(c.blue() - accent.blue()) < 40;
        suite = proche ? suite + 1 : 0;
        // Counting at exactly eight adds a dot once, however long its run: twelve matching pixels
        // in a row give one, and a ring's edge of two or three gives none.
        if (suite == 8)
            ++pleins;
    }
    return pleins;
}

// The darkest ink in the keypad under the dots.
int encreLaPlusSombre(const QImage &pad)
{
    int plusSombre = 255;
    // Rows above 48 hold the dots, whose colour must not influence the result. With no row left
    // below them, the answer stays at 255.
    for (int y = 48; y < pad.height(); ++y)
        for (int x = 0; x < pad.width(); ++x)
            plusSombre = std::min(plusSombre, pad.pixelColor(x, y).lightness());
    return plusSombre;
}

// How many pixels of the keypad are nearly white.
int pixelsBlancs(const QImage &pad)
{
    int blancs = 0;
    for (int y = 48; y < pad.height(); ++y)
        for (int x = 0; x < pad.width(); ++x)
            blancs += pad.pixelColor(x, y).lightness() > 230;
    return blancs;
}

TEST_F(Elements, PinPadLooks)
{
    // Grabs the pad's rectangle out of its window, so that whatever lies behind the pad, such as
    // the dark block, is in the image. The pad must already be on a shown page.
    const auto image = [](QWidget *pad) {
        QCoreApplication::processEvents();
        return pad->window()->grab(QRect(pad->mapTo(pad->window(), QPoint(0, 0)), pad->size())).toImage();
    };
    auto *clair = new ClavierPin([](QString) -> QCoro::Task<bool> { co_return true; });
    clair->taper("1");
    clair->taper("2");
    rendre("clavier_pin_clair", clair, 340);
    EXPECT_EQ(clair->code(), "12");
    const QImage imageClair = image(clair);
    EXPECT_EQ(pointsPleins(imageClair, Theme::couleur(Theme::Couleurs::vert)), 2) << "two of the four dots filled";
    EXPECT_LT(encreLaPlusSombre(imageClair), 80) << "the digits in dark ink";

    auto *sombre = new ClavierPin([](QString) -> QCoro::Task<bool> { co_return true; });
    sombre->setDark(true);
    sombre->taper("7");
    // The dark pad stands on a block of its own in dark green, since its white digits need that
    // background to be seen.
    auto *fond = new QWidget;
    fond->setAutoFillBackground(true);
    QPalette p = fond->palette();
    p.setColor(QPalette::Window, Theme::couleur(Theme::Couleurs::vertFonce));
    fond->setPalette(p);
    (new QVBoxLayout(fond))->addWidget(sombre);
    rendre("clavier_pin_sombre", fond, 340);
    const QImage imageSombre = image(sombre);
    EXPECT_EQ(pointsPleins(imageSombre, Theme::couleur(Theme::Couleurs::ambre)), 1) << "dots in amber on the dark block";
    EXPECT_GT(pixelsBlancs(imageSombre), 200) << "white digits";
    // Compared with the light pad rather than with a fixed number, as the darkest pixel here
    // belongs to the green block.
    EXPECT_GT(encreLaPlusSombre(imageSombre), encreLaPlusSombre(imageClair)) << "no dark ink on the dark block";

    auto *inactif = new ClavierPin([](QString) -> QCoro::Task<bool> { co_return true; });
    inactif->setEnabledPad(false);
    // Typed after the pad was disabled, so the digit must be refused by the pad itself.
    inactif->taper("3");
    rendre("clavier_pin_inactif", inactif, 340);
    EXPECT_EQ(inactif->code(), "") << "a disabled pad takes no digit";
    const QImage imageInactif = image(inactif);
    EXPECT_EQ(pointsPleins(imageInactif, Theme::couleur(Theme::Couleurs::vert)), 0);
    // Faded means clearly lighter, not merely different: if the darkest ink of the light pad were
    // 30, this one would have to be above 70.
    EXPECT_GT(encreLaPlusSombre(imageInactif), encreLaPlusSombre(imageClair) + 40) << "its digits faded";
}

TEST_F(Elements, PaymentSplitTicketsAndTiles)
{
    auto *repartition = new RepartitionPaiements(12000, 5000, 3000);
    // Three zero amounts leave no total to share out; the widget still has to render.
    auto *vide = new RepartitionPaiements(0, 0, 0);
    auto *logos = new QWidget;
    auto *rangee = new QHBoxLayout(logos);
    for (const auto &o : operateursMobileMoney())
        rangee->addWidget(new LogoOperateur(o.code));
    rangee->addWidget(new LogoOperateur("FREE"));
    rangee->addStretch();
    rendre("repartition_paiements", colonneDe({repartition, vide, logos}));
    rendre("repartition_nuit", new BlocNuit(new RepartitionPaiements(12000, 5000, 3000, true)));

    auto ligne = [](const QString &t) {
        auto *l = new QLabel(t);
        Theme::appliquerStyle(l, styleTicket());
        return static_cast<QWidget *>(l);
    };
    rendre("ticket", new TicketPapier({ligne("BOUTIQUE AWA"), new TiretsTicket, ligne("Riz 5 kg      x2   7 000"),
                                       ligne("Huile 1 L     x1   1 500"), new TiretsTicket,
                                       ligne("TOTAL              8 500")}));

    auto *tuiles = new QWidget;
    auto *grille = new QHBoxLayout(tuiles);
    grille->addWidget(new StatTile("Ventes du jour", {.montant = 12500, .icone = 0xE8CC}));
    grille->addWidget(new StatTile("Articles", {.valeur = "37"}));
    auto *etroite = new StatTile("Un libellé bien trop long pour la tuile", {.valeur = "12", .couleurValeur = 0xFFC62828});
    // Too narrow for its label, which forces the shortening checked below. The check comes after
    // rendering, because the text depends on the width the tile was given.
    etroite->setFixedWidth(120);
    grille->addWidget(etroite);
    rendre("tuiles", tuiles, 520);
    EXPECT_EQ(tuiles->findChildren<AmountText *>().value(0)->accessibleName(), AmountText::format(12500));
    // The label's own text ends with the ellipsis character, so the shortening is done in the text
    // and not just by clipping when painting.
    const QString affiche = etroite->findChild<QLabel *>("libelle")->text();
    EXPECT_TRUE(affiche.endsWith(QChar(0x2026))) << affiche.toStdString();

    auto *pastilles = new QWidget;
    auto *r = new QHBoxLayout(pastilles);
    r->addWidget(new EtatPastille("Payée", Theme::couleur(Theme::Couleurs::vertPale), Theme::couleur(Theme::Couleurs::vert), Icones::succes));
    r->addWidget(new EtatPastille("En attente", Theme::couleur(Theme::Couleurs::ambrePale), Theme::couleur(Theme::Couleurs::brun)));
    auto *chevron = new Chevron;
    r->addWidget(chevron);
    r->addStretch();
    rendre("pastilles", pastilles);
    EXPECT_EQ(chevron->couleur(), QColor::fromRgba(0xFF958B82));

    // The number of teeth is rounded up and the width is shared equally, so that the edge ends on
    // a whole tooth: 100 / 12 = 8.33 gives 9 teeth of 11.11. An exact 120 keeps 10 teeth of 12,
    // and a zero width gives none.
    EXPECT_EQ(ReceiptEdge::dents(100, 12).first, 9);
    EXPECT_NEAR(ReceiptEdge::dents(100, 12).second, 11.11, 0.01);
    EXPECT_EQ(ReceiptEdge::dents(120, 12), (QPair<int, qreal>(10, 12)));
    EXPECT_EQ(ReceiptEdge::dents(0, 12).first, 0);
    // Both counts fit one dash for each whole step of seven: 300 / 7 = 42.86 gives 42, and 6 is
    // too narrow for a single one.
    EXPECT_EQ(TiretsTicket::nombreTirets(300), 42);
    EXPECT_EQ(TiretsTicket::nombreTirets(6), 0);
}

// A number is called in international form: the local ten digits with Côte d'Ivoire's code, a
// number written with "+" or "00" with its own; a shorter one as written.
TEST_F(Elements, ATelephoneIsCalledWithItsCountrysCode)
{
    // The leading zero of a local number is kept after the code, so 0700000000 becomes
    // +2250700000000. Thirteen digits that already start with 225 must not get the code twice. The
    // bold mathematical digits lie outside the basic plane and take two UTF-16 units each, so a
    // number has to be read by code point.
    const struct {
        const char *numero;
        const char *adresse;
    } cas[] = {
        {"0700000000", "tel:+2250700000000"},
        {" 07 00-00.00 00 ", "tel:+2250700000000"},
        {"2721000000", "tel:+2252721000000"},
        {"+225 07 00 00 00 00", "tel:+2250700000000"},
        {"2250700000000", "tel:+2250700000000"},
        {"00225 0700000000", "tel:+2250700000000"},
        {"+33 6 12 34 56 78", "tel:+33612345678"},
        {"+1 212 555 0100", "tel:+12125550100"},
        {"21 02 03 04", "tel:21020304"},
        // Digits of other scripts are digits, never passed on as they are nor left out.
        {"０７ ００ ００ ００ ００", "tel:+2250700000000"},
        {"07 00 00 00 ٠٠", "tel:+2250700000000"},
        {"\U0001D7CE\U0001D7D500000000", "tel:+2250700000000"},
        {"+３３ 6 12 34 56 78", "tel:+33612345678"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(adresseTelephone(QString::fromUtf8(c.numero)).toString(), QString::fromUtf8(c.adresse)) << c.numero;
}

TEST_F(Elements, CustomerServiceMessagesAndAddresses)
{
    // An empty name is treated like a missing one, so the greeting never reads "je suis ." with
    // nothing in it.
    EXPECT_EQ(messageServiceClient(std::nullopt), "Bonjour Kovalu, J'ai besoin d'aide : ");
    EXPECT_EQ(messageServiceClient(QString("")), "Bonjour Kovalu, J'ai besoin d'aide : ");
    EXPECT_EQ(messageServiceClient(QString("Awa")), "Bonjour Kovalu, je suis Awa. J'ai besoin d'aide : ");
    // The path carries the number as bare digits, without the plus sign. The & and = in the
    // message must be encoded, or they would end the value and start another parameter.
    const QUrl wa = adresseWhatsApp("wa.me", "+225 07 00 00 00 00", "Bonjour & merci = ok");
    EXPECT_EQ(wa.scheme(), "https");
    EXPECT_EQ(wa.host(), "wa.me");
    EXPECT_EQ(wa.path(), "/2250700000000");
    EXPECT_EQ(adresseWhatsApp("wa.me", "+225 ０７ 00 00 00 00", "Bonjour").path(), "/2250700000000");
    EXPECT_EQ(QUrlQuery(wa).queryItemValue("text", QUrl::FullyDecoded), "Bonjour & merci = ok");
    EXPECT_EQ(adresseTelephone("2250700000000").toString(), "tel:+2250700000000");

    QWidget fenetre;
    fenetre.resize(1000, 600);
    fenetre.show();
    Kovalu::Testing::FakeUrlLauncher liens;
    // The fake launcher refuses at first, yet still records the address it was asked to open.
    liens.reussit = false;
    // Declared after the window, so the dialogue is destroyed first and the window does not delete
    // it a second time as its child.
    std::unique_ptr<Dialogue> d(creerServiceClient(&fenetre, liens, {.numero = "2250700000000", .message = "Code oublié"}));
    d->show();
    EXPECT_EQ(d->findChild<QLabel *>("titre")->text(), "Service client");
    EXPECT_EQ(d->findChild<QLabel *>("note"), nullptr);
    d->findChild<AppButton *>("whatsapp")->click();
    // An assertion that stops the test, because the next line reads the first element.
    ASSERT_EQ(liens.ouverts.size(), 1);
    EXPECT_EQ(QUrlQuery(liens.ouverts[0]).queryItemValue("text", QUrl::FullyDecoded), "Code oublié");
    EXPECT_TRUE(d->isVisible()); // refused: the sheet stays and says so
    EXPECT_NE(AppSnackbar::courant(), nullptr);
    // The same sheet is used again after the refusal; this time the launch succeeds and the
    // sheet's result becomes true.
    liens.reussit = true;
    d->findChild<AppButton *>("appeler")->click();
    EXPECT_EQ(liens.ouverts.last().toString(), "tel:+2250700000000");
    EXPECT_EQ(d->resultat(), std::optional<QVariant>(true));
}

// A toast without action that follows one takes its place with the new words; one with an action
// is a toast of its own, and is never reworded by the next.
TEST_F(Elements, ToastSansActionRemplaceLesMots)
{
    QWidget fenetre;
    fenetre.resize(1000, 600);
    fenetre.show();
    // Reads through the current toast without a null check, so it may only be called while one is
    // up.
    const auto message = [] { return AppSnackbar::courant()->findChild<QLabel *>("messageToast")->text(); };
    AppSnackbar::success(&fenetre, "Riz ajouté");
    // A QPointer turns null when its widget is deleted, so a new toast that happens to reuse the
    // address cannot pass for the old one.
    QPointer<QWidget> premier = AppSnackbar::courant();
    AppSnackbar::error(&fenetre, "Aucun article n’a le code 123.");
    EXPECT_EQ(AppSnackbar::courant(), premier.data());
    EXPECT_EQ(message(), "Aucun article n’a le code 123.");
    // The icon follows the new kind of message too, not just the words.
    EXPECT_EQ(premier->findChild<Icone *>()->codePoint(), Icones::erreur);

    AppSnackbar::avecAction(&fenetre, "Produit supprimé du panier", "Annuler", Icones::info, [] {});
    QPointer<QWidget> avecAction = AppSnackbar::courant();
    EXPECT_NE(avecAction.data(), premier.data());
    AppSnackbar::success(&fenetre, "Sucre ajouté");
    EXPECT_NE(AppSnackbar::courant(), avecAction.data());
    EXPECT_EQ(message(), "Sucre ajouté");
    EXPECT_EQ(AppSnackbar::courant()->findChild<QPushButton *>("actionToast"), nullptr);
    AppSnackbar::masquer();
    EXPECT_EQ(AppSnackbar::courant(), nullptr);
}

// The menu button stands on narrow windows only and opens the shell's menu; it follows the window
// its screen is in, also once the screen has moved from a wide window to a narrow one.
TEST_F(Elements, MenuButtonOnNarrowWindowsOnlyOpensTheMenu)
{
    int ouverts = 0;
    // Replaces the navigation with one that only counts the openings. The container is declared
    // before the windows, so it outlives the button that refers to it.
    State::ProviderContainer container(
        {navigationProvider.overrideWithValue(Navigation{.ouvrirMenu = [&ouverts](QWidget *) { ++ouverts; }})});
    QWidget large;
    large.resize(1280, 800);
    // The button sits two levels below its window, so it cannot simply watch its direct parent for
    // a change of window or size.
    auto *ecran = new QWidget(&large);
    auto *barre = new QWidget(ecran);
    auto *bouton = new MenuButton(container, barre);
    large.show();
    EXPECT_FALSE(bouton->isVisible()) << "the desktop's menu bar holds the menu";

    QWidget etroite;
    etroite.resize(420, 800);
    ecran->setParent(&etroite);
    etroite.show();
    // Changing the parent hides a widget in Qt, so the screen has to be shown again explicitly.
    ecran->show();
    // The click needs a window that is really on the screen.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&etroite));
    EXPECT_TRUE(bouton->isVisible());
    EXPECT_EQ(bouton->toolTip(), QStringLiteral("Menu"));
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_EQ(ouverts, 1);

    // The button reacts to the resize through events, so both directions are waited for: hidden at
    // 1000, back at 600.
    etroite.resize(1000, 800);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bouton->isVisible(); }));
    etroite.resize(600, 800);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bouton->isVisible(); }));
}
