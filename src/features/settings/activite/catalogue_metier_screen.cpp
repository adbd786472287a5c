/*
 * Offers the ready-made product lists of the trades in a dialog with two states: choosing a trade,
 * then ticking products and adjusting prices. `_choisi` decides which state is shown, and each
 * change of it goes through one rebuild that replaces the whole content. The rows write ticks and
 * prices into two maps keyed by product name, so the widgets can be thrown away without losing
 * them. Adding takes a copy of the ticked products, creates them one by one, then closes the page
 * and reports the number created.
 */
#include "features/settings/activite/catalogue_metier_screen.h"

#include "features/catalogue/catalogue.h"
#include "framework/async/task.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/icone.h"
#include "shared/images/produit_vignette.h"
#include "shared/layout.h"
#include "shared/page_modale.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kovalu::Settings {

namespace {

// Shared by the scrolling content and the add button, which keeps the two the same width on a wide
// page.
constexpr qreal kLargeur = 600;

QString couleur(QRgb c)
{
    // name() without an argument gives "#rrggbb", so a colour's transparency is dropped.
    return QColor::fromRgba(c).name();
}

QString styleLigne(bool cochee)
{
    // The selector names the row, so the border does not spread to frames nested inside it, such
    // as labels.
    return QStringLiteral("QFrame#%1 { background: %2; border: %3px solid %4; border-radius: 12px; }")
        .arg(QStringLiteral("ligneProduit"), couleur(Theme::Couleurs::blanc), cochee ? QStringLiteral("2") : QStringLiteral("1"),
             couleur(cochee ? Theme::Couleurs::vert : Theme::Couleurs::bordure));
}

QString texteBouton(int coches)
{
    // The plural stays with one product: the count is what the shop reads.
    return QStringLiteral("Ajouter ces %1 produits").arg(coches);
}

} // namespace

CatalogueMetierScreen::CatalogueMetierScreen(State::ProviderContainer &container, QWidget *parent)
    : QDialog(parent), _container(container)
{
    setObjectName(QStringLiteral("CatalogueMetierScreen"));
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_StyledBackground);
    // In a style sheet's type selector, Qt wants the "::" of a namespaced class written as "--".
    // Renaming the class or its namespaces means changing this text too, or the background is
    // lost.
    setStyleSheet(QStringLiteral("Kovalu--Settings--CatalogueMetierScreen { background: %1; }").arg(couleur(Theme::Couleurs::fondPage)));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    auto *haut = new QWidget(this);
    haut->setObjectName(QStringLiteral("barreTitre"));
    auto *h = new QHBoxLayout(haut);
    h->setContentsMargins(8, 8, 16, 8);
    auto *retour = new QToolButton(haut);
    retour->setObjectName(QStringLiteral("retour"));
    retour->setAutoRaise(true);
    retour->setCursor(Qt::PointingHandCursor);
    retour->setFixedSize(44, 44);
    auto *fleche = new Shared::Icone(Shared::Icones::retour, 24, QColor::fromRgba(Theme::Couleurs::encre), false, retour);
    fleche->setGeometry(10, 10, 24, 24);
    // Otherwise the icon, a child lying over the button, would receive the press in the middle of
    // it.
    fleche->setAttribute(Qt::WA_TransparentForMouseEvents);
    // One button for both states: from the products it goes back to the trades, from the trades it
    // closes the page.
    connect(retour, &QToolButton::clicked, this, [this] {
        if (_choisi)
            changerDeMetier();
        else
            reject();
    });
    _retour = retour;
    h->addWidget(retour);
    _titre = Theme::paragraphe(QString(), haut, 20, Theme::Couleurs::encre, QFont::Bold);
    _titre->setObjectName(QStringLiteral("titrePage"));
    h->addWidget(_titre, 1);
    colonne->addWidget(haut);

    auto *milieu = new QWidget(this);
    _corps = new QVBoxLayout(milieu);
    _corps->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(milieu, 1);

    _barre = new QWidget(this);
    _barre->setObjectName(QStringLiteral("barreAjout"));
    _barre->setAttribute(Qt::WA_StyledBackground);
    _barre->setStyleSheet(QStringLiteral("QWidget#barreAjout { background: %1; border-top: 1px solid %2; }")
                              .arg(couleur(Theme::Couleurs::blanc), couleur(Theme::Couleurs::bordure)));
    auto *b = new QVBoxLayout(_barre);
    b->setContentsMargins(16, 12, 16, 12);
    _bouton = new Shared::AppButton(texteBouton(0), {}, Shared::AppButtonVariant::primary, _barre);
    _bouton->setObjectName(QStringLiteral("ajouter"));
    _bouton->setIcone(Shared::Icones::ajouter);
    _bouton->setFullWidth(true);
    b->addWidget(new Shared::LargeurLecture(_bouton, kLargeur, _barre));
    colonne->addWidget(_barre);
    // Last, because it fills the title, the back button's texts, `_corps`, the bar and the add
    // button, all of which must exist by now.
    reconstruire();
}

