/*
 * Builds the part of the product form that sets up retail sale: a switch, the name of the top
 * packaging, a line for each level below it and the choice of what the present quantity is counted
 * in. The SaisieDetail holds the state; the widgets write to it, and its changed signal leads to
 * surChangement, which rebuilds the body when the levels or the switch changed and otherwise only
 * refreshes the texts. ChampsPrixTarifs, the optional tier price fields, is also used inside the
 * level lines. valider runs the fields' checks and shows their messages.
 */
#include "features/stock/widgets/section_vente_detail.h"

#include "core/utils/accords.h"
#include "shared/app_button.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

using Theme::Couleurs::encreLegere;

namespace {

// Offered for the top packaging and for the levels above the last; the last level, the unit sold
// singly, gets the other list.
const QStringList kSuggestionsHaut{u"Carton"_s, u"Paquet"_s, u"Demi"_s,    u"Baguette"_s, u"Paire"_s,
                                   u"Sac"_s,    u"Boîte"_s,  u"Rouleau"_s, u"Douzaine"_s};
const QStringList kSuggestionsUnite{u"pièce"_s, u"kg"_s, u"mètre"_s, u"litre"_s};

QString ouEmballage(const QString &nom)
{
    // Gives a name fit for the middle of a sentence while the field is still blank: " Carton "
    // becomes "carton", blanks become "emballage".
    const QString t = nom.trimmed();
    return t.isEmpty() ? u"emballage"_s : Core::enMinuscule(t);
}

ChampSaisi *champNom(TexteSaisi *texte, const QString &libelle, const QStringList &suggestions, const QString &cle)
{
    // Made without a parent: the layout it is added to gives it one. A name of blanks alone is
    // refused like an empty one.
    auto *champ = new ChampSaisi(texte, libelle, {.majuscules = true});
    champ->setObjectName(cle);
    champ->setVerification([](const QString &t) -> std::optional<QString> {
        if (t.trimmed().isEmpty())
            return u"Mettez un nom"_s;
        return std::nullopt;
    });
    menuSuggestions(champ, suggestions);
    return champ;
}

// A tappable row with a radio mark, a title and a grey explanation.
class Choix : public QFrame {
public:
    // The mark and texts are fixed here and never updated, so a change of choice needs a new
    // Choix; actualiser makes one.
    Choix(const QString &titre, const QString &explication, bool choisi, std::function<void()> onTap)
        : _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        auto *rangee = new QHBoxLayout(this);
        rangee->setContentsMargins(4, 6, 4, 6);
        auto *marque = new QLabel(choisi ? u"◉"_s : u"○"_s);
        marque->setObjectName(u"marque"_s);
        Theme::appliquerStyle(marque, Theme::Styles::titleMedium().avecCouleur(choisi ? Theme::Couleurs::vert : encreLegere));
        rangee->addWidget(marque, 0, Qt::AlignTop);
        auto *textes = new QVBoxLayout;
        textes->setSpacing(2);
        auto *t = new QLabel(titre);
        t->setObjectName(u"titre"_s);
        Theme::appliquerStyle(t, Theme::Styles::bodyMedium().avecPoids(600));
        auto *e = new QLabel(explication);
        e->setObjectName(u"explication"_s);
        e->setWordWrap(true);
        Theme::appliquerStyle(e, Theme::Styles::bodySmall().avecCouleur(encreLegere));
        textes->addWidget(t);
        textes->addWidget(e);
        rangee->addLayout(textes, 1);
        setProperty("choisi", choisi);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

// Out of the layout now, deleted once the event that asked for it (a tap inside it) is over.
void retirer(QWidget *element)
{
    // Null on the first build, and whenever there was no body or no stock choice to take away.
    if (!element)
        return;
    element->hide();
    element->setParent(nullptr);
    element->deleteLater();
}

} // namespace

ChampsPrixTarifs::ChampsPrixTarifs(SaisieTarifs &tarifs, const QList<Catalogue::Tarif> &proposes,
                                   std::optional<QString> quantite, const QString &prefixe, QWidget *parent)
    : QWidget(parent)
{
    auto *rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(12);
    // The fields keep this order whatever the order of the proposed tiers, and any tier other than
    // these two gets no field.
    for (const Catalogue::Tarif tarif : {Catalogue::Tarif(Catalogue::Tarif::grossiste), Catalogue::Tarif(Catalogue::Tarif::revendeur)}) {
        if (!proposes.contains(tarif))
            continue;
        TexteSaisi *texte = tarif == Catalogue::Tarif::grossiste ? tarifs.grossiste.get() : tarifs.revendeur.get();
        ChampSaisi::Options options = ChampSaisi::montant();
        options.aide = u"Vide : prix normal"_s;
        auto *champ = new ChampSaisi(texte, tarif.libellePrix(), options);
        champ->setObjectName(prefixe + u"prix-"_s + tarif.libelle().toLower());
        champ->setVerification(verifierTarif);
        rangee->addWidget(champ, 1, Qt::AlignTop);
        _champs.append(champ);
    }
    // Sets the help text for the quantity given, or the plain reminder without one.
    setQuantite(quantite);
    setVisible(!_champs.isEmpty());
}

void ChampsPrixTarifs::setQuantite(const std::optional<QString> &quantite)
{
    // With "1 carton" the help reads "Pour 1 carton"; without a quantity it says that an empty
    // field means the normal price.
    for (ChampSaisi *champ : std::as_const(_champs))
        champ->setAide(quantite ? u"Pour "_s + *quantite : u"Vide : prix normal"_s);
}

bool ChampsPrixTarifs::valider()
{
    bool ok = true;
    for (ChampSaisi *champ : std::as_const(_champs))
        ok = champ->valider() && ok;
    return ok;
}

SectionVenteAuDetail::SectionVenteAuDetail(SaisieDetail *saisie, Options options, QWidget *parent)
    : QWidget(parent), _saisie(saisie), _options(std::move(options)), _colonne(new QVBoxLayout(this))
{
    setObjectName(u"SectionVenteAuDetail"_s);
    _colonne->setContentsMargins(0, 0, 0, 0);
    _colonne->setSpacing(12);
    _interrupteur = new QCheckBox(u"Vendre aussi au détail"_s);
    _interrupteur->setObjectName(u"vendre-au-detail"_s);
    Theme::appliquerStyle(_interrupteur, Theme::Styles::bodyLarge().avecPoids(600));
    // Listens to clicked, which only the user's action emits. actualiser calls setChecked, and
    // with toggled that would come back here as a new request.
    connect(_interrupteur, &QCheckBox::clicked, this, [this](bool actif) {
        // When the owner supplies allumer, it is called instead of the entry and has to switch the
        // entry itself.
        if (_options.allumer)
            _options.allumer(actif);
        else if (_saisie)
            _saisie->allumer(actif);
    });
    _colonne->addWidget(_interrupteur);
    _explication = new QLabel;
    _explication->setObjectName(u"explicationDetail"_s);
    _explication->setWordWrap(true);
    Theme::appliquerStyle(_explication, Theme::Styles::bodySmall().avecCouleur(encreLegere));
    _colonne->addWidget(_explication);
    // Connected before the first build; from then on the entry's signal drives the display.
    connect(saisie, &SaisieDetail::changed, this, &SectionVenteAuDetail::surChangement);
    reconstruire();
}

void SectionVenteAuDetail::surChangement()
{
    if (!_saisie)
        return;
    // Compares the levels by address and order. Typing in a field leaves them equal, so only the
    // texts are refreshed and the field being typed in keeps its focus and cursor; adding or
    // removing a level changes the list and rebuilds the body.
    std::vector<NiveauSaisi *> niveaux;
    for (const auto &n : _saisie->niveaux())
        niveaux.push_back(n.get());
    if (_saisie->actif() != _actifAffiche || niveaux != _niveauxAffiches)
        reconstruire();
    else
        actualiser();
}

QString SectionVenteAuDetail::nomParent(int index) const
{
    // The packaging that holds a level is the one just above it: for Carton, Paquet, pièce, index
    // 0 gives "carton" and index 1 gives "paquet".
    const QString nom = index == 0 ? _saisie->nomHaut()->text() : _saisie->niveaux()[std::size_t(index - 1)]->nom->text();
    return ouEmballage(nom);
}

QWidget *SectionVenteAuDetail::construireLigne(int index)
{
    NiveauSaisi &niveau = *_saisie->niveaux()[std::size_t(index)];
    // The last level is the unit sold singly: it has no button to remove it, and its label and
    // suggestions differ.
    const bool unite = index == int(_saisie->niveaux().size()) - 1;
    const QString prefixe = u"niveau-"_s + QString::number(index) + u"-"_s;
    auto *ligne = new QWidget;
    ligne->setObjectName(prefixe + u"ligne"_s);
    auto *colonne = new QVBoxLayout(ligne);
    colonne->setContentsMargins(0, 4, 0, 4);
    colonne->setSpacing(8);
    auto *entete = new QHBoxLayout;
    auto *titre = new QLabel;
    titre->setObjectName(u"titreNiveau"_s);
    Theme::appliquerStyle(titre, Theme::Styles::bodyMedium().avecPoids(600));
    entete->addWidget(titre, 1);
    if (!unite) {
        auto *retirer = new QToolButton;
        retirer->setObjectName(prefixe + u"retirer"_s);
        retirer->setText(u"✕"_s);
        retirer->setToolTip(u"Retirer ce niveau"_s);
        // The captured index stays right because a change in the list of levels rebuilds all the
        // lines with new indexes.
        connect(retirer, &QToolButton::clicked, this, [this, index] {
            if (_saisie)
                _saisie->retirerNiveau(index);
        });
        entete->addWidget(retirer);
    }
    colonne->addLayout(entete);

    auto *rangee = new QHBoxLayout;
    rangee->setSpacing(12);
    auto *contenu = new ChampSaisi(niveau.contenu.get(), u"Combien"_s,
                                   {.hint = u"10"_s, .clavier = ChampSaisi::Clavier::entier, .chiffres = true});
    contenu->setObjectName(prefixe + u"contenu"_s);
    contenu->setFixedWidth(96);
    // Empty text or "2,5" gives "Le nombre"; 1, 0 or a negative number gives "Au moins 2", since a
    // packaging of one would be the same as what it holds.
    contenu->setVerification([](const QString &t) -> std::optional<QString> {
        bool ok = false;
        const qint64 n = t.trimmed().toLongLong(&ok);
        if (!ok)
            return u"Le nombre"_s;
        if (n <= 1)
            return u"Au moins 2"_s;
        return std::nullopt;
    });
    rangee->addWidget(contenu, 0, Qt::AlignTop);
    const QStringList suggestions = unite ? kSuggestionsUnite : kSuggestionsHaut;
    auto *nom = champNom(niveau.nom.get(), unite ? u"Unité vendue seule"_s : u"Emballage"_s, suggestions, prefixe + u"nom"_s);
    rangee->addWidget(nom, 1, Qt::AlignTop);
    colonne->addLayout(rangee);

    ChampSaisi::Options options = ChampSaisi::montant();
    options.chiffres = false;
    // The label is left empty here: it contains the level's name, so actualiser writes it and
    // keeps it up to date.
    auto *prix = new ChampSaisi(niveau.prix.get(), QString(), options);
    prix->setObjectName(prefixe + u"prix"_s);
    // A level must have a price of its own: empty, unreadable, zero or negative text is refused,
    // whereas an empty tier price passes.
    prix->setVerification([](const QString &t) -> std::optional<QString> {
        const std::optional<double> v = lireNombre(t);
        if (!v || *v <= 0)
            return u"Mettez le prix"_s;
        return std::nullopt;
    });
    colonne->addWidget(prix);

    ChampsPrixTarifs *tarifs = nullptr;
    // Tier fields appear only when more than one tier is offered; otherwise the line keeps a null
    // pointer, which actualiser and valider test.
    if (_options.tarifs.size() > 1) {
        tarifs = new ChampsPrixTarifs(niveau.tarifs, _options.tarifs, std::nullopt, prefixe);
        colonne->addWidget(tarifs);
    }
    // Lines must be added in the order of the levels, because actualiser uses a line's place to
    // find its parent's name. The level is kept by address, so the line is good only while the
    // entry holds that level; a rebuild clears the list.
    _lignes.push_back({&niveau, titre, contenu, nom, prix, tarifs});
    return ligne;
}

QWidget *SectionVenteAuDetail::construireChoixStock()
{
    // The quantity must be present: actualiser calls this only when it is there and not zero.
    const qint64 quantite = *_options.quantiteActuelle;
    const QString haut = ouEmballage(_saisie->nomHaut()->text());
    const QString nomUnite = _saisie->nomUnite().isEmpty() ? u"unité"_s : _saisie->nomUnite();
    auto *bloc = new QWidget;
    bloc->setObjectName(u"choixStock"_s);
    auto *colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(4);
    auto *entete = new QLabel(u"La quantité actuelle ("_s + QString::number(quantite) + u") est comptée en :"_s);
    Theme::appliquerStyle(entete, Theme::Styles::bodyMedium().avecPoids(600));
    entete->setWordWrap(true);
    colonne->addWidget(entete);
    // With known factors the result is shown in figures: 5 at a top factor of 12 becomes 60 units.
    // While a factor is still missing, the sentence only says that the quantity will be
    // multiplied.
    const QString explicationHaut =
        _saisie->facteurs() ? u"Elle deviendra "_s + Core::quantiteLisible(quantite * _saisie->facteurHaut(), nomUnite) + u"."_s
                            : u"Elle sera multipliée par le nombre de "_s + Core::pluriel(Core::enMinuscule(nomUnite), 2) + u"."_s;
    auto *enHaut = new Choix(Core::pluriel(haut, 2), explicationHaut, _saisie->stockEnHaut(), [this] {
        if (_saisie)
            _saisie->choisirStockEnHaut(true);
    });
    enHaut->setObjectName(u"stock-en-haut"_s);
    colonne->addWidget(enHaut);
    auto *enUnite = new Choix(Core::pluriel(Core::enMinuscule(nomUnite), 2),
                              u"Elle reste "_s + Core::quantiteLisible(quantite, nomUnite) + u"."_s, !_saisie->stockEnHaut(),
                              [this] {
                                  if (!_saisie)
                                      return;
                                  // Told only on a real move from packaging to unit, not on a
                                  // second tap on the row already chosen, and before the entry
                                  // changes, so the owner's callback still finds the old choice in
                                  // it.
                                  if (_saisie->stockEnHaut() && _options.stockDejaEnUnites)
                                      _options.stockDejaEnUnites();
                                  _saisie->choisirStockEnHaut(false);
                              });
    enUnite->setObjectName(u"stock-en-unite"_s);
    colonne->addWidget(enUnite);
    return bloc;
}

void SectionVenteAuDetail::reconstruire()
{
    // The old body is deleted later, so the pointers into it are cleared at once: nothing may
    // reach its widgets in the meantime, and actualiser takes a null _corps to mean that there is
    // no body.
    retirer(_corps);
    _corps = nullptr;
    _nomHaut = nullptr;
    _lignes.clear();
    _ajouter = nullptr;
    _resume = nullptr;
    _doublon = nullptr;
    _placeChoix = nullptr;
    _choix = nullptr;
    // Remembers what is being built, which surChangement compares with the entry at the next
    // change. Without this, a rebuild would follow on every change.
    _actifAffiche = _saisie && _saisie->actif();
    _niveauxAffiches.clear();
    if (_saisie)
        for (const auto &n : _saisie->niveaux())
            _niveauxAffiches.push_back(n.get());
    // Switched off, the section has no body at all, only the switch and its explanation.
    if (_saisie && _saisie->actif()) {
        _corps = new QWidget;
        auto *colonne = new QVBoxLayout(_corps);
        colonne->setContentsMargins(0, 0, 0, 0);
        colonne->setSpacing(12);
        _nomHaut = champNom(_saisie->nomHaut(), u"Le produit arrive en"_s, kSuggestionsHaut, u"niveau-haut"_s);
        colonne->addWidget(_nomHaut);
        for (int i = 0; i < int(_saisie->niveaux().size()); ++i)
            colonne->addWidget(construireLigne(i));
        _ajouter = new Shared::AppButton(u"Ajouter un niveau (paquet, demi…)"_s, [this] {
            if (_saisie)
                _saisie->ajouterNiveau();
        }, Shared::AppButtonVariant::outlined);
        _ajouter->setObjectName(u"ajouter-niveau"_s);
        colonne->addWidget(_ajouter);
        _resume = new QLabel;
        _resume->setObjectName(u"resume-niveaux"_s);
        _resume->setWordWrap(true);
        Theme::appliquerStyle(_resume, Theme::Styles::bodyMedium().avecPoids(600));
        colonne->addWidget(_resume);
        _doublon = new QLabel(u"Deux niveaux portent le même nom."_s);
        _doublon->setObjectName(u"nomsEnDouble"_s);
        Theme::appliquerStyle(_doublon, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::erreur));
        colonne->addWidget(_doublon);
        // An empty place that keeps the stock choice at the bottom of the body, since actualiser
        // replaces that block again and again.
        _placeChoix = new QVBoxLayout;
        colonne->addLayout(_placeChoix);
        _colonne->addWidget(_corps);
    }
    // The widgets above were made without their changing texts; this fills them in.
    actualiser();
}

