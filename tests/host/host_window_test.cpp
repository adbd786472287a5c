// The host's window: its size and title, a page already laid out when it first shows, the exit
// codes; and the title bar's theme decision that the Windows side applies.
#include "host/host_window.h"
#include "host/theme_barre_titre.h"

#include "support/test_app.h"
#include "support/qt_warnings.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Kovalu;

namespace {

TEST(ThemeBarreTitre, FollowsAppsUseLightTheme)
{
    struct Cas {
        std::optional<std::uint32_t> valeur;
        std::optional<bool> sombre;
    };
    const Cas cas[] = {{0u, true}, {1u, false}, {std::nullopt, std::nullopt}};
    for (const Cas &c : cas)
        EXPECT_EQ(Host::barreTitreSombre(c.valeur), c.sombre) << (c.valeur ? int(*c.valeur) : -1);
}

// Notes what the window looked like when it first showed, then closes it as a user would.
class PremierAffichage final : public QObject {
public:
    explicit PremierAffichage(Host::HostWindow &fenetre) : _fenetre(fenetre) { fenetre.installEventFilter(this); }

    bool montree = false;
    QSize taille;
    QPoint origine;
    QString titre;
    QSize page;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !montree) {
            montree = true;
            taille = _fenetre.size();
            origine = _fenetre.geometry().topLeft();
            titre = _fenetre.windowTitle();
            if (auto *label = _fenetre.findChild<QLabel *>())
                page = label->size();
            QTimer::singleShot(0, &_fenetre, [this] { _fenetre.close(); });
        }
        return false;
    }

private:
    Host::HostWindow &_fenetre;
};

TEST(HostWindow, ShowsTheLaidOutPageAtItsSizeAndEndsWithZeroOnClose)
{
    Host::HostWindow fenetre;
    PremierAffichage affichage(fenetre);
    const int code = Host::run(fenetre, [] { return new QLabel(QStringLiteral("Accueil")); });

    EXPECT_EQ(code, 0);
    ASSERT_TRUE(affichage.montree);
    EXPECT_EQ(affichage.titre, QStringLiteral("Kovalu"));
    EXPECT_EQ(affichage.taille, QSize(1280, 720));
    EXPECT_EQ(affichage.origine, QPoint(10, 10));
    // The page already fills the window when it first appears: no empty frame.
    EXPECT_EQ(affichage.page, QSize(1280, 720));
    EXPECT_FALSE(fenetre.isVisible());
}

TEST(HostWindow, EndsWithOneWithoutShowingWhenThePageCannotBeMade)
{
    const Kovalu::Testing::ExpectedQtWarning avertissementDemarrage(QStringLiteral("Impossible de démarrer l'application"));
    const std::function<QWidget *()> echecs[] = {
        [] () -> QWidget * { throw std::runtime_error("base illisible"); },
        [] () -> QWidget * { return nullptr; },
    };
    for (const auto &creer : echecs) {
        Host::HostWindow fenetre;
        PremierAffichage affichage(fenetre);
        EXPECT_EQ(Host::run(fenetre, creer), 1);
        EXPECT_FALSE(affichage.montree);
    }
}

} // namespace
