/*
 * Shows a list of products to count, each as a painted card with its count or a prompt. The list
 * view hands the shared product list, the positions to show and the counts by product id to its
 * model, which keeps one light row per position. The delegate then reads each row through the
 * model's roles, and the model looks the product up in the shared list at that moment, so rows and
 * list must always change together. A click leaves the view as a row number.
 */
#include "features/stock/screens/comptage_liste.h"

#include "shared/images/media_url.h"
#include "shared/images/photos_peintes.h"
#include "shared/images/produit_vignette.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>

namespace Kovalu::Stock {

namespace {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;

constexpr int kHauteurCarte = 68;
// The gap belongs to the row itself: each one is 68 + 8 = 76 pixels high and the card leaves the
// bottom 8 unpainted.
constexpr int kEspace = 8;
constexpr int kVignetteComptage = 44;

// A white card: the product's tile, its name on at most two lines, the count in a green pill
// (and a green border) or "Compter" in green.
class CarteProduitDelegate : public QStyledItemDelegate {
public:
    explicit CarteProduitDelegate(QListView *vue) : QStyledItemDelegate(vue), _vue(vue)
    {
        // Fonts are resolved once here rather than on every paint.
        _nom = Styles::titleSmall().font();
        _compter = Styles::labelLarge().font();
        _chiffres = Styles::chiffresPetit().font();
        _chiffres.setWeight(QFont::DemiBold);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width(), kHauteurCarte + kEspace};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // The half pixel keeps the border's stroke inside the row. A row from y = 0 to 76 gives a
        // card from 0.5 to 67.5.
        const QRectF carte = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -kEspace - 0.5);
        const qint64 compte = index.data(ModeleComptage::CompteRole).toLongLong();
        // A negative count means not counted yet; 0 is a real count and gets the pill.
        const bool compte_ = compte >= 0;
        const QColor vert = Theme::couleur(Couleurs::vert);
        p->setPen(QPen(compte_ ? vert : Theme::couleur(Couleurs::bordure), compte_ ? 1.5 : 1));
        p->setBrush(option.state & QStyle::State_MouseOver ? Theme::couleur(Couleurs::grisClair) : QColor(Qt::white));
        p->drawRoundedRect(carte, 14, 14);

        // The tile: the tint of the category (or of the product), the glyph its name calls for.
        const QString nom = index.data(Qt::DisplayRole).toString();
        const QRectF vignette(carte.left() + 12, carte.center().y() - kVignetteComptage / 2.0, kVignetteComptage, kVignetteComptage);
        Shared::Images::peindreVignette(*p, vignette, Shared::Images::kArrondiVignette,
                                        {.nom = nom, .teinte = index.data(ModeleComptage::TeinteRole).toInt(), .ratioIcone = 0.5},
                                        _photos.photo(index.data(ModeleComptage::PhotoRole).toString(), _vue));

        // The right part first, so that the name takes what is left.
        qreal droite = carte.right() - 14;
        if (compte_) {
            const QString texte = QString::number(compte);
            const QFontMetricsF m(_chiffres);
            // 11 pixels of padding on each side, and at least 40 wide so that short numbers keep a
            // pill shape: a text of 10 gives 40, one of 30 gives 52.
            const qreal largeur = std::max<qreal>(m.horizontalAdvance(texte) + 22, 40);
            const QRectF pilule(droite - largeur, carte.center().y() - 15, largeur, 30);
            p->setPen(Qt::NoPen);
            p->setBrush(vert);
            p->drawRoundedRect(pilule, 15, 15);
            p->setPen(Qt::white);
            p->setFont(_chiffres);
            p->drawText(pilule, Qt::AlignCenter, texte);
            droite = pilule.left() - 12;
        } else {
            const QString texte = u"Compter"_s;
            const QFontMetricsF m(_compter);
            const qreal largeur = m.horizontalAdvance(texte);
            p->setPen(vert);
            p->setFont(_compter);
            const QRectF zone(droite - largeur, carte.top(), largeur, carte.height());
            p->drawText(zone, Qt::AlignVCenter | Qt::AlignRight, texte);
            droite = zone.left() - 12;
        }