QCoro::Task<void> CatalogueMetierScreen::ouvrir(QWidget *contexte, State::ProviderContainer &container)
{
    // The window becomes the dialog's parent, and ajouter later takes it back from parentWidget()
    // to show its message there. Without a context there is no parent and no message.
    QWidget *fenetre = contexte ? contexte->window() : nullptr;
    const Shared::PageModale<CatalogueMetierScreen> page(new CatalogueMetierScreen(container, fenetre), QSize(1024, 720));
    co_await page.fin();
}

// QDialog also sends Escape and a window close through here, so while products are being added
// none of them closes the page. ajouter leaves through accept(), which this does not hold back.
void CatalogueMetierScreen::reject()
{
    if (!_ajout)
        QDialog::reject();
}

const CatalogueMetier *CatalogueMetierScreen::catalogue() const
{
    return _choisi ? &cataloguesMetier().at(*_choisi) : nullptr;
}

// Counts the ticks of the current trade only, as choisir empties the map before filling it.
int CatalogueMetierScreen::nbCoches() const
{
    int n = 0;
    for (auto it = _coches.cbegin(); it != _coches.cend(); ++it)
        n += it.value() ? 1 : 0;
    return n;
}

void CatalogueMetierScreen::choisir(int index)
{
    if (index < 0 || index >= cataloguesMetier().size())
        return;
    _choisi = index;
    // The ticks start afresh, all on, since those of another trade would be counted by nbCoches.
    // The prices are not cleared: the loop overwrites those of this trade, and any left from
    // another are not read, as lookups go by the current list's names. Choosing a trade again
    // therefore brings back its proposed prices and drops edited ones.
    _coches.clear();
    for (const ProduitModele &p : cataloguesMetier().at(index).produits) {
        _coches.insert(p.nom, true);
        // The price is written as a whole number, 1500.0 as "1500", in the form the price field is
        // filled with and prix() reads back.
        _prix.insert(p.nom, QString::number(qint64(p.prix)));
    }
    reconstruire();
}

void CatalogueMetierScreen::changerDeMetier()
{
    // The ticks stay in their map until the next choice, but cannot be added from here: the bar is
    // hidden and ajouter stops when no trade is chosen.
    _choisi.reset();
    reconstruire();
}

double CatalogueMetierScreen::prix(const ProduitModele &produit) const
{
    bool ok = false;
    // The map holds the text as typed, so it is read only when needed. A field left empty does not
    // convert and gives the catalogue's price, while " 1200 " gives 1200 and "0" stays 0.
    const double lu = _prix.value(produit.nom).trimmed().toDouble(&ok);
    return ok ? lu : produit.prix;
}

void CatalogueMetierScreen::reconstruire()
{
    const CatalogueMetier *choisi = catalogue();
    _titre->setText(choisi ? choisi->titre : QStringLiteral("Que vendez-vous ?"));
    _retour->setToolTip(choisi ? QStringLiteral("Changer de métier") : QStringLiteral("Retour"));
    _retour->setAccessibleName(_retour->toolTip());
    if (_contenu) {
        _corps->removeWidget(_contenu);
        _contenu->hide();
        // Deferred because the rebuild often starts from the click of a tile inside this very
        // content; deleting it at once would destroy the button while its signal is still being
        // handled. It is taken out of the layout and hidden first, so the old and new lists never
        // show together.
        _contenu->deleteLater();
    }
    QWidget *contenu = choisi ? construireProduits(*choisi) : construireChoix();
    auto *defile = new QScrollArea;
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // The scroll area takes ownership of the content, which both builders return without a parent.
    defile->setWidget(contenu);
    _contenu = new Shared::LargeurLecture(defile, kLargeur);
    _corps->addWidget(_contenu);
    // At once rather than on the layout's next turn: what the page shows is the new list.
    _contenu->show();
    _barre->setVisible(choisi != nullptr);
    // The count may have changed with the trade, and the button's action depends on it.
    majBouton();
}

