/*
 * Asks for a counted quantity in a sheet and returns it as a number of base units. saisirQuantite
 * picks the sheet from the levels it is given, waits for it to close and converts the value that
 * the sheet handed to the dialogue. In both sheets the text of the fields is the only state: each
 * change recomputes the button from it, and the same text is read again on confirmation. An empty
 * field is kept distinct from a typed 0 until then.
 */
#include "features/stock/screens/comptage_sheets.h"

#include "core/utils/accords.h"
#include "features/stock/inventaire_comptage.h"
#include "features/stock/stock.h"
#include "framework/ui/next_turn.h"
#include "shared/app_button.h"
#include "shared/confirmation.h"
#include "shared/dialogue.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kovalu::Stock {

namespace {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;

const QString kSaisissez = u"Saisissez la quantité"_s;

// Digits only, at most the six a quantity holds.
QLineEdit *champQuantite(QWidget *parent, int taille)
{
    auto *champ = new QLineEdit(parent);
    champ->setValidator(new Shared::ChiffresSeulement(champ));
    // The limit also cuts text set by code: at six digits, 1234567 would turn into 123456, another
    // quantity. That is why both constructors bound the earlier count before writing it into a
    // field.
    champ->setMaxLength(kChiffresQuantite);
    champ->setPlaceholderText(u"0"_s);
    champ->setInputMethodHints(Qt::ImhDigitsOnly);
    champ->setAlignment(Qt::AlignCenter);
    QFont police = Styles::chiffresMoyen().font();
    police.setPixelSize(taille);
    champ->setFont(police);
    champ->setStyleSheet(u"QLineEdit { border: 1px solid %1; border-radius: 12px; padding: 6px 8px; background: white; }"
                         "QLineEdit:focus { border: 2px solid %2; }"_s
                             .arg(Theme::couleur(Couleurs::bordure).name(), Theme::couleur(Couleurs::vert).name()));
    return champ;
}

QToolButton *boutonRond(char16_t icone, const QString &nom)
{
    auto *b = new QToolButton;
    b->setObjectName(nom);
    b->setText(QString(QChar(icone)));
    b->setFont(Theme::iconFont(35));
    // The radius of 28 in the style is half this size, which makes the button a circle; change
    // both together.
    b->setFixedSize(56, 56);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(u"QToolButton { border: 1px solid %1; border-radius: 28px; color: %2; background: white; }"_s
                         .arg(Theme::couleur(Couleurs::bordure).name(), Theme::couleur(Couleurs::vert).name()));
    return b;
}

void entete(QVBoxLayout *colonne, const QString &nom)
{
    auto *titre = Theme::texteSimple(nom, Styles::titleLarge());
    titre->setObjectName(u"titreQuantite"_s);
    titre->setWordWrap(true);
    colonne->addWidget(titre);
    auto *question = Theme::texteSimple(u"Combien en avez-vous trouvé ?"_s, Styles::bodyMedium().avecCouleur(Couleurs::encreDouce));
    colonne->addWidget(question);
    colonne->addSpacing(8);
}

// Reading is an adjustment by 0, so the button's label, the returned value and the minus and plus
// buttons all interpret the text by one rule.
qint64 lireChamp(const QString &texte)
{
    return quantiteAjustee(texte, 0);
}

} // namespace

