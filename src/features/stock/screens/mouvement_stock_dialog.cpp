/*
 * Builds the form for one stock movement and keeps every visible part in step with it. Taps and
 * keystrokes change a few inputs (the type, the chosen level, the text fields), then rafraichir
 * recomputes the tiles, labels, preview and errors from them. The small const methods derive
 * quantities, price and reason, and both rafraichir and soumettre use them, so what is shown and
 * what is recorded follow the same rules. soumettre checks, writes through the notifier of
 * mouvementsCrudProvider and closes the dialogue with true, which afficherMouvementStockDialog
 * hands back to its caller.
 */
#include "features/stock/screens/mouvement_stock_dialog.h"

#include "core/utils/accords.h"
#include "core/utils/arrondi.h"
#include "framework/async/task.h"
#include "features/catalogue/catalogue.h"
#include "features/stock/mouvements_stock.h"
#include "features/stock/stock.h"
#include "framework/ui/next_turn.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/icone.h"
#include "shared/images/media_url.h"
#include "shared/images/produit_vignette.h"
#include "shared/theme/colors.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kovalu::Stock {

namespace {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;

// This text is both the label of a reason chip and the value prixDemande compares the reason field
// with. Sharing one constant keeps the price block tied to the chip when the wording changes.
const QString kLivraison = u"Livraison fournisseur"_s;
const QString kEchec = u"Le changement n’a pas été enregistré. Réessayez."_s;

// The order here is the order of the chips. Any type other than kEntree gets the removal reasons.
QStringList motifsDe(const QString &type)
{
    if (type == QLatin1String(kEntree))
        return {kLivraison, u"Retour client"_s, u"Inventaire"_s};
    return {u"Déclassé"_s, u"Casse"_s, u"Périmé"_s, u"Don"_s, u"Inventaire"_s};
}

QColor couleurDu(const QString &type)
{
    return Theme::couleur(type == QLatin1String(kEntree) ? Couleurs::vert : Couleurs::erreur);
}

QLabel *titreSection(const QString &texte)
{
    auto *l = new QLabel(texte);
    l->setStyleSheet(u"font-weight: 600; color: %1;"_s.arg(Theme::couleur(Couleurs::encreDouce).name()));
    return l;
}

// The line starts hidden and empty; rafraichir gives it its text and shows it only while there is
// an error.
QLabel *ligneErreur()
{
    auto *l = new QLabel;
    l->setObjectName(u"erreur"_s);
    l->setStyleSheet(u"color: %1; font-size: 12px;"_s.arg(Theme::couleur(Couleurs::erreur).name()));
    l->setVisible(false);
    return l;
}

// A tile with a title and a second line, checked when current.
QPushButton *tuile(const QString &titre, const QString &ligne)
{
    auto *b = new QPushButton(titre + u'\n' + ligne);
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(56);
    return b;
}

// The colours are chosen from coche and not from a :checked rule, so the look follows the dialog's
// state and not the toggle that a checkable button makes by itself on a click.
void styleTuile(QPushButton *b, bool coche, const QColor &couleur)
{
    b->setChecked(coche);
    b->setStyleSheet(coche ? u"QPushButton { background: %1; color: white; border: none; border-radius: 10px; "
                             "font-weight: 600; padding: 6px; }"_s.arg(couleur.name())
                           : u"QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 10px; "
                             "padding: 6px; }"_s.arg(Theme::couleur(Couleurs::blanc).name(),
                                                     Theme::couleur(Couleurs::encre).name(),
                                                     Theme::couleur(Couleurs::bordure).name()));
}

QLineEdit *champ(const QString &indication)
{
    auto *c = new QLineEdit;
    c->setPlaceholderText(indication);
    c->setMinimumHeight(44);
    c->setStyleSheet(u"QLineEdit { border: 1px solid %1; border-radius: 10px; padding: 0 12px; background: white; }"_s.arg(
        Theme::couleur(Couleurs::bordure).name()));
    return c;
}

} // namespace

