/*
 * Builds the sheet that hands a new access code to the owner, with the code in large figures, a
 * warning and three buttons. The clipboard and the link launcher are read from the container up
 * front, then copied into the builder and from there into the button actions. Sending and copying
 * leave the sheet open, so both can be done or tried again; only the last button here closes it,
 * with the result true. Failures of either service end as a snackbar rather than an exception.
 */
#include "features/comptable/feuille_code_comptable.h"

#include "core/liens_externes.h"
#include "core/presse_papiers.h"
#include "features/comptable/comptable.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/service_client.h"
#include "shared/theme/typography.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace Kovalu::Comptable {

namespace {

// The code in large figures, shrunk until it fits the width it is given.
class CodeAjuste : public QLabel {
public:
    CodeAjuste(const QString &code, QWidget *parent) : QLabel(code, parent)
    {
        setAlignment(Qt::AlignCenter);
        setMinimumWidth(60);
        // The text's own width is ignored, so a long code cannot push the sheet wider; the layout
        // sets the width and the font follows it.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(Theme::Couleurs::vertFonce).name()));
        // Gives a first font and height, for an assumed width of 360, before the first resize
        // event brings the real one.
        ajuster(360);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        ajuster(width());
    }

private:
    // Goes down from size 34 one step at a time until the text fits in the width less 8 pixels: a
    // width of 360 leaves 352 for the code. It stops at 10 even if the text is still too wide.
    void ajuster(int largeur)
    {
        qreal taille = 34;
        QFont police = Theme::monoFont(taille, QFont::Bold);
        while (taille > 10 && QFontMetrics(police).horizontalAdvance(text()) > largeur - 8) {
            taille -= 1;
            police = Theme::monoFont(taille, QFont::Bold);
        }
        setFont(police);
        // Measured with size 34 whatever size was chosen, so shrinking the code does not move the
        // widgets below. The height is also the same at every call, so setting it from
        // resizeEvent() does not set off resize after resize.
        setFixedHeight(QFontMetrics(Theme::monoFont(34, QFont::Bold)).height() + 12);
    }
};

} // namespace

Shared::Dialogue *creerFeuilleCodeComptable(State::ProviderContainer &container, QWidget *contexte,
                                            const std::optional<QString> &nomBoutique, const QString &cabinet,
                                            const QString &code)
{
    // Both services are read here because the builder captures by value and makes no use of the
    // container.
    auto presse = container.read(Core::clipboardProvider);
    auto liens = container.read(Core::urlLauncherProvider);
    return Shared::creerFeuille(
        [=](Shared::Dialogue &d) {
            auto *corps = new QWidget;
            corps->setObjectName(QStringLiteral("FeuilleCodeComptable"));
            auto *colonne = new QVBoxLayout(corps);
            colonne->setContentsMargins(20, 8, 20, 20);
            colonne->setSpacing(12);
            auto *titre = Theme::paragraphe(QStringLiteral("Le code de ") + cabinet, corps, 20, Theme::Couleurs::encre, QFont::Bold);
            titre->setObjectName(QStringLiteral("titre"));
            colonne->addWidget(titre);
            colonne->addWidget(Theme::paragraphe(QStringLiteral("Votre comptable le saisit dans Kovalu Compta."), corps, 14, Theme::Couleurs::encreDouce));
            auto *chiffres = new CodeAjuste(code, corps);
            chiffres->setObjectName(QStringLiteral("code"));
            colonne->addWidget(chiffres);
            auto *avertissement = new QWidget(corps);
            avertissement->setObjectName(QStringLiteral("avertissement"));
            avertissement->setAttribute(Qt::WA_StyledBackground);
            // The selector names this one widget, so the icon and the text inside do not take on
            // the background and the rounded corners.
            avertissement->setStyleSheet(QStringLiteral("#avertissement { background: %1; border-radius: 12px; }")
                                             .arg(QColor::fromRgba(Theme::Couleurs::ambrePale).name()));
            auto *ligne = new QHBoxLayout(avertissement);
            ligne->setContentsMargins(12, 10, 12, 10);
            ligne->addWidget(new Shared::Icone(Shared::Icones::attention, 20, QColor::fromRgba(Theme::Couleurs::ambreEncre), true, avertissement));
            ligne->addWidget(Theme::paragraphe(QStringLiteral("Ce code ne sera plus affiché. Ne le donnez qu’à votre comptable."), avertissement, 13,
                                   Theme::Couleurs::ambreEncre),
                             1);
            colonne->addWidget(avertissement);

            auto *whatsapp = new Shared::AppButton(QStringLiteral("Envoyer par WhatsApp"), {}, Shared::AppButtonVariant::primary, corps);
            whatsapp->setObjectName(QStringLiteral("whatsapp"));
            whatsapp->setIcone(Shared::Icones::discussion);
            whatsapp->setFullWidth(true);
            // Becomes null once the sheet's body is destroyed, which the actions below check
            // before they attach a snackbar to it.
            QPointer<QWidget> feuille(corps);
            whatsapp->setAction([feuille, liens, code, nomBoutique] {
                // No number: the owner picks the accountant in WhatsApp.
                const QUrl lien = Shared::adresseWhatsApp(QString::fromLatin1(Shared::kHoteWhatsApp), QString(),
                                                          messageCodeComptable(code, nomBoutique));
                bool ouvert = false;
                try {
                    // Counts as opened only if there is a launcher, the link uses https and open()
                    // returns true. A missing service, another scheme, a refusal and an exception
                    // all lead to the same message, which points to copying instead.
                    ouvert = liens && lien.scheme() == u"https" && liens->open(lien);
                } catch (...) {
                    ouvert = false;
                }
                // Nothing is said on success, since WhatsApp itself comes to the front.
                if (!ouvert && feuille)
                    Shared::AppSnackbar::error(feuille, QStringLiteral("WhatsApp n’a pas pu s’ouvrir. Copiez le code et envoyez-le."));
            });
            colonne->addWidget(whatsapp);

            auto *copier = new Shared::AppButton(QStringLiteral("Copier"), {}, Shared::AppButtonVariant::outlined, corps);
            copier->setObjectName(QStringLiteral("copier"));
            copier->setIcone(Shared::Icones::copier);
            copier->setFullWidth(true);
            copier->setAction([feuille, presse, code] {
                bool copie = false;
                try {
                    if (presse) {
                        presse->setText(code);
                        // Set only after setText() has returned, so a missing clipboard or an
                        // exception leaves it false and gives the error message.
                        copie = true;
                    }
                } catch (...) {
                    copie = false;
                }
                // The code may already be on the clipboard at this point; without the sheet there
                // is just nowhere to say so.
                if (!feuille)
                    return;
                if (copie)
                    Shared::AppSnackbar::success(feuille, QStringLiteral("Code copié."));
                else
                    Shared::AppSnackbar::error(feuille, QStringLiteral("Le code n’a pas pu être copié."));
            });
            colonne->addWidget(copier);

            // The dialogue is captured by reference, so this button must not outlive it. The value
            // true is the dialogue's result, which montrerCode() awaits and drops.
            auto *garde = new Shared::AppButton(QStringLiteral("J’ai gardé le code"), [&d] { d.fermerAvec(true); },
                                                Shared::AppButtonVariant::texte, corps);
            garde->setObjectName(QStringLiteral("garde"));
            garde->setFullWidth(true);
            colonne->addWidget(garde);
            return corps;
        },
        // As tall as its content, which the narrow sheet's default height would cut.
        contexte, {.enableDrag = false, .isDismissible = false, .isScrollControlled = true});
}

} // namespace Kovalu::Comptable
