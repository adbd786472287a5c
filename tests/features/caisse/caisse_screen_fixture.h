#pragma once

// The till on screen over a small shop: categories, a model with two variants, a product sold by
// the bottle and by the crate, an exhausted product, a phone sold by serial number, all known to
// the server so that the catalogue pull keeps them. The window width picks the layout.
#include "vues_panier_fixture.h"

#include "core/retours_sensoriels.h"
#include "features/caisse/caisse_screen.h"
#include "features/caisse/catalogue/catalogue_grid.h"
#include "features/restaurant/restaurant.h"
#include "features/activite/activite.h"
#include "features/stock/stock.h"
#include "shared/app_button.h"
#include "shared/champs.h"
#include "support/fake_audio_player.h"

#include <QDialog>
#include <QTest>

namespace Kovalu::Testing {

using namespace Qt::StringLiterals;

class CaisseScreenFixture : public VuesPanierFixture {
protected:
    // The base built its container before this class's overrides existed.
    CaisseScreenFixture()
    {
        container.reset();
        container = std::make_unique<State::ProviderContainer>(overrides());
        // The new container reads the signed-in owner again, and a test must not start while that
        // is still loading.
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    }

    std::vector<State::Override> overrides() override
    {
        // Extends the base's list, so the server, clock, storage and database overrides still
        // apply.
        auto liste = VuesPanierFixture::overrides();
        liste.push_back(Core::audioPlayerProvider.overrideWithValue(std::shared_ptr<Platform::AudioPlayer>(audio)));
        liste.push_back(Stock::produitFormProvider.overrideWith([this](State::Ref &) -> Stock::OuvreurFormulaireProduit {
            return [this](QWidget *, State::ProviderContainer &, Stock::OptionsFormulaireProduit options) -> QCoro::Task<bool> {
                // One entry per opening: the barcode if there is one, otherwise the initial name,
                // otherwise an empty string.
                formulaires << options.codeBarre.value_or(options.nomInitial.value_or(QString()));
                // Only an opening with a barcode can save. One with just a name, or any opening
                // while formulaireEnregistre is false, ends as a form closed without saving.
                if (!formulaireEnregistre || !options.codeBarre)
                    co_return false;
                const QString code = *options.codeBarre;
                // The identifier is fixed, so a test finds the product as "cree". It goes to the
                // local database alone and is marked unsynced, because the server was never given
                // it.
                auto p = Local::LocalProduitsCompanion::insert(u"cree"_s, u"b1"_s, u"Nouveau"_s);
                p.codeBarre = std::optional(code);
                p.prixVenteSuggere = 300.0;
                p.synced = false;
                co_await db()->upsertProduit(p);
                co_return true;
            };
        }));
        liste.push_back(Activite::catalogueMetierProvider.overrideWithValue(Activite::OuvreurCatalogueMetier(
            [this](QWidget *, State::ProviderContainer &) -> QCoro::Task<void> {
                ++catalogues;
                co_return;
            })));
        liste.push_back(Stock::mouvementStockDialogProvider.overrideWith([this](State::Ref &) -> Stock::OuvreurMouvementStock {
            return [this](QWidget *, State::ProviderContainer &, Local::LocalProduit p, QString type) -> QCoro::Task<bool> {
                // Records the product identifier, a space, then the type. No stock is written, and
                // false is returned.
                mouvements << p.id + u' ' + type;
                co_return false;
            };
        }));
        return liste;
    }

    // Given to the server alone; the local database gets it through the catalogue pull. The
    // counter follows calls, not distinct identifiers.
    void produit(Models::ProduitModelLite p) { serveur.ajouterProduit(u"b1"_s, p); ++_produits; }
    void categorie(const QString &id, const QString &nom, std::optional<QString> parent = std::nullopt)
    {
        serveur.ajouterCategorie(u"b1"_s, {.id = id, .nom = nom, .parentId = parent});
    }
    void unite(const QString &id, const QString &produitId, const QString &serie, const char *statut = "DISPONIBLE")
    {
        // Unlike produit(), this writes the unit on both sides under the same identifier and
        // status, so it is in the local database as soon as the call returns.
        serveur.ajouterUnite({.id = id, .boutiqueId = u"b1"_s, .produitId = produitId, .numeroSerie = serie,
                              .statut = QString::fromLatin1(statut)});
        auto u = Local::LocalProduitUnitesCompanion::insert(id, u"b1"_s, produitId, serie);
        u.statut = QString::fromLatin1(statut);
        u.synced = true;
        await(db()->upsertUnite(u));
    }

