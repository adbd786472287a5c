/*
 * Draws a goods-transfer slip as a paper ticket, with stamp, dashed rules, QR code and signature
 * boxes, and runs two screens around it: one shows the slip and lets the sending shop cancel it,
 * the other counts what arrived and confirms the reception. Both can take their transfer from the
 * route's extra and show an empty state without one. Requests go through
 * transfertsServiceProvider, and the transfer in the answer replaces the one held; a reception
 * ends by putting the slip screen in place of the counting page. _occupe bars a second request,
 * and the _lifetime token is checked after an await before the widget is touched.
 */
#include "features/arrivages/transfert_bon_screen.h"

#include "core/errors/server_error.h"
#include "features/arrivages/elements.h"
#include "features/arrivages/transferts.h"
#include "features/auth/auth.h"
#include "framework/async/task.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/confirmation.h"
#include "shared/etats.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/ticket.h"
#include "shared/desktop/fenetre_bureau.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <qrencode.h>

#include <cmath>

namespace Kovalu::Arrivages {

namespace {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;

// Shared by the slip, the counting page and its footer, so that the button lines up with the
// ticket above it.
constexpr qreal kLargeurBon = 440;

// The plural starts at 2, as in French: "1 manquant", "2 manquants".
QString manquant(qint64 n)
{
    return QString::number(n) + (n >= 2 ? u" manquants"_s : u" manquant"_s);
}

QLabel *ligneTexte(const QString &t, QRgb couleur, int taille = 14, bool gras = false, const char *nom = nullptr)
{
    auto *l = texte(t, couleur, taille, gras);
    if (nom)
        l->setObjectName(QString::fromLatin1(nom));
    return l;
}

// "De   Chez Awa": a label at the left, a value at the right.
QWidget *rangee(const QString &libelle, const QString &valeur, const char *nom)
{
    auto *w = new QWidget;
    w->setObjectName(QString::fromLatin1(nom));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 2, 0, 2);
    h->setSpacing(12);
    h->addWidget(texte(libelle, Couleurs::encreDouce, 13));
    auto *v = texte(valeur, Couleurs::encre, 14, true);
    // The same name in each row, so a value is found through its row's own name first.
    v->setObjectName(u"valeur"_s);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With the stretch below, a long shop or author name wraps in the room left by the label
    // instead of widening the ticket.
    v->setWordWrap(true);
    h->addWidget(v, 1);
    return w;
}

QWidget *confiance()
{
    auto *w = new QWidget;
    w->setObjectName(u"confiance"_s);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(4, 4, 4, 4);
    h->setSpacing(10);
    // Aligned to the top, to stay beside the first line when the text wraps.
    h->addWidget(new Shared::Icone(Shared::Icones::verifie, 20, Theme::couleur(Couleurs::vert)), 0, Qt::AlignTop);
    auto *t = texte(u"Bon numéroté et suivi par Kovalu : chaque départ et chaque réception sont enregistrés, avec leur heure et leur auteur."_s,
                    Couleurs::encreDouce, 12);
    t->setWordWrap(true);
    h->addWidget(t, 1);
    return w;
}

// One signature box: its label, a name cut to one line, an optional time under it.
QWidget *signature(const QString &libelle, const QString &nom, const std::optional<QDateTime> &quand, bool signe,
                   const char *objet)
{
    auto *cadre = new QFrame;
    cadre->setObjectName(QString::fromLatin1(objet));
    cadre->setProperty("signe", signe);
    // The selector names the object because QLabel is itself a QFrame: a bare QFrame rule would
    // draw a border around the labels inside too.
    cadre->setStyleSheet(u"QFrame#%1 { border: %2px solid %3; border-radius: 10px; background: white; }"_s.arg(
        QString::fromLatin1(objet), signe ? u"1.5"_s : u"1"_s,
        Theme::couleur(signe ? Couleurs::vert : Couleurs::bordure).name()));
    auto *colonne = new QVBoxLayout(cadre);
    colonne->setContentsMargins(10, 8, 10, 8);
    colonne->setSpacing(2);
    auto *haut = new QHBoxLayout;
    haut->setSpacing(4);
    haut->addWidget(texte(libelle, Couleurs::encreDouce, 12));
    if (signe)
        haut->addWidget(new Shared::Icone(Shared::Icones::coche, 14, Theme::couleur(Couleurs::vert)));
    haut->addStretch();
    colonne->addLayout(haut);
    auto *n = texte(nom, signe ? Couleurs::encre : Couleurs::encreEteinte, 14, true);
    n->setObjectName(u"nom"_s);
    // Ignored horizontally so that a long name cannot widen its box and squeeze the other
    // signature. The text is cut at 150 pixels, and the full name stays readable in the
    // "nomComplet" property.
    n->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    n->setText(n->fontMetrics().elidedText(nom, Qt::ElideRight, 150));
    n->setProperty("nomComplet", nom);
    colonne->addWidget(n);
    // Added even without a time, so that a box still waiting for its signature keeps the same rows
    // as the signed one beside it.
    auto *heure = texte(quand ? dateCourteBon(*quand) : QString(), Couleurs::encreDouce, 12);
    heure->setObjectName(u"heure"_s);
    colonne->addWidget(heure);
    return cadre;
}

// The white ticket with the stamp over its top right corner.
class TicketBon : public QWidget {
public:
    TicketBon(const QList<QWidget *> &lignes, TamponBon *tampon) : _tampon(tampon)
    {
        setObjectName(u"ticketBon"_s);
        auto *colonne = new QVBoxLayout(this);
        colonne->setContentsMargins(0, 0, 0, 0);
        colonne->addWidget(new Shared::TicketPapier(lignes));
        // Made a child but left out of the layout: the stamp floats over the paper, the ticket
        // owns it, and resizeEvent() has to place it by hand.
        _tampon->setParent(this);
        _tampon->raise();
    }

protected:
    // Pins the stamp 6 pixels from the right edge at each resize: on a ticket 400 wide, a stamp
    // 120 wide starts at x = 400 - 120 - 6 = 274.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const QSize t = _tampon->sizeHint();
        // Beside the reference, clear of the centred heading.
        _tampon->setGeometry(width() - t.width() - 6, 52, t.width(), t.height());
        _tampon->raise();
    }

private:
    TamponBon *_tampon;
};

