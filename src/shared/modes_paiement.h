#pragma once

// How a sale is paid: labels and colours of the payment-mode codes, the mobile-money operators in
// the order every payment screen offers them, and the split of a sale into cash, phone and credit.
//   const auto parts = ventilerVente(Models::ModesPaiement::credit, Models::ModesPaiement::especes, std::nullopt, 2000, 5000);
//   // parts.credit == 3000, parts.especes == 2000
#include "data/models/modes_paiement.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

namespace Kovalu::Shared {

// What a code no one knows reads as: the customer's papers and messages print it as written, so a
// mode this version does not know is never shown as cash; the sales history counts it as cash, as
// its marks, icons and colours do.
enum class ModeInconnu { Especes, TelQuel };

// The one wording of a payment mode, for the tickets, the receipt screen, the PDF documents, the
// chat message and the history: "Espèces", "Par téléphone", "Espèces + téléphone", "À crédit".
// Codes joined by "+" are worded one by one and joined with " + "; a code is read whatever its case
// and surrounding spaces; a blank mode is cash.
// A payment by telephone alone is worded by its operator's name when it has one: "Wave".
//   libelleModePaiement("ESPECES+MOBILE_MONEY") → "Espèces + Par téléphone"
QString libelleModePaiement(const QString &mode, ModeInconnu inconnu = ModeInconnu::Especes,
                            const std::optional<QString> &operateur = std::nullopt);
QColor couleurModePaiement(const QString &mode);

struct OperateurMobileMoney {
    QString code;
    QString libelle;
    QColor couleur;
};
const QList<OperateurMobileMoney> &operateursMobileMoney();
std::optional<QString> nomOperateur(const QString &code);

struct VentilationVente {
    double credit = 0;
    double especes = 0;
    double mobile = 0;
    bool operator==(const VentilationVente &) const = default;
};

VentilationVente ventilerVente(const QString &modePaiement, const std::optional<QString> &modeAcompte,
                               std::optional<double> montantEspeces, double acompte, double total);

// Weight (1..1000) of one part of a split bar, so that a tiny part still shows.
int poidsSegment(double part, double somme);

// The split as a bar of three colours and a legend with the three amounts.
class RepartitionPaiements : public QWidget {
    Q_OBJECT
public:
    RepartitionPaiements(double especes, double mobile, double credit, bool surFondNuit = false,
                         QWidget *parent = nullptr);
    // Segments drawn: colour and weight, in the order cash, phone, credit.
    QList<QPair<QColor, int>> segments() const;

private:
    double _especes;
    double _mobile;
    double _credit;
    bool _nuit;
    QWidget *_barre;
};

// An operator's logo at `taille` (36), or a disc in its brand colour with its first letter.
class LogoOperateur : public QWidget {
    Q_OBJECT
public:
    explicit LogoOperateur(const QString &code, int taille = 36, QWidget *parent = nullptr);
    bool aUneImage() const { return !_image.isNull(); }
    QSize sizeHint() const override { return {_taille, _taille}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _code;
    int _taille;
    QPixmap _image;
};

} // namespace Kovalu::Shared