    // The shop of the screenshots and most tests.
    void boutiqueType()
    {
        categorie(u"boissons"_s, u"Boissons"_s);
        categorie(u"jus"_s, u"Jus"_s, u"boissons"_s);
        categorie(u"habits"_s, u"Habits"_s);
        categorie(u"tel"_s, u"Téléphones"_s);
        produit({.id = u"coca"_s, .nom = u"Coca-Cola 33 cl"_s, .prixVenteSuggere = 500, .stockActuel = 48, .stockAlerte = 5,
                 .categorieId = u"boissons"_s, .codeBarre = u"5449000000996"_s});
        // The stock of 50 bottles covers two crates (48) but not three (72). A crate at 15000
        // costs less than 24 bottles at 700 (16800), so the price tells which one was added. The
        // pack carries the bottle's own barcode, 111111, so that code matches two things, while
        // 222222 matches the crate alone.
        produit({.id = u"biere"_s, .nom = u"Bière Flag 65 cl"_s, .prixVenteSuggere = 700, .prixGrossiste = 600,
                 .stockActuel = 50, .stockAlerte = 5, .categorieId = u"boissons"_s, .codeBarre = u"111111"_s,
                 .unite = u"Bouteille"_s,
                 .conditionnements = {{.id = u"casier"_s, .nom = u"Casier"_s, .facteur = 24, .prixVente = 15000,
                                       .prixGrossiste = 14000, .codeBarre = u"222222"_s},
                                      {.id = u"pack"_s, .nom = u"Pack"_s, .facteur = 6, .prixVente = 4000, .codeBarre = u"111111"_s}}});
        // Stock 3 is under the alert level of 5 without being exhausted; the next product, at 0,
        // is the exhausted case.
        produit({.id = u"bissap"_s, .nom = u"Jus de bissap"_s, .prixVenteSuggere = 300, .stockActuel = 3, .stockAlerte = 5,
                 .categorieId = u"jus"_s});
        produit({.id = u"gingembre"_s, .nom = u"Jus de gingembre"_s, .prixVenteSuggere = 300, .stockActuel = 0,
                 .stockAlerte = 5, .categorieId = u"jus"_s});
        // The two variants are tied by the same modeleId and differ in price and stock, so a test
        // can tell which one was picked.
        produit({.id = u"pagne-m"_s, .nom = u"Pagne wax — M"_s, .prixVenteSuggere = 5000, .stockActuel = 4,
                 .categorieId = u"habits"_s, .modeleId = u"pagne"_s, .variante = u"M"_s});
        produit({.id = u"pagne-l"_s, .nom = u"Pagne wax — L"_s, .prixVenteSuggere = 6000, .stockActuel = 2,
                 .categorieId = u"habits"_s, .modeleId = u"pagne"_s, .variante = u"L"_s});
        // No serial numbers are registered here: a test that needs them adds them with unite().
        produit({.id = u"tecno"_s, .nom = u"Tecno Spark 20"_s, .prixVenteSuggere = 85000, .stockActuel = 2,
                 .categorieId = u"tel"_s, .gereParSerie = true});
        // Its category is not among the four registered above, which gives a product whose
        // category is unknown.
        produit({.id = u"sucre"_s, .nom = u"Sucre en morceaux"_s, .prixVenteSuggere = 800, .stockActuel = 12,
                 .categorieId = u"ancien-rayon"_s, .codeBarre = u"036000291452"_s});
        // Stock is not tracked for this one, so its figure of -4 pairs a negative count with a
        // product that has no stock limit to follow.
        produit({.id = u"credit"_s, .nom = u"Crédit téléphone"_s, .prixVenteSuggere = 1000, .stockActuel = -4,
                 .suiviStock = false});
    }

