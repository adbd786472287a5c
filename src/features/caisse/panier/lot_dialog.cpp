/*
 * Builds the dialog that groups cart lines under one price and keeps its ticks in step with a cart
 * that may change meanwhile. _choisis holds the ticked positions in the cart and is the source of
 * truth; the check boxes merely mirror it. A cart change passes through suivreCoches() to move the
 * ticks and through rafraichir() to rebuild the rows, while a tick or a typed price goes straight
 * to resume(), which recomputes the texts, the colours and the button. creer() hands the ticked
 * positions to the cart and closes the dialog.
 */
#include "features/caisse/panier/lot_dialog.h"

#include "features/caisse/caisse.h"
#include "features/caisse/noyau/lignes_vente.h"
#include "features/caisse/panier/carte_article.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/champs.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/trait.h"
#include "shared/theme/typography.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

// Rounded background of the price summary, pale green or pale red.
class BoiteResume : public QWidget {
public:
    using QWidget::QWidget;
    // A plain field: whoever changes it must call update() for the new colour to be painted.
    bool positif = true;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::couleur(positif ? Theme::Couleurs::vertPale : Theme::Couleurs::erreurPale));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

} // namespace

// Compares the two carts from both ends. From A B C D to A C D with ticks 1 and 3, the head is 1
// long and the tail 2: tick 1 (B) falls in the changed middle and is dropped, tick 3 (D) becomes 3
// + (3 - 4) = 2.
QList<int> suivreCoches(const QList<int> &coches, const QList<PanierItem> &avant, const QList<PanierItem> &apres)
{
    const int n = int(avant.size());
    const int m = int(apres.size());
    int tete = 0;
    while (tete < n && tete < m && avant[tete] == apres[tete])
        ++tete;
    int queue = 0;
    // Stopping at n - tete and m - tete keeps the tail from overlapping the head. From A A to A,
    // the single remaining line counts as head only, so tick 0 stays and tick 1 goes.
    while (queue < n - tete && queue < m - tete && avant[n - 1 - queue] == apres[m - 1 - queue])
        ++queue;
    const bool memeLongueur = n == m;
    QList<int> suivies;
    for (int i : coches) {
        int j = -1;
        if (i < tete)
            j = i;
        else if (i >= n - queue)
            j = i + (m - n);
        else if (memeLongueur)
            j = i;
        // A line that has just joined a lot loses its tick here, even when its position is
        // unchanged.
        if (j >= 0 && j < m && !apres[j].dansUnLot())
            suivies.append(j);
    }
    return suivies;
}

LotDialog::LotDialog(State::ProviderContainer &container, Shared::Dialogue &dialogue, std::optional<int> index,
                     QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue)
{
    setObjectName(u"lotDialog"_s);
    _panier = _container.read(panierProvider);
    // An index outside the cart, or a line already in a lot, opens the dialog with nothing ticked.
    if (index && *index >= 0 && *index < _panier.size() && !_panier[*index].dansUnLot())
        _choisis.append(*index);

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 20, 20, 16);
    colonne->setSpacing(10);
    colonne->addWidget(Theme::texteSimple(u"Prix de groupe"_s, Theme::Styles::titleLarge(), this));
    auto *explication = Theme::texteSimple(u"Vendez plusieurs articles ensemble à un prix rond, par exemple 3 savons pour 800 F."_s,
                                Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce), this);
    explication->setWordWrap(true);
    colonne->addWidget(explication);
    _articles = Theme::texteSimple({}, Theme::Styles::titleSmall(), this);
    colonne->addWidget(_articles);

    _defile = new QScrollArea(this);
    _defile->setWidgetResizable(true);
    _defile->setFrameShape(QFrame::NoFrame);
    _defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _liste = new QWidget(_defile);
    _liste->setAutoFillBackground(true);
    QPalette blanc = _liste->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    _liste->setPalette(blanc);
    _lignes = new QVBoxLayout(_liste);
    _lignes->setContentsMargins(0, 0, 0, 0);
    _lignes->setSpacing(0);
    _defile->setWidget(_liste);
    colonne->addWidget(_defile);

    colonne->addWidget(Theme::texteSimple(u"Prix du lot"_s, Theme::Styles::labelLarge(), this));
    _prix = new Shared::MontantField(u"0"_s, this);
    // Opened from a given line, the dialog goes straight to the price; otherwise ticking comes
    // first.
    _prix->setAutofocus(index.has_value());
    connect(_prix, &Shared::MontantField::change, this, [this] { resume(); });
    colonne->addWidget(_prix);

    auto *boite = new BoiteResume(this);
    // _resume is declared as a plain QWidget, yet resume() casts it back to BoiteResume, so it
    // must stay one.
    _resume = boite;
    auto *resume = new QVBoxLayout(_resume);
    resume->setContentsMargins(14, 10, 14, 10);
    resume->setSpacing(2);
    auto *ligneNormal = new QHBoxLayout;
    ligneNormal->addWidget(Theme::texteSimple(u"Prix normal"_s, Theme::Styles::bodyMedium(), _resume));
    ligneNormal->addStretch(1);
    _normal = Theme::texteSimple({}, Theme::Styles::bodyMedium().avecPoids(QFont::DemiBold), _resume);
    ligneNormal->addWidget(_normal);
    resume->addLayout(ligneNormal);
    _ecart = Theme::texteSimple({}, Theme::Styles::labelLarge(), _resume);
    _ecart->setWordWrap(true);
    resume->addWidget(_ecart);
    colonne->addWidget(_resume);

    _nom = new Shared::AppTextField(u"Nom sur le ticket"_s, u"Ex. Lot savons"_s, Shared::Icones::prix, this);
    _nom->champ()->setText(u"Lot"_s);
    colonne->addWidget(_nom);

    _creer = new Shared::AppButton(u"Créer le lot"_s, [this] { creer(); }, Shared::AppButtonVariant::primary, this);
    _creer->setFullWidth(true);
    colonne->addWidget(_creer);
    auto *annuler = new Shared::AppButton(u"Annuler"_s, [this] { _dialogue.reject(); }, Shared::AppButtonVariant::texte, this);
    colonne->addWidget(annuler, 0, Qt::AlignHCenter);

    // Moves the ticks only; the rows are rebuilt by rafraichir(). When no previous cart is
    // supplied, the one last displayed serves for the comparison.
    _suivi = _container.listen(panierProvider, [this](const std::optional<QList<PanierItem>> &avant, const QList<PanierItem> &apres) {
        _choisis = suivreCoches(_choisis, avant.value_or(_panier), apres);
    });
    // Comes last because rafraichir() and resume() use the widgets created above.
    _watch.refresh();
}