// The widgets are created from top to bottom and the text signals are connected near the end,
// because rafraichir reads nearly all of them: a refresh before _valider or _apercu exists would
// go through a null pointer.
MouvementStockDialog::MouvementStockDialog(State::ProviderContainer &container, Shared::Dialogue &dialogue,
                                           Local::LocalProduit produit, QString type, QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue), _produit(std::move(produit)), _type(std::move(type))
{
    setObjectName(u"MouvementStockDialog"_s);
    setMaximumWidth(kLargeurMax);
    // The packaging levels are read once, at opening. If the provider has no value yet, _niveaux
    // stays empty: no level tiles are built and quantities are counted in base units for as long
    // as the dialog lives.
    const auto conditionnements = container.read(Catalogue::conditionnementsProvider);
    if (conditionnements.hasValue())
        _niveaux = Catalogue::niveauxDeVente(_produit, conditionnements.valueOrNull()->value(_produit.id));

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 20, 20, 16);
    colonne->setSpacing(10);

    auto *entete = new QHBoxLayout;
    entete->setSpacing(12);
    entete->addWidget(new Shared::Images::ProduitVignette(
        {.nom = _produit.nom,
         .teinte = Shared::Images::teinteDepuis(_produit.categorieId.value_or(QString())),
         .photo = Shared::Images::absoluteMediaUrl(container.read(Shared::Images::apiOriginProvider), _produit.imageUrl),
         .taille = 44}));
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    auto *nom = new QLabel(_produit.nom);
    nom->setWordWrap(true);
    // Leaves room for two lines of text plus 4 pixels, so a very long product name cannot push the
    // rest of the form down.
    nom->setMaximumHeight(nom->fontMetrics().lineSpacing() * 2 + 4);
    nom->setStyleSheet(u"font-size: 16px; font-weight: 600;"_s);
    _stockActuel = new QLabel;
    _stockActuel->setStyleSheet(u"color: %1;"_s.arg(Theme::couleur(Couleurs::encreDouce).name()));
    textes->addWidget(nom);
    textes->addWidget(_stockActuel);
    entete->addLayout(textes, 1);
    colonne->addLayout(entete);

    auto *types = new QHBoxLayout;
    types->setSpacing(8);
    _ajouter = tuile(u"+  Ajouter"_s, u"Livraison, retour"_s);
    _retirer = tuile(u"−  Retirer"_s, u"Casse, périmé"_s);
    _ajouter->setObjectName(u"tuileAjouter"_s);
    _retirer->setObjectName(u"tuileRetirer"_s);
    connect(_ajouter, &QPushButton::clicked, this, [this] { choisirType(QLatin1String(kEntree)); });
    connect(_retirer, &QPushButton::clicked, this, [this] { choisirType(QLatin1String(kSortie)); });
    types->addWidget(_ajouter);
    types->addWidget(_retirer);
    colonne->addLayout(types);

    if (!_niveaux.empty()) {
        colonne->addWidget(titreSection(u"En"_s));
        auto *rangee = new QHBoxLayout;
        rangee->setSpacing(8);
        const Catalogue::NiveauVente &base = _niveaux.front();
        // Tiles are laid out from the last level to the first. With three levels, i runs 2, 1, 0
        // while the positions in _tuiles run 0, 1, 2; rafraichir relies on this reversal to match
        // each tile with its level.
        for (int i = int(_niveaux.size()) - 1; i >= 0; --i) {
            const Catalogue::NiveauVente &n = _niveaux[size_t(i)];
            // Only a level with an id shows its factor, counted in the name of the first level;
            // the level without id is the plain unit.
            const QString ligne = n.id ? QString::number(n.facteur) + u' ' + Core::pluriel(base.nom.toLower(), n.facteur)
                                       : u"à l’unité"_s;
            auto *t = tuile(Core::enMajuscule(Core::pluriel(n.nom, 2)), ligne);
            // The handler captures the index in _niveaux, not the position of the tile in the row,
            // since choisirNiveau expects the former.
            connect(t, &QPushButton::clicked, this, [this, i] { choisirNiveau(i); });
            rangee->addWidget(t);
            _tuiles.append(t);
        }
        colonne->addLayout(rangee);
    }

    colonne->addWidget(titreSection(u"Combien ?"_s));
    auto *combien = new QHBoxLayout;
    _moins = new QToolButton;
    _moins->setText(u"−"_s);
    _plus = new QToolButton;
    _plus->setText(u"+"_s);
    for (QToolButton *b : {_moins, _plus}) {
        b->setFixedSize(48, 48);
        b->setCursor(Qt::PointingHandCursor);
    }
    _quantite = champ(u"0"_s);
    _quantite->setObjectName(u"champQuantite"_s);
    _quantite->setAlignment(Qt::AlignCenter);
    // Digits only: a sign or a decimal separator cannot be typed. The pattern also accepts an
    // empty field, which quantite reports as no quantity.
    _quantite->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), _quantite));
    _quantite->setInputMethodHints(Qt::ImhDigitsOnly);
    QFont grand = _quantite->font();
    grand.setPointSizeF(grand.pointSizeF() * 1.5);
    _quantite->setFont(grand);
    connect(_moins, &QToolButton::clicked, this, [this] { pas(-1); });
    connect(_plus, &QToolButton::clicked, this, [this] { pas(+1); });
    combien->addWidget(_moins);
    combien->addWidget(_quantite, 1);
    combien->addWidget(_plus);
    colonne->addLayout(combien);
    _erreurQuantite = ligneErreur();
    colonne->addWidget(_erreurQuantite);

    colonne->addWidget(titreSection(u"Pourquoi ?"_s));
    _lignePuces = new QHBoxLayout;
    _lignePuces->setSpacing(6);
    colonne->addLayout(_lignePuces);
    _motif = champ(u"Ou écrivez le motif"_s);
    _motif->setObjectName(u"champMotif"_s);
    colonne->addWidget(_motif);
    _erreurMotif = ligneErreur();
    colonne->addWidget(_erreurMotif);

    // Label, field and hint share one parent widget, so that rafraichir can show or hide the whole
    // price block in one call.
    _blocPrix = new QWidget;
    auto *prix = new QVBoxLayout(_blocPrix);
    prix->setContentsMargins(0, 0, 0, 0);
    prix->setSpacing(4);
    _libellePrix = titreSection(QString());
    _prix = champ(QString());
    _prix->setObjectName(u"champPrix"_s);
    _prix->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), _prix));
    auto *suffixe = new QHBoxLayout;
    suffixe->addWidget(_prix, 1);
    suffixe->addWidget(new QLabel(u"F"_s));
    auto *aide = new QLabel(u"Pour garder des marges justes"_s);
    aide->setStyleSheet(u"color: %1; font-size: 12px;"_s.arg(Theme::couleur(Couleurs::encreLegere).name()));
    prix->addWidget(_libellePrix);
    prix->addLayout(suffixe);
    prix->addWidget(aide);
    colonne->addWidget(_blocPrix);

    _apercu = new QWidget;
    _apercu->setObjectName(u"apercu"_s);
    _apercu->setAttribute(Qt::WA_StyledBackground);
    auto *apercu = new QVBoxLayout(_apercu);
    _texteApercu = new QLabel;
    _texteApercu->setAlignment(Qt::AlignCenter);
    apercu->addWidget(_texteApercu);
    colonne->addWidget(_apercu);

    _valider = new Shared::AppButton(QString(), [this] {
        // The dialog is passed as a parameter and not captured. A coroutine copies its parameters
        // into its own frame, whereas captures stay in the lambda object, a temporary that is gone
        // by the time the task resumes after its first suspension.
        Async::launch([](MouvementStockDialog *d) -> QCoro::Task<> {
            auto envoi = d->soumettre();
            co_await std::move(envoi);
        }(this));
    });
    _valider->setObjectName(u"boutonValider"_s);
    _valider->setFullWidth(true);
    _annuler = new Shared::AppButton(u"Annuler"_s, [this] { _dialogue.reject(); }, Shared::AppButtonVariant::texte);
    colonne->addWidget(_valider);
    colonne->addWidget(_annuler);

    // textChanged also fires on setText, so the chips and the − and + buttons refresh the form
    // just by writing into a field.
    connect(_quantite, &QLineEdit::textChanged, this, [this] { rafraichir(); });
    connect(_motif, &QLineEdit::textChanged, this, [this] { rafraichir(); });
    connect(_prix, &QLineEdit::textChanged, this, [this] { rafraichir(); });
    // Chips come before the first refresh because construirePuces creates them without colours;
    // rafraichir styles them.
    construirePuces();
    rafraichir();
    _quantite->setFocus();
}

