/*
 * Builds a page as a compact bar above one scroll area holding the header and the body, and fades
 * the bar's title in as the page scrolls. The scroll bar's value goes through suivre, which turns
 * it into a progress from 0 to 1, and majBarre then applies that progress to the title, its
 * opacity and the bottom line. The desktop tracker also calls majBarre, so a change of window kind
 * shows or hides the bar without touching the progress.
 */
#include "shared/desktop/ecran_grand_titre.h"

#include "shared/desktop/fenetre_bureau.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Kovalu::Shared::Desktop {

namespace {

using namespace Theme::Couleurs;

// The compact bar: draws its bottom line only once the large title has gone.
class BarreCompacte : public QWidget {
public:
    // Setting this does not repaint by itself; majBarre calls update() after changing it.
    bool ligne = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgba(fondPage));
        if (ligne) {
            p.setPen(QColor::fromRgba(bordure));
            // The half pixel puts the line on the centre of the last pixel row: at a height of 44
            // it runs at 43.5.
            p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
        }
    }
};

} // namespace

GrandTitre::GrandTitre(const QString &titre, QWidget *pilule, QWidget *parent) : QWidget(parent)
{
    setObjectName("GrandTitre");
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 0, 16, 8);
    colonne->setSpacing(12);
    auto *libelle = new QLabel(titre);
    QFont f = Theme::textFontPx(32, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.9);
    libelle->setFont(f);
    libelle->setMinimumHeight(int(32 * 1.15));
    // Ignored across, so a long title cannot impose its width on the page.
    libelle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    libelle->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(encre).name()));
    colonne->addWidget(libelle);
    if (pilule)
        colonne->addWidget(pilule);
}

EcranGrandTitre::EcranGrandTitre(Options options, QWidget *parent) : QWidget(parent), _options(std::move(options))
{
    setObjectName("EcranGrandTitre");
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    auto *barre = new BarreCompacte;
    _barre = barre;
    _barre->setFixedHeight(44);
    auto *ligne = new QHBoxLayout(_barre);
    ligne->setContentsMargins(16, 0, 4, 0);
    if (_options.navigation) {
        ligne->setContentsMargins(4, 0, 4, 0);
        ligne->addWidget(boutonRetour(*_options.navigation, _barre));
    }
    _titreBarre = new QLabel;
    _titreBarre->setFont(Theme::textFontPx(17, QFont::DemiBold));
    _titreBarre->setAlignment(Qt::AlignCenter);
    // majBarre casts this effect back from the label, so it must be in place before the first call
    // and stay of this type.
    auto *effet = new QGraphicsOpacityEffect(_titreBarre);
    effet->setOpacity(0);
    _titreBarre->setGraphicsEffect(effet);
    ligne->addWidget(_titreBarre, 1);
    for (QWidget *w : _options.actions)
        ligne->addWidget(w);
    colonne->addWidget(_barre);

    _defile = new QScrollArea;
    _defile->setWidgetResizable(true);
    _defile->setFrameShape(QFrame::NoFrame);
    auto *contenu = new QWidget;
    auto *pile = new QVBoxLayout(contenu);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(0);
    if (_options.enTete)
        pile->addWidget(_options.enTete);
    if (_options.corps)
        pile->addWidget(_options.corps, 1);
    _defile->setWidget(contenu);
    colonne->addWidget(_defile, 1);
    // Only the page's own scroll drives the bar; a list scrolling inside the body does not.
    connect(_defile->verticalScrollBar(), &QScrollBar::valueChanged, this, &EcranGrandTitre::suivre);

    _suivi = new SuiviBureau(this);
    connect(_suivi, &SuiviBureau::change, this, [this] { majBarre(); });
    majBarre();
}

qreal EcranGrandTitre::progressionPour(qreal decalage)
{
    // 36 gives 0, 44 gives 0.5 and 52 gives 1; the clamp holds anything before or after at the
    // ends.
    return std::clamp((decalage - 36) / 16, 0.0, 1.0);
}

bool EcranGrandTitre::barreVisible() const
{
    // isHidden() tells whether the bar itself was hidden, so the answer is right even before the
    // window is on screen, when isVisible() would still be false.
    return !_barre->isHidden();
}

void EcranGrandTitre::suivre(int decalage)
{
    const qreal p = progressionPour(decalage);
    // Past either end the clamp gives exactly 0 or 1, so the exact comparison spares a repaint for
    // each further scroll step there.
    if (p == _progression)
        return;
    _progression = p;
    majBarre();
}

void EcranGrandTitre::majBarre()
{
    _barre->setVisible(!estBureau(this));
    _titreBarre->setText(_progression > 0 ? _options.titre : QString());
    static_cast<QGraphicsOpacityEffect *>(_titreBarre->graphicsEffect())->setOpacity(_progression);
    static_cast<BarreCompacte *>(_barre)->ligne = _progression >= 1;
    _barre->update();
}

} // namespace Kovalu::Shared::Desktop

#include "moc_ecran_grand_titre.cpp"
