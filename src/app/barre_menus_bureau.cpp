/*
 * Draws the desktop top bar and runs its menus. afficher is the one place that lays the bar out:
 * it stores what it is given, deletes the old elements and creates new ones. ElementBarre paints
 * itself and reports clicks, which the bar turns into calls of the Rappels functions or into
 * opening a menu. The flag for a running send belongs to the bar, not to an element, so it
 * survives a rebuild. afficher must have run before ouvrirPlus, which places its panel by the
 * "Plus" element.
 */
#include "app/barre_menus_bureau.h"

#include "framework/async/task.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace Kovalu::App {
namespace {

using namespace Theme::Couleurs;
constexpr int kHauteur = 48;
constexpr int kLargeurPanneau = 664;

} // namespace

ElementBarre::ElementBarre(const QString &texte, std::optional<char16_t> icone, QWidget *parent)
    : QAbstractButton(parent), _icone(icone)
{
    setText(texte);
    setAccessibleName(texte);
    setFixedHeight(kHauteur);
    setCursor(Qt::PointingHandCursor);
    // Focus comes by Tab only, so a click does not leave the focus ring painted on the element.
    setFocusPolicy(Qt::TabFocus);
}

void ElementBarre::setSelectionne(bool selectionne)
{
    _selectionne = selectionne;
    update();
}

QSize ElementBarre::sizeHint() const
{
    // A margin of 12 on each side, an icon 22 wide, and a gap of 6 only if text follows it. Icon
    // alone: 24 + 22 = 46; icon with a text 50 wide: 24 + 50 + 28 = 102. paintEvent uses the same
    // figures and font, and the two must change together or the text is cut off.
    const int texte = text().isEmpty() ? 0 : QFontMetrics(Theme::textFontPx(14, 600)).horizontalAdvance(text());
    const int icone = _icone ? 22 + (text().isEmpty() ? 0 : 6) : 0;
    return {24 + texte + icone, kHauteur};
}

