/*
 * Turns a sale record into what the screens show, either a list tile or a row of table cells.
 * Small functions choose the wording, the state mark and the colours, and both forms draw on them
 * so that a sale reads alike in each. A sale has one mark at most, the first that applies of
 * returned, waiting to be sent and flagged for the owner. The tile keeps its own copy of the sale
 * and signals a tap or a key press; `tuileVente` links that signal to a callback.
 */
#include "features/registre/ligne_vente.h"

#include "core/utils/dates_fr.h"
#include "data/models/modes_paiement.h"
#include "features/catalogue/catalogue.h"
#include "shared/amount_text.h"
#include "shared/documents/formats_pdf.h"
#include "shared/icone.h"
#include "shared/modes_paiement.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Registre {

using Models::VenteHistorique;
namespace Desktop = Shared::Desktop;

namespace {

constexpr QRgb kGrisRetour = Theme::Couleurs::encreLegere; // #776B61
constexpr QRgb kAmbre = Theme::Couleurs::ambreFonce;
constexpr QRgb kRouge = Theme::Couleurs::erreur;           // #C62828

bool retournee(const VenteHistorique &v) { return v.statut == u"RETOURNEE"; }
bool enAttente(const VenteHistorique &v) { return v.statut == u"EN_ATTENTE"; }

// A missing name and an empty one are treated alike, so a line never shows a bare quantity.
QString nomLigne(const Models::LigneVenteHistorique &l)
{
    return l.produitNom && !l.produitNom->isEmpty() ? *l.produitNom : u"Article"_s;
}

// One line, cut with an ellipsis at the width it gets.
class LibelleCoupe : public QLabel {
public:
    explicit LibelleCoupe(QString texte) : _complet(std::move(texte))
    {
        // The minimum width of 1 lets a layout squeeze the label below its text's width, which a
        // plain QLabel would refuse. Plain text keeps a name containing tags from being read as
        // markup.
        setText(_complet);
        setMinimumWidth(1);
        setTextFormat(Qt::PlainText);
    }
    QSize minimumSizeHint() const override { return {1, QLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        // The cut starts again from the full text at each resize: cutting the displayed text would
        // lose the end for good, even once the label widens.
        setText(fontMetrics().elidedText(_complet, Qt::ElideRight, width()));
    }

private:
    QString _complet;
};

} // namespace

// Any mode not tested here, an unknown one included, gets the cash symbol. The mode is all it
// sees, so `VenteTile` itself swaps in the returns symbol for a returned sale.
char16_t symboleMode(const QString &modePaiement)
{
    if (modePaiement == Models::ModesPaiement::credit)
        return Shared::Icones::horloge;
    if (modePaiement == Models::ModesPaiement::mobileMoney)
        return Shared::Icones::telephoneMobile;
    if (modePaiement == Models::ModesPaiement::mixte)
        return Shared::Icones::echange;
    return Shared::Icones::especes;
}

QString libelleAVerifier(const VenteHistorique &vente)
{
    // One line sold at a loss is enough to change the label for the whole sale.
    const bool aPerte = std::any_of(vente.lignes.cbegin(), vente.lignes.cend(),
                                    [](const Models::LigneVenteHistorique &l) { return l.venteAPerte; });
    return aPerte ? u"À vérifier · à perte"_s : u"À vérifier"_s;
}

// The order of the tests is the priority: a flagged sale that was returned shows only "Retournée".
// `couleurMarque` tests in the same order, and `ligneVente` ranks its states likewise; change them
// together or text, colour and sorting disagree.
std::optional<QString> marqueEtat(const VenteHistorique &vente)
{
    if (retournee(vente))
        return u"Retournée"_s;
    if (enAttente(vente))
        return u"À envoyer"_s;
    if (vente.signaleProprietaire)
        return libelleAVerifier(vente);
    return std::nullopt;
}

QColor couleurMarque(const VenteHistorique &vente)
{
    if (retournee(vente))
        return QColor::fromRgba(kRouge);
    if (enAttente(vente) || vente.signaleProprietaire)
        return QColor::fromRgba(kAmbre);
    return Shared::couleurModePaiement(vente.modePaiement);
}

QString titreVente(const VenteHistorique &vente)
{
    // An order number wins over the articles, which `sousTitreVente` then lists instead. A service
    // other than the two tested adds nothing to the title.
    if (vente.numeroCommande) {
        QString titre = u"Commande "_s + QString::number(*vente.numeroCommande);
        if (vente.service == u"EMPORTER")
            titre += u" · À emporter"_s;
        else if (vente.service == u"LIVRAISON")
            titre += u" · Livraison"_s;
        return titre;
    }
    if (vente.lignes.isEmpty())
        return u"Vente"_s;
    const auto &premiere = vente.lignes.first();
    if (vente.lignes.size() == 1)
        return nomLigne(premiere) + u" × "_s + QString::number(premiere.quantite);
    // The first line is named and the rest counted: three lines give "Riz et 2 autres", two give
    // "Riz et 1 autre".
    const qsizetype autres = vente.lignes.size() - 1;
    return nomLigne(premiere) + u" et "_s + QString::number(autres) + (autres > 1 ? u" autres"_s : u" autre"_s);
}

// Gives an empty string for a sale without lines; both callers test for that.
QString articlesVente(const VenteHistorique &vente)
{
    QStringList parts;
    for (const auto &l : vente.lignes)
        parts << QString::number(l.quantite) + u" × "_s + nomLigne(l);
    return parts.join(u", "_s);
}

// Absent parts are skipped rather than added empty, so the separator never appears twice in a row.
QString sousTitreVente(const VenteHistorique &vente, bool avecJour)
{
    QStringList parts;
    parts << Core::dateFr(vente.dateVente, avecJour ? Core::FormatDate::JourMoisAbregePointHeure : Core::FormatDate::Heure);
    // The articles appear only for an order, since the title of any other sale already names them.
    if (vente.numeroCommande) {
        const QString articles = articlesVente(vente);
        if (!articles.isEmpty())
            parts << articles;
    }
    if (vente.clientNom && !vente.clientNom->isEmpty())
        parts << *vente.clientNom;
    if (vente.tarif)
        parts << Catalogue::Tarif::depuisCode(vente.tarif).libellePrix();
    if (vente.caissierNom && !vente.caissierNom->isEmpty())
        parts << *vente.caissierNom;
    return parts.join(u" · "_s);
}

const QList<Desktop::Colonne> &colonnesHistorique()
{
    // Built on the first call and kept, so the returned reference stays valid. `ligneVente` fills
    // its cells and its sort values in this same order: a column added or moved here must be added
    // or moved in both lists there.
    static const QList<Desktop::Colonne> colonnes{
        {.titre = u"Date"_s, .flex = 1, .largeur = 140},
        {.titre = u"Ticket"_s, .flex = 2},
        {.titre = u"Articles"_s, .flex = 5},
        {.titre = u"Client"_s, .flex = 3},
        {.titre = u"Vendeur"_s, .flex = 2, .largeurMin = 1200},
        {.titre = u"Paiement"_s, .flex = 2},
        {.titre = u"Montant"_s, .flex = 2, .aDroite = true},
        {.titre = u"État"_s, .flex = 2},
    };
    return colonnes;
}

Desktop::LigneTableau ligneVente(const VenteHistorique &vente)
{
    const bool rendue = retournee(vente);
    const QColor gris = QColor::fromRgba(kGrisRetour);
    const QColor grisVide = QColor::fromRgba(Theme::Couleurs::encreEteinte);
    const auto texte = [&](const QString &t) {
        Desktop::Cellule c(t);
        if (rendue)
            c.couleur = gris;
        return c;
    };
    // An absent or empty value still yields a cell, with a pale dash, so that the following cells
    // stay under their own columns. On a returned sale the grey replaces the colour passed in.
    const auto ouTiret = [&](const std::optional<QString> &valeur, std::optional<QColor> couleur = std::nullopt) {
        if (!valeur || valeur->isEmpty()) {
            Desktop::Cellule c(u"—"_s);
            c.couleur = grisVide;
            return c;
        }
        Desktop::Cellule c(*valeur);
        c.couleur = rendue ? std::optional(gris) : couleur;
        return c;
    };

    Desktop::LigneTableau ligne;
    ligne.id = vente.id;
    ligne.cellules << texte(Core::dateFr(vente.dateVente, Core::FormatDate::ChiffresCourtsHeure));

    // Each branch adds exactly one cell: the invoice number if there is one, else the order
    // number, else a dash.
    if (vente.numero) {
        Desktop::Cellule ticket = texte(Shared::Documents::numeroFacture(*vente.numero));
        ticket.chiffres = true;
        ligne.cellules << ticket;
    } else if (vente.numeroCommande) {
        ligne.cellules << texte(u"Commande "_s + QString::number(*vente.numeroCommande));
    } else {
        ligne.cellules << ouTiret(std::nullopt);
    }

    const QString articles = articlesVente(vente);
    Desktop::Cellule cellArticles = texte(articles.isEmpty() ? u"Vente"_s : articles);
    // The tooltip repeats the full list, which may be too long for the column.
    cellArticles.infobulle = cellArticles.texte;
    ligne.cellules << cellArticles;
    ligne.cellules << ouTiret(vente.clientNom);
    ligne.cellules << ouTiret(vente.caissierNom, QColor::fromRgba(Theme::Couleurs::encreDouce));

    Desktop::Cellule paiement(Shared::libelleModePaiement(vente.modePaiement));
    paiement.couleur = rendue ? gris : Shared::couleurModePaiement(vente.modePaiement);
    ligne.cellules << paiement;

    Desktop::Cellule montant = Desktop::Cellule::montant(vente.montantTotal, true);
    if (rendue) {
        montant.couleur = gris;
        montant.barre = true;
    }
    ligne.cellules << montant;

    Desktop::Cellule etat;
    // An ordinary sale has no mark, but its empty cell is still added below to fill the last
    // column. Red is for returned sales; waiting and flagged ones share amber.
    if (const auto marque = marqueEtat(vente)) {
        etat.etiquette = rendue ? Desktop::TexteEtiquette{*marque, QColor::fromRgba(kRouge),
                                                          QColor::fromRgba(Theme::Couleurs::erreurPale)}
                                : Desktop::TexteEtiquette{*marque, QColor::fromRgba(kAmbre),
                                                          QColor::fromRgba(Theme::Couleurs::ambrePale)};
    }
    ligne.cellules << etat;

    // Sorting uses the bare number rather than the displayed text, so 9 comes before 10. A sale
    // with neither number keeps a null value.
    QVariant ticket;
    if (vente.numero)
        ticket = *vente.numero;
    else if (vente.numeroCommande)
        ticket = *vente.numeroCommande;
    // Ascending order puts returned sales first, then those waiting, those flagged and the
    // ordinary ones.
    const int rangEtat = rendue ? 0 : enAttente(vente) ? 1 : vente.signaleProprietaire ? 2 : 3;
    // One value per column, in column order. Articles sort by the first line's name, not by the
    // cell's text: "2 × Riz" sorts under "Riz", whatever the quantity.
    ligne.valeursTri = {vente.dateVente,
                        ticket,
                        vente.lignes.isEmpty() ? QVariant() : QVariant(nomLigne(vente.lignes.first())),
                        vente.clientNom ? QVariant(*vente.clientNom) : QVariant(),
                        vente.caissierNom ? QVariant(*vente.caissierNom) : QVariant(),
                        Shared::libelleModePaiement(vente.modePaiement),
                        vente.montantTotal,
                        rangEtat};
    ligne.motsCles = vente.clientNom.value_or(QString());
    return ligne;
}

VenteTile::VenteTile(const VenteHistorique &vente, bool avecJour, QWidget *parent)
    : QWidget(parent), _vente(vente)
{
    setObjectName(u"venteTile"_s);
    setCursor(Qt::PointingHandCursor);
    // Without a focus policy the tile could not be reached with Tab and `keyPressEvent` would get
    // no keys.
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt repaint the tile when the pointer enters or leaves it.
    setAttribute(Qt::WA_Hover);
    const bool rendue = retournee(vente);
    const QRgb gris = kGrisRetour;

    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(16, 12, 16, 12);
    ligne->setSpacing(12);

    QColor couleurSymbole = Shared::couleurModePaiement(vente.modePaiement);
    // Only the symbol turns green for a mixed payment; the mark below keeps the colour of
    // `couleurMarque`.
    if (vente.modePaiement == Models::ModesPaiement::mixte)
        couleurSymbole = QColor::fromRgba(Theme::Couleurs::vert);
    auto *symbole = new Shared::Icone(rendue ? Shared::Icones::retourArticle : symboleMode(vente.modePaiement), 24,
                                      rendue ? QColor::fromRgba(gris) : couleurSymbole);
    symbole->setObjectName(u"symbole"_s);
    ligne->addWidget(symbole, 0, Qt::AlignTop);

    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    auto *titre = new LibelleCoupe(titreVente(vente));
    titre->setObjectName(u"titre"_s);
    // The visible title may be cut with an ellipsis, so the accessible name carries it whole.
    titre->setAccessibleName(titreVente(vente));
    Theme::appliquerStyle(titre, Theme::Styles::titleSmall().avecCouleur(rendue ? gris : Theme::Couleurs::encre));
    textes->addWidget(titre);
    QLabel *sousTitre = nullptr;
    if (vente.numeroCommande) {
        // An order lists its articles, on up to three lines.
        sousTitre = new QLabel(sousTitreVente(vente, avecJour));
        sousTitre->setTextFormat(Qt::PlainText);
        sousTitre->setWordWrap(true);
        sousTitre->setMinimumWidth(1);
        // Word wrap alone would let a long order stretch its row; past three line heights, plus 2
        // pixels, the text is clipped.
        sousTitre->setMaximumHeight(int(Theme::Styles::bodySmall().hauteurLigne() * 3) + 2);
    } else {
        sousTitre = new LibelleCoupe(sousTitreVente(vente, avecJour));
    }
    sousTitre->setObjectName(u"sousTitre"_s);
    sousTitre->setAccessibleName(sousTitreVente(vente, avecJour));
    Theme::appliquerStyle(sousTitre, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreLegere));
    textes->addWidget(sousTitre);
    // The texts take all the spare width, so in a narrow row they are cut before the amount is.
    ligne->addLayout(textes, 1);

