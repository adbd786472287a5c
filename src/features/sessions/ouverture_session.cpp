/*
 * Collects the float counted in the drawer and hands it to the session notifier. The suggestion
 * buttons only write into the amount field, so that field is the single source of the value read
 * when the till is opened, and Return in it takes the same path as a click. The press starts a
 * coroutine that keeps the button loading until the notifier answers; a refusal is shown in a
 * snackbar. On success nothing here changes the view: that is left to whoever follows the session
 * state. The widget may be destroyed during the wait, so its lifetime token is checked before it
 * is touched again.
 */
#include "features/sessions/ouverture_session.h"

#include "framework/async/task.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"
#include "shared/ticket.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>

using namespace Qt::StringLiterals;

namespace Kovalu::Sessions {

namespace {

// Whole francs, in the order of the buttons and of `suggestions()`; 0 is labelled "Aucun" instead
// of being formatted as an amount.
constexpr std::array<int, 4> kFondsUsuels{0, 5000, 10000, 20000};

QWidget *enTete(QWidget *parent)
{
    auto *contenu = new QWidget(parent);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(20, 18, 20, 22);
    colonne->setSpacing(6);
    auto *etat = new QHBoxLayout;
    etat->setSpacing(6);
    const QColor vertClair = QColor::fromRgba(Theme::Couleurs::vertPale);
    etat->addWidget(new Shared::Icone(Shared::Icones::cadenas, 16, vertClair, false, contenu));
    etat->addWidget(Theme::paragraphe(u"Caisse fermée"_s, contenu, 12, Theme::Couleurs::vertPale, QFont::Medium));
    etat->addStretch();
    colonne->addLayout(etat);
    auto *titre = Theme::paragraphe(u"Ouvrir la caisse"_s, contenu, 22, Theme::Couleurs::blanc, QFont::Bold);
    titre->setObjectName(u"titreOuverture"_s);
    colonne->addWidget(titre);
    auto *texte = Theme::paragraphe(u"Comptez les espèces du tiroir avant la première vente."_s, contenu, 13,
                                    Theme::Couleurs::vertPale);
    // Room for two lines of text: with a line spacing of 17 px the minimum is 36 px, so the layout
    // cannot squeeze the label to a single line.
    texte->setMinimumHeight(texte->fontMetrics().lineSpacing() * 2 + 2);
    colonne->addWidget(texte);
    return new Shared::BlocNuit(contenu, parent);
}

} // namespace

OuvertureSession::OuvertureSession(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _fond(new Shared::MontantField(u"0"_s)),
      _ouvrir(new Shared::AppButton(u"Ouvrir la caisse"_s, {}, Shared::AppButtonVariant::primary))
{
    setObjectName(u"OuvertureSession"_s);
    auto *defilement = new QScrollArea(this);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    auto *page = new QWidget(defilement);
    auto *carte = new QWidget(page);
    carte->setMaximumWidth(480);
    auto *colonne = new QVBoxLayout(carte);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(12);
    colonne->addWidget(enTete(carte));
    colonne->addSpacing(8);
    colonne->addWidget(Theme::paragraphe(u"Monnaie dans le tiroir pour commencer"_s, carte, 13, Theme::Couleurs::encre,
                                         QFont::DemiBold));
    // Created without a parent in the initialiser list, before the card exists; from here on the
    // card owns it.
    _fond->setParent(carte);
    _fond->setObjectName(u"fondDeCaisse"_s);
    colonne->addWidget(_fond);

    auto *usuels = new QHBoxLayout;
    usuels->setSpacing(8);
    for (const int montant : kFondsUsuels) {
        auto *bouton = new QPushButton(montant == 0 ? u"Aucun"_s : Shared::AmountText::format(montant, false, false), carte);
        bouton->setObjectName(u"fondUsuel-%1"_s.arg(montant));
        bouton->setMinimumHeight(40);
        bouton->setCursor(Qt::PointingHandCursor);
        bouton->setStyleSheet(u"QPushButton { background: white; border: 1px solid %1; border-radius: 10px; color: %2; }"_s
                                  .arg(QColor::fromRgba(Theme::Couleurs::bordure).name(),
                                       QColor::fromRgba(Theme::Couleurs::encre).name()));
        // `montant` is captured by value because the loop variable is gone when the click comes.
        // The plain digits are written, "5000" and not the spaced label, and the cashier can still
        // correct them before opening.
        connect(bouton, &QPushButton::clicked, this, [this, montant] { _fond->setText(QString::number(montant)); });
        usuels->addWidget(bouton, 1);
        _suggestions.push_back(bouton);
    }
    colonne->addLayout(usuels);
    colonne->addSpacing(4);

    _ouvrir->setParent(carte);
    _ouvrir->setObjectName(u"ouvrirCaisse"_s);
    _ouvrir->setFullWidth(true);
    _ouvrir->setIcone(Shared::Icones::caisse);
    _ouvrir->setAction([this] {
        // A QCoro task runs at once up to its first wait, so `ouvrir` has raised this flag before
        // the first press has been handled; a second press while the answer is pending sends
        // nothing.
        if (_occupe)
            return;
        // Empty or unreadable: a till opened without float.
        const double fond = _fond->text().remove(QChar(u' ')).toDouble();
        // Once the page is gone, so is whoever would be told of a failure.
        Async::launch(ouvrir(this, _lifetime.token(), fond), _lifetime.token());
    });
    // Through the button's own click, so that Return does nothing while the button is disabled.
    connect(_fond, &QLineEdit::returnPressed, _ouvrir, &QPushButton::click);
    colonne->addWidget(_ouvrir);

    // As wide as the room allows up to 480, centred.
    carte->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Stretches 1, 100 and 1: on a narrow page the card takes about 98 % of the row, and once it
    // reaches its maximum of 480 the two sides share what is left equally.
    auto *milieu = new QHBoxLayout;
    milieu->addStretch(1);
    milieu->addWidget(carte, 100);
    milieu->addStretch(1);
    auto *centre = new QVBoxLayout(page);
    centre->setContentsMargins(16, 16, 16, 16);
    centre->addStretch();
    centre->addLayout(milieu);
    centre->addStretch(2);
    defilement->setWidget(page);
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->addWidget(defilement);
}

// Static, with the widget passed as a plain pointer: after a wait `moi` may dangle, so `stop` has
// to be consulted before each use of it.
QCoro::Task<void> OuvertureSession::ouvrir(OuvertureSession *moi, Async::StopToken stop, double fond)
{
    moi->_occupe = true;
    moi->_ouvrir->setLoading(true);
    auto &notifier = moi->_container.read(sessionNotifierProvider.notifier());
    try {
        auto ouverture = notifier.ouvrir(fond);
        const bool ouverte = co_await std::move(ouverture);
        if (stop.stopRequested())
            co_return;
        if (!ouverte) {
            // The notifier can answer false without a message, for instance when no user or no
            // shop is known; the sentence then stands alone.
            const std::optional<QString> erreur = notifier.erreur();
            Shared::AppSnackbar::error(moi, erreur ? u"Impossible d'ouvrir la caisse : "_s + *erreur
                                                   : u"Impossible d'ouvrir la caisse."_s);
        }
    } catch (...) {
        // A failure that is not a plain refusal still frees the button if the widget lives, then
        // goes on to the launcher.
        if (!stop.stopRequested()) {
            moi->_occupe = false;
            moi->_ouvrir->setLoading(false);
        }
        throw;
    }
    moi->_occupe = false;
    moi->_ouvrir->setLoading(false);
}

QWidget *ecranOuvertureSession(State::ProviderContainer &container, QWidget *parent)
{
    return new OuvertureSession(container, parent);
}

} // namespace Kovalu::Sessions

#include "moc_ouverture_session.cpp"
