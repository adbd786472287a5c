/*
 * Builds a dialogue shaped as a bottom sheet or a centred window, and can run it to its result.
 * The layout is read once from contexte and decides which options count: dragging, handle, scroll
 * control and heights apply to the sheet, the close button to the window. The caller's constructor
 * receives the dialogue, so the content can close it with a value. creerFeuille only prepares the
 * dialogue; afficherFeuille also executes it and awaits the answer.
 */
#include "shared/feuille.h"

#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace Kovalu::Shared {

namespace {
// Only paints the drag mark and handles no mouse event itself.
class Poignee final : public QWidget {
public:
    Poignee() { setFixedHeight(22); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::couleur(Theme::Couleurs::bordure));
        // Centres a bar 36 wide: in a width of 401 it starts at 182.5, the half kept by dividing
        // by 2.0. The radius is half the height of 5, which makes the ends round.
        painter.drawRoundedRect(QRectF((width() - 36) / 2.0, 12, 36, 5), 2.5, 2.5);
    }
};
} // namespace

Dialogue *creerFeuille(ConstructeurContenu constructeur, QWidget *contexte, const OptionsFeuille &options)
{
    const bool bureau = estBureau(contexte);
    OptionsDialogue dialogue{.barrierColor = std::nullopt, .barrierDismissible = options.isDismissible};
    auto *d = new Dialogue(contexte, dialogue, bureau ? Dialogue::Placement::Centre : Dialogue::Placement::Bas);
    d->setObjectName(bureau ? QStringLiteral("FenetreFeuille") : QStringLiteral("FeuilleBas"));
    d->carte()->setFond(options.backgroundColor.value_or(Qt::white));
    if (bureau) {
        d->setLargeurs(560, 560); // as wide as the window allows, up to 560
        d->setMargesFenetre(20, 20);
        d->setHauteurMaxRelative(0.88);
        d->carte()->setRayons(16, 16);
    } else {
        // For a window 800 high the sheet stops at 450, or at 800 when isScrollControlled. The
        // decimals matter: 9 / 16 in integers would be 0.
        d->setHauteurMaxRelative(options.isScrollControlled ? 1.0 : 9.0 / 16.0);
        d->carte()->setRayons(20, 0);
        d->setGlissement(options.enableDrag);
        if (options.hauteurs)
            d->setHauteursGlissees(options.hauteurs->initiale, options.hauteurs->minimum, options.hauteurs->maximum);
    }
    // Locals are captured by reference, so construire has to call this before creerFeuille
    // returns.
    d->construire([&](Dialogue &dd) {
        auto *cadre = new QWidget;
        auto *colonne = new QVBoxLayout(cadre);
        colonne->setContentsMargins(0, bureau ? 24 : 0, 0, 0);
        colonne->setSpacing(0);
        if (!bureau && options.showDragHandle)
            colonne->addWidget(new Poignee);
        QWidget *contenu = constructeur(dd);
        // A constructor may return null; the frame then holds just the handle or the close button.
        if (contenu)
            colonne->addWidget(contenu);
        if (bureau && options.isDismissible) {
            // A child of cadre but not in its layout, so it takes no room and can float over the
            // content.
            auto *fermer = new QToolButton(cadre);
            fermer->setObjectName(QStringLiteral("fermer"));
            fermer->setToolTip(QStringLiteral("Fermer"));
            fermer->setText(QString(QChar(Icones::fermer)));
            fermer->setFont(Theme::iconFont(20));
            fermer->setAutoRaise(true);
            fermer->setFixedSize(36, 36);
            fermer->setCursor(Qt::PointingHandCursor);
            fermer->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 18px; color: %1; }"
                                                 "QToolButton:hover { background: %2; }")
                                      .arg(Theme::couleur(Theme::Couleurs::encreDouce).name(),
                                           Theme::couleur(Theme::Couleurs::survol).name(QColor::HexArgb)));
            // dd refers to the dialogue itself, not to a local, so the capture stays valid for
            // later clicks; as the connection's context, it also ends the connection when
            // destroyed.
            QObject::connect(fermer, &QToolButton::clicked, &dd, [&dd] { dd.reject(); });
            // Pinned to the top right corner, 4 from the edges, above the content.
            class Coin final : public QObject {
            public:
                Coin(QWidget *cadre, QWidget *bouton) : QObject(cadre), _bouton(bouton) { cadre->installEventFilter(this); }
                bool eventFilter(QObject *o, QEvent *e) override
                {
                    // Recomputed at each resize, as no layout moves the button: in a frame 560
                    // wide, a button of 36 lands at x = 520.
                    if (e->type() == QEvent::Resize) {
                        auto *w = static_cast<QWidget *>(o);
                        _bouton->move(w->width() - _bouton->width() - 4, 4);
                        _bouton->raise();
                    }
                    // Returning false lets cadre process its own resize as well.
                    return false;
                }
                QWidget *_bouton;
            };
            // Not stored, because its parent cadre deletes it.
            new Coin(cadre, fermer);
        }
        return cadre;
    });
    return d;
}

// The constructor and options are held by value in the coroutine's frame; contexte is a bare
// pointer and must be alive when the dialogue is created.
QCoro::Task<std::optional<QVariant>> afficherFeuille(ConstructeurContenu constructeur, QWidget *contexte,
                                                     OptionsFeuille options)
{
    co_return co_await executerDialogue(creerFeuille(std::move(constructeur), contexte, options));
}

} // namespace Kovalu::Shared
