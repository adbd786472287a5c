/*
 * Builds the input fields, cards and information lines of the product form, with the checks on
 * their texts. A `ChampSaisi` may be tied to a `TexteSaisi`: what the user types goes to that text
 * first, then an error on show is checked again, then `change` is emitted; a change made to the
 * text elsewhere comes back into the field. The checks return a message or none, and `valider()`
 * shows or hides it. The margin line is computed by a separate function and `MargeProduit` only
 * draws its result.
 */
#include "features/stock/widgets/champs_produit.h"

#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

using Theme::Couleurs::blanc;
using Theme::Couleurs::bordure;
using Theme::Couleurs::encreDouce;
using Theme::Couleurs::encreLegere;

// A blank text is an error only when the amount is required. Zero counts as missing in that case,
// with the same message as a blank, and passes otherwise.
std::optional<QString> verifierMontant(const QString &texte, bool requis)
{
    const QString t = texte.trimmed();
    if (!t.isEmpty()) {
        // An unreadable text becomes -1, so it shares the negative amount's branch and message.
        const double valeur = lireNombre(t).value_or(-1);
        if (valeur < 0)
            return u"Montant invalide"_s;
        if (valeur == 0 && requis)
            return u"Mettez le prix de vente"_s;
        return std::nullopt;
    }
    if (requis)
        return u"Mettez le prix de vente"_s;
    return std::nullopt;
}

// A blank text passes only when optional; otherwise its conversion fails and it is reported as
// invalid. "0" passes, while "-3" and "12.5" are refused.
std::optional<QString> verifierEntier(const QString &texte, bool optionnel)
{
    const QString t = texte.trimmed();
    if (optionnel && t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 valeur = t.toLongLong(&ok);
    if (!ok || valeur < 0)
        return u"Nombre invalide"_s;
    return std::nullopt;
}

// Zero is accepted as well as a blank: `prixSelonTarif` uses a tier's price only above 0 and falls
// back to the normal price.
std::optional<QString> verifierTarif(const QString &texte)
{
    const QString t = texte.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const std::optional<double> valeur = lireNombre(t);
    if (!valeur || *valeur < 0)
        return u"Montant invalide"_s;
    return std::nullopt;
}

ChampSaisi::ChampSaisi(TexteSaisi *texte, const QString &libelle, Options options, QWidget *parent)
    : QWidget(parent), _texte(texte), _champ(new QLineEdit), _libelle(new QLabel(libelle)), _erreur(new QLabel), _ligne(new QWidget)
{
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(4);
    _libelle->setObjectName(u"libelle"_s);
    Theme::appliquerStyle(_libelle, Theme::Styles::bodyMedium().avecCouleur(encreDouce));
    colonne->addWidget(_libelle);

    auto *rangee = new QHBoxLayout(_ligne);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(6);
    _champ->setPlaceholderText(options.hint);
    _champ->setMinimumHeight(44);
    if (options.chiffres)
        _champ->setFont(Theme::Styles::chiffresCourant().font());
    // Only `entier` blocks characters as they are typed. `decimal` merely suggests a keyboard, so
    // a text that is not a number can be entered and has to be caught by the check.
    switch (options.clavier) {
    case Clavier::entier:
        _champ->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d*"_s), _champ));
        _champ->setInputMethodHints(Qt::ImhDigitsOnly);
        break;
    case Clavier::decimal:
        _champ->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        break;
    case Clavier::texte:
        break;
    }
    // Adds to the hints already there; setting this flag alone would lose the keyboard chosen just
    // above.
    if (!options.majuscules)
        _champ->setInputMethodHints(_champ->inputMethodHints() | Qt::ImhNoAutoUppercase);
    rangee->addWidget(_champ, 1);
    if (!options.suffixe.isEmpty()) {
        auto *suffixe = new QLabel(options.suffixe);
        Theme::appliquerStyle(suffixe, Theme::Styles::bodyMedium().avecCouleur(encreLegere));
        rangee->addWidget(suffixe);
    }
    colonne->addWidget(_ligne);
    if (options.aide) {
        _aide = new QLabel(*options.aide);
        _aide->setObjectName(u"aide"_s);
        _aide->setWordWrap(true);
        Theme::appliquerStyle(_aide, Theme::Styles::legende().avecCouleur(encreLegere));
        colonne->addWidget(_aide);
    }
    _erreur->setObjectName(u"erreur"_s);
    _erreur->setWordWrap(true);
    Theme::appliquerStyle(_erreur, Theme::Styles::legende().avecCouleur(Theme::Couleurs::erreur));
    _erreur->hide();
    colonne->addWidget(_erreur);

    if (texte)
        _champ->setText(texte->text());
    // `textEdited` fires for the user's edits and not for `setText`, so a text written by code
    // does not come back through here. The text object is updated before `change` is emitted, so
    // listeners already read the new value from it.
    connect(_champ, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (_texte)
            _texte->setText(t);
        // Checks again only while an error is on show: the message goes away once the entry is
        // corrected, but none appears during a first entry.
        if (!_erreur->isHidden())
            valider();
        emit change(t);
    });
    if (texte)
        connect(texte, &TexteSaisi::changed, this, [this](const QString &t) {
            // While the user types, the text object echoes the same value back; writing it again
            // would send the cursor to the end of the field.
            if (_champ->text() != t)
                _champ->setText(t);
        });
    connect(_champ, &QLineEdit::returnPressed, this, &ChampSaisi::submitted);
}

