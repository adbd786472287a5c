/*
 * Builds a supplier order in memory and creates it through the order service. The watcher runs
 * refresh(), which copies products and packaging into members, then fills the supplier chips, the
 * product lines and the button. Edits go to _formulaire and ask _planifier to rebuild the lines
 * and button, while the supplier and the delivery date live in their own members and update the
 * button directly. Price, date and order entry are coroutines that check a stop token once their
 * wait is over, before using the screen again. The order's key is drawn once per screen and shared
 * by its attempts.
 */
#include "features/arrivages/nouvelle_commande_screen.h"

#include "core/calendrier.h"
#include "core/errors/server_error.h"
#include "core/horloge.h"
#include "core/utils/accords.h"
#include "core/utils/dates_fr.h"
#include "core/uuid.h"
#include "features/arrivages/elements.h"
#include "features/activite/activite.h"
#include "features/stock/stock.h"
#include "features/tiers/tiers.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/confirmation.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/desktop/fenetre_bureau.h"
#include "features/arrivages/commandes.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kovalu::Arrivages {

namespace {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;
using Models::Activite::Fonction;

// The argument given to tiersProvider so that it supplies the list shown as suppliers.
const QString kFournisseur = u"FOURNISSEUR"_s;

// Clicking toggles the chip by itself. That suits the restocking filter, which is on or off, but
// the supplier chips need choisirFournisseur() to keep a single one checked.
QPushButton *puceCommande(const QString &libelle, bool choisie)
{
    auto *b = new QPushButton(libelle);
    b->setCheckable(true);
    b->setChecked(choisie);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(u"QPushButton { background: white; color: %1; border: 1px solid %2; border-radius: 16px;"
                     u" padding: 6px 14px; font-size: 14px; }"
                     u" QPushButton:checked { background: %3; color: %4; border-color: %4; font-weight: 600; }"_s.arg(
                         Theme::couleur(Couleurs::encre).name(), Theme::couleur(Couleurs::bordure).name(),
                         Theme::couleur(Couleurs::vertPale).name(), Theme::couleur(Couleurs::vert).name()));
    return b;
}

QLabel *titreSectionCommande(const QString &t)
{
    auto *l = texte(t, Couleurs::encreDouce, 13, true);
    l->setContentsMargins(0, 12, 0, 2);
    return l;
}

} // namespace

// Opening without a route uses an empty one, so both ways in share the same construction and no
// supplier is preselected.
NouvelleCommandeScreen::NouvelleCommandeScreen(State::ProviderContainer &container, QWidget *parent)
    : NouvelleCommandeScreen(container, Router::RouteState{}, parent)
{
}

