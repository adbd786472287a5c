/*
 * Ends the session through the auth notifier, either at once or behind a question and a waiting
 * dialog. The guarded path raises a process-wide flag, asks, opens the dialog without awaiting it,
 * then awaits the same direct sign-out. The dialog is closed before a failure is passed on.
 */
#include "features/auth/deconnexion.h"

#include "features/auth/auth.h"
#include "framework/ui/lifetime_of.h"
#include "shared/confirmation.h"
#include "shared/dialogue.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

namespace Kovalu::Auth {

namespace {

bool deconnexionEnCours = false;

// Lowered however the sign-out ends.
struct Drapeau {
    // Raises the flag without testing it, so the caller must test first, with no suspension in
    // between.
    Drapeau() { deconnexionEnCours = true; }
    ~Drapeau() { deconnexionEnCours = false; }
    // A copy's destructor would lower the flag while the first holder still runs.
    Drapeau(const Drapeau &) = delete;
    Drapeau &operator=(const Drapeau &) = delete;
};

// A small turning ring, shown at once: the dialog is there only while something runs.
class Anneau : public QWidget {
public:
    explicit Anneau(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(24, 24);
        _tour.setStartValue(0);
        _tour.setEndValue(360);
        _tour.setDuration(1000);
        _tour.setLoopCount(-1);
        // The animated value is dropped here; painting reads it back from the animation.
        connect(&_tour, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        _tour.start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Theme::couleur(Theme::Couleurs::vert), 2.5, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, counter-clockwise when positive, so the minus
        // sign turns the ring clockwise: at 90 the arc starts at -1440 and spans 4320, three
        // quarters of the circle.
        painter.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), -_tour.currentValue().toInt() * 16, 270 * 16);
    }

private:
    QVariantAnimation _tour;
};

QWidget *contenuAttente(Shared::Dialogue &)
{
    auto *contenu = new QWidget;
    contenu->setObjectName(QStringLiteral("envoiDernieresVentes"));
    auto *ligne = new QHBoxLayout(contenu);
    ligne->setContentsMargins(24, 20, 24, 20);
    ligne->setSpacing(16);
    ligne->addWidget(new Anneau(contenu));
    auto *texte = new QLabel(QStringLiteral("Envoi des dernières ventes…"), contenu);
    Theme::appliquerStyle(texte, Theme::Styles::bodyLarge());
    ligne->addWidget(texte);
    return contenu;
}

} // namespace

QCoro::Task<void> seDeconnecter(State::ProviderContainer &container)
{
    co_await container.read(authStateProvider.notifier()).logout();
}

QCoro::Task<void> deconnecterAvecConfirmation(QWidget *contexte, State::ProviderContainer &container)
{
    if (deconnexionEnCours)
        co_return;
    // Raised from the question on, so that a second quick call opens no second question.
    const Drapeau drapeau;
    const Ui::LifetimeOf vieContexte(contexte);
    // Taken before the question, since `contexte` may be destroyed while it is open and is
    // dereferenced afterwards.
    const Async::StopToken stop = vieContexte.token();
    Shared::OptionsConfirmation options;
    options.danger = true;
    options.message =
        QStringLiteral("Les ventes pas encore envoyées restent sur ce téléphone et partiront à la prochaine connexion.");
    const bool oui = co_await Shared::confirmer(contexte, QStringLiteral("Se déconnecter"), QStringLiteral("Se déconnecter ?"), options);
    if (!oui || stop.stopRequested())
        co_return;
    Shared::OptionsDialogue optionsAttente;
    optionsAttente.barrierDismissible = false;
    QPointer<Shared::Dialogue> attente = new Shared::Dialogue(contexte->window(), optionsAttente);
    attente->setObjectName(QStringLiteral("dialogueDeconnexion"));
    attente->construire(contenuAttente);
    // The dialog is passed as a parameter because a coroutine keeps its parameters, while captures
    // would die with this temporary lambda.
    Async::launch([](Shared::Dialogue *dialogue) -> QCoro::Task<> { co_await Shared::executerDialogue(dialogue); }(attente));
    std::exception_ptr echec;
    try {
        co_await seDeconnecter(container);
    } catch (...) {
        echec = std::current_exception();
    }
    // Null when the dialog was destroyed during the sign-out.
    if (attente)
        attente->fermerAvec(QVariant());
    if (echec)
        std::rethrow_exception(echec);
}

} // namespace Kovalu::Auth