// Goes at the end of the input row, after the suffix if there is one. The row takes ownership of
// the element.
void ChampSaisi::setTrailing(QWidget *element) { _ligne->layout()->addWidget(element); }

void ChampSaisi::setLibelle(const QString &libelle) { _libelle->setText(libelle); }

// Has an effect only when a help text was given at construction, since the label is created there
// and nowhere else here.
void ChampSaisi::setAide(const QString &aide)
{
    if (_aide)
        _aide->setText(aide);
}

// Without a check installed, the field is valid and any earlier message is cleared.
bool ChampSaisi::valider()
{
    const std::optional<QString> message = _verification ? _verification(_champ->text()) : std::nullopt;
    _erreur->setText(message.value_or(QString()));
    _erreur->setVisible(message.has_value());
    return !message;
}

// `isHidden` reports the label's own state, so the error can be read even when the form is not on
// screen, where `isVisible` would be false.
QString ChampSaisi::erreur() const { return _erreur->isHidden() ? QString() : _erreur->text(); }

// The field is the context of each connection, so an action can no longer reach it once it is
// destroyed. The button belongs to the field through `setTrailing`.
QToolButton *menuSuggestions(ChampSaisi *champ, const QStringList &suggestions)
{
    auto *bouton = new QToolButton;
    bouton->setObjectName(u"suggestions"_s);
    bouton->setToolTip(u"Choisir"_s);
    bouton->setText(u"▾"_s);
    bouton->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(bouton);
    for (const QString &suggestion : suggestions) {
        QAction *action = menu->addAction(suggestion);
        QObject::connect(action, &QAction::triggered, champ, [champ, suggestion] {
            champ->champ()->setText(suggestion);
            // `setText` does not emit this signal. Emitting it by hand sends a suggestion down the
            // same path as typing: text object, new check of a shown error, then `change`.
            emit champ->champ()->textEdited(suggestion);
        });
    }
    bouton->setMenu(menu);
    champ->setTrailing(bouton);
    return bouton;
}

SectionFormulaire::SectionFormulaire(const QString &titre, QWidget *parent) : QWidget(parent)
{
    auto *externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 20);
    externe->setSpacing(8);
    auto *etiquette = new QLabel(titre);
    etiquette->setObjectName(u"titreSection"_s);
    Theme::appliquerStyle(etiquette, Theme::Styles::labelMedium().avecPoids(600).avecCouleur(encreLegere));
    externe->addWidget(etiquette);
    auto *carte = new QFrame;
    carte->setObjectName(u"carteSection"_s);
    // The selector names the card, so its border and background do not spread to the widgets
    // placed in it.
    carte->setStyleSheet(u"QFrame#carteSection { background: %1; border: 1px solid %2; border-radius: 16px; }"_s
                             .arg(Theme::couleur(blanc).name(), Theme::couleur(bordure).name()));
    _colonne = new QVBoxLayout(carte);
    _colonne->setContentsMargins(16, 16, 16, 16);
    _colonne->setSpacing(12);
    externe->addWidget(carte);
}

// Adds to the column inside the card, not to the outer layout that holds the title.
void SectionFormulaire::ajouter(QWidget *enfant) { _colonne->addWidget(enfant); }

// Bought at 800 and sold at 1000, an article gains 200, shown with 200 / 800 = 25 %. Sold at 700,
// it is a loss, and the sign is turned so the text speaks of 100 lost. Selling at cost counts as a
// gain of zero, not a loss.
LigneMarge ligneMarge(double achat, double vente)
{
    // Written as a negation so that a NaN price also leads to the prompt.
    if (!(vente > 0))
        return {.invite = true, .texte = u"Saisissez le prix de vente pour voir votre bénéfice."_s};
    const double gain = vente - achat;
    if (gain < 0)
        return {.perte = true,
                .texte = u"Vente à perte : "_s + Shared::AmountText::format(-gain, true) + u" perdus par article"_s};
    QString texte = Shared::AmountText::format(gain, true) + u" gagnés par article"_s;
    // The percentage is relative to the purchase price, and is left out when that price is zero to
    // avoid dividing by it.
    if (achat > 0)
        texte += u" ("_s + QString::number(std::llround(gain / achat * 100)) + u" %)"_s;
    return {.texte = texte};
}

MargeProduit::MargeProduit(QWidget *parent) : QFrame(parent), _texte(new QLabel)
{
    setObjectName(u"marge"_s);
    auto *rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(8);
    _texte->setObjectName(u"texteMarge"_s);
    _texte->setWordWrap(true);
    rangee->addWidget(_texte, 1);
}

