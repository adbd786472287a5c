/*
 * Builds the frames that feature screens sit in: a window with a title bar, scrolling body and
 * optional footer, its painted button, a narrow page's top bar and a lone back button. Each widget
 * class keeps its Options, so callbacks are looked up when a click comes. The top bar and the lone
 * back button share two navigation helpers that read their callbacks from navigationProvider
 * through the container. Both depend on the window's width and on whether the page can go back, so
 * they decide once when built and again when shown or when SuiviBureau reports a change. The
 * container passed in must outlive these widgets.
 */
#include "shared/desktop/fenetre_bureau.h"

#include <cmath>

#include "shared/dialogue.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/navigation.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace Kovalu::Shared::Desktop {

namespace {

using namespace Theme::Couleurs;

// A plain widget has no ground of its own, so the line is its palette's Window colour, filled
// because autoFillBackground is on.
QWidget *regle()
{
    auto *r = new QWidget;
    r->setFixedHeight(1);
    r->setAutoFillBackground(true);
    QPalette pal = r->palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(bordure));
    r->setPalette(pal);
    return r;
}

QWidget *blanc(QWidget *w)
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
    return w;
}

// The glyph is a single UTF-16 unit, so an icon outside the basic plane cannot be passed. The
// radius of 20 is half the fixed side of 40, which makes the hover ground a full circle.
QToolButton *boutonIcone(char16_t icone, const QString &bulle)
{
    auto *b = new QToolButton;
    b->setText(QString(QChar(icone)));
    b->setFont(Theme::iconFont(22));
    b->setToolTip(bulle);
    b->setFixedSize(40, 40);
    b->setCursor(Qt::PointingHandCursor);
    // The hover colour is written as #AARRGGBB to keep its alpha; the two text colours go in
    // without theirs.
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 20px; color: %1; }"
                                    "QToolButton:hover { background: %2; }"
                                    "QToolButton:disabled { color: %3; }")
                         .arg(QColor::fromRgba(encre).name(), QColor::fromRgba(survol).name(QColor::HexArgb),
                              QColor::fromRgba(encreEteinte).name()));
    return b;
}

// A missing container and an empty callback both answer false, so a page without navigation gets
// no back button. `contexte` tells the callback which page is asking.
bool navigationPeutRevenir(State::ProviderContainer *navigation, QWidget *contexte)
{
    if (!navigation)
        return false;
    const auto &peut = navigation->read(navigationProvider).peutRevenir;
    return peut && peut(contexte);
}

// Does nothing without a container or a callback, so a click needs no check beforehand.
void navigationRevenir(State::ProviderContainer *navigation, QWidget *contexte)
{
    if (!navigation)
        return;
    if (const auto &retour = navigation->read(navigationProvider).revenir)
        retour(contexte);
}

QToolButton *boutonIconeRetour()
{
    return boutonIcone(Shared::Icones::retour, QStringLiteral("Retour"));
}

// Shows a page bar's back button each time the bar is shown (its page is placed by then, so
// whether it was pushed is known) and when the window crosses the desktop width.
class RegleRetour : public QObject {
public:
    // The button is the parent of both this object and its SuiviBureau, so they die with it and
    // the filter on the bar goes too. `navigation` is kept by reference.
    RegleRetour(QToolButton *bouton, QWidget *barre, State::ProviderContainer &navigation)
        : QObject(bouton), _bouton(bouton), _barre(barre), _navigation(navigation), _suivi(new SuiviBureau(bouton))
    {
        barre->installEventFilter(this);
        connect(_suivi, &SuiviBureau::change, this, [this] { appliquer(); });
        // Gives the button a first state at once; the answer may still change by the time the bar
        // is shown, which the filter catches.
        appliquer();
    }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (objet == _barre && evenement->type() == QEvent::Show)
            appliquer();
        // The event is only observed: returning true would keep the bar from receiving its own
        // events.
        return false;
    }

