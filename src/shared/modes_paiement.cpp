/*
 * Turns payment-mode codes into wording, colours and amounts, and draws the result.
 * `ventilerVente` splits a sale's total into credit, cash and phone; a `RepartitionPaiements`
 * built from three such amounts shows them as a bar above a legend. The bar keeps no copy of the
 * split: at each paint it asks its owner for `segments()`, whose weights come from `poidsSegment`.
 * The operator table serves both the wording of a phone payment and the disc `LogoOperateur` draws
 * when it has no image.
 */
#include "shared/modes_paiement.h"

#include "shared/amount_text.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace Kovalu::Shared {

namespace {
namespace Modes = Models::ModesPaiement;

// Shared by `couleurModePaiement`, the bar's segments and the legend's dots, so that a colour
// means the same mode in all three.
constexpr QRgb kEspeces = Theme::Couleurs::vert;
constexpr QRgb kTelephone = 0xFF1F5FA8;
constexpr QRgb kCredit = Theme::Couleurs::ambreFonce;

double borne(double valeur, double haut)
{
    // `std::clamp` needs its upper bound to be no lower than the lower one, hence the inner max:
    // with `haut` at -200 the result is 0.
    return std::clamp(valeur, 0.0, std::max(haut, 0.0));
}
} // namespace

QString libelleModePaiement(const QString &mode, ModeInconnu inconnu, const std::optional<QString> &operateur)
{
    // Hides the colour constant of the same name within this function.
    static const QString kEspeces = QStringLiteral("Espèces");
    if (mode.trimmed().isEmpty())
        return kEspeces;
    // Only a mode that is phone payment as a whole takes the operator's name; in a joined mode the
    // operator is ignored. An operator missing from the table falls through to the general wording
    // below.
    if (mode.trimmed().toUpper() == Modes::mobileMoney && operateur) {
        if (const std::optional<QString> nom = nomOperateur(*operateur))
            return *nom;
    }
    QStringList morceaux;
    for (const QString &morceau : mode.split(u'+')) {
        const QString code = morceau.trimmed().toUpper();
        if (code == Modes::especes)
            morceaux << kEspeces;
        else if (code == Modes::mobileMoney)
            morceaux << QStringLiteral("Par téléphone");
        else if (code == Modes::mixte)
            morceaux << QStringLiteral("Espèces + téléphone");
        else if (code == Modes::credit)
            morceaux << QStringLiteral("À crédit");
        else
            morceaux << (inconnu == ModeInconnu::TelQuel ? morceau : kEspeces);
    }
    return morceaux.join(QStringLiteral(" + "));
}

QColor couleurModePaiement(const QString &mode)
{
    // Compared exactly, without the trimming and upper-casing done for the wording. Whatever is
    // neither phone nor credit, a mixed payment included, takes the cash colour.
    if (mode == Modes::mobileMoney)
        return QColor::fromRgba(kTelephone);
    if (mode == Modes::credit)
        return QColor::fromRgba(kCredit);
    return QColor::fromRgba(kEspeces);
}

const QList<OperateurMobileMoney> &operateursMobileMoney()
{
    // Built at the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const QList<OperateurMobileMoney> operateurs{
        {QStringLiteral("WAVE"), QStringLiteral("Wave"), QColor::fromRgba(0xFF1DC8F2)},
        {QStringLiteral("ORANGE"), QStringLiteral("Orange Money"), QColor::fromRgba(0xFFFF7900)},
        {QStringLiteral("MTN"), QStringLiteral("MTN MoMo"), QColor::fromRgba(0xFFFFCC00)},
        {QStringLiteral("MOOV"), QStringLiteral("Moov Money"), QColor::fromRgba(0xFF0066B3)},
    };
    return operateurs;
}

std::optional<QString> nomOperateur(const QString &code)
{
    for (const auto &operateur : operateursMobileMoney()) {
        if (operateur.code == code)
            return operateur.libelle;
    }
    return std::nullopt;
}

