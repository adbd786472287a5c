/*
 * Builds the form that adds or edits a rayon and sends the result to the server. The constructor
 * creates the widgets once; after that maj is the single place that copies the state (_parentId,
 * _couleurChoisie, _poste, _messageErreur, _enregistrement) and the watched providers into them.
 * Callbacks therefore change a field first and call maj second. enregistrer reads that same state,
 * waits for the write, then either closes the dialogue or shows the error through maj.
 * ouvrirFormulaireCategorie puts the form in a sheet and turns the way it closed into a bool.
 */
#include "features/stock/screens/categorie_form.h"

#include "core/errors/server_error.h"
#include "data/models/categorie_model.h"
#include "features/activite/activite.h"
#include "features/catalogue/catalogue.h"
#include "features/stock/providers/categories_crud_notifier.h"
#include "features/stock/widgets/categorie_selector.h"
#include "framework/async/task.h"
#include "framework/ui/next_turn.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/categories.h"
#include "shared/champs.h"
#include "shared/dialogue.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/couleurs_rayons.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace Kovalu::Stock {

namespace {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;
using Models::Activite::Metier;

const QString kCuisine = u"CUISINE"_s;
const QString kBar = u"BAR"_s;

QLabel *titreSection(const QString &texte)
{
    auto *l = Theme::texteSimple(texte, Styles::bodyMedium().avecPoids(600).avecCouleur(Couleurs::encre));
    l->setWordWrap(true);
    return l;
}

QLabel *aide(const QString &texte)
{
    auto *l = Theme::texteSimple(texte, Styles::bodySmall().avecCouleur(Couleurs::encreLegere));
    l->setWordWrap(true);
    return l;
}

QString texteAidePoste(const std::optional<QString> &poste)
{
    // No value means automatic routing. A value other than BAR falls through to the kitchen
    // sentence.
    if (!poste)
        return u"Auto : les articles dont on compte le stock vont au bar, les plats en cuisine."_s;
    if (*poste == kBar)
        return u"Tous les articles de ce rayon vont au bar."_s;
    return u"Tous les articles de ce rayon vont en cuisine."_s;
}

} // namespace

// --- Colour choice --------------------------------------------------------------------------

NuanceRayon::NuanceRayon(const QString &nom, const QColor &couleur, QWidget *parent)
    : QAbstractButton(parent), _couleur(couleur)
{
    setCheckable(true);
    setAutoExclusive(false);
    setToolTip(nom);
    setAccessibleName(nom);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(36, 36);
}

void NuanceRayon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel: the 2 px outline is centred on the edge, so on a 36 px button the 34 px
    // square plus half the pen just fits without being cut.
    const QRectF carre = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(isChecked() ? QPen(Theme::couleur(Couleurs::encre), 2) : Qt::NoPen);
    p.setBrush(_couleur);
    p.drawRoundedRect(carre, 8, 8);
    if (isChecked()) {
        QFont symboles = Theme::iconFont(20);
        symboles.setBold(true);
        p.setFont(symboles);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QString(QChar(Shared::Icones::coche)));
    }
}

ChoixCouleurRayon::ChoixCouleurRayon(const QColor &courante, std::function<void(const QColor &)> onChoix, QWidget *parent)
    : QWidget(parent), _onChoix(std::move(onChoix))
{
    setObjectName(u"ChoixCouleurRayon"_s);
    auto *flot = new Shared::FlowLayout(8, 8, this);
    flot->setContentsMargins(0, 0, 0, 0);
    for (const Theme::CouleurRayon &entree : Theme::paletteRayons()) {
        auto *nuance = new NuanceRayon(entree.nom, entree.couleur);
        nuance->setObjectName(u"nuance-"_s + entree.nom);
        const QColor couleur = entree.couleur;
        // The button's own toggle is undone: the selection follows the colour the form shows.
        connect(nuance, &QAbstractButton::clicked, this, [this, couleur] {
            // A click has already flipped this checkable button. The callback has to end in
            // setCouleur, which checks the right swatch again, even when the one clicked was
            // already selected.
            if (_onChoix)
                _onChoix(couleur);
        });
        flot->addWidget(nuance);
        _nuances.append(nuance);
    }
    setCouleur(courante);
}

void ChoixCouleurRayon::setCouleur(const QColor &couleur)
{
    for (NuanceRayon *n : _nuances)
        n->setChecked(n->couleur().rgba() == couleur.rgba());
}

// --- Form -----------------------------------------------------------------------------------

