/*
 * Input widgets: a labelled text field with counter and error line, an amount field, a search
 * field and a pill selector. The line edits carry their icon, suffix or button in a layout set on
 * the QLineEdit itself, and text margins keep the typed text clear of them. The selector holds the
 * choice in _selection and the drawn place of its thumb in _position, which an animation brings to
 * the chosen option. Its painting and its hit test share the same 3-pixel inset and must change
 * together.
 */
#include "shared/champs.h"

#include "shared/confirmation.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/motion.h"
#include "shared/theme/typography.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <algorithm>

namespace Kovalu::Shared {

using namespace Theme::Couleurs;

// Shows nothing until 80 % of the limit: with a maximum of 50, 39 characters give no counter and
// 40 give "40/50".
std::optional<QString> compteurDiscret(int currentLength, std::optional<int> maxLength)
{
    if (!maxLength || currentLength < 0.8 * *maxLength)
        return std::nullopt;
    return QStringLiteral("%1/%2").arg(currentLength).arg(*maxLength);
}

namespace {
// The layout becomes the field's own, which setTrailing relies on. The stretch holds the icon at
// the left, and whatever is added later goes to the right edge.
void placerIcone(QLineEdit *champ, char16_t icone, int taille, QRgb couleur)
{
    auto *i = new Icone(icone, taille, Theme::couleur(couleur), false, champ);
    auto *disposition = new QHBoxLayout(champ);
    disposition->setContentsMargins(14, 0, 12, 0);
    disposition->addWidget(i);
    disposition->addStretch();
    champ->setTextMargins(taille + 4, 0, 0, 0);
}
} // namespace

// The field and the two labels are created without a parent; they get one when their layouts are
// attached to this widget.
AppTextField::AppTextField(const QString &label, const QString &hint, char16_t icone, QWidget *parent)
    : QWidget(parent), _champ(new QLineEdit), _erreur(new QLabel), _compteur(new QLabel)
{
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(4);
    auto *libelle = new QLabel(label);
    Theme::appliquerStyle(libelle, Theme::Styles::bodyMedium().avecCouleur(encreDouce));
    colonne->addWidget(libelle);
    _champ->setPlaceholderText(hint);
    _champ->setMinimumHeight(52);
    placerIcone(_champ, icone, 20, encreLegere);
    colonne->addWidget(_champ);
    auto *bas = new QHBoxLayout;
    _erreur->setObjectName(QStringLiteral("erreur"));
    _erreur->setWordWrap(true);
    Theme::appliquerStyle(_erreur, Theme::Styles::legende().avecCouleur(Theme::Couleurs::erreur));
    // Hidden explicitly, so showing the whole field doesn't reveal an empty error line.
    _erreur->hide();
    Theme::appliquerStyle(_compteur, Theme::Styles::bodySmall());
    _compteur->hide();
    bas->addWidget(_erreur, 1);
    bas->addWidget(_compteur, 0, Qt::AlignRight);
    colonne->addLayout(bas);
    connect(_champ, &QLineEdit::textChanged, this, [this](const QString &t) {
        // 32767 is QLineEdit's default limit and is taken to mean that no maximum was set, so no
        // counter appears.
        const auto compteur = compteurDiscret(int(t.size()), _champ->maxLength() < 32767 ? std::optional(_champ->maxLength())
                                                                                   : std::nullopt);
        _compteur->setVisible(compteur.has_value());
        _compteur->setText(compteur.value_or(QString()));
        emit textChanged(t);
    });
    // Enter just reports the text; valider is not run here.
    connect(_champ, &QLineEdit::returnPressed, this, [this] { emit submitted(_champ->text()); });
}

void AppTextField::setTrailing(QWidget *element)
{
    // The cast holds because placerIcone installed a QHBoxLayout in the constructor.
    auto *disposition = static_cast<QHBoxLayout *>(_champ->layout());
    disposition->addWidget(element);
    // setTextMargins replaces all four margins, so the icon's 24 (20 + 4) has to be given again.
    // An element 30 wide gets 34 on the right.
    _champ->setTextMargins(24, 0, element->sizeHint().width() + 4, 0);
}

void AppTextField::setObscured(bool obscured)
{
    _champ->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
}

void AppTextField::setMaxLength(int maximum)
{
    _champ->setMaxLength(maximum);
}

// Also updates the display: a failure shows its message and a success removes the previous one.
// Without a validator, whatever was typed is accepted.
bool AppTextField::valider()
{
    const auto message = _validateur ? _validateur(_champ->text()) : std::nullopt;
    montrerErreur(message);
    return !message;
}

QString AppTextField::erreur() const
{
    // isVisibleTo asks whether the label would show with this widget, so the error can be read
    // even while the window itself is hidden.
    return _erreur->isVisibleTo(this) ? _erreur->text() : QString();
}

void AppTextField::montrerErreur(const std::optional<QString> &message)
{
    _erreur->setText(message.value_or(QString()));
    _erreur->setVisible(message.has_value());
    _champ->setProperty("erreur", message.has_value());
    // Style sheet rules that depend on a property are not reapplied when it changes; unpolishing
    // and polishing again forces it.
    _champ->style()->unpolish(_champ);
    _champ->style()->polish(_champ);
}

MontantField::MontantField(const QString &hint, QWidget *parent) : QLineEdit(parent)
{
    setValidator(new ChiffresSeulement(this));
    setInputMethodHints(Qt::ImhDigitsOnly);
    setPlaceholderText(hint);
    // Typed digits in the figures' face; the hint, a word ("Autre montant") as often as a "0", in
    // the text face, as every other field's hint. The field is as tall with either.
    const auto police = [this] { setFont(text().isEmpty() ? Theme::textFontPx(18, 500) : Theme::monoFontPx(22, 600)); };
    // Set for measuring: the minimum height below must come from this larger font, before police()
    // switches to the hint's. Otherwise the field could grow at the first digit.
    setFont(Theme::monoFontPx(22, 600));
    setMinimumHeight(std::max(56, sizeHint().height()));
    // Called once by hand, since no textChanged comes for the initial empty text.
    police();
    connect(this, &QLineEdit::textChanged, this, police);
    QPalette p = palette();
    p.setColor(QPalette::PlaceholderText, Theme::couleur(encreEteinte));
    setPalette(p);
    auto *suffixe = new QLabel(QStringLiteral("FCFA"), this);
    Theme::appliquerStyle(suffixe, Theme::Styles::labelSmall().avecCouleur(encreEteinte));
    auto *disposition = new QHBoxLayout(this);
    disposition->setContentsMargins(0, 0, 16, 0);
    disposition->addStretch();
    disposition->addWidget(suffixe);
    // Measured after the suffix has its style, as the font decides its width. The 8 pixels keep
    // the digits off the suffix.
    setTextMargins(0, 0, suffixe->sizeHint().width() + 8, 0);
    // Slots run in connection order, so the font has already been switched when listeners receive
    // change.
    connect(this, &QLineEdit::textChanged, this, &MontantField::change);
}

void MontantField::showEvent(QShowEvent *event)
{
    QLineEdit::showEvent(event);
    // Runs whenever the field is shown, so the focus is also taken again after hiding and showing
    // it.
    if (_autofocus)
        setFocus(Qt::OtherFocusReason);
}

ChampRecherche::ChampRecherche(const QString &hint, QWidget *parent) : QLineEdit(parent), _effacer(new QToolButton(this))
{
    setPlaceholderText(hint);
    setFixedHeight(48);
    // The 46 pixels of content and the 1-pixel border above and below add up to the fixed height
    // of 48.
    setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: 12px;"
                                 " padding: 0 8px; min-height: 46px; max-height: 46px; }"
                                 "QLineEdit:focus { border: 1.5px solid %2; }")
                      .arg(Theme::couleur(bordure).name(), Theme::couleur(vert).name()));
    auto *icone = new Icone(Icones::recherche, 20, Theme::couleur(encreLegere), false, this);
    auto *disposition = new QHBoxLayout(this);
    // The icon and the clear button sit over the field: their layout never sizes the field (its
    // clear button coming with the first letter would shrink the field to the button's height).
    disposition->setSizeConstraint(QLayout::SetNoConstraint);
    disposition->setContentsMargins(12, 0, 6, 0);
    disposition->addWidget(icone);
    disposition->addStretch();
    _effacer->setObjectName(QStringLiteral("effacer"));
    _effacer->setText(QString(QChar(Icones::fermer)));
    _effacer->setFont(Theme::iconFont(20));
    _effacer->setToolTip(QStringLiteral("Effacer la recherche"));
    _effacer->setAutoRaise(true);
    _effacer->setCursor(Qt::PointingHandCursor);
    _effacer->setStyleSheet(QStringLiteral("QToolButton { border: none; color: %1; }").arg(Theme::couleur(encreDouce).name()));
    _effacer->setVisible(false);
    disposition->addWidget(_effacer);
    // Room for the clear button is kept even while it is hidden, so the text area doesn't change
    // width at the first letter.
    setTextMargins(28, 0, 28, 0);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        _effacer->setVisible(!t.isEmpty());
        emit change(t);
    });
    // clear() triggers textChanged, which hides the button and emits change with an empty text.
    connect(_effacer, &QToolButton::clicked, this, [this] { clear(); });
}