        // The width stops at 0 when the right part leaves no room, since a negative one would make
        // an invalid rectangle.
        const QRectF zoneNom(vignette.right() + 12, carte.top() + 6, std::max<qreal>(droite - vignette.right() - 12, 0),
                             carte.height() - 12);
        p->setPen(Theme::couleur(Couleurs::encre));
        p->setFont(_nom);
        const QFontMetricsF m(_nom);
        // At most two lines: the second elided.
        QString texte = nom;
        if (m.horizontalAdvance(nom) > zoneNom.width()) {
            // Steps back from space to space until the first line fits. In "Riz blanc long" the
            // cut goes from 14 to 9, giving "Riz blanc" and "long". The test on 0 must come first:
            // lastIndexOf reads a start of -1 as the last character.
            int coupe = int(nom.size());
            while (coupe > 0 && m.horizontalAdvance(nom.left(coupe)) > zoneNom.width())
                coupe = int(nom.lastIndexOf(u' ', coupe - 1));
            // No usable space was found (-1, or 0 for a leading one), so the name is split in its
            // middle.
            if (coupe <= 0)
                coupe = int(nom.size()) / 2;
            const QString ligne1 = nom.left(coupe);
            const QString ligne2 = m.elidedText(nom.mid(coupe).trimmed(), Qt::ElideRight, zoneNom.width());
            texte = ligne1 + u'\n' + ligne2;
        }
        p->drawText(zoneNom, Qt::AlignVCenter | Qt::AlignLeft, texte);
        p->restore();
    }

private:
    QListView *_vue;
    mutable Shared::Images::PhotosPeintes _photos;
    QFont _nom;
    QFont _compter;
    QFont _chiffres;
};

} // namespace

void ModeleComptage::montrer(std::shared_ptr<const ListeComptage> produits, const std::vector<int> &positions,
                             const QHash<QString, qint64> &comptes)
{
    // Built before the list is stored, because the move below empties `produits`. Positions are
    // not checked: each must be a valid index in that list. With positions 4 and 7 and a count of
    // 3 for the second product only, the rows are (4, -1) and (7, 3).
    std::vector<LigneComptage> lignes;
    lignes.reserve(positions.size());
    for (int position : positions)
        lignes.push_back({position, comptes.value(produits->produits()[size_t(position)].id, -1)});
    if (produits != _produits) {
        // Positions in another list name other products: nothing shown can be kept.
        setRows({}, [](const LigneComptage &l) { return l.position; });
        // Swapped only once the rows are empty, so that data() never resolves an old position in
        // the new list.
        _produits = std::move(produits);
    }
    // The position is the key, so a row keeps its identity when only its count changes; a position
    // must not appear twice.
    setRows(std::move(lignes), [](const LigneComptage &l) { return l.position; });
}

QVariant ModeleComptage::data(const QModelIndex &index, int role) const
{
    // There is no list until the first call to montrer().
    if (!index.isValid() || index.row() >= size() || !_produits)
        return {};
    const LigneComptage &ligne = row(index.row());
    const Local::LocalProduit &p = _produits->produits()[size_t(ligne.position)];
    switch (role) {
    case Qt::DisplayRole:
        return p.nom;
    case CompteRole:
        return ligne.compte;
    case TeinteRole:
        // Products of one category share a tint; without a category, the product's own id decides.
        return Shared::Images::teinteDepuis(p.categorieId.value_or(p.id));
    case PhotoRole:
        return p.imageUrl ? Shared::Images::absoluteMediaUrl(_origine, p.imageUrl) : QString();
    default:
        return {};
    }
}

ListeProduitsComptage::ListeProduitsComptage(QWidget *parent) : QListView(parent), _modele(new ModeleComptage)
{
    // The view owns the model from here on, and deletes it with itself.
    _modele->setParent(this);
    setObjectName(u"listeComptage"_s);
    setModel(_modele);
    setItemDelegate(new CarteProduitDelegate(this));
    // Holds because sizeHint() gives every row the same height; cards of varying height would need
    // this removed.
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(u"QListView { background: transparent; }"_s);
    // The number sent is the row, that is the index in the `positions` given to montrer(), not the
    // position in the product list: with positions 4 and 7, a click on the second card sends 1.
    connect(this, &QListView::clicked, this, [this](const QModelIndex &i) { emit produitChoisi(i.row()); });
}

void ListeProduitsComptage::montrer(std::shared_ptr<const ListeComptage> produits, const std::vector<int> &positions,
                                    const QHash<QString, qint64> &comptes)
{
    _modele->montrer(std::move(produits), positions, comptes);
}

} // namespace Kovalu::Stock

#include "moc_comptage_liste.cpp"
