/*
 * Builds the full page that deletes a shop and carries the deletion out. Edits in the phrase, code
 * and password fields lead to refresh, which works out from the profile, the typed phrase and
 * _occupe what is visible and whether the delete button can be pressed. supprimer repeats the same
 * tests, sends one request and, once the server has accepted, runs the device's follow-up steps in
 * a fixed order through etape, so that one failing does not stop the next. During those steps it
 * works on locals taken beforehand, because the page may be gone before they end.
 */
#include "features/boutiques/suppression_boutique.h"

#include "core/errors/server_error.h"
#include "core/storage/secure_storage_provider.h"
#include "core/storage/secure_storage_service.h"
#include "data/local/app_database_provider.h"
#include "data/remote/boutiques_api.h"
#include "features/auth/auth.h"
#include "features/sync/sync.h"
#include "features/users/users.h"
#include "framework/async/stop_token.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "framework/ui/lifetime_of.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/icone.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/layout.h"
#include "shared/theme/typography.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "features/boutiques/boutiques_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Kovalu::Boutiques {

namespace {

// Reduces a text to a form where case, the accents listed below, runs of spaces and trailing dots
// no longer count: "JE  Confirmé." gives "je confirme".
QString normaliser(const QString &texte)
{
    static const QHash<QChar, QChar> kLettres{
        {u'à', u'a'}, {u'â', u'a'}, {u'ä', u'a'}, {u'é', u'e'}, {u'è', u'e'}, {u'ê', u'e'}, {u'ë', u'e'}, {u'î', u'i'},
        {u'ï', u'i'}, {u'ô', u'o'}, {u'ö', u'o'}, {u'ù', u'u'}, {u'û', u'u'}, {u'ü', u'u'}, {u'ç', u'c'}};
    // Lower case has to come before the lookup, since the table holds lower-case keys: É becomes
    // é, then e. A character that is not a key comes back unchanged through value(c, c).
    QString resultat = texte.toLower();
    for (QChar &c : resultat)
        c = kLettres.value(c, c);
    // Dropping the empty parts trims both ends, and the join leaves one space between words,
    // whether they were parted by tabs, line breaks or several spaces. A blank text gives an empty
    // string.
    resultat = resultat.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).join(u' ');
    // One loop handles both characters because they can alternate: "boutique . ." loses a dot, a
    // space, a dot and a space. A text made of dots ends up empty, which stops the loop too.
    while (resultat.endsWith(u'.') || resultat.endsWith(u' '))
        resultat.chop(1);
    return resultat;
}

// A step after the server took the deletion: its failure is only logged, the next steps still run.
template <typename F>
QCoro::Task<void> etape(const char *nom, F action)
{
    try {
        // action was taken by value, so the lambda lives in this coroutine's frame for as long as
        // its task runs. What it captured by reference belongs to the caller, which must stay
        // suspended on etape meanwhile.
        co_await action();
    } catch (const Async::Cancelled &) {
        // A cancellation is not a failed step: it goes up and ends the whole sequence. Without
        // this handler, catch (...) would log it and the next step would start.
        throw;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Suppression de boutique, étape « %1 » : %2")
                                  .arg(QString::fromUtf8(nom), Core::messageErreur(std::current_exception()));
    }
}

} // namespace

bool phraseSuppressionCorrecte(const QString &texte)
{
    // Both sides go through normaliser, so the constant can keep its capital letter. "je confirme
    // supprimer ma boutique." matches; a missing or different word does not, nor does an empty
    // text.
    return normaliser(texte) == normaliser(QString::fromUtf8(kPhraseSuppression));
}

// The field is the parent, so this object is destroyed with it and its creator keeps no pointer.
// The text present at construction is the reference the first edit is measured against.
SansCollage::SansCollage(QLineEdit *champ, std::function<void()> refuse, std::function<void()> accepte)
    : QObject(champ), _champ(champ), _precedent(champ->text())
{
    connect(champ, &QLineEdit::textEdited, this, [this, refuse = std::move(refuse), accepte = std::move(accepte)](const QString &texte) {
        // Lengths alone are compared: with 2 characters as the reference, an edit that leaves 5 is
        // refused and one that leaves 4 passes. Deletions make the text shorter and pass as well.
        if (texte.size() >= _precedent.size() + 3) {
            // Putting the old text back would emit textChanged from inside this handler; the
            // blocker holds the field's signals until the return.
            const QSignalBlocker bloque(_champ);
            _champ->setText(_precedent);
            if (refuse)
                refuse();
            return;
        }
        _precedent = texte;
        if (accepte)
            accepte();
    });
    // A text set by the program (never by the user) is the new reference.
    connect(champ, &QLineEdit::textChanged, this, [this](const QString &texte) {
        if (_champ && !_champ->signalsBlocked())
            _precedent = texte;
    });
}

