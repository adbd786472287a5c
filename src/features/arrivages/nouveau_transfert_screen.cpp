/*
 * Keeps a transfer form in memory, redraws it as its data changes, then sends it through the
 * transfer service. The watcher runs refresh(), which copies products, packaging and shops from
 * the providers into members and rebuilds the chips, lines and button from them. Taps on a line
 * and searches change _formulaire or _recherche, then ask _planifier to rebuild the lines and the
 * button. envoyer() is a coroutine that may ask for a reason, asks for a confirmation, then awaits
 * the server while _occupe keeps the button off. It checks a stop token after its waits, because
 * the screen can be gone by then.
 */
#include "features/arrivages/nouveau_transfert_screen.h"

#include "core/errors/server_error.h"
#include "features/arrivages/elements.h"
#include "features/catalogue/catalogue.h"
#include "features/stock/stock.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/confirmation.h"
#include "shared/dialogue.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/desktop/fenetre_bureau.h"
#include "features/arrivages/transferts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kovalu::Arrivages {

namespace {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;

// The button is checkable, so Qt flips its state by itself on each click. Callers that want
// exactly one chip checked have to set the state of the whole group again, as choisirDestination()
// does.
QPushButton *puce(const QString &libelle, bool choisie)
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

QLabel *titreSection(const QString &t)
{
    auto *l = texte(t, Couleurs::encreDouce, 13, true);
    l->setContentsMargins(0, 12, 0, 2);
    return l;
}

// French keeps the singular below two: 0 gives "0 article", 1 gives "1 article" and 2 gives "2
// articles".
QString articles(qint64 n)
{
    return QString::number(n) + (n >= 2 ? u" articles"_s : u" article"_s);
}

} // namespace

// The chosen text itself is what envoyer() hands to the service as the reason, so rewording an
// entry changes the data sent as well as the button.
const QStringList &NouveauTransfertScreen::motifs()
{
    static const QStringList liste{u"Abîmé"_s, u"Invendu"_s, u"Erreur de livraison"_s, u"Trop de stock"_s};
    return liste;
}

NouveauTransfertScreen::NouveauTransfertScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"NouveauTransfertScreen"_s);
    // A plain QWidget subclass does not paint a style sheet background unless this attribute is
    // set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"Kovalu--Arrivages--NouveauTransfertScreen { background: %1; }"_s.arg(Theme::couleur(Couleurs::fondPage).name()));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *titre = texte(u"Envoyer vers une boutique"_s, Couleurs::encre, 22, true);
    titre->setObjectName(u"titre"_s);
    titre->setContentsMargins(20, 16, 20, 8);
    colonne->addWidget(Shared::Desktop::titreAvecRetour(container, titre));

    auto *defilement = new QScrollArea;
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    page->setObjectName(u"pageNouveauTransfert"_s);
    page->setStyleSheet(u"QWidget#pageNouveauTransfert { background: %1; }"_s.arg(Theme::couleur(Couleurs::fondPage).name()));
    auto *corps = new QVBoxLayout(page);
    corps->setContentsMargins(16, 0, 16, 16);
    corps->setSpacing(8);
    corps->addWidget(titreSection(u"Boutique d'arrivée"_s));
    _puces = new QWidget;
    _puces->setObjectName(u"destinations"_s);
    // The layout installs itself on _puces through its parent argument, which is why
    // _puces->layout() can be used on the next line and in remplirDestinations().
    new Shared::FlowLayout(8, 8, _puces);
    _puces->layout()->setContentsMargins(0, 0, 0, 0);
    corps->addWidget(_puces);
    corps->addWidget(titreSection(u"Produits"_s));
    _champRecherche = new Shared::ChampRecherche(u"Chercher un produit"_s);
    _champRecherche->setObjectName(u"recherche"_s);
    // The search field sits outside the list that gets rebuilt, so it survives each rebuild and
    // typing can go on.
    connect(_champRecherche, &Shared::ChampRecherche::change, this, [this](const QString &t) {
        _recherche = t;
        _planifier.request();
    });
    corps->addWidget(_champRecherche);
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
    _envoyer = new Shared::AppButton(u"Choisissez la boutique d'arrivée"_s, [this] { Async::launch(envoyer()); });
    _envoyer->setObjectName(u"envoyer"_s);
    _envoyer->setIcone(Shared::Icones::envoyer);
    _piedLayout->addWidget(_envoyer);
    colonne->addWidget(new Shared::LargeurLecture(pied, Shared::kLargeurLecture, this));

    _suivi = new Shared::SuiviBureau(this);
    // A change between desktop and narrow layout goes through the same watcher run as a data
    // change, since refresh() also sets the width and alignment of the footer button.
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] { _watch.refresh(); });
    // The first run has to come last: refresh() uses _puces, _lignes, _piedLayout and _envoyer,
    // which are all created above.
    _watch.refresh();
}