QFont monospace(int taille)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(taille);
    f.setBold(true);
    return f;
}

// Builds the ticket as a list of widgets from top to bottom, which TicketPapier lays out, then
// puts the stamp for the transfer's status over it. `qr` may be true only when the transfer has a
// code, since the code is dereferenced without another check; refresh() tests for it before
// calling.
QWidget *ticket(const Remote::Transfert &t, bool qr)
{
    QList<QWidget *> lignes;
    // A reason is what makes the slip a return: its presence alone changes the heading and adds
    // the "Motif" row.
    const bool retour = t.motif.has_value();
    auto *marque = ligneTexte(u"Kovalu"_s, Couleurs::vert, 16, true, "marque");
    marque->setAlignment(Qt::AlignCenter);
    lignes.append(marque);
    auto *nature = ligneTexte(retour ? u"Bon de retour"_s : u"Bon de sortie"_s, Couleurs::encreDouce, 13, false, "nature");
    nature->setAlignment(Qt::AlignCenter);
    lignes.append(nature);
    auto *reference = new QLabel(t.reference.value_or(QString()));
    reference->setObjectName(u"reference"_s);
    reference->setFont(monospace(24));
    reference->setStyleSheet(u"color: %1;"_s.arg(Theme::couleur(Couleurs::encre).name()));
    lignes.append(reference);
    lignes.append(ligneTexte(dateBon(t.dateTransfert), Couleurs::encreDouce, 13, false, "date"));
    lignes.append(new PointillesBon);
    lignes.append(rangee(u"De"_s, t.sourceNom, "de"));
    lignes.append(rangee(u"Vers"_s, t.destinationNom, "vers"));
    lignes.append(rangee(u"Préparé par"_s, t.auteurNom, "preparePar"));
    if (t.motif)
        lignes.append(rangee(u"Motif"_s, *t.motif, "motif"));
    lignes.append(new PointillesBon);
    for (const Remote::LigneTransfert &l : t.lignes) {
        auto *ligne = new QWidget;
        ligne->setObjectName(u"ligneBon"_s);
        auto *v = new QVBoxLayout(ligne);
        v->setContentsMargins(0, 2, 0, 2);
        v->setSpacing(0);
        auto *h = new QHBoxLayout;
        auto *nom = texte(l.produitNom, Couleurs::encre, 14);
        nom->setWordWrap(true);
        h->addWidget(nom, 1);
        auto *q = texte(quantiteDeLigne(l, l.quantite), Couleurs::encre, 14, true);
        q->setObjectName(u"quantite"_s);
        h->addWidget(q);
        v->addLayout(h);
        // The block dereferences quantiteRecue, so ligneCourte() must hold only for lines that
        // have one. With 10 sent and 7 received, manque is 3 and the plural is used.
        if (ligneCourte(l)) {
            const qint64 manque = qint64(l.quantite) - *l.quantiteRecue;
            auto *m = texte(quantiteDeLigne(l, manque) + (manque >= 2 ? u" manquants"_s : u" manquant"_s), Couleurs::erreur, 13, true);
            m->setObjectName(u"manquant"_s);
            m->setAlignment(Qt::AlignRight);
            v->addWidget(m);
        }
        lignes.append(ligne);
    }
    lignes.append(new PointillesBon);
    lignes.append(rangee(u"Articles"_s, QString::number(articlesDuBon(t)), "articles"));
    // The row is left out when the transfer carries no value, rather than showing an amount of
    // zero.
    if (t.valeur)
        lignes.append(rangee(u"Valeur (prix d’achat)"_s, Shared::AmountText::format(*t.valeur, true), "valeur"));
    if (qr) {
        lignes.append(new PointillesBon);
        auto *zone = new QWidget;
        zone->setObjectName(u"zoneQr"_s);
        auto *v = new QVBoxLayout(zone);
        v->setContentsMargins(0, 12, 0, 4);
        v->setSpacing(6);
        v->addWidget(new QrBon(texteQrBon(*t.code)), 0, Qt::AlignHCenter);
        auto *pour = ligneTexte(u"À scanner par "_s + t.destinationNom, Couleurs::encre, 14, true, "aScannerPar");
        pour->setAlignment(Qt::AlignCenter);
        v->addSpacing(8);
        v->addWidget(pour);
        auto *aide = ligneTexte(u"Dans son app : « Recevoir un bon ». Le stock n’entre qu’au scan."_s, Couleurs::encreDouce, 12,
                                false, "aideQr");
        aide->setAlignment(Qt::AlignCenter);
        aide->setWordWrap(true);
        v->addWidget(aide);
        lignes.append(zone);
    }
    lignes.append(new PointillesBon);
    auto *signatures = new QWidget;
    signatures->setObjectName(u"signatures"_s);
    auto *h = new QHBoxLayout(signatures);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    const bool annule = t.statut == u"ANNULE"_s;
    // A receiver's name wins over the status; without one, the box reads "Annulé" for a cancelled
    // slip and "En attente" otherwise.
    const QString recuPar = t.recuParNom ? *t.recuParNom : annule ? u"Annulé"_s : u"En attente"_s;
    h->addWidget(signature(u"Envoyé par"_s, t.auteurNom, t.dateTransfert, true, "envoyePar"), 1);
    // Signed depends on the name alone: a reception without a time still gets the green frame and
    // the tick, with an empty time line.
    h->addWidget(signature(u"Reçu par"_s, recuPar, t.recuLe, t.recuParNom.has_value(), "recuPar"), 1);
    lignes.append(signatures);
    const StatutBon s = statutDuBon(t);
    return new TicketBon(lignes, new TamponBon(s.tampon, s.couleur));
}