QWidget *CatalogueMetierScreen::construireChoix()
{
    auto *contenu = new QWidget;
    contenu->setObjectName(QStringLiteral("choixMetier"));
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(16, 8, 16, 24);
    colonne->setSpacing(10);
    colonne->addWidget(Theme::paragraphe(QStringLiteral("Gardez ce que vous vendez, ajustez les prix."), contenu, 14,
                                         Theme::Couleurs::encreDouce));
    const auto &catalogues = cataloguesMetier();
    for (int i = 0; i < catalogues.size(); ++i) {
        const CatalogueMetier &c = catalogues.at(i);
        auto *tuile = new QPushButton(contenu);
        tuile->setObjectName(QStringLiteral("catalogue_") + c.cle);
        tuile->setAccessibleName(c.titre);
        tuile->setCursor(Qt::PointingHandCursor);
        tuile->setMinimumHeight(68);
        tuile->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 14px; text-align: left; }"
                                            "QPushButton:hover { border-color: %3; }")
                                 .arg(couleur(Theme::Couleurs::blanc), couleur(Theme::Couleurs::bordure), couleur(Theme::Couleurs::vert)));
        auto *l = new QHBoxLayout(tuile);
        l->setContentsMargins(14, 10, 14, 10);
        l->setSpacing(12);
        // A trade is pictured by its first product. An empty list, or a first product with no icon
        // of its own, falls back to the shop icon.
        const char16_t glyphe = c.produits.isEmpty() ? Shared::Icones::boutique
                                                     : Shared::Images::iconeProduit(c.produits.first().nom).value_or(Shared::Icones::boutique);
        auto *icone = new Shared::Icone(glyphe, 26, QColor::fromRgba(Theme::Couleurs::vert), false, tuile);
        // Under the tile's style sheet a palette colour does not reach the glyph.
        icone->setStyleSheet(QStringLiteral("color: %1;").arg(couleur(Theme::Couleurs::vert)));
        l->addWidget(icone);
        auto *textes = new QVBoxLayout;
        textes->setSpacing(2);
        auto *titre = Theme::texteSimple(c.titre, Theme::Styles::titleMedium(), tuile);
        titre->setObjectName(QStringLiteral("titre"));
        textes->addWidget(titre);
        auto *sous = Theme::texteSimple(QString::number(c.produits.size()) + QStringLiteral(" produits proposés"),
                                        Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce), tuile);
        sous->setObjectName(QStringLiteral("sousTitre"));
        textes->addWidget(sous);
        l->addLayout(textes, 1);
        l->addWidget(new Shared::Icone(Shared::Icones::chevron, 22, QColor::fromRgba(Theme::Couleurs::encreLegere), false, tuile));
        // Clicks on the icons and texts must reach the tile. The search covers only children that
        // exist already, so this comes after the last one is added.
        for (QWidget *w : tuile->findChildren<QWidget *>())
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The index is captured by value; it is also what `_choisi` keeps and what choisir checks
        // against the bounds.
        connect(tuile, &QPushButton::clicked, this, [this, i] { choisir(i); });
        colonne->addWidget(tuile);
    }
    colonne->addStretch();
    return contenu;
}

QWidget *CatalogueMetierScreen::construireProduits(const CatalogueMetier &catalogue)
{
    auto *contenu = new QWidget;
    contenu->setObjectName(QStringLiteral("listeProduits"));
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(16, 8, 16, 24);
    colonne->setSpacing(8);
    colonne->addWidget(Theme::paragraphe(QStringLiteral("Décochez ce que vous ne vendez pas. Touchez un prix pour le changer."),
                                         contenu, 14, Theme::Couleurs::encreDouce));
    for (const ProduitModele &p : catalogue.produits) {
        auto *ligne = new QFrame(contenu);
        ligne->setObjectName(QStringLiteral("ligneProduit"));
        // All rows share one object name, which the style sheet needs; the property tells which
        // product a row stands for.
        ligne->setProperty("produit", p.nom);
        ligne->setStyleSheet(styleLigne(_coches.value(p.nom)));
        auto *l = new QHBoxLayout(ligne);
        l->setContentsMargins(10, 8, 12, 8);
        l->setSpacing(10);
        auto *coche = new QCheckBox(ligne);
        coche->setObjectName(QStringLiteral("coche"));
        coche->setAccessibleName(p.nom);
        // Set before `toggled` is connected below, so building the row does not run the slot or
        // recount the ticks.
        coche->setChecked(_coches.value(p.nom));
        l->addWidget(coche);
        l->addWidget(new Shared::Images::ProduitVignette(
            {.nom = p.nom, .teinte = Shared::Images::teinteDepuis(p.nom), .taille = 40.0}, ligne));
        auto *nom = Theme::paragraphe(p.nom, ligne, 14, Theme::Couleurs::encre, QFont::Medium);
        nom->setObjectName(QStringLiteral("nom"));
        // Room for two lines of text and two spare pixels: a line spacing of 18 gives 38. A longer
        // name is cut instead of making the row taller.
        nom->setMaximumHeight(nom->fontMetrics().lineSpacing() * 2 + 2);
        l->addWidget(nom, 1);
        auto *champ = new Shared::MontantField(Shared::AmountText::format(p.prix, false, false), ligne);
        champ->setObjectName(QStringLiteral("prix"));
        champ->setAccessibleName(QStringLiteral("Prix de ") + p.nom);
        champ->setFixedWidth(110);
        // The kit's amount type is sized for a payment; a row's price has 110 pixels.
        champ->setFont(Theme::monoFontPx(15, 600));
        champ->setMinimumHeight(40);
        champ->setStyleSheet(QStringLiteral("QLineEdit { padding: 6px 4px 6px 8px; }"));
        champ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Filled from the map rather than from the catalogue, and before the connection below, so
        // the filling is not written back as an edit.
        champ->setText(_prix.value(p.nom));
        // A copy of the name, because the slots run long after `p`, a reference tied to this loop,
        // has gone out of scope.
        const QString cle = p.nom;
        connect(champ, &QLineEdit::textChanged, this, [this, cle](const QString &texte) { _prix.insert(cle, texte); });
        l->addWidget(champ);
        // Only this row's border and the button are updated. A full rebuild would lose the scroll
        // position and the focus.
        connect(coche, &QCheckBox::toggled, this, [this, cle, ligne](bool cochee) {
            _coches.insert(cle, cochee);
            ligne->setStyleSheet(styleLigne(cochee));
            majBouton();
        });
        colonne->addWidget(ligne);
    }
    colonne->addStretch();
    return contenu;
}

