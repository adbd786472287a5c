/*
 * Builds the trade cards and the feature switches of the activity screens. A card takes its icon
 * colour and tick from selectionnee once, when built, so showing another choice means building new
 * cards; a click only runs the caller's action. The list makes one row for each feature the trade
 * proposes and reports a flipped switch through its callback. Neither widget saves anything: the
 * choice stays with the caller, who passes it in at the next build.
 */
#include "features/settings/activite/elements_activite.h"

#include "shared/icone.h"
#include "shared/theme/typography.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Kovalu::Settings {

using Models::Activite::Fonction;
using Models::Activite::Metier;

namespace {

// A value outside the four cases falls through to the shop icon, so a trade added later shows that
// icon until it has its own case.
char16_t iconeMetier(Metier metier)
{
    switch (metier) {
    case Metier::boutique:
        return Shared::Icones::boutique;
    case Metier::restaurant:
        return Shared::Icones::couverts;
    case Metier::depot:
        return Shared::Icones::livraison;
    case Metier::entrepot:
        return Shared::Icones::magasin;
    }
    return Shared::Icones::boutique;
}

// A checkbox drawn as a switch: a track, green when on, and its knob.
class Interrupteur : public QCheckBox {
public:
    explicit Interrupteur(QWidget *parent) : QCheckBox(parent) { setCursor(Qt::PointingHandCursor); }
    // The hint leaves room for the focus ring: the 40 by 22 track sits 2 pixels in from the sides,
    // and the ring widens it by those 2 pixels to the full 44 by 26.
    QSize sizeHint() const override { return {44, 26}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // QCheckBox takes clicks only where the style places its indicator and label; this switch
    // draws neither, so its whole rectangle answers.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled())
            p.setOpacity(0.5);
        const QRectF piste(2, (height() - 22) / 2.0, 40, 22);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(isChecked() ? Theme::Couleurs::vert : Theme::Couleurs::interrupteurEteint));
        p.drawRoundedRect(piste, 11, 11);
        p.setBrush(Qt::white);
        // The knob's centre stays 11 pixels, half the track's height, from the end it rests at: x
        // = 2 + 11 = 13 when off, 42 - 11 = 31 when on. A radius of 9 leaves a 2 pixel rim of
        // track.
        p.drawEllipse(QPointF(isChecked() ? piste.right() - 11 : piste.left() + 11, piste.center().y()), 9, 9);
        if (hasFocus()) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor::fromRgba(Theme::Couleurs::vertVif), 1, Qt::DashLine));
            p.drawRoundedRect(piste.adjusted(-2, -2, 2, 2), 13, 13);
        }
    }
};

} // namespace

// The checked state drives what paintEvent draws, while the icon colours and the tick are settled
// here; a later setChecked would change only the frame and background. With an empty action the
// card takes no keyboard focus and its clicks do nothing.
CarteMetier::CarteMetier(Metier metier, bool selectionnee, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent), _action(std::move(action))
{
    setObjectName(QStringLiteral("carteMetier_") + metier.code());
    setCheckable(true);
    setChecked(selectionnee);
    setText(metier.phrase());
    setAccessibleName(metier.phrase());
    setAccessibleDescription(metier.exemples());
    setFocusPolicy(_action ? Qt::StrongFocus : Qt::NoFocus);
    if (_action)
        setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(16, 14, 16, 14);
    ligne->setSpacing(14);
    const QColor couleurIcone = QColor::fromRgba(selectionnee ? Theme::Couleurs::vert : Theme::Couleurs::encreLegere);
    auto *icone = new Shared::Icone(iconeMetier(metier), 28, couleurIcone, selectionnee, this);
    // Presses on the icon have to reach the card beneath it, which is the button.
    icone->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The palette colour gives way to the page's style sheet: the icon says its own.
    icone->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(couleurIcone.name()));
    ligne->addWidget(icone, 0, Qt::AlignVCenter);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    auto *phrase = Theme::paragraphe(metier.phrase(), this, 15, Theme::Couleurs::encre, QFont::Bold);
    phrase->setObjectName(QStringLiteral("phrase"));
    textes->addWidget(phrase);
    auto *exemples = Theme::paragraphe(metier.exemples(), this, 13, Theme::Couleurs::encreDouce);
    exemples->setObjectName(QStringLiteral("exemples"));
    textes->addWidget(exemples);
    ligne->addLayout(textes, 1);
    if (selectionnee) {
        auto *coche = new Shared::Icone(Shared::Icones::cocheCercle, 24, QColor::fromRgba(Theme::Couleurs::vert), true, this);
        coche->setObjectName(QStringLiteral("coche"));
        coche->setAttribute(Qt::WA_TransparentForMouseEvents);
        coche->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QColor::fromRgba(Theme::Couleurs::vert).name()));
        ligne->addWidget(coche, 0, Qt::AlignVCenter);
    }
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (_action)
            _action();
    });
}

