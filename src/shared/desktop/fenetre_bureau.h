#pragma once

// Page frames shared by feature screens:
// - FenetreBureau: a form opened as a window over a desktop-width screen (title bar with close
//   button, scrolling body, footer of buttons; at most `largeur` wide and 90 % of the screen high).
// - BoutonFenetre: the button of such footers and of desktop app bars.
// - BarreApp: a narrow page's top bar; it takes no room on desktop-width windows. It leads with
//   "Retour" on a page pushed over another and "Applications" (to the home) on the others.
// - boutonRetour: that "Retour" alone, for a page with a top bar of its own.
//   auto *f = new FenetreBureau({.titre = "Nouveau produit", .contenu = formulaire, .largeur = 1040,
//                                .actions = {new BoutonFenetre({.libelle = "Ajouter", .onPressed = …, .principal = true})},
//                                .onFermer = [d] { d->reject(); }});
//   colonne->addWidget(new BarreApp({.titre = "Crédits", .navigation = &container}));
#include <QList>
#include <QPushButton>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QToolButton;

namespace Kovalu::State {
class ProviderContainer;
}

namespace Kovalu::Shared {
class Dialogue;
class SuiviBureau;
}

namespace Kovalu::Shared::Desktop {

class BoutonFenetre : public QPushButton {
    Q_OBJECT
public:
    struct Options {
        QString libelle{};
        std::function<void()> onPressed{}; // absent: disabled
        std::optional<char16_t> icone{};
        bool principal = false;
        bool enCours = false; // a spinner before the label; does not disable by itself
    };
    explicit BoutonFenetre(Options options, QWidget *parent = nullptr);

    void setEnCours(bool enCours);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Options _options;
    QVariantAnimation _rotation;
};

class FenetreBureau : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMarge = 20;
    static constexpr QRgb kFond = 0xFFF7F7F5;

    struct Options {
        QString titre{};
        QWidget *contenu = nullptr;
        QList<QWidget *> actions{};
        QList<QWidget *> actionsTitre{};
        qreal largeur = 560;
        std::function<void()> onFermer{};
        bool fermable = true;
    };
    explicit FenetreBureau(Options options, QWidget *parent = nullptr);

    void setFermable(bool fermable);
    QToolButton *boutonFermer() const { return _fermer; }
    QScrollArea *corps() const { return _corps; }
    bool aUnPied() const { return _pied != nullptr; }
    // The window's size for a screen of `ecran`: width capped by `largeur` and the margins,
    // height by its content and 90 % of the screen.
    QSize tailleSur(const QSize &ecran) const;
    qreal largeur() const { return _options.largeur; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Options _options;
    QToolButton *_fermer;
    QScrollArea *_corps;
    QWidget *_pied = nullptr;
};

// `fenetre` as a modal window of the application's dialog layer over the window of `contexte`:
// as wide as `largeur` allows, as tall as its content up to 90 % of the window, 20 from every
// edge. A tap beside it does not close it: closing is the business of its onFermer.
//   auto resultat = co_await executerDialogue(creerDialogueFenetre(fenetre, this));   // onFermer calls dialogue->fermerAvec(…)
Dialogue *creerDialogueFenetre(FenetreBureau *fenetre, QWidget *contexte);

class BarreApp : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHauteur = 56;

    struct Options {
        QString titre{};
        QList<QWidget *> actions{};
        bool sansApplications = false;
        // The container whose navigation (Shared::navigationProvider) moves the page: "Retour"
        // closes it when it was pushed over another, "Applications" goes to "/dashboard".
        State::ProviderContainer *navigation = nullptr;
        // A page with its own way back instead (one shown over the whole window).
        std::function<bool()> peutRevenir{};
        std::function<void()> revenir{};
    };
    explicit BarreApp(Options options, QWidget *parent = nullptr);

    enum class Bouton { retour, applications, aucun };
    Bouton boutonDeTete() const { return _bouton; }
    QSize sizeHint() const override;
    void reconstruire();

protected:
    void paintEvent(QPaintEvent *event) override;
    // The page the bar stands in is placed by now: whether it was pushed is known.
    void showEvent(QShowEvent *event) override;

private:
    Bouton boutonVoulu();
    bool peutRevenir();
    void revenir();
    void ouvrirApplications();

    Options _options;
    Bouton _bouton = Bouton::aucun;
    SuiviBureau *_suivi;
};

// The "Retour" button of a page that builds its own top bar, by BarreApp's rule: on a narrow window
// it shows while the page holding `barre` was pushed over another, and goes back to the page below.
//   ligne->addWidget(boutonRetour(container, barre));
QToolButton *boutonRetour(State::ProviderContainer &navigation, QWidget *barre);
// A page's title led by that "Retour": the row to put at the top of the page.
QWidget *titreAvecRetour(State::ProviderContainer &navigation, QWidget *titre);

} // namespace Kovalu::Shared::Desktop