// The dialogue is held by reference and used when the user confirms, so it must outlive the sheet.
QuantiteSheet::QuantiteSheet(Shared::Dialogue &dialogue, const Local::LocalProduit &produit, std::optional<qint64> precedent)
    : _dialogue(dialogue), _champ(champQuantite(this, 30)), _moins(boutonRond(Shared::Icones::retirer, u"moins"_s)),
      _plus(boutonRond(Shared::Icones::ajouter, u"plus"_s)), _valider(new Shared::AppButton(kSaisissez))
{
    setObjectName(u"QuantiteSheet"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 8, 20, 20);
    colonne->setSpacing(8);
    entete(colonne, produit.nom);
    auto *rangee = new QHBoxLayout;
    rangee->setSpacing(12);
    rangee->addWidget(_moins);
    _champ->setMinimumHeight(56);
    rangee->addWidget(_champ, 1);
    rangee->addWidget(_plus);
    colonne->addLayout(rangee);
    colonne->addSpacing(8);
    _valider->setObjectName(u"validerQuantite"_s);
    _valider->setFullWidth(true);
    colonne->addWidget(_valider);

    // An earlier count of 0 is written as "0", not left blank, so the sheet opens with its button
    // enabled. A negative one would be raised to 0.
    if (precedent)
        _champ->setText(QString::number(std::clamp<qint64>(*precedent, 0, kQuantiteMax)));
    connect(_moins, &QToolButton::clicked, this, [this] { ajuster(-1); });
    connect(_plus, &QToolButton::clicked, this, [this] { ajuster(1); });
    connect(_champ, &QLineEdit::textChanged, this, [this] { majBouton(); });
    // The keyboard's confirmation takes an empty field as 0.
    connect(_champ, &QLineEdit::returnPressed, this, [this] { _dialogue.fermerAvec(lireChamp(_champ->text())); });
    // The button refuses an empty field, whereas Enter accepts it; a click must therefore follow a
    // typed figure.
    _valider->setAction([this] {
        if (!_champ->text().isEmpty())
            _dialogue.fermerAvec(lireChamp(_champ->text()));
    });
    // The earlier count was written before textChanged was connected, so the button has to be
    // brought up to date by hand.
    majBouton();
    // The sheet is still being built here, so the focus waits for the next turn. With an earlier
    // count the field is left unfocused.
    if (!precedent)
        Ui::onNextTurn(_champ, [champ = _champ] { champ->setFocus(Qt::OtherFocusReason); });
}

// Going through setText lets textChanged update the button, so no separate call to majBouton is
// needed.
void QuantiteSheet::ajuster(int pas)
{
    _champ->setText(QString::number(quantiteAjustee(_champ->text(), pas)));
}

void QuantiteSheet::majBouton()
{
    const bool vide = _champ->text().isEmpty();
    _valider->setText(vide ? kSaisissez : u"Valider : "_s + QString::number(lireChamp(_champ->text())));
    _valider->setEnabled(!vide);
}

