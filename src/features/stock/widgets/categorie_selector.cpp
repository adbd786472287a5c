/*
 * Shows the chosen category in a field and lets the user pick another in a search sheet. A click
 * or key on the field starts a coroutine that hands a copy of its options to the opener, by
 * default the real sheet. The sheet rebuilds its lines from those options at each change of the
 * search text, and a tapped line closes the dialogue with its id. The coroutine then turns an
 * empty id into none and reports it through `onChange`; the field's own selection changes only
 * through `setSelection`.
 */
#include "features/stock/widgets/categorie_selector.h"

#include "core/utils/texte.h"
#include "shared/champs.h"
#include "shared/dialogue.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

using Theme::Couleurs::encre;
using Theme::Couleurs::encreLegere;
using Theme::Couleurs::vert;

// Keeps the order of the rows. The sheet lists its lines in that same order, so the rows must
// already be in tree order for the indentation to make sense.
QList<Shared::Categorie> enCategories(const std::vector<Local::LocalCategory> &rangees)
{
    QList<Shared::Categorie> resultat;
    resultat.reserve(qsizetype(rangees.size()));
    for (const auto &r : rangees)
        resultat.append({r.id, r.nom, r.parentId, r.couleur});
    return resultat;
}

std::vector<LigneCategorie> lignesCategories(const OptionsSelecteurCategorie &options, const QString &requete)
{
    const QString q = Core::normaliserTexte(requete);
    const QHash<QString, QString> chemins = Shared::cheminsCategories(options.categories);
    // Guards the dereference in the loop. A selection whose id is not in the list marks no line at
    // all, since the no-category line is marked only when there is no selection.
    const bool selectionConnue = options.selection && std::any_of(options.categories.begin(), options.categories.end(),
                                                                  [&](const auto &c) { return c.id == *options.selection; });
    std::vector<LigneCategorie> lignes;
    // The no-category line is filtered like the others: with the default label, the query "sans"
    // keeps it and "riz" drops it.
    if (q.isEmpty() || Core::normaliserTexte(options.sansCategorie).contains(q))
        lignes.push_back({.libelle = options.sansCategorie, .choisie = !options.selection});
    for (const Shared::Categorie &c : options.categories) {
        // Tests the id alone: a child of an excluded category is still offered unless its own id
        // is in the set too.
        if (options.exclus.contains(c.id))
            continue;
        const bool choisie = selectionConnue && c.id == *options.selection;
        if (q.isEmpty()) {
            lignes.push_back({.id = c.id, .libelle = c.nom, .profondeur = Shared::profondeurCategorie(c, options.categories),
                              .choisie = choisie});
            continue;
        }
        // Matching on the path rather than the name means that a parent's name also brings up its
        // descendants. The bare name serves when no path is known for the id.
        const QString chemin = chemins.value(c.id, c.nom);
        if (Core::normaliserTexte(chemin).contains(q))
            lignes.push_back({.id = c.id, .libelle = chemin, .choisie = choisie});
    }
    return lignes;
}

namespace {

class TuileCategorie : public QPushButton {
public:
    TuileCategorie(const LigneCategorie &ligne, const QColor &couleur, std::function<void()> onTap)
    {
        setObjectName(ligne.id ? u"categorie-"_s + *ligne.id : u"sans-categorie"_s);
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(44);
        setProperty("choisie", ligne.choisie);
        auto *rangee = new QHBoxLayout(this);
        // Each level of depth moves the content 20 pixels to the right: depth 2 gives a left
        // margin of 16 + 40 = 56.
        rangee->setContentsMargins(16 + 20 * ligne.profondeur, 6, 16, 6);
        rangee->setSpacing(12);
        // `couleur` counts only for a real category; the no-category line takes its tint from
        // whether it is chosen.
        const QColor teinte = ligne.id ? couleur : Theme::couleur(ligne.choisie ? vert : encreLegere);
        rangee->addWidget(new Shared::Icone(ligne.id ? Shared::Icones::rayon : Shared::Icones::interdit, 20, teinte, bool(ligne.id)));
        auto *libelle = new QLabel(ligne.libelle);
        libelle->setObjectName(u"libelle"_s);
        Theme::appliquerStyle(libelle, Theme::Styles::bodyMedium().avecPoids(ligne.choisie ? 700 : 500).avecCouleur(ligne.choisie ? vert : encre));
        rangee->addWidget(libelle, 1);
        if (ligne.choisie)
            rangee->addWidget(new Shared::Icone(Shared::Icones::coche, 20, Theme::couleur(vert)));
        connect(this, &QPushButton::clicked, this, std::move(onTap));
    }
};

} // namespace

