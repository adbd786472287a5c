#pragma once

// The shared look of the welcome, sign-in, registration and recovery screens.
//   EcranAuth          the page frame: a back button, then a scrolling column at most 440 wide
//                      (side margins max(20, (width − 440) / 2)) with title, subtitle, the
//                      pending-data notice, the screen's blocks and an optional bottom link.
//   ChoixNumeroEmail   "Avec mon numéro" / "Avec mon e-mail".
//   ErreurAuth         the red box under a form; hidden without a message.
//   SeparateurOu       a rule, a small text, a rule.
//   BoutonGoogle       the outlined Google button with its painted mark.
//   LienAuth           "Déjà un compte ? " + an action in the brand green.
//   messageParcoursEnLigne  the text for a failed step that needs the server.
//     auto *ecran = new EcranAuth(container, this);
//     ecran->setTitre("Créer ma boutique"); ecran->ajouter(formulaire); ecran->setLien(lien);
// Qt before the state layer: moc parses its includes in order and stumbles on <concepts> otherwise.
#include <QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <exception>
#include <functional>
#include <optional>

class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace Kovalu::Async {
class StopToken;
}

namespace Kovalu::Theme {
struct TextStyle;
}

namespace Kovalu::Shared {
class AppButton;
class AppTextField;
class SelecteurPilule;
}

namespace Kovalu::Auth {

// The pending records of this device (every shop: nobody is signed in on these screens).
extern const State::StreamProvider<qint64> donneesEnAttenteProvider;

// "N élément(s) de ce téléphone pas encore envoyé(s) : il partira / ils partiront après la connexion."
QString texteDonneesEnAttente(qint64 nombre);

// Network and time-out failures give the offline sentence with `raison` in its middle; any other
// failure its own message.
QString messageParcoursEnLigne(std::exception_ptr erreur, const QString &raison);

// The shared e-mail check of the sign-in and registration forms.
std::optional<QString> verifierEmail(const QString &texte);

// The pieces the screens' code shares.
inline constexpr auto kExempleNumero = "07 01 02 03 04";

// A wrapping label in `style`.
QLabel *texte(const QString &contenu, const Theme::TextStyle &style, Qt::Alignment alignement = Qt::AlignLeft);
QLabel *texte(const QString &contenu, const Theme::TextStyle &style, QWidget *parent, Qt::Alignment alignement = Qt::AlignLeft);

// Whether a session command is running.
bool charge(State::ProviderContainer &container);

// Closes `page` when the router can, else goes to `sinon`.
void quitter(QWidget *page, const char *sinon);

// The eye of a password field: it flips `*masque` and the field, and starts from `*masque`.
QToolButton *boutonOeil(Shared::AppTextField *champ, bool *masque);

// Once `page` is shown, the router's back goes through `reculer` first; it returns false at the
// first step of a wizard, which lets back leave the page.
void intercepterRetour(QWidget *page, bool &pris, std::function<bool()> reculer);

// Sends the SMS code for `but` to `numero`, with `envoi` set and `bouton` loading meanwhile. None
// when the code left, else the message to show (`raison` in the offline sentence). A stop of
// `stop` (the screen is gone: `envoi` and `bouton` with it) ends it by `Cancelled`.
QCoro::Task<std::optional<QString>> envoyerCodeSms(Async::StopToken stop, State::ProviderContainer &container, QString numero,
                                                   QString but, QString raison, bool &envoi, QPointer<Shared::AppButton> &bouton);

class ChampCodeOtp;
class EcranAuth;

// The SMS code step below its title: the code field (`saisi` gets the code), `erreur`, the hint,
// the resend button (`renvoyer`) and "Changer de numéro" (`changerNumero`).
ChampCodeOtp *ajouterEtapeCodeSms(EcranAuth *ecran, State::ProviderContainer &container, QWidget *erreur,
                                  std::function<void(QString)> saisi, std::function<QCoro::Task<bool>()> renvoyer,
                                  std::function<void()> changerNumero);

class DonneesEnAttente : public QLabel {
    Q_OBJECT
public:
    explicit DonneesEnAttente(State::ProviderContainer &container, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    Ui::Watcher _watch;
};

class LienAuth : public QWidget {
    Q_OBJECT
public:
    LienAuth(const QString &texte, const QString &action, std::function<void()> quand, QWidget *parent = nullptr);
    Shared::AppButton *bouton() const { return _bouton; }

private:
    Shared::AppButton *_bouton;
};

class EcranAuth : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLargeurMax = 440;
    // The side margin of the column in a page `largeur` wide.
    static int margeLaterale(int largeur);

    explicit EcranAuth(State::ProviderContainer &container, QWidget *parent = nullptr);

    void setTitre(const QString &titre);
    void setSousTitre(const QString &sousTitre);
    // Without one, back closes the page when the router can, else goes to "/bienvenue".
    void setRetour(std::function<void()> retour) { _retour = std::move(retour); }
    // Removes the blocks and the link (a wizard's new step).
    void vider();
    void ajouter(QWidget *bloc, Qt::Alignment alignement = {});
    void ajouterEspace(int hauteur);
    void setLien(LienAuth *lien);

    QString titre() const { return _titre->text(); }
    QString sousTitre() const { return _sousTitre->text(); }
    QWidget *colonne() const { return _colonne; }
    QAbstractButton *boutonRetour() const { return _boutonRetour; }
    void retour();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void placer();

    QAbstractButton *_boutonRetour;
    QScrollArea *_defilement;
    QWidget *_colonne;
    QVBoxLayout *_disposition;
    QLabel *_titre;
    QLabel *_sousTitre;
    QVBoxLayout *_blocs;
    QWidget *_zoneLien;
    std::function<void()> _retour;
};

class ChoixNumeroEmail : public QWidget {
    Q_OBJECT
public:
    ChoixNumeroEmail(bool email, std::function<void(bool email)> quand, QWidget *parent = nullptr);
    Shared::SelecteurPilule *selecteur() const { return _selecteur; }
    void setEmail(bool email);

private:
    Shared::SelecteurPilule *_selecteur;
};

class ErreurAuth : public QWidget {
    Q_OBJECT
public:
    explicit ErreurAuth(QWidget *parent = nullptr);
    void setMessage(const std::optional<QString> &message);
    QString message() const { return _texte->text(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *_texte;
};

class SeparateurOu : public QWidget {
    Q_OBJECT
public:
    explicit SeparateurOu(const QString &texte, QWidget *parent = nullptr);
};

// Paints the Google mark in the square `carre`.
void peindreLogoGoogle(QPainter &painter, const QRectF &carre);

class BoutonGoogle : public QPushButton {
    Q_OBJECT
public:
    BoutonGoogle(const QString &libelle, std::function<void()> action, QWidget *parent = nullptr);
    void setAction(std::function<void()> action);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> _action;
};

} // namespace Kovalu::Auth