// An explicit choice wins and is looked up again by id. Until a level tile is tapped the default
// depends on the type: the last level for an entry, the first for a removal. Switching type can
// therefore change the unit of a quantity already typed, but not once a level has been chosen.
// Without levels there is no current level, and callers count with a factor of 1.
std::optional<Catalogue::NiveauVente> MouvementStockDialog::niveauCourant() const
{
    if (_niveaux.empty())
        return std::nullopt;
    if (_choisi) {
        for (const Catalogue::NiveauVente &n : _niveaux) {
            if (n.id == _choisi->id)
                return n;
        }
    }
    return _type == QLatin1String(kEntree) ? _niveaux.back() : _niveaux.front();
}

// Empty text and a number too large for 64 bits both fail to parse and give nothing, while "0"
// gives 0. Callers have to treat zero as a separate case.
std::optional<qint64> MouvementStockDialog::quantite() const
{
    bool ok = false;
    const qint64 q = _quantite->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(q) : std::nullopt;
}

// Converts to base units, the unit of stockActuel: 3 at a level of factor 12 gives 36. A missing
// quantity counts as 0.
qint64 MouvementStockDialog::quantiteBase() const
{
    const auto niveau = niveauCourant();
    return quantite().value_or(0) * (niveau ? niveau->facteur : 1);
}

