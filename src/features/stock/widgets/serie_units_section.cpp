/*
 * Shows the serial units of one product and lets the user add, scan or delete them. The
 * constructor lays out the header, the entry line and an empty slot; refresh() fills that slot
 * from unitesByProduitProvider and runs again through the watcher's callback. ajouter() and
 * supprimer() go through the notifier of produitUnitesCrudProvider and never touch the list
 * themselves, while scanner() puts its result in the entry and hands over to ajouter(). These
 * three are coroutines that may resume after the widget is gone, so each takes a stop token first
 * and tests it before using a member again.
 */
#include "features/stock/widgets/serie_units_section.h"

#include "core/errors/server_error.h"
#include "features/stock/produit_unites.h"
#include "framework/ui/watcher.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/icone.h"
#include "shared/scanner/barcode_scanner_screen.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

namespace {

using Theme::Couleurs::encreLegere;

// The refusal's own lines, an application failure's message, else the shared wording.
QString messageUnite(std::exception_ptr erreur)
{
    try {
        // Rethrowing is how the stored exception's type becomes readable. The pointer must not be
        // null, since rethrowing a null one is undefined; both callers test it first.
        std::rethrow_exception(erreur);
    } catch (const Core::AppException &e) {
        return e.message();
    } catch (...) {
        return Core::messageErreur(std::current_exception());
    }
}

} // namespace

