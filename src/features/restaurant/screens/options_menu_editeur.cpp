/*
 * Edits one group of menu options on a working copy and emits the result, without storing anything
 * itself. saisieDe() turns the given group, or none, into the starting input; the widgets then
 * hold the texts and ticks, while _id, _max, _plats and _lignes hold the rest. The products come
 * from the stock provider through refresh() and only feed the list of dishes. On "OK", valider()
 * gathers everything with saisie(), has it checked, and either shows the refusal or emits
 * `valide`.
 */
#include "features/restaurant/screens/options_menu_editeur.h"

#include "core/utils/texte.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "features/catalogue/catalogue.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace {

using namespace Theme::Couleurs;

// Gives "#rrggbb" for the style sheets; the alpha is dropped.
QString cssEditeur(QRgb couleur)
{
    return QColor::fromRgba(couleur).name();
}

QLineEdit *champ(const QString &nom, const QString &indication)
{
    auto *c = new QLineEdit;
    c->setObjectName(nom);
    c->setPlaceholderText(indication);
    c->setMinimumHeight(44);
    c->setStyleSheet(u"QLineEdit { background: white; border: 1px solid %1; border-radius: 10px; padding: 0 12px; }"_s.arg(cssEditeur(bordure)));
    return c;
}

QLabel *titreSection(const QString &texte, QWidget *parent)
{
    auto *l = new QLabel(texte, parent);
    Theme::appliquerStyle(l, Theme::Styles::titleSmall());
    l->setContentsMargins(0, 12, 0, 0);
    return l;
}

// A switch line: its title and subtitle at the left, the box at the right.
QWidget *interrupteur(QCheckBox *boite, const QString &titre, QLabel *sousTitre)
{
    auto *ligne = new QWidget;
    auto *l = new QHBoxLayout(ligne);
    l->setContentsMargins(0, 4, 0, 4);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    auto *t = new QLabel(titre);
    Theme::appliquerStyle(t, Theme::Styles::bodyLarge());
    textes->addWidget(t);
    sousTitre->setWordWrap(true);
    Theme::appliquerStyle(sousTitre, Theme::Styles::bodySmall().avecCouleur(encreDouce));
    textes->addWidget(sousTitre);
    l->addLayout(textes, 1);
    boite->setCursor(Qt::PointingHandCursor);
    // The box has no text of its own, so it takes the title as the name that screen readers
    // announce.
    boite->setAccessibleName(titre);
    l->addWidget(boite);
    return ligne;
}

} // namespace

