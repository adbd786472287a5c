#pragma once

// Money in CFA francs, the one format of the whole application: rounded to the franc (a half away
// from zero), digits grouped by three, "-" in front of negatives, the sign judged on the rounded
// amount (−0.4 reads "0 F", never "-0 F"). Nothing else groups digits or puts a sign in front of
// an amount: tests/checks/amount_rule.h finds hand-built amounts.
//   AmountText::format(1500)            → "1 500 FCFA" (U+00A0 between groups and before FCFA)
//   AmountText::format(1500, true)      → "1 500 F"
//   AmountText::texteEcran(1500, true)  → "1 500 F" (U+202F between groups, as drawn; U+00A0 before F)
//   AmountText::texteSimple(1500)       → "1 500 F" (plain spaces: the thermal printer, chat and sync texts)
//   AmountText::avecSigne(-1500, u"\u2212")   → "−1 500 F"
//   new AmountText(1500, Styles::chiffresCourant()) shows it on screen, groups separated by U+202F.
// Amounts that are not finite show "—": no whole number of francs can be made from them.
#include "shared/theme/typography.h"

#include <QWidget>

class QPainter;

namespace Kovalu::Shared {

class AmountText : public QWidget {
    Q_OBJECT
public:
    explicit AmountText(double montant, const Theme::TextStyle &style, bool showCurrency = true,
                        bool compact = false, Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignVCenter,
                        QWidget *parent = nullptr);

    // Plain text for sentences and labels: U+00A0 between groups and before the suffix.
    static QString format(double montant, bool compact = false, bool showCurrency = true);
    // Text drawn as the widget draws it (table cells): U+202F between groups, U+00A0 before the suffix.
    static QString texteEcran(double montant, bool compact = false);
    // Plain spaces between groups and before "F", for text that leaves the screen as plain
    // characters: the printer's code page, a chat message, a synchronisation report.
    static QString texteSimple(double montant);

    // The texts above, for `avecSigne`: format(m, true), format(m), texteSimple(m).
    enum class Forme { Courte, Longue, Simple };
    // The amount in `forme` with its sign in front, judged on the amount rounded to the franc:
    // `moins` before a negative one (the screens' minus sign U+2212, with a space after it where
    // the screen has one), "+" before a positive one when `plus`, no sign for what rounds to 0.
    // An amount taken off is written as its negative: avecSigne(-remise, u"\u2212").
    static QString avecSigne(double montant, QStringView moins = u"-", bool plus = false, Forme forme = Forme::Courte);
    // Whole francs with neither grouping nor suffix, where the text is typed again as digits (a
    // digits-only field's hint) or quoted as written: "5400", "-5400".
    static QString entierSansGroupes(double montant);
    // A unit price, with its cents only when it has some: "1 250,50 F", "1 250 F". In documents the
    // groups are kept together by U+00A0 (and a whole price is `format(montant, true)`); the simple
    // form has plain spaces, as texteSimple.
    static QString prixUnitaire(double montant);
    static QString prixUnitaireSimple(double montant);
    // Grouped digits with U+202F between groups, or `separateur`.
    static QString chiffres(double montant, QChar separateur = QChar(0x202F));
    // A percentage clamped to 0..100, whole by default: "45 %" (U+00A0 before the sign).
    static QString pourcentage(double valeur, int decimales = 0);

    // Figures drawn in `chiffres` with every space in the text face of the same size and weight,
    // as this widget draws them: the figures' face gives a space a digit's width, which reads as a
    // double gap ("1  000  F"). Too long a text is elided at its end.
    static void dessiner(QPainter *painter, const QRectF &zone, const QString &texte, const QFont &chiffres,
                         Qt::Alignment alignement);
    static qreal largeur(const QString &texte, const QFont &chiffres);

    // The amount as drawn, one span per group, separator and suffix (what tests and painters read).
    struct Segment {
        QString texte;
        QFont police;
    };
    QList<Segment> segments() const;

    void setMontant(double montant);
    double montant() const { return _montant; }
    void setCouleur(QRgb couleur);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _montant;
    Theme::TextStyle _style;
    bool _showCurrency;
    bool _compact;
    Qt::Alignment _alignement;
};

} // namespace Kovalu::Shared
