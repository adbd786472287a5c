/*
 * Lets several chosen products receive the same quantity, prices, alert threshold and aisle in one
 * go. Every edit runs rafraichir(), which enables the main button only while changements() finds
 * something to apply; the same list makes the confirmation text. appliquer() then confirms, locks
 * the form, sends the product changes and, after them, the quantity. On success it closes the
 * dialog with true, which afficherModificationGroupeeDialog() hands to its caller; on failure the
 * form stays open with what was typed. Since the dialog can disappear while a task is suspended,
 * code after a wait checks the stop token before touching members.
 */
#include "features/stock/screens/modification_groupee_dialog.h"

#include "core/errors/app_exception.h"
#include "features/auth/auth.h"
#include "features/catalogue/catalogue.h"
#include "features/stock/mouvements_stock.h"
#include "features/stock/widgets/categorie_selector.h"
#include "features/stock/widgets/champ_groupe.h"
#include "framework/async/task.h"
#include "framework/ui/next_turn.h"
#include "framework/ui/watcher.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/confirmation.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/dialogue.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

namespace {

namespace Couleurs = Theme::Couleurs;

const QString kNeChangePas = u"Ne change pas"_s;
// The advice rests on appliquer(), which skips the product update when the quantity is the sole
// change.
const QString kHorsLigne =
    u"Pas de connexion. Sans internet, seule la quantité se modifie : videz les autres champs, ou réessayez plus tard."_s;
const QString kServeurLent = u"Le serveur ne répond pas. Rien n’a changé : réessayez."_s;
const QString kEchecModification = u"La modification n’a pas été enregistrée. Réessayez."_s;

// French keeps the singular for 0 as well as 1, so the plural starts at 2.
QString produits(int nombre) { return nombre < 2 ? u"produit"_s : u"produits"_s; }

// As tall as its content at the width it is given: the card takes that height, cut to the
// window, and scrolls only when the window is too short.
class Defilement : public QScrollArea {
public:
    explicit Defilement(QWidget *parent) : QScrollArea(parent)
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    }
    // Layouts ask for heightForWidth() only when this is true; otherwise they would rely on
    // sizeHint() alone and miss the extra lines of wrapped texts.
    bool hasHeightForWidth() const override { return true; }
    // Passes the question on to the content, whose height grows as the width shrinks and its
    // labels wrap. Content without that dependency answers with its preferred height.
    int heightForWidth(int largeur) const override
    {
        const QWidget *contenu = widget();
        if (!contenu)
            return 0;
        return contenu->hasHeightForWidth() ? contenu->heightForWidth(largeur) : contenu->sizeHint().height();
    }
    // QScrollArea caps its own hint at a few dozen lines of text, which would make the card scroll
    // too early; this one gives the full height of the content at its preferred width.
    QSize sizeHint() const override
    {
        const QSize contenu = widget() ? widget()->sizeHint() : QSize();
        return {contenu.width(), heightForWidth(contenu.width())};
    }
};

} // namespace

// The one rule for which products count as taking a quantity. Products followed by serial number
// are excluded even when their stock is tracked.
bool ModificationGroupeeDialog::quantiteFixable(const Local::LocalProduit &produit)
{
    return produit.suiviStock && !produit.gereParSerie;
}

// Builds the reminder that a price or quantity applies to the retail unit. Units "Kg" and " kg"
// give "pour 1 kg"; "kg" and "litre" give the general wording; no usable unit gives nothing.
std::optional<QString> ModificationGroupeeDialog::noteAuDetail(const std::vector<Local::LocalProduit> &produits)
{
    QSet<QString> unites;
    QString premiere;
    for (const Local::LocalProduit &p : produits) {
        if (!p.unite)
            continue;
        const QString unite = p.unite->trimmed().toLower();
        // A blank unit names nothing the note could say.
        if (unite.isEmpty())
            continue;
        // Keeps the first unit aside, since a QSet has no order. It is used only when the set ends
        // with one element, and is then that element.
        if (unites.isEmpty())
            premiere = unite;
        unites.insert(unite);
    }
    if (unites.isEmpty())
        return std::nullopt;
    if (unites.size() == 1)
        return u"Vendus au détail : pour 1 "_s + premiere;
    return u"Vendus au détail : pour leur plus petite unité"_s;
}

