#pragma once

// The keyboard tests of the till. Only keys typed without Ctrl, Alt or the system key are read;
// everything else is left to the platform.
//   if (auto chiffre = chiffreTape(event)) taper(*chiffre);
// SaisieHorsChamp routes what is typed outside any field of a screen to its search field, in the
// desktop layout, and Enter on the screen itself to its validation:
//   new SaisieHorsChamp(this, _recherche, [this](const QString &texte) { validerRecherche(texte); });
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace Kovalu::Shared {

bool toucheEffacer(const QKeyEvent *event);
std::optional<QString> chiffreTape(const QKeyEvent *event);
bool toucheEntree(const QKeyEvent *event);
// The focus lies in `ecran` (or is `ecran`) but outside any editable text field and `recherche`.
bool horsChamp(const QWidget *ecran, const QWidget *recherche);
// Appends the printable character of a key press typed outside any field to `recherche` and
// gives it the focus; true when the key was taken.
bool versLaRecherche(const QKeyEvent *event, const QWidget *ecran, QLineEdit *recherche);

// The digit (0-9) of the key at the physical place of the top row, whatever the layout.
std::optional<int> chiffreDePositionPhysique(quint32 scanCode);

class SaisieHorsChamp : public QObject {
    Q_OBJECT
public:
    SaisieHorsChamp(QWidget *ecran, QLineEdit *recherche, std::function<void(const QString &)> valider);
    // The checkout only listens while its search field is on screen.
    void setCondition(std::function<bool()> condition) { _condition = std::move(condition); }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    QWidget *_ecran;
    QPointer<QLineEdit> _recherche;
    std::function<void(const QString &)> _valider;
    std::function<bool()> _condition;
};

} // namespace Kovalu::Shared
