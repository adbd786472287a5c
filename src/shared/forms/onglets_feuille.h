#pragma once

// Tabs of a record sheet: a strip of titles and, below, only the active tab's content, built when
// the tab is shown (so switching tabs rebuilds it from the screen's data).
//   auto *o = new OngletsFeuille({{"Achats", [this] { return achats(); }}, {"Paiements", …}});
//   o->ouvrir(1);
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QVBoxLayout;

namespace Kovalu::Shared::Forms {

struct Onglet {
    QString titre{};
    std::function<QWidget *()> contenu{};
};

class OngletsFeuille : public QWidget {
    Q_OBJECT
public:
    explicit OngletsFeuille(QList<Onglet> onglets, int initial = 0, QWidget *parent = nullptr);

    // Makes that tab active; the shown index is clamped to the tabs there are.
    void ouvrir(int index);
    int actif() const { return _actif; }
    int affiche() const;
    QWidget *contenu() const { return _contenu; }

private:
    void reconstruire();
    QList<Onglet> _onglets;
    int _actif;
    QHBoxLayout *_bande;
    QVBoxLayout *_colonne;
    QWidget *_barre;
    QWidget *_contenu = nullptr;
};

} // namespace Kovalu::Shared::Forms
