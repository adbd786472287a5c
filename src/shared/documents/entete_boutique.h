#pragma once

// The shop header every ticket and document prints: name, address, telephone, free header
// lines, logo, footer message, and the brand colours the documents are tinted with. A header
// built from a sale summary carries no colours: the document sheet adds the shop's own.
//   const EnteteBoutique entete{.nom = u"Chez Awa"_s, .enteteLignes = {u"RCCM 123"_s}};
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

    bool operator==(const EnteteBoutique &) const = default;
};

} // namespace Kovalu::Shared::Documents