void CatalogueMetierScreen::majBouton()
{
    const int coches = nbCoches();
    _bouton->setText(texteBouton(coches));
    _bouton->setLoading(_ajout);
    // With nothing ticked, or an addition under way, the button is given an empty action; the test
    // in ajouter repeats the same conditions.
    if (coches > 0 && !_ajout)
        _bouton->setAction([this] { Async::launch(ajouter()); });
    else
        _bouton->setAction({});
}

QCoro::Task<void> CatalogueMetierScreen::ajouter()
{
    const CatalogueMetier *choisi = catalogue();
    // Checked again at the start of the coroutine, because it is launched from an action set
    // earlier, at the last majBouton.
    if (!choisi || _ajout || nbCoches() == 0)
        co_return;
    // Taken before the first wait, while the page and its `_lifetime` certainly exist.
    const Async::StopToken stop = _lifetime.token();
    // Stays set: the page closes at the end.
    _ajout = true;
    // Shows the loading state and removes the action, now that `_ajout` is set.
    majBouton();
    // Read now, because after the waits the page may be closed and the window itself destroyed;
    // the QPointer is then null.
    QPointer<QWidget> fenetre = parentWidget();
    const QList<ProduitModele> liste = choisi->produits;
    // Names and prices are fixed before the first wait, so a tick or price changed during the
    // addition has no effect on it. Of 12 products with 2 unticked, 10 pairs are kept, in the
    // catalogue's order.
    QList<std::pair<QString, double>> aCreer;
    for (const ProduitModele &p : liste) {
        if (_coches.value(p.nom))
            aCreer.append({p.nom, prix(p)});
    }
    int crees = 0;
    for (const auto &[nom, prixVente] : aCreer) {
        try {
            auto creation = Catalogue::creerProduitDeCatalogue(_container, nom, prixVente);
            // Each product is waited for before the next is started, and a failure does not stop
            // the rest: with 10 asked for and 1 failing, `crees` ends at 9.
            co_await std::move(creation);
            ++crees;
        } catch (const Async::Cancelled &) {
            // A cancellation ends the whole addition; caught below, it would pass for one failed
            // product and the loop would go on.
            throw;
        } catch (...) {
            // Left out of the count; the message says how many made it.
        }
    }
    // The products are the shop's whether or not the page is still there to say so.
    if (stop.stopRequested())
        co_return;
    accept();
    // French keeps the singular for 0 and 1: "1 produit ajouté", but "3 produits ajoutés".
    const QString s = crees >= 2 ? QStringLiteral("s") : QString();
    const QString message = QString::number(crees) + QStringLiteral(" produit") + s + QStringLiteral(" ajouté") + s
                            + QStringLiteral(". Ajoutez les quantités depuis Produits quand vous voulez.");
    if (fenetre)
        Shared::AppSnackbar::success(fenetre, message);
}

} // namespace Kovalu::Settings

#include "moc_catalogue_metier_screen.cpp"