SuppressionBoutiqueScreen::SuppressionBoutiqueScreen(State::ProviderContainer &container, Models::BoutiqueModel boutique,
                                                     bool derniere, QWidget *parent)
    : QWidget(parent), _container(container), _boutique(std::move(boutique)), _derniere(derniere),
      _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("SuppressionBoutiqueScreen"));
    setAttribute(Qt::WA_StyledBackground);
    // Qt style sheets write the :: of a namespace as --, so this selector must follow the class if
    // it is renamed or moved. WA_StyledBackground is what lets a plain QWidget subclass paint the
    // background.
    setStyleSheet(QStringLiteral("Kovalu--Boutiques--SuppressionBoutiqueScreen { background: %1; }")
                      .arg(QColor::fromRgba(Theme::Couleurs::fondPage).name()));
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    auto *titre = Theme::paragraphe(QStringLiteral("Supprimer la boutique"), this, 20, Theme::Couleurs::encre, QFont::Bold);
    titre->setObjectName(QStringLiteral("titre"));
    titre->setContentsMargins(20, 16, 20, 8);
    auto *entete = Shared::Desktop::titreAvecRetour(container, titre);
    racine->addWidget(entete);

    auto *defile = new QScrollArea(this);
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *corps = new QWidget;
    auto *colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(20, 8, 20, 24);
    colonne->setSpacing(14);

    const QString rouge = QColor::fromRgba(Theme::Couleurs::erreur).name();
    auto *alerte = new QWidget(corps);
    alerte->setObjectName(QStringLiteral("alerte"));
    alerte->setAttribute(Qt::WA_StyledBackground);
    alerte->setStyleSheet(QStringLiteral("#alerte { background: %1; border: 1.5px solid %2; border-radius: 14px; }")
                              .arg(QColor::fromRgba(Theme::Couleurs::erreurPale).name(), rouge));
    auto *blocAlerte = new QVBoxLayout(alerte);
    blocAlerte->setContentsMargins(16, 14, 16, 14);
    blocAlerte->setSpacing(8);
    auto *tete = new QHBoxLayout;
    tete->setSpacing(8);
    tete->addWidget(new Shared::Icone(Shared::Icones::attention, 22, QColor::fromRgba(Theme::Couleurs::erreur), true, alerte));
    tete->addWidget(Theme::paragraphe(QStringLiteral("C’est définitif"), alerte, 16, Theme::Couleurs::erreur, QFont::Bold), 1);
    blocAlerte->addLayout(tete);
    auto *perte = Theme::paragraphe(QStringLiteral("Si vous supprimez « %1 », vous perdez toutes ses données : ventes, produits et stock, clients "
                                       "et crédits, caisses, arrivages, devis. Personne ne pourra les récupérer, pas même Kovalu.")
                            .arg(_boutique.nom),
                        alerte, 14, Theme::Couleurs::erreur);
    perte->setObjectName(QStringLiteral("perte"));
    blocAlerte->addWidget(perte);
    // The wording follows what was known when the page opened, as the delete button's does; the
    // closing message follows the server's answer instead.
    auto *suite = Theme::paragraphe(_derniere ? QStringLiteral("C’est votre seule boutique : elle restera, vide, sous le même nom. Votre compte et "
                                                   "vos vendeurs ne changent pas.")
                                  : QStringLiteral("Les vendeurs qui ne travaillent que dans cette boutique perdront leur accès."),
                        alerte, 14, Theme::Couleurs::encre);
    suite->setObjectName(QStringLiteral("suite"));
    blocAlerte->addWidget(suite);
    colonne->addWidget(alerte);

    colonne->addWidget(Theme::paragraphe(QStringLiteral("Pour confirmer, tapez cette phrase vous-même :"), corps, 14, Theme::Couleurs::encre));
    auto *reference = new QLabel(QString::fromUtf8(kPhraseSuppression), corps);
    reference->setObjectName(QStringLiteral("reference"));
    reference->setFont(Theme::monoFont(14, QFont::DemiBold));
    reference->setWordWrap(true);
    reference->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 10px 12px;")
                                 .arg(QColor::fromRgba(Theme::Couleurs::encre).name(), QColor::fromRgba(Theme::Couleurs::grisClair).name()));
    colonne->addWidget(reference);

    _phrase = new Shared::AppTextField(QString(), QStringLiteral("Tapez la phrase ici"), Shared::Icones::clavier, corps);
    _phrase->setObjectName(QStringLiteral("phrase"));
    // The sentence above is its label: the field's own, empty, takes no room.
    for (auto *libelle : _phrase->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        if (libelle->text().isEmpty() && libelle->objectName().isEmpty())
            libelle->hide();
    auto *champPhrase = _phrase->champ();
    // No copy or paste menu, no completion: the phrase is typed letter by letter.
    champPhrase->setContextMenuPolicy(Qt::NoContextMenu);
    champPhrase->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    champPhrase->setDragEnabled(false);
    champPhrase->setAcceptDrops(false);
    _phraseJuste = new Shared::Icone(Shared::Icones::cocheCercle, 22, QColor::fromRgba(Theme::Couleurs::erreur), true, _phrase);
    _phraseJuste->setObjectName(QStringLiteral("phraseJuste"));
    // Inside the field its style sheet would give the icon the text's colour.
    _phraseJuste->setStyleSheet(QStringLiteral("color: %1;").arg(rouge));
    _phrase->setTrailing(_phraseJuste);
    // Owned by the field. The two callbacks drive the blocked-paste notice: a refused edit shows
    // it, and the next accepted edit hides it again.
    new SansCollage(
        champPhrase,
        [this] {
            _collageBloque = true;
            refresh();
        },
        [this] {
            _collageBloque = false;
            refresh();
        });
    colonne->addWidget(_phrase);
    _collage = Theme::paragraphe(QStringLiteral("Le collage est bloqué : tapez la phrase lettre par lettre."), corps, 13, Theme::Couleurs::erreur);
    _collage->setObjectName(QStringLiteral("collageBloque"));
    colonne->addWidget(_collage);

    // Both proof fields are created whatever the account has, since the profile may still be
    // loading; refresh shows the one that applies, or neither.
    _code = new Shared::AppTextField(QStringLiteral("Votre code secret"), QStringLiteral("••••"), Shared::Icones::cadenas, corps);
    _code->setObjectName(QStringLiteral("code"));
    _code->setObscured(true);
    // The validator accepts partial input from 0 to 4 digits, so typing and erasing both work;
    // that there are exactly 4 is tested in refresh and supprimer.
    _code->champ()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), _code));
    _code->champ()->setInputMethodHints(Qt::ImhDigitsOnly);
    _code->champ()->setMaxLength(4);
    connect(_code, &Shared::AppTextField::textChanged, this, [this] { refresh(); });
    colonne->addWidget(_code);
    _motDePasse = new Shared::AppTextField(QStringLiteral("Votre mot de passe"), QStringLiteral("Mot de passe"), Shared::Icones::cadenas, corps);
    _motDePasse->setObjectName(QStringLiteral("motDePasse"));
    _motDePasse->setObscured(true);
    connect(_motDePasse, &Shared::AppTextField::textChanged, this, [this] { refresh(); });
    colonne->addWidget(_motDePasse);

    _erreur = Theme::paragraphe(QString(), corps, 13, Theme::Couleurs::erreur);
    _erreur->setObjectName(QStringLiteral("erreur"));
    _erreur->hide();
    colonne->addWidget(_erreur);

    _supprimer = new Shared::AppButton(_derniere ? QStringLiteral("Tout effacer définitivement") : QStringLiteral("Supprimer définitivement"),
                                       [this] { Async::launch(supprimer()); }, Shared::AppButtonVariant::primary, corps);
    _supprimer->setObjectName(QStringLiteral("supprimer"));
    _supprimer->setIcone(Shared::Icones::supprimer);
    _supprimer->setAccent(QColor::fromRgba(Theme::Couleurs::erreur));
    _supprimer->setFullWidth(true);
    colonne->addWidget(_supprimer);
    _garder = new Shared::AppButton(QStringLiteral("Garder ma boutique"), [this] {
        if (auto *routeur = Router::Router::of(this))
            routeur->handleBack();
    }, Shared::AppButtonVariant::texte, corps);
    _garder->setObjectName(QStringLiteral("garder"));
    _garder->setFullWidth(true);
    colonne->addWidget(_garder);
    colonne->addStretch();
    // corps was created without a parent: setWidget hands it to the scroll area, which then owns
    // it and the widgets inside.
    defile->setWidget(corps);
    racine->addWidget(new Shared::LargeurLecture(defile, Shared::kLargeurLecture, this), 1);
    // This comes last because refresh uses the field, icon and button pointers without testing
    // them.
    _watch.refresh();
}