// The key is drawn here and not in commander(), so a second attempt after an error carries the
// same key as the first. A new order needs a new screen.
NouvelleCommandeScreen::NouvelleCommandeScreen(State::ProviderContainer &container, const Router::RouteState &route,
                                               QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); }),
      _fournisseur(route.queryValue(u"fournisseur"_s)), _cle(container.read(Core::uuidSourceProvider)->next())
{
    setObjectName(u"NouvelleCommandeScreen"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"Kovalu--Arrivages--NouvelleCommandeScreen { background: %1; }"_s.arg(Theme::couleur(Couleurs::fondPage).name()));
    // A "fournisseur" parameter present but empty would count as a chosen supplier in majBouton()
    // and commander(), so it is turned into no choice.
    if (_fournisseur && _fournisseur->isEmpty())
        _fournisseur.reset();
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *titre = texte(u"Nouvelle commande"_s, Couleurs::encre, 22, true);
    titre->setObjectName(u"titre"_s);
    titre->setContentsMargins(20, 16, 20, 8);
    colonne->addWidget(Shared::Desktop::titreAvecRetour(container, titre));

    auto *defilement = new QScrollArea;
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    page->setObjectName(u"pageNouvelleCommande"_s);
    page->setStyleSheet(u"QWidget#pageNouvelleCommande { background: %1; }"_s.arg(Theme::couleur(Couleurs::fondPage).name()));
    auto *corps = new QVBoxLayout(page);
    corps->setContentsMargins(16, 0, 16, 16);
    corps->setSpacing(8);
    corps->addWidget(titreSectionCommande(u"Fournisseur"_s));
    _fournisseurs = new QWidget;
    _fournisseurs->setObjectName(u"fournisseurs"_s);
    new Shared::FlowLayout(8, 8, _fournisseurs);
    _fournisseurs->layout()->setContentsMargins(0, 0, 0, 0);
    corps->addWidget(_fournisseurs);
    _noteFournisseur = texte(QString(), Couleurs::encreDouce, 13);
    _noteFournisseur->setObjectName(u"noteFournisseur"_s);
    _noteFournisseur->setWordWrap(true);
    corps->addWidget(_noteFournisseur);
    _boutonLivraison = new Shared::AppButton(u"Livraison souhaitée (facultatif)"_s, [this] { Async::launch(choisirLivraison()); },
                                             Shared::AppButtonVariant::outlined);
    _boutonLivraison->setObjectName(u"livraison"_s);
    _boutonLivraison->setCompact(true);
    // Without a date picker the button would do nothing, so it is hidden and the order goes
    // without a delivery date.
    _boutonLivraison->setVisible(bool(container.read(Core::datePickerProvider)));
    corps->addWidget(_boutonLivraison, 0, Qt::AlignLeft);
    corps->addWidget(titreSectionCommande(u"Produits"_s));
    auto *filtres = new QHBoxLayout;
    filtres->setSpacing(8);
    _recherche = new Shared::ChampRecherche(u"Chercher un produit"_s);
    _recherche->setObjectName(u"recherche"_s);
    connect(_recherche, &Shared::ChampRecherche::change, this, [this](const QString &t) {
        _formulaire.setRecherche(t);
        _planifier.request();
    });
    filtres->addWidget(_recherche, 1);
    // Created checked and without text: remplirProduits() writes its label. The checked state is
    // set before the connection below exists, so it does not reach _formulaire, whose own starting
    // value has to agree with it.
    auto *reappro = puceCommande(QString(), true);
    reappro->setObjectName(u"reappro"_s);
    connect(reappro, &QPushButton::toggled, this, [this](bool actif) {
        _formulaire.setReapprovisionner(actif);
        _planifier.request();
    });
    _reappro = reappro;
    filtres->addWidget(reappro);
    corps->addLayout(filtres);
    _lignes = new QVBoxLayout;
    _lignes->setSpacing(8);
    corps->addLayout(_lignes);
    corps->addStretch();
    defilement->setWidget(page);
    colonne->addWidget(new Shared::LargeurLecture(defilement, Shared::kLargeurLecture, this), 1);

    auto *pied = new QWidget;
    pied->setObjectName(u"pied"_s);
    _piedLayout = new QVBoxLayout(pied);
    _piedLayout->setContentsMargins(16, 8, 16, 16);
    _commander = new Shared::AppButton(u"Choisissez le fournisseur"_s, [this] { Async::launch(commander()); });
    _commander->setObjectName(u"commander"_s);
    _piedLayout->addWidget(_commander);
    colonne->addWidget(new Shared::LargeurLecture(pied, Shared::kLargeurLecture, this));

    _suivi = new Shared::SuiviBureau(this);
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] { _watch.refresh(); });
    // Comes after the widgets are built, because refresh() fills and resizes them without testing
    // for null.
    _watch.refresh();
}

// Keeps just the products that can be proposed, or none while the stock has no value. Quantities,
// prices and filters stay in _formulaire across runs.
void NouvelleCommandeScreen::refresh()
{
    const auto &produits = _watch(Catalogue::stockProvider);
    const auto &conditionnements = _watch(Catalogue::conditionnementsProvider);
    _proposes = produits.hasValue() ? FormulaireCommande::produitsProposes(*produits.valueOrNull()) : std::vector<Local::LocalProduit>();
    _conditionnements = conditionnements.hasValue() ? *conditionnements.valueOrNull() : Catalogue::ConditionnementsParProduit();
    const bool bureau = Shared::estBureau(this);
    // On the desktop the button keeps its own width at the right; elsewhere the empty alignment
    // lets it span the footer.
    _piedLayout->setAlignment(_commander, bureau ? Qt::AlignRight : Qt::Alignment());
    _commander->setFullWidth(!bureau);
    remplirFournisseurs();
    remplirProduits();
    majBouton();
}

