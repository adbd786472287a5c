/*
 * Stacks a training banner above a page inside one widget that owns both. The training flag
 * decides whether the banner shows, while two local flags, `_confirmation` and `_occupe`, decide
 * which of its controls do. Every change goes through `refresh()`, which sets all the visibilities
 * afresh. Ending training runs as a task that may outlive the widget, so it checks a stop token
 * before it touches the banner again.
 */
#include "features/formation/bandeau_formation.h"

#include "core/formation/mode_formation.h"
#include "features/formation/formation.h"
#include "framework/async/task.h"
#include "shared/animations.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kovalu::Formation {

namespace {

constexpr QRgb kFond = 0xFFFFF3DC;
constexpr QRgb kEncre = 0xFF3D1F00;
constexpr QRgb kAction = 0xFFBF7E0F;

QPushButton *bouton(const QString &libelle, QRgb couleur, const QString &nom, QWidget *parent)
{
    auto *b = new QPushButton(libelle, parent);
    b->setObjectName(nom);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(Theme::textFont(12.5, QFont::DemiBold));
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 8px; background: transparent; }")
                         .arg(QColor::fromRgba(couleur).name()));
    return b;
}

} // namespace

BandeauFormation::BandeauFormation(State::ProviderContainer &container, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , _container(container)
{
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    _bandeau = new QWidget(this);
    _bandeau->setObjectName(QStringLiteral("bandeau-formation"));
    _bandeau->setAttribute(Qt::WA_StyledBackground);
    _bandeau->setStyleSheet(QStringLiteral("#bandeau-formation { background: %1; }").arg(QColor::fromRgba(kFond).name()));
    auto *ligne = new QHBoxLayout(_bandeau);
    ligne->setContentsMargins(12, 6, 8, 6);
    ligne->setSpacing(0);

    auto *icone = new Shared::Icone(Shared::Icones::formation, 20, QColor::fromRgba(kEncre), false, _bandeau);
    ligne->addWidget(icone);
    ligne->addSpacing(8);

    _texte = new QLabel(_bandeau);
    _texte->setFont(Theme::textFont(12.5, QFont::DemiBold));
    _texte->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(kEncre).name()));
    _texte->setWordWrap(true);
    // Room for two lines and 2 pixels more: a line spacing of 16 gives 34. Measured after
    // `setFont`, as it depends on that font.
    _texte->setMaximumHeight(2 * _texte->fontMetrics().lineSpacing() + 2);
    ligne->addWidget(_texte, 1);

    _attente = new Shared::ChargementDiscret(18, _bandeau);
    _non = bouton(QStringLiteral("Non"), kEncre, QStringLiteral("terminer-formation-non"), _bandeau);
    _oui = bouton(QStringLiteral("Oui, terminer"), kAction, QStringLiteral("terminer-formation-oui"), _bandeau);
    _terminer = bouton(QStringLiteral("Terminer"), kAction, QStringLiteral("terminer-formation"), _bandeau);
    // The order here is the order on screen, left to right; `refresh()` shows only those that fit
    // the current state. The explicit list type is needed because the pointers have different
    // types.
    for (auto *w : std::initializer_list<QWidget *>{_attente, _non, _oui, _terminer})
        ligne->addWidget(w);

    // Only asks the question; training ends from the `_oui` button alone.
    connect(_terminer, &QPushButton::clicked, this, [this] {
        _confirmation = true;
        refresh();
    });
    connect(_non, &QPushButton::clicked, this, [this] {
        _confirmation = false;
        refresh();
    });
    connect(_oui, &QPushButton::clicked, this, [this] { terminer(); });

    colonne->addWidget(_bandeau);
    // Ownership passes here: the page is deleted with the banner. `child` must not be null.
    child->setParent(this);
    colonne->addWidget(child, 1);
    _watch.refresh();
}

void BandeauFormation::refresh()
{
    const bool actif = _watch(Core::modeFormationProvider);
    _bandeau->setVisible(actif);
    _texte->setText(QString::fromUtf8(_confirmation ? kQuestion : kTexte));
    _attente->setVisible(_occupe);
    // The flags give three states: busy shows only the waiting sign, a pending question shows
    // "Non" and "Oui, terminer", and otherwise "Terminer" stands alone. While busy the question
    // stays on screen, since `_confirmation` is still true.
    _non->setVisible(!_occupe && _confirmation);
    _oui->setVisible(!_occupe && _confirmation);
    _terminer->setVisible(!_occupe && !_confirmation);
}

void BandeauFormation::terminer()
{
    // Set and drawn before the task starts: the buttons disappear, so a second tap cannot launch a
    // second erase.
    _occupe = true;
    refresh();
    auto service = _container.read(Formation::formationServiceProvider);
    // The lambda captures nothing and takes all it needs as parameters: those are copied into the
    // coroutine, while captures would vanish with the temporary lambda at its first suspension.
    // The shared pointer keeps the service alive until the end.
    Async::launch(
        [](std::shared_ptr<Formation::FormationService> service, BandeauFormation *moi, Async::StopToken stop) -> QCoro::Task<void> {
            try {
                co_await service->terminer();
            } catch (const Async::Cancelled &) {
                throw;
            } catch (...) {
                // Not shown: the banner simply stays while training is still on.
            }
            // `moi` may have been deleted during the wait, so this test has to come before any use
            // of it.
            if (stop.stopRequested())
                co_return;
            // Reset after success as well as failure: the next training session then opens on the
            // plain text and "Terminer", not on an old question.
            moi->_occupe = false;
            moi->_confirmation = false;
            moi->refresh();
        }(service, this, _lifetime.token()));
}

QWidget *bandeauFormation(State::ProviderContainer &container, QWidget *page)
{
    // Created without a parent: the caller has to place it in a widget or delete it.
    return new BandeauFormation(container, page);
}

} // namespace Kovalu::Formation

#include "moc_bandeau_formation.cpp"
