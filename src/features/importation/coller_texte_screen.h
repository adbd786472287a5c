#pragma once

// The page on which the user copies the instruction for an outside assistant and pastes a list.
// It closes with the field's text (not trimmed), or with nothing by the back arrow:
//   const std::optional<QString> texte = co_await ouvrirCollerTexte(this, container, true);
#include "platform/clipboard.h"

#include <QCoroTask>
#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVariantAnimation;

namespace Kovalu::Shared {
class AppButton;
}

namespace Kovalu::State {
class ProviderContainer;
}

namespace Kovalu::Importation {

class CollerTexteScreen : public QDialog {
    Q_OBJECT
public:
    // `presse` may be null: copying and pasting then say that the clipboard is unavailable.
    CollerTexteScreen(bool produits, std::shared_ptr<Platform::Clipboard> presse, QWidget *parent = nullptr);

    std::optional<QString> texte() const { return _resultat; }
    bool consigneDepliee() const { return _depliee; }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    QWidget *construireContenu();
    void basculerConsigne();
    void copierConsigne();
    void coller();
    void suivreTexte();
    int hauteurRepliee() const;

    bool _produits;
    std::shared_ptr<Platform::Clipboard> _presse;
    bool _depliee = false;
    QWidget *_cadreConsigne = nullptr;
    QLabel *_consigne = nullptr;
    QWidget *_fondu = nullptr;
    QPushButton *_basculer = nullptr;
    QVariantAnimation *_animation = nullptr;
    QPlainTextEdit *_champ = nullptr;
    QToolButton *_effacer = nullptr;
    Shared::AppButton *_verifier = nullptr;
    std::optional<QString> _resultat;
};

// Opens the page over the window of `contexte`; the clipboard comes from the container.
QCoro::Task<std::optional<QString>> ouvrirCollerTexte(QWidget *contexte, State::ProviderContainer &container, bool produits);

} // namespace Kovalu::Importation
