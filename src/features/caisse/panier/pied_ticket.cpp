/*
 * Builds the cart footer and ties its discount field to the stored global percentage in both
 * directions. Typing goes through saisirRemiseGlobale into the provider; the owner then sends the
 * stored value back through accorderChampRemise, which rewrites the field only when it reads as
 * another number, and this is what ends the loop. The amounts take another path: the owner
 * computes them and hands them to afficher, which shows them without recomputing the total.
 */
#include "features/caisse/panier/pied_ticket.h"

#include "features/caisse/noyau/etat_vente.h"
#include "features/caisse/noyau/lignes_vente.h"
#include "features/caisse/panier/fond_arrondi.h"
#include "features/caisse/noyau/vente_en_cours.h"
#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/theme/colors.h"
#include "shared/theme/trait.h"
#include "shared/theme/typography.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

// Runs on each change of the text, so the stored value follows every keystroke. Text that can't be
// read stores 0, and "150" stores 100.
void saisirRemiseGlobale(State::ProviderContainer &container, const QString &texte)
{
    const double valeur = std::clamp(lireNombre(texte).value_or(0.0), 0.0, 100.0);
    container.read(remiseGlobaleProvider.notifier()).set(valeur);
}

// A whole value such as 15.0 equals its floor and is written "15"; 12.5 becomes "12.5", then
// "12,5". The shortest form still reads back as the same double, which the comparison in
// accorderChampRemise depends on.
QString texteRemise(double pourcent)
{
    if (pourcent == std::floor(pourcent))
        return QString::number(qint64(pourcent));
    return QString::number(pourcent, 'g', QLocale::FloatingPointShortest).replace(u'.', u',');
}

// Accepts null, which is what champRemise() returns for a footer built without the field.
void accorderChampRemise(QLineEdit *champ, double pourcent)
{
    if (!champ)
        return;
    // Zero is shown as an empty field, where the placeholder "0" appears.
    if (pourcent == 0) {
        if (!champ->text().isEmpty())
            champ->clear();
        return;
    }
    // Compares numbers, not text, so a different writing of the same value stays as typed and the
    // cursor doesn't jump. After "150" the stored value is 100, the two differ, and the field
    // becomes "100"; that change is sent back as 100 and now matches, so nothing more is written.
    const std::optional<double> lu = lireNombre(champ->text());
    if (!lu || *lu != pourcent)
        champ->setText(texteRemise(pourcent));
}

namespace {

QLabel *libelle(const QString &texte, const Theme::TextStyle &style, QWidget *parent)
{
    auto *l = new QLabel(texte, parent);
    Theme::appliquerStyle(l, style);
    return l;
}

} // namespace

