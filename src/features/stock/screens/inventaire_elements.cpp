/*
 * Builds the widgets and short texts that the inventory screens have in common. The two list
 * widgets make their rows once, in their constructors, from the data passed in; nothing here
 * listens to state, so new figures need a new widget. Both use the same frame, a white card whose
 * rows are separated by a thin line. Small functions without side effects write the verdict, the
 * signed value and the summary, while etatInventaire() supplies a status's label and colours. A
 * tap on a past inventory goes from its row to the screen's callback with the inventory's id.
 */
#include "features/stock/screens/inventaire_elements.h"

#include "core/utils/dates_fr.h"
#include "features/stock/inventaire.h"
#include "shared/amount_text.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/trait.h"
#include "shared/theme/typography.h"
#include "shared/ticket.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace Kovalu::Stock {

namespace {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;

const QString kMoins = u"\u2212"_s;

// The name serves twice, as object name and as the stylesheet's # selector, so the border stops at
// this card and does not reach its children. Renaming the widget afterwards would drop its look.
QWidget *carteBlanche(const QString &nom)
{
    auto *carte = new QWidget;
    carte->setObjectName(nom);
    carte->setAttribute(Qt::WA_StyledBackground);
    carte->setStyleSheet(u"#%1 { background: white; border: 1px solid %2; border-radius: 14px; }"_s.arg(
        nom, Theme::couleur(Couleurs::bordure).name()));
    return carte;
}

// The check mark is the fallback: it stands for any status other than the two tested.
char16_t iconeStatut(const QString &statut)
{
    if (statut == QLatin1String(Remote::Inventaire::kAValider))
        return Shared::Icones::sablierVide;
    if (statut == QLatin1String("REJETE"))
        return Shared::Icones::annuler;
    return Shared::Icones::cocheCercle;
}

// One line cut with an ellipsis when the room is short; text() keeps the whole text.
class TexteElide : public QLabel {
public:
    using QLabel::QLabel;
    // A width of 0 lets the layout shrink the label below its text; QLabel's own minimum would
    // hold the row at full length.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    // Replaces QLabel's drawing. The cut is worked out at each paint from the current width, so
    // resizing needs no extra code.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        const QRect zone = contentsRect();
        p.drawText(zone, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, zone.width()));
    }
};

class LigneTouchable : public QWidget {
public:
    explicit LigneTouchable(std::function<void()> action) : _action(std::move(action)) { setCursor(Qt::PointingHandCursor); }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Qt sends the release to the widget that was pressed even if the pointer has left it, so
        // this test lets the user slide off the row to cancel.
        if (rect().contains(event->position().toPoint()) && _action)
            _action();
    }

private:
    std::function<void()> _action;
};

} // namespace

QToolButton *actionTitre(char16_t icone, const QString &aide, const QColor &couleur, const QString &nom)
{
    auto *b = new QToolButton;
    b->setObjectName(nom);
    b->setToolTip(aide);
    // The icon is a character of the icon font, so the text and the font go together.
    b->setText(QString(QChar(icone)));
    b->setFont(Theme::iconFont(24));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(u"QToolButton { border: none; color: %1; padding: 6px; border-radius: 10px; }"
                     "QToolButton:hover { background: %2; }"_s
                         .arg(couleur.name(), Theme::couleur(Couleurs::grisClair).name()));
    return b;
}

QWidget *barreTitre(State::ProviderContainer &container, const QString &titre, const QList<QWidget *> &actions)
{
    auto *barre = new QWidget;
    barre->setObjectName(u"barreTitre"_s);
    auto *h = new QHBoxLayout(barre);
    h->setContentsMargins(20, 12, 12, 8);
    h->addWidget(Shared::Desktop::boutonRetour(container, barre));
    auto *t = Theme::texteSimple(titre, Styles::headlineSmall());
    t->setObjectName(u"titre"_s);
    h->addWidget(t, 1);
    // The title takes the spare width, which pushes the actions to the right in list order. The
    // layout makes them children of the bar, which then owns them.
    for (QWidget *a : actions)
        h->addWidget(a);
    return barre;
}