EditeurGroupe::EditeurGroupe(State::ProviderContainer &container, std::optional<Remote::GroupeOptions> groupe, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"EditeurGroupe"_s);
    auto uuids = container.read(Core::uuidSourceProvider);
    // An id generator is handed over rather than an id, so that saisieDe() can draw as many as it
    // needs.
    const SaisieGroupe depart = saisieDe(groupe, [&uuids] { return uuids->next(); });
    _id = depart.id;
    _max = depart.max;
    _plats = depart.plats;

    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    auto *tete = new QWidget;
    auto *ligneTete = new QHBoxLayout(tete);
    ligneTete->setContentsMargins(8, 8, 16, 4);
    auto *retour = new QToolButton;
    retour->setObjectName(u"retour"_s);
    retour->setText(QString(QChar(Shared::Icones::retour)));
    retour->setToolTip(u"Retour"_s);
    retour->setFont(Theme::iconFont(22));
    retour->setAutoRaise(true);
    retour->setCursor(Qt::PointingHandCursor);
    // Only tells the listener that the user has left: nothing is checked, and closing the editor
    // is up to whoever listens.
    connect(retour, &QToolButton::clicked, this, [this] { emit abandonne(); });
    ligneTete->addWidget(retour);
    auto *titre = new QLabel(groupe ? u"Modifier"_s : u"Nouveau groupe"_s);
    titre->setObjectName(u"titreEditeur"_s);
    Theme::appliquerStyle(titre, Theme::Styles::headlineSmall());
    ligneTete->addWidget(titre, 1);
    auto *ok = new Shared::AppButton(u"OK"_s, [this] { valider(); }, Shared::AppButtonVariant::texte);
    ok->setObjectName(u"ok"_s);
    ligneTete->addWidget(ok);
    racine->addWidget(new Shared::LargeurLecture(tete, Shared::kLargeurLecture, this));

    auto *defile = new QScrollArea;
    defile->setFrameShape(QFrame::NoFrame);
    defile->setWidgetResizable(true);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *corps = new QWidget;
    auto *colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(16, 8, 16, 24);
    colonne->setSpacing(8);
    defile->setWidget(corps);
    racine->addWidget(new Shared::LargeurLecture(defile, Shared::kLargeurLecture, this), 1);

    auto *libelleNom = new QLabel(u"Nom"_s);
    Theme::appliquerStyle(libelleNom, Theme::Styles::labelLarge());
    colonne->addWidget(libelleNom);
    _nom = champ(u"nomGroupe"_s, u"Cuisson, Accompagnement…"_s);
    _nom->setText(depart.nom);
    _nom->setInputMethodHints(Qt::ImhNone);
    colonne->addWidget(_nom);

    _obligatoire = new QCheckBox;
    _obligatoire->setObjectName(u"obligatoire"_s);
    _obligatoire->setChecked(depart.obligatoire);
    colonne->addWidget(interrupteur(_obligatoire, u"Choix obligatoire"_s, new QLabel(u"Le serveur doit choisir avant d’ajouter"_s)));

    _plusieurs = new QCheckBox;
    _plusieurs->setObjectName(u"plusieurs"_s);
    // Set before the connect below, because majPlusieurs() needs _blocMax and _valeurMax, which do
    // not exist yet.
    _plusieurs->setChecked(depart.plusieurs);
    _sousTitrePlusieurs = new QLabel;
    _sousTitrePlusieurs->setObjectName(u"sousTitrePlusieurs"_s);
    colonne->addWidget(interrupteur(_plusieurs, u"Plusieurs choix possibles"_s, _sousTitrePlusieurs));
    connect(_plusieurs, &QCheckBox::toggled, this, [this] { majPlusieurs(); });

    _blocMax = new QWidget;
    auto *ligneMax = new QHBoxLayout(_blocMax);
    ligneMax->setContentsMargins(0, 0, 0, 0);
    _curseur = new QSlider(Qt::Horizontal);
    _curseur->setObjectName(u"maxChoix"_s);
    // The range and the value are both set before the connect. Either can signal a change, and the
    // handler would then run majPlusieurs() without _valeurMax and could overwrite _max with the
    // range's minimum.
    _curseur->setRange(kMaxChoixMin, kMaxChoixMax);
    _curseur->setSingleStep(1);
    _curseur->setPageStep(1);
    _curseur->setTickPosition(QSlider::TicksBelow);
    _curseur->setTickInterval(1);
    _curseur->setValue(_max);
    _curseur->setAccessibleName(u"Nombre de choix au plus"_s);
    connect(_curseur, &QSlider::valueChanged, this, [this](int valeur) {
        _max = valeur;
        majPlusieurs();
    });
    ligneMax->addWidget(_curseur, 1);
    _valeurMax = new QLabel;
    _valeurMax->setObjectName(u"valeurMax"_s);
    _valeurMax->setMinimumWidth(28);
    _valeurMax->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Theme::appliquerStyle(_valeurMax, Theme::Styles::labelLarge());
    ligneMax->addWidget(_valeurMax);
    colonne->addWidget(_blocMax);

    colonne->addWidget(titreSection(u"Les choix"_s, corps));
    _colonneOptions = new QVBoxLayout;
    _colonneOptions->setSpacing(8);
    colonne->addLayout(_colonneOptions);
    // Needs _colonneOptions in place, since each row is added to it. The loop keeps the order of
    // the group's options.
    for (const SaisieOption &option : depart.options)
        ajouterLigne(option);
    auto *ajouter = new Shared::AppButton(u"Ajouter un choix"_s, [this] { ajouterOption(); }, Shared::AppButtonVariant::texte);
    ajouter->setObjectName(u"ajouterChoix"_s);
    ajouter->setIcone(Shared::Icones::ajouter);
    colonne->addWidget(ajouter, 0, Qt::AlignLeft);
    auto *aide = new QLabel(u"Laissez le prix vide quand le choix ne coûte rien de plus."_s);
    aide->setWordWrap(true);
    Theme::appliquerStyle(aide, Theme::Styles::bodyMedium().avecCouleur(encreDouce));
    colonne->addWidget(aide);

    // Left empty here: majPlats() writes the title with its count during the first refresh.
    _titrePlats = titreSection(QString(), corps);
    _titrePlats->setObjectName(u"titrePlats"_s);
    colonne->addWidget(_titrePlats);
    auto *recherche = new Shared::ChampRecherche(u"Chercher un plat"_s);
    recherche->setObjectName(u"recherchePlat"_s);
    // The search field sits outside the list that majPlats() replaces, so it keeps its focus and
    // cursor while the user types.
    connect(recherche, &QLineEdit::textChanged, this, [this](const QString &texte) {
        _recherche = texte;
        majPlats();
    });
    colonne->addWidget(recherche);
    _colonnePlats = new QVBoxLayout;
    _colonnePlats->setSpacing(0);
    colonne->addLayout(_colonnePlats);
    colonne->addStretch();

    // The ticks and the slider were set before their connects, so the subtitle, the number and the
    // visibility of the slider are brought in line here. The watcher starts last because refresh()
    // writes into _titrePlats and _colonnePlats.
    majPlusieurs();
    _watch.refresh();
}

