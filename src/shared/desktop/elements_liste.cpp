#include "shared/desktop/elements_liste.h"

#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kovalu::Shared::Desktop {

namespace {
using namespace Theme::Couleurs;
constexpr int kAppuiLongMs = 500;

bool activation(QKeyEvent *event)
{
    return event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}
} // namespace

Etiquette::Etiquette(const QString &texte, const QColor &couleurTexte, const QColor &fond, QWidget *parent)
    : QWidget(parent), _texte(texte), _couleurTexte(couleurTexte), _fond(fond)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize Etiquette::sizeHint() const
{
    const QFontMetrics m(Theme::textFontPx(12.5, QFont::DemiBold));
    return {m.horizontalAdvance(_texte) + 12, m.height() + 4};
}

void Etiquette::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_fond);
    p.drawRoundedRect(rect(), 4, 4);
    p.setFont(Theme::textFontPx(12.5, QFont::DemiBold));
    p.setPen(_couleurTexte);
    p.drawText(rect(), Qt::AlignCenter, QFontMetrics(p.font()).elidedText(_texte, Qt::ElideRight, width() - 8));
}

SelecteurVue::SelecteurVue(TypeVue vue, QWidget *parent) : QWidget(parent), _vue(vue)
{
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(4);
    auto bouton = [this](char16_t icone, const QString &bulle, TypeVue genre) {
        auto *b = new QToolButton;
        b->setText(QString(QChar(icone)));
        b->setToolTip(bulle);
        b->setFixedSize(36, 36);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QToolButton::clicked, this, [this, genre] {
            setVue(genre);
            emit change(genre);
        });
        return b;
    };
    _liste = bouton(Shared::Icones::liste, QStringLiteral("Liste"), TypeVue::liste);
    _cartes = bouton(Shared::Icones::grille, QStringLiteral("Cartes"), TypeVue::cartes);
    ligne->addWidget(_liste);
    ligne->addWidget(_cartes);
    maj();
}

QToolButton *SelecteurVue::bouton(TypeVue vue) const
{
    return vue == TypeVue::liste ? _liste : _cartes;
}

void SelecteurVue::setVue(TypeVue vue)
{
    _vue = vue;
    maj();
}

void SelecteurVue::maj()
{
    for (TypeVue genre : {TypeVue::liste, TypeVue::cartes}) {
        QToolButton *b = bouton(genre);
        const bool actif = genre == _vue;
        b->setFont(Theme::iconFont(20, actif));
        b->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 8px; color: %1; background: %2; }")
                             .arg(QColor::fromRgba(actif ? vert : encreDouce).name(),
                                  actif ? QColor::fromRgba(vertPale).name() : QStringLiteral("transparent")));
    }
}

CaseChoix::CaseChoix(std::optional<bool> valeur, QWidget *parent) : QWidget(parent), _valeur(valeur)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(20, 20);
}

void CaseChoix::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF boite = QRectF(rect()).adjusted(2, 2, -2, -2);
    const bool coche = _valeur.value_or(false);
    p.setPen(coche ? Qt::NoPen : QPen(QColor::fromRgba(encreLegere), 1.5));
    p.setBrush(coche ? QColor::fromRgba(vert) : QColor(Qt::white));
    p.drawRoundedRect(boite, 3, 3);
    if (coche) {
        p.setFont(Theme::iconFont(14));
        p.setPen(Qt::white);
        p.drawText(boite, Qt::AlignCenter, QString(QChar(Shared::Icones::coche)));
    }
}

CarteKanban::CarteKanban(Options options, QWidget *parent) : QWidget(parent), _options(std::move(options))
{
    setFocusPolicy(_options.onTap ? Qt::StrongFocus : Qt::NoFocus);
    if (_options.onTap)
        setCursor(Qt::PointingHandCursor);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(12, 10, 12, 10);
    colonne->setSpacing(6);
    auto *haut = new QHBoxLayout;
    haut->setSpacing(8);
    if (_options.coche.has_value())
        haut->addWidget(new CaseChoix(_options.coche), 0, Qt::AlignTop);
    auto *titre = new QLabel(_options.titre);
    titre->setFont(Theme::textFontPx(14, QFont::Bold));
    titre->setWordWrap(true);
    titre->setMaximumHeight(titre->fontMetrics().lineSpacing() * 2 + 2);
    titre->setAttribute(Qt::WA_TransparentForMouseEvents);
    haut->addWidget(titre, 1, Qt::AlignTop);
    if (_options.vignette)
        haut->addWidget(_options.vignette, 0, Qt::AlignTop);
    colonne->addLayout(haut);
    for (QWidget *l : _options.lignes)
        colonne->addWidget(l);
    colonne->addStretch();
    if (_options.pied)
        colonne->addWidget(_options.pied);
}

