/*
 * Works out what the lines of a cart are worth and how much stock they ask for, then shows one
 * line as a card with its buttons. FiguresPanier gathers totals over the whole cart, and the free
 * functions read them to share out a bundle's price and to detect a stock that is too low.
 * afficher gives a card its line, its index and ready-made figures, and can be called again to
 * reuse the card. The quantity and remove controls do not edit the card: they call the cart
 * notifier with the current index, and the card changes at the next afficher.
 */
#include "features/caisse/panier/carte_article.h"

#include "features/caisse/caisse.h"
#include "features/caisse/recu/lignes_ticket.h"
#include "framework/async/task.h"
#include "framework/ui/next_turn.h"
#include "shared/amount_text.h"
#include "shared/confirmation.h"
#include "shared/documents/montants_imprimes.h"
#include "shared/icone.h"
#include "shared/images/media_url.h"
#include "shared/images/produit_vignette.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

constexpr int kAppuiLongMs = 500;

QLabel *texte(const Theme::TextStyle &style, QWidget *parent)
{
    auto *l = new QLabel(parent);
    Theme::appliquerStyle(l, style);
    // Product and bundle names come from data, so plain text keeps a name containing something
    // like <b> from being read as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

// --- Figures ----------------------------------------------------------------------------------

double montantPropre(const PanierItem &ligne)
{
    // The discount is a percentage: 3 units at 1 000 with 10 % off give 1 000 × 0.9 × 3 = 2 700.
    // The bundle price plays no part here; montantAfficheLigne brings it in.
    return ligne.prixUnitaire * (1 - ligne.remise / 100) * ligne.quantite;
}

FiguresPanier::FiguresPanier(std::span<const PanierItem> panier)
{
    // This pass must finish before any amount is computed, because the share of a bundle line
    // depends on the sum over all the lines of that bundle.
    for (const PanierItem &ligne : panier) {
        if (ligne.lotId)
            sommesLots[*ligne.lotId] += montantPropre(ligne);
        // Demand is counted in base units across all lines of a product: 2 at a factor of 12 plus
        // 3 at a factor of 1 make 27. The cast comes before the multiplication so that the product
        // is computed in 64 bits.
        if (ligne.produitId)
            demandes[*ligne.produitId] += qint64(ligne.quantite) * ligne.facteur;
    }
    std::vector<double> montants;
    montants.reserve(panier.size());
    // The amounts are pushed in cart order, one for each line. montantAfficheLigne is handed this
    // half-built object, which works because it reads nothing but sommesLots.
    for (const PanierItem &ligne : panier)
        montants.push_back(montantAfficheLigne(*this, ligne));
    montantsAffiches = Shared::Documents::montantsImprimes(montants).lignes;
}

double montantAfficheLigne(const FiguresPanier &figures, const PanierItem &ligne)
{
    if (!ligne.lotId)
        return montantPropre(ligne);
    const double somme = figures.sommesLots.value(*ligne.lotId);
    // Written as a negated test so that NaN is caught along with zero and negative sums. A bundle
    // made of free lines then shows 0 instead of dividing by zero.
    if (!(somme > 0))
        return 0;
    // The bundle price is split in proportion to what each line would cost alone: for a bundle at
    // 5 000 whose lines are worth 4 000 and 2 000, the first shows 5 000 × 4 000 / 6 000 = 3
    // 333.33 and the second 1 666.67. A missing bundle price counts as 0.
    return ligne.lotPrixTotal.value_or(0) * montantPropre(ligne) / somme;
}

double montantAfficheLigne(std::span<const PanierItem> panier, const PanierItem &ligne)
{
    // Recomputes the figures of the whole cart for one line. A caller going through many lines
    // should build FiguresPanier once and use the other overload.
    return montantAfficheLigne(FiguresPanier(panier), ligne);
}

std::optional<qint64> stockDepasse(const Catalogue::IndexProduits &produits, const FiguresPanier &figures,
                                   const PanierItem &ligne)
{
    // A line without a product has no stock to compare, and a line for one serial-numbered unit is
    // not counted by quantity.
    if (!ligne.produitId || ligne.estSerialise())
        return std::nullopt;
    const Local::LocalProduit *produit = produits.trouver(*ligne.produitId);
    if (!produit || produit->gereParSerie || !produit->suiviStock)
        return std::nullopt;
    // The demand is that of the whole cart, not of this line: with 5 in stock and two lines of 3,
    // both lines report 5. Asking for exactly what is left is not an excess. The value returned is
    // the stock, not the shortfall.
    if (produit->stockActuel < figures.demandes.value(*ligne.produitId))
        return produit->stockActuel;
    return std::nullopt;
}

std::optional<qint64> stockDepasse(const Catalogue::IndexProduits &produits, std::span<const PanierItem> panier,
                                   const PanierItem &ligne)
{
    return stockDepasse(produits, FiguresPanier(panier), ligne);
}

QCoro::Task<void> separerPrixGroupe(QWidget *contexte, State::ProviderContainer &container, PanierItem ligne)
{
    // The line is taken by value because the coroutine is suspended while the question is open,
    // and the cart's own line may change or go in the meantime. The copy keeps the bundle's
    // identifier for the call at the end.
    if (!ligne.lotId)
        co_return;
    // A bundle with no name or an empty one falls back to a generic name, so the question does not
    // show empty quotation marks.
    const QString nom = ligne.lotNom && !ligne.lotNom->isEmpty() ? *ligne.lotNom : u"Prix groupé"_s;
    Shared::OptionsConfirmation options;
    options.message = u"Les articles de « "_s + nom + u" » reprennent leur prix normal."_s;
    auto question = Shared::confirmer(contexte, u"Séparer"_s, u"Séparer le prix groupé ?"_s, options);
    const bool oui = co_await std::move(question);
    // The notifier is read after the answer rather than before the wait, and a refusal leaves the
    // cart untouched.
    if (oui)
        container.read(panierProvider.notifier()).dissoudreLot(*ligne.lotId);
}

// --- BoutonCarre ------------------------------------------------------------------------------

BoutonCarre::BoutonCarre(char16_t icone, const QString &infobulle, const QColor &couleur, int taille, bool pas,
                         QWidget *parent)
    : QToolButton(parent), _couleur(couleur), _pas(pas)
{
    setText(QString(QChar(icone)));
    setToolTip(infobulle);
    setAccessibleName(infobulle);
    setFixedSize(taille, taille);
    setFont(Theme::iconFont(tailleIcone(taille, pas)));
    setCursor(Qt::PointingHandCursor);
    // Focus comes by Tab and not by click, so pressing a button does not take the focus away from
    // the quantity field.
    setFocusPolicy(Qt::TabFocus);
}

int BoutonCarre::tailleIcone(qreal cote, bool pas)
{
    // The limit is strict: a 30 px button gets the small glyph (18 for a step, 17 otherwise) and
    // the 38 px touch button the large one (21 or 20).
    if (pas)
        return cote > 30 ? 21 : 18;
    return cote > 30 ? 20 : 17;
}

void BoutonCarre::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the centre of the 1 px pen in the middle of a pixel, so the
    // straight edges stay sharp and inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(Theme::couleur(Theme::Couleurs::bordure), 1));
    p.setBrush(isDown() ? Theme::couleur(Theme::Couleurs::grisClair) : (underMouse() ? Theme::couleur(Theme::Couleurs::fondPage) : Qt::white));
    p.drawRoundedRect(r, 8, 8);
    p.setFont(font());
    p.setPen(isEnabled() ? _couleur : Theme::couleur(Theme::Couleurs::encreEteinte));
    p.drawText(rect(), Qt::AlignCenter, text());
}

