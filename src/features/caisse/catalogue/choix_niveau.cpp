/*
 * Asks the seller at which level a product is sold and hands the answer back to a waiting
 * coroutine. `choisirNiveau` opens the sheet and suspends; the sheet's content turns the levels
 * into rows through `lignesNiveau`, each drawn by its own button. A tap comes back as an index
 * into the caller's list, which the coroutine turns into a level once it resumes. The levels are
 * expected with the base unit first, since its name words the others and the rows are laid out in
 * reverse.
 */
#include "features/caisse/catalogue/choix_niveau.h"

#include "core/utils/accords.h"
#include "shared/amount_text.h"
#include "shared/feuille.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

// One level: the whole row is the tap target.
class BoutonNiveau : public QAbstractButton {
public:
    BoutonNiveau(const LigneNiveau &ligne, QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(u"niveau-"_s + ligne.niveau.nom);
        setCursor(Qt::PointingHandCursor);
        auto *rangee = new QHBoxLayout(this);
        rangee->setContentsMargins(16, 12, 16, 12);
        rangee->setSpacing(12);
        auto *gauche = new QVBoxLayout;
        gauche->setSpacing(2);
        gauche->addWidget(Theme::texteSimple(Core::enMajuscule(ligne.niveau.nom), Theme::Styles::bodyLarge().avecTaille(14).avecPoids(QFont::DemiBold), this));
        auto *detail = Theme::texteSimple(ligne.ligneDetail(), Theme::Styles::bodySmall().avecTaille(12), this);
        detail->setObjectName(u"detail"_s);
        if (ligne.manque())
            Theme::appliquerStyle(detail, Theme::Styles::bodySmall().avecTaille(12).avecCouleur(Theme::Couleurs::ambreEncre));
        gauche->addWidget(detail);
        rangee->addLayout(gauche, 1);
        auto *prix = Theme::texteSimple(Shared::AmountText::format(ligne.prix), Theme::Styles::chiffresCourant().avecTaille(16), this);
        prix->setObjectName(u"prix"_s);
        rangee->addWidget(prix);
        _manque = ligne.manque();
        // Takes the labels out of mouse handling, so a press on the name or the price lands on the
        // button itself.
        for (auto *enfant : findChildren<QLabel *>())
            enfant->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    // `QAbstractButton` leaves the drawing to its subclasses, so the background and border are
    // painted here; the labels then draw over them as child widgets.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath chemin;
        // The half-pixel inset keeps the 1-pixel border sharp and inside the widget.
        chemin.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        // Being pressed wins over the shortage tint, so a row short of stock still shows the tap.
        p.fillPath(chemin, isDown() ? Theme::couleur(Theme::Couleurs::grisClair)
                                    : _manque ? Theme::couleur(Theme::Couleurs::ambrePale) : Theme::couleur(Theme::Couleurs::blanc));
        p.setPen(QPen(Theme::couleur(Theme::Couleurs::bordure), 1));
        p.drawPath(chemin);
    }

private:
    bool _manque = false;
};

} // namespace

QString LigneNiveau::ligneDetail() const
{
    if (!enStock)
        return detail;
    return detail + u" · "_s + (*enStock <= 0 ? u"plus assez en stock"_s : QString::number(*enStock) + u" en stock"_s);
}

std::vector<LigneNiveau> lignesNiveau(const Local::LocalProduit &produit, Catalogue::Tarif tarif,
                                      const std::vector<Catalogue::NiveauVente> &niveaux)
{
    std::vector<LigneNiveau> lignes;
    if (niveaux.empty())
        return lignes;
    // Names the unit that packagings are counted in. The early return above must stay before it:
    // `front()` on an empty list is undefined.
    const QString base = niveaux.front().nom;
    for (auto it = niveaux.rbegin(); it != niveaux.rend(); ++it) {
        LigneNiveau l{.niveau = *it, .prix = Catalogue::prixSelonTarif(it->prixArticle(), tarif), .detail = {}, .enStock = {}};
        l.detail = !it->id ? u"À l\u2019unité"_s
                           : QString::number(it->facteur) + u' ' + Core::pluriel(Core::enMinuscule(base), it->facteur);
        // Counts whole levels only: 53 in stock at a factor of 24 gives 2, and 20 gives 0, which
        // `manque()` reports. A zero or negative stock gives 0, and the floor of 1 on the factor
        // rules out a division by zero.
        if (produit.suiviStock)
            l.enStock = produit.stockActuel > 0 ? produit.stockActuel / std::max(1, it->facteur) : 0;
        lignes.push_back(l);
    }
    return lignes;
}