QStringList suggestionsRayons(const std::vector<Local::LocalCategory> &categories)
{
    static const std::array<const char *, 7> kNoms{"Alimentaire",       "Boissons",  "Hygiène & beauté", "Biscuits & snacks",
                                                   "Entretien",         "Téléphonie", "Papeterie"};
    // Names are lowered on both sides: an existing "boissons" removes "Boissons" and leaves six
    // suggestions, while an empty list of categories gives all seven in the order written above.
    QSet<QString> pris;
    for (const auto &c : categories)
        pris.insert(c.nom.toLower());
    QStringList libres;
    for (const char *nom : kNoms) {
        const QString texte = QString::fromUtf8(nom);
        if (!pris.contains(texte.toLower()))
            libres.append(texte);
    }
    return libres;
}

// The container and the dialogue are held by reference, so both must outlive the form. With a
// category the form edits it; without one it creates, and parentId then preselects where the new
// rayon goes.
FormulaireCategorie::FormulaireCategorie(State::ProviderContainer &container, Shared::Dialogue &dialogue,
                                         std::optional<Local::LocalCategory> categorie, std::optional<QString> parentId,
                                         QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue), _categorie(std::move(categorie)),
      _titre(new QLabel), _nom(new Shared::AppTextField(u"Nom"_s, QString(), Shared::Icones::rayon)),
      _erreur(new QLabel), _bouton(new Shared::AppButton(QString())), _watch(this, container, [this] { maj(); })
{
    setObjectName(u"FormulaireCategorie"_s);
    _poste = _categorie ? _categorie->poste : std::nullopt;
    // The edited category's own parent wins; the argument counts only when there is none. Creating
    // with parentId "a" starts under "a", while editing a rayon already under "b" starts under
    // "b".
    _parentId = _categorie && _categorie->parentId ? _categorie->parentId : parentId;

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 12, 20, 20);
    colonne->setSpacing(14);
    _titre->setObjectName(u"titreFormulaire"_s);
    Theme::appliquerStyle(_titre, Styles::titleMedium());
    colonne->addWidget(_titre);

    _nom->setObjectName(u"nomRayon"_s);
    if (_categorie)
        _nom->champ()->setText(_categorie->nom);
    connect(_nom, &Shared::AppTextField::submitted, this, [this] { Async::launch(enregistrer()); });
    colonne->addWidget(_nom);

    _parentHote = new QWidget;
    auto *hote = new QVBoxLayout(_parentHote);
    hote->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(_parentHote);

    auto *sectionCouleur = new QVBoxLayout;
    sectionCouleur->setSpacing(6);
    sectionCouleur->addWidget(titreSection(u"Couleur"_s));
    sectionCouleur->addWidget(aide(u"Elle marque ce rayon dans la caisse : ses puces et ses produits."_s));
    // Built with no colour of its own: the maj at the end of the constructor marks the real one. A
    // pick is stored before maj, so couleurAffichee already returns it.
    _couleurs = new ChoixCouleurRayon(QColor(), [this](const QColor &c) {
        _couleurChoisie = c;
        maj();
    });
    sectionCouleur->addWidget(_couleurs);
    colonne->addLayout(sectionCouleur);

    _memeCouleurCase = new QCheckBox;
    _memeCouleurCase->setObjectName(u"memeCouleur"_s);
    // Only the flag is stored, with no maj, because nothing on display depends on it; enregistrer
    // reads it when saving.
    connect(_memeCouleurCase, &QCheckBox::toggled, this, [this](bool coche) { _memeCouleur = coche; });
    colonne->addWidget(_memeCouleurCase);

    _suggestions = new QWidget;
    _suggestions->setObjectName(u"suggestionsRayons"_s);
    new Shared::FlowLayout(8, 8, _suggestions);
    _suggestions->layout()->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(_suggestions);

    _sectionPoste = new QWidget;
    _sectionPoste->setObjectName(u"sectionPoste"_s);
    auto *poste = new QVBoxLayout(_sectionPoste);
    poste->setContentsMargins(0, 0, 0, 0);
    poste->setSpacing(6);
    poste->addWidget(titreSection(u"Les bons de ce rayon partent en"_s));
    _postes = new Shared::SelecteurPilule({{QString(), u"Auto"_s}, {kCuisine, u"Cuisine"_s}, {kBar, u"Bar"_s}},
                                          _poste.value_or(QString()));
    _postes->setObjectName(u"postes"_s);
    connect(_postes, &Shared::SelecteurPilule::change, this, [this](const QVariant &v) {
        const QString code = v.toString();
        // The selector works with plain codes, where the empty one stands for "Auto"; inside the
        // form that state is an absent value, so it is converted here and back with value_or.
        _poste = code.isEmpty() ? std::nullopt : std::optional(code);
        maj();
    });
    poste->addWidget(_postes);
    _aidePoste = aide(QString());
    _aidePoste->setObjectName(u"aidePoste"_s);
    poste->addWidget(_aidePoste);
    colonne->addWidget(_sectionPoste);

    _erreur->setObjectName(u"erreurFormulaire"_s);
    _erreur->setWordWrap(true);
    // Plain text keeps any markup in an error message as visible characters instead of having the
    // label render it.
    _erreur->setTextFormat(Qt::PlainText);
    Theme::appliquerStyle(_erreur, Styles::bodyMedium().avecCouleur(Couleurs::erreur));
    colonne->addWidget(_erreur);

    _bouton->setObjectName(u"enregistrerRayon"_s);
    _bouton->setFullWidth(true);
    _bouton->setAction([this] { Async::launch(enregistrer()); });
    colonne->addWidget(_bouton);

    // Must come after the widgets are built: maj uses the pointers set above, down to the help
    // text and the button.
    _watch.refresh();
    // The form is not in its sheet yet while the constructor runs, so the focus request waits for
    // the next turn of the event loop.
    Ui::onNextTurn(_nom->champ(), [champ = _nom->champ()] { champ->setFocus(Qt::OtherFocusReason); });
}

