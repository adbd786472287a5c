/*
 * Builds two dialogs, a yes/no question and a one-line text entry, each with a coroutine that runs
 * it and returns a plain value. The creer functions assemble the content inside construire, whose
 * lambda borrows the caller's options by reference, and an answer closes the dialog through
 * fermerAvec. confirmer reads a missing answer as no, while demanderTexte returns nullopt for it.
 * ChiffresSeulement filters the entry when a number is asked for.
 */
#include "shared/confirmation.h"

#include "framework/ui/next_turn.h"
#include "shared/app_button.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Kovalu::Shared {

using namespace Theme::Couleurs;

namespace {
constexpr int kLongueurCoteACote = 12;

QFrame *ligne(Qt::Orientation sens)
{
    // Created without a parent: the layout it is added to hands it to the dialog's body.
    auto *trait = new QFrame;
    if (sens == Qt::Horizontal)
        trait->setFixedHeight(1);
    else
        trait->setFixedSize(1, 48);
    trait->setSizePolicy(sens == Qt::Horizontal ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    // name() without a format drops the alpha channel, so the line is drawn opaque; the tints in
    // boutonAlerte use HexArgb to keep theirs.
    trait->setStyleSheet(QStringLiteral("background: %1;").arg(QColor::fromRgba(separateur).name()));
    return trait;
}

QPushButton *boutonAlerte(const QString &libelle, QRgb couleur, bool gras)
{
    auto *bouton = new QPushButton(libelle);
    bouton->setFixedHeight(48);
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setFlat(true);
    bouton->setFocusPolicy(Qt::StrongFocus);
    // In a Qt dialog a push button is auto-default unless told otherwise, and Enter could then
    // press one the user never chose.
    bouton->setAutoDefault(false);
    bouton->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                         " font-family: Inter; font-size: 15px; font-weight: %2; padding: 0 8px; }"
                                         "QPushButton:hover { background: %3; }"
                                         "QPushButton:focus { background: %4; }")
                              .arg(QColor::fromRgba(couleur).name())
                              .arg(gras ? 600 : 400)
                              .arg(QColor::fromRgba(survol).name(QColor::HexArgb))
                              .arg(QColor::fromRgba(Theme::Couleurs::appui).name(QColor::HexArgb)));
    // Labels stay on one line, cut with an ellipsis.
    bouton->setMinimumWidth(0);
    // The layout ignores the label's length: a long one cannot widen the card, and two buttons of
    // stretch 1 share the row equally. The tooltip still shows the whole label.
    bouton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    bouton->setToolTip(libelle);
    return bouton;
}
} // namespace