    // The till on screen at `largeur`, with an open session and the catalogue loaded.
    Kovalu::Caisse::CaisseScreen *ouvrir(int largeur = 1280, bool session = true)
    {
        // The session is opened before the screen exists, so the screen finds it on loading. With
        // `session` false the till starts without one.
        if (session)
            ouvrirSession();
        fenetre.resize(largeur, 800);
        ecran = new Kovalu::Caisse::CaisseScreen(*container, &fenetre);
        ecran->setGeometry(0, 0, largeur, 800);
        ecran->show();
        catalogueCharge(size_t(_produits));
        waitUntil([this] { return container->read(Catalogue::categoriesProvider).hasValue(); });
        // Keeps waiting while there is no view or the session is still loading. Any view other
        // than the full till is accepted at once, as when no session is open; the full till must
        // also have a grid that has left its loading state.
        waitUntil([this] {
            tourner();
            QWidget *vue = ecran->vueActive();
            if (!vue || vue->objectName() == u"chargementSession"_s)
                return false;
            return vue->objectName() != u"caisseComplete"_s ||
                   ecran->grille()->affichage() != Kovalu::Caisse::CatalogueGrid::Affichage::chargement;
        });
        tourner(5);
        return ecran;
    }

    void largeur(int l)
    {
        // Both are resized because the screen was placed by setGeometry, and such a child does not
        // follow its parent's size.
        fenetre.resize(l, 800);
        ecran->setGeometry(0, 0, l, 800);
        tourner(5);
    }

    // Enter in the search with `texte`; `attendre`: until the lookup has settled (not when it
    // opens a dialog, which the test answers).
    void entrer(const QString &texte, bool attendre = true)
    {
        ecran->champRecherche()->setText(texte);
        // Shared rather than a plain local: with `attendre` false this method returns while the
        // lookup is still running and will set the flag later.
        auto fini = std::make_shared<bool>(false);
        // The lambda captures nothing and takes its state as parameters, which are copied into the
        // coroutine. Captures would die with the temporary lambda at the end of this statement.
        // The QPointer turns null if the screen is destroyed before the lookup starts.
        Async::launch([](QPointer<Kovalu::Caisse::CaisseScreen> e, QString t, std::shared_ptr<bool> f) -> QCoro::Task<void> {
            if (e)
                co_await e->valider(t);
            *f = true;
        }(ecran, texte, fini));
        if (attendre)
            waitUntil([&] { return *fini; });
        tourner(5);
    }

    QDialog *dialogueOuvert() const
    {
        // Returns the first visible dialog in Qt's list, whose order is not specified, so this
        // suits one open dialog at a time.
        for (auto *d : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QDialog *>(d); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
    template <typename W>
    W *dansDialogue(const QString &nom = {})
    {
        QDialog *d = nullptr;
        // The dialog is looked up again on each attempt, since it may open late or replace
        // another. The result is null if the wait ends without a match, so callers check it.
        waitUntil([&] {
            d = dialogueOuvert();
            return d && d->findChild<W *>(nom);
        });
        return d ? d->findChild<W *>(nom) : nullptr;
    }
    bool fermerDialogue()
    {
        // Does not wait: a dialog that has yet to open is not closed, and false is returned.
        if (auto *d = dialogueOuvert()) {
            d->reject();
            tourner(5);
            return true;
        }
        return false;
    }
    // The button of the open dialog whose text is `libelle`.
    QAbstractButton *bouton(const QString &libelle)
    {
        QAbstractButton *trouve = nullptr;
        // The text must match exactly, including any & that marks a shortcut. If several visible
        // buttons match, the last one visited is kept; null means none appeared in time.
        waitUntil([&] {
            if (auto *d = dialogueOuvert())
                for (auto *b : d->findChildren<QAbstractButton *>())
                    if (b->text() == libelle && b->isVisible())
                        trouve = b;
            return trouve != nullptr;
        });
        return trouve;
    }

    std::shared_ptr<FakeAudioPlayer> audio = std::make_shared<FakeAudioPlayer>();
    QStringList formulaires;
    QStringList mouvements; // the stock-movement dialogs opened: product and type
    // Set to false before the form opens to play a cashier who cancels it.
    bool formulaireEnregistre = true;
    int catalogues = 0; // starter catalogues opened
    // Null until ouvrir() has run; entrer() and largeur() use it unchecked, so they come after.
    Kovalu::Caisse::CaisseScreen *ecran = nullptr;

private:
    int _produits = 0;
};

} // namespace Kovalu::Testing
