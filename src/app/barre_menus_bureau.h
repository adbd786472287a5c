#pragma once

// The desktop layout's top bar (48 high, in the primary green): home, one element per tab,
// "Plus" (the compact side menu as a drop-down panel), the shop's name, the synchronisation
// status and the account menu. Built by the shell from a width of 900.
#include "app/menu_lateral.h"
#include "app/onglets.h"
#include "framework/ui/next_turn.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace Kovalu::App {

// One clickable element of the bar, underlined when selected.
class ElementBarre : public QAbstractButton {
    Q_OBJECT
public:
    ElementBarre(const QString &texte, std::optional<char16_t> icone, QWidget *parent = nullptr);
    void setSelectionne(bool selectionne);
    bool selectionne() const { return _selectionne; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<char16_t> _icone;
    bool _selectionne = false;
};

// What the synchronisation element shows; nothing while neither figure is known.
struct EtatSynchro {
    char16_t icone;
    QString infobulle;
    int enAttente;
};
std::optional<EtatSynchro> etatSynchro(std::optional<int> enAttente, std::optional<QList<bool>> incidentsInformatifs);

class BarreMenusBureau : public QWidget {
    Q_OBJECT
public:
    struct Rappels {
        std::function<void(const QString &adresse)> allerA;
        std::function<void(const EntreeMenu &)> choisir;   // an entry of the "Plus" panel
        std::function<void()> mesBoutiques;
        ActionsCompte compte;
        // Send now; the element refuses taps until the returned task has ended.
        std::function<QCoro::Task<void>()> synchroniser;
    };

    BarreMenusBureau(Rappels rappels, QWidget *parent = nullptr);
    void afficher(const QList<OngletNav> &onglets, const ContenuMenu &contenu,
                  std::optional<EtatSynchro> synchro = std::nullopt);
    // Opens the "Plus" panel under its element.
    void ouvrirPlus();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void envoyer();

    Rappels _rappels;
    bool _envoiEnCours = false;
    QList<OngletNav> _onglets;
    std::optional<EtatSynchro> _synchro;
    QHBoxLayout *_layout;
    ContenuMenu _contenu;
    ElementBarre *_plus = nullptr;
    // Redrawn after the tap has been handled: the element that was tapped is replaced.
    Ui::NextTurn _redessiner{this, [this] { afficher(_onglets, _contenu, _synchro); }};
};

} // namespace Kovalu::App
