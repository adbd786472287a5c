/*
 * Draws the menu described by `sectionsMenu`, either as a compact grid of links or as a full
 * drawer with the user's identity, grouped rows and a fixed footer. The form is chosen in the
 * constructor, and the active entry is fixed there too, so a new location needs a new
 * `MenuLateral`. A click hands the chosen entry to `surChoix`, which decides what to do with it.
 * `TiroirMenu` lays the drawer over its parent, owns the menu it is given and destroys it on
 * closing.
 */
#include "app/menu_lateral.h"

#include "shared/app_button.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Kovalu::App {
namespace {

using namespace Theme::Couleurs;

QLabel *texte(const QString &contenu, QFont police, QRgb couleur, QWidget *parent)
{
    auto *label = new QLabel(contenu, parent);
    label->setFont(police);
    auto palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(couleur));
    label->setPalette(palette);
    return label;
}

// Takes the first letter of the first two words: "awa marie diop" gives "AM" and "awa" gives "A".
// Skipping empty parts makes `front()` valid with repeated spaces, and a blank name gives "?".
QString initiales(const QString &nom)
{
    QString resultat;
    for (const auto &mot : nom.split(u' ', Qt::SkipEmptyParts)) {
        resultat += mot.front().toUpper();
        if (resultat.size() == 2)
            break;
    }
    return resultat.isEmpty() ? QStringLiteral("?") : resultat;
}

// One row of the drawer: icon, label and chevron; the active one in green on pale green.
class Ligne : public QAbstractButton {
public:
    Ligne(const EntreeMenu &entree, bool active, QWidget *parent)
        : QAbstractButton(parent), _icone(entree.icone), _active(active)
    {
        setText(entree.libelle);
        setAccessibleName(entree.libelle);
        setFixedHeight(48);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The active colour wins over the hover colour, so the current row looks the same under
        // the mouse.
        if (_active)
            p.fillRect(rect(), QColor::fromRgba(vertPale));
        else if (underMouse())
            p.fillRect(rect(), QColor::fromRgba(survol));
        const QColor couleur = QColor::fromRgba(_active ? vert : encre);
        p.setPen(_active ? couleur : QColor::fromRgba(encreDouce));
        p.setFont(Theme::iconFont(22, _active));
        p.drawText(QRect(14, 0, 24, height()), Qt::AlignCenter, QString(QChar(_icone)));
        p.setPen(couleur);
        p.setFont(Theme::textFontPx(15, _active ? 600 : 400));
        // The font must be set before this line, since the elision measures with the painter's
        // current one. In a row 300 wide, the label runs from 48 to 268 and the chevron's box
        // starts at 268, so a long label is cut before it reaches the chevron.
        p.drawText(QRect(48, 0, width() - 80, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(text(), Qt::ElideRight, width() - 80));
        p.setPen(QColor::fromRgba(encreEteinte));
        p.setFont(Theme::iconFont(20));
        p.drawText(QRect(width() - 32, 0, 24, height()), Qt::AlignCenter, QString(QChar(Shared::Icones::chevron)));
    }

private:
    char16_t _icone;
    bool _active;
};

class Groupe : public QWidget {
public:
    explicit Groupe(QWidget *parent) : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 4, 0, 4);
        layout->setSpacing(0);
    }
    void ajouter(QWidget *ligne) { layout()->addWidget(ligne); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(rect(), 14, 14);
        p.setPen(QPen(QColor::fromRgba(separateur), 1));
        // Starts at 1 so that no line is drawn above the first row. With a top margin of 4 and
        // rows of 48, the lines fall at 52, 100 and so on, starting at 48 across to align with the
        // labels. Rows are painted after their parent, so an active or hovered row covers the line
        // at its own top.
        for (int i = 1; i < layout()->count(); ++i) {
            const int y = layout()->itemAt(i)->geometry().top();
            p.drawLine(48, y, width(), y);
        }
    }
};

} // namespace

// Without a user the role reads "Vendeur", as it does for anyone who is not an owner. A missing or
// empty shop name leaves out the separator as well.
QString libelleRole(const std::optional<Models::SessionUser> &utilisateur, const std::optional<QString> &nomBoutique)
{
    QString role = utilisateur && utilisateur->isOwner() ? QStringLiteral("Patron") : QStringLiteral("Vendeur");
    if (nomBoutique && !nomBoutique->isEmpty())
        role += QStringLiteral(" · ") + *nomBoutique;
    return role;
}