// Gives nothing when no positive quantity is entered, which is what hides the preview.
std::optional<qint64> MouvementStockDialog::nouveauStock() const
{
    const qint64 base = quantiteBase();
    if (base <= 0)
        return std::nullopt;
    return recalculerStock(base, _produit.stockActuel, _type);
}

// The reason is compared by its trimmed text, so typing the words by hand asks for the price just
// as the chip does. Switching to a removal drops the price even if that reason is still in the
// field.
bool MouvementStockDialog::prixDemande() const
{
    return _type == QLatin1String(kEntree) && _motif->text().trimmed() == kLivraison;
}

// A price left in the field while its block is hidden is ignored. Empty, unreadable or zero input
// means no price and not an error, since the price is optional. The amount is for one unit of the
// current level; soumettre brings it down to one base unit.
std::optional<double> MouvementStockDialog::prixSaisi() const
{
    if (!prixDemande())
        return std::nullopt;
    QString texte = _prix->text().trimmed();
    // Text set by code does not pass through the validator, so spaces and a decimal comma are
    // still understood here: "1 500,5" reads as 1500.5.
    texte.remove(u' ');
    texte.replace(u',', u'.');
    bool ok = false;
    const double prix = texte.toDouble(&ok);
    return ok && prix > 0 ? std::optional<double>(prix) : std::nullopt;
}

// The movement is recorded in base units, so the packaging actually counted would be lost; it is
// appended to the reason after a dot. The plain unit, which has no id, adds nothing.
QString MouvementStockDialog::motifFinal() const
{
    QString motif = _motif->text().trimmed();
    const auto niveau = niveauCourant();
    if (niveau && niveau->id)
        motif += u" · "_s + Core::quantiteLisible(quantite().value_or(0), niveau->nom);
    return motif;
}

QString MouvementStockDialog::lisible(qint64 quantite) const
{
    if (_niveaux.empty())
        return QString::number(quantite);
    return Catalogue::stockLisible(quantite, _niveaux);
}

// Both sides of the stock check are in base units: 2 at factor 12 makes 24 and is refused when 20
// are left, while taking out exactly what is left is accepted.
std::optional<QString> MouvementStockDialog::erreurQuantiteActuelle() const
{
    const auto q = quantite();
    if (!q || *q <= 0)
        return u"Indiquez une quantité"_s;
    if (_type == QLatin1String(kSortie) && quantiteBase() > _produit.stockActuel)
        return u"Il n'y en a que "_s + lisible(_produit.stockActuel);
    return std::nullopt;
}

std::optional<QString> MouvementStockDialog::erreurMotifActuelle() const
{
    // A reason made only of spaces counts as missing.
    if (_motif->text().trimmed().isEmpty())
        return u"Choisissez ou écrivez un motif"_s;
    return std::nullopt;
}

void MouvementStockDialog::choisirType(const QString &type)
{
    if (_type == type)
        return;
    // The type changes before the chips are rebuilt because construirePuces reads it. Quantity,
    // chosen level and reason text are kept.
    _type = type;
    construirePuces();
    rafraichir();
}

void MouvementStockDialog::choisirNiveau(int index)
{
    if (index < 0 || size_t(index) >= _niveaux.size())
        return;
    // Keeps a copy of the level and not its index; niveauCourant finds it again by id.
    _choisi = _niveaux[size_t(index)];
    rafraichir();
}

// An empty field counts as 0, so the first + gives 1. The result stays between 0 and kQuantiteMax,
// and writing it into the field triggers the refresh.
void MouvementStockDialog::pas(int delta)
{
    const qint64 q = std::clamp<qint64>(quantite().value_or(0) + delta, 0, kQuantiteMax);
    _quantite->setText(QString::number(q));
}

