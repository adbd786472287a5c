/*
 * Builds the form that edits one cart line and holds the quantity and discount in members, while
 * the price stays in its text field and is read back on demand. Every change goes through
 * rafraichir, which recomputes the net price, the total and the loss warning from those three
 * inputs. The cart notifier is reached only from appliquer and retirer, which address the line by
 * its index and then close the dialog. The coroutine at the end opens the form inside a shared
 * dialogue.
 */
#include "features/caisse/panier/ligne_edit_dialog.h"

#include "features/caisse/caisse.h"
#include "features/caisse/noyau/lignes_vente.h"
#include "features/caisse/panier/carte_article.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/champs.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

// The summary box, whose background turns to the pale error colour while `perte` is set. The flag
// is only read at paint time, so whoever changes it must also call update(), as rafraichir does.
class Boite : public QWidget {
public:
    using QWidget::QWidget;
    bool perte = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::couleur(perte ? Theme::Couleurs::erreurPale : Theme::Couleurs::fondPage));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

} // namespace

// `ligne` is moved into `_ligne` first, so the quantity and discount are read from the member and
// not from the emptied parameter. This relies on `_ligne` being declared before `_qte` and
// `_remise` in the class.
LigneEditDialog::LigneEditDialog(State::ProviderContainer &container, Shared::Dialogue &dialogue, PanierItem ligne, int index,
                                 QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue), _ligne(std::move(ligne)), _index(index),
      _qte(_ligne.quantite), _remise(_ligne.remise)
{
    setObjectName(u"ligneEditDialog"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 16, 16, 16);
    colonne->setSpacing(12);

    auto *haut = new QHBoxLayout;
    auto *titres = new QVBoxLayout;
    titres->setSpacing(2);
    auto *nom = Theme::texteSimple(_ligne.nom, Theme::Styles::titleLarge(), this);
    nom->setWordWrap(true);
    // Wraps a long name but caps it at two lines of text, with 2 pixels to spare.
    nom->setMaximumHeight(nom->fontMetrics().lineSpacing() * 2 + 2);
    titres->addWidget(nom);
    _serie = Theme::texteSimple(texteSerie(), Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce), this);
    _serie->setVisible(_ligne.estSerialise());
    titres->addWidget(_serie);
    haut->addLayout(titres, 1);
    auto *fermer = new QToolButton(this);
    fermer->setText(QString(QChar(Shared::Icones::fermer)));
    fermer->setFont(Theme::iconFont(22));
    fermer->setToolTip(u"Fermer"_s);
    fermer->setAutoRaise(true);
    // Closes without touching the cart, so the edits are dropped.
    connect(fermer, &QToolButton::clicked, this, [this] { _dialogue.reject(); });
    haut->addWidget(fermer, 0, Qt::AlignTop);
    colonne->addLayout(haut);

    _blocQuantite = new QWidget(this);
    auto *quantite = new QHBoxLayout(_blocQuantite);
    quantite->setContentsMargins(0, 0, 0, 0);
    quantite->addWidget(Theme::texteSimple(u"Quantité"_s, Theme::Styles::labelLarge(), _blocQuantite));
    quantite->addStretch(1);
    _moins = new BoutonCarre(Shared::Icones::retirer, u"Un de moins"_s, Theme::couleur(Theme::Couleurs::encre), 40, true, _blocQuantite);
    connect(_moins, &QToolButton::clicked, this, [this] {
        if (_qte >= 2) {
            --_qte;
            rafraichir();
        }
    });
    quantite->addWidget(_moins);
    _quantite = Theme::texteSimple({}, Theme::Styles::chiffresMoyen(), _blocQuantite);
    _quantite->setMinimumWidth(48);
    _quantite->setAlignment(Qt::AlignCenter);
    quantite->addWidget(_quantite);
    _plus = new BoutonCarre(Shared::Icones::ajouter, u"Un de plus"_s, Theme::couleur(Theme::Couleurs::encre), 40, true, _blocQuantite);
    connect(_plus, &QToolButton::clicked, this, [this] {
        ++_qte;
        rafraichir();
    });
    quantite->addWidget(_plus);
    // A line with a serial number keeps the quantity it came with, since both step buttons are
    // hidden with the block.
    _blocQuantite->setVisible(!_ligne.estSerialise());
    colonne->addWidget(_blocQuantite);

    colonne->addWidget(Theme::texteSimple(u"Prix à l'unité"_s, Theme::Styles::labelLarge(), this));
    _prixCtrl = new Shared::MontantField(u"0"_s, this);
    // Shown in whole francs, so 1249.6 appears as 1250. The field is filled before its signal is
    // connected, because rafraichir uses labels that are only created further down.
    _prixCtrl->setText(QString::number(qint64(std::llround(_ligne.prixUnitaire))));
    connect(_prixCtrl, &Shared::MontantField::change, this, [this] { rafraichir(); });
    colonne->addWidget(_prixCtrl);

    colonne->addWidget(Theme::texteSimple(u"Remise"_s, Theme::Styles::labelLarge(), this));
    auto *puces = new QHBoxLayout;
    puces->setSpacing(8);
    for (double valeur : kRemises) {
        auto *puce = new QPushButton(QString::number(int(valeur)) + u" %"_s, this);
        puce->setCheckable(true);
        puce->setCursor(Qt::PointingHandCursor);
        puce->setMinimumHeight(36);
        puce->setStyleSheet(u"QPushButton { background: white; border: 1px solid #E2DFD9; border-radius: 18px; padding: 0 14px; }"
                            u"QPushButton:checked { background: #E3F1E5; border: 1px solid #1B6B2F; color: #1B6B2F; font-weight: 600; }"_s);
        connect(puce, &QPushButton::clicked, this, [this, valeur] { choisirRemise(valeur); });
        puces->addWidget(puce);
        // Chips are kept in the order of kRemises, as rafraichir matches the two by position.
        _puces.append(puce);
    }
    puces->addStretch(1);
    colonne->addLayout(puces);
    _remiseActuelle = Theme::texteSimple({}, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce), this);
    colonne->addWidget(_remiseActuelle);

    auto *boite = new Boite(this);
    _resume = boite;
    auto *resume = new QVBoxLayout(_resume);
    resume->setContentsMargins(14, 10, 14, 10);
    auto *ligneResume = new QHBoxLayout;
    _detail = Theme::texteSimple({}, Theme::Styles::bodyMedium(), _resume);
    ligneResume->addWidget(_detail, 1);
    _total = new Shared::AmountText(0, Theme::Styles::chiffresCourant().avecPoids(QFont::Bold), true, false,
                                    Qt::AlignRight | Qt::AlignVCenter, _resume);
    ligneResume->addWidget(_total);
    resume->addLayout(ligneResume);
    _perte = Theme::texteSimple(QString(QChar(Shared::Icones::avertissement)) + u"  Prix sous le prix d'achat : vente à perte"_s,
                     Theme::Styles::labelMedium().avecCouleur(Theme::Couleurs::erreur), _resume);
    QFont f = _perte->font();
    // The icon family comes first so that the warning sign is drawn from it, and characters it
    // lacks fall back to the text's own family.
    f.setFamilies({Theme::iconFont(16).family(), f.family()});
    _perte->setFont(f);
    resume->addWidget(_perte);
    colonne->addWidget(_resume);

    auto *boutons = new QHBoxLayout;
    auto *enlever = new Shared::AppButton(u"Enlever"_s, [this] { retirer(); }, Shared::AppButtonVariant::outlined, this);
    enlever->setAccent(Theme::couleur(Theme::Couleurs::erreur));
    enlever->setFullWidth(true);
    boutons->addWidget(enlever, 1);
    auto *valider = new Shared::AppButton(u"Valider"_s, [this] { appliquer(); }, Shared::AppButtonVariant::primary, this);
    valider->setFullWidth(true);
    boutons->addWidget(valider, 2);
    colonne->addLayout(boutons);
    // Fills the labels created empty above and sets the first state of the chips, the minus button
    // and the warning.
    rafraichir();
}

