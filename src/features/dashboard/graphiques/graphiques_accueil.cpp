/*
 * Builds the home page's charts from one Tendances value: the day card, three figure cards, then a
 * grid of optional cards. setTendances is the entry point for new data; it refills the day and
 * hour cards in place, which keeps the bar chosen in them, and rebuilds the others. Inside those
 * two cards a pressed bar stores the choice and runs remplir() again, which hands the chart fresh
 * options. The grid is laid out by disposer(), in one or two columns by width, after new data and
 * on each resize.
 */
#include "features/dashboard/graphiques/graphiques_accueil.h"

#include "core/utils/arrondi.h"
#include "core/utils/dates_fr.h"
#include "core/utils/texte.h"
#include "data/models/modes_paiement.h"
#include "features/dashboard/elements_accueil.h"
#include "features/dashboard/graphiques/anneau.h"
#include "features/dashboard/graphiques/barres.h"
#include "shared/amount_text.h"
#include "shared/icone.h"
#include "shared/libelle_montant.h"
#include "shared/modes_paiement.h"
#include "shared/theme/colors.h"
#include "shared/theme/couleurs_rayons.h"
#include "shared/theme/fonts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Kovalu::Dashboard {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;
using Shared::AmountText;

namespace {

constexpr int kEcart = 12;
constexpr QRgb kOr = 0xFFBF7E0F;
constexpr QRgb kBleu = 0xFF1F5FA8;

QString compact(double montant)
{
    return AmountText::format(montant, true);
}

QString ventes(int nombre)
{
    if (nombre == 0)
        return u"aucune vente"_s;
    return QString::number(nombre) + (nombre >= 2 ? u" ventes"_s : u" vente"_s);
}

// The end of the sentence begun in CarteJours::remplir by "de plus" or "de moins". A period
// outside these three gives an empty text, and the sentence then stops after the change.
QString comparaison(const QString &periode)
{
    if (periode == u"jour")
        return u"qu’hier à la même heure"_s;
    if (periode == u"semaine")
        return u"que la semaine dernière"_s;
    if (periode == u"mois")
        return u"que le mois dernier"_s;
    return {};
}

// The date is read after the change to local time: an instant held in UTC close to midnight can
// belong to the neighbouring day.
QDate jourDe(const JourVentes &jour)
{
    return jour.date.toLocalTime().date();
}

// Blends each channel in a straight line: t = 0 gives `de`, t = 1 gives `vers`, and the result is
// opaque. Keep t between 0 and 1, or a channel may leave the range a colour can hold.
QColor melange(QRgb de, QRgb vers, qreal t)
{
    const QColor a = QColor::fromRgba(de);
    const QColor b = QColor::fromRgba(vers);
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// White at 24 % over the dark card, worked out once: an opaque colour fills a year of bars at
// once where a translucent one is blended bar by bar.
QColor barreSurNuit()
{
    const QColor nuit = Theme::couleur(Couleurs::vertNuit);
    constexpr qreal kOpacite = 0.24;
    return QColor::fromRgbF(nuit.redF() + (1 - nuit.redF()) * kOpacite, nuit.greenF() + (1 - nuit.greenF()) * kOpacite,
                            nuit.blueF() + (1 - nuit.blueF()) * kOpacite);
}

// The label is made without a parent; the layout it is added to gives it one, so a caller must
// place it or delete it.
QLabel *libelle(const QString &texte, const QFont &police, QColor couleur, const char *nom = nullptr)
{
    auto *l = new QLabel(texte);
    l->setFont(police);
    teinter(l, couleur);
    if (nom)
        l->setObjectName(QString::fromLatin1(nom));
    return l;
}

// Figures drawn with their gaps in the text face, as every amount of the application.
QLabel *chiffresTexte(const QString &texte, const QFont &police, QColor couleur, const char *nom)
{
    auto *l = new Shared::LibelleMontant(texte);
    l->setFont(police);
    teinter(l, couleur);
    l->setObjectName(QString::fromLatin1(nom));
    return l;
}

// The share of `part` in `total`, in percent; 0 without a total or for a share past any number
// a whole percent can hold (parts of both signs summing to next to nothing).
double partPourcent(double part, double total)
{
    const double pourcent = total > 0 ? part / total * 100 : 0;
    // The bound of 1e15 also keeps the figure within a qint64, to which cartePaiements converts
    // it.
    return std::isfinite(pourcent) && std::abs(pourcent) < 1e15 ? pourcent : 0;
}

QString pourcentEntier(double part, double total)
{
    return AmountText::pourcentage(partPourcent(part, total));
}

// The departments' colour: their own, grey for "Autres rayons" without one, else the fallback of the name.
QColor couleurRayon(const Part &rayon)
{
    // A colour set on the part wins, even for "Autres rayons"; the grey serves only when there is
    // none.
    if (rayon.couleur)
        return *rayon.couleur;
    if (rayon.nom == u"Autres rayons")
        return Theme::couleur(Couleurs::encreLegere);
    return Theme::couleurDeSecours(rayon.nom);
}

// A track in the colour's pale tint, filled to a fraction of its width (at least 6 wide).
class Piste : public QWidget {
public:
    Piste(QColor couleur, double fraction) : _couleur(std::move(couleur)), _fraction(fraction)
    {
        setObjectName(u"piste"_s);
        setFixedHeight(10);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    qreal largeurRemplie() const
    {
        // A zero or negative fraction leaves the track empty, while the smallest positive one
        // still shows.
        if (_fraction <= 0)
            return 0;
        const qreal w = width();
        // On a track 200 wide, 0.5 fills 100, and 0.01 would fill 2 but is raised to 6. Under 6
        // wide the whole track is filled, because std::clamp must not be given a lower bound above
        // its upper one.
        return w < 6 ? w : std::clamp<qreal>(_fraction * w, 6, w);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::fondRayon(_couleur));
        p.drawRoundedRect(QRectF(rect()), 5, 5);
        if (const qreal w = largeurRemplie(); w > 0) {
            p.setBrush(_couleur);
            p.drawRoundedRect(QRectF(0, 0, w, height()), 5, 5);
        }
    }

private:
    QColor _couleur;
    double _fraction;
};

// One row: name, optional subtitle, amount and percentage above a track. `pourcentage` is only
// written and `fraction` only sets the filled length; they are separate because carteParts
// measures them against different totals.
QWidget *ligneBarre(const QColor &couleur, const QString &nom, const QString &sousTitre, double montant,
                    double pourcentage, double fraction)
{
    auto *ligne = new QWidget;
    ligne->setObjectName(u"ligne-barre"_s);
    auto *colonne = new QVBoxLayout(ligne);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(4);
    auto *haut = new QHBoxLayout;
    haut->setSpacing(8);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(0);
    auto *titre = new LibelleCoupe(nom);
    titre->setFont(Theme::textFontPx(13, 500));
    teinter(titre, Theme::couleur(Couleurs::encre));
    textes->addWidget(titre);
    if (!sousTitre.isEmpty())
        textes->addWidget(libelle(sousTitre, Theme::textFontPx(11.5), Theme::couleur(Couleurs::encreLegere), "sous-titre"));
    // The texts take all the spare width, which pushes the amount and the percentage to the right
    // edge.
    haut->addLayout(textes, 1);
    haut->addWidget(chiffresTexte(compact(montant), Theme::monoFontPx(13, 700), Theme::couleur(Couleurs::encre), "montant"));
    auto *part = libelle(AmountText::pourcentage(pourcentage), Theme::textFontPx(12), Theme::couleur(Couleurs::encreLegere),
                         "pourcentage");
    // A fixed width makes the amounts end at the same x on every row, whatever the length of the
    // percentage.
    part->setFixedWidth(44);
    part->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    haut->addWidget(part);
    colonne->addLayout(haut);
    colonne->addWidget(new Piste(couleur, fraction));
    return ligne;
}

// A figure card: icon, label, value that shrinks to fit, then the change or the note.
class Chiffre : public QWidget {
public:
    // `variation` takes the place of `note` when both are given. `chiffresSeuls` is false for a
    // value made of words, such as a weekday, which is then set in the text face instead of the
    // monospaced one.
    Chiffre(const char *nom, char16_t icone, QRgb teinte, const QString &titre, const QString &valeur,
            std::optional<double> variation, const QString &note, bool chiffresSeuls = true)
    {
        setObjectName(QString::fromLatin1(nom));
        auto *colonne = new QVBoxLayout(this);
        colonne->setContentsMargins(12, 12, 12, 12);
        colonne->setSpacing(4);
        colonne->addWidget(new Shared::Icone(icone, 20, QColor::fromRgba(teinte)));
        auto *l = new LibelleCoupe(titre);
        l->setFont(Theme::textFontPx(12));
        teinter(l, Theme::couleur(Couleurs::encreLegere));
        colonne->addWidget(l);
        auto *v = new TexteAjuste(valeur, chiffresSeuls ? Theme::monoFontPx(20, 700) : Theme::textFontPx(19, 700),
                                  Theme::couleur(Couleurs::encre));
        v->setObjectName(u"valeur"_s);
        colonne->addWidget(v);
        if (variation) {
            // No change counts as a rise: 0 is green with the upward arrow.
            const QRgb couleur = *variation >= 0 ? Couleurs::vert : Couleurs::erreur;
            auto *ligne = new QHBoxLayout;
            ligne->setSpacing(2);
            ligne->addWidget(new Shared::Icone(*variation >= 0 ? Shared::Icones::flecheHaut : Shared::Icones::flecheBas, 14,
                                               QColor::fromRgba(couleur)));
            // pourcent() drops the sign, so the arrow and the colour alone tell a rise from a
            // fall.
            ligne->addWidget(libelle(pourcent(*variation) + u"\u00A0%"_s, Theme::textFontPx(12, 700),
                                     QColor::fromRgba(couleur), "variation"));
            ligne->addStretch();
            colonne->addLayout(ligne);
        } else if (!note.isEmpty()) {
            colonne->addWidget(libelle(note, Theme::textFontPx(12), Theme::couleur(Couleurs::encreLegere), "note"));
        }
        // Takes up the spare height, so the content stays at the top when a neighbouring card is
        // taller.
        colonne->addStretch();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath forme;
        // Moved in by half a pixel so that the border, 1 wide and centred on the path, stays
        // inside the widget.
        forme.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        p.fillPath(forme, Theme::couleur(Couleurs::blanc));
        p.setPen(QPen(Theme::couleur(Couleurs::bordure), 1));
        p.drawPath(forme);
    }
};

// Makes a new row at each call, and setTendances replaces the old one with it. The three cards
// have the same stretch factor, so they share the width evenly.
QWidget *chiffres(const Tendances &t)
{
    auto *rangee = new QWidget;
    auto *ligne = new QHBoxLayout(rangee);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(8);

    const std::optional<double> variationVentes = variationPourcent(t.nbVentesPeriode, t.nbVentesPrecedent);
    ligne->addWidget(new Chiffre("chiffre-ventes", Shared::Icones::recu, Couleurs::vert, u"Ventes"_s,
                                 QString::number(t.nbVentesPeriode), variationVentes, {}),
                     1);

    // The average basket exists only from one sale on, which avoids a division by zero. With 90000
    // over 3 sales it is 30000; with no sale the card shows a dash.
    std::optional<double> panier;
    if (t.nbVentesPeriode >= 1)
        panier = t.caPeriode / t.nbVentesPeriode;
    std::optional<double> avant;
    if (t.nbVentesPrecedent >= 1)
        avant = t.caPrecedent / t.nbVentesPrecedent;
    // Both baskets are needed for a comparison; if either is missing the card has no change line.
    const std::optional<double> variationPanier = panier && avant ? variationPourcent(*panier, *avant) : std::nullopt;
    ligne->addWidget(new Chiffre("chiffre-panier", Shared::Icones::panierCourses, kBleu, u"Panier moyen"_s,
                                 panier ? compact(*panier) : u"—"_s, variationPanier, {}),
                     1);

    const auto meilleur = t.meilleurJour();
    const QString jour =
        meilleur ? Core::majusculeInitiale(Core::dateFr(jourDe(*meilleur), Core::FormatDate::JourSemaineSeul)) : u"—"_s;
    // The weekday is the value and its takings the note. There is no change to show here, and the
    // last argument asks for the text face.
    ligne->addWidget(new Chiffre("chiffre-meilleur-jour", Shared::Icones::calendrier, Couleurs::ambreFonce,
                                 u"Meilleur jour"_s, jour, std::nullopt, meilleur ? compact(meilleur->ca) : QString(), false),
                     1);
    return rangee;
}

class Legende : public QWidget {
public:
    Legende(QColor couleur, const QString &nom, const QString &montant, const QString &part) : _couleur(std::move(couleur))
    {
        setObjectName(u"legende"_s);
        auto *ligne = new QHBoxLayout(this);
        // The left margin of 20 leaves room for the colour square, which paintEvent draws 12 wide,
        // and a gap of 8.
        ligne->setContentsMargins(20, 0, 0, 0);
        ligne->setSpacing(8);
        auto *textes = new QVBoxLayout;
        textes->setSpacing(0);
        auto *titre = new LibelleCoupe(nom);
        titre->setFont(Theme::textFontPx(13, 500));
        teinter(titre, Theme::couleur(Couleurs::encre));
        textes->addWidget(titre);
        textes->addWidget(chiffresTexte(montant, Theme::monoFontPx(12), Theme::couleur(Couleurs::encreLegere), "montant"));
        ligne->addLayout(textes, 1);
        ligne->addWidget(libelle(part, Theme::textFontPx(13, 700), Theme::couleur(Couleurs::encre), "pourcentage"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_couleur);
        // Centred on the height: in a row 40 high the square goes from 14 to 26.
        p.drawRoundedRect(QRectF(0, height() / 2.0 - 6, 12, 12), 3, 3);
    }

private:
    QColor _couleur;
};

// The list must not be empty, since the largest entry is read without a test; remplirOptionnelles
// calls this only when an entry is above 0.
QWidget *cartePaiements(const std::vector<Part> &paiements)
{
    static const QString codes[] = {Models::ModesPaiement::especes, Models::ModesPaiement::mobileMoney,
                                    Models::ModesPaiement::credit};
    std::vector<double> valeurs;
    std::vector<QColor> couleurs;
    double total = 0;
    size_t tete = 0;
    for (size_t i = 0; i < paiements.size(); ++i) {
        valeurs.push_back(paiements[i].ca);
        // The colour follows an entry's position, not its name: the first takes that of especes,
        // the second mobileMoney, the third credit. A change in the order of the list changes the
        // colours.
        couleurs.push_back(Shared::couleurModePaiement(codes[i % 3]));
        total += paiements[i].ca;
        // The strict comparison keeps the first entry when two are equal.
        if (paiements[i].ca > paiements[tete].ca)
            tete = i;
    }
    auto *corps = new QWidget;
    auto *ligne = new QHBoxLayout(corps);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(16);
    auto *anneau = new Anneau(valeurs, couleurs);
    anneau->setObjectName(u"anneau"_s);
    anneau->setFixedSize(116, 116);
    // The layout is set on the ring itself, so the two labels lie over its hole. At 116 wide with
    // a stroke of 16, the hole is 84 across.
    auto *centre = new QVBoxLayout(anneau);
    centre->setSpacing(0);
    centre->addStretch();
    // The centre shows the share of the largest entry as a whole number: 45000 out of 60000 gives
    // 75.
    const QString part = QString::number(qint64(Core::arrondir(partPourcent(paiements[tete].ca, total))));
    auto *principal = chiffresTexte(part + u"\u202F%"_s, Theme::monoFontPx(20, 700), Theme::couleur(Couleurs::encre),
                              "anneau-part");
    principal->setAlignment(Qt::AlignCenter);
    centre->addWidget(principal);
    auto *nom = libelle(paiements[tete].nom.toLower(), Theme::textFontPx(11), Theme::couleur(Couleurs::encreLegere),
                        "anneau-libelle");
    nom->setAlignment(Qt::AlignCenter);
    centre->addWidget(nom);
    centre->addStretch();
    ligne->addWidget(anneau, 0, Qt::AlignVCenter);
    auto *legendes = new QVBoxLayout;
    legendes->setSpacing(8);
    legendes->addStretch();
    for (size_t i = 0; i < paiements.size(); ++i)
        legendes->addWidget(new Legende(couleurs[i], paiements[i].nom, compact(paiements[i].ca),
                                        pourcentEntier(paiements[i].ca, total)));
    legendes->addStretch();
    ligne->addLayout(legendes, 1);
    auto *carte = new Carte(u"Comment les clients paient"_s, {}, corps);
    carte->setObjectName(u"graphique-paiements"_s);
    return carte;
}

// Serves both departments and products. `produits` adds the rank before each row and changes how a
// missing colour is replaced. Rows keep the order of `parts`: nothing is sorted here, so the rank
// is simply the position in the list.
QWidget *carteParts(const char *nom, const QString &titre, const std::vector<Part> &parts, bool produits)
{
    double total = 0;
    double plusGrand = 0;
    for (const Part &p : parts) {
        total += p.ca;
        plusGrand = std::max(plusGrand, p.ca);
    }
    auto *corps = new QWidget;
    auto *colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(12);
    for (size_t i = 0; i < parts.size(); ++i) {
        const Part &p = parts[i];
        // A product without a colour takes the fallback of its name; the grey of "Autres rayons"
        // is for departments only.
        const QColor couleur = produits ? p.couleur.value_or(Theme::couleurDeSecours(p.nom)) : couleurRayon(p);
        QString sousTitre;
        // Without a quantity the subtitle stays empty, and ligneBarre then adds no second line.
        if (p.quantite)
            sousTitre = QString::number(*p.quantite) + (*p.quantite >= 2 ? u" vendus"_s : u" vendu"_s);
        // The percentage is a share of the sum of the listed parts, the track a fraction of the
        // largest. For 60000, 30000 and 10000 the rows read 60, 30 and 10 percent, and the tracks
        // are filled to 1, 0.5 and about 0.17.
        QWidget *barre = ligneBarre(couleur, p.nom, sousTitre, p.ca, partPourcent(p.ca, total),
                                    plusGrand > 0 ? p.ca / plusGrand : 0);
        if (!produits) {
            colonne->addWidget(barre);
            continue;
        }
        auto *rangee = new QHBoxLayout;
        rangee->setSpacing(8);
        auto *rang = libelle(QString::number(i + 1), Theme::monoFontPx(14, 700),
                             QColor::fromRgba(i == 0 ? kOr : Couleurs::encreLegere), "rang");
        // One width for every rank, so the tracks all begin at the same x.
        rang->setFixedWidth(18);
        rangee->addWidget(rang, 0, Qt::AlignTop);
        rangee->addWidget(barre, 1);
        colonne->addLayout(rangee);
    }
    auto *carte = new Carte(titre, {}, corps);
    carte->setObjectName(QString::fromLatin1(nom));
    return carte;
}

} // namespace

QString pourcent(double valeur)
{
    const double absolu = std::abs(valeur);
    if (absolu >= 10)
        return QString::number(qint64(Core::arrondir(absolu)));
    return QString::number(Core::arrondir(absolu, 1), 'f', 1).replace(u'.', u',');
}

// Finds the hours to show and the busiest one. The range covers at least 8 to 20 and widens to
// take in earlier or later sales: with sales at 6, 12 and 22 it runs from 6 to 22. Without any
// sale the range keeps the default bounds of PlageHeures.
PlageHeures plageHeures(const std::array<int, 24> &heures)
{
    int premiere = -1;
    int derniere = -1;
    for (int h = 0; h < 24; ++h)
        if (heures[size_t(h)] > 0) {
            if (premiere < 0)
                premiere = h;
            derniere = h;
        }
    PlageHeures plage;
    if (premiere >= 0) {
        plage.debut = std::min(premiere, 8);
        plage.fin = std::max(derniere, 20);
    }
    // Starts from a real hour of the range; the strict comparison below then keeps the earliest of
    // several equal peaks.
    plage.pointe = plage.debut;
    for (int h = plage.debut; h <= plage.fin; ++h)
        if (heures[size_t(h)] > heures[size_t(plage.pointe)])
            plage.pointe = h;
    return plage;
}

// Up to 7 days, each bar gets its weekday's initial. Beyond that only every seventh day back from
// the last has a label, as day/month: with 30 days these are the indexes 22, 15, 8 and 1. The last
// day itself has none.
QString libelleJour(const std::vector<JourVentes> &jours, int index)
{
    const int n = int(jours.size());
    if (n <= 7) {
        static const QString initiales[] = {u"L"_s, u"M"_s, u"M"_s, u"J"_s, u"V"_s, u"S"_s, u"D"_s};
        const int jour = jourDe(jours[size_t(index)]).dayOfWeek();
        // dayOfWeek() is 0 for an invalid date, which would read before the start of the array;
        // such a day gets no label.
        return jour >= 1 ? initiales[jour - 1] : QString();
    }
    const int recul = n - 1 - index;
    if (recul <= 0 || recul % 7 != 0)
        return {};
    const QDate date = jourDe(jours[size_t(index)]);
    return QString::number(date.day()) + u'/' + QString::number(date.month());
}

// The takings day by day on a dark card, with the chosen day described above the bars.
class CarteJours : public QWidget {
public:
    // Lays out the widgets once with empty texts; remplir() only changes what they show. The card
    // is complete only after setDonnees.
    CarteJours()
    {
        setObjectName(u"graphique-jours"_s);
        auto *colonne = new QVBoxLayout(this);
        colonne->setContentsMargins(18, 16, 18, 16);
        colonne->setSpacing(6);
        const QColor blanc = Theme::couleur(Couleurs::blanc);
        auto *tete = new QHBoxLayout;
        _titre = libelle({}, Theme::textFontPx(13, 500), Theme::attenuee(Couleurs::blanc, 0.75), "jours-titre");
        tete->addWidget(_titre, 1);
        _date = libelle({}, Theme::textFontPx(13, 600), Theme::couleur(Couleurs::ambre), "jours-date");
        tete->addWidget(_date);
        colonne->addLayout(tete);
        auto *montant = new QHBoxLayout;
        montant->setSpacing(10);
        _montant = new TexteAjuste({}, Theme::monoFontPx(34, 700), blanc);
        _montant->setObjectName(u"jours-montant"_s);
        montant->addWidget(_montant, 1);
        _ventes = libelle({}, Theme::textFontPx(13), Theme::attenuee(Couleurs::blanc, 0.75), "jours-ventes");
        montant->addWidget(_ventes, 0, Qt::AlignBottom);
        colonne->addLayout(montant);
        auto *evolution = new QHBoxLayout;
        evolution->setSpacing(4);
        _fleche = new Shared::Icone(Shared::Icones::hausse, 16, Theme::attenuee(Couleurs::blanc, 0.85));
        evolution->addWidget(_fleche);
        _evolution = libelle({}, Theme::textFontPx(12.5), Theme::attenuee(Couleurs::blanc, 0.85), "jours-evolution");
        // The sentence set by remplir() carries bold tags, so the format is stated instead of
        // being left to detection.
        _evolution->setTextFormat(Qt::RichText);
        evolution->addWidget(_evolution, 1);
        colonne->addLayout(evolution);
        colonne->addSpacing(8);
        _barres = new Barres({.hauteurGraphique = 130, .sombre = true});
        colonne->addWidget(_barres);
        auto *moyenne = new QHBoxLayout;
        moyenne->setSpacing(6);
        auto *tiret = new QWidget;
        tiret->setFixedSize(14, 2);
        // The dash is the key to the average line, so it takes its colour from the chart's own
        // constant.
        tiret->setStyleSheet(QStringLiteral("background: %1;").arg(QColor::fromRgba(Barres::kCouleurMoyenne).name(QColor::HexArgb)));
        moyenne->addWidget(tiret, 0, Qt::AlignVCenter);
        _moyenne = libelle({}, Theme::textFontPx(12), Theme::attenuee(Couleurs::blanc, 0.75), "jours-moyenne");
        moyenne->addWidget(_moyenne, 1);
        colonne->addLayout(moyenne);
    }

    // Keeps copies, because a later press on a bar fills the card again without the Tendances at
    // hand. The chosen index is left alone, so it lasts through new data.
    void setDonnees(const Tendances &t, const QString &periode)
    {
        _jours = t.jours;
        _evolutionValeur = t.evolution();
        _periode = periode;
        remplir();
    }

    // Empty until a bar is chosen; the day shown by default does not count as a choice.
    std::optional<int> choix() const { return _choix; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath forme;
        forme.addRoundedRect(QRectF(rect()), 18, 18);
        p.fillPath(forme, Theme::couleur(Couleurs::vertNuit));
    }

private:
    // Runs for new data and for each choice, and sets everything shown from the stored fields.
    void remplir()
    {
        const int n = int(_jours.size());
        // Has to come before the arrow and the change are shown or hidden below, as it would make
        // them visible again. Widgets placed through nested layouts are direct children too, so
        // this reaches them all.
        for (QWidget *enfant : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            enfant->setVisible(n > 0);
        // Leaving here protects the code below, which needs a last day to clamp to and divides by
        // n.
        if (n == 0) {
            _barres->setOptions({.hauteurGraphique = 130, .sombre = true});
            return;
        }
        // The last day is described until one is chosen. A choice past the end is clamped for
        // display only: index 20 shows as 6 among 7 days, and comes back when 30 days are set
        // again.
        const int choisi = std::clamp(_choix.value_or(n - 1), 0, n - 1);
        const bool court = n <= 7;
        const JourVentes &jour = _jours[size_t(choisi)];
        _titre->setText(court ? u"Ventes des 7 derniers jours"_s : u"Ventes des 30 derniers jours"_s);
        // The last entry is called today because of its position; its date is not looked at.
        _date->setText(choisi == n - 1 ? u"Aujourd’hui"_s
                                       : Core::majusculeInitiale(Core::dateFr(
                                           jourDe(jour), court ? Core::FormatDate::JourSemaineNumero
                                                               : Core::FormatDate::JourSemaineAbregeJourMois)));
        _montant->setText(compact(jour.ca));
        _montant->update();
        _ventes->setText(ventes(jour.nbVentes));
        _fleche->setVisible(bool(_evolutionValeur));
        _evolution->setVisible(bool(_evolutionValeur));
        if (_evolutionValeur) {
            const bool hausse = *_evolutionValeur >= 0;
            _fleche->setCodePoint(hausse ? Shared::Icones::hausse : Shared::Icones::baisse);
            const QString sens = hausse ? u"de plus"_s : u"de moins"_s;
            // For -4.5 and "semaine" this reads "4,5 % de moins que la semaine dernière". The
            // ending is escaped because the label reads its text as HTML.
            _evolution->setText(u"<b>"_s + pourcent(*_evolutionValeur) + u"\u00A0% "_s + sens + u" </b>"_s
                                + comparaison(_periode).toHtmlEscaped());
        }
        double somme = 0;
        std::vector<double> valeurs;
        valeurs.reserve(_jours.size());
        for (const JourVentes &j : _jours) {
            valeurs.push_back(j.ca);
            somme += j.ca;
        }
        // Divides by every listed day, those without sales included, so quiet days lower the
        // average.
        const double moyenne = somme / n;
        // Worked out once: the chart asks for its labels at every paint.
        auto libelles = std::make_shared<QStringList>();
        for (int i = 0; i < n; ++i)
            libelles->append(libelleJour(_jours, i));
        // The rules capture the chosen index and the other bars' colour by value, so they don't
        // follow a later choice; each choice needs new options. The height and `sombre` are
        // repeated because setOptions replaces everything.
        _barres->setOptions({.valeurs = std::move(valeurs),
                             .couleur = [choisi, autres = barreSurNuit()](int i, double, double) {
                                 return i == choisi ? Theme::couleur(Couleurs::ambre) : autres;
                             },
                             .selection = choisi,
                             .surChoix = [this](int i) {
                                 // remplir() replaces this very callback while it runs, which
                                 // holds because Barres calls a copy. The choice must be stored
                                 // first, since remplir() reads it.
                                 _choix = i;
                                 remplir();
                             },
                             .hauteurGraphique = 130,
                             .libelle = [libelles](int i) { return libelles->at(i); },
                             .moyenne = moyenne,
                             .sombre = true});
        _moyenne->setText(u"Moyenne : "_s + compact(moyenne) + u" par jour"_s);
    }

    std::vector<JourVentes> _jours;
    std::optional<double> _evolutionValeur;
    QString _periode;
    std::optional<int> _choix;
    QLabel *_titre;
    QLabel *_date;
    TexteAjuste *_montant;
    QLabel *_ventes;
    Shared::Icone *_fleche;
    QLabel *_evolution;
    Barres *_barres;
    QLabel *_moyenne;
};

// The sales by hour of the day over the shown hours, the peak in amber.
class CarteHeures : public Carte {
public:
    // The text is added before the chart, as ajouter() stacks its widgets downwards. Both stay for
    // the life of the card and are filled by remplir().
    CarteHeures() : Carte(u"Heures de pointe"_s, u"30 derniers jours"_s)
    {
        setObjectName(u"graphique-heures"_s);
        _texte = libelle({}, Theme::textFontPx(13), Theme::couleur(Couleurs::encreDouce), "heures-texte");
        _texte->setTextFormat(Qt::RichText);
        ajouter(_texte);
        _barres = new Barres({.hauteurGraphique = 90});
        ajouter(_barres);
    }

    // Stores the 24 counts so that a press can fill the card again. An earlier choice is kept, and
    // remplir() decides whether it still applies.
    void setHeures(const std::array<int, 24> &heures)
    {
        _heures = heures;
        remplir();
    }

private:
    void remplir()
    {
        const PlageHeures plage = plageHeures(_heures);
        // A chosen hour is described only while it lies in the shown range; otherwise the peak is.
        // With a range of 8 to 20, a choice of 22 falls back to the peak but stays stored, and
        // applies again if the range widens.
        const int decrite = _choix && *_choix >= plage.debut && *_choix <= plage.fin ? *_choix : plage.pointe;
        const QString tranche = QString::number(decrite) + u" h – "_s + QString::number(decrite + 1) + u" h"_s;
        // A chosen hour shows its number of sales, even when it is the peak; without a valid
        // choice the text names the busiest hour.
        if (_choix && decrite == *_choix) {
            const int n = _heures[size_t(decrite)];
            _texte->setText(u"<b>"_s + tranche + u"</b> : "_s + QString::number(n) + (n >= 2 ? u" ventes"_s : u" vente"_s));
        } else {
            _texte->setText(u"Le plus de clients : <b>"_s + tranche + u"</b>"_s);
        }
        std::vector<double> valeurs;
        for (int h = plage.debut; h <= plage.fin; ++h)
            valeurs.push_back(_heures[size_t(h)]);
        // Bar 0 stands for this hour. The rules below capture it by value to go from a bar's index
        // to its hour, and the peak and the selection are shifted the other way.
        const int debut = plage.debut;
        const int pointe = plage.pointe - debut;
        _barres->setOptions({.valeurs = std::move(valeurs),
                             .couleur = [pointe](int i, double valeur, double plusGrand) {
                                 if (i == pointe)
                                     return Theme::couleur(Couleurs::ambre);
                                 // Starts at a quarter of the blend, so an hour with no sale still
                                 // differs from the palest green. An hour at half the maximum
                                 // gives 0.625, close to the full green.
                                 const qreal t = plusGrand > 0 ? 0.25 + 0.75 * valeur / plusGrand : 0;
                                 return melange(Couleurs::vertPale, Couleurs::vert, t);
                             },
                             .selection = decrite - debut,
                             .surChoix = [this, debut](int i) {
                                 // Stored as an hour of the day, not as a bar index, so it still
                                 // means the same hour if new data moves the start of the range.
                                 _choix = debut + i;
                                 remplir();
                             },
                             .hauteurGraphique = 90,
                             .libelle = [debut](int i) {
                                 const int h = debut + i;
                                 // Tied to the clock, not to the first bar: from 8 to 20 the
                                 // labels are 9h, 12h, 15h and 18h.
                                 return h % 3 == 0 ? QString::number(h) + u'h' : QString();
                             }});
    }

    std::array<int, 24> _heures{};
    std::optional<int> _choix;
    QLabel *_texte;
    Barres *_barres;
};

// The optional cards have a widget of their own, so that disposer() can hide the grid as a whole.
// setTendances comes last because it uses the day card, the layout and the grid made above it.
GraphiquesAccueil::GraphiquesAccueil(Tendances tendances, QString periode, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"GraphiquesAccueil"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(kEcart);
    _jours = new CarteJours;
    colonne->addWidget(_jours);
    auto *optionnelles = new QWidget;
    _grille = new QGridLayout(optionnelles);
    _grille->setContentsMargins(0, 0, 0, 0);
    _grille->setSpacing(kEcart);
    colonne->addWidget(optionnelles);
    colonne->addStretch(1);
    setTendances(std::move(tendances), std::move(periode));
}

// Takes in a new set of figures and the period they are compared over. The data is stored first,
// as the steps after it read the fields.
void GraphiquesAccueil::setTendances(Tendances tendances, QString periode)
{
    _tendances = std::move(tendances);
    _periode = std::move(periode);
    _jours->setDonnees(_tendances, _periode);
    // Deleting the row also takes it out of the layout, so index 1 is again the place between the
    // day card and the grid.
    delete _chiffres;
    _chiffres = chiffres(_tendances);
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, _chiffres);
    remplirOptionnelles();
}

// Rebuilds the list of optional cards in the order they are shown: hours, payments, departments,
// products. A card without data is left out, so the following ones move up.
void GraphiquesAccueil::remplirOptionnelles()
{
    for (QWidget *carte : std::as_const(_optionnelles))
        if (carte != _heures)
            delete carte;
    _optionnelles.clear();
    const bool heures = std::any_of(_tendances.heures.begin(), _tendances.heures.end(), [](int n) { return n > 0; });
    if (heures) {
        if (!_heures)
            _heures = new CarteHeures;
        _heures->setHeures(_tendances.heures);
        _optionnelles << _heures;
    } else {
        // With no sale at any hour the card goes, and its choice with it. The pointer is cleared
        // so that a later call makes a new card.
        delete _heures;
        _heures = nullptr;
    }
    if (std::any_of(_tendances.paiements.begin(), _tendances.paiements.end(), [](const Part &p) { return p.ca > 0; }))
        _optionnelles << cartePaiements(_tendances.paiements);
    if (!_tendances.rayons.empty())
        _optionnelles << carteParts("graphique-rayons", u"Par rayon"_s, _tendances.rayons, false);
    if (!_tendances.produits.empty())
        _optionnelles << carteParts("graphique-produits", u"Produits phares"_s, _tendances.produits, true);
    // Forgets the last arrangement; otherwise disposer() would stop at an unchanged number of
    // columns and leave the new cards out of the grid.
    _deuxColonnes.reset();
    disposer();
}

// Places the cards in two columns from kLargeurDeuxColonnes up, in one below.
void GraphiquesAccueil::disposer()
{
    const bool deux = width() >= kLargeurDeuxColonnes;
    // An empty optional equals neither true nor false, so a reset gets past this test, while a
    // resize that keeps the number of columns ends here.
    if (_deuxColonnes == deux)
        return;
    _deuxColonnes = deux;
    // takeAt hands over the layout item, not the widget: deleting it frees the cell and leaves the
    // card alive to be placed again.
    while (_grille->count() > 0)
        delete _grille->takeAt(0);
    for (int i = 0; i < _optionnelles.size(); ++i)
        _grille->addWidget(_optionnelles[i], deux ? i / 2 : i, deux ? i % 2 : 0);
    _grille->setColumnStretch(0, 1);
    // With one column the second gets no stretch, so it takes no share of the width after a return
    // from two.
    _grille->setColumnStretch(1, deux ? 1 : 0);
    // Hidden when there is no card, so the empty grid and its spacing take no room in the page.
    _grille->parentWidget()->setVisible(!_optionnelles.isEmpty());
}

// Runs at each change of size, which is cheap because disposer() returns at once unless the width
// crosses the limit.
void GraphiquesAccueil::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    disposer();
}

} // namespace Kovalu::Dashboard

#include "moc_graphiques_accueil.cpp"