private:
    // The width is tested first, so on a desktop-width window the navigation is not asked at all.
    void appliquer() { _bouton->setVisible(!estBureau(_barre) && navigationPeutRevenir(&_navigation, _barre)); }

    QToolButton *_bouton;
    QWidget *_barre;
    State::ProviderContainer &_navigation;
    SuiviBureau *_suivi;
};

} // namespace

QToolButton *boutonRetour(State::ProviderContainer &navigation, QWidget *barre)
{
    auto *bouton = boutonIconeRetour();
    // Parented before the rule runs: setVisible(true) on a button without a parent would open it
    // as a window of its own.
    bouton->setParent(barre);
    bouton->setObjectName("BoutonRetour");
    bouton->hide();
    // The bar is the connection's context, so the captured pointer is not used after the bar is
    // destroyed.
    QObject::connect(bouton, &QToolButton::clicked, barre, [&navigation, barre] { navigationRevenir(&navigation, barre); });
    new RegleRetour(bouton, barre, navigation);
    return bouton;
}

// The new row itself serves as the bar the button watches. A hidden button takes no room in the
// layout, so the title then starts at the row's left edge.
QWidget *titreAvecRetour(State::ProviderContainer &navigation, QWidget *titre)
{
    auto *barre = new QWidget;
    auto *ligne = new QHBoxLayout(barre);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(0);
    ligne->addWidget(boutonRetour(navigation, barre));
    ligne->addWidget(titre, 1);
    return barre;
}

// ---- BoutonFenetre ----

