#pragma once

// The filters panel of a list screen: sections of options that switch the screen's own filters.
// A drop-down panel on desktop-width windows, a bottom sheet otherwise. Every tap redraws it
// from `sections`, so it always shows the screen's current state; it closes only when the user
// taps outside (or drags the sheet down).
//   co_await ouvrirPanneauFiltres(this, [this] { _filtres = {}; appliquer(); }, [this] { return sections(); });
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace Kovalu::Shared::Desktop {

struct OptionFiltre {
    QString libelle{};
    bool choisie = false;
    std::function<void()> onTap{};
    std::optional<int> compte{};
};

struct SectionFiltre {
    QString titre{};
    char16_t icone = 0;
    QList<OptionFiltre> options{};
    bool choixUnique = false; // radio buttons; check boxes otherwise
};

// 240 below one section, 240 a section up to four, 960 from five.
int largeurPanneauFiltres(int colonnes);

// The panel's content: header, then the sections side by side (desktop) or one under the other.
class PanneauFiltres : public QWidget {
    Q_OBJECT
public:
    PanneauFiltres(std::function<void()> toutEffacer, std::function<QList<SectionFiltre>()> sections, bool bureau,
                   QWidget *parent = nullptr);

    void redessiner();
    // The option rows in order of sections, for keyboard users and tests.
    void toucherOption(int section, int option);
    void toutEffacer();

private:
    std::function<void()> _toutEffacer;
    std::function<QList<SectionFiltre>()> _sections;
    bool _bureau;
    QWidget *_corps = nullptr;
    QVBoxLayout *_colonne;
    QList<SectionFiltre> _courantes;
};

QCoro::Task<void> ouvrirPanneauFiltres(QWidget *contexte, std::function<void()> toutEffacer,
                                       std::function<QList<SectionFiltre>()> sections);

} // namespace Kovalu::Shared::Desktop