void EditeurGroupe::refresh()
{
    const auto &produits = _watch(Catalogue::stockProvider);
    // While no value is available the previous products stay in _produits, so a passing reload or
    // failure does not empty the list.
    if (const auto &liste = produits.valueOrNull()) {
        // A copy is sorted, which leaves the provider's own list in its order. The sort compares
        // names by character code, so capitals come before small letters.
        _produits.assign(liste->begin(), liste->end());
        std::sort(_produits.begin(), _produits.end(),
                  [](const Local::LocalProduit &a, const Local::LocalProduit &b) { return a.nom < b.nom; });
    }
    majPlats();
}

// Adds one row for a choice and records its id and fields in _lignes, which saisie() reads back
// later. The id is not shown but travels with the row, so an edited choice keeps its identity.
void EditeurGroupe::ajouterLigne(const SaisieOption &option)
{
    auto *ligne = new QWidget;
    ligne->setObjectName(u"ligneChoix"_s);
    auto *l = new QHBoxLayout(ligne);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    auto *nom = champ(u"nomChoix"_s, QString());
    nom->setText(option.nom);
    l->addWidget(nom, 3);
    auto *prix = champ(u"prixChoix"_s, u"+ prix"_s);
    prix->setText(option.prix);
    prix->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    prix->setMaximumWidth(140);
    l->addWidget(prix, 1);
    auto *f = new QLabel(u"F"_s);
    Theme::appliquerStyle(f, Theme::Styles::labelLarge().avecCouleur(encreDouce));
    l->addWidget(f);
    auto *retirer = new QToolButton;
    retirer->setObjectName(u"retirerChoix"_s);
    retirer->setText(QString(QChar(Shared::Icones::retirer)));
    retirer->setToolTip(u"Retirer"_s);
    retirer->setFont(Theme::iconFont(20));
    retirer->setAutoRaise(true);
    retirer->setCursor(Qt::PointingHandCursor);
    retirer->setStyleSheet(u"QToolButton { border: none; color: %1; }"_s.arg(cssEditeur(encreDouce)));
    connect(retirer, &QToolButton::clicked, this, [this, ligne] {
        // The row is found by its widget and not by an index, because indexes shift when an
        // earlier row is removed. A row already taken out is not found, and the click does
        // nothing.
        const auto it = std::find_if(_lignes.begin(), _lignes.end(), [ligne](const LigneOption &o) { return o.ligne == ligne; });
        if (it == _lignes.end())
            return;
        // Out of _lignes first, so that saisie() and numeroter() no longer reach fields about to
        // be deleted. The deletion is deferred because the clicked button belongs to the row, and
        // the row is hidden at once so that it does not linger.
        _lignes.erase(it);
        ligne->hide();
        ligne->deleteLater();
        numeroter();
    });
    l->addWidget(retirer);
    _colonneOptions->addWidget(ligne);
    _lignes.append({option.id, ligne, nom, prix});
    numeroter();
}

void EditeurGroupe::ajouterOption()
{
    auto uuids = _container.read(Core::uuidSourceProvider);
    ajouterLigne({.id = uuids->next(), .nom = QString(), .prix = QString()});
    // ajouterLigne() appends at the end, so the last entry is the new row.
    _lignes.constLast().nom->setFocus();
}

void EditeurGroupe::numeroter()
{
    // Only the placeholders change, never a typed name. Of three rows, removing the second turns
    // "Choix 3" into "Choix 2".
    for (int i = 0; i < _lignes.size(); ++i)
        _lignes[i].nom->setPlaceholderText(u"Choix "_s + QString::number(i + 1));
}