QScrollArea *defilement(QWidget *page, const QString &nom)
{
    auto *zone = new QScrollArea;
    // Lets the page follow the width of the viewport; otherwise it would keep its own size and the
    // texts would not wrap to the window.
    zone->setWidgetResizable(true);
    zone->setFrameShape(QFrame::NoFrame);
    page->setObjectName(nom);
    // Limited to the page by its object name, so that the background does not spread to the cards
    // and tickets inside it.
    page->setStyleSheet(u"QWidget#%1 { background: %2; }"_s.arg(nom, Theme::couleur(Couleurs::fondPage).name()));
    zone->setWidget(page);
    return zone;
}

// Out of sight at once; deleted once back in the event loop (a tap inside it may still be running).
void retirer(QWidget *contenu)
{
    // Null is accepted, for a first build that has nothing to replace.
    if (!contenu)
        return;
    contenu->hide();
    contenu->deleteLater();
}

// Copies the transfer out of the route's extra. An absent extra, or one of another type, gives
// nothing, which the screens turn into their empty state.
std::optional<Remote::Transfert> transfertDe(const Router::RouteState &route)
{
    if (const auto *t = route.extraAs<Remote::Transfert>())
        return *t;
    return std::nullopt;
}

} // namespace

QrBon::QrBon(const QString &texte, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"qrBon"_s);
    setFixedSize(kCote, kCote);
    setTexte(texte);
}