void SectionVenteAuDetail::actualiser()
{
    if (!_saisie)
        return;
    _interrupteur->setChecked(_saisie->actif());
    _explication->setText(_saisie->actif() ? u"Le prix et la quantité plus haut sont pour 1 "_s +
                                                 ouEmballage(_saisie->nomHaut()->text()) + u"."_s
                                           : u"Carton, paquet, pièce : chacun à son prix. Le stock se compte à la pièce."_s);
    if (!_corps)
        return;
    // All the lines are refreshed on any change, since a level's name also appears in the title of
    // the line below it.
    for (std::size_t i = 0; i < _lignes.size(); ++i) {
        const Ligne &ligne = _lignes[i];
        ligne.titre->setText(u"Dans 1 "_s + nomParent(int(i)) + u", il y a :"_s);
        const QString nom = ligne.niveau->nom->text().trimmed();
        const QString minuscule = nom.isEmpty() ? u"niveau"_s : Core::enMinuscule(nom);
        ligne.prix->setLibelle(u"Prix pour 1 "_s + minuscule);
        if (ligne.tarifs)
            ligne.tarifs->setQuantite(u"1 "_s + minuscule);
    }
    // At the maximum number of levels the button stays visible but can't be pressed.
    _ajouter->setEnabled(_saisie->niveaux().size() < std::size_t(kNiveauxMax));
    const std::optional<QString> resume = _saisie->resume();
    _resume->setText(resume.value_or(QString()));
    _resume->setVisible(resume.has_value());
    _doublon->setVisible(_saisie->nomsEnDouble());
    // Made anew at each refresh, as its sentences depend on the names, the factors and the current
    // choice, and its rows can't be updated in place.
    retirer(_choix);
    _choix = nullptr;
    // An absent or zero quantity needs no choice, since zero is the same in either count.
    if (_options.quantiteActuelle && *_options.quantiteActuelle != 0) {
        _choix = construireChoixStock();
        _placeChoix->addWidget(_choix);
    }
}

bool SectionVenteAuDetail::valider()
{
    // Switched off, there is nothing to check and the form may go on.
    if (!_saisie || !_saisie->actif())
        return true;
    bool ok = !_nomHaut || _nomHaut->valider();
    for (const Ligne &ligne : _lignes) {
        // As with the tier prices, each check runs before the && so that all the wrong fields show
        // their message at once.
        ok = ligne.contenu->valider() && ok;
        ok = ligne.nom->valider() && ok;
        ok = ligne.prix->valider() && ok;
        if (ligne.tarifs)
            ok = ligne.tarifs->valider() && ok;
    }
    return ok;
}

} // namespace Kovalu::Stock

#include "moc_section_vente_detail.cpp"
