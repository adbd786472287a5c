/*
 * Draws one tinted banner per announcement and rebuilds them all whenever the provider changes.
 * Closing a banner goes through the notifier, whose new state comes back as a refresh; no banner
 * removes itself. The widget hides when it has nothing to show.
 */
#include "features/annonces/bandeaux_annonces.h"

#include "core/liens_externes.h"
#include "features/annonces/annonces_provider.h"
#include "framework/async/task.h"
#include "shared/app_button.h"
#include "shared/icone.h"
#include "shared/theme/fonts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kovalu::Annonces {
namespace {

// The colours and the icon font character that one banner's parts share, so that they match.
struct Teinte {
    QColor fond;
    QColor bord;
    QColor texte;
    char16_t icone;
};

Teinte teinte(bool alerte)
{
    if (alerte)
        return {QColor(0xFF, 0xF3, 0xDC), QColor(0xF5, 0xA6, 0x23), QColor(0x3D, 0x1F, 0x00), Shared::Icones::annonce};
    return {QColor(0xE3, 0xF1, 0xE5), QColor(0x1B, 0x6B, 0x2F), QColor(0x0A, 0x33, 0x16), Shared::Icones::info};
}

QLabel *texte(const QString &contenu, const QFont &police, const QColor &couleur, QWidget *parent)
{
    auto *label = new QLabel(contenu, parent);
    label->setFont(police);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;border:none;").arg(couleur.name()));
    return label;
}

QFrame *bandeau(State::ProviderContainer &container, const Annonce &annonce, QWidget *parent)
{
    const auto t = teinte(annonce.alerte);
    auto *cadre = new QFrame(parent);
    // The name is also the style sheet's selector. QLabel derives from QFrame, so a rule on QFrame
    // alone would draw the border and background around each text too.
    cadre->setObjectName(QStringLiteral("annonce-") + annonce.id);
    cadre->setProperty("alerte", annonce.alerte);
    cadre->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border:1px solid %3;border-radius:16px;}")
                             .arg(cadre->objectName(), t.fond.name(), t.bord.name()));
    auto *colonne = new QVBoxLayout(cadre);
    colonne->setContentsMargins(16, 16, 16, 16);
    colonne->setSpacing(4);

    auto *ligne = new QHBoxLayout;
    ligne->setSpacing(8);
    ligne->addWidget(new Shared::Icone(t.icone, 24, t.texte, true, cadre));
    ligne->addWidget(texte(annonce.titre, Theme::textFontPx(16, 700), t.texte, cadre), 1);
    auto *fermer = new QToolButton(cadre);
    fermer->setObjectName(QStringLiteral("fermer"));
    fermer->setFont(Theme::iconFont(22));
    fermer->setText(QString(QChar(Shared::Icones::fermer)));
    fermer->setToolTip(QStringLiteral("Fermer"));
    fermer->setAccessibleName(QStringLiteral("Fermer"));
    fermer->setAutoRaise(true);
    fermer->setCursor(Qt::PointingHandCursor);
    fermer->setStyleSheet(QStringLiteral("QToolButton{color:%1;background:transparent;border:none;}").arg(t.texte.name()));
    // The id is copied because the announcement does not outlive this call, while the container is
    // held by reference and must outlive the banner.
    QObject::connect(fermer, &QToolButton::clicked, cadre, [&container, id = annonce.id] {
        // The application is the context, not the banner: closing changes the state, which deletes
        // this frame while the store write may still be running.
        Async::connect(container.read(annoncesProvider.notifier()).fermer(id), qApp, [] {});
    });
    ligne->addWidget(fermer, 0, Qt::AlignTop);
    colonne->addLayout(ligne);
    colonne->addWidget(texte(annonce.message, Theme::textFontPx(14), t.texte, cadre));

    // The button exists only when there is a link to open, and keeps its own copy of it.
    if (annonce.lien) {
        colonne->addSpacing(12);
        auto *plus = new Shared::AppButton(QStringLiteral("En savoir plus"),
                                           [&container, lien = *annonce.lien] {
                                               Core::ouvrirLienWeb(*container.read(Core::urlLauncherProvider), lien);
                                           },
                                           Shared::AppButtonVariant::outlined, cadre);
        plus->setObjectName(QStringLiteral("en-savoir-plus"));
        plus->setIcone(Shared::Icones::ouvrirAilleurs);
        colonne->addWidget(plus, 0, Qt::AlignLeft);
    }
    return cadre;
}

} // namespace

BandeauxAnnonces::BandeauxAnnonces(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("BandeauxAnnonces"));
    _colonne = new QVBoxLayout(this);
    _colonne->setContentsMargins(0, 0, 0, 0);
    _colonne->setSpacing(16);
    // Called last, since refresh() needs the layout created above.
    _watch.refresh();
}

void BandeauxAnnonces::refresh()
{
    // Deleting a layout item does not delete the widget it holds, so the banner goes first and
    // then its item.
    while (auto *item = _colonne->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Reading through `_watch` is what makes a later change of the provider call refresh() again.
    const auto annonces = _watch(annoncesProvider);
    // Loading counts as nothing to show even if an earlier value is present. The order matters:
    // the value is dereferenced only after hasValue() has confirmed it.
    const bool rien = !annonces.hasValue() || annonces.isLoading() || annonces.valueOrNull()->isEmpty();
    // A hidden widget takes no room in its parent's layout, so a home screen without announcements
    // shows no gap.
    setVisible(!rien);
    if (rien)
        return;
    for (const auto &annonce : *annonces.valueOrNull())
        _colonne->addWidget(bandeau(_watch.container(), annonce, this));
}

QWidget *bandeauxAnnonces(State::ProviderContainer &container, QWidget *parent)
{
    return new BandeauxAnnonces(container, parent);
}

} // namespace Kovalu::Annonces

#include "moc_bandeaux_annonces.cpp"
