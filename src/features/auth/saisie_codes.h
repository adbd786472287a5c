#pragma once

// The code entries of the telephone registration and of the forgotten code.
//   ChampCodeOtp     six boxes over a hidden input: typing and pasting work ("12 34-56" gives
//                    123456), anything but digits is dropped, the seventh digit too; six digits
//                    hand the code over (again after an edit). A caller empties it by replacing it.
//   BoutonRenvoyer   "Renvoyer le code dans N s" for 60 s from its display, then "Renvoyer le
//                    code"; a resend that answered true starts the count again.
//   SaisiePinDouble  the 4-digit secret code typed twice; a mismatch or a refusal of the
//                    validation action starts over from the first entry.
//     auto *champ = new ChampCodeOtp([this](QString code) { _code = code; aller(Etape::boutique); });
// Qt before the state layer: moc parses its includes in order and stumbles on <concepts> otherwise.
#include <QCoroTask>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include "framework/async/subscription.h"
#include "framework/state/state.h"
#include "shared/clavier_pin.h"

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
class ClavierPin;
}

namespace Kovalu::Auth {

class ChampCodeOtp : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChiffres = 6;
    explicit ChampCodeOtp(std::function<void(QString)> complet, bool autofocus = true, int chiffresAnnonces = kChiffres,
                          QWidget *parent = nullptr);

    QLineEdit *saisie() const { return _saisie; }
    QString code() const;
    // The box drawn as the current one, or -1.
    int caseCourante() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {6 * 36 + 5 * 8, 56}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void change(const QString &texte);
    QRectF rectCase(int index) const;

    std::function<void(QString)> _complet;
    bool _autofocus;
    int _chiffresAnnonces;
    QLineEdit *_saisie;
    bool _nettoyage = false;
    // The borders animate from the look each box had at the last change.
    std::array<int, kChiffres> _avant{};
    QVariantAnimation _transition;
};

class BoutonRenvoyer : public QWidget {
    Q_OBJECT
public:
    using Renvoi = std::function<QCoro::Task<bool>()>;
    BoutonRenvoyer(State::ProviderContainer &container, Renvoi renvoi, int delaiSecondes = 60, QWidget *parent = nullptr);

    Shared::AppButton *bouton() const { return _bouton; }
    int reste() const { return _reste; }

private:
    void demarrer();
    void tic();
    void majBouton();
    QCoro::Task<> renvoyer();

    State::ProviderContainer &_container;
    Renvoi _renvoi;
    int _delai;
    int _reste;
    bool _envoi = false;
    Shared::AppButton *_bouton;
    Async::Subscription _minuteur;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

class SaisiePinDouble : public QWidget {
    Q_OBJECT
public:
    using Validation = std::function<QCoro::Task<bool>(QString)>;
    SaisiePinDouble(Validation validation, bool actif = true, QWidget *parent = nullptr);

    void setActif(bool actif);
    Shared::ClavierPin *clavier() const { return _clavier; }
    QString titre() const;
    QString messageDifferents() const;

private:
    QCoro::Task<bool> complet(QString code);
    void nouveauClavier();
    void majTextes();

    Validation _validation;
    bool _actif;
    std::optional<QString> _premier;
    std::optional<QString> _differents;
    int _remises = 0;
    QLabel *_titre;
    QLabel *_ligne;
    QLabel *_erreur;
    QVBoxLayout *_place;
    QPointer<Shared::ClavierPin> _clavier;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Auth
