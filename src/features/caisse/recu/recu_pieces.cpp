/*
 * Provides the widgets that show a finished sale: the payment summary, the action tiles, the
 * printer status and a preview of the paper ticket. The summary and the preview are built once
 * from a VenteResume and do not follow later changes, while the tiles and the printer status are
 * updated through their setters. The preview takes its article lines and their amounts from
 * ticketDeVente, and adds the header, totals and payment around them. Many labels and rows are
 * given object names, by which they can be found from outside.
 */
#include "features/caisse/recu/recu_pieces.h"

#include "core/utils/dates_fr.h"
#include "data/models/modes_paiement.h"
#include "features/caisse/recu/recu_vente.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/icone.h"
#include "shared/images/cache_images.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"
#include "shared/ticket.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>

#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse::Internal {

namespace {

QLabel *label(const QString &texte, const Theme::TextStyle &style, QWidget *parent = nullptr)
{
    auto *l = new QLabel(texte, parent);
    Theme::appliquerStyle(l, style);
    return l;
}

Theme::TextStyle ticket(qreal taille = 11.5, QRgb couleur = Theme::Couleurs::encreDouce)
{
    return Shared::styleTicket().avecTaille(taille).avecCouleur(couleur);
}

QString compact(double montant)
{
    return Shared::AmountText::format(montant, true);
}

// One label/amount line of the paper ticket.
QWidget *ligneTicket(const QString &libelle, const QString &valeur, bool gras = false, qreal taille = 12.5)
{
    auto *ligne = new QWidget;
    // The name includes the label, so a row can be looked up by its text, for example
    // "ligne:TOTAL".
    ligne->setObjectName(u"ligne:"_s + libelle);
    auto *rang = new QHBoxLayout(ligne);
    rang->setContentsMargins(0, 2, 0, 2);
    const auto style = Shared::styleTicket().avecTaille(taille).avecPoids(gras ? 700 : 500);
    auto *gauche = label(libelle, style);
    gauche->setObjectName(u"libelle"_s);
    auto *droite = label(valeur, style);
    droite->setObjectName(u"valeur"_s);
    droite->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The stretch gives the spare width to the label, which pushes the amount to the right edge.
    rang->addWidget(gauche, 1);
    rang->addWidget(droite);
    return ligne;
}

QWidget *ligneCentree(const QString &texte, const Theme::TextStyle &style, const QString &nom = {})
{
    auto *l = label(texte, style);
    l->setObjectName(nom);
    l->setAlignment(Qt::AlignHCenter);
    // Header texts such as an address have no length limit here, so they wrap instead of widening
    // the ticket.
    l->setWordWrap(true);
    return l;
}

// The shop logo in a 72 × 72 box: empty while it loads, gone when it cannot be had.
QWidget *logoTicket(const QString &adresse)
{
    auto *boite = new QLabel;
    boite->setObjectName(u"logo"_s);
    // The fixed size reserves the space during loading, so the lines below do not move when the
    // image arrives.
    boite->setFixedSize(72, 72);
    boite->setAlignment(Qt::AlignCenter);
    // The image may arrive after the preview is closed. The QPointer becomes null when the label
    // is deleted, and the callback then returns without touching it.
    QPointer<QLabel> garde(boite);
    Shared::Images::CacheImages::instance().charger(adresse, boite, [garde](const QPixmap &image) {
        if (!garde)
            return;
        if (image.isNull()) {
            garde->hide();
            return;
        }
        // Scaled to cover the box, then centred: a 200 × 100 image becomes 144 × 72 and is drawn
        // at x = (72 − 144) / 2 = −36, which cuts 36 pixels from each side.
        const QPixmap rempli = image.scaled(72, 72, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        QPixmap arrondi(72, 72);
        // A new QPixmap has undefined content; without this fill the corners left outside the
        // rounded clip could show stray pixels.
        arrondi.fill(Qt::transparent);
        QPainter peintre(&arrondi);
        peintre.setRenderHint(QPainter::Antialiasing);
        QPainterPath chemin;
        chemin.addRoundedRect(QRectF(0, 0, 72, 72), 12, 12);
        peintre.setClipPath(chemin);
        peintre.drawPixmap((72 - rempli.width()) / 2, (72 - rempli.height()) / 2, rempli);
        // The painter must let go of the pixmap before it is handed to the label.
        peintre.end();
        garde->setPixmap(arrondi);
    });
    return boite;
}

} // namespace

QLabel *titreSection(const QString &texte, QWidget *parent)
{
    auto *titre = label(texte, Theme::Styles::labelLarge().avecTaille(12.5).avecPoids(600).avecCouleur(Theme::Couleurs::encreDouce), parent);
    titre->setObjectName(u"titre:"_s + texte);
    titre->setContentsMargins(0, 12, 0, 4);
    return titre;
}

QString Encaissement::articles(const VenteResume &vente)
{
    // Counts units, not lines. French keeps the singular for 0 and 1, so the plural starts at 2:
    // lines of 1 and 2 give "3 articles".
    int nombre = 0;
    for (const PanierItem &ligne : vente.lignes)
        nombre += ligne.quantite;
    return QString::number(nombre) + (nombre >= 2 ? u" articles"_s : u" article"_s);
}

Encaissement::Encaissement(const VenteResume &vente, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"encaissement"_s);
    const bool credit = vente.modePaiement == Models::ModesPaiement::credit;
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(4);

