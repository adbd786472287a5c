/*
 * Lets a shop set the colours of its documents, either those read from its logo or a main colour
 * and an optional second one picked by hand. Provider values arrive in refresh(), which copies
 * them into members, while clicks and typed codes arrive through toucher(). Both paths end in
 * majAffichage(), which pushes the members into the two options, the preview and the swatch
 * panels. The saved settings fill the colours once; after that the members lead, so a later
 * provider update does not undo an edit. enregistrer() turns the members back into codes and must
 * check its stop token after the wait before it touches the screen.
 */
#include "features/settings/activite/couleurs_documents_screen.h"

#include "features/auth/auth.h"
#include "features/sync/sync.h"
#include "framework/async/task.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/etats.h"
#include "shared/icone.h"
#include "shared/images/cache_images.h"
#include "shared/images/media_url.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace Kovalu::Settings {

using Shared::Documents::PaletteDocument;
using Shared::Documents::contraste;
using Shared::Documents::couleurDepuisHex;
using Shared::Documents::hexDepuisCouleur;

namespace {

constexpr Couleur kBlanc = 0xFFFFFF;

// A Couleur is 0xRRGGBB without an alpha byte, so 0x1B6B2F becomes 0xFF1B6B2F, fully opaque. Theme
// colours are QRgb values and go through fromRgba instead.
QColor rgb(Couleur c)
{
    return QColor::fromRgb(QRgb(0xFF000000u | c));
}

// Gives the "#rrggbb" form that the style sheets below insert. QColor::name() leaves the alpha
// out, so a translucent colour would come out opaque.
QString nomCouleur(QRgb c)
{
    return QColor::fromRgba(c).name();
}

// Folds two levels of absence into one: information without a value yet and information that
// arrived without a shop both give nullopt, so callers test once.
std::optional<Models::BoutiqueModel> boutique(const State::AsyncValue<std::optional<Models::BoutiqueModel>> &info)
{
    const auto &valeur = info.valueOrNull();
    return valeur ? *valeur : std::nullopt;
}

// Small squares of the colours a choice gives.
class Carres : public QWidget {
public:
    explicit Carres(QWidget *parent) : QWidget(parent) {}
    void setCouleurs(QList<Couleur> couleurs)
    {
        _couleurs = std::move(couleurs);
        // Each colour takes a 24 px column, so two colours make 48 by 20. The square's outline
        // covers 20 px of its column, which leaves a gap of 4 before the next one.
        setFixedSize(int(_couleurs.size()) * 24, 20);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < _couleurs.size(); ++i) {
            // The half-pixel offset centres the 1 px pen on a pixel row, which keeps the straight
            // edges sharp under antialiasing.
            const QRectF carre(i * 24 + 0.5, 0.5, 19, 19);
            p.setPen(QPen(QColor::fromRgba(Theme::Couleurs::bordure), 1));
            p.setBrush(rgb(_couleurs.at(i)));
            p.drawRoundedRect(carre, 4, 4);
        }
    }

private:
    QList<Couleur> _couleurs;
};

// One of the two choices: title, subtitle, its colours, a tick when selected.
class OptionCouleurs : public QAbstractButton {
public:
    // The row is a button without a drawing of its own: labels, squares and tick are child widgets
    // in a layout. They start empty and get their content from montrer().
    OptionCouleurs(const QString &cle, std::function<void()> action, QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(cle);
        // A button's own policy would make its one-line width its minimum.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        auto *l = new QHBoxLayout(this);
        l->setContentsMargins(16, 12, 16, 12);
        l->setSpacing(12);
        auto *textes = new QVBoxLayout;
        textes->setSpacing(2);
        _titre = Theme::texteSimple(QString(), Theme::Styles::titleMedium(), this);
        _titre->setObjectName(QStringLiteral("titre"));
        _sousTitre = Theme::paragraphe(QString(), this, 13, Theme::Couleurs::encreDouce);
        _sousTitre->setObjectName(QStringLiteral("sousTitre"));
        textes->addWidget(_titre);
        textes->addWidget(_sousTitre);
        l->addLayout(textes, 1);
        _carres = new Carres(this);
        l->addWidget(_carres);
        _coche = new Shared::Icone(Shared::Icones::succes, 22, QColor::fromRgba(Theme::Couleurs::vert), true, this);
        // Under the group's style sheet a palette colour does not reach the glyph.
        _coche->setStyleSheet(QStringLiteral("color: %1;").arg(nomCouleur(Theme::Couleurs::vert)));
        l->addWidget(_coche);
        // The children cover the button, so they must let mouse events through or a click on the
        // title would never reach it. The loop has to follow the creation of the children, since
        // it reaches just those that exist by then.
        for (QWidget *w : findChildren<QWidget *>())
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(this, &QAbstractButton::clicked, this, std::move(action));
    }