Dialogue *creerConfirmation(QWidget *contexte, const QString &confirmation, const QString &titre,
                            const OptionsConfirmation &options)
{
    auto *dialogue = new Dialogue(contexte, {});
    dialogue->setLargeurs(300, 300);
    dialogue->carte()->setRayons(12, 12);
    dialogue->construire([&](Dialogue &d) {
        auto *corps = new QWidget;
        auto *colonne = new QVBoxLayout(corps);
        colonne->setContentsMargins(0, 0, 0, 0);
        colonne->setSpacing(0);
        auto *texte = new QVBoxLayout;
        texte->setContentsMargins(20, 20, 20, 16);
        texte->setSpacing(6);
        auto *libelleTitre = new QLabel(titre);
        libelleTitre->setObjectName(QStringLiteral("titre"));
        libelleTitre->setAlignment(Qt::AlignCenter);
        libelleTitre->setWordWrap(true);
        Theme::appliquerStyle(libelleTitre, Theme::Styles::headlineMedium());
        texte->addWidget(libelleTitre);
        // No label is created for an empty message, which would otherwise leave a 6 pixel gap
        // under the title.
        if (!options.message.isEmpty()) {
            auto *message = new QLabel(options.message);
            message->setObjectName(QStringLiteral("message"));
            message->setAlignment(Qt::AlignCenter);
            message->setWordWrap(true);
            Theme::appliquerStyle(message, Theme::Styles::bodyMedium().avecCouleur(encreDouce));
            texte->addWidget(message);
        }
        colonne->addLayout(texte);
        colonne->addWidget(ligne(Qt::Horizontal));

        auto *oui = boutonAlerte(confirmation, options.danger ? erreur : vert, true);
        oui->setObjectName(QStringLiteral("confirmer"));
        auto *non = boutonAlerte(options.retour, vert, false);
        non->setObjectName(QStringLiteral("annuler"));
        // The dialog is the context object, so the connection ends with it and the captured
        // reference stays valid.
        QObject::connect(oui, &QPushButton::clicked, &d, [&d] { d.fermerAvec(true); });
        QObject::connect(non, &QPushButton::clicked, &d, [&d] { d.fermerAvec(false); });
        // Both labels must fit in 12 characters: "Supprimer" (9) and "Annuler" (7) sit side by
        // side, while a 13-character label stacks the buttons, the confirmation on top. The test
        // counts characters, not pixels.
        const bool coteACote =
            confirmation.size() <= kLongueurCoteACote && options.retour.size() <= kLongueurCoteACote;
        if (coteACote) {
            auto *rangee = new QHBoxLayout;
            rangee->setSpacing(0);
            rangee->addWidget(non, 1);
            rangee->addWidget(ligne(Qt::Vertical));
            rangee->addWidget(oui, 1);
            colonne->addLayout(rangee);
        } else {
            colonne->addWidget(oui);
            colonne->addWidget(ligne(Qt::Horizontal));
            colonne->addWidget(non);
        }
        // The pressed and focused tints stay inside the card's rounded bottom corners.
        const auto arrondir = [](QPushButton *bouton, const char *coins) {
            // setStyleSheet replaces the whole sheet, so the corner rule is appended to the one
            // boutonAlerte set.
            bouton->setStyleSheet(bouton->styleSheet() +
                                  QStringLiteral("QPushButton { %1 }").arg(QString::fromLatin1(coins)));
        };
        if (coteACote) {
            arrondir(non, "border-bottom-left-radius: 12px;");
            arrondir(oui, "border-bottom-right-radius: 12px;");
        } else {
            // Stacked, only the lower button touches the card's rounded corners.
            arrondir(non, "border-bottom-left-radius: 12px; border-bottom-right-radius: 12px;");
        }
        corps->setProperty("coteACote", coteACote);
        // A dangerous question is answered "no" by Enter.
        if (options.danger)
            Ui::onNextTurn(non, [non] { non->setFocus(Qt::OtherFocusReason); });
        else
            Ui::onNextTurn(&d, [&d] { d.setFocus(Qt::OtherFocusReason); });
        return corps;
    });
    return dialogue;
}

// The strings and options are taken by value because the coroutine outlives the call that started
// it: references to temporaries would dangle while the dialog is open.
QCoro::Task<bool> confirmer(QWidget *contexte, QString confirmation, QString titre, OptionsConfirmation options)
{
    const auto resultat = co_await executerDialogue(creerConfirmation(contexte, confirmation, titre, options));
    // A dialog closed without an answer counts as a no.
    co_return resultat && resultat->toBool();
}

// Cleans the text in place instead of refusing it, so a pasted "12 500 F" leaves "12500". The
// cursor moves to the number of digits that stood before it: "1a2" with the cursor at 2 becomes
// "12" with the cursor at 1. Only ASCII 0 to 9 pass.
QValidator::State ChiffresSeulement::validate(QString &texte, int &position) const
{
    QString propre;
    propre.reserve(texte.size());
    int avantCurseur = 0;
    for (int i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            propre.append(c);
            if (i < position)
                ++avantCurseur;
        }
    }
    texte = propre;
    position = avantCurseur;
    // Acceptable even when nothing is left: QLineEdit holds back returnPressed while its input is
    // not acceptable, so Enter works on an empty field too.
    return Acceptable;
}