    auto *statut = new QHBoxLayout;
    statut->setSpacing(8);
    statut->addWidget(new Shared::Icone(credit ? Shared::Icones::horloge : Shared::Icones::cocheCercle, 22,
                                        Theme::couleur(credit ? Theme::Couleurs::ambre : Theme::Couleurs::vert), true));
    auto *etat = label(credit ? u"Vente à crédit enregistrée"_s : u"Paiement reçu"_s, Theme::Styles::titleMedium());
    etat->setObjectName(u"statut"_s);
    statut->addWidget(etat, 1);
    colonne->addLayout(statut);

    QString resume = libellePaiement(vente.modePaiement, vente.operateur) + u" · "_s + articles(vente);
    if (vente.clientNom)
        resume += u" · "_s + *vente.clientNom;
    auto *details = label(resume, Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce));
    details->setObjectName(u"details"_s);
    // A minimum width of 1 lets the layout make the label narrower than its text, so a long
    // customer name does not widen the panel. The tooltip keeps the whole text.
    details->setMinimumWidth(1);
    details->setToolTip(resume);
    colonne->addWidget(details);

    auto *rangTotal = new QHBoxLayout;
    rangTotal->addWidget(label(u"Total"_s, Theme::Styles::bodyLarge()), 1, Qt::AlignBottom);
    auto *total = new Shared::AmountText(vente.total, Theme::Styles::chiffresGrand(), true, false,
                                         Qt::AlignRight | Qt::AlignVCenter);
    total->setObjectName(u"total"_s);
    rangTotal->addWidget(total);
    colonne->addLayout(rangTotal);

    std::optional<QString> titreBoite;
    double montantBoite = 0;
    std::optional<QString> sousTitre;
    // Credit is tested first, so a credit sale shows what is left to pay even if monnaie is set.
    // For other sales the box depends on change being due, and the sum given is added only when it
    // is above 0.
    if (credit) {
        titreBoite = u"Reste à payer"_s;
        montantBoite = vente.resteACredit();
        if (vente.acompte > 0)
            sousTitre = u"Déjà payé "_s + Shared::AmountText::format(vente.acompte);
    } else if (vente.monnaie > 0) {
        titreBoite = u"Monnaie à rendre"_s;
        montantBoite = vente.monnaie;
        if (vente.montantRecu > 0)
            sousTitre = u"Le client a donné "_s + Shared::AmountText::format(vente.montantRecu);
    }
    // With nothing to collect or give back, such as an exact cash payment, there is no box. Any
    // widget added to the column after this point would be absent in that case too.
    if (!titreBoite)
        return;
    auto *boite = new QWidget;
    boite->setObjectName(u"boite"_s);
    boite->setAttribute(Qt::WA_StyledBackground);
    // The #boite selector keeps the background from applying to the labels inside the box.
    boite->setStyleSheet(u"#boite { background: %1; border-radius: 12px; }"_s
                             .arg(QColor::fromRgba(credit ? Theme::Couleurs::ambrePale : Theme::Couleurs::vertPale).name()));
    auto *rang = new QHBoxLayout(boite);
    rang->setContentsMargins(14, 10, 14, 10);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    auto *titre = label(*titreBoite, Theme::Styles::titleSmall());
    titre->setObjectName(u"titreBoite"_s);
    textes->addWidget(titre);
    if (sousTitre) {
        auto *sous = label(*sousTitre, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce));
        sous->setObjectName(u"sousTitreBoite"_s);
        textes->addWidget(sous);
    }
    rang->addLayout(textes, 1);
    auto *montant = new Shared::AmountText(montantBoite, Theme::Styles::chiffresMoyen(), true, false,
                                           Qt::AlignRight | Qt::AlignVCenter);
    montant->setObjectName(u"montantBoite"_s);
    rang->addWidget(montant);
    colonne->addSpacing(6);
    colonne->addWidget(boite);
}

