/*
 * Builds the widgets used while a sale is being paid, plus two coroutines that show some of them
 * and wait for the outcome. The payment tile, the quick amounts and the customer row report taps
 * through callbacks given at construction. The quick amounts choose one of three layouts from
 * their measured labels, and both the placement and the height hint go through that same choice.
 * montrerVenteEncaissee waits on a completion that the green page sets when it is destroyed, while
 * choisirSerie waits on a dialogue whose content calls back with a number or with nothing.
 */
#include "features/caisse/paiement/pieces_paiement.h"

#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/dialogue.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/trait.h"
#include "shared/theme/typography.h"
#include "shared/ticket.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

} // namespace

// --- ModeBtn ---------------------------------------------------------------------------------

ModeBtn::ModeBtn(QString libelle, char16_t icone, bool selectionne, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent), _icone(icone), _selectionne(selectionne)
{
    setText(libelle);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(Theme::Styles::bodySmall().avecPoids(600).font());
    // An empty action is accepted and makes the tap do nothing. A tap does not touch _selectionne:
    // the tile looks selected once its owner calls setSelectionne.
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

void ModeBtn::setSelectionne(bool selectionne)
{
    if (_selectionne == selectionne)
        return;
    _selectionne = selectionne;
    update();
}

QSize ModeBtn::sizeHint() const
{
    // The policy is Expanding, so 96 is a starting width and the row decides the real one. The
    // height of 68 goes with the fixed positions in paintEvent, where the label's box ends at 40 +
    // 20 = 60.
    return {96, 68};
}

QSize ModeBtn::minimumSizeHint() const
{
    return {48, 68};
}

void ModeBtn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the 2 px outline of a selected tile reaches 1 px outside
    // the rectangle. The inset keeps it from being cut at the widget's edge.
    const QRectF cadre = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(_selectionne ? Theme::couleur(Theme::Couleurs::vert) : Theme::couleur(Theme::Couleurs::bordure), _selectionne ? 2 : 1));
    p.setBrush(_selectionne ? Theme::couleur(Theme::Couleurs::vertPale) : Theme::couleur(Theme::Couleurs::blanc));
    p.drawRoundedRect(cadre, 14, 14);

    const QColor encre = _selectionne ? Theme::couleur(Theme::Couleurs::vert) : Theme::couleur(Theme::Couleurs::encre);
    p.setFont(Theme::iconFont(22, _selectionne));
    p.setPen(encre);
    p.drawText(QRectF(0, 10, width(), 26), Qt::AlignCenter, QString(QChar(_icone)));

    // One line, shrunk to fit the tile.
    QFont police = font();
    const qreal place = width() - 12;
    // pixelSize() is -1 for a font sized in points, hence the fallback of 12.5.
    qreal taille = police.pixelSize() > 0 ? police.pixelSize() : 12.5;
    QFontMetricsF mesure(police);
    // The width is measured again after each half-pixel step, but the font takes whole pixels:
    // from 13, the step to 12.5 still rounds to 13 and the step to 12 gives 12. The loop gives up
    // at 8, even if the label is still too wide.
    while (taille > 8 && mesure.horizontalAdvance(text()) > place) {
        taille -= 0.5;
        police.setPixelSize(qRound(taille));
        mesure = QFontMetricsF(police);
    }
    p.setFont(police);
    p.drawText(QRectF(6, 40, width() - 12, 20), Qt::AlignCenter, text());
}

// --- BilletsRapides --------------------------------------------------------------------------