QWidget *noteInventaire(char16_t icone, const QString &texte, QWidget *parent)
{
    auto *carte = carteBlanche(u"noteInventaire"_s);
    carte->setParent(parent);
    auto *h = new QHBoxLayout(carte);
    h->setContentsMargins(16, 14, 16, 14);
    h->setSpacing(12);
    h->addWidget(new Shared::Icone(icone, 20, Theme::couleur(Couleurs::encreLegere)), 0, Qt::AlignTop);
    auto *l = Theme::texteSimple(texte, Styles::bodySmall().avecCouleur(Couleurs::encreDouce));
    l->setObjectName(u"noteTexte"_s);
    l->setWordWrap(true);
    h->addWidget(l, 1);
    return carte;
}

QString valeurEcartTexte(double valeur)
{
    // Exactly 0 gives an empty text rather than a signed zero.
    if (valeur == 0)
        return {};
    return Shared::AmountText::avecSigne(valeur, kMoins, true);
}

// The number shown is positive in both cases: 10 expected and 8 found give "Il manque 2", 10 and
// 13 give "3 en trop".
QString verdictEcart(qint64 attendu, qint64 compte)
{
    if (compte == attendu)
        return u"Conforme"_s;
    if (compte < attendu)
        return u"Il manque %1"_s.arg(attendu - compte);
    return u"%1 en trop"_s.arg(compte - attendu);
}

CarteEcarts::CarteEcarts(const QList<RangeeEcart> &rangees, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"CarteEcarts"_s);
    auto *dehors = new QVBoxLayout(this);
    dehors->setContentsMargins(0, 0, 0, 0);
    auto *carte = carteBlanche(u"carteEcarts"_s);
    dehors->addWidget(carte);
    auto *v = new QVBoxLayout(carte);
    v->setContentsMargins(0, 4, 0, 4);
    v->setSpacing(0);
    for (qsizetype i = 0; i < rangees.size(); ++i) {
        const RangeeEcart &r = rangees[i];
        // The line goes before each row but the first: three rows, two lines.
        if (i > 0)
            v->addWidget(Theme::trait());
        auto *ligne = new QWidget;
        ligne->setObjectName(u"ligneEcart"_s);
        auto *h = new QHBoxLayout(ligne);
        h->setContentsMargins(16, 10, 16, 10);
        auto *gauche = new QVBoxLayout;
        gauche->setSpacing(2);
        auto *nom = Theme::texteSimple(r.nom, Styles::titleSmall());
        nom->setObjectName(u"nomEcart"_s);
        nom->setWordWrap(true);
        // Room for two lines of text plus 2 pixels: a line height of 20 gives 42. A longer name is
        // cut there.
        nom->setMaximumHeight(int(Styles::titleSmall().hauteurLigne() * 2 + 2));
        gauche->addWidget(nom);
        auto *detail = Theme::texteSimple(u"Attendu %1 · trouvé %2"_s.arg(r.attendu).arg(r.compte),
                                          Styles::bodySmall().avecCouleur(Couleurs::encreDouce));
        detail->setObjectName(u"detailEcart"_s);
        gauche->addWidget(detail);
        h->addLayout(gauche, 1);
        auto *droite = new QVBoxLayout;
        droite->setSpacing(2);
        // These are the same three cases as in verdictEcart(): change both together, or the colour
        // will contradict the words.
        const QRgb ton = r.compte == r.attendu ? Couleurs::encreLegere : r.compte < r.attendu ? Couleurs::erreur : Couleurs::vert;
        auto *verdict = Theme::texteSimple(verdictEcart(r.attendu, r.compte), Styles::labelLarge().avecCouleur(ton));
        verdict->setObjectName(u"verdictEcart"_s);
        droite->addWidget(verdict, 0, Qt::AlignRight);
        // A gap can carry no value: 5 expected, 3 found and a value of 0 show "Il manque 2" alone.
        if (r.valeur != 0) {
            auto *valeur = Theme::texteSimple(valeurEcartTexte(r.valeur), Styles::chiffresPetit().avecCouleur(ton));
            valeur->setObjectName(u"valeurEcart"_s);
            droite->addWidget(valeur, 0, Qt::AlignRight);
        }
        h->addLayout(droite);
        v->addWidget(ligne);
    }
}