// The parameter is emptied by the move into _produits, so the body must read the member and not
// the parameter.
ModificationGroupeeDialog::ModificationGroupeeDialog(State::ProviderContainer &container, Shared::Dialogue &dialogue,
                                                     std::vector<Local::LocalProduit> produits, QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue), _produits(std::move(produits))
{
    setObjectName(u"ModificationGroupeeDialog"_s);
    setMaximumWidth(kLargeurMax);
    // Computed before any field is made: _avecStock decides whether the quantity and alert fields
    // exist, and aideQuantite() uses both this count and _note.
    _avecStock = int(std::count_if(_produits.begin(), _produits.end(), quantiteFixable));
    _note = noteAuDetail(_produits);

    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    auto *defile = new Defilement(this);
    racine->addWidget(defile);
    auto *corps = new QWidget(defile);
    auto *colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(20, 20, 20, 16);
    colonne->setSpacing(12);

    auto *titre = Theme::texteSimple(this->titre(), Theme::Styles::headlineMedium());
    titre->setObjectName(u"titre"_s);
    titre->setWordWrap(true);
    colonne->addWidget(titre);
    auto *consigne = Theme::texteSimple(u"Les mêmes valeurs pour tous. Laissez vide ce qui ne change pas."_s,
                                        Theme::Styles::bodyMedium().avecCouleur(Couleurs::encreDouce));
    consigne->setObjectName(u"consigne"_s);
    consigne->setWordWrap(true);
    colonne->addWidget(consigne);

    // Names a field, ties its text to the watcher and returns it, so that creation and assignment
    // fit in one expression.
    const auto suivre = [this](ChampGroupe *champ, const QString &nom) {
        champ->setObjectName(nom);
        // Every change of the text, typed or not, so that the button always follows.
        connect(champ->champ(), &QLineEdit::textChanged, this, [this] {
            // The watcher is made at the end of the constructor and reset in the destructor; a
            // change of text outside that span is ignored.
            if (_watch)
                _watch->refresh();
        });
        return champ;
    };
    if (_avecStock > 0) {
        _quantite = suivre(new ChampGroupe(u"Quantité en stock"_s, QString(), aideQuantite()), u"champQuantite"_s);
        colonne->addWidget(_quantite);
    }
    _vente = suivre(new ChampGroupe(u"Prix de vente"_s, u"F"_s, _note), u"champVente"_s);
    colonne->addWidget(_vente);
    // Built for everyone but shown to the owner only, and read only for the owner.
    _achat = suivre(new ChampGroupe(u"Prix d’achat"_s, u"F"_s), u"champAchat"_s);
    colonne->addWidget(_achat);
    if (_avecStock > 0) {
        _alerte = suivre(new ChampGroupe(u"Bientôt fini à"_s, QString(), u"Alerte quand il en reste autant"_s),
                         u"champAlerte"_s);
        colonne->addWidget(_alerte);
    }

    // An empty slot in the column. construireRayon() fills it, so a rebuilt picker comes back at
    // the same place instead of at the end.
    _placeRayon = new QVBoxLayout;
    _placeRayon->setContentsMargins(0, 0, 0, 0);
    colonne->addLayout(_placeRayon);
    _garderRayon = new Shared::AppButton(u"Ne pas changer le rayon"_s, [this] { nePasChangerRayon(); },
                                         Shared::AppButtonVariant::texte);
    _garderRayon->setObjectName(u"garderRayon"_s);
    _garderRayon->setCompact(true);
    colonne->addWidget(_garderRayon, 0, Qt::AlignLeft);

    colonne->addSpacing(4);
    _appliquer = new Shared::Desktop::BoutonFenetre({.libelle = this->titre(),
                                                     .onPressed =
                                                         [this] {
                                                             // The dialog is passed as a parameter, not captured:
                                                             // a coroutine copies its parameters into its frame,
                                                             // whereas captures live in the lambda object, a
                                                             // temporary that is gone after the first suspension.
                                                             Async::launch([](ModificationGroupeeDialog *d) -> QCoro::Task<> {
                                                                 auto application = d->appliquer();
                                                                 // The result can be dropped, as appliquer() closes
                                                                 // the dialog or shows the error itself.
                                                                 co_await std::move(application);
                                                             }(this));
                                                         },
                                                     .icone = Shared::Icones::modifier,
                                                     .principal = true});
    _appliquer->setObjectName(u"appliquer"_s);
    colonne->addWidget(_appliquer);
    _annuler = new Shared::AppButton(u"Annuler"_s, [this] { _dialogue.reject(); }, Shared::AppButtonVariant::texte);
    _annuler->setObjectName(u"boutonAnnuler"_s);
    colonne->addWidget(_annuler, 0, Qt::AlignHCenter);
    defile->setWidget(corps);

    // Made last because rafraichir() uses every widget above. The refresh() that follows builds
    // the aisle picker and sets the first state of the buttons.
    _watch = std::make_unique<Ui::Watcher>(this, container, [this] { rafraichir(); });
    _watch->refresh();
}