// --- ChampQuantite ----------------------------------------------------------------------------

ChampQuantite::ChampQuantite(int quantite, std::function<void(int)> action, QWidget *parent)
    : QLineEdit(QString::number(quantite), parent), _quantite(quantite), _action(std::move(action))
{
    setObjectName(u"quantite"_s);
    setFixedSize(44, 30);
    setAlignment(Qt::AlignCenter);
    setMaxLength(5);
    // The pattern accepts an empty text, so the field can be cleared before typing a new number;
    // appliquer deals with a field left empty. Five digits at most, 99 999, fit easily in an int.
    setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,5}"_s), this));
    setInputMethodHints(Qt::ImhDigitsOnly);
    Theme::appliquerStyle(this, Theme::Styles::chiffresPetit());
    setStyleSheet(u"QLineEdit { background: white; border: 1px solid #E2DFD9; border-radius: 8px; padding: 0; }"
                  u"QLineEdit:focus { border: 1px solid #1B6B2F; }"_s);
    // Enter applies nothing by itself: it gives up the focus, and focusOutEvent then calls
    // appliquer. Calling it here as well would send the quantity twice.
    connect(this, &QLineEdit::returnPressed, this, [this] { clearFocus(); });
}

void ChampQuantite::setQuantite(int quantite)
{
    // Updated even while the typed text is kept, because appliquer compares with this value and
    // falls back to it.
    _quantite = quantite;
    // While the seller types, the typed text stays.
    if (!hasFocus())
        setText(QString::number(quantite));
}

