#pragma once

// Money in CFA francs, the one format of the whole application: rounded to the franc (a half away
// from zero), digits grouped by three, "-" in front of negatives.
//   AmountText::format(1500)            → "1 500 FCFA" (U+00A0 between groups and before FCFA)
//   AmountText::format(1500, true)      → "1 500 F"
//   AmountText::texteEcran(1500, true)  → "1 500 F" (U+202F between groups, as drawn; U+00A0 before F)
//   AmountText::texteSimple(1500)       → "1 500 F" (plain spaces: the thermal printer, chat and sync texts)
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
    // A unit price, with its cents only when it has some: "1 250,50 F", "1 250 F". In documents the
    // groups are kept together by U+00A0 (and a whole price is `format(montant, true)`); the simple
    // form has plain spaces, as texteSimple.
    static QString prixUnitaire(double montant);
    static QString prixUnitaireSimple(double montant);
    // Grouped digits with U+202F between groups.
    static QString chiffres(double montant);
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