// Each run replaces the member lists, so a pointer obtained from produit() must not be kept past
// it. A provider without a value yet counts as an empty list. The quantities live in _formulaire
// and are not reset here.
void NouveauTransfertScreen::refresh()
{
    const auto &produits = _watch(Catalogue::stockProvider);
    const auto &conditionnements = _watch(Catalogue::conditionnementsProvider);
    const auto &destinations = _watch(autresBoutiquesProvider);
    _produits = produits.hasValue() ? *produits.valueOrNull() : Local::ListeProduits();
    _conditionnements = conditionnements.hasValue() ? *conditionnements.valueOrNull() : Catalogue::ConditionnementsParProduit();
    // Stricter than the two lines above: a shop list that is being reloaded counts as empty even
    // if it still holds a value, so no shop is offered from it until the load ends.
    _destinations = destinations.hasValue() && !destinations.isLoading() ? *destinations.valueOrNull() : QList<Models::BoutiqueModel>();
    // With a single possible shop there is nothing to choose, so it is taken at once. A choice
    // already made is left as it is.
    if (!_destination && _destinations.size() == 1)
        _destination = _destinations.front();
    const bool bureau = Shared::estBureau(this);
    // An empty alignment lets the button fill the footer, which goes with the full width used
    // outside the desktop layout.
    _piedLayout->setAlignment(_envoyer, bureau ? Qt::AlignRight : Qt::Alignment());
    _envoyer->setFullWidth(!bureau);
    remplirDestinations();
    remplirProduits();
    majBouton();
}

void NouveauTransfertScreen::remplirDestinations()
{
    // takeAt() only detaches an entry from the layout, so the chip and its layout item both have
    // to be deleted. The loop ends when the layout is empty and takeAt() returns null.
    while (QLayoutItem *item = _puces->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Models::BoutiqueModel &b : std::as_const(_destinations)) {
        auto *chip = puce(b.nom, _destination && _destination->id == b.id);
        chip->setObjectName(u"destinationChip"_s);
        chip->setProperty("boutiqueId", b.id);
        // The id is copied into the lambda because refresh() can replace _destinations while the
        // chip is still on screen.
        connect(chip, &QPushButton::clicked, this, [this, id = b.id] { choisirDestination(id); });
        _puces->layout()->addWidget(chip);
    }
}

// Looks the id up in the current list; an unknown id leaves the previous choice in place. The
// chips are updated rather than rebuilt, since the one being clicked is still handling its signal.
void NouveauTransfertScreen::choisirDestination(const QString &id)
{
    for (const Models::BoutiqueModel &b : std::as_const(_destinations))
        if (b.id == id)
            _destination = b;
    // Sets each chip again, including the clicked one: a second click on the chosen shop makes Qt
    // uncheck it, and this loop checks it back.
    for (auto *chip : _puces->findChildren<QPushButton *>(u"destinationChip"_s))
        chip->setChecked(_destination && chip->property("boutiqueId").toString() == _destination->id);
    majBouton();
}