void ChampQuantite::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // When the focus comes from a click, the mouse press is handled after this event and would
    // place the cursor and drop the selection. Waiting for the next turn lets the selection
    // survive.
    Ui::onNextTurn(this, [this] { selectAll(); });
}

void ChampQuantite::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    appliquer();
}

void ChampQuantite::appliquer()
{
    bool lu = false;
    const int valeur = text().toInt(&lu);
    // Empty text, zero and an unchanged number are not sent. _quantite is not written here: the
    // accepted value comes back through setQuantite.
    if (lu && valeur > 0 && valeur != _quantite && _action) {
        _action(valeur);
        return;
    }
    // Also tidies what was typed: "007" with a current quantity of 7 is unchanged and goes back to
    // "7", and an empty field gets its former number again.
    setText(QString::number(_quantite));
}

// --- CarteArticle -----------------------------------------------------------------------------

CarteArticle::CarteArticle(State::ProviderContainer &container, bool tactile, QWidget *parent)
    : QFrame(parent), _container(container), _tactile(tactile)
{
    setObjectName(u"carteArticle"_s);
    setAttribute(Qt::WA_Hover);
    _appui.setSingleShot(true);
    _appui.setInterval(kAppuiLongMs);
    connect(&_appui, &QTimer::timeout, this, [this] {
        // The flag goes up before the callback runs, so a release handled while the callback is
        // still busy, for example in a dialogue, is not taken for a tap as well.
        if (_actions.appuiLong) {
            _appuiLongFait = true;
            _actions.appuiLong();
        }
    });

    const int s = _tactile ? 38 : 30;
    _rangee = new QHBoxLayout(this);
    _rangee->setContentsMargins(10, 10, 10, 10);
    _rangee->setSpacing(10);

    auto *corps = new QVBoxLayout;
    corps->setContentsMargins(0, 0, 0, 0);
    corps->setSpacing(2);
    _rangee->addLayout(corps, 1);

    auto *haut = new QHBoxLayout;
    haut->setSpacing(6);
    _nom = texte(Theme::Styles::titleSmall(), this);
    _nom->setWordWrap(true);
    // Ignored horizontally, so a long name wraps within the width available instead of forcing the
    // card to grow.
    _nom->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    haut->addWidget(_nom, 1, Qt::AlignTop);
    _enlever = new BoutonCarre(Shared::Icones::supprimer, u"Enlever"_s, Theme::couleur(Theme::Couleurs::erreur), s, false, this);
    // The index is read when the button is clicked, not when it is connected, so a card reused for
    // another position removes the line it now shows.
    connect(_enlever, &QToolButton::clicked, this, [this] { _container.read(panierProvider.notifier()).remove(_index); });
    haut->addWidget(_enlever, 0, Qt::AlignTop);
    corps->addLayout(haut);

    _info = texte(Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce), this);
    _info->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The info line is cut to its width, which is known only once the layout has run; the filter
    // redoes the cut at each resize.
    _info->installEventFilter(this);
    corps->addWidget(_info);
    _lot = texte(Theme::Styles::labelMedium().avecCouleur(Theme::Couleurs::vert), this);
    corps->addWidget(_lot);
    _stock = texte(Theme::Styles::labelMedium().avecCouleur(Theme::Couleurs::erreur), this);
    corps->addWidget(_stock);

    auto *bas = new QHBoxLayout;
    bas->setSpacing(4);
    auto *montants = new QVBoxLayout;
    montants->setSpacing(0);
    _montant = new Shared::AmountText(0, Theme::Styles::chiffresCourant().avecPoids(QFont::Bold), true, true,
                                      Qt::AlignLeft | Qt::AlignVCenter, this);
    montants->addWidget(_montant);
    _barre = texte(Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreEteinte), this);
    // The font is read back after the style was applied, so striking it out keeps the size and
    // weight of that style.
    QFont barree = _barre->font();
    barree.setStrikeOut(true);
    _barre->setFont(barree);
    montants->addWidget(_barre);
    bas->addLayout(montants);
    bas->addStretch(1);

    // The card holds two sets of controls, this one for ordinary lines and _actionsLot for bundle
    // lines. Both are built once and afficher shows one of them.
    _actionsLibres = new QWidget(this);
    auto *libres = new QHBoxLayout(_actionsLibres);
    libres->setContentsMargins(0, 0, 0, 0);
    libres->setSpacing(4);
    _modifier = new BoutonCarre(Shared::Icones::modifier, u"Prix et remise"_s, Theme::couleur(Theme::Couleurs::encre), s, false, _actionsLibres);
    connect(_modifier, &QToolButton::clicked, this, [this] {
        if (_actions.onModifier)
            _actions.onModifier();
    });
    libres->addWidget(_modifier);
    // The gap is a widget rather than layout spacing so that afficher can hide it together with
    // the edit button.
    _ecartModifier = new QWidget(_actionsLibres);
    _ecartModifier->setFixedWidth(4); // with the layout's spacing: 8
    libres->addWidget(_ecartModifier);
    _moins = new BoutonCarre(Shared::Icones::retirer, u"Un de moins"_s, Theme::couleur(Theme::Couleurs::encre), s, true, _actionsLibres);
    // Starts from the quantity in the cart rather than the one displayed, so two quick clicks
    // count twice even if the card has not been refreshed between them. Nothing is clamped here:
    // at 1 the notifier receives 0.
    connect(_moins, &QToolButton::clicked, this,
            [this] { _container.read(panierProvider.notifier()).updateQuantite(_index, actuelle() - 1); });
    libres->addWidget(_moins);
    _champ = new ChampQuantite(1, {}, _actionsLibres);
    _champ->setAction([this](int q) { _container.read(panierProvider.notifier()).updateQuantite(_index, q); });
    libres->addWidget(_champ);
    _quantiteTexte = texte(Theme::Styles::chiffresCourant(), _actionsLibres);
    _quantiteTexte->setAlignment(Qt::AlignCenter);
    _quantiteTexte->setFixedWidth(40);
    libres->addWidget(_quantiteTexte);
    _plus = new BoutonCarre(Shared::Icones::ajouter, u"Un de plus"_s, Theme::couleur(Theme::Couleurs::encre), s, true, _actionsLibres);
    connect(_plus, &QToolButton::clicked, this,
            [this] { _container.read(panierProvider.notifier()).updateQuantite(_index, actuelle() + 1); });
    libres->addWidget(_plus);
    // The typed field serves the non-touch version and the plain number the touch version;
    // afficher keeps to the same split.
    _champ->setVisible(!_tactile);
    _quantiteTexte->setVisible(_tactile);
    bas->addWidget(_actionsLibres, 0, Qt::AlignBottom);

    _actionsLot = new QWidget(this);
    auto *lot = new QHBoxLayout(_actionsLot);
    lot->setContentsMargins(0, 0, 0, 0);
    lot->setSpacing(4);
    _quantiteLot = texte(Theme::Styles::chiffresCourant(), _actionsLot);
    lot->addWidget(_quantiteLot);
    _separer = new QPushButton(u"Séparer"_s, _actionsLot);
    _separer->setFlat(true);
    _separer->setMinimumHeight(36);
    _separer->setCursor(Qt::PointingHandCursor);
    Theme::appliquerStyle(_separer, Theme::Styles::libelleBouton().avecCouleur(Theme::Couleurs::vert));
    connect(_separer, &QPushButton::clicked, this,
            [this] { Async::launch(separerPrixGroupe(this, _container, _ligne)); });
    lot->addWidget(_separer);
    bas->addWidget(_actionsLot, 0, Qt::AlignBottom);
    corps->addLayout(bas);
}