void CarteKanban::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool coche = _options.coche.value_or(false);
    p.setPen(coche ? QPen(QColor::fromRgba(vert), 2) : QPen(QColor::fromRgba(bordure), 1));
    p.setBrush(_survol && _options.onTap ? QColor::fromRgba(grisClair) : QColor(Qt::white));
    const qreal d = coche ? 1 : 0.5;
    p.drawRoundedRect(QRectF(rect()).adjusted(d, d, -d, -d), 8, 8);
}

void CarteKanban::mousePressEvent(QMouseEvent *)
{
    _debutAppui = QDateTime::currentMSecsSinceEpoch();
}

void CarteKanban::mouseReleaseEvent(QMouseEvent *event)
{
    if (!rect().contains(event->position().toPoint()))
        return;
    const bool long_ = QDateTime::currentMSecsSinceEpoch() - _debutAppui >= kAppuiLongMs;
    if (long_ && _options.onLongPress)
        _options.onLongPress();
    else if (_options.onTap)
        _options.onTap();
}

void CarteKanban::keyPressEvent(QKeyEvent *event)
{
    if (activation(event) && _options.onTap)
        _options.onTap();
    else
        QWidget::keyPressEvent(event);
}

void CarteKanban::enterEvent(QEnterEvent *)
{
    _survol = true;
    update();
}

void CarteKanban::leaveEvent(QEvent *)
{
    _survol = false;
    update();
}

EnTeteGroupe::EnTeteGroupe(const QString &titre, int nombre, bool ouvert, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _titre(titre), _nombre(nombre), _ouvert(ouvert), _onTap(std::move(onTap))
{
    setFixedHeight(48);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void EnTeteGroupe::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(grisClair));
    p.setFont(Theme::iconFont(24));
    p.setPen(QColor::fromRgba(encreDouce));
    p.drawText(QRect(0, 0, 40, height()), Qt::AlignCenter, QString(QChar(_ouvert ? Shared::Icones::deroulant : Shared::Icones::flecheDroite)));
    const QFont titre = Theme::textFontPx(14, QFont::DemiBold);
    const QFontMetrics m(titre);
    const QString compte = QStringLiteral("(%1)").arg(_nombre);
    const int largeurCompte = QFontMetrics(Theme::textFontPx(12.5)).horizontalAdvance(compte) + 8;
    const QString t = m.elidedText(_titre, Qt::ElideRight, width() - 40 - largeurCompte - 16);
    p.setFont(titre);
    p.setPen(QColor::fromRgba(encre));
    p.drawText(QRect(40, 0, m.horizontalAdvance(t) + 1, height()), Qt::AlignVCenter, t);
    p.setFont(Theme::textFontPx(12.5));
    p.setPen(QColor::fromRgba(encreDouce));
    p.drawText(QRect(40 + m.horizontalAdvance(t) + 6, 0, largeurCompte, height()), Qt::AlignVCenter, compte);
}

void EnTeteGroupe::mouseReleaseEvent(QMouseEvent *)
{
    if (_onTap)
        _onTap();
}

void EnTeteGroupe::keyPressEvent(QKeyEvent *event)
{
    if (activation(event) && _onTap)
        _onTap();
    else
        QWidget::keyPressEvent(event);
}

FeuilleListe::FeuilleListe(QList<QWidget *> enfants, qreal retrait, QWidget *parent)
    : QWidget(parent), _enfants(std::move(enfants)), _retrait(retrait)
{
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 1);
    colonne->setSpacing(1);
    for (QWidget *e : _enfants)
        colonne->addWidget(e);
}

void FeuilleListe::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor::fromRgba(separateur));
    for (int i = 0; i + 1 < _enfants.size(); ++i) {
        const int y = _enfants.at(i)->geometry().bottom() + 1;
        p.drawLine(QPointF(_retrait, y + 0.5), QPointF(width(), y + 0.5));
    }
    p.setPen(QColor::fromRgba(bordure));
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

} // namespace Kovalu::Shared::Desktop

#include "moc_elements_liste.cpp"