// Returns null for an id that is no longer in the list. The pointer leads into _produits, so use
// it before the next refresh() and do not carry it across a co_await.
const Local::LocalProduit *NouveauTransfertScreen::produit(const QString &id) const
{
    const auto it = std::find_if(_produits.begin(), _produits.end(), [&](const Local::LocalProduit &p) { return p.id == id; });
    return it == _produits.end() ? nullptr : &*it;
}

// A product with no packaging entry gets the default value of the map, so the levels are then
// worked out from the product alone.
std::vector<Catalogue::NiveauVente> NouveauTransfertScreen::niveaux(const Local::LocalProduit &produit) const
{
    return Catalogue::niveauxDeVente(produit, _conditionnements.value(produit.id));
}

// Builds one line from the current state of the form and does not update it afterwards: a new
// quantity or level shows up because remplirProduits() builds the line again. The maximum depends
// on the level selected, as it is computed from the product and its levels.
QWidget *NouveauTransfertScreen::ligneProduit(const Local::LocalProduit &p)
{
    const std::vector<Catalogue::NiveauVente> niv = niveaux(p);
    const auto niveau = _formulaire.niveauDe(p, niv);
    const qint64 maximum = _formulaire.max(p, niv);
    const int quantite = _formulaire.quantite(p.id);
    auto *carte = new Carte;
    carte->setObjectName(u"ligneAEnvoyer"_s);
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
    // Caps the wrapped name at two text lines plus 4 pixels, so a long name cannot stretch the
    // card.
    nom->setMaximumHeight(nom->fontMetrics().lineSpacing() * 2 + 4);
    gauche->addWidget(nom);
    auto *stock = texte(Catalogue::stockLisible(p.stockActuel, niv, p.unite) + u" en stock"_s, Couleurs::encreDouce, 13);
    stock->setObjectName(u"stock"_s);
    gauche->addWidget(stock);
    // The menu takes a plain callback, which Qt does not disconnect when the screen is destroyed,
    // so the lambda checks this guarded pointer first.
    QPointer<NouveauTransfertScreen> moi(this);
    if (niveau) {
        auto *menu = Stock::menuNiveau(niv, *niveau, [moi, id = p.id](const Catalogue::NiveauVente &n) {
            if (moi)
                moi->changerNiveau(id, n.facteur);
        });
        gauche->addWidget(menu, 0, Qt::AlignLeft);
    }
    h->addLayout(gauche, 1);
    auto *moins = boutonPas(u"−"_s, u"Un de moins"_s, "moins");
    moins->setEnabled(quantite >= 1);
    connect(moins, &QToolButton::clicked, this, [moi, id = p.id] {
        if (moi)
            moi->changer(id, -1);
    });
    auto *nombre = texte(QString::number(quantite), Couleurs::encre, 16, true);
    nombre->setObjectName(u"quantite"_s);
    nombre->setMinimumWidth(44);
    nombre->setAlignment(Qt::AlignCenter);
    auto *plus = boutonPas(u"+"_s, u"Un de plus"_s, "plus");
    // With a maximum of 3, the button is on at 2 and off at 3. A product whose maximum is 0 starts
    // with both buttons off.
    plus->setEnabled(quantite < maximum);
    connect(plus, &QToolButton::clicked, this, [moi, id = p.id] {
        if (moi)
            moi->changer(id, +1);
    });
    h->addWidget(moins);
    h->addWidget(nombre);
    h->addWidget(plus);
    return carte;
}