BilletsRapides::BilletsRapides(double montant, std::function<void(double)> onChoisir, QWidget *parent)
    : QWidget(parent), _montant(montant), _onChoisir(std::move(onChoisir))
{
    setObjectName(u"billetsRapides"_s);
    QSizePolicy politique(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The height follows the width: 48 px for one row, 48 + 8 + 48 = 104 px for two.
    politique.setHeightForWidth(true);
    setSizePolicy(politique);
    reconstruire();
}

QString BilletsRapides::libelleJuste(double montant)
{
    return u"Juste "_s + Shared::AmountText::format(montant, false, false);
}

std::vector<double> BilletsRapides::notesOffertes(double montant)
{
    std::vector<double> notes;
    for (const double note : {500.0, 1000.0, 2000.0, 5000.0, 10000.0}) {
        // The list is ascending and the test is strict, so a note equal to the amount is left out:
        // 1 000 gives 2 000 and 5 000. 7 350 gives just 10 000, and from 10 000 upwards the result
        // is empty.
        if (note > montant && notes.size() < 2)
            notes.push_back(note);
    }
    return notes;
}

BilletsRapides::Disposition BilletsRapides::disposition(qreal largeur, qreal besoinJuste, qreal besoinNote, int notes)
{
    // Equal shares of the row, gaps taken off first: at width 320 with two notes each button gets
    // (320 - 16) / 3 = 101.3. Only the exact amount's label is tested here. With no note the share
    // is the full width, and there is no division by zero since the divisor is notes + 1.
    if (besoinJuste <= (largeur - kEcart * notes) / (notes + 1))
        return Disposition::UneLigneEgale;
    // The exact amount does not even fit a row of its own, so sharing that row with notes is out
    // of the question.
    if (besoinJuste > largeur)
        return Disposition::Colonne;
    // The exact amount keeps its natural width and the notes split the rest: at width 320 a need
    // of 140 leaves (320 - 140 - 16) / 2 = 82 for each of two notes. The notes > 0 test guards the
    // division.
    if (notes > 0 && (largeur - besoinJuste - kEcart * notes) / notes >= besoinNote)
        return Disposition::UneLigneJusteNaturel;
    return Disposition::Colonne;
}

void BilletsRapides::setMontant(double montant)
{
    // Setting the same amount again keeps the existing buttons instead of deleting and recreating
    // them.
    if (montant == _montant)
        return;
    _montant = montant;
    reconstruire();
}

void BilletsRapides::reconstruire()
{
    // Deleting the buttons also drops their clicked connections. The list is cleared at once so
    // that no later measure reads a dead pointer.
    qDeleteAll(_boutons);
    _boutons.clear();
    // The text face for the amounts too: the digits' monospaced face draws the group space as wide as a
    // digit, which reads as a double gap ("10  000").
    const auto bouton = [this](const QString &libelle, double valeur) {
        auto *b = new QPushButton(libelle, this);
        b->setFont(Theme::Styles::bodyMedium().avecTaille(14).avecPoids(600).font());
        b->setMinimumHeight(48);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(u"QPushButton { background: white; color: %1; border: 1px solid %2; border-radius: 12px;"
                         " padding: 0 8px; } QPushButton:pressed { background: %3; }"_s
                             .arg(Theme::couleur(Theme::Couleurs::vert).name(), Theme::couleur(Theme::Couleurs::bordure).name(),
                                  Theme::couleur(Theme::Couleurs::vertPale).name()));
        // The value travels with the button, so a tap hands over the number itself and nothing is
        // parsed back from the formatted label.
        connect(b, &QPushButton::clicked, this, [this, valeur] {
            if (_onChoisir)
                _onChoisir(valeur);
        });
        // A child created after its parent is already on screen stays hidden until it is shown,
        // which is the case whenever setMontant rebuilds the row.
        b->show();
        _boutons.append(b);
    };
    // The exact amount has to go in first and the notes after it in ascending order: placer and
    // heightForWidth take first() as the exact amount and last() as the widest note.
    bouton(libelleJuste(_montant), _montant);
    for (const double note : notesOffertes(_montant))
        bouton(Shared::AmountText::format(note, false, false), note);
    // There is no layout object, so the new buttons are positioned by hand. updateGeometry then
    // tells the parent that the height may have changed, for example when a longer amount forces a
    // second row.
    placer(width());
    updateGeometry();
}

qreal BilletsRapides::besoin(const QPushButton *bouton) const
{
    // The 16 is the left and right padding of 8 px set in the style sheet of reconstruire, and the
    // two must change together. The other 4 px are slack on top of the text.
    return QFontMetricsF(bouton->font()).horizontalAdvance(bouton->text()) + 16 + 4;
}

void BilletsRapides::placer(int largeur)
{
    // Before the first layout the width can be zero. Returning here leaves _disposition as it was.
    if (_boutons.isEmpty() || largeur <= 0)
        return;
    const int notes = int(_boutons.size()) - 1;
    const qreal juste = besoin(_boutons.first());
    // The last note has at least as many digits as the one before it, so its need stands for both.
    const qreal note = notes > 0 ? besoin(_boutons.last()) : 0;
    _disposition = disposition(largeur, juste, note, notes);
    const int h = 48;
    switch (_disposition) {
    case Disposition::UneLigneEgale: {
        // Positions are rounded from the exact width rather than summed from rounded ones, so
        // errors do not pile up: at 320 with three buttons they start at 0, 109 and 219, each 101
        // wide, and the last ends at 320.
        const qreal w = (largeur - kEcart * notes) / qreal(notes + 1);
        for (int i = 0; i < _boutons.size(); ++i)
            _boutons[i]->setGeometry(qRound(i * (w + kEcart)), 0, qRound(w), h);
        break;
    }
    case Disposition::UneLigneJusteNaturel: {
        // Rounded up so that the label is not short of a fraction of a pixel. With 140 out of 320,
        // the two notes are 82 wide and start at 148 and 238, the last one ending at 320.
        const int wJuste = int(std::ceil(juste));
        _boutons[0]->setGeometry(0, 0, wJuste, h);
        const qreal w = (largeur - wJuste - kEcart * notes) / qreal(notes);
        for (int i = 1; i < _boutons.size(); ++i)
            _boutons[i]->setGeometry(qRound(wJuste + kEcart + (i - 1) * (w + kEcart)), 0, qRound(w), h);
        break;
    }
    case Disposition::Colonne: {
        _boutons[0]->setGeometry(0, 0, largeur, h);
        if (notes > 0) {
            // The second row has one gap fewer than it has notes: at width 320 two notes get (320
            // - 8) / 2 = 156 each, and a single note takes the whole width.
            const qreal w = (largeur - kEcart * (notes - 1)) / qreal(notes);
            for (int i = 1; i < _boutons.size(); ++i)
                _boutons[i]->setGeometry(qRound((i - 1) * (w + kEcart)), h + kEcart, qRound(w), h);
        }
        break;
    }
    }
}

int BilletsRapides::heightForWidth(int largeur) const
{
    const int notes = int(_boutons.size()) - 1;
    const qreal juste = _boutons.isEmpty() ? 0 : besoin(_boutons.first());
    const qreal note = notes > 0 ? besoin(_boutons.last()) : 0;
    // Repeats the choice made by placer, but for a width that is only being considered, so
    // _disposition is left alone. With no note, Colonne still means a single row, hence the extra
    // test.
    const bool colonne = disposition(largeur, juste, note, notes) == Disposition::Colonne && notes > 0;
    return colonne ? 48 * 2 + kEcart : 48;
}

QSize BilletsRapides::sizeHint() const
{
    return {320, heightForWidth(320)};
}

void BilletsRapides::resizeEvent(QResizeEvent *)
{
    const Disposition avant = _disposition;
    placer(width());
    // The height depends on the layout chosen and not on the exact width, so the parent is asked
    // for a new pass only when that choice changes.
    if (avant != _disposition)
        updateGeometry();
}

// --- VenteEncaissee --------------------------------------------------------------------------

VenteEncaissee::VenteEncaissee(QString texte, Async::Clock &horloge, QWidget *fenetre)
    : QWidget(fenetre), _horloge(horloge)
{
    setObjectName(u"venteEncaissee"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(24, 24, 24, 24);
    // This stretch and the one after the text share the spare height, which centres the tick and
    // the message vertically.
    colonne->addStretch();
    auto *coche = new Shared::CocheValidee(96, Qt::white, Theme::couleur(Theme::Couleurs::vert), this);
    colonne->addWidget(coche, 0, Qt::AlignHCenter);
    colonne->addSpacing(24);
    _texte = new QLabel(texte, this);
    _texte->setObjectName(u"texte"_s);
    _texte->setAlignment(Qt::AlignCenter);
    _texte->setWordWrap(true);
    QFont police = Theme::Styles::titleLarge().font();
    police.setPixelSize(28);
    police.setWeight(QFont::Bold);
    _texte->setFont(police);
    _texte->setStyleSheet(u"color: white;"_s);
    colonne->addWidget(_texte);
    colonne->addStretch();
    // The page is a plain child laid over the window, outside any layout, so it copies the
    // window's size now and follows it later through the event filter. The clock is kept by
    // reference and must outlive the page.
    if (fenetre) {
        setGeometry(fenetre->rect());
        fenetre->installEventFilter(this);
    }
}

VenteEncaissee::~VenteEncaissee()
{
    // Runs both when the delay ends and when the page is destroyed earlier, for instance with its
    // window. Completing here is what releases a caller of montrerVenteEncaissee in that second
    // case.
    _minuteur.cancel();
    _fermee.setValue();
}

QString VenteEncaissee::texte() const
{
    return _texte->text();
}

void VenteEncaissee::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing the page again after it was hidden must not start a second countdown; the first one
    // keeps running.
    if (_demarre)
        return;
    _demarre = true;
    QPointer<VenteEncaissee> moi(this);
    _minuteur = _horloge.singleShot(kDuree, [moi] {
        if (!moi)
            return;
        // Deleted here rather than later: a deferred delete waits for the event loop it was
        // asked from, which a caller waiting in a nested loop would never see return.
        Async::Completion<> fermee = moi->_fermee;
        // The destructor runs inside this call, so nothing after it may go through moi. The
        // completion was copied to a local first because the member goes away with the page.
        delete moi.data();
        fermee.setValue();
    });
}

void VenteEncaissee::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Theme::couleur(Theme::Couleurs::vert));
}