TuileAction::TuileAction(char16_t icone, const QString &libelle, std::function<void()> action, QWidget *parent)
    : QWidget(parent), _icone(icone), _libelle(libelle), _action(std::move(action))
{
    setObjectName(u"tuile:"_s + libelle);
    setCursor(Qt::PointingHandCursor);
    // StrongFocus takes focus from Tab as well as from a click, which the key handling and the
    // focus outline depend on.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(libelle);
}

void TuileAction::setLibelle(const QString &libelle)
{
    // The object name set by the constructor does not change, so the tile is still found under its
    // first label.
    _libelle = libelle;
    setAccessibleName(libelle);
    update();
}

void TuileAction::setMisEnAvant(bool misEnAvant)
{
    _misEnAvant = misEnAvant;
    update();
}

void TuileAction::setOccupee(bool occupee)
{
    // A repeated call must stop here: a second startTimer would overwrite the first id in
    // _minuteur, and the first timer could no longer be killed.
    if (_occupee == occupee)
        return;
    _occupee = occupee;
    setCursor(occupee ? Qt::ArrowCursor : Qt::PointingHandCursor);
    if (occupee)
        _minuteur = startTimer(16);
    else if (_minuteur) {
        killTimer(_minuteur);
        _minuteur = 0;
    }
    update();
}

void TuileAction::toucher()
{
    // Mouse and keyboard both come through here, so a busy tile ignores either one and the action
    // cannot be started again from the tile until setOccupee(false).
    if (!_occupee && _action)
        _action();
}

QSize TuileAction::sizeHint() const
{
    // The vertical policy is Fixed, so the height is 80 and must hold what paintEvent places: the
    // icon from 12 to 42 and the label from 48 to 70.
    return {96, 80};
}

QSize TuileAction::minimumSizeHint() const
{
    return {56, 80};
}

void TuileAction::timerEvent(QTimerEvent *)
{
    // 8 degrees every 16 ms: a full turn takes 360 / 8 = 45 ticks, about 0.72 s.
    _angle = (_angle + 8) % 360;
    update();
}

void TuileAction::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fond = Theme::couleur(_misEnAvant ? Theme::Couleurs::vert : Theme::Couleurs::vertPale);
    const QColor encre = _misEnAvant ? QColor(Qt::white) : Theme::couleur(Theme::Couleurs::vert);
    const QColor texte = _misEnAvant ? QColor(Qt::white) : Theme::couleur(Theme::Couleurs::encre);
    QPainterPath forme;
    forme.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.fillPath(forme, fond);
    if (hasFocus()) {
        p.setPen(QPen(Theme::couleur(Theme::Couleurs::vertFonce), 2));
        p.drawPath(forme);
    }
    const QRectF zoneIcone(0, 12, width(), 30);
    if (_occupee) {
        const QRectF anneau(width() / 2.0 - 11, zoneIcone.center().y() - 11, 22, 22);
        p.setPen(QPen(encre, 2.5, Qt::SolidLine, Qt::RoundCap));
        // drawArc counts in sixteenths of a degree, and positive angles go counter-clockwise.
        // Negating the start makes the ring turn clockwise, and 270 * 16 draws three quarters of a
        // circle.
        p.drawArc(anneau, -_angle * 16, 270 * 16);
    } else {
        p.setFont(Theme::iconFont(26));
        p.setPen(encre);
        p.drawText(zoneIcone, Qt::AlignCenter, QString(QChar(_icone)));
    }
    QFont police = Theme::Styles::labelLarge().avecTaille(13).font();
    p.setFont(police);
    p.setPen(texte);
    const QRectF zoneTexte(4, 48, width() - 8, 22);
    // The text is measured in the font it is painted with, against the tile's width less 8 pixels,
    // so a long label ends in an ellipsis instead of being cut through a letter.
    p.drawText(zoneTexte, Qt::AlignHCenter | Qt::AlignVCenter,
               QFontMetrics(police).elidedText(_libelle, Qt::ElideRight, int(zoneTexte.width())));
}