// Takes a cart position, not a row number. Ticking twice adds nothing, and unticking an absent
// line changes nothing.
void LotDialog::cocher(int index, bool coche)
{
    if (coche && !_choisis.contains(index))
        _choisis.append(index);
    else if (!coche)
        _choisis.removeAll(index);
    resume();
}

void LotDialog::rafraichir()
{
    _panier = _watch(panierProvider);
    // The check boxes go first: they are children of the rows deleted below, and deleting the rows
    // first would leave dangling pointers in _cases.
    qDeleteAll(_cases);
    _cases.clear();
    // takeAt() gives up the layout item but does not delete the widget it holds, so both are
    // deleted.
    while (QLayoutItem *item = _lignes->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    bool premiere = true;
    for (int i = 0; i < _panier.size(); ++i) {
        const PanierItem &l = _panier[i];
        if (l.dansUnLot())
            continue;
        if (!premiere) {
            auto *trait = Theme::trait(36);
            _lignes->addWidget(trait);
        }
        premiere = false;
        auto *rangee = new QWidget(_liste);
        auto *h = new QHBoxLayout(rangee);
        h->setContentsMargins(0, 6, 0, 6);
        h->setSpacing(10);
        auto *caseACocher = new QCheckBox(rangee);
        // Set before the signal is connected, so rebuilding the rows does not call cocher() for
        // each ticked line.
        caseACocher->setChecked(_choisis.contains(i));
        caseACocher->setProperty("index", i);
        connect(caseACocher, &QCheckBox::toggled, this, [this, i](bool c) { cocher(i, c); });
        h->addWidget(caseACocher);
        _cases.append(caseACocher);
        auto *textes = new QVBoxLayout;
        textes->setSpacing(0);
        auto *nom = Theme::texteSimple(l.nom, Theme::Styles::titleSmall(), rangee);
        // Ignored lets the row be narrower than its text, so a long name cannot widen the list.
        nom->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        nom->setText(nom->fontMetrics().elidedText(l.nom, Qt::ElideRight, 260));
        textes->addWidget(nom);
        textes->addWidget(Theme::texteSimple(QString::number(l.quantite) + u" × "_s + Shared::AmountText::format(l.prixUnitaire, true),
                                  Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce), rangee));
        h->addLayout(textes, 1);
        h->addWidget(new Shared::AmountText(montantPropre(l), Theme::Styles::chiffresPetit(), true, true,
                                            Qt::AlignRight | Qt::AlignVCenter, rangee));
        _lignes->addWidget(rangee);
    }
    // As tall as its rows, scrolling inside beyond 260.
    _liste->adjustSize();
    // Rows totalling 180 give a height of 180, rows totalling 400 give 260.
    _defile->setFixedHeight(std::min(260, _lignes->sizeHint().height()));
    resume();
}