bool VenteEncaissee::eventFilter(QObject *objet, QEvent *event)
{
    // Returning the base class result rather than true lets the window handle its own resize as
    // usual.
    if (objet == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(objet, event);
}

QCoro::Task<void> montrerVenteEncaissee(QWidget *contexte, QString texte, Async::Clock &horloge)
{
    QWidget *fenetre = contexte ? contexte->window() : nullptr;
    if (!fenetre)
        co_return;
    auto *page = new VenteEncaissee(std::move(texte), horloge, fenetre);
    // Taken before the page is shown because the page deletes itself: after the wait the pointer
    // dangles, so the coroutine holds the completion and not the page.
    const Async::Completion<> fermee = page->fermeture();
    page->show();
    page->raise();
    co_await fermee;
}

// --- ChoixSerieDialog ------------------------------------------------------------------------

ChoixSerieDialog::ChoixSerieDialog(const Local::LocalProduit &produit, const std::vector<Local::LocalProduitUnite> &unites,
                                   std::function<void(std::optional<QString>)> fermer, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"choixSerie"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 20, 20, 12);
    colonne->setSpacing(6);
    auto *titre = new QLabel(u"Quel téléphone ? (numéro IMEI)"_s, this);
    Theme::appliquerStyle(titre, Theme::Styles::titleMedium());
    colonne->addWidget(titre);
    auto *sous = new QLabel(produit.nom + u" · "_s + QString::number(unites.size()) + u" disponibles"_s, this);
    sous->setObjectName(u"sousTitre"_s);
    Theme::appliquerStyle(sous, Theme::Styles::bodySmall());
    colonne->addWidget(sous);

    auto *liste = new QWidget(this);
    auto *lignes = new QVBoxLayout(liste);
    lignes->setContentsMargins(0, 8, 0, 8);
    lignes->setSpacing(0);
    bool premiere = true;
    for (const Local::LocalProduitUnite &unite : unites) {
        // The rule goes before every row except the first, so none is left hanging under the last
        // one.
        if (!premiere) {
            auto *trait = Theme::trait(64);
            lignes->addWidget(trait);
        }
        premiere = false;
        auto *ligne = new QPushButton(liste);
        ligne->setObjectName(u"serie_"_s + unite.numeroSerie);
        ligne->setFlat(true);
        ligne->setCursor(Qt::PointingHandCursor);
        ligne->setMinimumHeight(52);
        auto *contenu = new QHBoxLayout(ligne);
        contenu->setContentsMargins(16, 0, 8, 0);
        contenu->addWidget(new Shared::Icone(Shared::Icones::portable, 22, Theme::couleur(Theme::Couleurs::vert), false, ligne));
        contenu->addSpacing(16);
        auto *numero = new QLabel(unite.numeroSerie, ligne);
        Theme::appliquerStyle(numero, Theme::Styles::chiffresCourant().avecEspacement(0.5));
        contenu->addWidget(numero, 1);
        contenu->addWidget(new Shared::Chevron(std::nullopt, ligne));
        // The handler outlives the constructor while unites is a reference to the caller's vector,
        // so the number is copied into it. fermer is called directly and has to hold a function.
        const QString serie = unite.numeroSerie;
        connect(ligne, &QPushButton::clicked, this, [fermer, serie] { fermer(serie); });
        lignes->addWidget(ligne);
    }
    // Only the list scrolls and it takes the spare height, so the title and the cancel button stay
    // in view however many units there are.
    auto *defile = new QScrollArea(this);
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setWidget(liste);
    colonne->addWidget(defile, 1);

    auto *annuler = new QPushButton(u"Annuler"_s, this);
    annuler->setObjectName(u"annuler"_s);
    annuler->setFlat(true);
    connect(annuler, &QPushButton::clicked, this, [fermer] { fermer(std::nullopt); });
    colonne->addWidget(annuler, 0, Qt::AlignRight);
}