// Encodes the text as an image of one pixel per module, which paintEvent() enlarges. Gives a null
// image when the encoder fails, for instance on a text too long for a QR code.
QImage QrBon::modules(const QString &texte)
{
    const QByteArray donnees = texte.toUtf8();
    // Version 0 lets the library pick the smallest size that fits, and level L, the lowest error
    // correction, keeps the modules few and therefore large on screen. The bytes are read as a C
    // string, up to the first NUL.
    QRcode *code = QRcode_encodeString8bit(donnees.constData(), 0, QR_ECLEVEL_L);
    if (!code)
        return {};
    QImage image(code->width, code->width, QImage::Format_RGB32);
    image.fill(Qt::white);
    // One byte per module, row after row, with the lowest bit set for black; the other bits hold
    // the encoder's own marks and are masked off. In a code 21 modules wide, x = 2 and y = 1 is
    // byte 1 × 21 + 2 = 23.
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                image.setPixel(x, y, qRgb(0, 0, 0));
    // The code belongs to the caller and the image has its own pixels, so it can be released here.
    QRcode_free(code);
    return image;
}

void QrBon::setTexte(const QString &texte)
{
    // The same text is not encoded twice, but a text whose encoding failed left a null image and
    // is tried again.
    if (texte == _texte && !_image.isNull())
        return;
    _texte = texte;
    _image = modules(texte);
    setProperty("texte", texte);
    update();
}

void QrBon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Painted first, so that a failed encoding leaves a plain white square.
    p.fillRect(rect(), Qt::white);
    if (_image.isNull())
        return;
    // Nearest-neighbour scaling keeps every module sharp.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(0, 0, kCote, kCote), _image);
}

TamponBon::TamponBon(const QString &texte, const QColor &couleur, QWidget *parent)
    : QWidget(parent), _texte(texte), _couleur(couleur)
{
    setObjectName(u"tampon"_s);
    setProperty("texte", texte);
    // The stamp covers part of the ticket and must let clicks through to what lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize TamponBon::sizeHint() const
{
    QFont f = font();
    f.setPixelSize(13);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    const QFontMetrics m(f);
    const int l = m.horizontalAdvance(_texte) + 24;
    const int h = m.height() + 14;
    // Room for the frame once turned.
    const qreal a = 0.2;
    return {int(std::ceil(l * std::cos(a) + h * std::sin(a))) + 4, int(std::ceil(l * std::sin(a) + h * std::cos(a))) + 4};
}

void TamponBon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPixelSize(13);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(f);
    const QFontMetrics m(f);
    const qreal l = m.horizontalAdvance(_texte) + 24;
    const qreal h = m.height() + 14;
    // The origin moves to the centre before the rotation, so that the frame turns about its own
    // middle and stays inside the box sizeHint() asked for.
    p.translate(width() / 2.0, height() / 2.0);
    // rotate() takes degrees: 0.2 radian is about 11.5, and the minus sign turns the stamp
    // anticlockwise, its right end up.
    p.rotate(-0.2 * 180.0 / M_PI);
    const QRectF cadre(-l / 2, -h / 2, l, h);
    QColor fond = Qt::white;
    // An alpha of 200 out of 255 keeps the word legible while the ticket shows faintly through.
    fond.setAlpha(200);
    p.setBrush(fond);
    p.setPen(QPen(_couleur, 2.5));
    p.drawRoundedRect(cadre, 6, 6);
    p.setPen(_couleur);
    p.drawText(cadre, Qt::AlignCenter, _texte);
}

PointillesBon::PointillesBon(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"pointilles"_s);
    setFixedHeight(25);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PointillesBon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(QColor(0xE2DFD9), 1.5));
    // Dashes of 4 pixels every 8, at half of the fixed height of 25. The last one is cut at the
    // edge: in a width of 98, the dash starting at 96 ends at 98 instead of 100.
    for (int x = 0; x < width(); x += 8)
        p.drawLine(QLineF(x, 12.5, std::min<qreal>(x + 4, width()), 12.5));
}

BonScreen::BonScreen(State::ProviderContainer &container, const Router::RouteState &route, QWidget *parent)
    : BonScreen(container, transfertDe(route), parent)
{
}

// The constructor that does the work; the reception screen calls it directly with the transfer the
// server has just answered with.
BonScreen::BonScreen(State::ProviderContainer &container, std::optional<Remote::Transfert> transfert, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); }), _transfert(std::move(transfert))
{
    setObjectName(u"BonScreen"_s);
    // A QWidget subclass does not paint its style sheet background without this attribute. In the
    // selector below, "--" stands for the "::" of the namespaces.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"Kovalu--Arrivages--BonScreen { background: %1; }"_s.arg(Theme::couleur(Couleurs::fondPage).name()));
    _colonne = new QVBoxLayout(this);
    _colonne->setContentsMargins(0, 0, 0, 0);
    _colonne->setSpacing(0);
    _titre = texte(QString(), Couleurs::encre, 22, true);
    _titre->setObjectName(u"titre"_s);
    _titre->setContentsMargins(20, 16, 20, 8);
    _colonne->addWidget(Shared::Desktop::titreAvecRetour(container, _titre));
    // Comes last, because refresh() writes to _titre and inserts into _colonne.
    _watch.refresh();
}