    // Brings the row in line with the screen's state. setChecked() does not emit clicked, so
    // calling this from the display update cannot start the action again.
    void montrer(const QString &titre, const QString &sousTitre, QList<Couleur> couleurs, bool choisie)
    {
        _titre->setText(titre);
        _sousTitre->setText(sousTitre);
        _carres->setCouleurs(std::move(couleurs));
        setChecked(choisie);
        setAccessibleName(titre);
        // Kept in the layout, so that the row does not move when the choice changes.
        _coche->setText(choisie ? QString(QChar(Shared::Icones::succes)) : QString());
    }

protected:
    // QAbstractButton leaves paintEvent pure virtual, so an override is required; it draws nothing
    // because the children show everything.
    void paintEvent(QPaintEvent *) override {}
    // A click must not flip the check by itself. The action changes the screen's state and
    // montrer() then sets the check, so a click on the option already chosen leaves it ticked.
    void nextCheckState() override {}

private:
    QLabel *_titre;
    QLabel *_sousTitre;
    Carres *_carres;
    Shared::Icone *_coche;
};

// A small grey title over a white rounded box. Choices sit edge to edge between thin rules;
// other elements 12 apart inside a margin of 16.
QWidget *groupe(const QString &titre, const QList<QWidget *> &elements, bool choix, QWidget *parent)
{
    auto *bloc = new QWidget(parent);
    auto *colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(6);
    auto *t = Theme::texteSimple(titre, Theme::Styles::labelSmall().avecCouleur(Theme::Couleurs::encreDouce), bloc);
    t->setContentsMargins(4, 0, 0, 0);
    colonne->addWidget(t);
    auto *boite = new QWidget(bloc);
    boite->setObjectName(QStringLiteral("boiteGroupe"));
    boite->setAttribute(Qt::WA_StyledBackground);
    // The selector names the box, so that the border and background do not spread to the labels,
    // fields and swatches inside it.
    boite->setStyleSheet(QStringLiteral("QWidget#boiteGroupe { background: %1; border: 1px solid %2; border-radius: 14px; }")
                             .arg(nomCouleur(Theme::Couleurs::blanc), nomCouleur(Theme::Couleurs::bordure)));
    auto *l = new QVBoxLayout(boite);
    l->setContentsMargins(choix ? QMargins(0, 0, 0, 0) : QMargins(16, 16, 16, 16));
    l->setSpacing(choix ? 0 : 12);
    for (int i = 0; i < elements.size(); ++i) {
        // A rule goes before each choice but the first, so two choices get one rule and none
        // touches the box's edge.
        if (choix && i > 0) {
            auto *trait = new QWidget(boite);
            trait->setFixedHeight(1);
            trait->setAttribute(Qt::WA_StyledBackground);
            trait->setStyleSheet(QStringLiteral("background: %1;").arg(nomCouleur(Theme::Couleurs::separateur)));
            l->addWidget(trait);
        }
        // The box takes over the elements whatever parent they came with, including none, and
        // deletes them with itself.
        elements.at(i)->setParent(boite);
        l->addWidget(elements.at(i));
    }
    colonne->addWidget(boite);
    return bloc;
}

} // namespace

const QList<NuanceNommee> &nuancesDocuments()
{
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid. The order here is the order of the swatches in the panels.
    static const QList<NuanceNommee> nuances{
        {"Vert", 0x1B6B2F},   {"Bleu", 0x1F5FA8},  {"Rouge", 0xB3261E},   {"Ocre", 0x8A6400},
        {"Violet", 0x6A3D9A}, {"Sarcelle", 0x00796B}, {"Orange", 0xB45309}, {"Indigo", 0x2E3F8F},
        {"Hibiscus", 0x9C3150}, {"Olive", 0x55761A}, {"Terre", 0x7A4A21},  {"Ardoise", 0x546E7A},
    };
    return nuances;
}

// An empty address stands for "no logo" for those who read it: the colour provider then skips the
// reading, and the screen changes its texts and hides the logo in the preview.
const State::Provider<QString> logoBoutiqueUrlProvider{
    [](State::Ref &ref) {
        const auto record = boutique(ref.watch(Auth::boutiqueInfoProvider));
        if (!record)
            return QString();
        return Shared::Images::absoluteMediaUrl(ref.watch(Shared::Images::apiOriginProvider), record->logoUrl);
    },
    {.name = QStringLiteral("logoBoutiqueUrl")}};

// Without an address the result is an empty CouleursLogo, which is a value and not a wait. Readers
// therefore tell three states apart: no value yet, a value without a main colour, and a value with
// one.
const State::FutureProvider<CouleursLogo> couleursDuLogoProvider{
    [](State::Ref &ref) -> QCoro::Task<CouleursLogo> {
        const QString adresse = ref.watch(logoBoutiqueUrlProvider);
        if (adresse.isEmpty())
            co_return CouleursLogo{};
        auto lecture = Shared::Documents::couleursDuLogoUrl(adresse);
        co_return co_await std::move(lecture);
    },
    {.name = QStringLiteral("couleursDuLogo")}};

// ---- Swatch ---------------------------------------------------------------------------------

Nuance::Nuance(QString nom, std::optional<Couleur> couleur, bool choisie, QWidget *parent)
    : QAbstractButton(parent), _nom(std::move(nom)), _couleur(couleur)
{
    // A swatch without a colour is the text kind, used for "no colour". The check given here is
    // what paintEvent reads to draw the selection.
    setCheckable(true);
    setChecked(choisie);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(_nom);
    setToolTip(_couleur ? _nom + QStringLiteral(" · ") + hexDepuisCouleur(*_couleur) : _nom);
    // sizeHint() measures the name with the widget's font and paintEvent starts from the same one,
    // so it is set before any layout asks for a size.
    setFont(Theme::textFontPx(12, QFont::Medium));
}