Dialogue *creerSaisie(QWidget *contexte, const QString &titre, const OptionsSaisie &options)
{
    auto *dialogue = new Dialogue(contexte, {});
    dialogue->setLargeurs(360, 420);
    dialogue->construire([&](Dialogue &d) {
        auto *corps = new QWidget;
        auto *colonne = new QVBoxLayout(corps);
        colonne->setContentsMargins(24, 24, 16, 16);
        colonne->setSpacing(16);
        auto *libelleTitre = new QLabel(titre);
        libelleTitre->setWordWrap(true);
        Theme::appliquerStyle(libelleTitre, Theme::Styles::headlineMedium());
        colonne->addWidget(libelleTitre);
        if (!options.label.isEmpty()) {
            auto *label = new QLabel(options.label);
            Theme::appliquerStyle(label, Theme::Styles::labelMedium());
            colonne->addWidget(label);
            // This tightens the whole column, not just the gap under the label.
            colonne->setSpacing(8);
        }
        auto *champ = new QLineEdit(options.valeurInitiale);
        champ->setObjectName(QStringLiteral("saisie"));
        champ->setPlaceholderText(options.hint);
        if (options.nombre) {
            champ->setValidator(new ChiffresSeulement(champ));
            champ->setInputMethodHints(Qt::ImhDigitsOnly);
        } else if (!options.capitalisation) {
            champ->setInputMethodHints(Qt::ImhNoAutoUppercase);
        }
        if (!options.suffixe.isEmpty()) {
            auto *suffixe = new QLabel(options.suffixe, champ);
            Theme::appliquerStyle(suffixe, Theme::Styles::bodyMedium().avecCouleur(encreDouce));
            // The suffix is a label laid over the field, so the text area gives up its width plus
            // 8 pixels. The style is applied first because its font decides sizeHint.
            champ->setTextMargins(0, 0, suffixe->sizeHint().width() + 8, 0);
            auto *placement = new QHBoxLayout(champ);
            placement->setContentsMargins(0, 0, 16, 0);
            placement->addStretch();
            placement->addWidget(suffixe);
        }
        // The initial value is selected, so the first character typed replaces it.
        champ->selectAll();
        colonne->addWidget(champ);
        auto *actions = new QHBoxLayout;
        actions->addStretch();
        // Cancelling goes through reject() and carries no text, whereas validating an empty field
        // hands back an empty string.
        auto *annuler = new AppButton(QStringLiteral("Annuler"), [&d] { d.reject(); }, AppButtonVariant::texte);
        annuler->setObjectName(QStringLiteral("annuler"));
        annuler->setCompact(true);
        auto *valider = new AppButton(options.validerLabel, [&d, champ] { d.fermerAvec(champ->text()); });
        valider->setObjectName(QStringLiteral("valider"));
        valider->setCompact(true);
        if (options.destructif)
            valider->setAccent(Theme::couleur(erreur));
        actions->addWidget(annuler);
        actions->addWidget(valider);
        colonne->addLayout(actions);
        QObject::connect(champ, &QLineEdit::returnPressed, &d, [&d, champ] { d.fermerAvec(champ->text()); });
        if (options.autofocus)
            Ui::onNextTurn(champ, [champ] { champ->setFocus(Qt::OtherFocusReason); });
        return corps;
    });
    // Otherwise the dialog makes the first button of its focus chain, "Annuler", the default one,
    // and Enter with the field unfocused throws the typed text away. Set once the button sits in
    // the dialog: before, it has no dialog to be the default of.
    dialogue->findChild<QPushButton *>(QStringLiteral("valider"))->setDefault(true);
    return dialogue;
}

QCoro::Task<std::optional<QString>> demanderTexte(QWidget *contexte, QString titre, OptionsSaisie options)
{
    const auto resultat = co_await executerDialogue(creerSaisie(contexte, titre, options));
    if (!resultat)
        co_return std::nullopt;
    // An empty string is a real answer here, distinct from nullopt.
    co_return resultat->toString();
}

} // namespace Kovalu::Shared