SerieUnitsSection::SerieUnitsSection(State::ProviderContainer &container, QString produitId, QWidget *parent)
    : QWidget(parent), _container(container), _produitId(std::move(produitId)), _entree(new QLineEdit),
      _ajouter(new Shared::AppButton(u"Ajouter"_s)), _etat(new QVBoxLayout), _scanner(Shared::Scanner::openBarcodeScanner),
      _watch(std::make_unique<Ui::Watcher>(this, container, [this] { refresh(); }))
{
    setObjectName(u"SerieUnitsSection"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(8);
    // Icon and caption share one widget so that masquerTitre() hides both at once and leaves the
    // rest of the header in place.
    _titre = new QWidget;
    _titre->setObjectName(u"titreImei"_s);
    auto *entete = new QHBoxLayout;
    auto *titre = new QHBoxLayout(_titre);
    titre->setContentsMargins(0, 0, 0, 0);
    titre->addWidget(new Shared::Icone(Shared::Icones::portable, 18, Theme::couleur(Theme::Couleurs::vert)));
    auto *texteTitre = new QLabel(u"Les téléphones de ce modèle (IMEI)"_s);
    Theme::appliquerStyle(texteTitre, Theme::Styles::bodyMedium().avecPoids(700));
    titre->addWidget(texteTitre, 1);
    entete->addWidget(_titre);
    entete->addStretch(1); // keeps the scan button at the end, title shown or not
    auto *scan = new QToolButton;
    scan->setObjectName(u"scannerImei"_s);
    scan->setToolTip(u"Scanner IMEI"_s);
    scan->setText(QString(QChar(Shared::Icones::scannerQr)));
    scan->setFont(Theme::iconFont(22));
    scan->setAutoRaise(true);
    // The lambda goes through scanner(), which reads _scanner at the click, so a function given to
    // setScanner() after construction is the one used.
    connect(scan, &QToolButton::clicked, this, [this] { scanner(); });
    entete->addWidget(scan);
    colonne->addLayout(entete);

    auto *ligne = new QHBoxLayout;
    _entree->setObjectName(u"entreeImei"_s);
    _entree->setPlaceholderText(u"Tapez ou scannez l’IMEI"_s);
    _entree->setMinimumHeight(40);
    connect(_entree, &QLineEdit::returnPressed, this, [this] { ajouter(); });
    ligne->addWidget(_entree, 1);
    _ajouter->setObjectName(u"ajouterImei"_s);
    _ajouter->setCompact(true);
    _ajouter->setAction([this] { ajouter(); });
    ligne->addWidget(_ajouter);
    colonne->addLayout(ligne);
    colonne->addLayout(_etat);
    refresh();
}

SerieUnitsSection::~SerieUnitsSection() = default;

void SerieUnitsSection::masquerTitre()
{
    _titre->hide();
}

// Rebuilds the whole status block on each call. The entry line lies outside it, so a number being
// typed keeps its text and focus when the list changes.
void SerieUnitsSection::refresh()
{
    // The old block is hidden at once, so it takes no room beside the new one, but deleted later:
    // a delete button inside it may still be handling its own click when this runs.
    if (_contenuEtat) {
        _contenuEtat->hide();
        _contenuEtat->deleteLater();
    }
    // Read through the watcher rather than the container, as it is the watcher that calls
    // refresh() again when this product's units change.
    const auto &unites = (*_watch)(unitesByProduitProvider(_produitId));
    auto *bloc = new QWidget;
    auto *colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(4);
    auto petit = [](const QString &texte, QRgb couleur, const QString &nom) {
        auto *l = new QLabel(texte);
        l->setObjectName(nom);
        l->setWordWrap(true);
        Theme::appliquerStyle(l, Theme::Styles::bodySmall().avecCouleur(couleur));
        return l;
    };
    // The error is tested before the value, so a state carrying both would show the message and
    // not the list.
    if (unites.hasError()) {
        colonne->addWidget(petit(u"Les IMEI ne s’affichent pas. "_s + Core::messageErreur(unites.error()),
                                 Theme::Couleurs::erreur, u"erreurImei"_s));
    } else if (!unites.hasValue()) {
        auto *barre = new QProgressBar;
        // A range of 0 to 0 turns the bar into Qt's busy indicator, as there is no progress to
        // measure.
        barre->setRange(0, 0);
        barre->setMaximumHeight(3);
        barre->setTextVisible(false);
        colonne->addWidget(barre);
    } else if (unites.valueOrNull()->empty()) {
        colonne->addWidget(petit(u"Aucun IMEI enregistré"_s, encreLegere, u"aucunImei"_s));
    } else {
        const auto &liste = *unites.valueOrNull();
        // With three units DISPONIBLE and one VENDU the line reads "3 en boutique • 1 vendu(s)".
        const auto disponibles = std::count_if(liste.begin(), liste.end(), [](const auto &u) { return u.statut == u"DISPONIBLE"_s; });
        const auto vendus = std::count_if(liste.begin(), liste.end(), [](const auto &u) { return u.statut == u"VENDU"_s; });
        colonne->addWidget(petit(QString::number(disponibles) + u" en boutique • "_s + QString::number(vendus) + u" vendu(s)"_s,
                                 Theme::Couleurs::encreDouce, u"compteImei"_s));
        auto *defilement = new QScrollArea;
        // Beyond 140 pixels the list scrolls instead of stretching the form.
        defilement->setMaximumHeight(140);
        defilement->setWidgetResizable(true);
        defilement->setFrameShape(QFrame::NoFrame);
        auto *contenu = new QWidget;
        auto *lignes = new QVBoxLayout(contenu);
        lignes->setContentsMargins(0, 0, 0, 0);
        lignes->setSpacing(2);
        for (const Local::LocalProduitUnite &u : liste) {
            const bool vendu = u.statut == u"VENDU"_s;
            auto *rangee = new QWidget;
            rangee->setObjectName(u"unite-"_s + u.id);
            auto *r = new QHBoxLayout(rangee);
            r->setContentsMargins(0, 2, 0, 2);
            auto *textes = new QVBoxLayout;
            textes->setSpacing(0);
            auto *numero = new QLabel(u.numeroSerie);
            Theme::appliquerStyle(numero, Theme::Styles::bodyMedium().avecCouleur(vendu ? encreLegere : Theme::Couleurs::encre));
            textes->addWidget(numero);
            textes->addWidget(petit(vendu ? u"Vendu"_s : u"En boutique"_s, vendu ? Theme::Couleurs::erreur : Theme::Couleurs::vert,
                                    u"statut"_s));
            r->addLayout(textes, 1);
            // A sold unit gets no delete button, so supprimer() can't be started from its row.
            if (!vendu) {
                auto *suppr = new QToolButton;
                suppr->setObjectName(u"supprimer"_s);
                suppr->setToolTip(u"Supprimer ce numéro"_s);
                suppr->setText(QString(QChar(Shared::Icones::supprimer)));
                suppr->setFont(Theme::iconFont(20));
                suppr->setAutoRaise(true);
                // The id is copied because the click comes long after this loop, when u and the
                // list it refers to may be gone.
                const QString id = u.id;
                connect(suppr, &QToolButton::clicked, this, [this, id] { supprimer(id); });
                r->addWidget(suppr);
            }
            lignes->addWidget(rangee);
        }
        defilement->setWidget(contenu);
        colonne->addWidget(defilement);
    }
    _contenuEtat = bloc;
    _etat->addWidget(bloc);
}

// Reads the number from the entry, not from a parameter, so typing, the button and the scanner
// share one path. The entry is cleared only on success; after a failure the number stays there to
// be corrected.
QCoro::Task<void> SerieUnitsSection::ajouter()
{
    const QString numero = _entree->text().trimmed();
    if (numero.isEmpty())
        co_return;
    // Taken before the first suspension, while the widget surely exists. The token is a local of
    // the coroutine, so it can still be asked once this is no longer valid.
    const Async::StopToken stop = _lifetime.token();
    _occupe = true;
    _ajouter->setLoading(true);
    // This callback may be called after the coroutine has ended, so it carries its own copy of the
    // token and tests it before using this as the snackbar's parent.
    RefusImei surRefus = [this, stop](const ImeiRefuseException &e) {
        if (!stop.stopRequested())
            Shared::AppSnackbar::error(this, e.message());
    };
    // The exception is kept rather than shown in the handler, so that success and failure both
    // pass the stop test below before any widget is touched.
    std::exception_ptr erreur;
    try {
        auto tache = _container.read(produitUnitesCrudProvider.notifier()).ajouterUnite(numero, std::move(surRefus), _produitId);
        co_await std::move(tache);
    } catch (...) {
        erreur = std::current_exception();
    }
    if (stop.stopRequested())
        co_return;
    // Done before the error is looked at, so the button leaves its loading state on both outcomes.
    _occupe = false;
    _ajouter->setLoading(false);
    if (erreur) {
        Shared::AppSnackbar::error(this, messageUnite(erreur));
        co_return;
    }
    _entree->clear();
    Shared::AppSnackbar::success(this, u"IMEI ajouté"_s);
}

QCoro::Task<void> SerieUnitsSection::scanner()
{
    const Async::StopToken stop = _lifetime.token();
    auto tache = _scanner(this, u"Scanner IMEI"_s);
    const std::optional<QString> code = co_await std::move(tache);
    // No code and a blank code both end here without a message, and the entry keeps what was
    // typed. The token comes first because the widget may have gone while the scanner was open.
    if (stop.stopRequested() || !code || code->trimmed().isEmpty())
        co_return;
    // ajouter() takes its number from the entry, so the code has to be written there before the
    // call; it replaces any text typed earlier.
    _entree->setText(code->trimmed());
    auto ajout = ajouter();
    co_await std::move(ajout);
}

// The id is taken by value so that the coroutine owns it across its suspension. Success shows no
// message: the row changes only when the watcher triggers refresh().
QCoro::Task<void> SerieUnitsSection::supprimer(QString uniteId)
{
    const Async::StopToken stop = _lifetime.token();
    RefusImei surRefus = [this, stop](const ImeiRefuseException &e) {
        if (!stop.stopRequested())
            Shared::AppSnackbar::error(this, e.message());
    };
    std::exception_ptr erreur;
    try {
        auto tache = _container.read(produitUnitesCrudProvider.notifier()).supprimerUnite(uniteId, std::move(surRefus));
        co_await std::move(tache);
    } catch (...) {
        erreur = std::current_exception();
    }
    // The stop test comes first, since this may no longer exist by then.
    if (!stop.stopRequested() && erreur)
        Shared::AppSnackbar::error(this, messageUnite(erreur));
}

} // namespace Kovalu::Stock

#include "moc_serie_units_section.cpp"
