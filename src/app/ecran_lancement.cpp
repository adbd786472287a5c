/*
 * Draws the launch screen and reports, once, that it has been seen. The constructor centres the
 * logo and the wordmark; the first `paintEvent` then queues `terminer()` for the next turn of the
 * event loop, and that calls `_fin`.
 */
#include "app/ecran_lancement.h"

#include "framework/ui/next_turn.h"
#include "shared/theme/fonts.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

namespace Kovalu::App {

EcranLancement::EcranLancement(std::function<void()> fin, QWidget *parent)
    : QWidget(parent)
    , _fin(std::move(fin))
{
    setObjectName(QStringLiteral("ecran-lancement"));
    auto *colonne = new QVBoxLayout(this);
    colonne->setSpacing(0);

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    // The image is scaled in physical pixels and then tagged with the ratio, which keeps it sharp:
    // at a ratio of 2 it fits a box of 224 pixels and still takes up 112 logical ones.
    const qreal ratio = devicePixelRatioF();
    QPixmap image(QString::fromLatin1(kLogo));
    image = image.scaled(QSize(kTailleLogo, kTailleLogo) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    logo->setPixmap(image);
    logo->setFixedSize(kTailleLogo, kTailleLogo);
    logo->setAlignment(Qt::AlignCenter);
    logo->setAccessibleName(QString()); // decoration only

    auto *marque = new QLabel(this);
    marque->setObjectName(QStringLiteral("marque"));
    QFont police = Theme::textFont(30, QFont::Bold);
    // Replaces the size set by `textFont`, so that the wordmark is 30 pixels high whatever the
    // screen's point scale.
    police.setPixelSize(30);
    police.setLetterSpacing(QFont::AbsoluteSpacing, -0.8);
    marque->setFont(police);
    marque->setTextFormat(Qt::RichText);
    marque->setText(QStringLiteral("<span style=\"color:#2B1A0B; line-height:115%\"><span style=\"color:#1B6B2F\">Kova</span>"
                                   "<span style=\"color:#F5A623\">lu</span></span>"));
    marque->setAlignment(Qt::AlignCenter);

    colonne->addStretch();
    colonne->addWidget(logo, 0, Qt::AlignHCenter);
    colonne->addSpacing(16);
    colonne->addWidget(marque, 0, Qt::AlignHCenter);
    colonne->addStretch();
}

void EcranLancement::paintEvent(QPaintEvent *event)
{
    QPainter(this).fillRect(rect(), Qt::white);
    QWidget::paintEvent(event);
    if (_premiereImage)
        return;
    _premiereImage = true;
    // After this frame has reached the screen, not while it is being drawn.
    Ui::onNextTurn(this, [this] { terminer(); });
}

void EcranLancement::terminer()
{
    if (_termine)
        return;
    // Set before the call, so that `_fin` cannot run twice even if it leads back here.
    _termine = true;
    if (_fin)
        _fin();
}

} // namespace Kovalu::App

#include "moc_ecran_lancement.cpp"