BoutonFenetre::BoutonFenetre(Options options, QWidget *parent) : QPushButton(parent), _options(std::move(options))
{
    setObjectName("BoutonFenetre");
    setText(_options.libelle);
    setFont(Theme::textFontPx(14, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(44);
    // Fixed here once from the callback's presence; setEnCours leaves the enabled state alone.
    setEnabled(bool(_options.onPressed));
    connect(this, &QPushButton::clicked, this, [this] {
        if (_options.onPressed)
            _options.onPressed();
    });
    // One turn takes 900 ms and loops until stopped; halfway, at 450 ms, the value is 180. Each
    // step only asks for a repaint, and paintEvent reads the current angle.
    _rotation.setStartValue(0.0);
    _rotation.setEndValue(360.0);
    _rotation.setDuration(900);
    _rotation.setLoopCount(-1);
    connect(&_rotation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    setEnCours(_options.enCours);
}

// Starting an animation that already runs has no effect, so repeated calls with true do not make
// the spinner jump.
void BoutonFenetre::setEnCours(bool enCours)
{
    _options.enCours = enCours;
    if (enCours)
        _rotation.start();
    else
        _rotation.stop();
    update();
}

QSize BoutonFenetre::sizeHint() const
{
    // Rounded up from the fractional width the label is painted and elided at.
    const int texte = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(_options.libelle)));
    const bool marque = _options.enCours || _options.icone;
    // Padding of 16 on each side, plus 18 for the mark and 8 of gap. A label 60.3 wide with an
    // icon gives 16 + 26 + 61 + 16 = 119; cut down to 60 it would give 118, leave the label 60 and
    // elide it.
    return {16 + (marque ? 18 + 8 : 0) + texte + 16, 44};
}

void BoutonFenetre::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool actif = isEnabled();
    // Inset by half a pixel so that the 1-wide border, drawn centred on the outline, stays inside
    // the widget.
    const QRectF zone = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fond = _options.principal ? QColor::fromRgba(vert) : QColor(Qt::white);
    QColor encreBouton = _options.principal ? QColor(Qt::white) : QColor::fromRgba(vert);
    // The order sets the priority: disabled wins over pressed, and pressed over hovered.
    if (!actif) {
        fond = _options.principal ? QColor::fromRgba(grisClair) : QColor(Qt::white);
        encreBouton = QColor::fromRgba(encreEteinte);
    } else if (isDown()) {
        fond = _options.principal ? QColor::fromRgba(vertFonce) : QColor::fromRgba(grisClair);
    } else if (underMouse()) {
        fond = _options.principal ? QColor::fromRgba(vertVif) : QColor::fromRgba(Theme::Couleurs::fondPage);
    }
    p.setPen(_options.principal ? Qt::NoPen : QPen(actif ? QColor::fromRgba(vert) : QColor::fromRgba(bordure), 1));
    p.setBrush(fond);
    p.drawRoundedRect(zone, 12, 12);
    const QFontMetricsF m(font());
    const bool marque = _options.enCours || _options.icone;
    const qreal largeurContenu = (marque ? 18 + 8 : 0) + m.horizontalAdvance(text());
    // Centres mark and label together, but never closer than 16 to the left edge: in a button too
    // narrow for them the label starts there and is elided on the right.
    qreal x = std::max<qreal>(16, (width() - largeurContenu) / 2);
    if (_options.enCours) {
        const QRectF rond(x + 1, height() / 2.0 - 8, 16, 16);
        p.setPen(QPen(encreBouton, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // minus sign makes the spinner turn clockwise: at 90 the arc starts at -1440, which is six
        // o'clock. It spans three quarters of the circle.
        p.drawArc(rond, int(-_rotation.currentValue().toReal() * 16), 270 * 16);
        x += 26;
    } else if (_options.icone) {
        p.setFont(Theme::iconFont(18));
        p.setPen(encreBouton);
        p.drawText(QRectF(x, 0, 18, height()), Qt::AlignCenter, QString(QChar(*_options.icone)));
        x += 26;
    }
    p.setFont(font());
    p.setPen(encreBouton);
    p.drawText(QRectF(x, 0, width() - x - 16, height()), Qt::AlignVCenter | Qt::AlignLeft,
               m.elidedText(text(), Qt::ElideRight, width() - x - 16));
}

// ---- FenetreBureau ----

FenetreBureau::FenetreBureau(Options options, QWidget *parent) : QWidget(parent), _options(std::move(options))
{
    setObjectName("FenetreBureau");
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    auto *barre = blanc(new QWidget);
    auto *ligne = new QHBoxLayout(barre);
    ligne->setContentsMargins(20, 8, 8, 8);
    ligne->setSpacing(4);
    auto *titre = new QLabel(_options.titre);
    titre->setObjectName("TitreFenetre");
    titre->setFont(Theme::textFontPx(15, QFont::DemiBold));
    // An ignored width lets the title shrink below its text, so a long one neither widens the
    // window nor pushes the close button out.
    titre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ligne->addWidget(titre, 1);
    for (QWidget *w : _options.actionsTitre)
        ligne->addWidget(w);
    _fermer = boutonIcone(Shared::Icones::fermer, QStringLiteral("Fermer"));
    _fermer->setObjectName("FermerFenetre");
    connect(_fermer, &QToolButton::clicked, this, [this] {
        // `fermable` is read at the click, so a later setFermable counts here as well as in the
        // button's enabled state.
        if (_options.fermable && _options.onFermer)
            _options.onFermer();
    });
    ligne->addWidget(_fermer);
    colonne->addWidget(barre);
    colonne->addWidget(regle());

    _corps = new QScrollArea;
    _corps->setObjectName("CorpsFenetre");
    _corps->setWidgetResizable(true);
    _corps->setFrameShape(QFrame::NoFrame);
    _corps->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _corps->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: %1; }")
                              .arg(QColor::fromRgba(kFond).name()));
    auto *enveloppe = new QWidget;
    auto *dedans = new QVBoxLayout(enveloppe);
    dedans->setContentsMargins(20, 20, 20, 20);
    if (_options.contenu)
        dedans->addWidget(_options.contenu);
    // The body widget is stretched to the viewport; this takes up the spare height so short
    // content stays at the top.
    dedans->addStretch();
    _corps->setWidget(enveloppe);
    colonne->addWidget(_corps, 1);

    // Without actions there is neither rule nor footer, and `_pied` stays null, which is what
    // aUnPied reports.
    if (!_options.actions.isEmpty()) {
        colonne->addWidget(regle());
        _pied = blanc(new QWidget);
        _pied->setObjectName("PiedFenetre");
        auto *bas = new QHBoxLayout(_pied);
        bas->setContentsMargins(20, 12, 20, 12);
        bas->setSpacing(8);
        bas->addStretch();
        for (QWidget *w : _options.actions)
            bas->addWidget(w);
        colonne->addWidget(_pied);
    }
    // Comes after the title bar is built because it uses `_fermer`.
    setFermable(_options.fermable);
}