// True when the current shop is known and is the one that sent the goods. A shop not yet read, or
// none chosen, gives false, so the QR code and the cancel button stay hidden until the answer is
// known.
bool BonScreen::aLaBoutique() const
{
    const auto &boutique = _container.read(Auth::currentBoutiqueIdProvider);
    return _transfert && boutique.hasValue() && boutique.valueOrNull()->has_value()
           && **boutique.valueOrNull() == _transfert->sourceBoutiqueId;
}

// Rebuilds everything under the title from _transfert, _occupe and the current shop. It is run
// again after a change to one of them, so no widget of the page has to be updated in place.
void BonScreen::refresh()
{
    // Read through the watcher, so that a change of shop runs refresh() again; aLaBoutique() only
    // reads the value.
    _watch(Auth::currentBoutiqueIdProvider);
    retirer(_contenu);
    if (!_transfert) {
        _titre->setText(u"Bon de sortie"_s);
        auto *vide = new Shared::EtatVide(Shared::Icones::echange, u"Ce bon ne s’affiche pas"_s,
                                          {.message = u"Rouvrez-le depuis la liste des envois ou scannez-le."_s});
        _colonne->addWidget(vide, 1);
        _contenu = vide;
        return;
    }
    const Remote::Transfert &t = *_transfert;
    _titre->setText(t.motif ? u"Bon de retour"_s : u"Bon de sortie"_s);
    const bool aMoi = aLaBoutique();
    const bool enRoute = t.enRoute();
    auto *page = new QWidget;
    auto *colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(16, 8, 16, 24);
    colonne->setSpacing(12);
    // The QR code is shown to the sending shop alone, while the goods are on their way: the
    // receiving shop is the one that has to scan it.
    colonne->addWidget(ticket(t, enRoute && t.code && aMoi));
    colonne->addWidget(confiance());
    if (enRoute && aMoi) {
        // The click handler outlives no guarantee about the screen, so it holds a QPointer and
        // does nothing once the screen is gone.
        QPointer<BonScreen> moi(this);
        auto *annuler = new Shared::AppButton(u"Annuler le bon"_s, [moi] {
            if (moi)
                Async::launch(moi->annuler());
        }, Shared::AppButtonVariant::outlined);
        annuler->setObjectName(u"annulerBon"_s);
        annuler->setAccent(QColor(0xC62828));
        annuler->setFullWidth(true);
        // The button is new at each rebuild, so the busy state has to be applied here; annuler()
        // calls refresh() to show it.
        annuler->setEnabled(!_occupe);
        annuler->setLoading(_occupe);
        colonne->addWidget(annuler);
    }
    colonne->addStretch();
    auto *zone = new Shared::LargeurLecture(defilement(page, u"pageBon"_s), kLargeurBon);
    _colonne->addWidget(zone, 1);
    _contenu = zone;
}

// Asks for confirmation, sends the cancellation, then shows the slip as the server returned it.
// After a failure the old slip stays and the button works again.
QCoro::Task<void> BonScreen::annuler()
{
    if (_occupe || !_transfert)
        co_return;
    // A copy in the coroutine's frame, which stays valid across the awaits whatever becomes of
    // _transfert.
    const Remote::Transfert t = *_transfert;
    Shared::OptionsConfirmation options;
    options.danger = true;
    options.message = u"La marchandise revient dans le stock de « "_s + t.sourceNom + u" ». Le QR ne marchera plus."_s;
    options.retour = u"Garder"_s;
    // Taken before the first await: afterwards the screen may have been destroyed, and only the
    // token can be asked without touching it.
    const Async::StopToken stop = _lifetime.token();
    auto confirmation = Shared::confirmer(this, u"Annuler le bon"_s, u"Annuler "_s + t.reference.value_or(QString()) + u" ?"_s, options);
    const bool confirme = co_await std::move(confirmation);
    if (stop.stopRequested() || !confirme)
        co_return;
    // Set only once the user has confirmed, so that backing out leaves nothing to undo.
    _occupe = true;
    refresh();
    try {
        auto appel = _container.read(transfertsServiceProvider)->annuler(t.id);
        const Remote::Transfert annule = co_await std::move(appel);
        if (stop.stopRequested())
            co_return;
        // The status comes from the answer, so the stamp, the QR code and the button all follow it
        // at the next refresh().
        _transfert = annule;
    } catch (const Async::Cancelled &) {
        // Passed on ahead of the general handler, which would show a cancelled task to the user as
        // an error.
        throw;
    } catch (...) {
        // The message is built before the stop check because it needs nothing from the screen; the
        // snackbar does.
        const QString message = Core::messageErreur(std::current_exception());
        if (stop.stopRequested())
            co_return;
        Shared::AppSnackbar::error(this, message);
    }
    // Reached after a success and after a shown error alike.
    _occupe = false;
    refresh();
}

