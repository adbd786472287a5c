/*
 * Lets the shop choose its loyalty programme and edit the numbers behind it, with an example that
 * follows the typing. The shop's settings arrive through the watcher and fill the fields once;
 * from then on the fields and _mode hold the truth, and majAffichage redraws the page from them
 * after each change. Saving checks the numbers of the chosen mode, then a coroutine sends them,
 * has the shop's settings reloaded and closes the page. The coroutine may outlive the page, so it
 * touches the widget only after checking its stop token.
 */
#include "features/tiers/fidelite/fidelite_screen.h"

#include "core/errors/app_exception.h"
#include "core/errors/server_error.h"
#include "core/utils/arrondi.h"
#include "features/auth/auth.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Tiers {

using namespace Theme::Couleurs;

namespace {

// One of these three values is held in _mode, tagged on each segment button and sent to the
// server, so they must match what the shop's settings store.
const QString kAucun = u"AUCUN"_s;
const QString kCarte = u"CARTE"_s;
const QString kPoints = u"POINTS"_s;

QString css(QRgb c)
{
    // QColor::name() gives #rrggbb without the alpha, so a translucent colour would come out
    // opaque in the style sheet.
    return QColor::fromRgba(c).name();
}

// Gives text without decimals, because the fields are meant for digits only.
QString entier(double valeur)
{
    return QString::number(static_cast<qint64>(Core::arrondiEntier(valeur)));
}

} // namespace