void TuileAction::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        toucher();
}

void TuileAction::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        toucher();
        return;
    }
    // The base class ignores other keys, which lets a parent handle them, such as a dialog closing
    // on Escape.
    QWidget::keyPressEvent(event);
}

EtatImprimante::EtatImprimante(std::function<void()> changer, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"etatImprimante"_s);
    auto *rang = new QHBoxLayout(this);
    rang->setContentsMargins(4, 8, 0, 0);
    rang->setSpacing(10);
    // This is the icon of the no-printer state, but both text lines stay empty until setEtat is
    // first called.
    _icone = new Shared::Icone(Shared::Icones::impressionImpossible, 22, Theme::couleur(Theme::Couleurs::encreDouce));
    rang->addWidget(_icone);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(0);
    _premiere = label(QString(), Theme::Styles::titleSmall());
    _premiere->setObjectName(u"premiere"_s);
    // Lets the label become narrower than its text; couper then shortens what it shows.
    _premiere->setMinimumWidth(1);
    _seconde = label(QString(), Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce));
    _seconde->setObjectName(u"seconde"_s);
    _seconde->setMinimumWidth(1);
    textes->addWidget(_premiere);
    textes->addWidget(_seconde);
    rang->addLayout(textes, 1);
    _bouton = new Shared::AppButton(u"Rechercher"_s, std::move(changer), Shared::AppButtonVariant::texte);
    _bouton->setObjectName(u"changerImprimante"_s);
    _bouton->setCompact(true);
    rang->addWidget(_bouton);
}

void EtatImprimante::setEtat(bool connectee, const std::optional<QString> &nom)
{
    // The label holds only the shortened text, so the full one is kept in a property, from which
    // couper and the getters read it.
    const auto retenir = [](QLabel *l, const QString &texte) {
        l->setToolTip(texte);
        l->setProperty("texteComplet", texte);
    };
    // A live connection is tested before the name. Connected without a name shows "Imprimante" and
    // offers a search, since there is no known printer to change.
    if (connectee) {
        _icone->setCodePoint(Shared::Icones::imprimer);
        _icone->setCouleur(Theme::couleur(Theme::Couleurs::vert));
        retenir(_premiere, nom.value_or(u"Imprimante"_s));
        retenir(_seconde, u"Connectée · prête à imprimer"_s);
        Theme::appliquerStyle(_seconde, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::vert));
        _bouton->setText(nom ? u"Changer"_s : u"Rechercher"_s);
    } else if (nom) {
        _icone->setCodePoint(Shared::Icones::appareils);
        _icone->setCouleur(Theme::couleur(Theme::Couleurs::encreDouce));
        retenir(_premiere, *nom);
        retenir(_seconde, u"Se connecte au moment d’imprimer"_s);
        Theme::appliquerStyle(_seconde, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce));
        _bouton->setText(u"Changer"_s);
    } else {
        _icone->setCodePoint(Shared::Icones::impressionImpossible);
        _icone->setCouleur(Theme::couleur(Theme::Couleurs::encreDouce));
        retenir(_premiere, u"Aucune imprimante"_s);
        retenir(_seconde, u"Imprimante à connecter"_s);
        Theme::appliquerStyle(_seconde, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce));
        _bouton->setText(u"Rechercher"_s);
    }
    // Runs after the styles are applied, because the cut depends on each label's current font.
    couper();
}