// Follows the provider when called from maj, and only reads it otherwise. Without a value, as
// while loading, it returns a static empty list, so that the reference stays valid after the call.
const std::vector<Local::LocalCategory> &FormulaireCategorie::categories()
{
    static const std::vector<Local::LocalCategory> kAucune;
    const auto &valeur = _suivre ? _watch(Catalogue::categoriesProvider) : _container.read(Catalogue::categoriesProvider);
    return valeur.hasValue() ? *valeur.valueOrNull() : kAucune;
}

bool FormulaireCategorie::enRestaurant()
{
    const auto activite = _suivre ? _watch(Activite::activiteActiveProvider) : _container.read(Activite::activiteActiveProvider);
    return activite.metier() == Metier::restaurant;
}

QColor FormulaireCategorie::couleurAffichee() const
{
    // A colour picked by hand wins. Otherwise a new rayon gets a proposal that depends on its
    // parent, so it can change when another parent is chosen, and an edited one keeps the colour
    // it had when the form opened.
    if (_couleurChoisie)
        return *_couleurChoisie;
    // Plain read: maj has already followed this provider through categories(), so a new list
    // brings the form back here anyway.
    const auto &valeur = _container.read(Catalogue::categoriesProvider);
    static const std::vector<Local::LocalCategory> kAucune;
    const QList<Shared::Categorie> arbre = enCategories(valeur.hasValue() ? *valeur.valueOrNull() : kAucune);
    if (!_categorie)
        return Shared::proposerCouleur(_parentId, arbre);
    return Shared::couleurDuRayon(enCategories({*_categorie}).front());
}

