/*
 * Shows a sheet with one card per offered product kind and returns the kind that was tapped.
 * choisirTypeProduit opens the sheet, FeuilleTypes fills it with cards, and a tapped card closes
 * the dialogue with its kind stored as an int, which the waiting coroutine converts back. Whether
 * a dish is among the offered kinds also changes the wording and icon of the simple kind.
 */
#include "features/stock/screens/feuille_types.h"

#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

namespace {

// This array fixes the order of the cards whatever the order of the caller's list. It also acts as
// a filter: a kind added to the enum but not here would get no card.
constexpr std::array kOrdre{TypeProduit::plat, TypeProduit::simple, TypeProduit::telephone, TypeProduit::tailleCouleur,
                            TypeProduit::chaussures};

char16_t iconeDe(TypeProduit type, bool platPropose)
{
    switch (type) {
    case TypeProduit::plat:
        return Shared::Icones::couverts;
    case TypeProduit::simple:
        return platPropose ? Shared::Icones::boisson : Shared::Icones::stock;
    case TypeProduit::telephone:
        return Shared::Icones::portable;
    case TypeProduit::tailleCouleur:
        return Shared::Icones::vetement;
    case TypeProduit::chaussures:
        return Shared::Icones::seau;
    }
    // Reached only by a value that matches no enumerator above. The switch has no default, so
    // compilers can warn when a new kind is not handled.
    return Shared::Icones::stock;
}

QLabel *texteFeuilleTypes(const QString &contenu, const Theme::TextStyle &style, QWidget *parent)
{
    auto *l = new QLabel(contenu, parent);
    Theme::appliquerStyle(l, style);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

// A white card with a light border; the whole card is the tap target.
class Choix : public QWidget {
public:
    Choix(char16_t icone, const QString &titre, const QString &description, std::function<void()> action, QWidget *parent)
        : QWidget(parent), _action(std::move(action))
    {
        setObjectName(u"choixType"_s);
        // A plain QWidget subclass does not paint its style sheet background without this
        // attribute. The selector uses the object name so that the border stays on the card and is
        // not repeated on the labels inside it.
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(u"#choixType { background: white; border: 1px solid %1; border-radius: 16px; }"_s.arg(
            Theme::couleur(Theme::Couleurs::bordure).name()));
        auto *ligne = new QHBoxLayout(this);
        ligne->setContentsMargins(16, 14, 12, 14);
        ligne->setSpacing(14);
        ligne->addWidget(new Shared::Icone(icone, 28, Theme::couleur(Theme::Couleurs::vert), false, this));
        auto *textes = new QVBoxLayout;
        textes->setSpacing(2);
        _titre = texteFeuilleTypes(titre, Theme::Styles::titleMedium(), this);
        textes->addWidget(_titre);
        textes->addWidget(texteFeuilleTypes(description, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce), this));
        // The stretch gives the texts the spare width, which keeps the chevron against the right
        // edge and lets long descriptions wrap.
        ligne->addLayout(textes, 1);
        ligne->addWidget(new Shared::Icone(Shared::Icones::chevron, 20, Theme::couleur(Theme::Couleurs::encreLegere), false, this));
    }
    QString titre() const { return _titre->text(); }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Qt sends the release to the widget that was pressed, even when the pointer has left it.
        // Testing the position lets the user cancel by sliding off the card before letting go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _action();
    }

private:
    std::function<void()> _action;
    QLabel *_titre;
};

} // namespace

// platPropose matters only for simple: offered with plat it reads as a drink or stocked article,
// offered without it as a plain product.
std::pair<QString, QString> texteChoix(TypeProduit type, bool platPropose)
{
    switch (type) {
    case TypeProduit::plat:
        return {u"Plat ou préparation"_s, u"Garba, poulet braisé, café… vendu sans compter de stock"_s};
    case TypeProduit::simple:
        if (platPropose)
            return {u"Boisson ou article en stock"_s, u"Bière, sucrerie, eau… la quantité est comptée"_s};
        return {u"Produit simple"_s, u"Riz, savon, boisson, crédit… une seule quantité"_s};
    case TypeProduit::telephone:
        return {u"Téléphone (avec IMEI)"_s, u"Chaque appareil est suivi par son numéro IMEI"_s};
    case TypeProduit::tailleCouleur:
        return {u"Avec taille et couleur"_s, u"Habits, pagnes, sacs… une quantité par taille"_s};
    case TypeProduit::chaussures:
        return {u"Chaussures"_s, u"Une quantité par pointure et par couleur"_s};
    }
    return {};
}

FeuilleTypes::FeuilleTypes(Shared::Dialogue &dialogue, QList<TypeProduit> types, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"FeuilleTypes"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 8, 20, 20);
    colonne->setSpacing(10);
    colonne->addWidget(texteFeuilleTypes(u"Quel genre de produit ?"_s, Theme::Styles::titleLarge(), this));
    const bool plat = types.contains(TypeProduit::plat);
    for (TypeProduit type : kOrdre) {
        // Testing membership instead of walking the caller's list also removes duplicates: simple,
        // plat, simple gives two cards, plat then simple. An empty list leaves just the title.
        if (!types.contains(type))
            continue;
        const auto [titre, description] = texteChoix(type, plat);
        // The dialogue is held by reference, so it has to outlive the cards. The kind travels as
        // an int inside the QVariant; choisirTypeProduit relies on that same type when it reads
        // the answer.
        colonne->addWidget(new Choix(iconeDe(type, plat), titre, description,
                                     [&dialogue, type] { dialogue.fermerAvec(QVariant::fromValue(int(type))); }, this));
    }
}

QCoro::Task<std::optional<TypeProduit>> choisirTypeProduit(QWidget *contexte, QList<TypeProduit> types)
{
    Shared::ConstructeurContenu contenu = [types](Shared::Dialogue &d) -> QWidget * { return new FeuilleTypes(d, types); };
    Shared::OptionsFeuille options;
    options.backgroundColor = Theme::couleur(Theme::Couleurs::blanc);
    options.isScrollControlled = true;
    options.showDragHandle = true;
    const std::optional<QVariant> choix = co_await Shared::afficherFeuille(std::move(contenu), contexte, options);
    // A missing answer and an invalid QVariant both count as no choice. Without the second test,
    // toInt would turn an invalid value into 0, which could pass for a real kind.
    if (!choix || !choix->isValid())
        co_return std::nullopt;
    co_return static_cast<TypeProduit>(choix->toInt());
}

} // namespace Kovalu::Stock

#include "moc_feuille_types.cpp"