int CarteArticle::actuelle() const
{
    const auto &panier = _container.read(panierProvider);
    // The index may be out of range when the cart has shrunk since the last afficher. The quantity
    // last shown is used then.
    return _index >= 0 && _index < panier.size() ? panier[_index].quantite : _ligne.quantite;
}

void CarteArticle::vignette(const Affichage &affichage)
{
    const Local::LocalProduit *produit = affichage.produit;
    // The category's tint when the product and its category are known, else the name's.
    const bool rayonConnu = produit && produit->categorieId && affichage.couleurRayon;
    // Falls back to the product name when the product, its category or the category's colour is
    // missing. It reads _ligne, so afficher has to store the new line before calling this method.
    const QString cleTeinte = rayonConnu ? *produit->categorieId : _ligne.nom;
    const QString photo = produit ? Shared::Images::absoluteMediaUrl(affichage.origine, produit->imageUrl) : QString();
    // The key joins whatever can change the picture, so a new input of the thumbnail must be added
    // here or the old picture would stay. The separator keeps fields apart: without it "ab" + "c"
    // and "a" + "bc" would give the same key.
    const QString cle = _ligne.nom + u'\x1f' + cleTeinte + u'\x1f' + photo + u'\x1f'
                        + (affichage.couleurRayon ? affichage.couleurRayon->name() : QString());
    // Most refreshes change a quantity and not the picture, and this keeps the existing thumbnail
    // instead of building it again.
    if (_vignette && cle == _cleVignette)
        return;
    _cleVignette = cle;
    auto *nouvelle = new Shared::Images::ProduitVignette({.nom = _ligne.nom,
                                                  .teinte = Shared::Images::teinteDepuis(cleTeinte),
                                                  .photo = photo,
                                                  .taille = qreal(kLargeurVignette),
                                                  .couleurRayon = affichage.couleurRayon},
                                                 this);
    if (_vignette) {
        _rangee->replaceWidget(_vignette, nouvelle);
        delete _vignette;
    } else {
        _rangee->insertWidget(0, nouvelle, 0, Qt::AlignTop);
    }
    _vignette = nouvelle;
}