QCoro::Task<std::optional<QString>> choisirSerie(QWidget *contexte, Local::LocalProduit produit,
                                                 std::vector<Local::LocalProduitUnite> unites)
{
    // The product and the units are captured by copy, so the builder does not depend on the
    // coroutine's parameters.
    Shared::ConstructeurContenu contenu = [produit, unites](Shared::Dialogue &d) -> QWidget * {
        d.setLargeurs(0, 440);
        d.setMargesFenetre(16, 24);
        d.setHauteurMaxRelative(0.8);
        Shared::Dialogue *dialogue = &d;
        return new ChoixSerieDialog(produit, unites, [dialogue](std::optional<QString> serie) {
            if (serie)
                dialogue->fermerAvec(*serie);
            else
                dialogue->reject();
        });
    };
    const std::optional<QVariant> choix = co_await Shared::afficherDialogue(contexte, std::move(contenu));
    // No value means that no unit was picked, and it is passed on as such rather than as an empty
    // string.
    if (!choix)
        co_return std::nullopt;
    co_return choix->toString();
}

// --- LigneClient -----------------------------------------------------------------------------

LigneClient::LigneClient(Options options, QWidget *parent) : QAbstractButton(parent), _selectionne(options.selectionne)
{
    setCursor(Qt::PointingHandCursor);
    // paintEvent does not draw this text; the visible title is the label below, which may be
    // shortened.
    setText(options.titre);
    auto *rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(12, 8, 12, 8);
    rangee->setSpacing(0);
    // The row becomes the parent of tete and so deletes it with itself; the caller must not delete
    // it or give it to another row.
    if (options.tete) {
        options.tete->setParent(this);
        options.tete->setAttribute(Qt::WA_TransparentForMouseEvents);
        rangee->addWidget(options.tete);
        rangee->addSpacing(12);
    }
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    auto *titre = new QLabel(this);
    titre->setObjectName(u"titre"_s);
    Theme::appliquerStyle(titre, Theme::Styles::bodyMedium()
                                     .avecTaille(14)
                                     .avecPoids(600)
                                     .avecCouleur(options.creation ? Theme::Couleurs::vert : Theme::Couleurs::encre));
    // Measured with the label's own font, so the style has to be applied first. The limit is a
    // fixed 260 px whatever the row's width.
    titre->setText(QFontMetrics(titre->font()).elidedText(options.titre, Qt::ElideRight, 260));
    titre->setToolTip(options.titre);
    textes->addWidget(titre);
    auto *sous = new QLabel(options.sousTitre, this);
    sous->setObjectName(u"sousTitre"_s);
    Theme::appliquerStyle(sous, Theme::Styles::bodySmall().avecTaille(12).avecCouleur(Theme::Couleurs::encreLegere));
    textes->addWidget(sous);
    rangee->addLayout(textes, 1);
    // A zero or negative debt adds nothing to the row.
    if (options.dette > 0) {
        auto *dette = new QVBoxLayout;
        dette->setSpacing(0);
        auto *montant = new Shared::AmountText(options.dette,
                                               Theme::Styles::chiffresPetit().avecCouleur(Theme::Couleurs::ambre),
                                               true, true, Qt::AlignRight | Qt::AlignVCenter, this);
        montant->setObjectName(u"dette"_s);
        dette->addWidget(montant, 0, Qt::AlignRight);
        auto *doit = new QLabel(u"doit déjà"_s, this);
        doit->setObjectName(u"doitDeja"_s);
        Theme::appliquerStyle(doit, Theme::Styles::legende().avecCouleur(Theme::Couleurs::ambre));
        dette->addWidget(doit, 0, Qt::AlignRight);
        rangee->addLayout(dette);
    }
    if (_selectionne) {
        rangee->addSpacing(8);
        auto *coche = new Shared::Icone(Shared::Icones::succes, 22, Theme::couleur(Theme::Couleurs::vert), true, this);
        coche->setObjectName(u"coche"_s);
        rangee->addWidget(coche);
    }
    // Mouse events go through the labels to the button beneath. This loop has to stay after the
    // children are created, since it covers just those that exist when it runs.
    for (QLabel *l : findChildren<QLabel *>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget *w : findChildren<Shared::AmountText *>())
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(options.action)] {
        if (action)
            action();
    });
}

QSize LigneClient::sizeHint() const
{
    // 56 px is a floor: content needing 70 px gives a row of 70, while content needing 40 still
    // gives 56.
    return {QAbstractButton::sizeHint().width(), std::max(56, layout()->sizeHint().height())};
}

void LigneClient::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Selection wins over hover, so a selected row keeps its green background under the pointer.
    // The selection is fixed at construction, and changing it means building a new row.
    if (_selectionne) {
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::couleur(Theme::Couleurs::vertPale));
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 1, -2, -1), 12, 12);
    } else if (underMouse()) {
        p.fillRect(rect(), Theme::couleur(Theme::Couleurs::survol));
    }
}

} // namespace Kovalu::Caisse

#include "moc_pieces_paiement.cpp"
