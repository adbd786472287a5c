/*
 * Shows the home page of a warehouse: a grid of large buttons above a card of stock figures, both
 * rebuilt when the watched data changes. AccueilEntrepot::refresh gathers the watched values into
 * a DonneesEntrepot, lignesEntrepot turns that into rows, and the card is replaced when the rows
 * differ from the last ones. The exit button starts sortirDuStock, a coroutine that opens
 * ChoixProduit in a sheet, gets a product id back and passes the matching product to the stock
 * movement dialog. ChoixProduit fills its list through candidatsSortie and does so again when the
 * search text changes.
 */
#include "features/dashboard/accueil_entrepot.h"

#include "core/horloge.h"
#include "core/utils/texte.h"
#include "features/arrivages/arrivages.h"
#include "features/auth/auth.h"
#include "features/catalogue/catalogue.h"
#include "features/dashboard/elements_accueil.h"
#include "features/activite/activite.h"
#include "features/stock/stock.h"
#include "framework/router/router.h"
#include "framework/ui/lifetime_of.h"
#include "shared/amount_text.h"
#include "shared/champs.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/ticket.h"

#include <QLabel>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Kovalu::Dashboard {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;
using Models::Activite::Fonction;

namespace {

// Bounds the rows that ChoixProduit::remplir has to build at each change of the search. A product
// beyond the limit is reached by typing more of its name.
constexpr int kLimiteSortie = 60;
// Seven days in seconds: 7 × 86,400 = 604,800. It makes a window that slides with the clock, not a
// calendar week.
constexpr qint64 kSemaine = 604800;

// The plural starts at 2, as French has it: 0 and 1 keep the singular, so 1 gives "1 envoi" and 3
// gives "3 envois". It suits words whose plural is a plain final s.
QString compte(qint64 nombre, const QString &mot)
{
    return QString::number(nombre) + u' ' + mot + (nombre >= 2 ? u"s"_s : QString());
}

// A row of the figures card: tappable when it has somewhere to go.
class LigneChiffre : public QWidget {
public:
    // An empty `action` makes the row inert: no chevron, no hand cursor, and the mouse handlers
    // below let the press go by.
    LigneChiffre(const LigneEntrepot &ligne, std::function<void()> action) : _action(std::move(action))
    {
        setObjectName(ligne.cle);
        auto *rangee = new QHBoxLayout(this);
        rangee->setContentsMargins(16, 12, 12, 12);
        rangee->setSpacing(12);
        rangee->addWidget(new Shared::Icone(ligne.icone, 22, Theme::couleur(Couleurs::vert)));
        auto *libelle = new LibelleCoupe(ligne.libelle);
        libelle->setFont(Theme::textFontPx(14));
        teinter(libelle, Theme::couleur(Couleurs::encre));
        rangee->addWidget(libelle, 1);
        auto *valeur = new QLabel(ligne.valeur);
        valeur->setObjectName(u"valeur"_s);
        valeur->setFont(Theme::textFontPx(14, 700));
        teinter(valeur, Theme::couleur(Couleurs::encre));
        rangee->addWidget(valeur);
        if (_action) {
            rangee->addWidget(new Shared::Chevron);
            setCursor(Qt::PointingHandCursor);
        }
    }

protected:
    // Qt sends the release to the widget that accepted the press, so a row with an action has to
    // accept here for mouseReleaseEvent to run. Without an action the press is refused and goes on
    // to the parent.
    void mousePressEvent(QMouseEvent *event) override { event->setAccepted(bool(_action)); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release arrives here even when the pointer has left the row since the press; the
        // rect test turns that into a cancelled tap.
        if (_action && rect().contains(event->position().toPoint()))
            _action();
    }

private:
    std::function<void()> _action;
};

// A row of the exit chooser: the product's name over its stock, a chevron; a tap picks it.
class LigneProduit : public QWidget {
public:
    // `choisir` must hold a function: unlike the action of LigneChiffre, it is called without a
    // check.
    LigneProduit(const QString &nom, const QString &stock, std::function<void()> choisir) : _choisir(std::move(choisir))
    {
        setObjectName(u"sortir-produit"_s);
        setCursor(Qt::PointingHandCursor);
        auto *rangee = new QHBoxLayout(this);
        rangee->setContentsMargins(4, 10, 4, 10);
        auto *textes = new QVBoxLayout;
        textes->setSpacing(2);
        auto *titre = new LibelleCoupe(nom);
        titre->setObjectName(u"nom"_s);
        titre->setFont(Theme::textFontPx(15, 500));
        teinter(titre, Theme::couleur(Couleurs::encre));
        textes->addWidget(titre);
        auto *sous = new LibelleCoupe(stock);
        sous->setObjectName(u"stock"_s);
        sous->setFont(Theme::textFontPx(12.5));
        teinter(sous, Theme::couleur(Couleurs::encreDouce));
        textes->addWidget(sous);
        rangee->addLayout(textes, 1);
        rangee->addWidget(new Shared::Chevron);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (rect().contains(event->position().toPoint()))
            _choisir();
    }

private:
    std::function<void()> _choisir;
};

// A white rounded card that paints its own background and stacks rows, with a thin line between
// neighbours.
class CarteChiffres : public QWidget {
public:
    CarteChiffres()
    {
        setObjectName(u"entrepot-chiffres"_s);
        auto *colonne = new QVBoxLayout(this);
        colonne->setContentsMargins(0, 4, 0, 4);
        colonne->setSpacing(0);
    }
    // The separator goes in before a row when the card already holds something, so none appears
    // above the first row or below the last. Three rows give five layout items: row, line, row,
    // line, row.
    void ajouter(QWidget *ligne)
    {
        // The cast relies on the constructor having installed a QVBoxLayout; another kind of
        // layout there would break it.
        auto *colonne = static_cast<QVBoxLayout *>(layout());
        if (colonne->count() > 0) {
            auto *trait = new QWidget;
            trait->setFixedHeight(1);
            trait->setStyleSheet(QStringLiteral("background: %1;").arg(Theme::couleur(Couleurs::separateur).name()));
            colonne->addWidget(trait);
        }
        colonne->addWidget(ligne);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath forme;
        // A pen 1 wide is centred on its path, so half of it falls outside. Moving the path in by
        // 0.5 keeps the whole border within the widget and on full pixels.
        forme.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        p.fillPath(forme, Theme::couleur(Couleurs::blanc));
        p.setPen(QPen(Theme::couleur(Couleurs::bordure), 1));
        p.drawPath(forme);
    }
};

// The exit chooser: a search field and the products it offers, a tap closes with the product's id.
class ChoixProduit : public QWidget {
public:
    // Both providers are read once, not watched: the sheet works on copies taken when it opens,
    // and its rows stay put while the user chooses. sortirDuStock looks the product up again after
    // the choice.
    ChoixProduit(Shared::Dialogue &dialogue, State::ProviderContainer &container) : _dialogue(dialogue)
    {
        setObjectName(u"ChoixProduit"_s);
        const auto &produits = container.read(Catalogue::stockProvider).valueOrNull();
        // When the catalogue has no value yet, `_produits` stays empty and remplir() shows its "no
        // product" message.
        if (produits)
            _produits.assign(produits->begin(), produits->end());
        const auto &conditionnements = container.read(Catalogue::conditionnementsProvider).valueOrNull();
        if (conditionnements)
            _conditionnements = *conditionnements;
        auto *colonne = new QVBoxLayout(this);
        colonne->setContentsMargins(20, 8, 20, 16);
        colonne->setSpacing(12);
        auto *titre = new QLabel(u"Quel produit sort ?"_s);
        titre->setFont(Theme::textFontPx(18, 700));
        teinter(titre, Theme::couleur(Couleurs::encre));
        colonne->addWidget(titre);
        auto *recherche = new Shared::ChampRecherche(u"Chercher un produit"_s);
        recherche->setObjectName(u"sortir-recherche"_s);
        colonne->addWidget(recherche);
        QObject::connect(recherche, &Shared::ChampRecherche::change, this, [this](const QString &texte) {
            _recherche = texte;
            remplir();
        });
        auto *defilement = new QScrollArea;
        defilement->setWidgetResizable(true);
        defilement->setFrameShape(QFrame::NoFrame);
        defilement->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
        _liste = new QWidget;
        _liste->setObjectName(u"sortir-liste"_s);
        // Passing `_liste` to the layout's constructor installs it there; remplir() finds it again
        // through layout().
        new QVBoxLayout(_liste);
        _liste->layout()->setContentsMargins(0, 0, 0, 0);
        _liste->layout()->setSpacing(0);
        defilement->setWidget(_liste);
        colonne->addWidget(defilement, 1);
        // remplir() needs `_liste` and its layout, so the first fill comes after both are in
        // place.
        remplir();
        recherche->setFocus();
    }

private:
    // Rebuilds the whole list from `_produits` and the current `_recherche`. It is called once by
    // the constructor, then at each change of the search field.
    void remplir()
    {
        auto *colonne = static_cast<QVBoxLayout *>(_liste->layout());
        // takeAt() hands the item over to the caller, and deleting an item does not delete its
        // widget, so both are freed. The final stretch has a null widget(), for which delete does
        // nothing.
        while (QLayoutItem *item = colonne->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const auto candidats = candidatsSortie(_produits, _recherche);
        if (candidats.empty()) {
            auto *vide = new QLabel(u"Aucun produit en stock ne correspond."_s);
            vide->setObjectName(u"sortir-vide"_s);
            vide->setAlignment(Qt::AlignCenter);
            teinter(vide, Theme::couleur(Couleurs::encreDouce));
            colonne->addWidget(vide, 1);
            return;
        }
        for (size_t i = 0; i < candidats.size(); ++i) {
            const Local::LocalProduit &produit = candidats[i];
            const auto niveaux = Catalogue::niveauxDeVente(produit, _conditionnements.value(produit.id));
            const QString stock = Catalogue::stockLisible(produit.stockActuel, niveaux, produit.unite) + u" en stock"_s;
            if (i > 0) {
                auto *trait = new QWidget;
                trait->setFixedHeight(1);
                trait->setStyleSheet(QStringLiteral("background: %1;").arg(Theme::couleur(Couleurs::separateur).name()));
                colonne->addWidget(trait);
            }
            // The id is captured by copy because `produit` refers into `candidats`, which is gone
            // once remplir() returns. The tap closes the sheet with that id, which sortirDuStock
            // receives as a QVariant.
            colonne->addWidget(new LigneProduit(produit.nom, stock, [this, id = produit.id] { _dialogue.fermerAvec(id); }));
        }
        // Takes up the height left over, so that a short list stays packed at the top instead of
        // spreading out.
        colonne->addStretch();
    }

    Shared::Dialogue &_dialogue;
    std::vector<Local::LocalProduit> _produits;
    Catalogue::ConditionnementsParProduit _conditionnements;
    QString _recherche;
    QWidget *_liste;
};

} // namespace

// Works from its argument alone, the time included, so equal data gives equal rows and refresh()
// can compare them. Take three followed products with stock 0, 3 and 10, an alert level of 5, and
// average purchase prices of 50, 200 and 100: the rows say 2 in stock out of 3, 1 nearly finished,
// and a value of 3 × 200 + 10 × 100 = 1,600.
std::vector<LigneEntrepot> lignesEntrepot(const DonneesEntrepot &d)
{
    qint64 suivis = 0;
    qint64 enStock = 0;
    qint64 bientot = 0;
    double valeur = 0;
    for (const Local::LocalProduit &p : d.produits) {
        if (!p.suiviStock)
            continue;
        ++suivis;
        if (p.stockActuel > 0)
            ++enStock;
        // The lower bound keeps out products that have already run out: with an alert level of 5,
        // a stock of 5 counts, while 0 and 6 do not.
        if (p.stockActuel >= 1 && p.stockActuel <= p.stockAlerte)
            ++bientot;
        // A stock below 1 adds nothing, so a negative one cannot pull the total down. The
        // conversion to double comes before the product, which is therefore computed in floating
        // point.
        if (p.stockActuel >= 1)
            valeur += double(p.stockActuel) * p.prixAchatMoyen;
    }
    const QString stock = u"/stock"_s;
    // This row is there even with no followed product, and then reads "0 sur 0"; the result is
    // thus never empty.
    std::vector<LigneEntrepot> lignes{{u"entrepot-en-stock"_s, Shared::Icones::stock, u"Produits en stock"_s,
                                       QString::number(enStock) + u" sur "_s + QString::number(suivis), stock}};
    if (bientot > 0)
        lignes.push_back({u"entrepot-bientot-finis"_s, Shared::Icones::sablier, u"Bientôt finis"_s,
                          compte(bientot, u"produit"_s), stock});
    // The purchase value is for the owner alone. Having no route, its row is not tappable.
    if (d.proprietaire)
        lignes.push_back({u"entrepot-valeur"_s, Shared::Icones::portefeuille, u"Valeur au prix d’achat"_s,
                          Shared::AmountText::format(valeur, true), std::nullopt});
    // The feature must be on and the list loaded. A missing list drops the row, whereas a loaded
    // list with nothing recent shows "Rien", so the user is not told "nothing" while the answer is
    // unknown.
    if (d.activite.a(Fonction::transferts) && d.transferts) {
        const QDateTime depuis = d.maintenant.addSecs(-kSemaine);
        const auto envois = std::count_if(d.transferts->begin(), d.transferts->end(), [&](const Remote::Transfert &t) {
            // Counts what this shop sent; transfers it receives have another source. The
            // comparison is strict: one dated exactly seven days ago is out, one a second later is
            // in.
            return t.sourceBoutiqueId == d.boutiqueId && t.dateTransfert > depuis;
        });
        lignes.push_back({u"entrepot-envoye"_s, Shared::Icones::livraison, u"Envoyé cette semaine"_s,
                          envois == 0 ? u"Rien"_s : compte(envois, u"envoi"_s), u"/stock/transferts"_s});
    }
    if (d.activite.a(Fonction::arrivages) && d.commandes) {
        const auto ouvertes = std::count_if(d.commandes->begin(), d.commandes->end(),
                                            [](const Remote::CommandeFournisseur &c) { return c.ouverte(); });
        lignes.push_back({u"entrepot-commandes"_s, Shared::Icones::panierCourses, u"Commandes à recevoir"_s,
                          ouvertes == 0 ? u"Aucune"_s : QString::number(ouvertes), u"/stock/commandes"_s});
    }
    return lignes;
}

std::vector<Local::LocalProduit> candidatsSortie(const std::vector<Local::LocalProduit> &produits, const QString &recherche)
{
    // The search is normalised once, before the loop, and each name in the same way, so both sides
    // compare alike. A search that normalises to nothing filters nothing.
    const QString cherche = Core::normaliserTexte(recherche);
    std::vector<Local::LocalProduit> candidats;
    for (const Local::LocalProduit &p : produits) {
        // The cut comes before the sort: with 200 matches, the first 60 met in `produits` are
        // kept, and those are then put in order by name. Sorting first would offer a different
        // set.
        if (int(candidats.size()) >= kLimiteSortie)
            break;
        if (!p.suiviStock || p.gereParSerie || p.stockActuel < 1)
            continue;
        if (!cherche.isEmpty() && !Core::normaliserTexte(p.nom).contains(cherche))
            continue;
        candidats.push_back(p);
    }
    // Lower-casing lets "ananas" come before "Banane" whatever the capitals. The sort is stable,
    // so products whose names are equal apart from case keep their input order.
    std::stable_sort(candidats.begin(), candidats.end(), [](const Local::LocalProduit &a, const Local::LocalProduit &b) {
        return a.nom.toLower() < b.nom.toLower();
    });
    return candidats;
}

// `container` is held by reference across the waits, so it must outlive the coroutine. `contexte`
// may be destroyed during the first wait, which is why its stop token is taken before it.
QCoro::Task<void> sortirDuStock(QWidget *contexte, State::ProviderContainer &container)
{
    const Ui::LifetimeOf vie(contexte);
    const Async::StopToken stop = vie.token();
    Shared::OptionsFeuille options;
    options.isScrollControlled = true;
    options.hauteurs = Shared::OptionsFeuille::Hauteurs{.initiale = 0.8, .minimum = 0.8, .maximum = 0.8};
    // The builder is a named local, kept in the coroutine frame for as long as the sheet is
    // awaited.
    const Shared::ConstructeurContenu constructeur = [&container](Shared::Dialogue &d) -> QWidget * {
        return new ChoixProduit(d, container);
    };
    const std::optional<QVariant> choix = co_await Shared::afficherFeuille(constructeur, contexte, options);
    // The stop test must come before `contexte` is used again below. An empty choice means the
    // sheet was closed without picking a product.
    if (!choix || stop.stopRequested())
        co_return;
    const QString id = choix->toString();
    // Read afresh, since the catalogue may have changed while the sheet was open: the dialog gets
    // the current stock, and a product that has disappeared ends the exit quietly.
    const auto &produits = container.read(Catalogue::stockProvider).valueOrNull();
    if (!produits)
        co_return;
    const auto trouve = std::find_if(produits->begin(), produits->end(), [&id](const Local::LocalProduit &p) { return p.id == id; });
    if (trouve == produits->end())
        co_return;
    // A copy, because `trouve` points into the provider's own list, which may be replaced while
    // the dialog is open.
    Local::LocalProduit produit = *trouve;
    const QString type = u"SORTIE"_s;
    co_await Stock::afficherMouvementStockDialog(contexte, container, std::move(produit), type);
}

GrosBouton::GrosBouton(char16_t icone, const QString &libelle, const QString &sousLibelle, bool enAvant, QWidget *parent)
    : QAbstractButton(parent), _enAvant(enAvant)
{
    // paintEvent does not draw this text; the visible label is the child created below. Setting it
    // lets text() answer with the label.
    setText(libelle);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    const QColor texte = Theme::couleur(enAvant ? Couleurs::blanc : Couleurs::encre);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 16, 16, 14);
    colonne->setSpacing(2);
    auto *glyphe = new Shared::Icone(icone, 34, Theme::couleur(enAvant ? Couleurs::blanc : Couleurs::vert));
    teinter(glyphe, Theme::couleur(enAvant ? Couleurs::blanc : Couleurs::vert));
    colonne->addWidget(glyphe, 0, Qt::AlignLeft);
    // The stretch holds the icon at the top and pushes both texts to the bottom, whatever height
    // the grid gives the button.
    colonne->addStretch(1);
    auto *titre = new LibelleCoupe(libelle);
    titre->setObjectName(u"libelle"_s);
    titre->setFont(Theme::textFontPx(16, 700));
    teinter(titre, texte);
    colonne->addWidget(titre);
    auto *sous = new QLabel;
    sous->setObjectName(u"sous-libelle"_s);
    sous->setFont(Theme::textFontPx(12.5));
    teinter(sous, enAvant ? Theme::attenuee(Couleurs::blanc, 0.85) : Theme::couleur(Couleurs::encreDouce));
    sous->setWordWrap(true);
    sous->setText(sousLibelle);
    // Limits the sub-label to two lines. The metrics come from the label's current font, so this
    // has to follow setFont: a line spacing of 16 gives 32.
    sous->setMaximumHeight(2 * sous->fontMetrics().lineSpacing());
    colonne->addWidget(sous);
    // Lets presses on the icon and texts go straight to the button. The loop covers the children
    // that exist now, so it must stay after the last addWidget.
    for (QWidget *enfant : findChildren<QWidget *>())
        enfant->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The focus policy also accepts clicks, so the reason decides about the ring: Tab and Shift+Tab
// turn it on, while a click or the window becoming active again turns it off. The flag is set
// before the base class handles the event.
void GrosBouton::focusInEvent(QFocusEvent *event)
{
    _focusClavier = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

// Paints from back to front: fill, then the thin border of a plain button, then the focus ring
// over both. The children draw the icon and the texts.
void GrosBouton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    forme.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    QColor fond = Theme::couleur(_enAvant ? Couleurs::vert : Couleurs::blanc);
    if (isDown())
        fond = fond.darker(110);
    p.fillPath(forme, fond);
    if (!_enAvant) {
        p.setPen(QPen(Theme::couleur(Couleurs::bordure), 1));
        p.drawPath(forme);
    }
    if (hasFocus() && _focusClavier) {
        p.setPen(QPen(Theme::couleur(Couleurs::ambre), 2));
        p.drawPath(forme);
    }
}

// Takes the buttons over by becoming their parent. There is no layout: resizeEvent places them by
// hand in list order.
GrilleBoutons::GrilleBoutons(QList<GrosBouton *> boutons, QWidget *parent) : QWidget(parent), _boutons(std::move(boutons))
{
    setObjectName(u"entrepot-boutons"_s);
    QSizePolicy politique(QSizePolicy::Expanding, QSizePolicy::Preferred);
    politique.setHeightForWidth(true);
    setSizePolicy(politique);
    for (GrosBouton *b : std::as_const(_boutons))
        b->setParent(this);
}

// Size of one tile once the gaps are taken off. At 800 wide: 4 columns, (800 − 3 × 12) / 4 = 191,
// and 191 / 1.2 gives 159 high. At 400: 2 columns, (400 − 12) / 2 = 194, and 194 / 1.15 gives 169.
QSize GrilleBoutons::cellule(int largeur) const
{
    const int colonnes = colonnesPour(largeur);
    const qreal w = qreal(largeur - (colonnes - 1) * kEcart) / colonnes;
    const qreal ratio = colonnes == 4 ? 1.2 : 1.15;
    return {int(w), int(std::round(w / ratio))};
}

int GrilleBoutons::heightForWidth(int largeur) const
{
    const int colonnes = colonnesPour(largeur);
    // Division rounded up: 3 buttons in 2 columns give (3 + 2 − 1) / 2 = 2 rows. Without buttons
    // it gives 0, caught below so that the gap term does not make the height negative. Four
    // buttons at 400 wide need 2 × 169 + 12 = 350.
    const int rangees = (int(_boutons.size()) + colonnes - 1) / colonnes;
    return rangees == 0 ? 0 : rangees * cellule(largeur).height() + (rangees - 1) * kEcart;
}

QSize GrilleBoutons::sizeHint() const
{
    return {480, heightForWidth(width() > 0 ? width() : 480)};
}

void GrilleBoutons::resizeEvent(QResizeEvent *)
{
    const int colonnes = colonnesPour(width());
    const QSize taille = cellule(width());
    // Distance between the left edges of two columns, kept unrounded so that errors do not add up.
    // At 401 wide it is 413 / 2 = 206.5: the second tile starts at 207 and, being 194 wide, ends
    // exactly at 401.
    const qreal pas = qreal(width() + kEcart) / colonnes;
    for (int i = 0; i < _boutons.size(); ++i) {
        const int x = int(std::round((i % colonnes) * pas));
        const int y = (i / colonnes) * (taille.height() + kEcart);
        _boutons[i]->setGeometry(x, y, taille.width(), taille.height());
    }
    // Asks the parent layout for another pass when the height it gave does not suit the width.
    // Once they agree no request is made, which ends the exchange.
    if (height() != heightForWidth(width()))
        updateGeometry();
}

// The stretch goes in before the first refresh, because refresh() places the card relative to it.
AccueilEntrepot::AccueilEntrepot(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"AccueilEntrepot"_s);
    _colonne = new QVBoxLayout(this);
    _colonne->setContentsMargins(0, 0, 0, 0);
    _colonne->setSpacing(20);
    _colonne->addStretch(1);
    _watch.refresh();
}