void FormulaireCategorie::maj()
{
    // The flag is up only around these two reads. Saving goes through the same helpers with the
    // flag down, and so does not subscribe to anything.
    _suivre = true;
    const auto &liste = categories();
    const bool restaurant = enRestaurant();
    _suivre = false;
    const QList<Shared::Categorie> arbre = enCategories(liste);
    const bool nouveau = !_categorie;

    _titre->setText(!nouveau ? u"Modifier le rayon"_s : _parentId ? u"Nouveau sous-rayon"_s : u"Nouveau rayon"_s);
    _nom->champ()->setPlaceholderText(_parentId ? u"Ex. Appareillage"_s : u"Ex. Boissons"_s);

    QSet<QString> exclus;
    // A rayon cannot be placed in itself or under one of its own descendants, which would close a
    // loop. A new rayon excludes nothing.
    if (_categorie)
        exclus = Shared::idsAvecSousRayons(_categorie->id, arbre);
    // The field takes its categories and exclusions when built: a new list builds it again.
    if (!_parent || arbre != _arbreParent) {
        _arbreParent = arbre;
        // Hidden at once, since the old field would otherwise stay on screen beside the new one
        // until it is deleted. The deletion is deferred because maj can be running inside that
        // very field's onChange.
        if (_parent) {
            _parent->hide();
            _parent->deleteLater();
        }
        OptionsSelecteurCategorie options;
        options.categories = arbre;
        options.selection = _parentId;
        options.libelle = u"Dans le rayon"_s;
        options.sansCategorie = u"Aucun : rayon principal"_s;
        options.titre = u"Ranger dans"_s;
        options.exclus = exclus;
        // Choosing another parent changes more than this field: the title, the placeholder, the
        // proposed colour, the suggestions and the button text depend on _parentId, hence the full
        // maj.
        options.onChange = [this](std::optional<QString> id) {
            _parentId = std::move(id);
            maj();
        };
        _parent = new CategorieSelectorField(options);
        _parentHote->layout()->addWidget(_parent);
    }
    _parent->setSelection(_parentId);
    // Hidden when there is nothing to choose: no categories at all, or only the edited rayon and
    // its descendants. With three categories of which all three are excluded it disappears; a
    // fourth brings it back.
    _parentHote->setVisible(std::any_of(arbre.begin(), arbre.end(), [&](const auto &c) { return !exclus.contains(c.id); }));

    _couleurs->setCouleur(couleurAffichee());

    // The excluded set contains the rayon itself, hence the minus one: three ids mean two
    // sub-rayons and the plural label, two ids the singular one, and one id hides the box.
    const int descendants = _categorie ? int(exclus.size()) - 1 : 0;
    _memeCouleurCase->setVisible(descendants >= 1);
    _memeCouleurCase->setText(descendants == 1 ? u"La même couleur pour son sous-rayon"_s
                                               : u"La même couleur pour ses "_s + QString::number(descendants) + u" sous-rayons"_s);

    remplirSuggestions(nouveau && !_parentId ? suggestionsRayons(liste) : QStringList());

    // Only the display depends on the trade. _poste keeps its value while hidden, and enregistrer
    // leaves it out when the shop is not a restaurant.
    _sectionPoste->setVisible(restaurant);
    _postes->setSelection(_poste.value_or(QString()));
    _aidePoste->setText(texteAidePoste(_poste));

    _erreur->setVisible(_messageErreur.has_value());
    _erreur->setText(_messageErreur.value_or(QString()));
    _bouton->setText(!nouveau ? u"Enregistrer"_s : _parentId ? u"Ajouter le sous-rayon"_s : u"Ajouter le rayon"_s);
    _bouton->setLoading(_enregistrement);
}

