#pragma once

// The shop header every ticket and document prints: name, address, telephone, free header
// lines, logo, footer message, and the brand colours the documents are tinted with. A header
// built from a sale summary carries no colours: the document sheet adds the shop's own.
//   const EnteteBoutique entete = enteteDepuis(reglages, boutique, origine);
//   const EnteteBoutique marque = entete.avecMarque(0x1F5FA8, std::nullopt, logo);
#include "data/models/boutique_model.h"
#include "data/models/receipt_config.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Kovalu::Shared::Documents {

struct EnteteBoutique {
    QString nom{}; // never empty
    std::optional<QString> adresse{};
    std::optional<QString> telephone{};
    QStringList enteteLignes{};
    std::optional<QString> logoUrl{};   // the logo to print; none when the settings hide it
    std::optional<QString> piedMessage{};
    std::optional<quint32> couleurPrincipale{}; // 0xRRGGBB
    std::optional<quint32> couleurSecondaire{};
    std::optional<QString> logoMarque{}; // the logo the colours may be taken from, even when not printed

    // Both colours replaced (absent ones too); the logo source only by a present one.
    EnteteBoutique avecMarque(std::optional<quint32> principale, std::optional<quint32> secondaire,
                              std::optional<QString> logo) const;

    bool operator==(const EnteteBoutique &) const = default;
};

// The header of a shop from its receipt settings over its server record: each text of the
// settings when not blank, else the record's; the name falls back to "Kovalu"; the header text
// split into trimmed non-empty lines; the logo made absolute on `origine`, printed only when the
// settings show it, kept as the colours' source in any case.
EnteteBoutique enteteDepuis(const Models::ReceiptConfig &reglages, const std::optional<Models::BoutiqueModel> &boutique,
                            const QString &origine);

} // namespace Kovalu::Shared::Documents