void MouvementStockDialog::construirePuces()
{
    // deleteLater leaves the old buttons alive until control returns to the event loop. Clearing
    // _puces at once keeps rafraichir from styling buttons that are about to go.
    for (QPushButton *p : _puces)
        p->deleteLater();
    _puces.clear();
    for (const QString &motif : motifsDe(_type)) {
        auto *p = new QPushButton(motif);
        p->setCheckable(true);
        p->setCursor(Qt::PointingHandCursor);
        connect(p, &QPushButton::clicked, this, [this, motif] { _motif->setText(motif); });
        _lignePuces->addWidget(p);
        _puces.append(p);
    }
}

// Recomputes the whole display from the current state, so it can be called at any time and any
// number of times. It must never set the text of the quantity, reason or price field: their
// textChanged signal calls it again.
void MouvementStockDialog::rafraichir()
{
    const QColor couleur = couleurDu(_type);
    const bool entree = _type == QLatin1String(kEntree);
    _stockActuel->setText(lisible(_produit.stockActuel) + u" en stock"_s);
    styleTuile(_ajouter, entree, Theme::couleur(Couleurs::vert));
    styleTuile(_retirer, !entree, Theme::couleur(Couleurs::erreur));

    const auto niveau = niveauCourant();
    for (int t = 0; t < _tuiles.size(); ++t) {
        // Undoes the reversed order in which the tiles were built: with three levels, tile 0 is
        // level 2 and tile 2 is level 0.
        const Catalogue::NiveauVente &n = _niveaux[_niveaux.size() - 1 - size_t(t)];
        styleTuile(_tuiles[t], niveau && niveau->id == n.id, couleur);
    }

    const qint64 q = quantite().value_or(0);
    _moins->setEnabled(q >= 1 && !_occupe);
    _plus->setEnabled(!_occupe);

    for (QPushButton *p : std::as_const(_puces)) {
        // A chip lights up from the text of the field, not from having been clicked, so a reason
        // typed by hand selects it and editing the text clears it.
        const bool choisie = _motif->text() == p->text();
        p->setChecked(choisie);
        p->setStyleSheet(choisie ? u"QPushButton { background: %1; color: white; border-radius: 14px; padding: 4px 10px; "
                                   "border: none; }"_s.arg(couleur.name())
                                 : u"QPushButton { background: %1; border-radius: 14px; padding: 4px 10px; border: none; }"_s
                                       .arg(Theme::couleur(Couleurs::grisClair).name()));
    }

    _blocPrix->setVisible(prixDemande());
    const int facteur = niveau ? niveau->facteur : 1;
    _libellePrix->setText(niveau && niveau->id ? u"Prix d’achat d’1 "_s + Core::enMinuscule(niveau->nom) + u" (facultatif)"_s
                                               : u"Prix d’achat à l’unité (facultatif)"_s);
    // The average purchase price is multiplied by the factor to match the unit in the label: 150
    // for one base unit shows as 1800 at factor 12. It is only a placeholder and is never
    // recorded.
    _prix->setPlaceholderText(_produit.prixAchatMoyen > 0
                                  ? u"Avant : "_s + Shared::AmountText::format(_produit.prixAchatMoyen * facteur, true)
                                  : u"Ex. 1500"_s);

    const auto apres = nouveauStock();
    _apercu->setVisible(apres.has_value());
    if (apres) {
        const QColor pale = Theme::attenuee(couleur.rgba(), 0.10);
        _apercu->setStyleSheet(u"QWidget#apercu { background: rgba(%1, %2, %3, %4); border-radius: 12px; }"_s
                                   .arg(pale.red()).arg(pale.green()).arg(pale.blue()).arg(pale.alpha()));
        _texteApercu->setText(_niveaux.empty()
                                  ? QString::number(_produit.stockActuel) + u" → "_s + QString::number(*apres) + u" en stock"_s
                                  : lisible(_produit.stockActuel) + u"\n↓\n"_s + lisible(*apres) + u" en stock"_s);
        _texteApercu->setStyleSheet(u"color: %1; font-size: 16px; font-weight: 600;"_s.arg(couleur.name()));
    }

    QString libelle;
    if (q < 1) {
        libelle = entree ? u"Ajouter au stock"_s : u"Retirer du stock"_s;
    } else {
        const QString combien = niveau ? Core::quantiteLisible(q, niveau->nom) : QString::number(q);
        libelle = entree ? u"Ajouter "_s + combien + u" au stock"_s : u"Retirer "_s + combien + u" du stock"_s;
    }
    _valider->setText(libelle);
    _valider->setAccent(couleur);
    _valider->setIcone(entree ? Shared::Icones::ajouter : Shared::Icones::retirer);
    _valider->setLoading(_occupe);
    // The button stays active while the input is invalid, because pressing it is what makes the
    // error messages appear. Only a recording in progress disables it.
    _valider->setEnabled(!_occupe);
    _annuler->setEnabled(!_occupe);

    // Errors stay silent until the first attempt to submit. After that they follow each keystroke
    // and disappear as soon as the input is right.
    const auto erreurQ = _essaye ? erreurQuantiteActuelle() : std::nullopt;
    const auto erreurM = _essaye ? erreurMotifActuelle() : std::nullopt;
    _erreurQuantite->setText(erreurQ.value_or(QString()));
    _erreurQuantite->setVisible(erreurQ.has_value());
    _erreurMotif->setText(erreurM.value_or(QString()));
    _erreurMotif->setVisible(erreurM.has_value());
    // The card is sized when shown: blocks that come and go size it again, once laid out.
    Ui::onNextTurn(this, [this] {
        // The refresh made by the constructor can reach this point before the dialogue is shown,
        // and a later one after it has closed; there is nothing to size then.
        if (!_dialogue.isVisible())
            return;
        // Old and new size are equal: the event only makes the dialogue run its resize handling
        // again. It can live on the stack because sendEvent delivers it before returning.
        QResizeEvent taille(_dialogue.size(), _dialogue.size());
        QCoreApplication::sendEvent(&_dialogue, &taille);
    });
}