// The profile unknown (loading or failed) counts as an account with a code.
bool SuppressionBoutiqueScreen::preuveParCode() const
{
    const auto &profil = _container.read(Users::myProfileProvider).valueOrNull();
    // Two levels to test: a null pointer when the provider holds no value, then an empty optional
    // when it holds a value without a profile.
    if (!profil || !*profil)
        return true;
    return (*profil)->aUnCodePin;
}

// Says whether a proof is needed at all. An unknown profile or an account with a code gives true,
// and an account without a code gives true if it has a password. With neither, the phrase alone is
// enough.
bool SuppressionBoutiqueScreen::preuveDemandee() const
{
    const auto &profil = _container.read(Users::myProfileProvider).valueOrNull();
    if (!profil || !*profil || (*profil)->aUnCodePin)
        return true;
    return (*profil)->aUnMotDePasse;
}

// Picks the one field that counts, so text left in the other, hidden field is not used. For
// example, digits typed while the profile was loading are ignored once it turns out that the
// account has a password and no code.
QString SuppressionBoutiqueScreen::preuve() const
{
    if (!preuveDemandee())
        return {};
    return preuveParCode() ? _code->text() : _motDePasse->text();
}

void SuppressionBoutiqueScreen::refresh()
{
    // Reading the profile through _watch ties the page to it: when it arrives, the code field can
    // give way to the password field.
    _watch(Users::myProfileProvider);
    const bool demandee = preuveDemandee();
    const bool parCode = preuveParCode();
    const bool juste = phraseSuppressionCorrecte(_phrase->text());
    _phraseJuste->setVisible(juste);
    _collage->setVisible(_collageBloque);
    _code->setVisible(demandee && parCode);
    _motDePasse->setVisible(demandee && !parCode);
    const QString valeur = preuve();
    // A code is complete at exactly 4 characters, so "123" keeps the button disabled; a password
    // just has to be non-empty, and its correctness is left to the server.
    const bool complete = !demandee || (parCode ? valeur.size() == 4 : !valeur.isEmpty());
    _phrase->setEnabled(!_occupe);
    _code->setEnabled(!_occupe);
    _motDePasse->setEnabled(!_occupe);
    _garder->setEnabled(!_occupe);
    _supprimer->setLoading(_occupe);
    // While the request runs, the enabled state is left as setLoading put it; the refresh after a
    // failure works it out again from the fields.
    if (!_occupe)
        _supprimer->setEnabled(juste && complete);
}