// The three parts add up to `total` in every branch, because one of them is always what the others
// leave. `modeAcompte` and `acompte` count only for a credit sale, `montantEspeces` only where
// cash and phone are mixed.
VentilationVente ventilerVente(const QString &modePaiement, const std::optional<QString> &modeAcompte,
                               std::optional<double> montantEspeces, double acompte, double total)
{
    if (modePaiement == Modes::mobileMoney)
        return {.credit = 0, .especes = 0, .mobile = total};
    if (modePaiement == Modes::mixte) {
        // Cash is held within 0..total so that the phone part of a sale is not negative: for a
        // total of 5000, cash of 2000 leaves 3000 by phone, and cash of 6000 is cut to 5000 and
        // leaves 0.
        const double especes = borne(montantEspeces.value_or(0), total);
        return {.credit = 0, .especes = especes, .mobile = total - especes};
    }
    if (modePaiement == Modes::credit) {
        const double paye = borne(acompte, total);
        const double credit = total - paye;
        const QString mode = modeAcompte.value_or(QString());
        if (mode == Modes::especes)
            return {.credit = credit, .especes = paye, .mobile = 0};
        if (mode == Modes::mixte) {
            // Here the cash is bounded by the deposit, not by the total: 5000 sold with a deposit
            // of 2000, 500 of it in cash, gives 3000 on credit, 500 in cash and 1500 by phone.
            const double especes = borne(montantEspeces.value_or(0), paye);
            return {.credit = credit, .especes = especes, .mobile = paye - especes};
        }
        // A deposit whose mode is neither cash nor mixed, or is not given, counts as phone.
        return {.credit = credit, .especes = 0, .mobile = paye};
    }
    return {.credit = 0, .especes = total, .mobile = 0};
}

int poidsSegment(double part, double somme)
{
    // `somme` must be above zero, which `segments()` checks first. 3000 out of 5000 weighs 600; 1
    // out of 5000 would round to 0 and is raised to 1.
    return std::clamp(int(std::lround(part / somme * 1000)), 1, 1000);
}