PiedTicket::PiedTicket(State::ProviderContainer &container, Options options, QWidget *parent)
    : QWidget(parent), _container(container), _options(std::move(options))
{
    setObjectName(u"piedTicket"_s);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::white);
    setPalette(fond);

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(12, 12, 12, 12);
    colonne->setSpacing(0);

    auto *boite = new FondArrondi(Theme::couleur(Theme::Couleurs::fondPage), 12, this);
    auto *dedans = new QVBoxLayout(boite);
    dedans->setContentsMargins(14, 12, 14, 12);
    dedans->setSpacing(0);
    colonne->addWidget(boite);

    const auto styleLigne = Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce);
    _ligneAvant = new QWidget(boite);
    auto *avant = new QHBoxLayout(_ligneAvant);
    avant->setContentsMargins(0, 0, 0, 4);
    avant->addWidget(libelle(u"Avant réduction"_s, styleLigne, _ligneAvant));
    avant->addStretch(1);
    _avant = new Shared::AmountText(0, Theme::Styles::chiffresPetit(), true, true, Qt::AlignRight | Qt::AlignVCenter,
                                    _ligneAvant);
    avant->addWidget(_avant);
    dedans->addWidget(_ligneAvant);

    // The row exists only when both options are set. Otherwise its six pointers keep the null
    // given in the header, so code that uses them must test first.
    if (_options.lignesRemise && _options.champRemise) {
        _ligneReduction = new QWidget(boite);
        auto *reduction = new QHBoxLayout(_ligneReduction);
        reduction->setContentsMargins(0, 0, 0, 0);
        reduction->setSpacing(6);
        _libelleReduction = libelle(u"Réduction"_s, styleLigne, _ligneReduction);
        reduction->addWidget(_libelleReduction);
        _champ = new QLineEdit(_ligneReduction);
        _champ->setObjectName(u"champRemise"_s);
        _champ->setFixedWidth(64);
        _champ->setPlaceholderText(u"0"_s);
        _champ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Decimals allowed, no sign.
        _champ->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9 ]*([.,][0-9]*)?"_s), _champ));
        _champ->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        _champ->setStyleSheet(u"QLineEdit { background: white; border: 1px solid #E2DFD9; border-radius: 8px; padding: 4px 6px; }"
                              u"QLineEdit:focus { border: 1px solid #1B6B2F; }"
                              u"QLineEdit:disabled { color: #958B82; background: #F7F7F5; }"_s);
        // textChanged also fires for text set by code, so what accorderChampRemise writes passes
        // through here too and stores the value it came from.
        connect(_champ, &QLineEdit::textChanged, this, [this](const QString &t) { saisirRemiseGlobale(_container, t); });
        reduction->addWidget(_champ);
        _pourcentSigne = libelle(u"%"_s, styleLigne, _ligneReduction);
        reduction->addWidget(_pourcentSigne);
        reduction->addStretch(1);
        _moins = libelle(u"− "_s, Theme::Styles::chiffresPetit().avecCouleur(Theme::Couleurs::vert), _ligneReduction);
        reduction->addWidget(_moins);
        _reduction = new Shared::AmountText(0, Theme::Styles::chiffresPetit().avecCouleur(Theme::Couleurs::vert), true, true,
                                            Qt::AlignRight | Qt::AlignVCenter, _ligneReduction);
        reduction->addWidget(_reduction);
        dedans->addWidget(_ligneReduction);
    }

    // Created in every case and only hidden without the discount rows, so the pointer is always
    // valid.
    _separation = new QWidget(boite);
    auto *sep = new QVBoxLayout(_separation);
    sep->setContentsMargins(0, 8, 0, 8);
    auto *trait = Theme::trait();
    sep->addWidget(trait);
    dedans->addWidget(_separation);
    _separation->setVisible(_options.lignesRemise);

    auto *ligneTotal = new QHBoxLayout;
    ligneTotal->setSpacing(8);
    // Both sit on the baseline, so the small label lines up with the foot of the large figure.
    ligneTotal->addWidget(libelle(u"Total"_s, Theme::Styles::titleMedium(), boite), 0, Qt::AlignBaseline);
    ligneTotal->addStretch(1);
    _total = new Shared::MontantAnime(0, Theme::Styles::chiffresGrand().avecTaille(34), true, false, boite);
    ligneTotal->addWidget(_total, 0, Qt::AlignBaseline);
    dedans->addLayout(ligneTotal);

    colonne->addSpacing(12);
    _encaisser = new QPushButton(u"Encaisser"_s, this);
    _encaisser->setObjectName(u"encaisser"_s);
    _encaisser->setFixedHeight(52);
    _encaisser->setCursor(Qt::PointingHandCursor);
    _encaisser->setToolTip(u"Au clavier : « Entrée » dans la recherche vide"_s);
    Theme::appliquerStyle(_encaisser, Theme::Styles::libelleBouton().avecTaille(17));
    _encaisser->setStyleSheet(u"QPushButton { background: #F5A623; color: #2A1500; border: none; border-radius: 14px; }"
                              u"QPushButton:hover { background: #F7B443; }"
                              u"QPushButton:disabled { background: #F0EFEB; color: #958B82; }"_s);
    // Tests _vide besides the disabled state of the button, and accepts a footer that was given no
    // callback.
    connect(_encaisser, &QPushButton::clicked, this, [this] {
        if (!_vide && _options.encaisser)
            _options.encaisser();
    });
    colonne->addWidget(_encaisser);
    // Puts the footer in its empty state before the owner's first call. It must come last, as
    // afficher touches the widgets created above.
    afficher(true, 0, 0, 0);
}

// Expects figures that agree with each other: with a subtotal of 5000, a total of 4500 and 10
// percent, the rows show 5000 before, 500 taken off and 4500 due. It leaves the text of the
// discount field alone, which the owner updates through accorderChampRemise.
void PiedTicket::afficher(bool vide, double sousTotal, double total, double pourcent)
{
    _vide = vide;
    // Without a discount this row would only repeat the total, so it is hidden.
    _ligneAvant->setVisible(_options.lignesRemise && pourcent > 0);
    _avant->setMontant(sousTotal);
    // One test covers the field, the labels and the amount, since they are created together.
    if (_ligneReduction) {
        _champ->setEnabled(!vide);
        const QRgb teinte = vide ? Theme::Couleurs::encreEteinte : Theme::Couleurs::encreDouce;
        Theme::appliquerStyle(_libelleReduction, Theme::Styles::bodyMedium().avecCouleur(teinte));
        Theme::appliquerStyle(_pourcentSigne, Theme::Styles::bodyMedium().avecCouleur(teinte));
        // At 0 percent only the minus sign and the amount disappear; the row keeps its field, or
        // there would be nowhere to type a discount.
        _moins->setVisible(pourcent > 0);
        _reduction->setVisible(pourcent > 0);
        // Taken as the difference of the two figures, not from the percentage, so the rows add up
        // even when the total has been rounded.
        _reduction->setMontant(sousTotal - total);
    }
    _total->setValeur(total);
    _encaisser->setEnabled(!vide);
}

bool PiedTicket::avantReductionVisible() const
{
    // isVisibleTo asks whether the row would show if the footer did, so the answer holds before
    // the window is on screen, when isVisible would be false.
    return _ligneAvant->isVisibleTo(this);
}
bool PiedTicket::reductionVisible() const
{
    return _reduction && _reduction->isVisibleTo(this);
}
double PiedTicket::montantReduction() const
{
    // Gives 0 when the footer was built without the reduction row.
    return _reduction ? _reduction->montant() : 0;
}
double PiedTicket::totalAffiche() const
{
    return _total->valeur();
}
double PiedTicket::avantReduction() const
{
    // Follows the subtotal even while its row is hidden, because afficher sets the amount in both
    // cases.
    return _avant->montant();
}

} // namespace Kovalu::Caisse

#include "moc_pied_ticket.cpp"