// Runs the deletion from the button's press to the return to the dashboard. It checks the phrase
// and the proof itself because it is public and can be called without going through the button.
QCoro::Task<void> SuppressionBoutiqueScreen::supprimer()
{
    // A second call during the request ends here, so one page does not send two deletions at once.
    // After a success _occupe stays set, and the page remains locked until it is left.
    if (_occupe)
        co_return;
    // The kind of proof and its value are read together, before any suspension. A profile arriving
    // during the request can therefore not turn a code into a password.
    const bool parCode = preuveParCode();
    const QString valeur = preuve();
    // The phrase is sent as it was typed; its normalised form serves for the local test alone.
    const QString confirmation = _phrase->text();
    const bool juste = phraseSuppressionCorrecte(confirmation);
    const bool complete = !preuveDemandee() || (parCode ? valeur.size() == 4 : !valeur.isEmpty());
    if (!juste || !complete)
        co_return;
    _occupe = true;
    _erreur->hide();
    refresh();

    // Taken now: the page goes with the shell's pages at the end.
    const Async::StopToken stop = _lifetime.token();
    // The window outlives the page in the normal course, so the final message is shown on it. Its
    // own lifetime token tells whether it is still there by then.
    QWidget *fenetre = window();
    const Ui::LifetimeOf vieFenetre(fenetre);
    const Async::StopToken fenetrePartie = vieFenetre.token();
    auto &container = _container;
    const auto navigation = container.read(navigationBoutiquesProvider);
    // Built while the page still exists, since it takes this; it stays an empty function when no
    // navigation was provided.
    const auto allerA = navigation.allerA ? navigation.allerA(this) : std::function<void(const QString &)>();
    const Models::BoutiqueModel boutique = _boutique;
    auto api = container.read(Remote::boutiquesApiProvider);

    Remote::SuppressionBoutique reponse;
    try {
        // parCode fills one of the two arguments and leaves the other as nullopt.
        const std::optional<QString> code = parCode ? std::optional(valeur) : std::nullopt;
        const std::optional<QString> motDePasse = parCode ? std::nullopt : std::optional(valeur);
        auto appel = Core::guardDio(api->supprimerBoutique(boutique.id, confirmation, code, motDePasse));
        reponse = co_await std::move(appel);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        const QString message = Core::messageErreur(std::current_exception());
        // The page may have been closed during the request, and its widgets are touched only if it
        // was not. Clearing _occupe before refresh is what makes the fields and buttons usable
        // again.
        if (!stop.stopRequested()) {
            _occupe = false;
            _erreur->setText(message);
            _erreur->show();
            refresh();
        }
        co_return;
    }

    // From here on the shop is gone or emptied on the server, so there is no way back: the steps
    // below bring the device into line and do not touch the page's members.
    auto stockage = container.read(Core::secureStorageProvider);
    auto base = container.read(Local::appDatabaseProvider);
    {
        // The token from the answer is stored first, before the steps that choose a shop and
        // synchronise.
        auto tache = etape("jeton", [&]() -> QCoro::Task<void> {
            auto ecriture = stockage->saveToken(reponse.jeton);
            co_await std::move(ecriture);
        });
        co_await std::move(tache);
    }
    {
        auto tache = etape("données locales", [&]() -> QCoro::Task<void> {
            auto oubli = base->oublierBoutique(boutique.id);
            co_await std::move(oubli);
        });
        co_await std::move(tache);
    }
    // An emptied shop still exists and can stay the current one. After a real deletion, the shop
    // named in the answer takes its place.
    if (!reponse.videe) {
        auto tache = etape("boutique active", [&]() -> QCoro::Task<void> {
            auto choix = Auth::choisirBoutiqueActive(container, reponse.boutiqueId);
            co_await std::move(choix);
        });
        co_await std::move(tache);
    }
    // Invalidated once the active shop has been chosen, so that the next read does not rebuild
    // from the choice before it.
    container.invalidate(Auth::mesBoutiquesProvider);
    container.invalidate(Auth::boutiqueInfoProvider);
    {
        // The pull comes last, after the old shop's data has been forgotten and the new one
        // chosen. If it fails, etape logs it and the user is still taken to the dashboard.
        auto sync = container.read(Sync::syncServiceProvider);
        auto tache = etape("catalogue", [&]() -> QCoro::Task<void> {
            auto tirage = sync->syncComplete();
            co_await std::move(tirage);
        });
        co_await std::move(tache);
    }

    const QString message = reponse.videe ? QStringLiteral("« %1 » est vide : vous repartez de zéro.").arg(boutique.nom)
                                          : QStringLiteral("« %1 » est supprimée.").arg(boutique.nom);
    if (allerA)
        allerA(QStringLiteral("/dashboard"));
    // Shown after the navigation and on the window rather than on this page, which the navigation
    // may have removed.
    if (!fenetrePartie.stopRequested())
        Shared::AppSnackbar::success(fenetre, message);
}

} // namespace Kovalu::Boutiques

#include "moc_suppression_boutique.cpp"