    auto *montants = new QVBoxLayout;
    montants->setSpacing(2);
    auto *montant = new QLabel(Shared::AmountText::format(vente.montantTotal, true));
    montant->setObjectName(u"montant"_s);
    QFont police = Theme::Styles::chiffresCourant().font();
    police.setStrikeOut(rendue);
    montant->setFont(police);
    QPalette palette = montant->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(rendue ? gris : Theme::Couleurs::encre));
    montant->setPalette(palette);
    montant->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    montants->addWidget(montant);

    auto *marqueLigne = new QHBoxLayout;
    marqueLigne->setSpacing(4);
    marqueLigne->addStretch();
    if (enAttente(vente) && !rendue)
        marqueLigne->addWidget(new Shared::Icone(Shared::Icones::horloge, 12, QColor::fromRgba(kAmbre)));
    // Without a state mark the payment label takes its place, and `couleurMarque` falls back to
    // the payment colour in the same case.
    auto *marque = new QLabel(marqueEtat(vente).value_or(Shared::libelleModePaiement(vente.modePaiement)));
    marque->setObjectName(u"marque"_s);
    Theme::appliquerStyle(marque, Theme::Styles::labelSmall().avecCouleur(couleurMarque(vente).rgba()));
    marqueLigne->addWidget(marque);
    montants->addLayout(marqueLigne);
    ligne->addLayout(montants);
}

QWidget *tuileVente(const VenteHistorique &vente, bool avecJour, QWidget *parent, std::function<void()> touchee)
{
    auto *tuile = new VenteTile(vente, avecJour, parent);
    // An empty callback is not connected, as calling an empty `std::function` throws. The tile is
    // the connection's context, so the callback is dropped when the tile is destroyed.
    if (touchee)
        QObject::connect(tuile, &VenteTile::touchee, tuile, std::move(touchee));
    return tuile;
}

void VenteTile::mouseReleaseEvent(QMouseEvent *event)
{
    // Sliding off the tile before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit touchee();
    QWidget::mouseReleaseEvent(event);
}

void VenteTile::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit touchee();
        // Returning here leaves the event accepted; other keys go to the base class, which passes
        // them on to the parent.
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace Kovalu::Registre

#include "moc_ligne_vente.cpp"