MenuLateral::MenuLateral(const ContenuMenu &contenu, bool compact, std::function<void(const EntreeMenu &)> surChoix,
                         ActionsCompte actions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MenuLateral"));
    const auto sections = sectionsMenu(contenu.contexte);
    // The compact form stops at the `return` below: it shows neither the identity nor the footer,
    // and so makes no use of `actions`, the shop's name or the version.
    if (compact) {
        auto *grille = new QGridLayout(this);
        grille->setContentsMargins(12, 12, 12, 12);
        grille->setHorizontalSpacing(20);
        grille->setVerticalSpacing(12);
        int colonne = 0;
        int rang = 0;
        for (const auto &section : sections) {
            auto *bloc = new QWidget(this);
            bloc->setFixedWidth(200);
            auto *liste = new QVBoxLayout(bloc);
            liste->setContentsMargins(0, 0, 0, 0);
            liste->setSpacing(0);
            liste->addWidget(texte(section.titre, Theme::textFontPx(12, 700), encreLegere, bloc));
            for (const auto &entree : section.entrees) {
                const bool active = entreeActive(entree, contenu.emplacement);
                auto *lien = new QPushButton(entree.libelle, bloc);
                lien->setFlat(true);
                lien->setFixedHeight(36);
                lien->setCursor(Qt::PointingHandCursor);
                lien->setFont(Theme::textFontPx(14, active ? 600 : 400));
                lien->setStyleSheet(QStringLiteral("QPushButton{text-align:left;border:none;padding:0;color:%1}")
                                        .arg(QColor::fromRgba(active ? vert : encre).name()));
                // `sections` is local to the constructor, so the closure keeps its own copy of the
                // entry and of `surChoix`.
                connect(lien, &QPushButton::clicked, this, [surChoix, entree] { surChoix(entree); });
                liste->addWidget(lien);
            }
            liste->addStretch();
            grille->addWidget(bloc, rang, colonne, Qt::AlignTop);
            // Three blocks to a row: a fourth section goes to row 1, column 0.
            if (++colonne == 3) {
                colonne = 0;
                ++rang;
            }
        }
        return;
    }

    setAutoFillBackground(true);
    auto palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(fondPage));
    setPalette(palette);
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    auto *defilement = new QScrollArea(this);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto *liste = new QWidget(defilement);
    liste->setAutoFillBackground(false);
    auto *colonne = new QVBoxLayout(liste);
    colonne->setContentsMargins(16, 16, 16, 16);
    colonne->setSpacing(8);
    colonne->addWidget(texte(QStringLiteral("Plus"), Theme::textFontPx(28, 700), encre, liste));

    const auto &utilisateur = contenu.contexte.utilisateur;
    // Without a user the name is empty, which gives "?" in the avatar and "Mon compte" beside it.
    const QString nom = utilisateur ? utilisateur->nom : QString();
    auto *entete = new QWidget(liste);
    auto *ligneEntete = new QHBoxLayout(entete);
    ligneEntete->setContentsMargins(0, 8, 0, 8);
    auto *avatar = texte(initiales(nom), Theme::textFontPx(16, 700), blanc, entete);
    avatar->setFixedSize(44, 44);
    avatar->setAlignment(Qt::AlignCenter);
    // The radius is half the fixed side of 44, which makes the square a circle.
    avatar->setStyleSheet(QStringLiteral("background:%1;border-radius:22px;").arg(QColor::fromRgba(vert).name()));
    ligneEntete->addWidget(avatar);
    auto *identite = new QVBoxLayout;
    auto *nomLabel = texte(nom.isEmpty() ? QStringLiteral("Mon compte") : nom, Theme::textFontPx(16, 600), encre, entete);
    identite->addWidget(nomLabel);
    identite->addWidget(texte(libelleRole(utilisateur, contenu.nomBoutique), Theme::textFontPx(13), encreLegere, entete));
    ligneEntete->addLayout(identite, 1);
    colonne->addWidget(entete);

    for (const auto &section : sections) {
        colonne->addWidget(texte(section.titre, Theme::textFontPx(13, 700), encreLegere, liste));
        auto *groupe = new Groupe(liste);
        for (const auto &entree : section.entrees) {
            auto *ligne = new Ligne(entree, entreeActive(entree, contenu.emplacement), groupe);
            connect(ligne, &QAbstractButton::clicked, this, [surChoix, entree] { surChoix(entree); });
            groupe->ajouter(ligne);
        }
        colonne->addWidget(groupe);
    }
    colonne->addStretch();
    // Comes after the layout has been filled, because a scroll area needs the widget's layout in
    // place when it receives it.
    defilement->setWidget(liste);
    // The stretch gives the list all the spare height. The footer is added to `racine` and not to
    // the list, so it stays in view while the entries scroll.
    racine->addWidget(defilement, 1);

    auto *bas = new QWidget(this);
    bas->setStyleSheet(QStringLiteral("border-top:1px solid %1;").arg(QColor::fromRgba(bordure).name()));
    auto *basLayout = new QVBoxLayout(bas);
    basLayout->setContentsMargins(16, 12, 16, 12);
    auto *boutons = new QHBoxLayout;
    auto *verrouiller = new Shared::AppButton(QStringLiteral("Verrouiller"), actions.verrouiller,
                                              Shared::AppButtonVariant::outlined, bas);
    // Gives screen readers the full action, where the visible label is shortened to fit half the
    // width.
    verrouiller->setAccessibleName(QStringLiteral("Verrouiller la caisse"));
    auto *aide = new Shared::AppButton(QStringLiteral("Aide"), actions.aide, Shared::AppButtonVariant::outlined, bas);
    for (auto *bouton : {verrouiller, aide}) {
        bouton->setFixedHeight(48);
        boutons->addWidget(bouton, 1);
    }
    basLayout->addLayout(boutons);
    auto *ligneBas = new QHBoxLayout;
    auto *sortir = new Shared::AppButton(QStringLiteral("Se déconnecter"), actions.deconnecter,
                                         Shared::AppButtonVariant::texte, bas);
    sortir->setStyleSheet(QStringLiteral("color:%1;").arg(QColor::fromRgba(erreur).name()));
    ligneBas->addWidget(sortir);
    ligneBas->addStretch();
    if (!contenu.version.isEmpty())
        ligneBas->addWidget(texte(QStringLiteral("Kovalu ") + contenu.version, Theme::textFontPx(12), encreLegere, bas));
    basLayout->addLayout(ligneBas);
    racine->addWidget(bas);
}