QCoro::Task<bool> MouvementStockDialog::soumettre()
{
    // Set before the refresh, which then shows the errors of this first attempt.
    _essaye = true;
    rafraichir();
    // The check on _occupe stops a second submission while the first one is still waiting, which
    // would record the movement twice.
    if (_occupe || erreurQuantiteActuelle() || erreurMotifActuelle())
        co_return false;
    _occupe = true;
    rafraichir();
    // The token is taken before the wait and kept in the coroutine, so it can still be read
    // afterwards even if the widget has been destroyed.
    const Async::StopToken stop = _lifetime.token();
    bool fait = false;
    try {
        const auto niveau = niveauCourant();
        const int facteur = niveau ? niveau->facteur : 1;
        const auto prix = prixSaisi();
        std::optional<double> prixUnitaire;
        // The price typed is for one unit of the level, the one recorded is for one base unit,
        // rounded to two decimals: 1000 for a level of factor 12 becomes 83.33.
        if (prix)
            prixUnitaire = Core::arrondir(*prix / facteur, 2);
        auto &mouvements = _container.read(mouvementsCrudProvider.notifier());
        auto enregistrement = mouvements.enregistrerMouvement(_produit, _type, quantiteBase(), motifFinal(), prixUnitaire);
        co_await std::move(enregistrement);
        fait = true;
    } catch (const std::exception &) {
        fait = false;
    }
    // Must come before any use of a member: past this point the code touches the widget, which may
    // be gone once a stop has been requested. The outcome is still returned.
    if (stop.stopRequested())
        co_return fait;
    _occupe = false;
    // After a failure the form is unlocked with its fields untouched, so the user can try again.
    if (!fait) {
        Shared::AppSnackbar::error(this, kEchec);
        rafraichir();
        co_return false;
    }
    const QString message = _type == QLatin1String(kEntree) ? u"Quantité ajoutée."_s : u"Quantité retirée."_s;
    // The parent is fetched before closing, and the success message is shown on it because the
    // dialog is on its way out. After fermerAvec only local variables are used.
    QWidget *contexte = _dialogue.parentWidget();
    _dialogue.fermerAvec(true);
    if (contexte)
        Shared::AppSnackbar::success(contexte, message);
    co_return true;
}

QCoro::Task<bool> afficherMouvementStockDialog(QWidget *contexte, State::ProviderContainer &container,
                                               Local::LocalProduit produit, QString type)
{
    // A pointer is captured because capturing the reference by value would copy the container. The
    // container must outlive the dialogue; the product and the type are copied into the lambda.
    State::ProviderContainer *c = &container;
    auto resultat = Shared::afficherDialogue(contexte, [c, produit, type](Shared::Dialogue &d) {
        d.setLargeurs(360, MouvementStockDialog::kLargeurMax);
        return new MouvementStockDialog(*c, d, produit, type);
    });
    // A dialogue closed without a result gives no value, which becomes false here.
    const std::optional<QVariant> valeur = co_await std::move(resultat);
    co_return valeur && valeur->toBool();
}

} // namespace Kovalu::Stock

#include "moc_mouvement_stock_dialog.cpp"