// Adds the same amounts as the rows display. Positions are checked because _choisis and _panier
// are updated by separate callbacks and may briefly refer to different carts.
double LotDialog::prixNormal() const
{
    double somme = 0;
    for (int i : _choisis)
        if (i >= 0 && i < _panier.size())
            somme += montantPropre(_panier[i]);
    return somme;
}

// Zero or a negative amount counts as no price, which also keeps the button disabled.
std::optional<double> LotDialog::prixLot() const
{
    const auto lu = lireNombre(_prix->text());
    if (lu && *lu > 0)
        return lu;
    return std::nullopt;
}

QString LotDialog::titreArticles() const
{
    return u"Articles du lot ("_s + QString::number(_choisis.size()) + u")"_s;
}

// Names the missing ticks but not a missing price: with two ticks and no price the button reads
// "Créer le lot" and stays disabled.
QString LotDialog::texteBouton() const
{
    return _choisis.size() >= 2 ? u"Créer le lot"_s : u"Cochez au moins 2 articles"_s;
}

bool LotDialog::boutonActif() const
{
    return _choisis.size() >= 2 && prixLot().has_value();
}

QString LotDialog::texteEcart() const
{
    const auto prix = prixLot();
    if (!prix)
        return {};
    // For a normal price of 900, a lot at 800 gives "économise" 100, and a lot at 1000 gives -100,
    // shown as 100 more. Equal prices fall in the first case, with 0.
    const double ecart = prixNormal() - *prix;
    if (ecart >= 0)
        return u"Le client économise "_s + Shared::AmountText::format(ecart, true);
    return u"Plus cher que le prix normal de "_s + Shared::AmountText::format(-ecart, true);
}

bool LotDialog::ecartPositif() const
{
    const auto prix = prixLot();
    // No price yet counts as positive, so the box starts green.
    return !prix || prixNormal() - *prix >= 0;
}

bool LotDialog::resumeVisible() const
{
    // Relative to the dialog, so the answer holds even while the dialog itself is not on screen.
    return _resume->isVisibleTo(this);
}

// Single place where the state reaches the widgets; anything that changes _choisis or the price
// must end here.
void LotDialog::resume()
{
    _articles->setText(titreArticles());
    for (QCheckBox *c : std::as_const(_cases)) {
        // Without the blocker, setChecked() would emit toggled, and cocher() would call back into
        // this method.
        const QSignalBlocker bloque(c);
        c->setChecked(_choisis.contains(c->property("index").toInt()));
    }
    _resume->setVisible(!_choisis.isEmpty());
    // The normal price is struck out as soon as a lot price stands against it.
    const bool barre = prixLot().has_value();
    QFont f = _normal->font();
    f.setStrikeOut(barre);
    _normal->setFont(f);
    _normal->setText(Shared::AmountText::format(prixNormal(), true));
    const QString ecart = texteEcart();
    _ecart->setVisible(!ecart.isEmpty());
    _ecart->setText(ecart);
    const bool positif = ecartPositif();
    Theme::appliquerStyle(_ecart, Theme::Styles::labelLarge().avecCouleur(positif ? Theme::Couleurs::vert : Theme::Couleurs::erreur));
    static_cast<BoiteResume *>(_resume)->positif = positif;
    _resume->update();
    _creer->setText(texteBouton());
    _creer->setEnabled(boutonActif());
}

void LotDialog::creer()
{
    // Checked again because creer() is public and can be called without the button.
    if (!boutonActif())
        return;
    // A name left blank or made of spaces falls back to the default, so the lot always has one.
    QString nom = _nom->text().trimmed();
    if (nom.isEmpty())
        nom = u"Lot"_s;
    const double prix = lireNombre(_prix->text()).value_or(0);
    _container.read(panierProvider.notifier()).creerLot(_choisis, nom, prix);
    _dialogue.fermerAvec(true);
}

// Completes once the dialog is closed. The container is held by reference, so it must outlive the
// dialog; the index is copied.
QCoro::Task<void> afficherLotDialog(QWidget *contexte, State::ProviderContainer &container, std::optional<int> index)
{
    Shared::ConstructeurContenu contenu = [&container, index](Shared::Dialogue &d) -> QWidget * {
        d.setLargeurs(440, 440);
        d.setMargesFenetre(16, 24);
        d.setHauteurMaxRelative(0.9);
        return new LotDialog(container, d, index);
    };
    co_await Shared::afficherDialogue(contexte, std::move(contenu));
}

} // namespace Kovalu::Caisse

#include "moc_lot_dialog.cpp"