void MargeProduit::afficher(double achat, double vente)
{
    const LigneMarge ligne = ligneMarge(achat, vente);
    // Deleting the icon also takes it out of the layout. The pointer must be cleared because the
    // prompt branch returns without creating another, and the next call would delete the same icon
    // twice.
    delete _icone;
    _icone = nullptr;
    _texte->setText(ligne.texte);
    if (ligne.invite) {
        // Undoes the coloured background and margins that an earlier gain or loss may have left.
        setStyleSheet({});
        layout()->setContentsMargins(0, 0, 0, 0);
        Theme::appliquerStyle(_texte, Theme::Styles::bodySmall().avecCouleur(encreLegere));
        return;
    }
    const QRgb encre = ligne.perte ? Theme::Couleurs::erreur : Theme::Couleurs::vert;
    const QRgb fond = ligne.perte ? Theme::Couleurs::erreurPale : Theme::Couleurs::vertPale;
    _icone = new Shared::Icone(ligne.perte ? Shared::Icones::baisse : Shared::Icones::hausse, 20, Theme::couleur(encre));
    // The cast relies on the constructor installing a `QHBoxLayout`; index 0 puts the icon to the
    // left of the text.
    static_cast<QHBoxLayout *>(layout())->insertWidget(0, _icone);
    layout()->setContentsMargins(12, 8, 12, 8);
    Theme::appliquerStyle(_texte, Theme::Styles::bodyMedium().avecPoids(600).avecCouleur(encre));
    setStyleSheet(u"QFrame#marge { background: %1; border-radius: 10px; }"_s.arg(Theme::couleur(fond).name()));
}

QString InfoQuantite::texte(const QString &quantite, bool suiviSerie)
{
    QString resultat = quantite + u" en boutique. "_s;
    // The narrow no-break space keeps the colon on the same line as "IMEI" when the label wraps.
    if (suiviSerie)
        resultat += u"La quantité suit les IMEI\u202F: ajoutez ou retirez des numéros ci-dessous."_s;
    return resultat;
}

InfoQuantite::InfoQuantite(const QString &quantite, bool suiviSerie, std::function<void()> ajouterOuRetirer, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(u"infoQuantite"_s);
    setStyleSheet(u"QFrame#infoQuantite { background: %1; border-radius: 12px; }"_s.arg(Theme::couleur(Theme::Couleurs::grisClair).name()));
    auto *rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(12, 10, 12, 10);
    rangee->addWidget(new Shared::Icone(Shared::Icones::stock, 20, Theme::couleur(encreDouce)));
    auto *libelle = new QLabel(texte(quantite, suiviSerie));
    libelle->setObjectName(u"texteQuantite"_s);
    libelle->setWordWrap(true);
    Theme::appliquerStyle(libelle, Theme::Styles::bodyMedium().avecPoids(600));
    rangee->addWidget(libelle, 1);
    // With serial numbers the quantity follows the IMEI list, so no button is offered to change it
    // directly. Otherwise the button is present but disabled when no callback is given.
    if (!suiviSerie) {
        // The callback is copied, not moved, because the next lines still test whether it is set.
        auto *bouton = new Shared::AppButton(u"Ajouter ou retirer"_s, ajouterOuRetirer, Shared::AppButtonVariant::texte);
        bouton->setObjectName(u"ajouterOuRetirer"_s);
        bouton->setEnabled(bool(ajouterOuRetirer));
        rangee->addWidget(bouton);
    }
}

BoutonPlusOptions::BoutonPlusOptions(bool ouvert, bool avecImei, std::function<void()> onTap, QWidget *parent)
    : QFrame(parent), _onTap(std::move(onTap))
{
    setObjectName(u"plusOptions"_s);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(u"QFrame#plusOptions { background: %1; border: 1px solid %2; border-radius: 16px; }"_s
                      .arg(Theme::couleur(blanc).name(), Theme::couleur(bordure).name()));
    auto *rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(16, 12, 16, 12);
    rangee->addWidget(new Shared::Icone(Shared::Icones::reglages, 22, Theme::couleur(encreDouce)));
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    auto *titre = new QLabel(u"Plus d'options"_s);
    Theme::appliquerStyle(titre, Theme::Styles::bodyLarge().avecPoids(600));
    auto *sous = new QLabel(avecImei ? u"Prix d'achat, code-barres, alerte, IMEI"_s : u"Prix d'achat, code-barres, alerte"_s);
    sous->setObjectName(u"sousTitre"_s);
    Theme::appliquerStyle(sous, Theme::Styles::bodySmall().avecCouleur(encreLegere));
    textes->addWidget(titre);
    textes->addWidget(sous);
    rangee->addLayout(textes, 1);
    // The arrow is fixed here from `ouvert`; a tap runs the callback and does not turn it.
    auto *fleche = new Shared::Icone(ouvert ? Shared::Icones::replier : Shared::Icones::deplier, 24, Theme::couleur(encreDouce));
    fleche->setObjectName(ouvert ? u"flecheHaut"_s : u"flecheBas"_s);
    rangee->addWidget(fleche);
}

void BoutonPlusOptions::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left release inside the frame counts, and an empty callback is skipped. The widget
    // must still exist when the callback returns, since the base handler runs on it next.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
    QFrame::mouseReleaseEvent(event);
}

} // namespace Kovalu::Stock

#include "moc_champs_produit.cpp"
