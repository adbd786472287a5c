/*
 * Builds the widgets that stand in for a list or page with nothing to show. The empty and error
 * states share one body builder; their constructors only choose its icon, colour, texts and
 * button. The loading state is built apart, with a spinner held at the top by the stretch beneath
 * it.
 */
#include "shared/etats.h"

#include "core/errors/server_error.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>

namespace Kovalu::Shared {

namespace {
// The common centred body, scrollable when room is short.
void construireEtat(QWidget *hote, char16_t icone, QRgb couleurIcone, const QString &titre, const QString &message,
                    AppButton *action)
{
    auto *zone = new QScrollArea(hote);
    zone->setFrameShape(QFrame::NoFrame);
    // Lets the body fill the viewport, so the stretches above and below the content centre it;
    // when the content needs more height than there is, the area scrolls instead.
    zone->setWidgetResizable(true);
    zone->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *corps = new QWidget;
    auto *colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(24, 24, 24, 24);
    colonne->setSpacing(0);
    colonne->addStretch();
    colonne->addWidget(new Icone(icone, 48, Theme::couleur(couleurIcone)), 0, Qt::AlignHCenter);
    colonne->addSpacing(16);
    auto *libelle = new QLabel(titre);
    libelle->setObjectName(QStringLiteral("titre"));
    libelle->setAlignment(Qt::AlignCenter);
    libelle->setWordWrap(true);
    Theme::appliquerStyle(libelle, Theme::Styles::headlineMedium().avecEspacement(0));
    colonne->addWidget(libelle);
    // An empty message adds neither label nor spacing, so the button follows the title directly.
    if (!message.isEmpty()) {
        colonne->addSpacing(8);
        auto *texte = new QLabel(message);
        texte->setObjectName(QStringLiteral("message"));
        texte->setAlignment(Qt::AlignCenter);
        texte->setWordWrap(true);
        Theme::appliquerStyle(texte, Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce));
        colonne->addWidget(texte);
    }
    // The button arrives without a parent; adding it to the layout makes corps its owner.
    if (action) {
        colonne->addSpacing(20);
        action->setObjectName(QStringLiteral("action"));
        colonne->addWidget(action, 0, Qt::AlignHCenter);
    }
    colonne->addStretch();
    // Comes after the layout is installed and filled, as QScrollArea requires for the body to be
    // visible.
    zone->setWidget(corps);
    auto *hoteLayout = new QVBoxLayout(hote);
    hoteLayout->setContentsMargins(0, 0, 0, 0);
    hoteLayout->addWidget(zone);
}
} // namespace

EtatVide::EtatVide(char16_t icone, const QString &titre, Options options, QWidget *parent) : QWidget(parent)
{
    AppButton *bouton = nullptr;
    // A button needs both a label and a handler: either one alone shows none.
    if (!options.actionLabel.isEmpty() && options.action) {
        bouton = new AppButton(options.actionLabel, options.action);
        bouton->setIcone(options.actionIcon.value_or(Icones::ajouter));
    }
    construireEtat(this, icone, Theme::Couleurs::encreDouce, titre, options.message, bouton);
}

// The first source present wins: message, then erreur, then echec, then the default. Presence is
// tested, not content, so a message set to an empty string still hides the failure's text, and the
// body then shows no message at all.
QString EtatErreur::messageAffiche(const Options &options)
{
    if (options.message)
        return *options.message;
    if (options.erreur)
        return *options.erreur;
    if (options.echec)
        return Core::messageErreur(options.echec);
    return QString::fromUtf8(kMessageParDefaut);
}

EtatErreur::EtatErreur(const QString &titre, Options options, QWidget *parent) : QWidget(parent)
{
    // The retry button is always shown. Without onRetry it gets a handler that does nothing, since
    // calling an empty std::function throws.
    auto *bouton = new AppButton(QStringLiteral("Réessayer"), options.onRetry ? options.onRetry : [] {});
    bouton->setIcone(Icones::actualiser);
    construireEtat(this, Icones::nuageBarre, Theme::Couleurs::erreur, titre, messageAffiche(options), bouton);
}

QWidget *etatChargement(QWidget *parent)
{
    auto *attente = new QWidget(parent);
    auto *centre = new QVBoxLayout(attente);
    centre->addWidget(new ChargementDiscret(28), 0, Qt::AlignHCenter | Qt::AlignTop);
    centre->addStretch();
    return attente;
}

} // namespace Kovalu::Shared

#include "moc_etats.cpp"