FideliteScreen::FideliteScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"FideliteScreen"_s);
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    auto *titre = new QLabel(u"Fidélité des clients"_s);
    titre->setObjectName(u"titreFidelite"_s);
    Theme::appliquerStyle(titre, Theme::Styles::headlineSmall());
    titre->setContentsMargins(16, 16, 16, 8);
    auto *entete = Shared::Desktop::titreAvecRetour(container, titre);
    racine->addWidget(entete);
    auto *defile = new QScrollArea;
    defile->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport. With the horizontal bar off, anything wider
    // would be out of reach, and the wrapped labels need that width to break their lines.
    defile->setWidgetResizable(true);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *cadre = new QWidget;
    auto *centre = new QHBoxLayout(cadre);
    centre->setContentsMargins(16, 0, 16, 24);
    auto *corps = new QWidget;
    corps->setMaximumWidth(960);
    centre->addWidget(corps);
    defile->setWidget(cadre);
    racine->addWidget(defile, 1);

    auto *pile = new QVBoxLayout(corps);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(14);
    auto *aide = new QLabel(u"Le cumul se fait seul quand vous choisissez le client à la caisse."_s);
    aide->setWordWrap(true);
    Theme::appliquerStyle(aide, Theme::Styles::bodyMedium().avecCouleur(encreDouce));
    pile->addWidget(aide);

    auto *selecteur = new QWidget;
    auto *ligne = new QHBoxLayout(selecteur);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(0);
    // Builds one segment of the mode selector. The corner style comes from the caller, since only
    // the outer ends of the row are rounded.
    const auto segment = [&](const QString &nom, const QString &libelle, const QString &mode, const char *rayons) {
        auto *b = new QPushButton(libelle);
        b->setObjectName(nom);
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(40);
        b->setFont(Theme::Styles::labelLarge().font());
        b->setStyleSheet(u"QPushButton { background: white; color: #2B1A0B; border: 1px solid #D8D4CC; padding: 0 16px; %1 }"
                         "QPushButton:checked { background: #DCEFD9; color: #0F3D1C; border-color: #0F3D1C; }"_s
                             .arg(QString::fromLatin1(rayons)));
        // majAffichage compares this tag with _mode to decide which segment is checked.
        b->setProperty("mode", mode);
        // A click toggles a checkable button by itself, so choisir sets all three again: clicking
        // the active segment leaves it checked. The clicked signal is not sent by setChecked, so
        // that redraw does not come back here. The mode is captured by value because the lambda
        // outlives the constructor.
        connect(b, &QPushButton::clicked, this, [this, mode] { choisir(mode); });
        _choix << b;
        ligne->addWidget(b, 1);
    };
    segment(u"modeAucun"_s, u"Aucun"_s, kAucun, "border-top-left-radius: 20px; border-bottom-left-radius: 20px;");
    // Dropping the left border avoids a double line where two segments meet.
    segment(u"modeCarte"_s, u"Carte"_s, kCarte, "border-left: none;");
    segment(u"modePoints"_s, u"Points"_s, kPoints, "border-left: none; border-top-right-radius: 20px; border-bottom-right-radius: 20px;");
    pile->addWidget(selecteur);

    // The starting texts equal the fallback numbers in enregistrer and stay until the shop's
    // settings replace them.
    _achats = champ(u"achats"_s, u"Nombre d'achats pour la récompense"_s, u"Entre 2 et 100 achats"_s, false, u"10"_s);
    _minimum = champ(u"minimum"_s, u"Achat minimum pour compter"_s, u"Au moins 100 F"_s, true, u"1000"_s);
    _recompense = champ(u"recompense"_s, u"Remise offerte"_s, u"Au plus la moitié des achats de la carte"_s, true, u"1000"_s);
    _tranche = champ(u"tranche"_s, u"1 point tous les"_s, u"Au moins 100 F"_s, true, u"1000"_s);
    _valeur = champ(u"valeur"_s, u"Valeur d'un point"_s, u"Au plus 10 % de la tranche"_s, true, u"10"_s);
    for (const Champ *c : {&_achats, &_minimum, &_recompense, &_tranche, &_valeur})
        pile->addWidget(c->bloc);

    auto *boite = new QFrame;
    boite->setObjectName(u"boiteExemple"_s);
    boite->setStyleSheet(u"#boiteExemple { background: %1; border-radius: 12px; }"_s.arg(css(vertPale)));
    auto *dansBoite = new QHBoxLayout(boite);
    dansBoite->setContentsMargins(14, 12, 14, 12);
    dansBoite->setSpacing(10);
    dansBoite->addWidget(new Shared::Icone(Shared::Icones::annonce, 20, QColor::fromRgba(vertFonce)), 0, Qt::AlignTop);
    _exemple = new QLabel;
    _exemple->setObjectName(u"exemple"_s);
    _exemple->setWordWrap(true);
    Theme::appliquerStyle(_exemple, Theme::Styles::bodyMedium().avecCouleur(vertFonce));
    dansBoite->addWidget(_exemple, 1);
    pile->addWidget(boite);

    _bouton = new Shared::AppButton(u"Enregistrer"_s, [this] { enregistrer(); });
    _bouton->setObjectName(u"enregistrerFidelite"_s);
    _bouton->setFullWidth(true);
    pile->addWidget(_bouton);
    _horsLigne = new QLabel(u"Connexion internet nécessaire pour ce réglage."_s);
    _horsLigne->setObjectName(u"horsLigne"_s);
    _horsLigne->setWordWrap(true);
    Theme::appliquerStyle(_horsLigne, Theme::Styles::bodySmall().avecCouleur(erreur));
    pile->addWidget(_horsLigne);
    pile->addStretch();
    // Must come after all the widgets are built, since it writes to the segments, the five blocks,
    // the example, the button and the offline label.
    majAffichage();
    _watch.refresh();
}

// Builds a label, an input and a help line in one block, so that majAffichage can show or hide
// them together. The input's object name is `nom`, the block's is the same with a "bloc_" prefix.
FideliteScreen::Champ FideliteScreen::champ(const QString &nom, const QString &libelle, const QString &aide, bool unite,
                                            const QString &texte)
{
    auto *bloc = new QWidget;
    bloc->setObjectName(u"bloc_"_s + nom);
    auto *pile = new QVBoxLayout(bloc);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(4);
    auto *titre = new QLabel(libelle);
    Theme::appliquerStyle(titre, Theme::Styles::labelLarge());
    pile->addWidget(titre);
    auto *ligne = new QHBoxLayout;
    auto *saisie = new QLineEdit(texte);
    saisie->setObjectName(nom);
    saisie->setMaxLength(7);
    // Digits only, so no sign and no decimals, and an empty field is allowed while typing. Seven
    // digits reach 9 999 999, beyond the limit of 1 000 000, so the bounds still have to be
    // checked on saving.
    saisie->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,7}"_s), saisie));
    saisie->setInputMethodHints(Qt::ImhDigitsOnly);
    saisie->setMinimumHeight(44);
    saisie->setStyleSheet(u"QLineEdit { background: white; border: 1px solid %1; border-radius: 10px; padding: 0 12px; }"_s.arg(css(bordure)));
    // Connected after the starting text is set: majAffichage would otherwise run while the example
    // and the button do not exist yet.
    connect(saisie, &QLineEdit::textChanged, this, [this] { majAffichage(); });
    ligne->addWidget(saisie, 1);
    if (unite) {
        auto *f = new QLabel(u"F"_s);
        Theme::appliquerStyle(f, Theme::Styles::labelLarge().avecCouleur(encreDouce));
        ligne->addWidget(f);
    }
    pile->addLayout(ligne);
    auto *sous = new QLabel(aide);
    Theme::appliquerStyle(sous, Theme::Styles::bodySmall().avecCouleur(encreDouce));
    pile->addWidget(sous);
    return {bloc, saisie};
}