ReceptionBonScreen::ReceptionBonScreen(State::ProviderContainer &container, const Router::RouteState &route, QWidget *parent)
    : QWidget(parent), _container(container), _transfert(transfertDe(route))
{
    setObjectName(u"ReceptionBonScreen"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"Kovalu--Arrivages--ReceptionBonScreen { background: %1; }"_s.arg(Theme::couleur(Couleurs::fondPage).name()));
    _colonne = new QVBoxLayout(this);
    _colonne->setContentsMargins(0, 0, 0, 0);
    _colonne->setSpacing(0);
    // Counts start at the quantity sent, so that the user only lowers the lines that came short. A
    // line without an id has no count.
    if (_transfert)
        for (const Remote::LigneTransfert &l : _transfert->lignes)
            if (l.ligneId)
                _comptes.insert(*l.ligneId, l.quantite);
    construire();
}

// Counts the lines that are short, not the units: 7 out of 10 on one line and 4 out of 5 on
// another gives 2, not 4.
int ReceptionBonScreen::manquants() const
{
    int n = 0;
    if (_transfert)
        for (const Remote::LigneTransfert &l : _transfert->lignes)
            if (l.ligneId && _comptes.value(*l.ligneId) < l.quantite)
                ++n;
    return n;
}

// Moves the count of one line by `pas` within 0 and the quantity sent: with 5 sent, a step up from
// 5 stays at 5. An id that no line has changes nothing, and neither does a tap during a request.
void ReceptionBonScreen::changer(const QString &ligneId, int pas)
{
    if (!_transfert || _occupe)
        return;
    // The upper bound is raised to at least 0 because std::clamp requires its low bound not to
    // exceed its high one.
    for (const Remote::LigneTransfert &l : _transfert->lignes)
        if (l.ligneId == ligneId)
            _comptes[ligneId] = std::clamp(_comptes.value(ligneId) + pas, 0, std::max(l.quantite, 0));
    majComptes();
}