void FormulaireCategorie::remplirSuggestions(const QStringList &noms)
{
    _suggestions->setVisible(!noms.isEmpty());
    // maj runs after each small change; returning here keeps the existing chips instead of
    // building identical ones again.
    if (noms == _suggestionsMontrees)
        return;
    _suggestionsMontrees = noms;
    QLayout *flot = _suggestions->layout();
    // takeAt hands the item over, so it is deleted here. Its button is a child of _suggestions and
    // not of the item, so it has to be deleted separately.
    while (QLayoutItem *item = flot->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    for (const QString &nom : noms) {
        // "&" would mark a shortcut letter in a button's text.
        auto *puce = new QPushButton(QString(nom).replace(u'&', u"&&"_s));
        puce->setObjectName(u"suggestion"_s);
        // Keeps the real name readable from the button, whose text may hold doubled ampersands:
        // "Hygiène & beauté" is stored there as "Hygiène && beauté".
        puce->setProperty("nom", nom);
        puce->setCursor(Qt::PointingHandCursor);
        puce->setStyleSheet(u"QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 16px;"
                            " padding: 6px 14px; font-weight: 500; } QPushButton:hover { background: %4; }"_s.arg(
                                Theme::couleur(Couleurs::blanc).name(), Theme::couleur(Couleurs::encre).name(),
                                Theme::couleur(Couleurs::bordure).name(), Theme::couleur(Couleurs::grisClair).name()));
        // A suggestion only fills the field and moves the focus to it; the user can still change
        // the name, and nothing is saved yet.
        connect(puce, &QPushButton::clicked, this, [this, nom] {
            _nom->champ()->setText(nom);
            _nom->champ()->setFocus(Qt::OtherFocusReason);
        });
        flot->addWidget(puce);
    }
}

QCoro::Task<void> FormulaireCategorie::enregistrer()
{
    // Both the Enter key and the button launch this, so a second call during a write has to end
    // here or the rayon could be created twice.
    if (_enregistrement)
        co_return;
    const QString nom = _nom->text().trimmed();
    if (nom.isEmpty()) {
        _messageErreur = u"Mettez le nom du rayon."_s;
        maj();
        co_return;
    }
    // Set before the first suspension, so that the guard above already holds when control returns
    // to the event loop.
    _enregistrement = true;
    _messageErreur.reset();
    maj();

    // The form can be destroyed while the write is awaited. The token lives in the coroutine and
    // can still be asked afterwards, when the members may be gone.
    const Async::StopToken stop = _lifetime.token();
    // Taken now for the final message, which is shown after the dialogue has closed; the guarded
    // pointer becomes null if the window goes first.
    QPointer<QWidget> fenetre = _dialogue.parentWidget();
    const bool restaurant = enRestaurant();
    const auto &liste = categories();
    const QList<Shared::Categorie> arbre = enCategories(liste);
    const QString couleur = Theme::ecrireCouleur(couleurAffichee());
    auto &notifier = _container.read(categoriesCrudProvider.notifier());
    const bool creation = !_categorie;
    std::optional<QString> erreur;
    try {
        if (creation) {
            const std::optional<QString> poste = restaurant ? _poste : std::nullopt;
            auto ecriture = notifier.createCategorie(nom, couleur, _parentId, poste);
            co_await std::move(ecriture);
        } else {
            const Local::LocalCategory &c = *_categorie;
            // Compared with the stored colour, so picking the same swatch again does not count as
            // a change.
            const bool couleurChangee = couleurAffichee().rgba() != Shared::couleurDuRayon(enCategories({c}).front()).rgba();
            // In tree order: the order the sub-rayons are coloured in does not depend on a hash.
            QStringList sousRayons;
            if (_memeCouleur) {
                const QSet<QString> ids = Shared::idsAvecSousRayons(c.id, arbre);
                for (const auto &d : arbre)
                    if (d.id != c.id && ids.contains(d.id))
                        sousRayons.append(d.id);
            }
            // Stays empty when the destination is unchanged or the shop is not a restaurant. Going
            // back to automatic needs an explicit value: from BAR to "Auto" sends kPosteAuto, from
            // BAR to "Cuisine" sends CUISINE, and BAR left alone sends nothing.
            std::optional<QString> poste;
            if (restaurant && _poste != c.poste)
                poste = _poste ? *_poste : QString::fromLatin1(Models::CategorieUpdateRequest::kPosteAuto);
            // An empty _parentId is a real destination, the top level, so it cannot also mean "do
            // not move"; this flag tells the two apart.
            const bool deplacer = _parentId != c.parentId;
            // Ticking the box is enough to send the colour: the sub-rayons may differ from it even
            // when the rayon's own colour has not changed.
            const bool changerCouleur = couleurChangee || !sousRayons.isEmpty();
            auto ecriture = notifier.updateCategorie(c.id, nom, sousRayons, changerCouleur, couleur, deplacer, _parentId, poste);
            co_await std::move(ecriture);
        }
    } catch (const Async::Cancelled &) {
        // A cancellation is not a failed save, so it passes through without becoming an error
        // message.
        throw;
    } catch (...) {
        // Touches a local only: whether the form still exists is checked just after, before any
        // member is used.
        erreur = Core::messageErreur(std::current_exception());
    }
    // Closed by hand meanwhile: the write finished, nobody is told.
    if (stop.stopRequested())
        co_return;
    if (erreur) {
        // Frees the button for another try; the fields are not touched, so the input is still
        // there.
        _enregistrement = false;
        _messageErreur = erreur;
        maj();
        co_return;
    }
    // On success _enregistrement stays true, so no second save can start while the sheet closes.
    // From here on only locals are used, as closing may take the form with it.
    _dialogue.fermerAvec(true);
    if (fenetre)
        Shared::AppSnackbar::success(fenetre, creation ? u"« "_s + nom + u" » ajouté."_s : u"Rayon enregistré."_s);
}

QCoro::Task<bool> ouvrirFormulaireCategorie(QWidget *contexte, State::ProviderContainer &container,
                                            std::optional<Local::LocalCategory> categorie, std::optional<QString> parentId)
{
    // The captures refer to this coroutine's own parameters. They stay alive while it is suspended
    // on the sheet, and the form receives copies.
    Shared::ConstructeurContenu contenu = [&container, &categorie, &parentId](Shared::Dialogue &d) -> QWidget * {
        return new FormulaireCategorie(container, d, categorie, parentId);
    };
    Shared::OptionsFeuille options;
    options.isScrollControlled = true;
    auto feuille = Shared::afficherFeuille(std::move(contenu), contexte->window(), options);
    const std::optional<QVariant> resultat = co_await std::move(feuille);
    // A sheet dismissed without a result gives an empty optional, which counts as not saved.
    co_return resultat && resultat->toBool();
}

} // namespace Kovalu::Stock

#include "moc_categorie_form.cpp"