SelecteurPilule::SelecteurPilule(QList<Option> options, QVariant selection, QWidget *parent)
    : QWidget(parent), _options(std::move(options)), _selection(std::move(selection))
{
    // Painting and the hit test divide by the number of options, so there must be at least one.
    Q_ASSERT(!_options.isEmpty());
    setFixedHeight(40);
    setCursor(Qt::PointingHandCursor);
    // The thumb starts in place, without a glide.
    _position = indexSelectionne();
    _glisse.setEasingCurve(Theme::AppMotion::standard());
    connect(&_glisse, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _position = v.toReal();
        update();
    });
}

int SelecteurPilule::indexSelectionne() const
{
    for (int i = 0; i < _options.size(); ++i) {
        if (_options.at(i).first == _selection)
            return i;
    }
    // A selection matching no option puts the thumb on the first one, while no label is drawn as
    // chosen.
    return 0;
}

// Moves the thumb without emitting change, so a screen can set the value without being called
// back.
void SelecteurPilule::setSelection(const QVariant &valeur)
{
    _selection = valeur;
    const int cible = indexSelectionne();
    _glisse.stop();
    const int duree = Theme::AppMotion::duree(150);
    // A zero duration skips the animation and puts the thumb straight at its target.
    if (duree == 0) {
        _position = cible;
        update();
        return;
    }
    _glisse.setDuration(duree);
    // Starts from the drawn position, so a new choice in mid-glide continues from there instead of
    // jumping.
    _glisse.setStartValue(_position);
    // Both ends must be of the same type for QVariantAnimation to interpolate, hence the
    // conversion from int.
    _glisse.setEndValue(qreal(cible));
    _glisse.start();
}