// Ends with a first `remplir()`, so the whole tree is there before anything is typed. The dialogue
// is kept by reference and must outlive the sheet.
CategorieSearchSheet::CategorieSearchSheet(OptionsSelecteurCategorie options, Shared::Dialogue &dialogue, QWidget *parent)
    : QWidget(parent), _options(std::move(options)), _dialogue(dialogue),
      _recherche(new Shared::ChampRecherche(u"Rechercher un rayon"_s)), _colonne(new QVBoxLayout(this))
{
    setObjectName(u"CategorieSearchSheet"_s);
    _colonne->setContentsMargins(0, 12, 0, 0);
    _colonne->setSpacing(8);
    auto *titre = new QHBoxLayout;
    titre->setContentsMargins(20, 0, 20, 0);
    titre->addWidget(new Shared::Icone(Shared::Icones::rayon, 22, Theme::couleur(vert), true));
    auto *texte = new QLabel(_options.titre);
    Theme::appliquerStyle(texte, Theme::Styles::bodyLarge().avecTaille(15).avecPoids(600));
    titre->addWidget(texte, 1);
    _colonne->addLayout(titre);
    auto *marge = new QHBoxLayout;
    marge->setContentsMargins(16, 0, 16, 0);
    _recherche->setObjectName(u"rechercheRayon"_s);
    _recherche->boutonEffacer()->setToolTip(u"Effacer"_s);
    marge->addWidget(_recherche);
    _colonne->addLayout(marge);
    connect(_recherche, &Shared::ChampRecherche::change, this, &CategorieSearchSheet::remplir);
    remplir();
}

// No category travels as an empty string, which keeps it apart from a dismissed sheet, where the
// opener gives no value.
void CategorieSearchSheet::choisir(const std::optional<QString> &id) { _dialogue.fermerAvec(QVariant(id.value_or(QString()))); }

void CategorieSearchSheet::remplir()
{
    // The old list is hidden and detached at once, so that it has left the layout when the new one
    // is added. Its destruction waits for the event loop, so a widget still handling an event is
    // not deleted under it. On the first call there is no list yet.
    if (_liste) {
        _liste->hide();
        _liste->setParent(nullptr);
        _liste->deleteLater();
    }
    const std::vector<LigneCategorie> lignes = lignesCategories(_options, _recherche->text());
    auto *defilement = new QScrollArea;
    defilement->setObjectName(u"listeRayons"_s);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto *contenu = new QWidget;
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(0, 0, 0, 12);
    colonne->setSpacing(0);
    if (lignes.empty()) {
        auto *vide = new QLabel(u"Aucun rayon trouvé"_s);
        vide->setObjectName(u"aucunRayon"_s);
        vide->setAlignment(Qt::AlignCenter);
        Theme::appliquerStyle(vide, Theme::Styles::bodyMedium().avecCouleur(encreLegere));
        colonne->addWidget(vide);
    }
    // The lines carry ids but no colours, so categories are indexed once here instead of being
    // searched again for each line.
    QHash<QString, Shared::Categorie> parId;
    for (const auto &c : _options.categories)
        parId.insert(c.id, c);
    for (const LigneCategorie &ligne : lignes) {
        const QColor couleur = ligne.id ? Shared::couleurDuRayon(parId.value(*ligne.id)) : QColor();
        // Copied for the lambda, which outlives both `ligne` and the local vector it refers to.
        const std::optional<QString> id = ligne.id;
        colonne->addWidget(new TuileCategorie(ligne, couleur, [this, id] { choisir(id); }));
    }
    // Takes up the spare height, so that a short list stays at the top.
    colonne->addStretch();
    defilement->setWidget(contenu);
    _liste = defilement;
    _colonne->addWidget(defilement, 1);
}

