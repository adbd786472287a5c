/*
 * Cleans what is entered in the bulk-edit number field down to its digits, then reads it back as
 * an integer.
 */
#include "features/stock/widgets/champ_groupe.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

// Rewrites the text in place and moves the cursor back by the characters dropped before it:
// "12a34" with the cursor at 3 becomes "1234" with the cursor at 2. An empty text is accepted.
QValidator::State ChiffresLimites::validate(QString &texte, int &position) const
{
    QString chiffres;
    chiffres.reserve(texte.size());
    int avantCurseur = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c >= u'0' && c <= u'9') {
            chiffres.append(c);
            if (i < position)
                ++avantCurseur;
        }
    }
    // Refused whole: a paste that is too long is not cut to a different number.
    if (chiffres.size() > _maximum)
        return Invalid;
    texte = chiffres;
    position = avantCurseur;
    return Acceptable;
}

namespace {

ChampSaisi::Options optionsGroupe(const QString &suffixe, std::optional<QString> aide)
{
    ChampSaisi::Options options;
    options.hint = u"Ne change pas"_s;
    options.suffixe = suffixe;
    options.aide = std::move(aide);
    options.clavier = ChampSaisi::Clavier::entier;
    return options;
}

} // namespace

ChampGroupe::ChampGroupe(const QString &libelle, const QString &suffixe, std::optional<QString> aide, QWidget *parent)
    : ChampSaisi(nullptr, libelle, optionsGroupe(suffixe, std::move(aide)), parent)
{
    // Replaces the validator that the `entier` keyboard sets in the base constructor, which would
    // refuse a paste containing letters instead of filtering it.
    champ()->setValidator(new ChiffresLimites(kChiffresMax, champ()));
}

std::optional<qint64> ChampGroupe::entier() const
{
    bool ok = false;
    const qint64 valeur = champ()->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(valeur) : std::nullopt;
}

} // namespace Kovalu::Stock

#include "moc_champ_groupe.cpp"