// The product and the levels are stored as members because majTotal needs them at each keystroke,
// long after the constructor's arguments are gone.
QuantiteNiveauxSheet::QuantiteNiveauxSheet(Shared::Dialogue &dialogue, const Local::LocalProduit &produit,
                                           std::vector<Catalogue::NiveauVente> niveaux, std::optional<qint64> precedent)
    : _dialogue(dialogue), _produit(produit), _niveaux(std::move(niveaux)), _total(new QLabel),
      _valider(new Shared::AppButton(kSaisissez))
{
    setObjectName(u"QuantiteNiveauxSheet"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 8, 20, 20);
    colonne->setSpacing(8);
    entete(colonne, produit.nom);
    auto *grille = new QGridLayout;
    grille->setHorizontalSpacing(12);
    grille->setVerticalSpacing(8);
    // The parts are matched to the fields by row, largest level first. Without an earlier count
    // the vector is empty and the fields stay blank.
    const std::vector<qint64> parts = precedent ? repartirParNiveaux(*precedent, _niveaux) : std::vector<qint64>();
    for (size_t i = 0; i < _niveaux.size(); ++i) {
        // _niveaux starts with the base unit but the rows start with the largest level, so the
        // index is reversed: with three levels, rows 0, 1 and 2 show levels 2, 1 and 0.
        const Catalogue::NiveauVente &niveau = _niveaux[_niveaux.size() - 1 - i];
        auto *nom = Theme::texteSimple(Core::enMajuscule(Core::pluriel(niveau.nom, 2)), Styles::bodyLarge());
        nom->setObjectName(u"nomNiveau"_s);
        auto *champ = champQuantite(this, 20);
        champ->setObjectName(u"champNiveau"_s);
        champ->setFixedWidth(120);
        if (i < parts.size())
            champ->setText(QString::number(std::min(parts[i], kQuantiteMax)));
        // Connected after the field is filled, so that majTotal does not run while _champs is
        // still incomplete; the call after the loop computes the first total.
        connect(champ, &QLineEdit::textChanged, this, [this] { majTotal(); });
        grille->addWidget(nom, int(i), 0);
        grille->addWidget(champ, int(i), 1, Qt::AlignRight);
        _champs.append(champ);
    }
    colonne->addLayout(grille);
    _total->setObjectName(u"totalNiveaux"_s);
    Theme::appliquerStyle(_total, Styles::titleMedium().avecCouleur(Couleurs::vert));
    _total->setTextFormat(Qt::PlainText);
    colonne->addWidget(_total);
    colonne->addSpacing(8);
    _valider->setObjectName(u"validerQuantite"_s);
    _valider->setFullWidth(true);
    _valider->setAction([this] {
        if (_valider->isEnabled())
            _dialogue.fermerAvec(valeur());
    });
    colonne->addWidget(_valider);
    majTotal();
    // The front field is the top row, the largest level. The test on _champs protects front, which
    // requires a list that is not empty.
    if (!precedent && !_champs.isEmpty())
        Ui::onNextTurn(_champs.front(), [champ = _champs.front()] { champ->setFocus(Qt::OtherFocusReason); });
}

// Blank fields are passed on too, because each text is matched to its level by place. With a base
// unit and a pack of 12, the texts "2" and "5" stand for 2 × 12 + 5 = 29 base units.
qint64 QuantiteNiveauxSheet::valeur() const
{
    QStringList textes;
    for (const QLineEdit *c : _champs)
        textes << c->text();
    return totalDesNiveaux(textes, _niveaux);
}

void QuantiteNiveauxSheet::majTotal()
{
    const qint64 total = valeur();
    const QString base = _niveaux.empty() ? QString() : _niveaux.front().nom;
    _total->setText(u"= "_s + Core::quantiteLisible(total, base));
    // One filled field is enough to confirm, even with 0; the button is disabled only while all of
    // them are blank.
    const bool vide = std::all_of(_champs.begin(), _champs.end(), [](const QLineEdit *c) { return c->text().isEmpty(); });
    _valider->setText(vide ? kSaisissez : u"Valider : "_s + Catalogue::stockLisible(total, _niveaux, _produit.unite));
    _valider->setEnabled(!vide);
}

QCoro::Task<std::optional<qint64>> saisirQuantite(QWidget *contexte, Local::LocalProduit produit, std::vector<Catalogue::NiveauVente> niveaux,
                                                  std::optional<qint64> precedent)
{
    // The builder captures copies, so it does not depend on this coroutine's parameters when the
    // dialogue calls it.
    Shared::ConstructeurContenu construire = [produit, niveaux, precedent](Shared::Dialogue &d) -> QWidget * {
        if (niveaux.empty())
            return new QuantiteSheet(d, produit, precedent);
        return new QuantiteNiveauxSheet(d, produit, niveaux, precedent);
    };
    Shared::OptionsFeuille options;
    options.isScrollControlled = true;
    auto feuille = Shared::afficherFeuille(std::move(construire), contexte, options);
    const std::optional<QVariant> resultat = co_await std::move(feuille);
    // A dismissed sheet gives no result or an invalid variant, and both become no value. A
    // confirmed 0 is a valid variant and comes back as 0, so the caller can record a product found
    // to be out of stock.
    if (!resultat || !resultat->isValid())
        co_return std::nullopt;
    co_return resultat->toLongLong();
}

} // namespace Kovalu::Stock

#include "moc_comptage_sheets.cpp"