void AccueilEntrepot::naviguer(const QString &route, bool empiler)
{
    // Looked up at the time of the tap; when no router is found the tap does nothing.
    auto *routeur = Router::Router::of(this);
    if (!routeur)
        return;
    if (empiler)
        routeur->push(route);
    else
        routeur->go(route);
}

// Does two jobs, each with its own memory of what is on screen: `_boutonsMontres` for the grid and
// `_lignes` for the card. A notification that changes neither leaves the widgets as they are.
void AccueilEntrepot::refresh()
{
    const Models::Activite::ActiviteBoutique activite = _watch(Activite::activiteActiveProvider);
    const std::vector<bool> montres{activite.a(Fonction::arrivages), activite.a(Fonction::transferts)};
    // `_boutonsMontres` is empty on the first pass and so differs from any vector: the grid gets
    // built even when both features are off.
    if (_boutonsMontres != montres) {
        _boutonsMontres = montres;
        delete _boutons;
        QList<GrosBouton *> boutons;
        const auto ajouter = [&](const char *cle, char16_t icone, const QString &libelle, const QString &sous, bool enAvant,
                                 std::function<void()> action) {
            auto *b = new GrosBouton(icone, libelle, sous, enAvant);
            b->setObjectName(QString::fromLatin1(cle));
            connect(b, &QAbstractButton::clicked, this, std::move(action));
            boutons << b;
        };
        if (montres[0])
            ajouter("entrepot-recevoir", Shared::Icones::livraison, u"Recevoir"_s, u"Arrivage d’un fournisseur"_s, false,
                    [this] { naviguer(u"/stock/commandes"_s); });
        if (montres[1])
            ajouter("entrepot-envoyer", Shared::Icones::envoyer, u"Envoyer"_s, u"Vers une boutique"_s, true,
                    [this] { naviguer(u"/stock/transferts/nouveau"_s, true); });
        // Launched without being awaited; sortirDuStock checks by itself that this page still
        // exists after the sheet closes.
        ajouter("entrepot-sortir", Shared::Icones::retirer, u"Sortir"_s, u"Déclasser, casse, perte"_s, false,
                [this] { Async::launch(sortirDuStock(this, _container)); });
        ajouter("entrepot-stock", Shared::Icones::stock, u"Stock"_s, u"Cartons et pièces"_s, false,
                [this] { naviguer(u"/stock"_s); });
        _boutons = new GrilleBoutons(boutons);
        _colonne->insertWidget(0, _boutons);
    }

    DonneesEntrepot donnees;
    donnees.activite = activite;
    if (const auto &produits = _watch(Catalogue::stockProvider).valueOrNull())
        donnees.produits.assign(produits->begin(), produits->end());
    const auto &auth = _watch(Auth::authStateProvider).valueOrNull();
    // Three steps: a value has arrived, it holds a user, and that user's role is OWNER. Until then
    // the purchase value stays hidden.
    donnees.proprietaire = auth && *auth && (*auth)->role == u"OWNER";
    // A list is watched when its feature is on; otherwise the optional stays empty and
    // lignesEntrepot leaves the row out.
    if (activite.a(Fonction::transferts))
        donnees.transferts = _watch(Arrivages::transfertsProvider).valueOrNull();
    if (activite.a(Fonction::arrivages))
        donnees.commandes = _watch(Arrivages::commandesProvider).valueOrNull();
    if (const auto &boutique = _watch(Auth::currentBoutiqueIdProvider).valueOrNull(); boutique && *boutique)
        donnees.boutiqueId = **boutique;
    // The clock is read, not watched: the seven-day window is placed anew at each refresh.
    donnees.maintenant = _container.read(Core::horlogeProvider)->now();
    auto lignes = lignesEntrepot(donnees);
    if (_chiffres && lignes == _lignes)
        return;
    _lignes = std::move(lignes);
    delete _chiffres;
    auto *carte = new CarteChiffres;
    for (const LigneEntrepot &ligne : _lignes) {
        std::function<void()> action;
        // The route is copied into the action, since `_lignes` is overwritten by later refreshes.
        // Without a route the action stays empty and the row is inert.
        if (ligne.route)
            action = [this, route = *ligne.route] { naviguer(route); };
        carte->ajouter(new LigneChiffre(ligne, action));
    }
    _chiffres = carte;
    // The last item is the stretch, so this index puts the card just before it and below the
    // buttons.
    _colonne->insertWidget(_colonne->count() - 1, _chiffres);
}

} // namespace Kovalu::Dashboard

#include "moc_accueil_entrepot.cpp"
