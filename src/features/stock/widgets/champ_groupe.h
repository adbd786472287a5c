#pragma once

// The number field of the bulk edit: a whole number of at most nine digits, its label always
// above it and "Ne change pas" as its placeholder, since an empty field leaves that value alone.
// Letters are dropped from what is typed or pasted; a tenth digit is refused.
//   auto *prix = new ChampGroupe(u"Prix de vente"_s, u"F"_s);
//   connect(prix, &ChampSaisi::change, this, [this] { rafraichir(); });
//   if (const auto p = prix->entier()) ...
#include "features/stock/widgets/champs_produit.h"

#include <QValidator>

#include <optional>

namespace Kovalu::Stock {

// Keeps the digits 0 to 9 of an entry and refuses it beyond `maximum` digits.
class ChiffresLimites : public QValidator {
public:
    ChiffresLimites(int maximum, QObject *parent = nullptr) : QValidator(parent), _maximum(maximum) {}
    State validate(QString &texte, int &position) const override;

private:
    int _maximum;
};

class ChampGroupe : public ChampSaisi {
    Q_OBJECT
public:
    static constexpr int kChiffresMax = 9;

    explicit ChampGroupe(const QString &libelle, const QString &suffixe = {}, std::optional<QString> aide = std::nullopt,
                         QWidget *parent = nullptr);

    // The text trimmed as a whole number; none when empty.
    std::optional<qint64> entier() const;
};

} // namespace Kovalu::Stock