QString LigneEditDialog::texteSerie() const
{
    return _ligne.estSerialise() ? u"N° "_s + *_ligne.numeroSerie : QString();
}

double LigneEditDialog::prix() const
{
    // Text that can't be read as a number falls back to the line's original price, so the totals
    // always have a price to work with.
    return lireNombre(_prixCtrl->text()).value_or(_ligne.prixUnitaire);
}

double LigneEditDialog::prixNet() const
{
    // With a price of 2000 and a discount of 15, this gives 2000 × 0.85 = 1700, and a quantity of
    // 3 then totals 5100.
    return prix() * (1 - _remise / 100);
}

double LigneEditDialog::totalLigne() const
{
    return _qte * prixNet();
}

bool LigneEditDialog::vendAPerte() const
{
    // Lines without a product are never flagged. The comparison is strict and uses the discounted
    // price: 1000 less 10 % is 900, a loss against a purchase price of 950 but not against 900.
    return _ligne.produitId.has_value() && prixNet() < _ligne.prixAchat;
}

QString LigneEditDialog::texteRemiseActuelle() const
{
    // isVisibleTo tells whether the label itself is hidden, so the answer is right even before the
    // dialog is on screen.
    return _remiseActuelle->isVisibleTo(this) ? _remiseActuelle->text() : QString();
}