// Watches two more providers, so it belongs inside refresh(), where the watcher is running. A
// supplier list that is absent or empty gives the same result: the chip row is hidden and the note
// tells where to add a supplier.
void NouvelleCommandeScreen::remplirFournisseurs()
{
    const auto &tiers = _watch(Tiers::tiersProvider(kFournisseur));
    const std::vector<Local::LocalTier> liste = tiers.hasValue() ? *tiers.valueOrNull() : std::vector<Local::LocalTier>();
    // Taking an item out of the layout does not destroy it, so the chip and its item are deleted
    // one after the other.
    while (QLayoutItem *item = _fournisseurs->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Local::LocalTier &t : liste) {
        // Comparing with an empty optional is false, so no chip is checked before a choice. A
        // supplier received from the route is checked here as soon as the list arrives.
        auto *chip = puceCommande(t.nom, _fournisseur == t.id);
        chip->setObjectName(u"fournisseurChip"_s);
        chip->setProperty("tierId", t.id);
        connect(chip, &QPushButton::clicked, this, [this, id = t.id] { choisirFournisseur(id); });
        _fournisseurs->layout()->addWidget(chip);
    }
    _fournisseurs->setVisible(!liste.empty());
    const bool credits = _watch(Activite::activiteActiveProvider).a(Fonction::credits);
    // The note names the place to go, which depends on whether the active business has the credits
    // function.
    _noteFournisseur->setText(credits ? u"Ajoutez d'abord votre fournisseur dans « Crédits », onglet Fournisseurs."_s
                                      : u"Ajoutez d'abord votre fournisseur dans « Clients et fournisseurs »."_s);
    _noteFournisseur->setVisible(liste.empty());
}

// Keeps the existing chips and sets their state again, so the clicked one survives its own signal
// and a second click on it does not leave it unchecked.
void NouvelleCommandeScreen::choisirFournisseur(const QString &id)
{
    _fournisseur = id;
    for (auto *chip : _fournisseurs->findChildren<QPushButton *>(u"fournisseurChip"_s))
        chip->setChecked(chip->property("tierId").toString() == id);
    majBouton();
}

// Draws a line already worked out by the form: product, levels, chosen level, price and restocking
// flag. The line is a snapshot, rebuilt after each change by remplirProduits().
QWidget *NouvelleCommandeScreen::ligneProduit(const FormulaireCommande::Ligne &l)
{
    const Local::LocalProduit &p = *l.produit;
    const int quantite = _formulaire.quantite(p.id);
    auto *carte = new Carte;
    carte->setObjectName(u"ligneACommander"_s);
    carte->setProperty("produitId", p.id);
    carte->setSoulignee(quantite >= 1);
    auto *h = new QHBoxLayout(carte);
    h->setContentsMargins(14, 10, 10, 10);
    h->setSpacing(10);
    auto *gauche = new QVBoxLayout;
    gauche->setSpacing(3);
    auto *nom = texte(p.nom, Couleurs::encre, 14, true);
    nom->setObjectName(u"nom"_s);
    nom->setWordWrap(true);
    nom->setMaximumHeight(nom->fontMetrics().lineSpacing() * 2 + 4);
    gauche->addWidget(nom);
    // A product to restock has its stock in bold and in the error colour, so it stands out even
    // when the filter is off.
    auto *stock = texte(Catalogue::stockLisible(p.stockActuel, l.niveaux, p.unite) + u" en stock"_s,
                        l.aReapprovisionner ? Couleurs::erreur : Couleurs::encreDouce, 13, l.aReapprovisionner);
    stock->setObjectName(u"stock"_s);
    gauche->addWidget(stock);
    // Guards the callbacks that can outlive the screen, first of all the menu's, which is not a Qt
    // connection tied to it.
    QPointer<NouvelleCommandeScreen> moi(this);
    if (l.niveau) {
        auto *menu = Stock::menuNiveau(l.niveaux, *l.niveau, [moi, id = p.id](const Catalogue::NiveauVente &n) {
            if (moi)
                moi->changerNiveau(id, n.facteur);
        });
        gauche->addWidget(menu, 0, Qt::AlignLeft);
    }
    // The price is for one of the selected level. No level, or a level without an id, means the
    // single unit; any other level is called by its name.
    const QString unite = !l.niveau || !l.niveau->id ? u" l'unité"_s : u" le "_s + Core::enMinuscule(l.niveau->nom);
    auto *prix = new QPushButton(Shared::AmountText::format(l.prix, true) + unite + u" ✎"_s);
    prix->setObjectName(u"prix"_s);
    prix->setFlat(true);
    prix->setCursor(Qt::PointingHandCursor);
    prix->setStyleSheet(u"QPushButton { color: %1; font-size: 13px; text-align: left; border: none; padding: 0; }"_s.arg(
        Theme::couleur(Couleurs::encreDouce).name()));
    connect(prix, &QPushButton::clicked, this, [moi, id = p.id] {
        // The product is passed by id and looked up again in editerPrix(), since the list may have
        // been replaced since this line was drawn.
        if (moi)
            Async::launch(moi->editerPrix(id));
    });
    gauche->addWidget(prix, 0, Qt::AlignLeft);
    h->addLayout(gauche, 1);
    auto *moins = boutonPas(u"−"_s, u"Un de moins"_s, "moins");
    moins->setEnabled(quantite > 0);
    connect(moins, &QToolButton::clicked, this, [moi, id = p.id] {
        if (moi)
            moi->changer(id, -1);
    });
    auto *nombre = texte(QString::number(quantite), Couleurs::encre, 16, true);
    nombre->setObjectName(u"quantite"_s);
    nombre->setMinimumWidth(44);
    nombre->setAlignment(Qt::AlignCenter);
    // Has no upper limit, unlike the same button on the transfer screen: an order brings goods in,
    // so the current stock does not bound it.
    auto *plus = boutonPas(u"+"_s, u"Un de plus"_s, "plus");
    connect(plus, &QToolButton::clicked, this, [moi, id = p.id] {
        if (moi)
            moi->changer(id, +1);
    });
    h->addWidget(moins);
    h->addWidget(nombre);
    h->addWidget(plus);
    return carte;
}