double FideliteScreen::nombre(const QLineEdit *saisie) const
{
    bool ok = false;
    const double valeur = saisie->text().toDouble(&ok);
    // An empty field counts as 0, which is below every minimum, so saving refuses it when its mode
    // is chosen.
    return ok ? valeur : 0.0;
}

void FideliteScreen::choisir(const QString &mode)
{
    // Any value other than the card or the points falls back to no programme, so _mode holds one
    // of the three known values even when the server sends something else.
    _mode = mode == kCarte || mode == kPoints ? mode : kAucun;
    majAffichage();
}

QString FideliteScreen::exemple() const
{
    using Shared::AmountText;
    if (_mode == kCarte)
        return u"Après "_s + _achats.saisie->text() + u" achats d'au moins "_s + AmountText::format(nombre(_minimum.saisie))
               + u", le client reçoit "_s + AmountText::format(nombre(_recompense.saisie)) + u" de remise sur son achat suivant."_s;
    if (_mode == kPoints) {
        const double tranche = nombre(_tranche.saisie);
        const double valeur = nombre(_valeur.saisie);
        // Only whole slices earn a point: 50 000 F with a slice of 3000 gives 16 points, not
        // 16.67. The test on the slice avoids dividing by zero while the field is empty.
        const qint64 n = tranche > 0 ? static_cast<qint64>(std::trunc(50'000 / tranche)) : 0;
        return u"Chaque "_s + AmountText::format(tranche) + u" dépensés donnent 1 point. 1 point = "_s + AmountText::format(valeur)
               + u" de remise. Ex. : 50 000 F d'achats = "_s + QString::number(n) + u" points = "_s
               + AmountText::format(static_cast<double>(n) * valeur) + u'.';
    }
    return u"Aucun programme : les clients ne cumulent rien."_s;
}

void FideliteScreen::refresh()
{
    const auto &info = _watch(Auth::boutiqueInfoProvider);
    // Two things can be absent: the provider's value, while loading or on error, and the shop
    // inside it. _rempli lets the fill happen once, so a later reload does not overwrite what is
    // being typed.
    if (!_rempli && info.hasValue() && *info.valueOrNull()) {
        const Models::BoutiqueModel &b = **info.valueOrNull();
        _rempli = true;
        _achats.saisie->setText(QString::number(b.fideliteCarteSeuil));
        _minimum.saisie->setText(entier(b.fideliteCarteMontantMin));
        _recompense.saisie->setText(entier(b.fideliteCarteRecompense));
        _tranche.saisie->setText(entier(b.fidelitePointsTranche));
        _valeur.saisie->setText(entier(b.fidelitePointValeur));
        // Goes through choisir rather than assigning _mode, so that an unknown stored mode is
        // normalised.
        choisir(b.fideliteMode);
    }
    majAffichage();
}

// Brings the whole page in line with _mode, the typed texts, the loaded shop and _enregistrement.
// It changes no input, so it can run from textChanged without looping.
void FideliteScreen::majAffichage()
{
    for (QPushButton *b : _choix)
        b->setChecked(b->property("mode").toString() == _mode);
    _achats.bloc->setVisible(_mode == kCarte);
    _minimum.bloc->setVisible(_mode == kCarte);
    _recompense.bloc->setVisible(_mode == kCarte);
    _tranche.bloc->setVisible(_mode == kPoints);
    _valeur.bloc->setVisible(_mode == kPoints);
    _exemple->setText(exemple());
    const auto info = _container.read(Auth::boutiqueInfoProvider);
    // Saving waits for the shop to be loaded; before that the fields hold the starting texts,
    // which would replace the real settings.
    const bool charge = info.hasValue() && *info.valueOrNull();
    _bouton->setText(_enregistrement ? u"Enregistrement…"_s : u"Enregistrer"_s);
    _bouton->setEnabled(charge && !_enregistrement);
    _horsLigne->setVisible(info.hasError());
}

void FideliteScreen::enregistrer()
{
    const auto info = _container.read(Auth::boutiqueInfoProvider);
    // Repeats the button's conditions because this method is public and can be called without the
    // button.
    if (_enregistrement || !info.hasValue() || !*info.valueOrNull())
        return;
    const qint64 achats = _achats.saisie->text().toLongLong();
    const double minimum = nombre(_minimum.saisie);
    const double recompense = nombre(_recompense.saisie);
    const double tranche = nombre(_tranche.saisie);
    const double valeur = nombre(_valeur.saisie);
    const std::optional<QString> erreurCarte = FideliteBornes::erreurCarte(achats, minimum, recompense);
    const std::optional<QString> erreurPoints = FideliteBornes::erreurPoints(tranche, valeur);
    // Only the chosen mode can block the save; with no programme, nothing does.
    const std::optional<QString> erreur = _mode == kCarte ? erreurCarte : _mode == kPoints ? erreurPoints : std::nullopt;
    if (erreur) {
        Shared::AppSnackbar::error(this, *erreur);
        return;
    }
    // A refused group is replaced as a whole, because its numbers are bound to each other: keeping
    // a typed reward beside a default minimum could still break the half rule. The defaults pass
    // their own checks: 1000 is under 10 × 1000 / 2, and 10 is under 1000 / 10. The count fits an
    // int, as an accepted one is at most 100.
    Remote::ReglagesFidelite reglages{.mode = _mode,
                                      .carteSeuil = erreurCarte ? 10 : int(achats),
                                      .carteMontantMin = erreurCarte ? 1000 : minimum,
                                      .carteRecompense = erreurCarte ? 1000 : recompense,
                                      .pointsTranche = erreurPoints ? 1000 : tranche,
                                      .pointValeur = erreurPoints ? 10 : valeur};
    // Set before the launch so that a second call stops at the guard above.
    _enregistrement = true;
    majAffichage();
    Async::launch(envoyer(this, _lifetime.token(), _container, std::move(reglages)));
}

// Static, with the settings passed by value, so that the request can finish after the page is
// destroyed. The container is held by reference and must outlive the coroutine.
QCoro::Task<void> FideliteScreen::envoyer(FideliteScreen *moi, Async::StopToken stop, State::ProviderContainer &container,
                                          Remote::ReglagesFidelite reglages)
{
    QString erreur;
    try {
        auto attente = Auth::attendreBoutiqueCourante(container);
        const std::optional<QString> boutique = co_await std::move(attente);
        if (!boutique)
            throw Core::UnknownException(u"Aucune boutique."_s);
        auto api = container.read(Remote::boutiquesApiProvider);
        auto appel = Core::guardDio(api->configurerFidelite(*boutique, reglages));
        co_await std::move(appel);
        // Done before the stop check: the saved settings are reloaded even when the page has been
        // closed meanwhile.
        container.invalidate(Auth::boutiqueInfoProvider);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // The message is kept for later, since `moi` may not be touched before the stop check
        // below.
        erreur = Core::messageErreur(std::current_exception());
    }
    if (stop.stopRequested())
        co_return;
    if (!erreur.isEmpty()) {
        // Unlocks the button, with the typed numbers still in place for another try.
        moi->_enregistrement = false;
        moi->majAffichage();
        Shared::AppSnackbar::error(moi, erreur);
        co_return;
    }
    Shared::AppSnackbar::success(moi, u"Programme de fidélité enregistré."_s);
    emit moi->termine();
    // The page may be shown without a router or as its first page; then only the termine signal
    // tells the host that it is done.
    if (auto *routeur = Router::Router::of(moi); routeur && routeur->canPop())
        routeur->pop();
}

QWidget *ecranFidelite(State::ProviderContainer &container, QWidget *parent)
{
    return new FideliteScreen(container, parent);
}

} // namespace Kovalu::Tiers

#include "moc_fidelite_screen.cpp"