void ElementBarre::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse() || hasFocus())
        p.fillRect(rect(), QColor::fromRgba(vertFonce));
    if (hasFocus()) {
        p.setPen(QPen(Qt::white, 2));
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 6, -2, -6), 4, 4);
    }
    p.setPen(Qt::white);
    int x = 12;
    if (_icone) {
        p.setFont(Theme::iconFont(22));
        p.drawText(QRect(x, 0, 22, height()), Qt::AlignCenter, QString(QChar(*_icone)));
        // The icon's 22 plus the gap of 6. At a width of 102 the text starts at 40 and gets 102 -
        // 40 - 12 = 50.
        x += 28;
    }
    p.setFont(Theme::textFontPx(14, 600));
    p.drawText(QRect(x, 0, width() - x - 12, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (_selectionne)
        p.fillRect(QRect(0, height() - 2, width(), 2), Qt::white);
}

// The tests go from most to least pressing. One `false` in the list means a blocked send and wins
// over the count: 3 waiting with {true, false} gives the blocked icon and 3, while 0 waiting with
// {true} gives "all sent". An unknown count is taken as 0 once the list is known.
std::optional<EtatSynchro> etatSynchro(std::optional<int> enAttente, std::optional<QList<bool>> incidentsInformatifs)
{
    if (!enAttente && !incidentsInformatifs)
        return std::nullopt;
    const int n = enAttente.value_or(0);
    if (incidentsInformatifs && incidentsInformatifs->contains(false))
        return EtatSynchro{Shared::Icones::synchroBloquee, QStringLiteral("Un envoi est bloqué : détail dans Réglages"), n};
    if (n == 0)
        return EtatSynchro{Shared::Icones::nuageCoche, QStringLiteral("Tout est envoyé"), 0};
    if (n == 1)
        return EtatSynchro{Shared::Icones::nuageEnvoi, QStringLiteral("1 élément pas encore envoyé : envoyer maintenant"), 1};
    return EtatSynchro{Shared::Icones::nuageEnvoi, QString::number(n) + QStringLiteral(" éléments pas encore envoyés : envoyer maintenant"), n};
}

// `allerA` and `choisir` are called without a test and must be set; the other callbacks may be
// empty, and choosing them then does nothing. The bar has no elements until the first afficher.
BarreMenusBureau::BarreMenusBureau(Rappels rappels, QWidget *parent) : QWidget(parent), _rappels(std::move(rappels))
{
    setObjectName(QStringLiteral("BarreMenusBureau"));
    setFixedHeight(kHauteur);
    _layout = new QHBoxLayout(this);
    _layout->setContentsMargins(0, 0, 4, 0);
    _layout->setSpacing(0);
}

void BarreMenusBureau::afficher(const QList<OngletNav> &onglets, const ContenuMenu &contenu,
                                std::optional<EtatSynchro> synchro)
{
    _contenu = contenu;
    _onglets = onglets;
    _synchro = synchro;
    // Spacers have no widget; deleting the null pointer they return does nothing.
    while (auto *item = _layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto *applications = new ElementBarre({}, Shared::Icones::applications, this);
    applications->setToolTip(QStringLiteral("Applications"));
    applications->setAccessibleName(QStringLiteral("Applications"));
    connect(applications, &QAbstractButton::clicked, this, [this] { _rappels.allerA(QStringLiteral("/dashboard")); });
    _layout->addWidget(applications);
    _layout->addSpacing(8);
    // An empty selection equals no index, so no tab is underlined then.
    const auto selection = ongletSelectionne(onglets, contenu.emplacement);
    for (qsizetype i = 0; i < onglets.size(); ++i) {
        auto *element = new ElementBarre(onglets[i].libelle, std::nullopt, this);
        element->setSelectionne(selection == i);
        connect(element, &QAbstractButton::clicked, this, [this, route = onglets[i].route] { _rappels.allerA(route); });
        _layout->addWidget(element);
    }
    _plus = new ElementBarre(QStringLiteral("Plus ▾"), std::nullopt, this);
    _plus->setAccessibleName(QStringLiteral("Plus : les autres écrans"));
    connect(_plus, &QAbstractButton::clicked, this, &BarreMenusBureau::ouvrirPlus);
    _layout->addWidget(_plus);
    _layout->addSpacing(16);
    _layout->addStretch(1);

    const auto &utilisateur = contenu.contexte.utilisateur;
    if (contenu.nomBoutique && !contenu.nomBoutique->isEmpty()) {
        auto *boutique = new ElementBarre(*contenu.nomBoutique, Shared::Icones::boutique, this);
        // Only an owner can open the list of shops. For anyone else the element is disabled and
        // serves as a label; paintEvent draws it the same way at rest.
        if (utilisateur && utilisateur->isOwner()) {
            boutique->setToolTip(QStringLiteral("Mes boutiques"));
            connect(boutique, &QAbstractButton::clicked, this, [this] {
                if (_rappels.mesBoutiques)
                    _rappels.mesBoutiques();
            });
        } else {
            boutique->setEnabled(false);
            boutique->setCursor(Qt::ArrowCursor);
        }
        _layout->addWidget(boutique);
    }

    if (synchro) {
        // The hourglass stands in for the icon while a send runs.
        const auto texte = synchro->enAttente > 0 ? QString::number(synchro->enAttente) : QString();
        auto *element = new ElementBarre(texte, _envoiEnCours ? Shared::Icones::sablier : synchro->icone, this);
        element->setObjectName(QStringLiteral("synchro"));
        element->setToolTip(synchro->infobulle);
        element->setAccessibleName(synchro->infobulle);
        connect(element, &QAbstractButton::clicked, this, &BarreMenusBureau::envoyer);
        _layout->addWidget(element);
    }

    const QString nom = utilisateur ? utilisateur->nom : QString();
    QString initiales;
    // At most two initials: "point de vente" gives "PD". An empty name gives none, shown as "?".
    for (const auto &mot : nom.split(u' ', Qt::SkipEmptyParts))
        if (initiales.size() < 2)
            initiales += mot.front().toUpper();
    auto *compte = new ElementBarre(initiales.isEmpty() ? QStringLiteral("?") : initiales, std::nullopt, this);
    compte->setToolTip(QStringLiteral("Mon compte"));
    // `utilisateur` is a reference, but the capture copies the value behind it, so the menu does
    // not depend on `contenu` still existing at the click.
    connect(compte, &QAbstractButton::clicked, this, [this, compte, nom, utilisateur] {
        QMenu menu(compte);
        auto *entete = menu.addAction((nom.isEmpty() ? QStringLiteral("Mon compte") : nom) + u'\n'
                                      + libelleRole(utilisateur, _contenu.nomBoutique));
        entete->setEnabled(false);
        menu.addSeparator();
        auto *reglages = menu.addAction(QStringLiteral("Réglages"));
        auto *verrouiller = menu.addAction(QStringLiteral("Verrouiller la caisse"));
        auto *aide = menu.addAction(QStringLiteral("Aide"));
        menu.addSeparator();
        auto *sortir = menu.addAction(QStringLiteral("Se déconnecter"));
        menu.setMinimumWidth(compte->width());
        // exec blocks until the menu closes and returns null when it is dismissed, which matches
        // no branch below.
        auto *choix = menu.exec(compte->mapToGlobal(QPoint(0, compte->height())));
        const auto lancer = [](const std::function<void()> &action) {
            if (action)
                action();
        };
        if (choix == reglages)
            _rappels.allerA(QStringLiteral("/settings"));
        else if (choix == verrouiller)
            lancer(_rappels.compte.verrouiller);
        else if (choix == aide)
            lancer(_rappels.compte.aide);
        else if (choix == sortir)
            lancer(_rappels.compte.deconnecter);
    });
    _layout->addWidget(compte);
}

void BarreMenusBureau::envoyer()
{
    // A second tap during a send is dropped, as is any tap when no `synchroniser` was given.
    if (_envoiEnCours || !_rappels.synchroniser)
        return;
    _envoiEnCours = true;
    // Put off rather than done here: this runs inside the tapped element's click, and afficher
    // deletes that element. The redraw repeats afficher's last arguments, so the count stays as it
    // was until a caller passes a new one.
    _redessiner.request();
    Async::connect(_rappels.synchroniser(), this, [this] {
        _envoiEnCours = false;
        _redessiner.request();
    });
}

void BarreMenusBureau::ouvrirPlus()
{
    auto *panneau = new QFrame(window(), Qt::Popup);
    panneau->setAttribute(Qt::WA_DeleteOnClose);
    panneau->setObjectName(QStringLiteral("PanneauPlus"));
    // The selector must match the object name above; it ties the border to the frame itself, where
    // a bare rule would also reach the widgets inside.
    panneau->setStyleSheet(QStringLiteral("#PanneauPlus{background:white;border:1px solid %1;border-radius:8px;}")
                               .arg(QColor::fromRgba(bordure).name()));
    auto *layout = new QVBoxLayout(panneau);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new MenuLateral(_contenu, true, [this, panneau](const EntreeMenu &entree) {
        // Closed first, so that the panel does not stay over what the entry opens. Qt defers the
        // deletion that follows a close, so this closure is still valid on the next line.
        panneau->close();
        _rappels.choisir(entree);
    }, {}, panneau));
    panneau->setFixedWidth(kLargeurPanneau);
    const QPoint coin = _plus->mapTo(window(), QPoint(0, _plus->height()));
    // Keeps the panel inside the window, with 8 to spare on the right. In a window 1000 wide the
    // limit is 1000 - 664 - 8 = 328: a "Plus" at 500 opens its panel at 328, one at 200 keeps 200.
    // The inner max stops the upper bound from falling below 0, which std::clamp does not allow.
    const int gauche = std::clamp(coin.x(), 0, std::max(0, window()->width() - kLargeurPanneau - 8));
    panneau->move(window()->mapToGlobal(QPoint(gauche, coin.y())));
    panneau->show();
}

void BarreMenusBureau::paintEvent(QPaintEvent *)
{
    // The elements paint white text and, at rest, no background of their own, so they need this
    // green beneath them.
    QPainter(this).fillRect(rect(), QColor::fromRgba(vert));
}

} // namespace Kovalu::App

#include "moc_barre_menus_bureau.cpp"