void CarteArticle::afficher(const PanierItem &ligne, int index, bool choisie, const Affichage &affichage, Actions actions)
{
    // Compared before _choisie is overwritten below; afterwards the two would be equal and the
    // frame would keep its old colour.
    const bool redessiner = choisie != _choisie;
    _ligne = ligne;
    _index = index;
    _choisie = choisie;
    _actions = std::move(actions);
    vignette(affichage);

    _nom->setText(ligne.nom);
    // Two lines at most, the second cut with an ellipsis.
    const QFontMetrics fm(_nom->font());
    _nom->setMaximumHeight(fm.lineSpacing() * 2 + 1);
    QStringList infos;
    if (ligne.estSerialise())
        infos << u"IMEI "_s + *ligne.numeroSerie;
    infos << Shared::AmountText::format(ligne.prixUnitaire, true) + u" l’unité"_s;
    if (ligne.remise > 0)
        infos << u"remise "_s + formatPourcent(ligne.remise) + u" %"_s;
    _texteInfo = infos.join(u" · "_s);
    couperInfo();

    _lot->setVisible(ligne.dansUnLot());
    if (ligne.dansUnLot())
        _lot->setText(u"Prix groupé « "_s + (ligne.lotNom ? *ligne.lotNom : u"Lot"_s) + u" »"_s);
    _stock->setVisible(affichage.depasse.has_value());
    // The stock left may be zero or negative, and both read as sold out: 3 gives "Plus que 3 en
    // stock", 0 gives "Plus en stock".
    if (affichage.depasse)
        _stock->setText(*affichage.depasse > 0 ? u"Plus que "_s + QString::number(*affichage.depasse) + u" en stock"_s
                                               : u"Plus en stock"_s);

    _montant->setMontant(affichage.montant);
    _barre->setVisible(ligne.remise > 0);
    // The struck amount is the price before the discount: 3 units at 1 000 with 10 % off show 3
    // 000 crossed out next to an amount of 2 700.
    if (ligne.remise > 0)
        _barre->setText(Shared::AmountText::format(ligne.prixUnitaire * ligne.quantite, true));

    _actionsLibres->setVisible(!ligne.dansUnLot());
    _actionsLot->setVisible(ligne.dansUnLot());
    if (ligne.dansUnLot()) {
        _quantiteLot->setText(u"× "_s + QString::number(ligne.quantite));
    } else {
        const bool avecModifier = bool(_actions.onModifier);
        _modifier->setVisible(avecModifier);
        _ecartModifier->setVisible(avecModifier);
        // A serial-numbered line stands for one given unit, so it has neither step buttons nor a
        // quantity.
        const bool pas = !ligne.estSerialise();
        _moins->setVisible(pas);
        _plus->setVisible(pas);
        _champ->setVisible(pas && !_tactile);
        _quantiteTexte->setVisible(pas && _tactile);
        _champ->setQuantite(ligne.quantite);
        _quantiteTexte->setText(QString::number(ligne.quantite));
    }
    setCursor(_actions.tap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (redessiner)
        update();
}

QString CarteArticle::texteInfo() const
{
    return _texteInfo;
}

void CarteArticle::couperInfo()
{
    const int largeur = _info->width();
    // Before the first layout the width can be 0, and cutting to it would leave nothing; the full
    // text is set until a resize calls this again. The cut starts from _texteInfo each time, so a
    // wider card gets its words back.
    _info->setText(largeur > 0 ? _info->fontMetrics().elidedText(_texteInfo, Qt::ElideRight, largeur) : _texteInfo);
    // The tooltip exists only while the text is cut, since it would otherwise repeat what is
    // already readable.
    _info->setToolTip(_info->text() == _texteInfo ? QString() : _texteInfo);
}

bool CarteArticle::eventFilter(QObject *objet, QEvent *event)
{
    if (objet == _info && event->type() == QEvent::Resize)
        couperInfo();
    return QFrame::eventFilter(objet, event);
}
QString CarteArticle::texteLot() const
{
    // isVisibleTo asks whether the label would show if the card did, so the answer is right even
    // before the card is on screen. The test is needed because afficher hides an unused label
    // without clearing its text.
    return _lot->isVisibleTo(this) ? _lot->text() : QString();
}
QString CarteArticle::texteStock() const
{
    return _stock->isVisibleTo(this) ? _stock->text() : QString();
}
QString CarteArticle::texteBarre() const
{
    return _barre->isVisibleTo(this) ? _barre->text() : QString();
}

void CarteArticle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal epaisseur = _choisie ? 2 : 1;
    // The inset is half the pen's width, 1 px when selected and 0.5 otherwise, which keeps the
    // whole outline inside the card.
    const QRectF r = QRectF(rect()).adjusted(epaisseur / 2, epaisseur / 2, -epaisseur / 2, -epaisseur / 2);
    p.setPen(QPen(_choisie ? Theme::couleur(Theme::Couleurs::vert) : Theme::couleur(Theme::Couleurs::bordure), epaisseur));
    p.setBrush(_choisie ? Theme::couleur(Theme::Couleurs::vertPale).lighter(104) : QColor(Qt::white));
    p.drawRoundedRect(r, 12, 12);
}

void CarteArticle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Cleared at each left press; otherwise one long press would block the taps that follow.
        _appuiLongFait = false;
        if (_actions.appuiLong)
            _appui.start();
    }
    QFrame::mousePressEvent(event);
}

void CarteArticle::mouseReleaseEvent(QMouseEvent *event)
{
    // Has to be read before stop(), after which the timer is inactive in every case.
    const bool etaitEnCours = _appui.isActive();
    _appui.stop();
    // A tap needs the left button, a release inside the card and no long press already fired. With
    // a long-press action the timer must still be running, so a release before 500 ms counts and a
    // later one does not; without such an action the duration does not matter.
    if (event->button() == Qt::LeftButton && !_appuiLongFait && rect().contains(event->position().toPoint())
        && (etaitEnCours || !_actions.appuiLong) && _actions.tap)
        _actions.tap();
    QFrame::mouseReleaseEvent(event);
}

} // namespace Kovalu::Caisse

#include "moc_carte_article.cpp"