namespace {
// The bar's source is also its parent once the column takes it in, so the plain pointer stays
// valid as long as the bar does.
class Barre final : public QWidget {
public:
    explicit Barre(RepartitionPaiements *source, bool nuit) : _source(source), _nuit(nuit) { setFixedHeight(8); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath forme;
        forme.addRoundedRect(QRectF(rect()), 4, 4);
        // The clip rounds the two ends of the whole bar; the borders between segments stay
        // straight.
        painter.setClipPath(forme);
        const auto segments = _source->segments();
        if (segments.isEmpty()) {
            painter.fillRect(rect(), _nuit ? Theme::attenuee(Theme::Couleurs::blanc, 0.15)
                                           : Theme::couleur(Theme::Couleurs::grisClair));
            return;
        }
        // The weights need not add up to 1000, since each is rounded and raised to at least 1:
        // parts of 1 and 4999 weigh 1 and 1000. Dividing by their real sum makes the segments fill
        // the width exactly.
        int total = 0;
        for (const auto &s : segments)
            total += s.second;
        qreal x = 0;
        for (const auto &s : segments) {
            const qreal largeur = width() * qreal(s.second) / total;
            painter.fillRect(QRectF(x, 0, largeur, height()), s.first);
            x += largeur;
        }
    }

private:
    RepartitionPaiements *_source;
    bool _nuit;
};

class Pastille final : public QWidget {
public:
    Pastille(QColor couleur, bool nuit) : _couleur(couleur), _nuit(nuit) { setFixedSize(8, 8); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(_couleur);
        painter.setPen(_nuit ? QPen(Theme::attenuee(Theme::Couleurs::blanc, 0.6), 1) : QPen(Qt::NoPen));
        // Drawn half a pixel inside, so that the one-pixel outline is not cut at the widget's
        // edge.
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    QColor _couleur;
    bool _nuit;
};
} // namespace

RepartitionPaiements::RepartitionPaiements(double especes, double mobile, double credit, bool surFondNuit,
                                           QWidget *parent)
    : QWidget(parent), _especes(especes), _mobile(mobile), _credit(credit), _nuit(surFondNuit)
{
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(8);
    _barre = new Barre(this, surFondNuit);
    colonne->addWidget(_barre);
    auto *legende = new FlowLayout(16, 4);
    const QList<std::tuple<QString, double, QRgb>> entrees{
        {QStringLiteral("Espèces"), especes, kEspeces},
        {QStringLiteral("Par téléphone"), mobile, kTelephone},
        {QStringLiteral("À crédit"), credit, kCredit},
    };
    // The legend shows all three modes, even at zero, whereas the bar leaves out empty ones.
    for (const auto &[libelle, montant, couleur] : entrees) {
        auto *bloc = new QWidget;
        auto *entree = new QHBoxLayout(bloc);
        entree->setContentsMargins(0, 0, 0, 0);
        entree->addWidget(new Pastille(QColor::fromRgba(couleur), surFondNuit), 0, Qt::AlignVCenter);
        auto *texte = new QLabel(libelle + QLatin1Char(' '));
        Theme::appliquerStyle(texte, surFondNuit ? Theme::Styles::legende().avecCouleur(Theme::Couleurs::sauge)
                                                 : Theme::Styles::legende());
        entree->addWidget(texte);
        auto style = Theme::Styles::chiffresPetit().avecTaille(12.5);
        if (surFondNuit)
            style.couleur = Theme::Couleurs::blanc;
        auto *valeur = new AmountText(montant, style, true, true);
        valeur->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        entree->addWidget(valeur);
        entree->setSpacing(0);
        // Must come after the dot is added: index 1 puts the 6 pixels between dot and label alone.
        // The gap before the amount is the space ending the label's text.
        entree->insertSpacing(1, 6);
        legende->addWidget(bloc);
    }
    // The blocks have no parent until this call, which hands the layout to the column and makes
    // them children of this widget.
    colonne->addLayout(legende);
}

QList<QPair<QColor, int>> RepartitionPaiements::segments() const
{
    QList<QPair<QColor, int>> resultat;
    const double somme = _especes + _mobile + _credit;
    // Also true for NaN. The empty list keeps `poidsSegment` from dividing by zero and makes the
    // bar paint its neutral background.
    if (!(somme > 0))
        return resultat;
    if (_especes > 0)
        resultat.append({QColor::fromRgba(kEspeces), poidsSegment(_especes, somme)});
    if (_mobile > 0)
        resultat.append({QColor::fromRgba(kTelephone), poidsSegment(_mobile, somme)});
    if (_credit > 0)
        resultat.append({QColor::fromRgba(kCredit), poidsSegment(_credit, somme)});
    return resultat;
}

LogoOperateur::LogoOperateur(const QString &code, int taille, QWidget *parent)
    : QWidget(parent), _code(code), _taille(taille)
{
    setFixedSize(taille, taille);
    // A failed load leaves the pixmap null, and that alone makes `paintEvent` draw the disc.
    _image.load(QStringLiteral(":/assets/paiement/%1.png").arg(code.toLower()));
    setAccessibleName(nomOperateur(code).value_or(code));
}

void LogoOperateur::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The corner radius and letter size are given for a logo of 36: at 72 the scale is 2, so the
    // radius is 15.84 and the letter 36 pixels.
    const qreal echelle = _taille / 36.0;
    if (!_image.isNull()) {
        QPainterPath coins;
        coins.addRoundedRect(QRectF(rect()), 7.92 * echelle, 7.92 * echelle);
        painter.setClipPath(coins);
        const QPixmap image = _image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Centred, since a logo that is not square leaves room on one axis: a 72 by 36 image in a
        // 36 square becomes 36 by 18, drawn 9 pixels down.
        painter.drawPixmap((width() - image.width()) / 2, (height() - image.height()) / 2, image);
        return;
    }
    // Kept for a code absent from the table, whose own first letter is then drawn.
    QColor couleur = Theme::couleur(Theme::Couleurs::encreLegere);
    QString libelle = _code;
    for (const auto &operateur : operateursMobileMoney()) {
        if (operateur.code == _code) {
            couleur = operateur.couleur;
            libelle = operateur.libelle;
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(couleur);
    painter.drawEllipse(QRectF(rect()));
    painter.setPen(Qt::white);
    painter.setFont(Theme::textFontPx(18 * echelle, 800));
    painter.drawText(rect(), Qt::AlignCenter, libelle.left(1).toUpper());
}

} // namespace Kovalu::Shared

#include "moc_modes_paiement.cpp"