// Stays hidden until `ouvrir`, and needs a parent by then, because its size is taken from it.
TiroirMenu::TiroirMenu(QWidget *parent) : QWidget(parent)
{
    hide();
}

// Takes ownership of `menu`, which must be a new one: the menu already held is deleted first.
void TiroirMenu::ouvrir(MenuLateral *menu)
{
    delete _menu;
    _menu = menu;
    menu->setParent(this);
    setGeometry(parentWidget()->rect());
    // Called directly because Qt sends no resize event at once to a hidden widget, nor one when
    // the size is unchanged, and the new menu needs its place in both cases. The handler ignores
    // its argument, so null will do.
    resizeEvent(nullptr);
    // Needed because `setParent` hides the widget it moves.
    menu->show();
    show();
    raise();
}

void TiroirMenu::fermer()
{
    hide();
    if (_menu) {
        // Deferred, so that closing from a row's click handler does not destroy the row while its
        // signal is still being delivered. Clearing the pointer makes a second call do no more
        // than hide.
        _menu->deleteLater();
        _menu = nullptr;
    }
}

void TiroirMenu::mousePressEvent(QMouseEvent *event)
{
    // A press that the menu's own widgets leave unhandled also travels up to here, so the position
    // is checked and only a press on the veil closes the drawer.
    if (!_menu || !_menu->geometry().contains(event->position().toPoint()))
        fermer();
}

void TiroirMenu::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(voile));
}

void TiroirMenu::resizeEvent(QResizeEvent *)
{
    // Keeps at least 56 pixels of veil free to press, up to a menu width of 360: a window 360 wide
    // gives 304, and from 416 on the menu stays at 360.
    if (_menu)
        _menu->setGeometry(0, 0, std::min(width() - 56, 360), height());
}

} // namespace Kovalu::App

#include "moc_menu_lateral.cpp"