void NouvelleCommandeScreen::remplirProduits()
{
    // Counted over all the proposed products, whatever the search text: with 3 to restock the chip
    // reads "À réapprovisionner (3)" even if the search shows one. At 0 the chip is hidden.
    const int aReappro = FormulaireCommande::nombreAReapprovisionner(_proposes);
    // _reappro is stored under a more general type, so the cast relies on the constructor having
    // put a QPushButton there.
    auto *reappro = static_cast<QPushButton *>(_reappro);
    reappro->setText(u"À réapprovisionner ("_s + QString::number(aReappro) + u')');
    reappro->setVisible(aReappro >= 1);
    // Deletes the old lines at once, along with their buttons. Handlers on a line therefore go
    // through _planifier and do not call this method themselves.
    if (_listeProduits)
        delete _listeProduits;
    auto *liste = new QWidget;
    liste->setObjectName(u"produits"_s);
    auto *colonne = new QVBoxLayout(liste);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(8);
    int montres = 0;
    int caches = 0;
    for (const Local::LocalProduit *p : _formulaire.listes(_proposes)) {
        // Past the limit, a line is built only for a product with a quantity, so what is being
        // ordered stays in view. For instance, kLignesMax + 30 listed products with no quantity
        // give 30 hidden ones, and the note below reports that number.
        if (montres >= kLignesMax && _formulaire.quantite(p->id) == 0) {
            ++caches;
            continue;
        }
        ++montres;
        colonne->addWidget(ligneProduit(_formulaire.ligne(*p, _conditionnements)));
    }
    if (caches > 0) {
        auto *reste = texte(u"Et "_s + QString::number(caches) + u" autres produits : cherchez-les par leur nom."_s,
                            Couleurs::encreDouce, 13);
        reste->setObjectName(u"autresProduits"_s);
        colonne->addWidget(reste);
    }
    _lignes->addWidget(liste);
    _listeProduits = liste;
}

// Asks for the supplier first, then the products, and shows the amount once both are there. The
// total is computed from the current products and packaging, so it has to run again after a
// refresh as well as after an edit.
void NouvelleCommandeScreen::majBouton()
{
    QString libelle;
    if (!_fournisseur)
        libelle = u"Choisissez le fournisseur"_s;
    else if (_formulaire.vide())
        libelle = u"Choisissez les produits"_s;
    else
        libelle = u"Commander · "_s + Shared::AmountText::format(_formulaire.total(_proposes, _conditionnements));
    _commander->setText(libelle);
    _commander->setLoading(_occupe);
    _commander->setEnabled(_fournisseur && !_formulaire.vide() && !_occupe);
    // Until a date is chosen the button keeps the optional label it was created with.
    if (_livraison)
        _boutonLivraison->setText(u"Livraison le "_s + Core::dateFr(*_livraison, Core::FormatDate::JourSemaine));
}

// Passes the step on without a maximum, then rebuilds through _planifier because the button
// clicked is part of the list to delete.
void NouvelleCommandeScreen::changer(const QString &produitId, int pas)
{
    _formulaire.changer(produitId, pas);
    _planifier.request();
}

void NouvelleCommandeScreen::changerNiveau(const QString &produitId, int facteur)
{
    _formulaire.changerNiveau(produitId, facteur);
    _planifier.request();
}