// Brings the subtitle, the slider's visibility and the number into line with the tick and _max:
// ticked with 3 gives "Jusqu’à 3 choix". Unticking hides the slider but leaves _max alone, so
// ticking again brings the same number back.
void EditeurGroupe::majPlusieurs()
{
    const bool plusieurs = _plusieurs->isChecked();
    _sousTitrePlusieurs->setText(plusieurs ? u"Jusqu’à "_s + QString::number(_max) + u" choix"_s
                                           : u"Un seul choix (cuisson, accompagnement)"_s);
    _blocMax->setVisible(plusieurs);
    _valeurMax->setText(QString::number(_max));
}

// Rebuilds the list of dishes from _produits, _plats and the search. The ticks live in _plats by
// product id, so a dish hidden by the search stays chosen and counted, as does an id that matches
// no product in the list.
void EditeurGroupe::majPlats()
{
    _titrePlats->setText(u"Proposé avec ces plats ("_s + QString::number(_plats.size()) + u')');
    // There is no list yet on the first call. Later the old one is hidden straight away, since
    // deleteLater() only acts once control is back in the event loop.
    if (_listePlats) {
        _listePlats->hide();
        _listePlats->deleteLater();
    }
    _listePlats = new QWidget;
    auto *colonne = new QVBoxLayout(_listePlats);
    colonne->setContentsMargins(0, 4, 0, 0);
    colonne->setSpacing(0);
    // The search and the names go through the same normalisation before they are compared. An
    // empty search keeps every product.
    const QString cherche = Core::normaliserTexte(_recherche);
    for (const Local::LocalProduit &produit : _produits) {
        if (!cherche.isEmpty() && !Core::normaliserTexte(produit.nom).contains(cherche))
            continue;
        auto *boite = new QCheckBox(produit.nom + u"  ·  "_s + Shared::AmountText::format(produit.prixVenteSuggere));
        boite->setObjectName(u"plat"_s);
        boite->setProperty("produitId", produit.id);
        boite->setMinimumHeight(40);
        boite->setCursor(Qt::PointingHandCursor);
        // Set before the connect: otherwise restoring a tick would run the handler and move the id
        // to the end of _plats.
        boite->setChecked(_plats.contains(produit.id));
        // The handler needs its own copy, because refresh() can replace _produits and leave a
        // reference to `produit` dangling.
        const QString id = produit.id;
        connect(boite, &QCheckBox::toggled, this, [this, id](bool coche) {
            // Removing first keeps an id in the list at most once. The order is that of ticking:
            // with A and B chosen, unticking and reticking A gives B, A.
            _plats.removeAll(id);
            if (coche)
                _plats.append(id);
            // Only the title needs redoing, as the box already shows its new state.
            _titrePlats->setText(u"Proposé avec ces plats ("_s + QString::number(_plats.size()) + u')');
        });
        colonne->addWidget(boite);
    }
    _colonnePlats->addWidget(_listePlats);
}

// Takes a snapshot of the form and changes nothing. Prices stay as typed text, empty ones
// included, and the choices follow the order of the rows. _max goes along even when only one
// choice is allowed.
SaisieGroupe EditeurGroupe::saisie() const
{
    SaisieGroupe s{.id = _id,
                   .nom = _nom->text(),
                   .obligatoire = _obligatoire->isChecked(),
                   .plusieurs = _plusieurs->isChecked(),
                   .max = _max,
                   .options = {},
                   .plats = _plats};
    for (const LigneOption &ligne : _lignes)
        s.options.append({.id = ligne.id, .nom = ligne.nom->text(), .prix = ligne.prix->text()});
    return s;
}

void EditeurGroupe::valider()
{
    auto uuids = _container.read(Core::uuidSourceProvider);
    const auto resultat = validerGroupe(saisie(), [&uuids] { return uuids->next(); });
    // The result holds either a message or a finished group. On a message the editor stays open
    // with the input untouched, so the user can correct it and press "OK" again.
    if (const auto *message = std::get_if<QString>(&resultat)) {
        Shared::AppSnackbar::error(this, *message);
        return;
    }
    emit valide(std::get<Remote::GroupeOptions>(resultat));
}

} // namespace Kovalu::Restaurant

#include "moc_options_menu_editeur.cpp"
