#pragma once

// How a screen moves within the shell's frame, wherever it sits in it.
//   allerA(this, "/stock/commandes");        // closes pages opened over the shell, then goes there
//   ouvrirPage(this, new UsersScreen, {.depuisMenu = true});
//   ouvrirMenu(this);
//   if (peutRevenir(this)) revenir(this);     // the pushed page holding `this` closes
#include <QString>

class QWidget;

namespace Kovalu::App {

struct OptionsOuverture {
    // A page opened from a menu replaces the one opened before instead of piling up.
    bool depuisMenu = false;
};

// Each does nothing when `contexte` is not inside a shell.
void allerA(QWidget *contexte, const QString &adresse);
void ouvrirPage(QWidget *contexte, QWidget *page, OptionsOuverture options = {});
void ouvrirMenu(QWidget *contexte);
// Whether the page holding `contexte` was pushed over another, and going back from it.
bool peutRevenir(QWidget *contexte);
void revenir(QWidget *contexte);

} // namespace Kovalu::App