QSize Nuance::sizeHint() const
{
    if (_couleur)
        return {36, 36};
    // A name 45 px wide gives a swatch of 65, with 10 px on either side; a very short name still
    // gets the 36 px of a colour swatch.
    return {std::max(36, fontMetrics().horizontalAdvance(_nom) + 20), 36};
}

void Nuance::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool choisie = isChecked();
    const qreal epaisseur = choisie ? 2 : 1;
    // A pen is drawn half on each side of its path, so the frame moves in by half the thickness: 1
    // px when selected, 0.5 otherwise. Without this the outer half would be cut off at the
    // widget's edge.
    const QRectF cadre = QRectF(rect()).adjusted(epaisseur / 2, epaisseur / 2, -epaisseur / 2, -epaisseur / 2);
    p.setPen(QPen(QColor::fromRgba(choisie ? Theme::Couleurs::encre : Theme::Couleurs::bordure), epaisseur));
    p.setBrush(_couleur ? rgb(*_couleur) : QColor(Qt::white));
    p.drawRoundedRect(cadre, 8, 8);
    if (!_couleur) {
        p.setPen(QColor::fromRgba(Theme::Couleurs::encre));
        p.drawText(rect(), Qt::AlignCenter, _nom);
        // The text swatch gets no tick, which would cover its name; the thicker, darker frame
        // alone marks it as selected.
        return;
    }
    if (choisie) {
        // The tick is white when the swatch contrasts with white by 3 or more, and in the dark ink
        // otherwise, so that it can still be seen on a pale colour.
        const bool blanche = contraste(*_couleur, kBlanc) >= 3;
        p.setFont(Theme::iconFont(20, false));
        p.setPen(blanche ? QColor(Qt::white) : QColor::fromRgba(Theme::Couleurs::encre));
        p.drawText(rect(), Qt::AlignCenter, QString(QChar(Shared::Icones::coche)));
    }
}

// ---- Swatch panel ---------------------------------------------------------------------------