QString resumeInventaire(const Remote::Inventaire &inventaire)
{
    // 0 has its own wording, 1 gives "1 différence" and 2 gives "2 différences".
    const QString ecarts = inventaire.nbEcarts == 0
                               ? u"tout correspond"_s
                               : u"%1 différence%2"_s.arg(inventaire.nbEcarts).arg(inventaire.nbEcarts >= 2 ? u"s" : u"");
    // The two texts go in by one arg() call, which replaces its markers in a single pass, so a
    // "%3" inside the first would not be taken for a marker.
    return u"%1 produits · %2 · %3"_s.arg(inventaire.nbProduits).arg(ecarts, inventaire.auteurNom);
}

// Leaves out the year and the hour, which the detail screen shows.
QString jourInventaire(const QDateTime &date)
{
    return Core::dateFr(date, Core::FormatDate::JourSemaine);
}

ListeInventaires::ListeInventaires(const QList<Remote::Inventaire> &inventaires, std::function<void(const QString &)> ouvrir,
                                   QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"ListeInventaires"_s);
    auto *dehors = new QVBoxLayout(this);
    dehors->setContentsMargins(0, 0, 0, 0);
    auto *carte = carteBlanche(u"carteInventaires"_s);
    dehors->addWidget(carte);
    auto *v = new QVBoxLayout(carte);
    v->setContentsMargins(0, 4, 0, 4);
    v->setSpacing(0);
    for (qsizetype i = 0; i < inventaires.size(); ++i) {
        const Remote::Inventaire &inv = inventaires[i];
        if (i > 0)
            v->addWidget(Theme::trait());
        // The row outlives this constructor, so it holds copies of the callback and the id, not a
        // reference to inv.
        auto *ligne = new LigneTouchable([ouvrir, id = inv.id] {
            if (ouvrir)
                ouvrir(id);
        });
        ligne->setObjectName(u"ligneInventaire"_s);
        ligne->setProperty("inventaireId", inv.id);
        const EtatInventaire etat = etatInventaire(inv.statut);
        auto *h = new QHBoxLayout(ligne);
        h->setContentsMargins(16, 12, 16, 12);
        h->setSpacing(12);
        h->addWidget(new Shared::Icone(iconeStatut(inv.statut), 22, etat.fort, true), 0, Qt::AlignVCenter);
        auto *milieu = new QVBoxLayout;
        milieu->setSpacing(2);
        auto *jour = Theme::texteSimple(jourInventaire(inv.dateComptage), Styles::titleSmall());
        jour->setObjectName(u"jourInventaire"_s);
        milieu->addWidget(jour);
        auto *resume = new TexteElide(resumeInventaire(inv));
        // Without this, QLabel could read an author's name containing a tag as rich text when it
        // measures itself.
        resume->setTextFormat(Qt::PlainText);
        Theme::appliquerStyle(resume, Styles::bodySmall().avecCouleur(Couleurs::encreDouce));
        resume->setObjectName(u"resumeInventaire"_s);
        // Ignored makes the layout disregard the text's length: the summary gets the width the
        // right column leaves, and an ellipsis if that is too short.
        resume->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        resume->setToolTip(resume->text());
        milieu->addWidget(resume);
        h->addLayout(milieu, 1);
        auto *droite = new QVBoxLayout;
        droite->setSpacing(4);
        // valeurManquante counts a loss as a positive amount, so it is negated to be shown with a
        // minus sign. At 0 there is no label.
        if (inv.valeurManquante > 0) {
            auto *manque = Theme::texteSimple(Shared::AmountText::avecSigne(-inv.valeurManquante, kMoins),
                                              Styles::chiffresPetit().avecCouleur(Couleurs::erreur));
            manque->setObjectName(u"manqueInventaire"_s);
            droite->addWidget(manque, 0, Qt::AlignRight);
        }
        auto *pastille = new Shared::EtatPastille(etat.libelle, etat.clair, etat.fort);
        pastille->setObjectName(u"pastilleInventaire"_s);
        pastille->setProperty("libelle", etat.libelle);
        droite->addWidget(pastille, 0, Qt::AlignRight);
        h->addLayout(droite);
        v->addWidget(ligne);
    }
}

} // namespace Kovalu::Stock

#include "moc_inventaire_elements.cpp"