namespace {

// The options are taken by value because the coroutine stays suspended while the sheet is open;
// the builder captures its own copy for the sheet.
QCoro::Task<std::optional<QVariant>> ouvrirFeuille(QWidget *contexte, OptionsSelecteurCategorie options)
{
    auto constructeur = [options](Shared::Dialogue &d) -> QWidget * { return new CategorieSearchSheet(options, d); };
    const Shared::OptionsFeuille reglages{.isScrollControlled = true, .showDragHandle = true};
    auto feuille = Shared::afficherFeuille(std::move(constructeur), contexte, reglages);
    co_return co_await std::move(feuille);
}

} // namespace

CategorieSelectorField::CategorieSelectorField(OptionsSelecteurCategorie options, QWidget *parent)
    : QFrame(parent), _options(std::move(options)), _valeur(new QLabel), _ouvreur(ouvrirFeuille)
{
    setObjectName(u"CategorieSelectorField"_s);
    // A plain frame takes no focus by default; without this `keyPressEvent` would not be reached
    // with Tab or after a click.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(u"QFrame#CategorieSelectorField { border: 1px solid %1; border-radius: 8px; background: white; }"_s
                      .arg(Theme::couleur(Theme::Couleurs::bordure).name()));
    auto *rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(14, 6, 10, 6);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(0);
    auto *libelle = new QLabel(_options.libelle);
    libelle->setObjectName(u"libelle"_s);
    Theme::appliquerStyle(libelle, Theme::Styles::bodySmall().avecCouleur(encreLegere));
    textes->addWidget(libelle);
    _valeur->setObjectName(u"valeur"_s);
    _valeur->setWordWrap(true);
    // Limits a wrapped path to the height of two lines, plus 2 pixels.
    _valeur->setMaximumHeight(int(Theme::Styles::bodyLarge().hauteurLigne() * 2) + 2);
    Theme::appliquerStyle(_valeur, Theme::Styles::bodyLarge());
    textes->addWidget(_valeur);
    rangee->addLayout(textes, 1);
    rangee->addWidget(new Shared::Icone(Shared::Icones::deroulant, 24, Theme::couleur(encreLegere)));
    setMinimumHeight(56);
    afficher();
}

void CategorieSelectorField::afficher() { _valeur->setText(texte()); }

// The fixed text wins, then the path of a selection found in the list, then the no-category label.
// An id missing from the categories therefore reads as no category, although the selection itself
// is kept.
QString CategorieSelectorField::texte() const
{
    if (_options.affichage)
        return *_options.affichage;
    if (_options.selection && std::any_of(_options.categories.begin(), _options.categories.end(),
                                          [&](const auto &c) { return c.id == *_options.selection; }))
        return Shared::cheminCategorie(_options.selection, _options.categories);
    return _options.sansCategorie;
}

// Does not call `onChange`, so a caller can set the choice back from that callback without a loop.
// While `affichage` is set, the text shown stays the same.
void CategorieSelectorField::setSelection(const std::optional<QString> &id)
{
    _options.selection = id;
    afficher();
}

void CategorieSelectorField::setCategories(QList<Shared::Categorie> categories)
{
    _options.categories = std::move(categories);
    afficher();
}

QCoro::Task<void> CategorieSelectorField::ouvrirSelecteur()
{
    // Taken before the wait, because the widget may be destroyed while the sheet is open. After
    // the `co_await`, the token must be tested before any member is read.
    const Async::StopToken stop = _lifetime.token();
    // The opener receives a copy: categories or a selection set while the sheet is open do not
    // reach it.
    auto tache = _ouvreur(this, _options);
    const std::optional<QVariant> choix = co_await std::move(tache);
    if (stop.stopRequested() || !choix)
        co_return;
    const QString id = choix->toString();
    const std::optional<QString> choisi = id.isEmpty() ? std::nullopt : std::optional(id);
    if (_options.onChange)
        _options.onChange(choisi);
}

void CategorieSelectorField::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must fall inside the field, so pressing and then dragging away cancels the
    // click.
    if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->position().toPoint()))
        ouvrirSelecteur();
    QFrame::mouseReleaseEvent(event);
}

void CategorieSelectorField::keyPressEvent(QKeyEvent *event)
{
    // These keys stop here; others go on to the base class, which keeps the usual key handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        ouvrirSelecteur();
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace Kovalu::Stock

#include "moc_categorie_selector.cpp"