void FenetreBureau::setFermable(bool fermable)
{
    _options.fermable = fermable;
    _fermer->setEnabled(fermable);
}

QSize FenetreBureau::tailleSur(const QSize &ecran) const
{
    // On a screen 1024 wide, a `largeur` of 1040 becomes 1024 - 40 = 984, while 560 stays 560.
    const int largeur = int(std::min<qreal>(_options.largeur, ecran.width() - 2 * kMarge));
    QWidget *contenu = _corps->widget();
    // Wrapping content grows taller as it narrows, so its height is asked for the width just
    // computed; other content gives its size hint.
    const int hauteurCorps = contenu->hasHeightForWidth() ? contenu->heightForWidth(largeur) : contenu->sizeHint().height();
    int autour = 0;
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w != _corps)
            autour += w->sizeHint().height();
    }
    // Two caps apply. On a screen 800 high, 90 % gives 720 and the margins 760, so 720 holds; on
    // one 300 high they give 270 and 260, so the margins hold. They meet at 400.
    const int hauteur = std::min(hauteurCorps + autour, int(ecran.height() * 0.9));
    return {largeur, std::min(hauteur, ecran.height() - 2 * kMarge)};
}

void FenetreBureau::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    forme.addRoundedRect(rect(), 16, 16);
    p.fillPath(forme, QColor::fromRgba(kFond));
}

// The radius must match the one in paintEvent, and the mask is rebuilt at each resize because it
// is fixed to the old size.
void FenetreBureau::resizeEvent(QResizeEvent *)
{
    // Clip the children's square corners to the rounded frame.
    QPainterPath forme;
    forme.addRoundedRect(rect(), 16, 16);
    setMask(QRegion(forme.toFillPolygon().toPolygon()));
}

// ---- Window over the dialog layer ----

Dialogue *creerDialogueFenetre(FenetreBureau *fenetre, QWidget *contexte)
{
    OptionsDialogue options;
    options.barrierDismissible = false;
    auto *dialogue = new Dialogue(contexte, options);
    dialogue->setObjectName("DialogueFenetre");
    dialogue->setLargeurs(int(fenetre->largeur()), int(fenetre->largeur())); // narrowed by the window margins
    dialogue->setMargesFenetre(FenetreBureau::kMarge, FenetreBureau::kMarge);
    dialogue->setHauteurMaxRelative(0.9);
    // The card takes the window's own ground colour and radius of 16, so nothing of another shade
    // shows at the corners the window masks off.
    dialogue->carte()->setFond(QColor::fromRgba(FenetreBureau::kFond));
    dialogue->carte()->setRayons(16, 16);
    // The builder hands over the window already made rather than creating one.
    dialogue->construire([fenetre](Dialogue &) { return fenetre; });
    return dialogue;
}

// ---- BarreApp ----

BarreApp::BarreApp(Options options, QWidget *parent) : QWidget(parent), _options(std::move(options))
{
    setObjectName("BarreApp");
    _suivi = new SuiviBureau(this);
    connect(_suivi, &SuiviBureau::change, this, [this] { reconstruire(); });
    reconstruire();
}

QSize BarreApp::sizeHint() const
{
    return estBureau(this) ? QSize(0, 0) : QSize(360, kHauteur);
}

