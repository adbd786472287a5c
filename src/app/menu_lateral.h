#pragma once

// The menu of the screens that are not tabs: as the shell's side drawer (title, account header,
// lock, help, sign-out and the version) or, `compact`, as the desktop "Plus" panel (the same
// sections as columns of links). Choosing an entry hands it to `surChoix`, which closes the menu
// before it navigates.
#include "app/menu_entrees.h"

#include <QWidget>

#include <functional>

namespace Kovalu::App {

struct ActionsCompte {
    std::function<void()> verrouiller;
    std::function<void()> aide;
    std::function<void()> deconnecter;
};

struct ContenuMenu {
    ContexteMenu contexte;
    QString emplacement;
    std::optional<QString> nomBoutique = std::nullopt;
    QString version = {};
};

class MenuLateral : public QWidget {
    Q_OBJECT
public:
    MenuLateral(const ContenuMenu &contenu, bool compact, std::function<void(const EntreeMenu &)> surChoix,
                ActionsCompte actions = {}, QWidget *parent = nullptr);
};

// The side drawer over the shell: a veil that closes it on a tap and the menu along the left edge.
class TiroirMenu : public QWidget {
    Q_OBJECT
public:
    explicit TiroirMenu(QWidget *parent);
    void ouvrir(MenuLateral *menu);
    void fermer();
    bool ouvert() const { return isVisible(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *_menu = nullptr;
};

// "Patron" for an owner, "Vendeur" for everyone else, then " · " and the shop's name when known.
QString libelleRole(const std::optional<Models::SessionUser> &utilisateur, const std::optional<QString> &nomBoutique);

} // namespace Kovalu::App