// Replaces the whole list of lines. It deletes the old widgets at once, so line buttons must reach
// it through _planifier: a direct call would destroy the button whose click is still being
// handled.
void NouveauTransfertScreen::remplirProduits()
{
    if (_listeProduits)
        delete _listeProduits;
    auto *liste = new QWidget;
    liste->setObjectName(u"produits"_s);
    auto *colonne = new QVBoxLayout(liste);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(8);
    int montres = 0;
    int caches = 0;
    // A whole catalogue is not laid out at once; products given a quantity always are.
    for (const Local::LocalProduit &p : FormulaireTransfert::produitsProposes(_produits, _recherche)) {
        // With 250 products and no quantity, 200 lines are built and 50 are counted as hidden. If
        // the 230th has a quantity, it is built too, giving 201 lines and 49 hidden.
        if (montres >= kLignesMax && _formulaire.quantite(p.id) == 0) {
            ++caches;
            continue;
        }
        ++montres;
        colonne->addWidget(ligneProduit(p));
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

// The label names the first thing still lacking, the shop before the products. With a total of 3
// it reads "Envoyer 3 articles vers" and the shop's name. Call it after any change to
// _destination, _formulaire or _occupe, since nothing else updates the button.
void NouveauTransfertScreen::majBouton()
{
    const qint64 total = _formulaire.total();
    QString libelle;
    if (!_destination)
        libelle = u"Choisissez la boutique d'arrivée"_s;
    else if (total == 0)
        libelle = u"Choisissez les produits"_s;
    else
        libelle = u"Envoyer "_s + articles(total) + u" vers "_s + _destination->nom;
    _envoyer->setText(libelle);
    _envoyer->setLoading(_occupe);
    _envoyer->setEnabled(_destination && total != 0 && !_occupe);
}

void NouveauTransfertScreen::changer(const QString &produitId, int delta)
{
    const Local::LocalProduit *p = produit(produitId);
    if (!p)
        return;
    // The limit is worked out at each tap from the current stock and level, so it follows a stock
    // that changed since the line was drawn.
    _formulaire.changer(produitId, delta, _formulaire.max(*p, niveaux(*p)));
    _planifier.request();
}

// The level is found again by its factor in the current packaging, because the menu was built from
// an earlier list. If that factor no longer exists, the form stays unchanged.
void NouveauTransfertScreen::changerNiveau(const QString &produitId, int facteur)
{
    const Local::LocalProduit *p = produit(produitId);
    if (!p)
        return;
    const std::vector<Catalogue::NiveauVente> niv = niveaux(*p);
    const auto it = std::find_if(niv.begin(), niv.end(), [&](const Catalogue::NiveauVente &n) { return n.facteur == facteur; });
    if (it == niv.end())
        return;
    _formulaire.changerNiveau(*p, *it);
    _planifier.request();
}

// Shows one button per reason and gives back the text of the one tapped, or nullopt when the sheet
// closes without a valid value. envoyer() treats nullopt as giving up.
QCoro::Task<std::optional<QString>> NouveauTransfertScreen::demanderMotif()
{
    Shared::ConstructeurContenu constructeur = [](Shared::Dialogue &d) -> QWidget * {
        auto *contenu = new QWidget;
        contenu->setObjectName(u"feuilleMotif"_s);
        auto *colonne = new QVBoxLayout(contenu);
        colonne->setContentsMargins(20, 8, 20, 20);
        colonne->setSpacing(10);
        auto *titre = texte(u"Pourquoi ça revient ?"_s, Couleurs::encre, 18, true);
        titre->setObjectName(u"titre"_s);
        colonne->addWidget(titre);
        for (const QString &motif : motifs()) {
            // The reason is copied into the lambda, while the dialogue is held by reference: the
            // button belongs to that dialogue's own content.
            auto *b = new Shared::AppButton(motif, [&d, motif] { d.fermerAvec(motif); }, Shared::AppButtonVariant::outlined);
            b->setObjectName(u"motif"_s);
            b->setFullWidth(true);
            colonne->addWidget(b);
        }
        return contenu;
    };
    auto feuille = Shared::afficherFeuille(std::move(constructeur), this);
    const std::optional<QVariant> choix = co_await std::move(feuille);
    if (!choix || !choix->isValid())
        co_return std::nullopt;
    co_return choix->toString();
}

// Repeats the conditions of majBouton(), as this method is public and can be called without the
// button. Each early return before the sending leaves the form as it was.
QCoro::Task<void> NouveauTransfertScreen::envoyer()
{
    if (_occupe || !_destination || _formulaire.total() == 0)
        co_return;
    // A copy, so that the reason, the confirmation and the sending all concern the same shop even
    // if _destination changes during a wait.
    const Models::BoutiqueModel destination = *_destination;
    // The token lives in the coroutine's frame, so it can still be read after the screen and its
    // members are destroyed.
    const Async::StopToken stop = _lifetime.token();
    std::optional<QString> motif;
    if (destination.metier == u"ENTREPOT"_s) {
        auto demande = demanderMotif();
        motif = co_await std::move(demande);
        if (stop.stopRequested() || !motif)
            co_return;
    }
    // Read after the reason was given, so the confirmation shows the total as it stands at that
    // moment.
    const qint64 total = _formulaire.total();
    Shared::OptionsConfirmation options;
    options.message = u"Ils sortent du stock de cette boutique et entrent dans celui de « "_s + destination.nom + u" »."_s;
    auto confirmation = Shared::confirmer(this, u"Envoyer"_s, u"Envoyer "_s + articles(total) + u" ?"_s, options);
    const bool confirme = co_await std::move(confirmation);
    if (stop.stopRequested() || !confirme)
        co_return;
    // Set once the user has confirmed, so the refusals above have no busy state to undo.
    _occupe = true;
    majBouton();
    try {
        // The levels as they stand now, for the products still in the catalogue.
        QList<ArticleEnvoye> envoyes;
        for (const auto &[id, quantite] : _formulaire.quantites()) {
            ArticleEnvoye a{.produitId = id, .quantite = quantite};
            // A product that has left the catalogue is still sent with its id and quantity, but
            // without a name or level.
            if (const Local::LocalProduit *p = produit(id)) {
                a.nom = p->nom;
                if (const auto niveau = _formulaire.niveauDe(*p, niveaux(*p))) {
                    a.facteur = niveau->facteur;
                    a.conditionnementId = niveau->id;
                    // A level without an id is the base unit, so it has no packaging name to send.
                    if (niveau->id)
                        a.conditionnementNom = niveau->nom;
                }
            }
            envoyes.append(a);
        }
        auto envoi = _container.read(transfertsServiceProvider)->envoyer(destination.id, motif, envoyes);
        const TransfertsService::Envoi resultat = co_await std::move(envoi);
        if (stop.stopRequested())
            co_return;
        // Messages shown on success are attached to the window, because this screen is about to be
        // replaced or popped. The errors below use the screen itself, which stays.
        QWidget *fenetre = window();
        if (resultat.avertissement)
            Shared::AppSnackbar::warning(fenetre, *resultat.avertissement);
        auto *routeur = Router::Router::of(this);
        // A transfer under way opens its slip in place of this screen, so going back does not
        // return to a form already sent. Otherwise the screen closes, with a success message
        // unless a warning was already shown. _occupe stays true on both paths, which keeps the
        // button off until the screen leaves.
        if (resultat.transfert.enRoute()) {
            if (routeur)
                routeur->replace(QString::fromLatin1(kCheminBon), resultat.transfert);
        } else {
            if (!resultat.avertissement)
                Shared::AppSnackbar::success(fenetre, u"Marchandise envoyée vers "_s + destination.nom + u"."_s);
            if (routeur)
                routeur->pop();
        }
    } catch (const Remote::ProduitsInconnusException &inconnus) {
        // The exception knows products by id, so the current names are gathered for it to build a
        // readable message.
        QHash<QString, QString> noms;
        for (const Local::LocalProduit &p : _produits)
            noms.insert(p.id, p.nom);
        const QString message = inconnus.messagePour(noms);
        if (stop.stopRequested())
            co_return;
        _occupe = false;
        majBouton();
        Shared::AppSnackbar::error(this, message);
    } catch (const Async::Cancelled &) {
        // Must stay ahead of the general handler, which would otherwise show a cancelled task to
        // the user as an error.
        throw;
    } catch (...) {
        const QString message = Core::messageErreur(std::current_exception());
        if (stop.stopRequested())
            co_return;
        // Turns the button back on with the quantities untouched, so the user can correct the form
        // or try again.
        _occupe = false;
        majBouton();
        Shared::AppSnackbar::error(this, message);
    }
}

} // namespace Kovalu::Arrivages

#include "moc_nouveau_transfert_screen.cpp"
