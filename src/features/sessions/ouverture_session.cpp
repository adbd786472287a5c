#include "features/sessions/ouverture_session.h"

#include "core/errors/server_error.h"
#include "features/sessions/sessions.h"
#include "framework/async/task.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Sessions {

OuvertureSession::OuvertureSession(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _fond(new Shared::MontantField(u"0"_s, this)),
      _ouvrir(new Shared::AppButton(u"Ouvrir la caisse"_s, {}, Shared::AppButtonVariant::primary, this))
{
    setObjectName(u"OuvertureSession"_s);
    auto *carte = new QWidget(this);
    carte->setMaximumWidth(420);
    auto *colonne = new QVBoxLayout(carte);
    colonne->setSpacing(12);
    auto *titre = new QLabel(u"Ouvrir la caisse"_s, carte);
    Theme::appliquerStyle(titre, Theme::Styles::headlineSmall());
    auto *texte = new QLabel(u"Comptez l'argent déjà dans le tiroir : c'est le fond de caisse."_s, carte);
    texte->setWordWrap(true);
    Theme::appliquerStyle(texte, Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce));
    auto *libelle = new QLabel(u"Fond de caisse"_s, carte);
    Theme::appliquerStyle(libelle, Theme::Styles::labelLarge());
    _fond->setObjectName(u"fondDeCaisse"_s);
    _fond->setAutofocus(true);
    _ouvrir->setObjectName(u"ouvrirCaisse"_s);
    _ouvrir->setFullWidth(true);
    _ouvrir->setAction([this] {
        const double fond = _fond->text().remove(QChar(u' ')).toDouble();
        Async::launch(ouvrir(this, _lifetime.token(), _container, fond));
    });
    connect(_fond, &QLineEdit::returnPressed, _ouvrir, &QPushButton::click);
    colonne->addWidget(titre);
    colonne->addWidget(texte);
    colonne->addSpacing(4);
    colonne->addWidget(libelle);
    colonne->addWidget(_fond);
    colonne->addSpacing(4);
    colonne->addWidget(_ouvrir);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(16, 16, 16, 16);
    page->addStretch();
    page->addWidget(carte, 0, Qt::AlignHCenter);
    page->addStretch(2);
}

QCoro::Task<void> OuvertureSession::ouvrir(OuvertureSession *moi, Async::StopToken stop, State::ProviderContainer &container,
                                           double fond)
{
    moi->_ouvrir->setLoading(true);
    try {
        auto &notifier = container.read(sessionNotifierProvider.notifier());
        auto ouverture = notifier.ouvrir(fond);
        const bool ouverte = co_await std::move(ouverture);
        if (!ouverte && !stop.stopRequested()) {
            moi->_ouvrir->setLoading(false);
            Shared::AppSnackbar::error(moi, u"Impossible d'ouvrir la caisse : "_s
                                                + notifier.erreur().value_or(u"Connectez-vous à une boutique."_s));
            co_return;
        }
    } catch (...) {
        if (!stop.stopRequested()) {
            moi->_ouvrir->setLoading(false);
            Shared::AppSnackbar::error(moi, Core::messageErreur(std::current_exception()));
        }
        co_return;
    }
    if (!stop.stopRequested())
        moi->_ouvrir->setLoading(false);
}

QWidget *ecranOuvertureSession(State::ProviderContainer &container, QWidget *parent)
{
    return new OuvertureSession(container, parent);
}

} // namespace Kovalu::Sessions