// Safe to call repeatedly: it removes the previous layout, leading button and title, then builds
// for the current width. The actions are the caller's widgets and are reused each time.
void BarreApp::reconstruire()
{
    // Makes the actions children of the bar even in the desktop branch, where no layout would
    // adopt them. Changing parent hides a widget; for one already in the bar this does nothing.
    for (QWidget *w : _options.actions)
        w->setParent(this);
    // A widget holds one layout, so the old one must go before a new one can be set. Deleting its
    // items leaves the widgets themselves alive.
    if (QLayout *ancien = layout()) {
        while (QLayoutItem *item = ancien->takeAt(0))
            delete item;
        delete ancien;
    }
    // Renamed at once: the new ones are the only ones found by name.
    for (QToolButton *b : findChildren<QToolButton *>("TeteBarre", Qt::FindDirectChildrenOnly)) {
        b->setObjectName(QString());
        b->hide();
        // Deleted later, not now, so that a rebuild started from this button's own click does not
        // destroy it while its signal is still running.
        b->deleteLater();
    }
    for (QLabel *l : findChildren<QLabel *>("TitreBarre", Qt::FindDirectChildrenOnly)) {
        l->setObjectName(QString());
        l->hide();
        l->deleteLater();
    }
    if (estBureau(this)) {
        // Desktop-width pages show their control panel under the menu bar instead.
        setFixedHeight(0);
        for (QWidget *w : _options.actions)
            w->hide();
        // Keeps boutonDeTete truthful while no button exists; back on a narrow window, the change
        // signal triggers a full rebuild.
        _bouton = Bouton::aucun;
        return;
    }
    setFixedHeight(kHauteur);
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(4, 0, 4, 0);
    ligne->setSpacing(0);
    QToolButton *tete = nullptr;
    _bouton = boutonVoulu();
    if (_bouton == Bouton::retour) {
        tete = boutonIconeRetour();
        connect(tete, &QToolButton::clicked, this, [this] { revenir(); });
    } else if (_bouton == Bouton::applications) {
        tete = boutonIcone(Shared::Icones::applications, QStringLiteral("Applications"));
        connect(tete, &QToolButton::clicked, this, [this] { ouvrirApplications(); });
    }
    if (tete) {
        tete->setObjectName("TeteBarre");
        ligne->addWidget(tete);
    } else {
        // Holds the button's place: without actions the title then lies 4 + 44 = 48 from both
        // edges.
        ligne->addSpacing(44);
    }
    auto *titre = new QLabel(_options.titre, this);
    titre->setObjectName("TitreBarre");
    titre->setFont(Theme::textFontPx(17, QFont::DemiBold));
    titre->setAlignment(Qt::AlignCenter);
    titre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ligne->addWidget(titre, 1);
    for (QWidget *w : _options.actions) {
        // Needed because both the change of parent and the desktop branch leave the actions
        // hidden.
        w->show();
        ligne->addWidget(w);
    }
    // Balance the leading button so the title stays centred.
    ligne->addSpacing(_options.actions.isEmpty() ? 44 : 4);
}

// Going back takes precedence; `sansApplications` only removes the other button, so such a page
// still shows "Retour" once it can go back.
BarreApp::Bouton BarreApp::boutonVoulu()
{
    if (peutRevenir())
        return Bouton::retour;
    return _options.sansApplications ? Bouton::aucun : Bouton::applications;
}

// The page's own callback replaces the navigation's answer. It and `revenir` are looked up
// separately, so a page giving only one gets the navigation for the other.
bool BarreApp::peutRevenir()
{
    if (_options.peutRevenir)
        return _options.peutRevenir();
    return navigationPeutRevenir(_options.navigation, this);
}

void BarreApp::revenir()
{
    if (_options.revenir)
        _options.revenir();
    else
        navigationRevenir(_options.navigation, this);
}

void BarreApp::ouvrirApplications()
{
    if (!_options.navigation)
        return;
    if (const auto &aller = _options.navigation->read(navigationProvider).allerA)
        aller(this, QStringLiteral("/dashboard"));
}

void BarreApp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A bar built before its page was placed may have chosen "Applications"; if the page turns out
    // to have been pushed, the wanted button is now "Retour" and the bar is rebuilt. When the
    // choice is unchanged nothing is touched.
    if (!estBureau(this) && boutonVoulu() != _bouton)
        reconstruire();
}

void BarreApp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(Theme::Couleurs::fondPage));
}

} // namespace Kovalu::Shared::Desktop

#include "moc_fenetre_bureau.cpp"