// Drops the watcher before the other members and the child widgets go, so that no late
// notification runs rafraichir() on a half-destroyed dialog.
ModificationGroupeeDialog::~ModificationGroupeeDialog() { _watch.reset(); }

CategorieSelectorField *ModificationGroupeeDialog::selecteurRayon() const { return _rayon; }

QString ModificationGroupeeDialog::titre() const
{
    return u"Modifier "_s + QString::number(nombre()) + u' ' + produits(nombre());
}

// Anything short of a known owner counts as no: a state not loaded yet, nobody signed in, or
// another role. This is a plain read; rafraichir() watches the same provider to follow changes.
bool ModificationGroupeeDialog::proprietaire() const
{
    const auto &auth = _container.read(Auth::authStateProvider).valueOrNull();
    return auth && *auth && (*auth)->isOwner();
}

// With 5 products chosen and 3 that take a quantity, the help reads "2 sans suivi du stock ne
// changent pas". When all take one, the retail note comes first, and the mention of the journal is
// the fallback.
QString ModificationGroupeeDialog::aideQuantite() const
{
    const int autres = nombre() - _avecStock;
    if (autres == 0)
        return _note.value_or(u"Notée au journal des entrées et sorties"_s);
    return QString::number(autres) + u" sans suivi du stock ne "_s + (autres < 2 ? u"change"_s : u"changent"_s)
           + u" pas"_s;
}

// An empty list stands for categories not available yet; rafraichir() runs again when they arrive
// and rebuilds the picker.
QList<Shared::Categorie> ModificationGroupeeDialog::categories() const
{
    const auto &rangees = _container.read(Catalogue::categoriesProvider);
    if (!rangees.hasValue())
        return {};
    return enCategories(*rangees.valueOrNull());
}

// An empty result means there is nothing to apply. The tests are on the presence of a value, not
// on its size, so a typed 0 is a change. A condition altered here must be altered in appliquer()
// too, or the confirmation would no longer describe what is written.
std::vector<ModificationGroupeeDialog::Changement> ModificationGroupeeDialog::changements() const
{
    std::vector<Changement> lignes;
    // The quantity and alert fields exist only when some chosen product takes a quantity.
    if (const auto q = _quantite ? _quantite->entier() : std::nullopt) {
        lignes.emplace_back(u"Quantité en stock"_s, QString::number(*q));
    }
    if (const auto p = _vente->entier()) {
        lignes.emplace_back(u"Prix de vente"_s, Shared::AmountText::format(double(*p), true));
    }
    // The purchase field exists for everyone, so the role is checked again: a value left in it
    // after a change of role must not count.
    if (const auto c = proprietaire() ? _achat->entier() : std::nullopt) {
        lignes.emplace_back(u"Prix d’achat"_s, Shared::AmountText::format(double(*c), true));
    }
    if (const auto d = _alerte ? _alerte->entier() : std::nullopt) {
        lignes.emplace_back(u"Bientôt fini à"_s, QString::number(*d));
    }
    // _rayonChoisi alone cannot tell "no change" from "no aisle", as both are empty. The flag
    // separates them: set with no id, it moves the products out of any aisle.
    if (_changerRayon)
        lignes.emplace_back(u"Rayon"_s, _rayonChoisi ? Shared::cheminCategorie(_rayonChoisi, categories()) : Shared::kSansRayon);
    return lignes;
}

void ModificationGroupeeDialog::choisirRayon(const std::optional<QString> &id)
{
    _changerRayon = true;
    _rayonChoisi = id;
    _watch->refresh();
}

// Clearing the flag makes it differ from _rayonConstruitChange, which leads rafraichir() to
// rebuild the picker with its "Ne change pas" text.
void ModificationGroupeeDialog::nePasChangerRayon()
{
    _changerRayon = false;
    _rayonChoisi.reset();
    _watch->refresh();
}