// Lays out the counting page with its numbers blank and leaves it to majComptes() to fill them in.
// The title sits inside the replaceable content, so it goes away with the page when the slip,
// which has its own title, takes over.
void ReceptionBonScreen::construire()
{
    retirer(_contenu);
    QWidget *contenu = new QWidget;
    auto *v = new QVBoxLayout(contenu);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    _colonne->addWidget(contenu, 1);
    _contenu = contenu;
    if (!_transfert) {
        v->addWidget(new Shared::EtatVide(Shared::Icones::echange, u"Ce bon ne s’affiche pas"_s, {.message = u"Scannez-le à nouveau."_s}), 1);
        return;
    }
    const Remote::Transfert &t = *_transfert;
    auto *titre = texte(u"Recevoir "_s + t.reference.value_or(QString()), Couleurs::encre, 22, true);
    titre->setObjectName(u"titre"_s);
    titre->setContentsMargins(20, 16, 20, 8);
    v->addWidget(Shared::Desktop::titreAvecRetour(_container, titre));
    auto *page = new QWidget;
    auto *colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(16, 8, 16, 16);
    colonne->setSpacing(10);
    QList<QWidget *> lignesTicket;
    lignesTicket.append(ligneTexte(t.motif ? u"Retour à recevoir"_s : u"Marchandise à recevoir"_s, Couleurs::encre, 16, true, "nature"));
    lignesTicket.append(ligneTexte(u"De "_s + t.sourceNom, Couleurs::encre, 14, false, "de"));
    lignesTicket.append(ligneTexte(u"Préparé par "_s + t.auteurNom + (t.motif ? u" · "_s + *t.motif : QString()),
                                   Couleurs::encreDouce, 13, false, "preparePar"));
    lignesTicket.append(new PointillesBon);
    auto *chiffres = new QWidget;
    auto *h = new QHBoxLayout(chiffres);
    h->setContentsMargins(0, 0, 0, 0);
    // The object names in these pairs are the ones majComptes() looks up to write the totals.
    for (const auto &[libelle, nom] : {std::pair{u"Attendu"_s, "totalAttendu"}, std::pair{u"Compté"_s, "totalCompte"}}) {
        auto *bloc = new QVBoxLayout;
        bloc->addWidget(texte(libelle, Couleurs::encreDouce, 12));
        auto *valeur = texte(QString(), Couleurs::encre, 22, true);
        valeur->setObjectName(QString::fromLatin1(nom));
        bloc->addWidget(valeur);
        h->addLayout(bloc, 1);
    }
    lignesTicket.append(chiffres);
    colonne->addWidget(new Shared::TicketPapier(lignesTicket));
    colonne->addWidget(texte(u"Comptez ce qui est arrivé"_s, Couleurs::encre, 15, true));
    QPointer<ReceptionBonScreen> moi(this);
    for (const Remote::LigneTransfert &l : t.lignes) {
        // Without an id the count could not be reported to the server, so the line gets no card.
        if (!l.ligneId)
            continue;
        auto *carte = new Carte;
        carte->setObjectName(u"ligneACompter"_s);
        // Links the card back to its line when majComptes() goes through the cards.
        carte->setProperty("ligneId", *l.ligneId);
        auto *rh = new QHBoxLayout(carte);
        rh->setContentsMargins(14, 10, 10, 10);
        rh->setSpacing(10);
        auto *gauche = new QVBoxLayout;
        gauche->setSpacing(3);
        auto *nom = texte(l.produitNom, Couleurs::encre, 14, true);
        nom->setWordWrap(true);
        gauche->addWidget(nom);
        auto *parti = new QLabel;
        parti->setObjectName(u"parti"_s);
        // The plain text is kept apart from the label's, because majComptes() rebuilds the label
        // from it at each change; adding to the displayed text would pile up the "manquants".
        parti->setProperty("base", u"Parti : "_s + quantiteDeLigne(l, l.quantite));
        gauche->addWidget(parti);
        rh->addLayout(gauche, 1);
        auto *moins = boutonPas(u"−"_s, u"Un de moins"_s, "moins");
        // The id is captured by value, since `l` is only a reference that ends with the loop.
        connect(moins, &QToolButton::clicked, this, [moi, id = *l.ligneId] {
            if (moi)
                moi->changer(id, -1);
        });
        auto *nombre = texte(QString(), Couleurs::encre, 16, true);
        nombre->setObjectName(u"compte"_s);
        // Holds the two buttons still when the count goes from one digit to two.
        nombre->setMinimumWidth(44);
        nombre->setAlignment(Qt::AlignCenter);
        auto *plus = boutonPas(u"+"_s, u"Un de plus"_s, "plus");
        connect(plus, &QToolButton::clicked, this, [moi, id = *l.ligneId] {
            if (moi)
                moi->changer(id, +1);
        });
        rh->addWidget(moins);
        rh->addWidget(nombre);
        rh->addWidget(plus);
        colonne->addWidget(carte);
    }
    colonne->addWidget(confiance());
    colonne->addStretch();
    v->addWidget(new Shared::LargeurLecture(defilement(page, u"pageReception"_s), kLargeurBon), 1);
    auto *pied = new QWidget;
    auto *piedLayout = new QVBoxLayout(pied);
    piedLayout->setContentsMargins(16, 8, 16, 16);
    _recevoir = new Shared::AppButton(QString(), [moi] {
        if (moi)
            Async::launch(moi->recevoir());
    });
    _recevoir->setObjectName(u"recevoir"_s);
    _recevoir->setIcone(Shared::Icones::coche);
    _recevoir->setFullWidth(true);
    piedLayout->addWidget(_recevoir);
    // Outside the scroll area, so that the button stays in view however long the list is.
    v->addWidget(new Shared::LargeurLecture(pied, kLargeurBon));
    // Comes last: it needs the cards, the totals and the button to exist.
    majComptes();
}