void EtatImprimante::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Cuts again from the full text, so words dropped at a narrow width come back when the widget
    // widens.
    couper();
}

// Each line on one line, cut with an ellipsis at the width it has now.
void EtatImprimante::couper()
{
    for (QLabel *l : {_premiere, _seconde}) {
        const QString complet = l->property("texteComplet").toString();
        // A width of 1 or less gives nothing useful to cut to, so 10 000 pixels keeps ordinary
        // text whole until a resize brings a real width.
        const int largeur = l->width() > 1 ? l->width() : 10'000;
        l->setText(QFontMetrics(l->font()).elidedText(complet, Qt::ElideRight, largeur));
    }
}

QString EtatImprimante::premiereLigne() const
{
    // Gives the whole text even while the label shows it shortened.
    return _premiere->property("texteComplet").toString();
}

QString EtatImprimante::secondeLigne() const
{
    return _seconde->property("texteComplet").toString();
}

QString EtatImprimante::bouton() const
{
    return _bouton->text();
}

char16_t EtatImprimante::glyphe() const
{
    return _icone->codePoint();
}

QWidget *apercuTicket(const VenteResume &vente, QWidget *parent)
{
    // The rows are gathered in display order without a parent, then handed together to
    // TicketPapier at the end.
    QList<QWidget *> lignes;
    // Header.
    if (vente.afficherLogo && vente.logoUrl && !vente.logoUrl->trimmed().isEmpty()) {
        auto *rang = new QWidget;
        // This extra row centres the fixed-size logo box and leaves 8 pixels under it.
        auto *centre = new QHBoxLayout(rang);
        centre->setContentsMargins(0, 0, 0, 8);
        centre->addWidget(logoTicket(vente.logoUrl->trimmed()), 0, Qt::AlignHCenter);
        lignes << rang;
    }
    lignes << ligneCentree(vente.nomBoutique.toUpper(), Shared::styleTicket().avecTaille(17).avecPoids(700)
                                                            .avecCouleur(Theme::Couleurs::encre), u"nomBoutique"_s);
    for (const QString &ligne : vente.enteteLignes())
        lignes << ligneCentree(ligne, ticket(), u"entete"_s);
    // A text made only of spaces counts as absent, so it leaves no blank line on the ticket.
    if (vente.adresse && !vente.adresse->trimmed().isEmpty())
        lignes << ligneCentree(vente.adresse->trimmed(), ticket(), u"adresse"_s);
    if (vente.telephone && !vente.telephone->trimmed().isEmpty())
        lignes << ligneCentree(u"Tél. "_s + vente.telephone->trimmed(), ticket(), u"telephone"_s);
    QString date = Core::dateFr(vente.date, Core::FormatDate::ChiffresHeure);
    if (vente.vendeur)
        date += u" · "_s + *vente.vendeur;
    auto *ligneDate = ligneCentree(date, ticket(), u"date"_s);
    ligneDate->setContentsMargins(0, 6, 0, 0);
    lignes << ligneDate;
    if (const auto reference = vente.reference())
        lignes << ligneCentree(*reference, ticket(), u"reference"_s);
    if (const auto commande = texteCommande(vente))
        lignes << ligneCentree(*commande, ticket().avecPoids(700), u"commande"_s);
    if (vente.livraison && !vente.livraison->trimmed().isEmpty())
        lignes << ligneCentree(vente.livraison->trimmed(), ticket(), u"livraison"_s);

    // Lines.
    lignes << new Shared::TiretsTicket;
    // Worked out once for the whole ticket. Lines and printed amounts share an index: montant(i)
    // is the figure to print, in whole francs, while l.montant is the raw amount and may have
    // cents.
    const TicketDeVente ticketVente = ticketDeVente(vente);
    for (std::size_t i = 0; i < ticketVente.lignes.size(); ++i) {
        const LigneTicketVue &l = ticketVente.lignes[i];
        auto *bloc = new QWidget;
        bloc->setObjectName(u"ligneArticle"_s);
        auto *colonne = new QVBoxLayout(bloc);
        colonne->setContentsMargins(0, 3, 0, 3);
        colonne->setSpacing(1);
        auto *rang = new QHBoxLayout;
        // A negative line, where a bundle costs less than its items, is set apart in green.
        const QRgb couleur = l.negatif ? Theme::Couleurs::vert : Theme::Couleurs::encre;
        const auto style = Shared::styleTicket().avecPoids(600).avecCouleur(couleur);
        auto *designation = label(l.libelle, style);
        designation->setObjectName(u"designation"_s);
        designation->setWordWrap(true);
        // Limits the name to about two lines: a line height of 15.5 gives ceil(31) + 2 = 33
        // pixels, and the rest of a longer name is not shown.
        designation->setMaximumHeight(int(std::ceil(style.hauteurLigne() * 2)) + 2);
        const QString montant = compact(ticketVente.montant(i));
        auto *valeur = label(montant, style);
        valeur->setObjectName(u"montant"_s);
        valeur->setAlignment(Qt::AlignRight | Qt::AlignTop);
        rang->addWidget(designation, 1);
        rang->addWidget(valeur, 0, Qt::AlignTop);
        colonne->addLayout(rang);
        if (l.detail) {
            auto *detail = label(*l.detail, ticket(11.5, Theme::Couleurs::encreLegere));
            detail->setObjectName(u"detail"_s);
            colonne->addWidget(detail);
        }
        lignes << bloc;
    }
    lignes << new Shared::TiretsTicket;

    // Totals and payment.
    if (vente.remiseGlobale > 0 || ticketVente.remise() != 0)
        lignes << ligneTicket(vente.libelleRemiseGlobale(), compact(ticketVente.remise()));
    // Either condition is enough: a reduction recorded on the sale is shown even if its printed
    // figure is 0, and a non-zero figure is shown so that the amounts above the total still add
    // up.
    if (vente.fidelite > 0 || ticketVente.fidelite() != 0)
        lignes << ligneTicket(u"Fidélité"_s, Shared::AmountText::avecSigne(ticketVente.fidelite(), u"\u2212"));
    lignes << ligneTicket(u"TOTAL"_s, compact(ticketVente.montants.total), true, 16);
    lignes << ligneTicket(u"Paiement"_s, libellePaiement(vente.modePaiement, vente.operateur));
    if (vente.clientNom)
        lignes << ligneTicket(u"Client"_s, *vente.clientNom);
    // avoir is held as a positive amount and negated here to print as a deduction. It comes after
    // the TOTAL row and does not alter it.
    if (vente.avoir > 0)
        lignes << ligneTicket(u"Bon d'échange"_s, Shared::AmountText::avecSigne(-vente.avoir, u"\u2212"));
    // The amount already paid appears only when there is one, but what is left to pay is printed
    // for every credit sale.
    if (vente.modePaiement == Models::ModesPaiement::credit) {
        if (vente.acompte > 0)
            lignes << ligneTicket(u"Déjà payé"_s, compact(vente.acompte));
        lignes << ligneTicket(u"Reste à payer"_s, compact(vente.resteACredit()), true);
    }
    // An exact payment adds no row: 5 000 given for 5 000 prints nothing here. With 10 000 given
    // for 7 500, the sum given is printed, then the change if monnaie is above 0.
    if (vente.montantRecu > 0 && vente.montantRecu != vente.total) {
        lignes << ligneTicket(u"Donné"_s, compact(vente.montantRecu));
        if (vente.monnaie > 0)
            lignes << ligneTicket(u"Rendu"_s, compact(vente.monnaie), true);
    }
    // The dashed line is added together with the message, so a ticket without one does not end on
    // a stray separator.
    if (const QString pied = vente.piedMessage.trimmed(); !pied.isEmpty()) {
        lignes << new Shared::TiretsTicket;
        lignes << ligneCentree(pied, ticket(12.5, Theme::Couleurs::encreLegere), u"pied"_s);
    }
    auto *papier = new Shared::TicketPapier(lignes, parent);
    papier->setObjectName(u"apercu"_s);
    return papier;
}

} // namespace Kovalu::Caisse::Internal

#include "moc_recu_pieces.cpp"