void ModificationGroupeeDialog::construireRayon(const QList<Shared::Categorie> &categories)
{
    // The old picker may still be running the onChange callback that led here, so it is deleted
    // later, not on the spot. Hiding it at once keeps two pickers from showing together in the
    // meantime.
    if (_rayon) {
        _rayon->hide();
        _rayon->deleteLater();
    }
    OptionsSelecteurCategorie options;
    if (!_changerRayon)
        options.affichage = kNeChangePas;
    options.categories = categories;
    options.selection = _rayonChoisi;
    options.onChange = [this](std::optional<QString> id) { choisirRayon(id); };
    options.libelle = u"Rayon"_s;
    options.sansCategorie = Shared::kSansRayon;
    options.titre = u"Choisir un rayon"_s;
    _rayon = new CategorieSelectorField(std::move(options));
    _placeRayon->addWidget(_rayon);
    // Records what this picker was built from. rafraichir() compares both values to decide between
    // rebuilding it and merely setting its selection.
    _categoriesRayon = categories;
    _rayonConstruitChange = _changerRayon;
}

// Brings the whole form in line with the current state: aisle picker, purchase price, locks and
// buttons. It can run at any time after construction, and any code that changes _occupe or the
// aisle must trigger it.
void ModificationGroupeeDialog::rafraichir()
{
    // Read through the watcher so that a late category list or another role shows at once.
    (*_watch)(Catalogue::categoriesProvider);
    (*_watch)(Auth::authStateProvider);
    const QList<Shared::Categorie> rayons = categories();
    // The picker shows "Ne change pas" only as it is built: it is built again when that changes.
    if (!_rayon || _rayonConstruitChange != _changerRayon || _categoriesRayon != rayons)
        construireRayon(rayons);
    else
        _rayon->setSelection(_rayonChoisi);
    _rayon->setEnabled(!_occupe);
    _garderRayon->setVisible(_changerRayon);
    _garderRayon->setEnabled(!_occupe);

    const bool montrerAchat = proprietaire();
    // isHidden() tells whether the field itself was hidden, while isVisible() would also be false
    // as long as the dialog is not shown. Equal values call for a switch: hidden for an owner, or
    // showing for someone else.
    if (_achat->isHidden() == montrerAchat)
        _achat->setVisible(montrerAchat);
    // The quantity and alert entries are null when no product takes a quantity. Read-only fields
    // keep their text legible during the writes.
    for (ChampGroupe *champ : {_quantite, _vente, _achat, _alerte}) {
        if (champ)
            champ->champ()->setReadOnly(_occupe);
    }

    _appliquer->setEnabled(!_occupe && !changements().empty());
    _appliquer->setEnCours(_occupe);
    _annuler->setEnabled(!_occupe);

    // The card was sized when shown: what comes and goes sizes it again, once laid out.
    Ui::onNextTurn(this, [this] {
        // The constructor also schedules this, so the dialog may not be on screen yet, or may have
        // closed since.
        if (!_dialogue.isVisible())
            return;
        // Old and new sizes are equal: the window does not change, but its resize handling runs
        // again and measures the card. sendEvent() delivers before returning, which is what allows
        // an event on the stack.
        QResizeEvent taille(_dialogue.size(), _dialogue.size());
        QCoreApplication::sendEvent(&_dialogue, &taille);
    });
}