// Brings the totals, the cards and the button into line with _comptes and _occupe. It finds the
// widgets by object name and edits them in place, which keeps the scroll position while the user
// taps through the list.
void ReceptionBonScreen::majComptes()
{
    if (!_transfert || !_contenu)
        return;
    qint64 attendu = 0;
    qint64 compte = 0;
    for (const Remote::LigneTransfert &l : _transfert->lignes) {
        attendu += l.quantite;
        if (l.ligneId)
            compte += _comptes.value(*l.ligneId);
    }
    if (auto *a = _contenu->findChild<QLabel *>(u"totalAttendu"_s))
        a->setText(QString::number(attendu));
    if (auto *c = _contenu->findChild<QLabel *>(u"totalCompte"_s)) {
        c->setText(QString::number(compte));
        // A style sheet replaces the one set before it on the same widget, so the size and weight
        // are repeated along with the colour.
        c->setStyleSheet(u"color: %1; font-size: 22px; font-weight: 600;"_s.arg(
            Theme::couleur(compte < attendu ? Couleurs::erreur : Couleurs::vert).name()));
    }
    for (auto *carte : _contenu->findChildren<Carte *>(u"ligneACompter"_s)) {
        const QString id = carte->property("ligneId").toString();
        const auto l = std::find_if(_transfert->lignes.begin(), _transfert->lignes.end(),
                                    [&](const Remote::LigneTransfert &x) { return x.ligneId == id; });
        if (l == _transfert->lignes.end())
            continue;
        const int n = _comptes.value(id);
        const int manque = l->quantite - n;
        carte->findChild<QLabel *>(u"compte"_s)->setText(QString::number(n));
        // The buttons stop at the same bounds as changer(), and both are off during a request.
        carte->findChild<QToolButton *>(u"moins"_s)->setEnabled(n >= 1 && !_occupe);
        carte->findChild<QToolButton *>(u"plus"_s)->setEnabled(n < l->quantite && !_occupe);
        auto *parti = carte->findChild<QLabel *>(u"parti"_s);
        parti->setTextFormat(Qt::RichText);
        // Escaped because the label is read as rich text: a "<" or "&" in the base text would
        // otherwise be taken as markup.
        QString t = parti->property("base").toString().toHtmlEscaped();
        if (manque > 0)
            t += u" · <b style=\"color:%1\">"_s.arg(Theme::couleur(Couleurs::erreur).name()) + manquant(manque) + u"</b>"_s;
        parti->setText(u"<span style=\"color:%1; font-size:13px\">"_s.arg(Theme::couleur(Couleurs::encreDouce).name()) + t + u"</span>"_s);
        // The same sentence without markup, such as "Parti : 10 · 3 manquants" for 7 counted out
        // of 10 plain units.
        parti->setProperty("texte", parti->property("base").toString() + (manque > 0 ? u" · "_s + manquant(manque) : QString()));
        carte->setProperty("court", manque > 0);
        carte->setStyleSheet(manque > 0 ? u"Kovalu--Arrivages--Carte { background: white; border: 2px solid %1; border-radius: 14px; }"_s.arg(
                                              Theme::couleur(Couleurs::erreur).name())
                                        : u"Kovalu--Arrivages--Carte { background: white; border: 1px solid %1; border-radius: 14px; }"_s.arg(
                                              Theme::couleur(Couleurs::bordure).name()));
    }
    if (_recevoir) {
        const int n = manquants();
        _recevoir->setText(n > 0 ? u"Recevoir (il manque "_s + QString::number(n) + (n >= 2 ? u" articles)"_s : u" article)"_s)
                                 : u"Tout est là : recevoir"_s);
        _recevoir->setLoading(_occupe);
        _recevoir->setEnabled(!_occupe);
    }
}

// Sends the counts and, on success, turns this screen into the slip the server returned. After an
// error the counts are kept, so the user can correct them or try again.
QCoro::Task<void> ReceptionBonScreen::recevoir()
{
    if (_occupe || !_transfert)
        co_return;
    const Remote::Transfert t = *_transfert;
    // Set before the first await, so that a second tap returns at once and changer() cannot alter
    // the counts while they are being sent.
    _occupe = true;
    majComptes();
    QList<std::pair<QString, int>> comptes;
    // Only the lines that differ from what was sent are reported: with 10 of 10 and 3 of 5, the
    // list holds the second line alone, with 3. A complete delivery gives an empty list.
    for (const Remote::LigneTransfert &l : t.lignes)
        if (l.ligneId && _comptes.value(*l.ligneId) != l.quantite)
            comptes.append({*l.ligneId, _comptes.value(*l.ligneId)});
    const Async::StopToken stop = _lifetime.token();
    try {
        auto appel = _container.read(transfertsServiceProvider)->recevoir(t.code.value_or(QString()), comptes);
        const Remote::Transfert recu = co_await std::move(appel);
        if (stop.stopRequested())
            co_return;
        // The screen becomes the slip the server answered with.
        retirer(_contenu);
        auto *bon = new BonScreen(_container, recu);
        // Takes the place of the retired page in the same column, which becomes its parent and
        // owner.
        _colonne->addWidget(bon, 1);
        _contenu = bon;
        _transfert = recu;
        // Leaves _occupe set: the counting page is on its way out, and changer() and recevoir()
        // keep returning early.
        co_return;
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        const QString message = Core::messageErreur(std::current_exception());
        if (stop.stopRequested())
            co_return;
        Shared::AppSnackbar::error(this, message);
    }
    // Reached only after a shown error: the buttons come back on with the counts as they were.
    _occupe = false;
    majComptes();
}

} // namespace Kovalu::Arrivages

#include "moc_transfert_bon_screen.cpp"
