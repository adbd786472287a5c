#include "features/stock/screens/produit_form_dialog.h"

#include "core/errors/server_error.h"
#include "core/utils/accords.h"
#include "core/uuid.h"
#include "data/local/app_database_provider.h"
#include "data/local/requetes.h"
#include "data/remote/image_upload_api.h"
#include "features/activite/activite.h"
#include "features/catalogue/catalogue.h"
#include "features/stock/envoi_produit.h"
#include "features/stock/stock.h"
#include "features/stock/screens/mouvement_stock_dialog.h"
#include "features/stock/screens/nouveau_modele_screen.h"
#include "features/stock/widgets/categorie_selector.h"
#include "features/stock/widgets/champs_produit.h"
#include "features/stock/widgets/section_vente_detail.h"
#include "features/stock/widgets/serie_units_section.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "framework/ui/watcher.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/icone.h"
#include "shared/images/image_picker_field.h"
#include "shared/images/media_url.h"
#include "shared/impression/codes_barres.h"
#include "shared/layout.h"
#include "shared/scanner/barcode_scanner_screen.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

namespace {

namespace Couleurs = Theme::Couleurs;
using Models::Activite::Fonction;
using Models::Activite::Metier;

const QString kDetailInvalide = u"Vérifiez les niveaux de la vente au détail."_s;
const QString kSuppressionEchouee = u"Le produit n’a pas pu être supprimé. Réessayez."_s;

std::optional<qint64> entier(const QString &texte)
{
    bool ok = false;
    const qint64 v = texte.trimmed().toLongLong(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

bool estRestaurant(const Models::Activite::ActiviteBoutique &activite)
{
    return activite.metier() && *activite.metier() == Metier::restaurant;
}

QToolButton *boutonIcone(char16_t icone, const QString &infobulle, const QString &nom)
{
    auto *b = new QToolButton;
    b->setObjectName(nom);
    b->setToolTip(infobulle);
    b->setText(QString(QChar(icone)));
    b->setFont(Theme::iconFont(22));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A switch line: the box with its title, the grey explanation under it.
QCheckBox *interrupteur(SectionFormulaire *section, const QString &titre, const QString &explication, const QString &nom)
{
    auto *box = new QCheckBox(titre);
    box->setObjectName(nom);
    Theme::appliquerStyle(box, Theme::Styles::bodyMedium().avecPoids(600));
    section->ajouter(box);
    auto *e = new QLabel(explication);
    e->setObjectName(nom + u"-explication"_s);
    e->setWordWrap(true);
    Theme::appliquerStyle(e, Theme::Styles::bodySmall().avecCouleur(Couleurs::encreLegere));
    section->ajouter(e);
    return box;
}

bool echecReseau(std::exception_ptr erreur)
{
    try {
        std::rethrow_exception(erreur);
    } catch (const Core::NetworkException &) {
        return true;
    } catch (const Core::TimeoutException &) {
        return true;
    } catch (...) {
        return false;
    }
}

QString messageSuppression(std::exception_ptr erreur)
{
    try {
        std::rethrow_exception(erreur);
    } catch (const Http::Error &e) {
        return e.status() == 409 ? u"Impossible de supprimer ce produit car il a déjà été vendu."_s : kSuppressionEchouee;
    } catch (const Core::ConflictException &e) {
        if (e.status() == 409)
            return u"Impossible de supprimer ce produit car il a déjà été vendu."_s;
        return e.message();
    } catch (const Core::AppException &e) {
        return e.status() == 409 ? u"Impossible de supprimer ce produit car il a déjà été vendu."_s : kSuppressionEchouee;
    } catch (...) {
        return kSuppressionEchouee;
    }
}

QCoro::Task<void> etiquettesParDefaut(QWidget *contexte, State::ProviderContainer &container, QString code, QString nom,
                                      qint64 nombre, double prix)
{
    auto feuille = montrerEtiquettes(contexte, servicesEtiquettes(container), std::move(code), std::move(nom), nombre, prix);
    co_await std::move(feuille);
}

void taillesCouleursParDefaut(QWidget *contexte, std::optional<QString> nom, std::optional<QString> categorieId)
{
    Router::Router *routeur = Router::Router::of(contexte);
    if (!routeur)
        return;
    EntreeNouveauModele entree;
    entree.nom = std::move(nom);
    entree.categorieId = std::move(categorieId);
    Async::launch([](Router::Router *r, EntreeNouveauModele e) -> QCoro::Task<> {
        auto page = r->push<bool>(u"/stock/modele/nouveau"_s, std::move(e));
        co_await std::move(page);
    }(routeur, std::move(entree)));
}

} // namespace

const State::Provider<ServicesFormulaire> servicesFormulaireProvider{
    [](State::Ref &) {
        ServicesFormulaire s;
        s.scanner = Shared::Scanner::openBarcodeScanner;
        s.mouvement = afficherMouvementStockDialog;
        s.etiquettes = etiquettesParDefaut;
        s.confirmer = Shared::confirmer;
        s.taillesCouleurs = taillesCouleursParDefaut;
        return s;
    },
    {.name = u"servicesFormulaire"_s}};

ProduitFormDialog::ProduitFormDialog(State::ProviderContainer &container, Shared::Dialogue &dialogue,
                                     OptionsFormulaireProduit options, QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue), _fenetre(dialogue.parentWidget()),
      _options(std::move(options)), _services(container.read(servicesFormulaireProvider)),
      _tarifs(_options.produit ? _options.produit->prixGrossiste : std::nullopt,
              _options.produit ? _options.produit->prixRevendeur : std::nullopt)
{
    setObjectName(u"ProduitFormDialog"_s);
    const std::optional<Local::LocalProduit> &p = _options.produit;
    const QString code = _options.codeBarre.value_or(QString());
    _nom.setText(p ? p->nom : _options.nomInitial.value_or(QString()).trimmed());
    _achat.setText(p ? montantEntier(p->prixAchatMoyen) : QString());
    _vente.setText(p ? montantEntier(p->prixVenteSuggere) : QString());
    _stock.setText(p ? QString::number(p->stockActuel) : QString());
    _alerte.setText(p ? QString::number(p->stockAlerte) : u"5"_s);
    _codeBarre.setText(p ? p->codeBarre.value_or(QString()) : code);
    _gereParSerie = p ? p->gereParSerie : _options.type == TypeProduit::telephone;
    _suiviStock = p ? p->suiviStock : _options.type != TypeProduit::plat;
    _categorieId = p ? p->categorieId : std::nullopt;
    _plusOptions = p || !code.trimmed().isEmpty();
    _achatInitial = _achat.text();
    _alerteInitial = _alerte.text();

    _racine = new QVBoxLayout(this);
    _racine->setContentsMargins(0, 0, 0, 0);
    construireChamps();
    connect(&_detail, &SaisieDetail::changed, this, [this] { _watch->refresh(); });
    for (TexteSaisi *t : {&_achat, &_vente, &_codeBarre, _detail.nomHaut()})
        connect(t, &TexteSaisi::changed, this, [this] { _watch->refresh(); });
    _watch = std::make_unique<Ui::Watcher>(this, container, [this] { rafraichir(); });
    if (_fenetre)
        _fenetre->installEventFilter(this);
    disposer();
    if (p && p->unite)
        lancer(chargerEmballages());
}

ProduitFormDialog::~ProduitFormDialog()
{
    // The fields hold pointers into the state: they go first.
    _watch.reset();
    delete _gauche;
    delete _droite;
    delete _cadre;
}

bool ProduitFormDialog::bureau() const
{
    return Shared::estBureau(_fenetre ? qreal(_fenetre->width()) : 1280.0);
}

bool ProduitFormDialog::complet() const
{
    return !(creation() && _options.type == TypeProduit::plat);
}

bool ProduitFormDialog::detailApplique() const
{
    return _detail.actif() && _suiviStock && !_gereParSerie;
}

bool ProduitFormDialog::imeiPropose() const
{
    return !_options.type && (_container.read(Activite::activiteActiveProvider).a(Fonction::imei) || _gereParSerie);
}

QString ProduitFormDialog::titre() const
{
    if (!creation())
        return u"Modifier le produit"_s;
    if (_options.type == TypeProduit::telephone)
        return u"Nouveau téléphone"_s;
    if (_options.type == TypeProduit::plat)
        return u"Nouveau plat"_s;
    return u"Nouveau produit"_s;
}

QString ProduitFormDialog::nomHaut() const
{
    const QString nom = _detail.nomHaut()->text().trimmed();
    return Core::enMinuscule(nom.isEmpty() ? u"emballage"_s : nom);
}

QString ProduitFormDialog::nomUnite() const
{
    const QString nom = _detail.nomUnite().trimmed();
    return nom.isEmpty() ? u"unité"_s : nom;
}

QPushButton *ProduitFormDialog::boutonPrincipal() const
{
    if (_principalBureau)
        return _principalBureau;
    return _principalTelephone;
}

QPushButton *ProduitFormDialog::boutonEncore() const
{
    if (_encoreBureau)
        return _encoreBureau;
    return _encoreTelephone;
}

void ProduitFormDialog::lancer(QCoro::Task<void> tache)
{
    Async::launch(std::move(tache));
}

// ---- Fields ----

void ProduitFormDialog::construireChamps()
{
    const bool telephone = _options.type == TypeProduit::telephone;
    const bool plat = _options.type == TypeProduit::plat;
    const QString caption = telephone ? u"Téléphone"_s : plat ? u"Plat"_s : u"Produit"_s;

    _gauche = new QWidget(this);
    _gauche->setObjectName(u"colonneGauche"_s);
    auto *gauche = new QVBoxLayout(_gauche);
    gauche->setContentsMargins(0, 0, 0, 0);
    gauche->setSpacing(16);
    auto *principale = new SectionFormulaire(caption);
    principale->setObjectName(u"sectionPrincipale"_s);
    gauche->addWidget(principale);

    auto *ligneNom = new QWidget;
    auto *rangeeNom = new QHBoxLayout(ligneNom);
    rangeeNom->setContentsMargins(0, 0, 0, 0);
    rangeeNom->setSpacing(12);
    Shared::Images::ImagePickerField::Options photo;
    photo.adresse = _options.produit ? _options.produit->imageUrl : std::nullopt;
    photo.onChoisie = [this](QByteArray octets) { choisirPhoto(octets); };
    photo.onRetiree = [this] { retirerPhoto(); };
    photo.cote = 76;
    photo.origine = _container.read(Shared::Images::apiOriginProvider);
    _photoChamp = new Shared::Images::ImagePickerField(photo);
    _photoChamp->setObjectName(u"photo"_s);
    rangeeNom->addWidget(_photoChamp, 0, Qt::AlignTop);
    _champNom = new ChampSaisi(&_nom, telephone ? u"Modèle"_s : u"Nom"_s,
                               {.hint = telephone ? u"Ex. Tecno Spark 20"_s : plat ? u"Ex. Garba"_s : u"Ex. Riz parfumé 1 kg"_s,
                                .aide = u"Photo facultative"_s,
                                .majuscules = true});
    _champNom->setObjectName(u"nom"_s);
    _champNom->setVerification([](const QString &t) -> std::optional<QString> {
        if (t.trimmed().isEmpty())
            return u"Mettez le nom du produit"_s;
        return std::nullopt;
    });
    rangeeNom->addWidget(_champNom, 1);
    principale->ajouter(ligneNom);

    auto *lignePrix = new QWidget;
    auto *rangeePrix = new QHBoxLayout(lignePrix);
    rangeePrix->setContentsMargins(0, 0, 0, 0);
    rangeePrix->setSpacing(12);
    _champVente = new ChampSaisi(&_vente, u"Prix de vente"_s, ChampSaisi::montant());
    _champVente->setObjectName(u"vente"_s);
    const bool requis = creation();
    _champVente->setVerification([requis](const QString &t) { return verifierMontant(t, requis); });
    rangeePrix->addWidget(_champVente, 1, Qt::AlignTop);
    _champStock = new ChampSaisi(&_stock, u"Quantité"_s, {.hint = u"0"_s, .aide = u"Facultatif"_s, .clavier = ChampSaisi::Clavier::entier, .chiffres = true});
    _champStock->setObjectName(u"quantite"_s);
    _champStock->setVerification([](const QString &t) { return verifierEntier(t, true); });
    rangeePrix->addWidget(_champStock, 1, Qt::AlignTop);
    principale->ajouter(lignePrix);

    _placeTarifs = new QWidget;
    _placeTarifs->setObjectName(u"tarifs"_s);
    auto *placeTarifs = new QVBoxLayout(_placeTarifs);
    placeTarifs->setContentsMargins(0, 0, 0, 0);
    placeTarifs->setSpacing(4);
    principale->ajouter(_placeTarifs);

    _noteImei = new QLabel(u"Pas de quantité à taper : après l’ajout, vous tapez ou scannez l’IMEI de chaque téléphone, et la "
                           "quantité se compte toute seule."_s);
    _noteImei->setObjectName(u"noteImei"_s);
    _noteImei->setWordWrap(true);
    Theme::appliquerStyle(_noteImei, Theme::Styles::bodySmall().avecCouleur(Couleurs::encreDouce));
    principale->ajouter(_noteImei);

    _placeQuantite = new QWidget;
    _placeQuantite->setObjectName(u"placeQuantite"_s);
    auto *placeQuantite = new QVBoxLayout(_placeQuantite);
    placeQuantite->setContentsMargins(0, 0, 0, 0);
    principale->ajouter(_placeQuantite);

    _placeDetail = new QWidget;
    _placeDetail->setObjectName(u"placeDetail"_s);
    auto *placeDetail = new QVBoxLayout(_placeDetail);
    placeDetail->setContentsMargins(0, 0, 0, 0);
    principale->ajouter(_placeDetail);
    construireSectionDetail();

    _chargementRayons = new QProgressBar;
    _chargementRayons->setObjectName(u"chargementRayons"_s);
    _chargementRayons->setRange(0, 0);
    _chargementRayons->setTextVisible(false);
    _chargementRayons->setFixedHeight(3);
    principale->ajouter(_chargementRayons);
    _erreurRayons = new QLabel(u"Les rayons ne s’affichent pas pour le moment."_s);
    _erreurRayons->setObjectName(u"erreurRayons"_s);
    Theme::appliquerStyle(_erreurRayons, Theme::Styles::bodySmall().avecCouleur(Couleurs::erreur));
    principale->ajouter(_erreurRayons);
    OptionsSelecteurCategorie rayon;
    rayon.selection = _categorieId;
    rayon.onChange = [this](std::optional<QString> id) { choisirCategorie(id); };
    _rayon = new CategorieSelectorField(std::move(rayon));
    _rayon->setObjectName(u"rayon"_s);
    principale->ajouter(_rayon);

    _sectionImei = new SectionFormulaire(u"Les téléphones (IMEI)"_s);
    _sectionImei->setObjectName(u"sectionImei"_s);
    gauche->addWidget(_sectionImei);
    gauche->addStretch(1);

    _droite = new QWidget(this);
    _droite->setObjectName(u"colonneDroite"_s);
    auto *droite = new QVBoxLayout(_droite);
    droite->setContentsMargins(0, 0, 0, 0);
    droite->setSpacing(16);

    _sectionAchat = new SectionFormulaire(u"Prix d’achat"_s);
    _sectionAchat->setObjectName(u"sectionAchat"_s);
    _champAchat = new ChampSaisi(&_achat, u"Prix d'achat"_s, [] {
        ChampSaisi::Options o = ChampSaisi::montant();
        o.aide = u"Pour calculer votre bénéfice"_s;
        return o;
    }());
    _champAchat->setObjectName(u"achat"_s);
    _champAchat->setVerification([](const QString &t) { return verifierMontant(t, false); });
    _sectionAchat->ajouter(_champAchat);
    _marge = new MargeProduit;
    _marge->setObjectName(u"marge"_s);
    _sectionAchat->ajouter(_marge);
    droite->addWidget(_sectionAchat);

    _sectionCode = new SectionFormulaire(u"Code-barres et alerte"_s);
    _sectionCode->setObjectName(u"sectionCode"_s);
    _champCode = new ChampSaisi(&_codeBarre, u"Code-barres"_s,
                                {.hint = u"Scannez l'emballage"_s, .aide = u"Pas de code sur l'article ? Créez-en un."_s});
    _champCode->setObjectName(u"codeBarre"_s);
    auto *scan = boutonIcone(Shared::Icones::scannerQr, u"Scanner"_s, u"scannerCode"_s);
    connect(scan, &QToolButton::clicked, this, [this] { lancer(scannerCode()); });
    _champCode->setTrailing(scan);
    connect(_champCode, &ChampSaisi::change, this, [this] {
        _codeCree = false;
        _watch->refresh();
    });
    _sectionCode->ajouter(_champCode);
    _etiquettes = new Shared::AppButton(u"Imprimer des étiquettes"_s, [this] { lancer(imprimerEtiquettes()); },
                                        Shared::AppButtonVariant::outlined);
    _etiquettes->setObjectName(u"imprimerEtiquettes"_s);
    _sectionCode->ajouter(_etiquettes);
    _creerCode = new Shared::AppButton(u"Créer un code-barres"_s, [this] { lancer(creerCodeBarre()); },
                                       Shared::AppButtonVariant::outlined);
    _creerCode->setObjectName(u"creerCodeBarre"_s);
    _sectionCode->ajouter(_creerCode);
    _champAlerte = new ChampSaisi(&_alerte, u"Me prévenir quand il en reste"_s,
                                  {.hint = u"0"_s, .clavier = ChampSaisi::Clavier::entier, .chiffres = true});
    _champAlerte->setObjectName(u"alerte"_s);
    _champAlerte->setVerification([](const QString &t) { return verifierEntier(t, false); });
    _sectionCode->ajouter(_champAlerte);
    droite->addWidget(_sectionCode);

    _sectionStock = new SectionFormulaire(u"Stock"_s);
    _sectionStock->setObjectName(u"sectionStock"_s);
    _interrupteurStock = interrupteur(_sectionStock, u"Compter le stock"_s,
                                      u"Éteint pour un plat ou une préparation : vendu sans compter de quantité. Allumé pour les "
                                      "boissons et les articles achetés."_s,
                                      u"compterStock"_s);
    connect(_interrupteurStock, &QCheckBox::toggled, this, [this](bool actif) {
        _suiviStock = actif;
        _watch->refresh();
    });
    droite->addWidget(_sectionStock);

    _sectionTelephones = new SectionFormulaire(u"Téléphones"_s);
    _sectionTelephones->setObjectName(u"sectionTelephones"_s);
    _interrupteurSerie = interrupteur(_sectionTelephones, u"Suivre chaque appareil par son IMEI"_s,
                                      u"Pour les téléphones et l'électronique : l'IMEI est demandé à chaque vente, et la quantité "
                                      "compte les IMEI enregistrés."_s,
                                      u"suivreImei"_s);
    connect(_interrupteurSerie, &QCheckBox::toggled, this, [this](bool actif) { lancer(changerSuiviSerie(actif)); });
    droite->addWidget(_sectionTelephones);

    _sectionTailles = new SectionFormulaire(u"Tailles et couleurs"_s);
    _sectionTailles->setObjectName(u"sectionTailles"_s);
    _taillesCouleurs = new QPushButton(u"Il existe en plusieurs tailles ou couleurs\nVêtements, chaussures… une quantité par taille et "
                                       "couleur.   ›"_s);
    _taillesCouleurs->setObjectName(u"taillesCouleurs"_s);
    _taillesCouleurs->setFlat(true);
    _taillesCouleurs->setCursor(Qt::PointingHandCursor);
    _taillesCouleurs->setStyleSheet(u"QPushButton { text-align: left; padding: 6px 2px; }"_s);
    connect(_taillesCouleurs, &QPushButton::clicked, this, [this] { ouvrirTaillesCouleurs(); });
    _sectionTailles->ajouter(_taillesCouleurs);
    droite->addWidget(_sectionTailles);
    droite->addStretch(1);
}

// The retail block; built again once the packagings are loaded, since a product already sold by
// the unit has no question about how its current quantity is counted.
void ProduitFormDialog::construireSectionDetail()
{
    if (_sectionDetail) {
        _sectionDetail->hide();
        _sectionDetail->deleteLater();
    }
    SectionVenteAuDetail::Options detail;
    detail.allumer = [this](bool actif) { allumerDetail(actif); };
    detail.tarifs = Catalogue::tarifsProposes(_container.read(Activite::activiteActiveProvider));
    if (_options.produit && !_detail.dejaAuDetail())
        detail.quantiteActuelle = _options.produit->stockActuel;
    detail.stockDejaEnUnites = [this] { stockDejaEnUnites(); };
    _sectionDetail = new SectionVenteAuDetail(&_detail, std::move(detail));
    _placeDetail->layout()->addWidget(_sectionDetail);
}

// ---- Layout ----

bool ProduitFormDialog::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == _fenetre.data() && evenement->type() == QEvent::Resize && bureau() != _bureauAffiche)
        _disposer.request();
    return QWidget::eventFilter(objet, evenement);
}

QSize ProduitFormDialog::sizeHint() const
{
    if (!_bureauAffiche && _fenetre)
        return _fenetre->size();
    return QWidget::sizeHint();
}

void ProduitFormDialog::disposer()
{
    _bureauAffiche = bureau();
    _gauche->setParent(this);
    _droite->setParent(this);
    _gauche->hide();
    _droite->hide();
    delete _cadre;
    _cadre = _bureauAffiche ? construireBureau() : construireTelephone();
    _racine->addWidget(_cadre);
    _gauche->show();
    _droite->setVisible(complet());
    if (_bureauAffiche) {
        const int largeur = complet() ? 1040 : 560;
        _dialogue.setLargeurs(largeur, largeur);
        _dialogue.setMargesFenetre(Shared::Desktop::FenetreBureau::kMarge, Shared::Desktop::FenetreBureau::kMarge);
        _dialogue.setHauteurMaxRelative(0.9);
        _dialogue.carte()->setFond(QColor::fromRgba(Shared::Desktop::FenetreBureau::kFond));
        _dialogue.carte()->setRayons(16, 16);
    } else {
        _dialogue.setLargeurs(100'000, 100'000);
        _dialogue.setMargesFenetre(0, 0);
        _dialogue.setHauteurMaxRelative(1.0);
        _dialogue.carte()->setFond(Theme::couleur(Couleurs::fondPage));
        _dialogue.carte()->setRayons(0, 0);
    }
    updateGeometry();
    if (_dialogue.isVisible()) {
        QResizeEvent evenement(_dialogue.size(), _dialogue.size());
        QCoreApplication::sendEvent(&_dialogue, &evenement);
    }
    if (_watch)
        _watch->refresh();
}

QWidget *ProduitFormDialog::construireBureau()
{
    namespace Desktop = Shared::Desktop;
    auto *corps = new QWidget;
    auto *colonnes = new QHBoxLayout(corps);
    colonnes->setContentsMargins(0, 0, 0, 0);
    colonnes->setSpacing(20);
    colonnes->addWidget(_gauche, 1, Qt::AlignTop);
    if (complet())
        colonnes->addWidget(_droite, 1, Qt::AlignTop);

    QList<QWidget *> actions;
    if (creation() && !(_options.codeBarre && !_options.codeBarre->trimmed().isEmpty()) && _options.type != TypeProduit::telephone) {
        _encoreBureau = new Desktop::BoutonFenetre({.libelle = u"Ajouter et en créer un autre"_s,
                                                    .onPressed = [this] { lancer(soumettre(true)); }});
        _encoreBureau->setObjectName(u"encoreUn"_s);
        actions.append(_encoreBureau);
    }
    const QString libelle = !creation() ? u"Enregistrer"_s
                            : _options.type == TypeProduit::telephone ? u"Ajouter le téléphone"_s
                                                                      : u"Ajouter le produit"_s;
    _principalBureau = new Desktop::BoutonFenetre({.libelle = libelle, .onPressed = [this] { lancer(soumettre(false)); },
                                                   .principal = true});
    _principalBureau->setObjectName(u"principal"_s);
    actions.append(_principalBureau);
    QList<QWidget *> tete;
    if (!creation()) {
        _supprimer = boutonIcone(Shared::Icones::supprimer, u"Supprimer le produit"_s, u"supprimer"_s);
        connect(_supprimer, &QToolButton::clicked, this, [this] { lancer(supprimer()); });
        tete.append(_supprimer);
    }
    auto *fenetre = new Desktop::FenetreBureau({.titre = titre(), .contenu = corps, .actions = actions, .actionsTitre = tete,
                                                .largeur = qreal(complet() ? 1040 : 560),
                                                .onFermer = [this] { fermer(); }});
    _fermer = fenetre->boutonFermer();
    return fenetre;
}

QWidget *ProduitFormDialog::construireTelephone()
{
    auto *page = new QWidget;
    page->setObjectName(u"pageFormulaire"_s);
    auto *colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    auto *barre = new QWidget;
    barre->setObjectName(u"barreHaut"_s);
    barre->setFixedHeight(56);
    auto *ligne = new QHBoxLayout(barre);
    ligne->setContentsMargins(4, 0, 4, 0);
    _fermer = boutonIcone(Shared::Icones::fermer, u"Fermer"_s, u"fermer"_s);
    connect(_fermer, &QToolButton::clicked, this, [this] { fermer(); });
    ligne->addWidget(_fermer);
    auto *t = new QLabel(titre());
    t->setObjectName(u"titre"_s);
    Theme::appliquerStyle(t, Theme::Styles::titleLarge());
    ligne->addWidget(t, 1);
    if (!creation()) {
        _supprimer = boutonIcone(Shared::Icones::supprimer, u"Supprimer le produit"_s, u"supprimer"_s);
        connect(_supprimer, &QToolButton::clicked, this, [this] { lancer(supprimer()); });
        ligne->addWidget(_supprimer);
    }
    colonne->addWidget(barre);

    auto *defilement = new QScrollArea;
    defilement->setObjectName(u"corps"_s);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto *contenu = new QWidget;
    auto *corps = new QVBoxLayout(contenu);
    corps->setContentsMargins(16, 8, 16, 16);
    corps->setSpacing(16);
    corps->addWidget(_gauche);
    if (complet()) {
        auto *place = new QWidget;
        place->setObjectName(u"placePlusOptions"_s);
        auto *l = new QVBoxLayout(place);
        l->setContentsMargins(0, 0, 0, 0);
        _plusOptionsBarre = place;
        corps->addWidget(place);
        corps->addWidget(_droite);
    }
    corps->addStretch(1);
    defilement->setWidget(contenu);
    colonne->addWidget(defilement, 1);

    auto *bas = new QWidget;
    bas->setObjectName(u"barreBas"_s);
    auto *boutons = new QVBoxLayout(bas);
    boutons->setContentsMargins(16, 8, 16, 12);
    boutons->setSpacing(8);
    const QString libelle = !creation() ? u"Enregistrer"_s
                            : _options.type == TypeProduit::telephone ? u"Ajouter le téléphone"_s
                                                                      : u"Ajouter le produit"_s;
    _principalTelephone = new Shared::AppButton(libelle, [this] { lancer(soumettre(false)); });
    _principalTelephone->setObjectName(u"principal"_s);
    _principalTelephone->setFullWidth(true);
    boutons->addWidget(_principalTelephone);
    if (creation() && !(_options.codeBarre && !_options.codeBarre->trimmed().isEmpty()) && _options.type != TypeProduit::telephone) {
        _encoreTelephone = new Shared::AppButton(u"Ajouter et en créer un autre"_s, [this] { lancer(soumettre(true)); },
                                                 Shared::AppButtonVariant::outlined);
        _encoreTelephone->setObjectName(u"encoreUn"_s);
        _encoreTelephone->setFullWidth(true);
        boutons->addWidget(_encoreTelephone);
    }
    colonne->addWidget(bas);
    return page;
}

// ---- Refresh ----

void ProduitFormDialog::rafraichir()
{
    const auto &activite = (*_watch)(Activite::activiteActiveProvider);
    const bool restaurant = estRestaurant(activite);
    const bool telephone = _options.type == TypeProduit::telephone;
    const QList<Catalogue::Tarif> tarifs = _options.type == TypeProduit::plat || restaurant ? QList<Catalogue::Tarif>()
                                                                                          : Catalogue::tarifsProposes(activite);
    const bool detail = detailApplique();
    const QString haut = nomHaut();
    const bool enCours = occupe();

    _champVente->setLibelle(detail ? u"Prix de vente (1 "_s + haut + u')' : u"Prix de vente"_s);
    _champStock->setVisible(creation() && _suiviStock && !_gereParSerie);
    _champStock->setLibelle(detail ? u"Quantité ("_s + Core::pluriel(haut, 2) + u')' : u"Quantité"_s);

    if (tarifs.size() >= 2 && !_champsTarifs) {
        _champsTarifs = new ChampsPrixTarifs(_tarifs, tarifs, std::nullopt, QString());
        _placeTarifs->layout()->addWidget(_champsTarifs);
    }
    _placeTarifs->setVisible(tarifs.size() >= 2);
    if (_champsTarifs)
        _champsTarifs->setQuantite(detail ? std::optional(u"1 "_s + haut) : std::nullopt);

    _noteImei->setVisible(creation() && telephone);

    if (!creation() && _suiviStock) {
        const Catalogue::IndexProduits index = (*_watch)(Catalogue::indexProduitsProvider);
        const Local::LocalProduit *vivant = index.trouver(_options.produit->id);
        const Local::LocalProduit &produit = vivant ? *vivant : *_options.produit;
        const auto &conditionnements = (*_watch)(Catalogue::conditionnementsProvider);
        std::vector<Catalogue::NiveauVente> niveaux;
        if (conditionnements.hasValue())
            niveaux = Catalogue::niveauxDeVente(produit, conditionnements.valueOrNull()->value(produit.id));
        rafraichirQuantite(Catalogue::stockLisible(produit.stockActuel, niveaux, produit.unite));
    } else {
        rafraichirQuantite(QString());
    }

    _placeDetail->setVisible(_suiviStock && !_gereParSerie && !restaurant);
    rafraichirRayon();

    const bool imei = !creation() && _options.produit->gereParSerie && _gereParSerie;
    if (imei && !_sectionSerie) {
        _sectionSerie = new SerieUnitsSection(_container, _options.produit->id);
        _sectionSerie->setScanner(_services.scanner);
        _sectionSerie->masquerTitre(); // the section's caption names the phones already
        _sectionImei->ajouter(_sectionSerie);
    }
    _sectionImei->setVisible(imei);

    // Secondary sections.
    _champAchat->setLibelle(detail ? u"Prix d'achat (1 "_s + haut + u')' : u"Prix d'achat"_s);
    _marge->afficher(lireNombre(_achat.text()).value_or(0), lireNombre(_vente.text()).value_or(0));
    const bool sansCode = _codeBarre.text().trimmed().isEmpty();
    _champCode->setLibelle(detail ? u"Code-barres du "_s + haut : u"Code-barres"_s);
    if (auto *aide = _champCode->findChild<QLabel *>(u"aide"_s))
        aide->setVisible(_codeBarre.text().isEmpty());
    _etiquettes->setVisible(!sansCode);
    _creerCode->setVisible(sansCode);
    _etiquettes->setEnabled(!enCours);
    _creerCode->setEnabled(!enCours);
    _champAlerte->setVisible(_suiviStock);
    _champAlerte->setLibelle(detail ? u"Me prévenir quand il reste ("_s + Core::pluriel(Core::enMinuscule(nomUnite()), 2) + u')'
                                    : u"Me prévenir quand il en reste"_s);
    _sectionStock->setVisible(restaurant || !_suiviStock);
    {
        const QSignalBlocker bloque(_interrupteurStock);
        _interrupteurStock->setChecked(_suiviStock);
    }
    _interrupteurStock->setEnabled(!_gereParSerie);
    _sectionTelephones->setVisible(imeiPropose());
    {
        const QSignalBlocker bloque(_interrupteurSerie);
        _interrupteurSerie->setChecked(_gereParSerie);
    }
    const bool simple = creation() && !(_options.codeBarre && !_options.codeBarre->trimmed().isEmpty());
    _sectionTailles->setVisible(simple && !_options.type && activite.a(Fonction::taillesCouleurs));
    _taillesCouleurs->setEnabled(!enCours);

    const int clePlus = (_plusOptions ? 1 : 0) + (imeiPropose() ? 2 : 0);
    if (_plusOptionsBarre && (clePlus != _clePlusOptions || _plusOptionsBarre->layout()->count() == 0)) {
        _clePlusOptions = clePlus;
        auto *layout = _plusOptionsBarre->layout();
        while (QLayoutItem *item = layout->takeAt(0)) {
            if (QWidget *w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        auto *barre = new BoutonPlusOptions(_plusOptions, imeiPropose(), [this] { basculerOptions(); });
        layout->addWidget(barre);
    }
    if (_plusOptionsBarre)
        _droite->setVisible(_plusOptions);

    // Buttons.
    if (_principalBureau) {
        _principalBureau->setEnCours(_enCours);
        _principalBureau->setEnabled(!enCours);
    }
    if (_principalTelephone) {
        _principalTelephone->setLoading(_enCours);
        _principalTelephone->setEnabled(!enCours);
    }
    if (QPushButton *encore = boutonEncore())
        encore->setEnabled(!enCours);
    if (_supprimer) {
        _supprimer->setEnabled(!enCours);
        _supprimer->setText(QString(QChar(_suppressionEnCours ? Shared::Icones::attente : Shared::Icones::supprimer)));
    }
    if (_fermer)
        _fermer->setEnabled(!enCours);
    if (auto *fenetre = qobject_cast<Shared::Desktop::FenetreBureau *>(_cadre))
        fenetre->setFermable(!enCours);
}

void ProduitFormDialog::rafraichirQuantite(const QString &lisible)
{
    const QString cle = lisible.isEmpty() ? QString() : lisible + (_gereParSerie ? u"|s"_s : u"|"_s) + (occupe() ? u"o"_s : u""_s);
    if (cle == _quantiteAffichee)
        return;
    _quantiteAffichee = cle;
    QLayout *place = _placeQuantite->layout();
    while (QLayoutItem *item = place->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    _placeQuantite->setVisible(!lisible.isEmpty());
    if (lisible.isEmpty())
        return;
    std::function<void()> ajouter;
    if (!occupe())
        ajouter = [this] {
            if (!_options.produit)
                return;
            auto ouvrir = _services.mouvement;
            Async::connect(ouvrir(this, _container, *_options.produit, u"ENTREE"_s), this, [](bool) {});
        };
    place->addWidget(new InfoQuantite(lisible, _gereParSerie, std::move(ajouter)));
}

void ProduitFormDialog::rafraichirRayon()
{
    const auto &categories = (*_watch)(Catalogue::categoriesProvider);
    const bool charge = categories.hasValue();
    _chargementRayons->setVisible(!charge && !categories.hasError());
    _erreurRayons->setVisible(!charge && categories.hasError());
    _rayon->setVisible(charge);
    if (charge)
        _rayon->setCategories(enCategories(*categories.valueOrNull()));
    _rayon->setSelection(_categorieId);
}

// ---- Simple reactions ----

void ProduitFormDialog::choisirCategorie(const std::optional<QString> &id)
{
    _categorieId = id;
    _watch->refresh();
}

void ProduitFormDialog::choisirPhoto(const QByteArray &octets)
{
    _photo = octets;
    _photoRetiree = false;
    _photoChamp->setImage(_options.produit ? _options.produit->imageUrl : std::nullopt, _photo);
}

void ProduitFormDialog::retirerPhoto()
{
    _photo.reset();
    _photoRetiree = true;
    _photoChamp->setImage(std::nullopt, std::nullopt);
}

void ProduitFormDialog::basculerOptions()
{
    _plusOptions = !_plusOptions;
    _watch->refresh();
}

void ProduitFormDialog::fermerAvec(bool resultat)
{
    if (resultat)
        _dialogue.fermerAvec(true);
    else
        _dialogue.reject();
}

void ProduitFormDialog::fermer()
{
    if (occupe())
        return;
    fermerAvec(_nbAjoutes >= 1);
}

QCoro::Task<void> ProduitFormDialog::scannerCode()
{
    const Async::StopToken stop = _lifetime.token();
    auto lecture = _services.scanner(this, u"Scanner le code du produit"_s);
    const std::optional<QString> code = co_await std::move(lecture);
    if (stop.stopRequested() || !code)
        co_return;
    _codeBarre.setText(*code);
    _codeCree = false;
    _watch->refresh();
}

void ProduitFormDialog::allumerDetail(bool actif)
{
    const std::optional<Local::LocalProduit> &p = _options.produit;
    if (!actif && _detail.dejaAuDetail() && p) {
        const auto &niveaux = _detail.niveaux();
        if (!niveaux.empty()) {
            const NiveauSaisi &unite = *niveaux.back();
            _vente.setText(unite.prix->text());
            _tarifs.grossiste->setText(unite.tarifs.grossiste->text());
            _tarifs.revendeur->setText(unite.tarifs.revendeur->text());
        } else {
            _vente.setText(montantEntier(p->prixVenteSuggere));
            _tarifs.remplir(p->prixGrossiste, p->prixRevendeur);
        }
        _achat.setText(montantEntier(p->prixAchatMoyen));
        _achatInitial = _achat.text();
        _codeBarre.setText(p->codeBarre.value_or(QString()));
    }
    _detail.allumer(actif);
}

void ProduitFormDialog::stockDejaEnUnites()
{
    const auto &niveaux = _detail.niveaux();
    if (!niveaux.empty()) {
        NiveauSaisi &unite = *niveaux.back();
        if (unite.prix->text().trimmed().isEmpty())
            unite.prix->setText(_vente.text());
        if (unite.tarifs.grossiste->text().trimmed().isEmpty() && unite.tarifs.revendeur->text().trimmed().isEmpty()) {
            unite.tarifs.grossiste->setText(_tarifs.grossiste->text());
            unite.tarifs.revendeur->setText(_tarifs.revendeur->text());
        }
    }
    _vente.setText(QString());
    _tarifs.vider();
}

QCoro::Task<void> ProduitFormDialog::chargerEmballages()
{
    const Async::StopToken stop = _lifetime.token();
    auto base = _container.read(Local::appDatabaseProvider);
    auto lecture = base->getConditionnementsDuProduit(_options.produit->id);
    const std::vector<Local::LocalConditionnement> conditionnements = co_await std::move(lecture);
    if (stop.stopRequested())
        co_return;
    const Local::LocalProduit &p = *_options.produit;
    const std::optional<Local::LocalConditionnement> haut = _detail.charger(p, conditionnements);
    if (haut) {
        _vente.setText(montantEntier(haut->prixVente));
        _tarifs.remplir(haut->prixGrossiste, haut->prixRevendeur);
        _achat.setText(montantEntier(p.prixAchatMoyen * double(haut->facteur)));
        _codeBarre.setText(haut->codeBarre.value_or(QString()));
        _achatInitial = _achat.text();
        construireSectionDetail();
    }
    _watch->refresh();
}

// ---- Submission ----

bool ProduitFormDialog::optionsInvalides() const
{
    const QString achat = _achat.text().trimmed();
    if (!achat.isEmpty() && lireNombre(achat).value_or(-1) < 0)
        return true;
    return verifierEntier(_alerte.text(), false).has_value();
}

bool ProduitFormDialog::valider()
{
    bool ok = _champNom->valider();
    ok = _champVente->valider() && ok;
    if (!_champStock->isHidden())
        ok = _champStock->valider() && ok;
    if (_champsTarifs && !_placeTarifs->isHidden())
        ok = _champsTarifs->valider() && ok;
    if (!_placeDetail->isHidden() && _detail.actif())
        ok = _sectionDetail->valider() && ok;
    if (complet()) {
        ok = _champAchat->valider() && ok;
        if (_suiviStock)
            ok = _champAlerte->valider() && ok;
    }
    return ok;
}

QCoro::Task<void> ProduitFormDialog::soumettre(bool encoreUn)
{
    if (occupe())
        co_return;
    const Async::StopToken stop = _lifetime.token();
    if (!valider()) {
        if (!_plusOptions && optionsInvalides()) {
            _plusOptions = true;
            _watch->refresh();
        }
        co_return;
    }
    if (detailApplique() && (!_detail.facteurs() || _detail.nomsEnDouble())) {
        Shared::AppSnackbar::error(this, kDetailInvalide);
        co_return;
    }
    _enCours = true;
    _watch->refresh();

    SaisieProduit saisie;
    saisie.nom = _nom.text();
    saisie.achat = _achat.text();
    saisie.vente = _vente.text();
    saisie.prixGrossiste = _tarifs.prixGrossiste();
    saisie.prixRevendeur = _tarifs.prixRevendeur();
    saisie.stock = _stock.text();
    saisie.alerte = _alerte.text();
    saisie.codeBarre = _codeBarre.text();
    saisie.gereParSerie = _gereParSerie;
    saisie.suiviStock = _suiviStock;
    saisie.categorieId = _categorieId;
    saisie.achatInitial = _achatInitial;
    saisie.alerteInitial = _alerteInitial;
    const std::shared_ptr<Core::UuidSource> uuids = _container.read(Core::uuidSourceProvider);
    const ValeursEnvoi valeurs = valeursEnvoi(saisie, _options.produit, _detail, *uuids);
    const QString code = _codeBarre.text().trimmed();
    const bool detail = valeurs.detail;
    const QString venteTapee = _vente.text();
    const QString stockTape = _stock.text();

    State::ProviderContainer &container = _container;
    QPointer<QWidget> racine = _fenetre;
    ServicesFormulaire services = _services;
    // The waits run in the try; what follows a success runs after it, so that no return leaves
    // the coroutine from inside the try block.
    std::optional<QString> erreur;
    std::optional<QString> id;
    bool photoSautee = false;
    try {
        std::optional<QString> imageUrl;
        if (!_photo) {
            if (_options.produit && !_photoRetiree)
                imageUrl = _options.produit->imageUrl;
        } else {
            auto api = container.read(Remote::imageUploadApiProvider);
            auto envoi = Core::guardDio(api->uploadImage(*_photo, QString::fromLatin1(Remote::ImageUploadApi::kProduits)));
            std::exception_ptr echec;
            try {
                const QString adresse = co_await std::move(envoi);
                imageUrl = adresse;
            } catch (...) {
                echec = std::current_exception();
            }
            if (echec && (!creation() || !echecReseau(echec)))
                std::rethrow_exception(echec);
            photoSautee = bool(echec);
        }
        auto &produits = container.read(Catalogue::produitsCrudProvider.notifier());
        if (stop.stopRequested()) {
        } else if (creation()) {
            const Catalogue::OptionsProduit options = optionsCreation(valeurs, saisie, imageUrl);
            auto ecriture = produits.createProduit(valeurs.nom, valeurs.stock, valeurs.alerte, valeurs.prixAchat.value_or(0),
                                                   valeurs.prixVente, options);
            const QString cree = co_await std::move(ecriture);
            id = cree;
        } else {
            const Catalogue::ModificationProduit changement = modification(valeurs, saisie, *_options.produit, imageUrl);
            auto ecriture = produits.updateProduit(changement);
            co_await std::move(ecriture);
        }
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        erreur = Core::messageErreur(std::current_exception());
    }
    if (stop.stopRequested())
        co_return;
    if (erreur) {
        _enCours = false;
        _watch->refresh();
        Shared::AppSnackbar::error(this, *erreur);
        co_return;
    }
    if (!creation()) {
        fermerAvec(true);
        co_return;
    }
    const bool fini = _suiviStock && !_gereParSerie && valeurs.stock < 1;
    if (encoreUn) {
        _enCours = false;
        preparerSuivant(valeurs.nom, fini, photoSautee);
        co_return;
    }
    if (_gereParSerie) {
        auto imei = ouvrirImei(*id, photoSautee);
        co_await std::move(imei);
        co_return;
    }
    if (_codeCree && !code.isEmpty()) {
        qint64 quantite = 0;
        double prix = 0;
        if (detail) {
            prix = lireNombre(venteTapee).value_or(0);
            quantite = std::clamp<qint64>(entier(stockTape).value_or(1), 1, 1'048'576);
        } else {
            prix = valeurs.prixVente;
            quantite = std::max<qint64>(valeurs.stock, 1);
        }
        const QString nom = valeurs.nom;
        fermerAvec(true);
        if (!racine)
            co_return;
        Shared::AppSnackbar::success(racine, u"Produit ajouté."_s);
        auto feuille = services.etiquettes(racine, container, code, nom, quantite, prix);
        co_await std::move(feuille);
        co_return;
    }
    if (photoSautee && racine) {
        Shared::AppSnackbar::info(racine, u"Produit ajouté sans la photo (pas d’internet) : ajoutez-la plus tard depuis sa fiche."_s);
    } else if (fini) {
        auto annonce = annoncerFini(*id);
        co_await std::move(annonce);
        if (stop.stopRequested())
            co_return;
    }
    fermerAvec(true);
}

void ProduitFormDialog::preparerSuivant(const QString &nom, bool fini, bool photoSautee)
{
    ++_nbAjoutes;
    _nom.setText(QString());
    _vente.setText(QString());
    _tarifs.vider();
    _achat.setText(QString());
    _stock.setText(QString());
    _codeBarre.setText(QString());
    _codeCree = false;
    _alerte.setText(u"5"_s);
    _photo.reset();
    _photoRetiree = false;
    _photoChamp->setImage(std::nullopt, std::nullopt);
    for (ChampSaisi *c : {_champNom, _champVente, _champStock, _champAchat, _champCode, _champAlerte})
        if (auto *e = c->findChild<QLabel *>(u"erreur"_s))
            e->hide();
    _watch->refresh();
    const QString suffixe = photoSautee ? u" Photo non envoyée (pas d’internet)."_s
                            : fini      ? u" Il est marqué « Fini »."_s
                                        : QString();
    Shared::AppSnackbar::success(this, u"« "_s + nom + u" » ajouté."_s + suffixe + u" Mettez le suivant."_s);
    _champNom->champ()->setFocus();
}

QCoro::Task<void> ProduitFormDialog::ouvrirImei(QString id, bool photoSautee)
{
    const Async::StopToken stop = _lifetime.token();
    State::ProviderContainer &container = _container;
    QPointer<QWidget> racine = _fenetre;
    auto lecture = container.read(Catalogue::produitsCrudProvider.notifier()).produitLocal(id);
    const std::optional<Local::LocalProduit> ligne = co_await std::move(lecture);
    if (stop.stopRequested())
        co_return;
    fermerAvec(true);
    if (!ligne || !racine)
        co_return;
    Shared::AppSnackbar::success(racine, photoSautee ? u"Téléphone ajouté sans la photo (pas d’internet). Ajoutez maintenant l’IMEI "
                                                       "de chaque appareil."_s
                                                     : u"Téléphone ajouté. Ajoutez maintenant l’IMEI de chaque appareil."_s);
    OptionsFormulaireProduit suite;
    suite.produit = ligne;
    const OuvreurFormulaireProduit ouvrir = container.read(produitFormProvider);
    Async::connect(ouvrir(racine, container, std::move(suite)), racine, [](bool) {});
}

QCoro::Task<void> ProduitFormDialog::annoncerFini(QString id)
{
    const Async::StopToken stop = _lifetime.token();
    State::ProviderContainer &container = _container;
    QPointer<QWidget> racine = _fenetre;
    auto lecture = container.read(Catalogue::produitsCrudProvider.notifier()).produitLocal(id);
    const std::optional<Local::LocalProduit> ligne = co_await std::move(lecture);
    if (stop.stopRequested())
        co_return;
    const QString texte = u"Produit ajouté. Il est marqué « Fini » : ajoutez une quantité pour le vendre."_s;
    if (!racine)
        co_return;
    if (!ligne) {
        Shared::AppSnackbar::info(racine, texte);
        co_return;
    }
    auto mouvement = _services.mouvement;
    const Local::LocalProduit produit = *ligne;
    Shared::AppSnackbar::avecAction(racine, texte, u"Ajouter une quantité"_s, Shared::Icones::ajouter, [racine, &container, mouvement, produit] {
        if (racine)
            Async::connect(mouvement(racine, container, produit, u"ENTREE"_s), racine, [](bool) {});
    });
}

// ---- Other commands ----

QCoro::Task<void> ProduitFormDialog::supprimer()
{
    if (occupe() || !_options.produit)
        co_return;
    const Async::StopToken stop = _lifetime.token();
    Shared::OptionsConfirmation options;
    options.danger = true;
    options.message = u"Un produit déjà vendu ne peut pas être supprimé : ses ventes restent dans l'historique."_s;
    const QString question = u"Supprimer "_s + _options.produit->nom + u" ?"_s;
    auto confirmation = _services.confirmer(this, u"Supprimer le produit"_s, question, options);
    const bool oui = co_await std::move(confirmation);
    if (!oui || stop.stopRequested())
        co_return;
    _suppressionEnCours = true;
    _watch->refresh();
    State::ProviderContainer &container = _container;
    QPointer<QWidget> racine = _fenetre;
    std::optional<QString> erreur;
    try {
        auto suppression = container.read(Catalogue::produitsCrudProvider.notifier()).deleteProduit(_options.produit->id);
        co_await std::move(suppression);
        container.invalidate(Catalogue::stockProvider);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        erreur = messageSuppression(std::current_exception());
    }
    if (stop.stopRequested())
        co_return;
    _suppressionEnCours = false;
    if (erreur) {
        _watch->refresh();
        Shared::AppSnackbar::error(this, *erreur);
        co_return;
    }
    fermerAvec(true);
    if (racine)
        Shared::AppSnackbar::success(racine, u"Produit supprimé."_s);
}

QCoro::Task<void> ProduitFormDialog::creerCodeBarre()
{
    if (occupe())
        co_return;
    const Async::StopToken stop = _lifetime.token();
    auto lecture = _container.read(Local::appDatabaseProvider)->codesBarreConnus();
    const QSet<QString> codes = co_await std::move(lecture);
    if (stop.stopRequested())
        co_return;
    _codeBarre.setText(Shared::Impression::genererCodeInterne(codes));
    _codeCree = true;
    _watch->refresh();
}

QCoro::Task<void> ProduitFormDialog::imprimerEtiquettes()
{
    if (occupe())
        co_return;
    const QString code = _codeBarre.text().trimmed();
    const QString nom = _nom.text().trimmed().isEmpty() ? u"Produit"_s : _nom.text().trimmed();
    const qint64 quantite = _options.produit ? _options.produit->stockActuel : entier(_stock.text()).value_or(1);
    const double prix = lireNombre(_vente.text()).value_or(0);
    auto feuille = _services.etiquettes(this, _container, code, nom, quantite, prix);
    co_await std::move(feuille);
}

QCoro::Task<void> ProduitFormDialog::changerSuiviSerie(bool actif)
{
    const Async::StopToken stop = _lifetime.token();
    const std::optional<Local::LocalProduit> &p = _options.produit;
    if (actif && p && !p->gereParSerie && p->stockActuel > 0) {
        Shared::OptionsConfirmation options;
        options.message = u"La quantité ("_s + QString::number(p->stockActuel) +
                          u") sera remplacée par le nombre d'IMEI enregistrés. Ajoutez ensuite le numéro de chaque appareil "
                          "en boutique."_s;
        auto confirmation = _services.confirmer(this, u"Suivre par IMEI"_s, u"Suivre ce produit par IMEI ?"_s, options);
        const bool oui = co_await std::move(confirmation);
        if (stop.stopRequested())
            co_return;
        if (!oui) {
            _watch->refresh();
            co_return;
        }
    }
    _gereParSerie = actif;
    _watch->refresh();
}

void ProduitFormDialog::ouvrirTaillesCouleurs()
{
    if (occupe())
        return;
    const QString nom = _nom.text().trimmed();
    const std::optional<QString> categorie = _categorieId;
    QPointer<QWidget> racine = _fenetre;
    auto ouvrir = _services.taillesCouleurs;
    fermerAvec(_nbAjoutes >= 1);
    if (racine && ouvrir)
        ouvrir(racine, nom.isEmpty() ? std::nullopt : std::optional(nom), categorie);
}

// ---- Opening ----

QCoro::Task<bool> ouvrirProduitForm(QWidget *contexte, State::ProviderContainer &container, OptionsFormulaireProduit options)
{
    auto ajoutes = std::make_shared<int>(0);
    Shared::OptionsDialogue reglages;
    reglages.barrierDismissible = false;
    Shared::ConstructeurContenu constructeur = [&container, options, ajoutes](Shared::Dialogue &d) -> QWidget * {
        auto *formulaire = new ProduitFormDialog(container, d, options);
        QObject::connect(&d, &QDialog::finished, formulaire, [formulaire, ajoutes] { *ajoutes = formulaire->nbAjoutes(); });
        return formulaire;
    };
    auto dialogue = Shared::afficherDialogue(contexte, std::move(constructeur), reglages);
    const std::optional<QVariant> resultat = co_await std::move(dialogue);
    co_return (resultat && resultat->toBool()) || *ajoutes >= 1;
}

} // namespace Kovalu::Stock

#include "moc_produit_form_dialog.cpp"