// The id is taken by value on purpose: a coroutine's reference parameter could dangle once it is
// suspended, and the id is needed after the dialog closes.
QCoro::Task<void> NouvelleCommandeScreen::editerPrix(QString produitId)
{
    // The iterator points into _proposes, which a refresh can replace, so it is used before the
    // wait and not after it.
    const auto produit = std::find_if(_proposes.begin(), _proposes.end(), [&](const Local::LocalProduit &p) { return p.id == produitId; });
    if (produit == _proposes.end())
        co_return;
    const FormulaireCommande::Ligne l = _formulaire.ligne(*produit, _conditionnements);
    Shared::OptionsSaisie options;
    // Says which quantity the price covers, since the same product has a different price for one
    // unit and for a larger pack.
    options.label = !l.niveau ? u"Prix d'achat unitaire"_s : u"Prix d'achat (1 "_s + Core::enMinuscule(l.niveau->nom) + u')';
    options.suffixe = u"F"_s;
    options.nombre = true;
    // The field starts from the price rounded to a whole number: 149.6 is shown as 150.
    options.valeurInitiale = QString::number(qRound64(l.prix));
    const Async::StopToken stop = _lifetime.token();
    auto saisie = Shared::demanderTexte(this, produit->nom, options);
    const std::optional<QString> texteSaisi = co_await std::move(saisie);
    if (stop.stopRequested() || !texteSaisi)
        co_return;
    bool ok = false;
    const double prix = QString(*texteSaisi).trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok)
        co_return;
    _formulaire.fixerPrix(produitId, prix);
    _planifier.request();
}

// Closing the picker without a day keeps the date already chosen, if there is one.
QCoro::Task<void> NouvelleCommandeScreen::choisirLivraison()
{
    auto picker = _container.read(Core::datePickerProvider);
    if (!picker)
        co_return;
    // Converted to local time before the date is taken, because around midnight the UTC day can
    // differ from the user's.
    const QDate aujourdhui = _container.read(Core::horlogeProvider)->now().toLocalTime().date();
    // Opens on the date already chosen, or three days from today: on 10 March it proposes 13
    // March. The range runs from today to 365 days later, so a past day is outside it.
    const Platform::DatePickerOptions options{.initial = _livraison.value_or(aujourdhui.addDays(3)),
                                              .first = aujourdhui,
                                              .last = aujourdhui.addDays(365)};
    const Async::StopToken stop = _lifetime.token();
    auto choix = picker->pickDate(this, options);
    const std::optional<QDate> jour = co_await std::move(choix);
    if (stop.stopRequested() || !jour)
        co_return;
    _livraison = *jour;
    majBouton();
}

// Sends without a confirmation step. The first test repeats the button's conditions, so a second
// call during a sending returns without creating another order.
QCoro::Task<void> NouvelleCommandeScreen::commander()
{
    if (_occupe || !_fournisseur || _formulaire.vide())
        co_return;
    // Set before the wait and shown at once, so the button is already off while the server
    // answers.
    _occupe = true;
    majBouton();
    const Async::StopToken stop = _lifetime.token();
    try {
        // The order lines are worked out now from the form, the products and the packaging, so a
        // change made during the wait is not part of this sending.
        const QList<Remote::ArticleACommander> lignes = _formulaire.articles(_proposes, _conditionnements);
        auto envoi = _container.read(commandesServiceProvider)->creer(*_fournisseur, _livraison, lignes, _cle);
        const Remote::CommandeFournisseur creee = co_await std::move(envoi);
        // From here on the screen is used again, so a stop must end the coroutine first.
        if (stop.stopRequested())
            co_return;
        if (QWidget *focus = focusWidget())
            focus->clearFocus();
        // The new order's page takes the place of this screen and receives the created order, so
        // going back does not lead to a form already sent. _occupe is left true, as no other
        // sending should start from here.
        if (auto *r = Router::Router::of(this))
            r->replace(QString::fromLatin1(kCheminCommandes) + u'/' + creee.id, creee);
    } catch (const Async::Cancelled &) {
        // Cancellation is passed on ahead of the general handler, so it is not shown as a failed
        // order.
        throw;
    } catch (...) {
        const QString message = Core::messageErreur(std::current_exception());
        if (stop.stopRequested())
            co_return;
        // Makes another attempt possible after a failure, with the supplier, the lines and the key
        // unchanged.
        _occupe = false;
        majBouton();
        Shared::AppSnackbar::error(this, message);
    }
}

} // namespace Kovalu::Arrivages

#include "moc_nouvelle_commande_screen.cpp"