ChoixNiveau::ChoixNiveau(const Local::LocalProduit &produit, Catalogue::Tarif tarif, const std::vector<Catalogue::NiveauVente> &niveaux,
                         std::function<void(const Catalogue::NiveauVente &)> onChoisir, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"ChoixNiveau"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 16, 20, 20);
    colonne->setSpacing(4);
    auto *titre = Theme::texteSimple(produit.nom, Theme::Styles::titleMedium().avecTaille(17).avecPoids(QFont::DemiBold), this);
    titre->setObjectName(u"titre"_s);
    titre->setWordWrap(true);
    colonne->addWidget(titre);
    if (produit.suiviStock) {
        auto *stock = Theme::texteSimple(u"En stock : "_s + Catalogue::stockLisible(produit.stockActuel, niveaux, produit.unite),
                            Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce), this);
        stock->setObjectName(u"enStock"_s);
        colonne->addWidget(stock);
    }
    if (tarif != Catalogue::Tarif::normal) {
        auto *ligneTarif = Theme::texteSimple(tarif.libellePrix(), Theme::Styles::bodyMedium().avecPoids(QFont::DemiBold), this);
        ligneTarif->setObjectName(u"tarif"_s);
        colonne->addWidget(ligneTarif);
    }
    colonne->addSpacing(12);
    // Only the rows scroll: the title, stock and tier stay in view above them.
    auto *defile = new QScrollArea(this);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setWidgetResizable(true);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *liste = new QWidget(defile);
    liste->setAutoFillBackground(false);
    auto *lignes = new QVBoxLayout(liste);
    lignes->setContentsMargins(0, 0, 0, 0);
    lignes->setSpacing(8);
    for (const LigneNiveau &l : lignesNiveau(produit, tarif, niveaux)) {
        auto *bouton = new BoutonNiveau(l, liste);
        // Copied for the handler, because `l` refers into a temporary list that is gone by the
        // time of a click.
        const Catalogue::NiveauVente niveau = l.niveau;
        connect(bouton, &QAbstractButton::clicked, this, [onChoisir, niveau] { onChoisir(niveau); });
        lignes->addWidget(bouton);
    }
    lignes->addStretch();
    defile->setWidget(liste);
    // `setWidget` switches the background fill of `liste` on, so the transparency is set after it.
    defile->viewport()->setAutoFillBackground(false);
    liste->setStyleSheet(u"background: transparent;"_s);
    colonne->addWidget(defile, 1);
    setMinimumWidth(320);
}

// The parameters are taken by value because `niveaux` is read again after the wait, when a
// temporary passed by the caller would be gone.
QCoro::Task<std::optional<Catalogue::NiveauVente>> choisirNiveau(QWidget *contexte, Local::LocalProduit produit,
                                                             std::vector<Catalogue::NiveauVente> niveaux, Catalogue::Tarif tarif)
{
    auto constructeur = [produit, niveaux, tarif](Shared::Dialogue &d) -> QWidget * {
        d.setHauteurMaxRelative(0.85);
        // Turns null if the sheet is destroyed, so the handler doesn't call a dead dialogue.
        QPointer<Shared::Dialogue> dialogue(&d);
        auto niveauxCopie = niveaux;
        return new ChoixNiveau(produit, tarif, niveaux, [dialogue, niveauxCopie](const Catalogue::NiveauVente &n) {
            // The index follows the caller's order, not that of the rows: with three levels the
            // top row is the last one, so tapping it closes the sheet with 2 and `niveaux[2]` is
            // returned.
            for (size_t i = 0; i < niveauxCopie.size(); ++i) {
                if (niveauxCopie[i] == n && dialogue)
                    dialogue->fermerAvec(int(i));
            }
        });
    };
    Shared::OptionsFeuille options{.isScrollControlled = true};
    auto feuille = Shared::afficherFeuille(std::move(constructeur), contexte, options);
    const std::optional<QVariant> choix = co_await std::move(feuille);
    if (!choix)
        co_return std::nullopt;
    const int i = choix->toInt();
    if (i < 0 || size_t(i) >= niveaux.size())
        co_return std::nullopt;
    co_return niveaux[size_t(i)];
}

} // namespace Kovalu::Caisse

#include "moc_choix_niveau.cpp"