QString LigneEditDialog::texteResume() const
{
    return _detail->text();
}

void LigneEditDialog::choisirRemise(double remise)
{
    _remise = remise;
    rafraichir();
}

// Brings everything shown in line with the current inputs, and must run after each change to them.
// It never writes to the price field, so typing there can't loop back through its change signal.
void LigneEditDialog::rafraichir()
{
    _quantite->setText(QString::number(_qte));
    _moins->setEnabled(_qte >= 2);
    bool puceChoisie = false;
    for (int i = 0; i < _puces.size(); ++i) {
        const bool choisie = kRemises[i] == _remise;
        // A click toggles a checkable button by itself, so clicking the chosen chip again would
        // uncheck it; setting each state here puts it back.
        _puces[i]->setChecked(choisie);
        puceChoisie = puceChoisie || choisie;
    }
    // A discount that equals none of the chips, such as 12.5, leaves them all unchecked, so it is
    // spelled out here, rounded half up to "13 %".
    _remiseActuelle->setVisible(!puceChoisie);
    _remiseActuelle->setText(u"Remise actuelle : "_s + QString::number(qint64(std::floor(_remise + 0.5))) + u" %"_s);
    _detail->setText(QString::number(_qte) + u" × "_s + Shared::AmountText::format(prixNet(), true));
    _total->setMontant(totalLigne());
    const bool perte = vendAPerte();
    _perte->setVisible(perte);
    // The cast holds because the constructor only ever stores a Boite in `_resume`.
    static_cast<Boite *>(_resume)->perte = perte;
    _resume->update();
}

// Writes all three values, changed or not, to the line at `_index`, so that index must still point
// to the edited line.
void LigneEditDialog::appliquer()
{
    auto &panier = _container.read(panierProvider.notifier());
    panier.updateQuantite(_index, _qte);
    panier.updatePrix(_index, prix());
    panier.updateRemise(_index, _remise);
    _dialogue.fermerAvec(true);
}

// Removes the line whatever was edited, and leaves pending changes unused.
void LigneEditDialog::retirer()
{
    _container.read(panierProvider.notifier()).remove(_index);
    _dialogue.fermerAvec(true);
}

QCoro::Task<void> afficherLigneEditDialog(QWidget *contexte, State::ProviderContainer &container, PanierItem ligne, int index)
{
    // The line and index are captured by value, so the form edits its own copy. The container is
    // captured by reference and must outlive the dialog.
    Shared::ConstructeurContenu contenu = [&container, ligne, index](Shared::Dialogue &d) -> QWidget * {
        d.setLargeurs(440, 440);
        d.setMargesFenetre(16, 24);
        return new LigneEditDialog(container, d, ligne, index);
    };
    // The dialogue's result is not passed on, so a caller can't tell from this coroutine whether
    // the line was changed, removed or left alone.
    co_await Shared::afficherDialogue(contexte, std::move(contenu));
}

} // namespace Kovalu::Caisse

#include "moc_ligne_edit_dialog.cpp"