QSize CarteMetier::sizeHint() const
{
    return layout()->sizeHint();
}

void CarteMetier::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool choisie = isChecked();
    const qreal trait = choisie ? 2 : 1;
    // A pen is centred on its path, so the frame moves in by half the stroke to keep the line
    // inside the widget: 1 pixel for the selected card's stroke of 2, half a pixel for a stroke of
    // 1.
    const QRectF cadre = QRectF(rect()).adjusted(trait / 2, trait / 2, -trait / 2, -trait / 2);
    QPainterPath chemin;
    chemin.addRoundedRect(cadre, 14, 14);
    p.fillPath(chemin, QColor::fromRgba(choisie ? Theme::Couleurs::vertPale : Theme::Couleurs::blanc));
    p.setPen(QPen(QColor::fromRgba(choisie ? Theme::Couleurs::vert : Theme::Couleurs::bordure), trait));
    p.drawPath(chemin);
    if (hasFocus()) {
        p.setPen(QPen(QColor::fromRgba(Theme::Couleurs::vertVif), 1, Qt::DashLine));
        p.drawRoundedRect(cadre.adjusted(3, 3, -3, -3), 11, 11);
    }
}

// The added sentence brings its own leading full stop, so the description is joined as a text
// without one.
QString sousTitreFonction(Fonction fonction, bool active, bool utilisee)
{
    return utilisee && !active ? fonction.description() + QStringLiteral(". Vos données restent gardées.") : fonction.description();
}

// The rows come from the trade, not from fonctions: a feature that is on but that the trade does
// not propose gets no switch here.
ListeFonctions::ListeFonctions(Metier metier, const QList<Fonction> &fonctions, const QList<Fonction> &utilisees,
                               Changement changement, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("listeFonctions"));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    for (const Fonction fonction : Models::Activite::fonctionsProposees(metier)) {
        const bool active = fonctions.contains(fonction);
        auto *rangee = new QWidget(this);
        rangee->setObjectName(QStringLiteral("fonction_") + fonction.cle());
        auto *ligne = new QHBoxLayout(rangee);
        ligne->setContentsMargins(0, 10, 0, 10);
        ligne->setSpacing(12);
        auto *textes = new QVBoxLayout;
        textes->setSpacing(2);
        auto *titre = Theme::paragraphe(fonction.libelle(), rangee, 14, Theme::Couleurs::encre, QFont::DemiBold);
        titre->setObjectName(QStringLiteral("titre"));
        textes->addWidget(titre);
        auto *sousTitre = Theme::paragraphe(sousTitreFonction(fonction, active, utilisees.contains(fonction)), rangee, 12,
                                Theme::Couleurs::encreDouce);
        sousTitre->setObjectName(QStringLiteral("sousTitre"));
        textes->addWidget(sousTitre);
        ligne->addLayout(textes, 1);
        auto *interrupteur = new Interrupteur(rangee);
        interrupteur->setObjectName(QStringLiteral("interrupteur"));
        interrupteur->setAccessibleName(fonction.libelle());
        // Set before the signal is connected, so the starting state is not reported as a change.
        interrupteur->setChecked(active);
        interrupteur->setEnabled(bool(changement));
        if (changement) {
            const bool utilisee = utilisees.contains(fonction);
            // The callback and the utilisee flag are captured by value because the constructor's
            // arguments are gone when a switch flips. The subtitle is updated first, so the row is
            // already right when the caller's code runs.
            connect(interrupteur, &QCheckBox::toggled, this, [changement, fonction, sousTitre, utilisee](bool on) {
                sousTitre->setText(sousTitreFonction(fonction, on, utilisee));
                changement(fonction, on);
            });
        }
        ligne->addWidget(interrupteur, 0, Qt::AlignVCenter);
        colonne->addWidget(rangee);
    }
}

} // namespace Kovalu::Settings

#include "moc_elements_activite.cpp"