void SelecteurPilule::setIcones(QList<char16_t> icones)
{
    _icones = std::move(icones);
    update();
}

QSize SelecteurPilule::sizeHint() const
{
    return {int(_options.size()) * 120, 40};
}

void SelecteurPilule::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath piste;
    piste.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(piste, Theme::couleur(grisClair));
    const QRectF interieur = QRectF(rect()).adjusted(3, 3, -3, -3);
    const qreal colonne = interieur.width() / _options.size();
    // _position may be fractional: 306 pixels and 3 options give columns of 100, and 1.5 puts the
    // thumb's left edge at 3 + 150 = 153.
    const QRectF curseur(interieur.left() + _position * colonne, interieur.top(), colonne, interieur.height());
    painter.setPen(QPen(Theme::couleur(bordure), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(curseur.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    for (int i = 0; i < _options.size(); ++i) {
        // Follows the choice, not the thumb, so the label changes weight at once while the thumb
        // is still moving.
        const bool choisi = _options.at(i).first == _selection;
        const QFont police = Theme::textFontPx(13, choisi ? 700 : 500);
        painter.setFont(police);
        painter.setPen(Theme::couleur(choisi ? encre : encreDouce));
        QRectF zone(interieur.left() + i * colonne + 8, interieur.top(), colonne - 16, interieur.height());
        // The icon list may be shorter than the options, and a 0 in it means no icon.
        if (i < _icones.size() && _icones.at(i)) {
            // The glyph and the label centred together.
            constexpr qreal kIcone = 18;
            constexpr qreal kEcart = 6;
            // Elided first, because the centring needs the width of the text really drawn. In a
            // zone of 84, a 40-pixel label makes a block of 18 + 6 + 40 = 64 and starts 10 pixels
            // in.
            const QString libelle =
                QFontMetrics(police).elidedText(_options.at(i).second, Qt::ElideRight, int(zone.width() - kIcone - kEcart));
            const qreal largeur = kIcone + kEcart + QFontMetrics(police).horizontalAdvance(libelle);
            const qreal x = zone.left() + std::max<qreal>(0, (zone.width() - largeur) / 2);
            painter.setFont(Theme::iconFont(kIcone));
            painter.drawText(QRectF(x, zone.top(), kIcone, zone.height()), Qt::AlignCenter, QString(QChar(_icones.at(i))));
            painter.setFont(police);
            painter.drawText(QRectF(x + kIcone + kEcart, zone.top(), largeur - kIcone - kEcart + 1, zone.height()),
                             Qt::AlignVCenter | Qt::AlignLeft, libelle);
            continue;
        }
        painter.drawText(zone, Qt::AlignCenter,
                         QFontMetrics(police).elidedText(_options.at(i).second, Qt::ElideRight, int(zone.width())));
    }
}

void SelecteurPilule::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the widget cancels the tap.
    if (!rect().contains(event->position().toPoint()))
        return;
    const qreal colonne = (width() - 6.0) / _options.size();
    // At 306 pixels and 3 options, a tap at 210 gives 207 / 100, so index 2. One at 305 falls in
    // the border and gives 3, which the clamp brings back to 2.
    const int index = std::clamp(int((event->position().x() - 3) / colonne), 0, int(_options.size()) - 1);
    // The thumb follows the tap itself: a screen that only reads the choice still shows it.
    if (_options.at(index).first != _selection)
        setSelection(_options.at(index).first);
    // Emitted after the selection is updated, and also when the chosen option is tapped again.
    emit change(_options.at(index).first);
}

} // namespace Kovalu::Shared

#include "moc_champs.cpp"