Nuancier::Nuancier(QString identifiant, std::optional<Couleur> courante, QList<Couleur> logo, bool aucuneAutorisee,
                   Rappel rappel, QWidget *parent)
    : QWidget(parent), _id(std::move(identifiant)), _courante(courante), _logo(std::move(logo)),
      _aucuneAutorisee(aucuneAutorisee), _rappel(std::move(rappel))
{
    // The code field is built once and lives as long as the panel, while the swatches are rebuilt
    // whenever the colour or the logo's colours change. reconstruire() comes last because it needs
    // the column and puts the swatches above the field.
    setObjectName(_id);
    _colonne = new QVBoxLayout(this);
    _colonne->setContentsMargins(0, 0, 0, 0);
    _colonne->setSpacing(12);
    auto *bas = new QWidget(this);
    auto *b = new QVBoxLayout(bas);
    b->setContentsMargins(0, 0, 0, 0);
    b->setSpacing(4);
    b->addWidget(Theme::texteSimple(QStringLiteral("Code de la couleur"),
                                    Theme::Styles::labelSmall().avecCouleur(Theme::Couleurs::encreDouce), bas));
    _champ = new QLineEdit(bas);
    _champ->setObjectName(_id + QStringLiteral("-champ-code"));
    _champ->setAccessibleName(QStringLiteral("Code de la couleur"));
    _champ->setPlaceholderText(QStringLiteral("#1B6B2F"));
    _champ->setMaxLength(7);
    // The validator limits the characters and their number, not their order, because a code must
    // be able to pass through unfinished forms. Whether the text is a colour is left to
    // couleurDepuisHex().
    _champ->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[#0-9A-Fa-f]{0,7}")), _champ));
    _champ->setInputMethodHints(Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText);
    _champ->setText(_courante ? hexDepuisCouleur(*_courante) : QString());
    // textEdited fires for the user's typing and not for setText(), so the writes made by
    // setCourante() and choisir() do not come back as if they had been typed.
    connect(_champ, &QLineEdit::textEdited, this, &Nuancier::texteModifie);
    b->addWidget(_champ);
    auto *aide = Theme::paragraphe(_aucuneAutorisee ? QStringLiteral("Vide : pas de seconde couleur")
                                                    : QStringLiteral("Celui de votre logo, si vous le connaissez"),
                                   bas, 12, Theme::Couleurs::encreDouce);
    aide->setObjectName(QStringLiteral("aide"));
    b->addWidget(aide);
    _colonne->addWidget(bas);
    reconstruire();
}

// Called by the screen after each change, including those that came from this very panel, so it
// must leave alone what is already right. It never calls _rappel, otherwise the two would call
// each other without end.
void Nuancier::setCourante(std::optional<Couleur> courante, QList<Couleur> logo)
{
    // Compared before the members are overwritten; afterwards there would be no difference left to
    // see.
    const bool change = courante != _courante || logo != _logo;
    _courante = courante;
    _logo = std::move(logo);
    // A field that already reads as the colour is left as typed (lower case included).
    if (couleurDepuisHex(_champ->text()) != _courante) {
        const QString forme = _courante ? hexDepuisCouleur(*_courante) : QString();
        // Rewriting the same text would move the cursor to the end, so the field is touched just
        // when its text really differs.
        if (_champ->text() != forme)
            _champ->setText(forme);
    }
    // An update that changes nothing, such as a new shop name, keeps the existing swatches and the
    // keyboard focus on them.
    if (change)
        reconstruire();
}

void Nuancier::reconstruire()
{
    // The tapped swatch may be among the old ones: they go once its click is over.
    if (_nuances) {
        _colonne->removeWidget(_nuances);
        // Hidden at once so that the old and the new swatches are not on screen together until the
        // deletion happens.
        _nuances->hide();
        _nuances->deleteLater();
    }
    auto *nuances = new QWidget(this);
    nuances->setObjectName(QStringLiteral("nuances"));
    auto *flux = new Shared::FlowLayout(8, 8);
    nuances->setLayout(flux);
    // Colours already given a swatch. The logo's come first and win: if the logo holds 0x1B6B2F it
    // appears once as "Du logo", and "Vert" from the fixed list is left out.
    QList<Couleur> montrees;
    const auto ajouter = [&](const QString &nom, std::optional<Couleur> couleur, const QString &cle, bool active) {
        // A colour swatch is checked when it equals the current colour, and the one without a
        // colour when there is no current colour.
        auto *n = new Nuance(nom, couleur, couleur ? couleur == _courante : !_courante, nuances);
        n->setObjectName(cle);
        // The click handler outlives this call, so it copies the colour; the enclosing lambda may
        // capture by reference since it is used just within this method.
        if (active)
            connect(n, &QAbstractButton::clicked, this, [this, couleur] { choisir(couleur); });
        flux->addWidget(n);
    };
    if (_aucuneAutorisee)
        ajouter(QStringLiteral("Aucune"), std::nullopt, _id + QStringLiteral("-aucune"), true);
    for (const Couleur c : _logo) {
        if (montrees.contains(c))
            continue;
        montrees << c;
        ajouter(QStringLiteral("Du logo"), c, _id + u'-' + hexDepuisCouleur(c), true);
    }
    for (const NuanceNommee &n : nuancesDocuments()) {
        if (montrees.contains(n.couleur))
            continue;
        montrees << n.couleur;
        ajouter(QString::fromUtf8(n.nom), n.couleur, _id + u'-' + hexDepuisCouleur(n.couleur), true);
    }
    // A current colour found neither in the logo nor in the list, say a typed 0x123456, still gets
    // a swatch so that the selection is visible. It has no click handler because it already is the
    // current colour.
    if (_courante && !montrees.contains(*_courante))
        ajouter(QStringLiteral("Code tapé"), _courante, _id + QStringLiteral("-code"), false);
    _nuances = nuances;
    _colonne->insertWidget(0, nuances);
    // During a rebuild the panel is already visible, and a child added to a visible parent has to
    // be shown explicitly.
    nuances->show();
}

// The field is written first: _rappel leads back to setCourante(), which then finds the text equal
// to the new colour and leaves it. The colour is taken by value because the swatch that sent it is
// replaced during the callback.
void Nuancier::choisir(std::optional<Couleur> couleur)
{
    _champ->setText(couleur ? hexDepuisCouleur(*couleur) : QString());
    _rappel(couleur);
}

void Nuancier::texteModifie(const QString &texte)
{
    // A readable code takes effect while typing, without a confirmation. The callback may rebuild
    // the swatches, but the field itself survives, so typing goes on undisturbed.
    if (const auto couleur = couleurDepuisHex(texte)) {
        _rappel(couleur);
        return;
    }
    // Emptying the field removes the colour just where having none is allowed, which is the second
    // colour's panel. In the main colour's panel the last valid colour stays in force.
    if (texte.trimmed().isEmpty() && _aucuneAutorisee)
        _rappel(std::nullopt);
    // Otherwise an unfinished code: the colour stays as it is.
}

// ---- Preview --------------------------------------------------------------------------------

ApercuDocument::ApercuDocument(QWidget *parent) : QWidget(parent), _palette(PaletteDocument::kovalu())
{
    setObjectName(QStringLiteral("apercu-document"));
    setAccessibleName(QStringLiteral("Aperçu d’une facture aux couleurs choisies"));
    // The width follows the page, while the fixed vertical policy holds the height at the 300
    // given by sizeHint().
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ApercuDocument::sizeHint() const
{
    // paintEvent ends its last block at y = 274, which leaves 26 px below it. One more sample line
    // takes 31 px and would need a larger height here.
    return {560, 300};
}

void ApercuDocument::montrer(const PaletteDocument &palette, const QString &nomBoutique, bool avecLogo)
{
    // majAffichage() calls this after every change, so equal values return without a repaint.
    if (palette == _palette && nomBoutique == _nom && avecLogo == _avecLogo)
        return;
    _palette = palette;
    _nom = nomBoutique;
    _avecLogo = avecLogo;
    update();
}

// Comes separately from montrer() because the picture loads later. A null pixmap is allowed and
// brings back the grey square.
void ApercuDocument::setLogo(const QPixmap &logo)
{
    _logo = logo;
    update();
}

void ApercuDocument::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF carte = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor::fromRgba(Theme::Couleurs::bordure), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(carte, 14, 14);

    const qreal marge = 18;
    // The blocks below are placed from this inner width: a widget of 560 gives 524 between the two
    // margins.
    const qreal largeur = width() - 2 * marge;
    qreal y = marge;
    // Header: logo, shop name, "Facture" and its number.
    qreal x = marge;
    if (_avecLogo) {
        const QRectF zone(x, y, 40, 40);
        if (!_logo.isNull()) {
            // The longer side becomes 40 and the proportions stay: a logo of 80 by 40 is drawn at
            // 40 by 20, centred in its square.
            const QPixmap ajuste = _logo.scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            p.drawPixmap(QPointF(zone.center().x() - ajuste.width() / 2.0, zone.center().y() - ajuste.height() / 2.0), ajuste);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(Theme::Couleurs::grisClair));
            p.drawRect(zone);
        }
        x += 50;
    }
    p.setFont(Theme::textFontPx(15, QFont::Bold));
    p.setPen(QColor::fromRgba(Theme::Couleurs::encre));
    const qreal droite = 110;
    // The name gets what the logo and the right-hand column of 110 leave: with a logo at width
    // 560, 524 - 50 - 110 = 364. It may wrap, so it is shortened at twice that width, about two
    // lines of text.
    p.drawText(QRectF(x, y, largeur - (x - marge) - droite, 40), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               p.fontMetrics().elidedText(_nom, Qt::ElideRight, int(2 * (largeur - (x - marge) - droite))));
    p.setFont(Theme::textFontPx(16, QFont::Bold));
    p.setPen(rgb(_palette.encre));
    p.drawText(QRectF(marge + largeur - droite, y, droite, 22), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Facture"));
    p.setFont(Theme::textFontPx(11));
    p.setPen(QColor::fromRgba(Theme::Couleurs::encreDouce));
    p.drawText(QRectF(marge + largeur - droite, y + 22, droite, 18), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("N° 000123"));
    y += 48;
    // The rule under the header.
    p.fillRect(QRectF(marge, y, largeur, 2), rgb(_palette.filet));
    y += 12;
    // "Facturé à".
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(_palette.pale));
    p.drawRoundedRect(QRectF(marge, y, largeur, 50), 8, 8);
    p.setFont(Theme::textFontPx(11, QFont::DemiBold));
    p.setPen(rgb(_palette.encre));
    p.drawText(QRectF(marge + 12, y + 6, largeur - 24, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Facturé à"));
    p.setFont(Theme::textFontPx(13, QFont::Medium));
    p.setPen(QColor::fromRgba(Theme::Couleurs::encre));
    p.drawText(QRectF(marge + 12, y + 24, largeur - 24, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Société Exemple BTP"));
    y += 62;
    // Table header, lines and total.
    const qreal colQte = largeur * 0.55;
    // The amount column is 100 wide and starts 110 before the right edge, which leaves the same 10
    // px of padding there as the first column has on the left.
    const qreal colMontant = largeur - 110;
    p.fillRect(QRectF(marge, y, largeur, 28), rgb(_palette.principale));
    p.setFont(Theme::textFontPx(12, QFont::DemiBold));
    p.setPen(rgb(_palette.surPrincipale));
    p.drawText(QRectF(marge + 10, y, colQte, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Désignation"));
    p.drawText(QRectF(marge + colQte, y, 60, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Qté"));
    p.drawText(QRectF(marge + colMontant, y, 100, 28), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Montant"));
    y += 28;
    // Sample lines whose amounts must add up to the total drawn at the end: 55 000 + 64 000 = 119
    // 000. Change them together.
    const std::pair<const char *, std::pair<const char *, const char *>> lignes[] = {
        {"Ciment CPJ 45 (Sac)", {"10", "55 000 F"}},
        {"Fer à béton 10 mm", {"20", "64 000 F"}},
    };
    p.setFont(Theme::textFontPx(12));
    for (const auto &[designation, reste] : lignes) {
        p.setPen(QColor::fromRgba(Theme::Couleurs::encre));
        p.drawText(QRectF(marge + 10, y, colQte - 10, 30), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(designation));
        p.drawText(QRectF(marge + colQte, y, 60, 30), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(reste.first));
        p.drawText(QRectF(marge + colMontant, y, 100, 30), Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(reste.second));
        y += 30;
        p.fillRect(QRectF(marge, y, largeur, 1), QColor::fromRgba(Theme::Couleurs::separateur));
        y += 1;
    }
    y += 12;
    const QRectF total(marge + largeur - 200, y, 200, 32);
    p.fillRect(total, rgb(_palette.principale));
    p.setFont(Theme::textFontPx(13, QFont::Bold));
    p.setPen(rgb(_palette.surPrincipale));
    // Label and amount share one rectangle, aligned to opposite sides, so the padding of 12 is the
    // same at both ends.
    p.drawText(total.adjusted(12, 0, -12, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TOTAL"));
    p.drawText(total.adjusted(12, 0, -12, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("119 000 F"));
}

// ---- Screen ---------------------------------------------------------------------------------

CouleursDocumentsScreen::CouleursDocumentsScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("CouleursDocumentsScreen"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute. In
    // the selector that follows, Qt wants the namespace separators written as two hyphens.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("Kovalu--Settings--CouleursDocumentsScreen { background: %1; }").arg(nomCouleur(Theme::Couleurs::fondPage)));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *titre = Theme::paragraphe(QStringLiteral("Couleurs des documents"), this, 20, Theme::Couleurs::encre, QFont::Bold);
    titre->setObjectName(QStringLiteral("titrePage"));
    titre->setContentsMargins(20, 16, 20, 8);
    auto *barre = Shared::Desktop::titreAvecRetour(container, titre);
    colonne->addWidget(new Shared::LargeurLecture(barre, 960, this));

    auto *corps = new QWidget(this);
    _pages = new QStackedLayout(corps);
    _chargement = new QWidget(corps);
    auto *c = new QVBoxLayout(_chargement);
    c->addStretch();
    c->addWidget(new Shared::ChargementDiscret(28, _chargement), 0, Qt::AlignHCenter);
    c->addStretch();
    // The first page added to a stacked layout becomes the current one, so the loading sign is
    // what shows until refresh() decides otherwise.
    _pages->addWidget(_chargement);
    colonne->addWidget(corps, 1);

    _barre = new QWidget(this);
    _barre->setObjectName(QStringLiteral("barreEnregistrer"));
    _barre->setAttribute(Qt::WA_StyledBackground);
    _barre->setStyleSheet(QStringLiteral("QWidget#barreEnregistrer { background: %1; border-top: 1px solid %2; }")
                              .arg(nomCouleur(Theme::Couleurs::blanc), nomCouleur(Theme::Couleurs::bordure)));
    auto *b = new QVBoxLayout(_barre);
    b->setContentsMargins(16, 12, 16, 12);
    _bouton = new Shared::AppButton(QStringLiteral("Enregistrer les couleurs"), [this] { Async::launch(enregistrer()); },
                                    Shared::AppButtonVariant::primary, _barre);
    _bouton->setObjectName(QStringLiteral("enregistrer"));
    _bouton->setFullWidth(true);
    b->addWidget(new Shared::LargeurLecture(_bouton, 960, _barre));
    colonne->addWidget(_barre);
    // Hidden until the settings have arrived: saving starts from them, so there must be nothing to
    // press before that.
    _barre->hide();
    // Last, because refresh() uses the pages, the loading sign and the save bar built above.
    _watch.refresh();
}

// Reads the providers again, updates the members and chooses the page: loading, error or content.
// It can run at any time, even in the middle of an edit, so it must not overwrite colours the user
// has touched.
void CouleursDocumentsScreen::refresh()
{
    const auto &reglages = _watch(Sync::receiptConfigProvider);
    _adresseLogo = _watch(logoBoutiqueUrlProvider);
    const auto &logo = _watch(couleursDuLogoProvider);
    // Empty means that no reading is available yet. A logo that gave no colour is a present value
    // without a main colour, and majAffichage() words the two differently.
    _logo = logo.hasValue() ? std::optional<CouleursLogo>(logo.requireValue()) : std::nullopt;
    const auto record = boutique(_watch(Auth::boutiqueInfoProvider));

    if (reglages.hasValue()) {
        // The settings are replaced at each update, but the colours are taken from them once. A
        // failure after a first success keeps the previous settings, so the page stays on its
        // content.
        _reglages = reglages.requireValue();
        if (!_hydrate)
            hydrater(*_reglages, _logo);
    }
    // Logo colours that come later set the panels' starting colours, until the user takes over.
    if (_logo && !_touche && !_propres) {
        // Without a main colour in the logo the present one stays, so the panels always start from
        // some colour. The second is replaced even by nothing, since the two must come from the
        // same source.
        if (_logo->principale)
            _principale = *_logo->principale;
        _seconde = _logo->secondaire;
    }
    // The name in the settings wins over the one in the shop's record, and a blank one counts as
    // missing; the last resort is a neutral text, so the preview never lacks a name.
    const QString nomReglages = _reglages ? _reglages->nomBoutique.trimmed() : QString();
    _nomBoutique = !nomReglages.isEmpty() ? nomReglages
                   : record && !record->nom.trimmed().isEmpty() ? record->nom
                                                                : QStringLiteral("Ma boutique");

    if (!_reglages) {
        if (reglages.hasError()) {
            // The error page is built at the first failure and reused after that. Its retry button
            // invalidates the settings provider that this screen watches.
            if (!_erreur) {
                _erreur = new Shared::EtatErreur(QStringLiteral("Les couleurs n’ont pas pu s’afficher"),
                                                 {.onRetry = [this] { _container.invalidate(Sync::receiptConfigProvider); },
                                                  .echec = reglages.error()},
                                                 this);
                _pages->addWidget(_erreur);
            }
            _pages->setCurrentWidget(_erreur);
        } else {
            _pages->setCurrentWidget(_chargement);
        }
        _barre->hide();
        return;
    }
    if (!_contenu)
        construireContenu();
    // The content is built once and then switched back to, so the scroll position and the open
    // panels survive an update.
    _pages->setCurrentWidget(_contenu);
    _barre->show();
    majAffichage();
}

void CouleursDocumentsScreen::hydrater(const Models::ReceiptConfig &reglages, const std::optional<CouleursLogo> &logo)
{
    // Set for good, which is what stops later settings, including those just saved, from resetting
    // the colours on screen.
    _hydrate = true;
    const auto choisie = couleurDepuisHex(reglages.couleurPrincipale);
    // A readable main colour is the sole sign that the shop chose its own colours. A saved second
    // colour without a main one is ignored, and the logo's colours apply.
    _propres = choisie.has_value();
    if (choisie)
        _principale = *choisie;
    else if (logo && logo->principale)
        _principale = *logo->principale;
    else
        _principale = kVertKovalu;
    _seconde = _propres ? couleurDepuisHex(reglages.couleurSecondaire) : (logo ? logo->secondaire : std::nullopt);
}

void CouleursDocumentsScreen::construireContenu()
{
    _contenu = new QWidget(this);
    // Has no parent here because the scroll area takes ownership of it in setWidget().
    auto *liste = new QWidget;
    liste->setObjectName(QStringLiteral("listeCouleurs"));
    auto *colonne = new QVBoxLayout(liste);
    colonne->setContentsMargins(16, 8, 16, 24);
    colonne->setSpacing(16);
    _apercu = new ApercuDocument(liste);
    colonne->addWidget(_apercu);
    colonne->addWidget(Theme::paragraphe(QStringLiteral("Facture, devis, bon de livraison et reçus en PDF prennent ces couleurs. "
                                                        "Le ticket de caisse reste en noir."),
                                         liste, 13, Theme::Couleurs::encreDouce));
    // Both options just set _propres and leave the rest to toucher(), which redraws. The colours
    // picked by hand are not erased, so going to the logo's colours and back finds them again.
    _optionLogo = new OptionCouleurs(QStringLiteral("couleurs-logo"), [this] { toucher([this] { _propres = false; }); }, liste);
    _optionPropres = new OptionCouleurs(QStringLiteral("couleurs-choisies"), [this] { toucher([this] { _propres = true; }); }, liste);
    colonne->addWidget(groupe(QStringLiteral("Couleurs utilisées"), {_optionLogo, _optionPropres}, true, liste));
    // An empty holder that majAffichage() fills or empties, so the panels keep their place above
    // the stretch.
    _panneaux = new QWidget(liste);
    _panneaux->setObjectName(QStringLiteral("panneaux"));
    auto *p = new QVBoxLayout(_panneaux);
    p->setContentsMargins(0, 0, 0, 0);
    p->setSpacing(16);
    colonne->addWidget(_panneaux);
    colonne->addStretch();

    auto *defile = new QScrollArea(_contenu);
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    defile->setWidget(liste);
    auto *l = new QVBoxLayout(_contenu);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new Shared::LargeurLecture(defile, 960, _contenu));
    _pages->addWidget(_contenu);
}

// The colours the preview draws. The name hides QWidget::palette() inside this class, so Qt's own
// palette has to be asked for with its qualified name.
PaletteDocument CouleursDocumentsScreen::palette() const
{
    if (_propres)
        return PaletteDocument::de(_principale, _seconde);
    return PaletteDocument::choisir(_logo, std::nullopt, std::nullopt);
}

// The one place that turns the members into what is shown. It can be called repeatedly: the
// preview, the picture and the panels each skip work when nothing changed for them.
void CouleursDocumentsScreen::majAffichage()
{
    const bool avecLogo = !_adresseLogo.isEmpty();
    const bool logoLu = _logo && _logo->principale;
    QList<Couleur> couleursLogo;
    if (logoLu) {
        couleursLogo << *_logo->principale;
        if (_logo->secondaire)
            couleursLogo << *_logo->secondaire;
    } else {
        // The squares must match what the option would apply, so without a colour from the logo
        // they show the default green.
        couleursLogo << kVertKovalu;
    }
    // Tested in this order: no address, no reading yet, a reading with a main colour, and a
    // reading that gave none.
    const QString sousTitreLogo = !avecLogo ? QStringLiteral("Pas de logo : ajoutez-le dans Ma boutique, ou choisissez vos couleurs.")
                                  : !_logo  ? QStringLiteral("Lecture du logo…")
                                  : logoLu  ? QStringLiteral("Tirées de votre logo, automatiquement.")
                                            : QStringLiteral("Logo illisible pour l’instant : vert Kovalu en attendant.");
    // The members are used through their real type, which is local to this source; the cast holds
    // because construireContenu() creates both as OptionCouleurs.
    static_cast<OptionCouleurs *>(_optionLogo)
        ->montrer(avecLogo ? QStringLiteral("Celles du logo") : QStringLiteral("Vert Kovalu"), sousTitreLogo, couleursLogo, !_propres);
    QList<Couleur> propres{_principale};
    if (_seconde)
        propres << *_seconde;
    static_cast<OptionCouleurs *>(_optionPropres)
        ->montrer(QStringLiteral("Je choisis mes couleurs"), QStringLiteral("Une couleur principale, et une seconde si vous voulez."),
                  propres, _propres);

    // The preview follows the shop's setting: a logo that exists but is switched off for documents
    // is not drawn, though its colours can still be used.
    const bool montrerLogo = avecLogo && _reglages && _reglages->afficherLogo;
    _apercu->montrer(palette(), _nomBoutique, montrerLogo);
    if (montrerLogo && _logoCharge != _adresseLogo) {
        // Remembers the address asked for, so that the many calls of this method start one load
        // per address. A new address passes the test and loads again.
        _logoCharge = _adresseLogo;
        // Clears the former logo before the request, not after it, so that a picture delivered at
        // once would not be wiped.
        _apercu->setLogo({});
        Shared::Images::CacheImages::instance().charger(_adresseLogo, _apercu, [apercu = _apercu](const QPixmap &image) {
            apercu->setLogo(image);
        });
    }

    // The panels, only while own colours are chosen; each keeps its code field while it lives.
    QList<Couleur> offertesPrincipale;
    QList<Couleur> offertesSeconde;
    if (_logo) {
        if (_logo->principale)
            offertesPrincipale << *_logo->principale;
        // Each panel offers both logo colours but starts with its own: a red logo with blue as
        // second gives red, blue for the main colour and blue, red for the second.
        if (_logo->secondaire) {
            offertesPrincipale << *_logo->secondaire;
            offertesSeconde << *_logo->secondaire;
        }
        if (_logo->principale)
            offertesSeconde << *_logo->principale;
    }
    if (!_propres) {
        // Direct children are enough: they are the two boxes, and the panels and notes inside are
        // deleted with them.
        const auto enfants = _panneaux->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *w : enfants) {
            w->hide();
            w->deleteLater();
        }
        // deleteLater() leaves the objects alive until the event loop runs. Without clearing the
        // pointers, a quick return to own colours would update the dying panels instead of
        // building new ones.
        _nuancierPrincipale.clear();
        _nuancierSeconde.clear();
        return;
    }
    if (!_nuancierPrincipale) {
        // The callback keeps the present main colour if it receives none, so there is always one
        // to draw and to save.
        auto *principale = new Nuancier(
            QStringLiteral("principale"), _principale, offertesPrincipale, false,
            [this](std::optional<Couleur> c) { toucher([this, c] { _principale = c.value_or(_principale); }); });
        auto *seconde = new Nuancier(QStringLiteral("seconde"), _seconde, offertesSeconde, true,
                                     [this](std::optional<Couleur> c) { toucher([this, c] { _seconde = c; }); });
        _nuancierPrincipale = principale;
        _nuancierSeconde = seconde;
        // Has no parent yet; groupe() puts it into its box together with the second panel.
        auto *note = Theme::paragraphe(QStringLiteral("Le trait sous l’en-tête des documents."), nullptr, 13, Theme::Couleurs::encreDouce);
        auto *l = static_cast<QVBoxLayout *>(_panneaux->layout());
        auto *g1 = groupe(QStringLiteral("Couleur principale"), {principale}, false, _panneaux);
        auto *g2 = groupe(QStringLiteral("Seconde couleur (facultatif)"), {note, seconde}, false, _panneaux);
        l->addWidget(g1);
        l->addWidget(g2);
        // The page is usually on screen when the panels are added, so they are shown explicitly.
        g1->show();
        g2->show();
    } else {
        // Updates the panels in place instead of replacing them. This also runs when the change
        // came from one of them, and a new panel would take the code field away under the user's
        // fingers.
        _nuancierPrincipale->setCourante(_principale, offertesPrincipale);
        _nuancierSeconde->setCourante(_seconde, offertesSeconde);
    }
}

// Every edit by the user passes here. The mark is set for good, and from then on logo colours that
// arrive late no longer replace the panels' colours.
void CouleursDocumentsScreen::toucher(const std::function<void()> &changement)
{
    _touche = true;
    changement();
    majAffichage();
}

QCoro::Task<void> CouleursDocumentsScreen::enregistrer()
{
    // A second press while a save is running does nothing.
    if (_enregistrement)
        co_return;
    // The token is taken before the wait and lives in the coroutine, so it can still be asked once
    // the screen is gone.
    const Async::StopToken stop = _lifetime.token();
    // The save starts from the settings last received, so that the fields other than the two
    // colours go back as they were.
    const Models::ReceiptConfig actuels = _reglages.value_or(Models::ReceiptConfig{});
    _enregistrement = true;
    _bouton->setLoading(true);
    // The codes are fixed before the wait, so an edit made during the save stays on screen but is
    // not part of it. With the logo's colours both are empty, even if colours picked by hand are
    // still in the members.
    const std::optional<QString> principale = _propres ? std::optional<QString>(hexDepuisCouleur(_principale)) : std::nullopt;
    const std::optional<QString> seconde =
        _propres && _seconde ? std::optional<QString>(hexDepuisCouleur(*_seconde)) : std::nullopt;
    // The outer optional is filled for both fields, which passes on an empty inner one as a value
    // in its own right: going back to the logo's colours has to clear the saved codes.
    const Models::ReceiptConfig modifies = actuels.copyWith(std::optional<std::optional<QString>>(principale),
                                                            std::optional<std::optional<QString>>(seconde));
    std::optional<QString> echec;
    try {
        auto sauvegarde = _container.read(Sync::receiptConfigProvider.notifier()).save(modifies);
        co_await std::move(sauvegarde);
    } catch (const Async::Cancelled &) {
        // A cancellation is not a failed save, so it is passed on and not turned into an error
        // message.
        throw;
    } catch (...) {
        // The message is kept in a local and shown later, because at this point it is not yet
        // known whether the screen still exists.
        echec = QStringLiteral("Échec de l'enregistrement.");
    }
    // Must come before any use of a member: the screen may have been destroyed during the wait,
    // and the messages and the button below belong to it.
    if (stop.stopRequested())
        co_return;
    if (echec)
        Shared::AppSnackbar::error(this, *echec);
    else
        Shared::AppSnackbar::success(this, QStringLiteral("Couleurs enregistrées."));
    // Reached after success and failure alike, so that the user can try again or go on changing
    // colours; the page stays open.
    _enregistrement = false;
    _bouton->setLoading(false);
}

} // namespace Kovalu::Settings

#include "moc_couleurs_documents_screen.cpp"
