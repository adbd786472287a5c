#pragma once

// Every dialog of the application opens through afficherDialogue: a modal layer over the whole
// window, the scrim `voile` behind a card, a fade in (250 ms) and out (200 ms). The content is
// built by the caller and closes the dialog with a value, or the user dismisses it (Escape, a
// click on the scrim when barrierDismissible) and the result is empty:
//   auto choix = co_await afficherDialogue(this, [](Dialogue &d) {
//       auto *b = new QPushButton("OK");
//       QObject::connect(b, &QPushButton::clicked, &d, [&d] { d.fermerAvec(true); });
//       return b;
//   });
// Feuilles (afficherFeuille) use the same layer with the card at the bottom of the window.
#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QVariant>

class QVariantAnimation;

#include <functional>
#include <optional>

namespace Kovalu::Shared {

class Dialogue;
class VoileFenetre;
using ConstructeurContenu = std::function<QWidget *(Dialogue &)>;

struct OptionsDialogue {
    std::optional<QColor> barrierColor = {}; // absent: `voile`
    bool barrierDismissible = true;
};

// The white card that holds a dialog's content, with its corner radii.
class CarteDialogue : public QWidget {
    Q_OBJECT
public:
    explicit CarteDialogue(QWidget *parent = nullptr);
    void setRayons(qreal haut, qreal bas);
    void setFond(const QColor &fond);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal _haut = 20;
    qreal _bas = 20;
    QColor _fond = Qt::white;
};

class Dialogue : public QDialog {
    Q_OBJECT
public:
    enum class Placement { Centre, Bas };

    Dialogue(QWidget *contexte, OptionsDialogue options, Placement placement = Placement::Centre);
    ~Dialogue() override;

    // Builds the content into the card; call once before showing.
    void construire(const ConstructeurContenu &constructeur);
    CarteDialogue *carte() const { return _carte; }
    QWidget *contenu() const { return _contenu; }

    // Closes with a value (accept); reject() and dismissals close with none.
    void fermerAvec(const QVariant &valeur);
    std::optional<QVariant> resultat() const { return _resultat; }
    bool fermable() const { return _options.barrierDismissible; }

    // Card width limits for the centred placement (the content's own width otherwise).
    void setLargeurs(int minimum, int maximum);
    void setMargesFenetre(int horizontal, int vertical);
    void setHauteurMaxRelative(qreal fraction);

    // A sheet closes when its top is dragged down far enough.
    void setGlissement(bool autorise) { _glissementAutorise = autorise; }
    // A bottom card as tall as `initiale` of the layer, not its content; with setGlissement, its
    // top drags it between `minimum` and `maximum`; let go at `minimum`, it closes (when dismissible).
    void setHauteursGlissees(qreal initiale, qreal minimum, qreal maximum);
    // The share of the layer's height such a card takes now.
    std::optional<qreal> hauteurGlissee() const { return _hauteurGlissee; }
    // Places the card again once its content changed size (a field's keyboard came up).
    void ajuster() { placer(); }

    void done(int code) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    void placer();
    QColor couleurVoile() const;
    void retirerVoile();
    void fondreVoile(QVariantAnimation *fondu);

    OptionsDialogue _options;
    Placement _placement;
    CarteDialogue *_carte;
    QWidget *_contenu = nullptr;
    std::optional<QVariant> _resultat;
    int _largeurMin = 0;
    int _largeurMax = 0;
    int _margeH = 20;
    int _margeV = 24;
    qreal _hauteurMax = 1.0;
    std::optional<QPointF> _glisse; // drag of a sheet's handle
    std::optional<qreal> _hauteurGlissee;
    qreal _hauteurMin = 0;
    qreal _hauteurMaxGlissee = 1;
    qreal _priseY = 0; // where the handle was taken, from the card's top
    bool _fermeture = false;
    bool _glissementAutorise = false;
    QPointer<VoileFenetre> _voile; // the scrim drawn inside the window, while shown
};

// Shows the dialog and completes with the value it closed with, or nothing when dismissed.
QCoro::Task<std::optional<QVariant>> afficherDialogue(QWidget *contexte, ConstructeurContenu constructeur,
                                                      OptionsDialogue options = {});
// The same for a dialog already built (the kit's own dialogs).
QCoro::Task<std::optional<QVariant>> executerDialogue(Dialogue *dialogue);

} // namespace Kovalu::Shared