// Returns true only when the writes went through. Nothing to change, a run already under way, a
// declined confirmation and a failure all give false.
QCoro::Task<bool> ModificationGroupeeDialog::appliquer()
{
    const std::vector<Changement> lignes = changements();
    if (lignes.empty() || _occupe)
        co_return false;
    const std::optional<qint64> q = _quantite ? _quantite->entier() : std::nullopt;
    const bool prixChange = _vente->entier() || (proprietaire() && _achat->entier());

    QStringList message;
    for (const Changement &ligne : lignes)
        message << ligne.first + u" : "_s + ligne.second;
    const int autres = nombre() - _avecStock;
    // The empty string becomes a blank line once the parts are joined, setting the remark apart
    // from the list of values.
    if (q && autres > 0)
        message << QString() << QString::number(autres) + u" sans suivi du stock ou suivi par IMEI : leur quantité ne change pas."_s;
    if ((prixChange || q) && _note)
        message << QString() << *_note + u" (carton et paquet gardent leur prix)."_s;

    // Taken while the dialog surely exists. The local copy can still be questioned after a wait,
    // when the members may be gone.
    const Async::StopToken stop = _lifetime.token();
    Shared::OptionsConfirmation options;
    options.message = message.join(u'\n');
    const QString question = titre() + u" ?"_s;
    auto confirmation = Shared::confirmer(this, u"Modifier"_s, question, options);
    const bool confirme = co_await std::move(confirmation);
    // The order matters: the token is tested before _occupe, which is a member and cannot be read
    // once the dialog is destroyed. _occupe is tested again because another run may have started
    // while the question was open.
    if (!confirme || stop.stopRequested() || _occupe)
        co_return false;

    // Set before the first write is awaited, so that a second press finds the form locked.
    _occupe = true;
    _watch->refresh();
    // What the writes need, held here: they finish even when the dialog goes meanwhile.
    State::ProviderContainer &container = _container;
    // Copies, so that the writes do not depend on members. The container is the exception: it
    // stays a reference and must outlive them.
    const std::vector<Local::LocalProduit> choisis = _produits;
    const std::optional<qint64> p = _vente->entier();
    const std::optional<qint64> c = proprietaire() ? _achat->entier() : std::nullopt;
    const std::optional<qint64> d = _alerte ? _alerte->entier() : std::nullopt;
    const bool changerRayon = _changerRayon;
    const std::optional<QString> rayon = _rayonChoisi;

    std::optional<QString> erreur;
    try {
        // The server first: when it refuses or cannot be reached, the quantity is not set either.
        if (p || c || d || changerRayon) {
            QStringList ids;
            for (const Local::LocalProduit &produit : choisis)
                ids << produit.id;
            // An empty optional marks a value that was not filled in. With just a sale price of
            // 1500, vente holds 1500.0 while achat and alerte stay empty.
            std::optional<double> achat;
            if (c)
                achat = double(*c);
            std::optional<double> vente;
            if (p)
                vente = double(*p);
            std::optional<int> alerte;
            if (d)
                alerte = int(*d);
            auto envoi = container.read(Catalogue::produitsCrudProvider.notifier()).modifierPlusieurs(rayon, changerRayon, ids, achat,
                                                                                           vente, alerte);
            co_await std::move(envoi);
        }
        if (q) {
            auto fixation = container.read(mouvementsCrudProvider.notifier()).fixerStock(choisis, *q);
            co_await std::move(fixation);
        }
    } catch (const Core::NetworkException &) {
        // Handlers are tried from top to bottom, so the general ones stay last. Each merely
        // records a text; showing it waits until the dialog is known to be there.
        erreur = kHorsLigne;
    } catch (const Core::TimeoutException &) {
        erreur = kServeurLent;
    } catch (const Core::AppException &e) {
        erreur = e.message();
    } catch (const std::exception &) {
        erreur = kEchecModification;
    }
    // The dialog is gone: no member or widget may be touched from here, but the caller still
    // learns whether the writes succeeded.
    if (stop.stopRequested())
        co_return !erreur;
    // Unlocked before the refresh, which then makes the fields editable again with their values
    // kept for another try.
    _occupe = false;
    if (erreur) {
        _watch->refresh();
        Shared::AppSnackbar::error(this, *erreur);
        co_return false;
    }
    const QString succes = nombre() < 2 ? u"Produit modifié."_s : QString::number(nombre()) + u" produits modifiés."_s;
    // Read before closing, since the dialog may not survive it. The success message goes on the
    // parent because the dialog is leaving the screen; without a parent, none is shown.
    QWidget *contexte = _dialogue.parentWidget();
    _dialogue.fermerAvec(true);
    if (contexte)
        Shared::AppSnackbar::success(contexte, succes);
    co_return true;
}

// Waits until the dialog closes and tells whether the products were modified. The container is
// held by pointer in the builder, so it must outlive the dialog.
QCoro::Task<bool> afficherModificationGroupeeDialog(QWidget *contexte, State::ProviderContainer &container,
                                                    std::vector<Local::LocalProduit> produits)
{
    // Nothing chosen, nothing to give values to.
    if (produits.empty())
        co_return false;
    State::ProviderContainer *c = &container;
    auto constructeur = [c, produits = std::move(produits)](Shared::Dialogue &d) -> QWidget * {
        // Its full width wherever the window leaves room for it.
        d.setLargeurs(ModificationGroupeeDialog::kLargeurMax, ModificationGroupeeDialog::kLargeurMax);
        // The list is copied here, not moved: captures are const in a lambda that is not mutable.
        return new ModificationGroupeeDialog(*c, d, produits);
    };
    auto resultat = Shared::afficherDialogue(contexte, std::move(constructeur));
    const std::optional<QVariant> valeur = co_await std::move(resultat);
    // fermerAvec(true) gives true; a dialog closed without a value gives false.
    co_return valeur && valeur->toBool();
}

} // namespace Kovalu::Stock

#include "moc_modification_groupee_dialog.cpp"
