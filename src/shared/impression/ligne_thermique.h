#pragma once

// One printed line of a thermal ticket, as the ticket layouts and the kitchen slips describe them;
// TicketEscPos turns a list of them into bytes.
//   QList<LigneThermique> lignes = {{.texte = "TOTAL", .align = AlignementTicket::Centre, .gras = true},
//                                   kSautTicket};
#include <QString>

namespace Kovalu::Shared::Impression {

// How a line sits on the paper; right alignment inside a line comes from ligneGaucheDroite.
enum class AlignementTicket { Gauche, Centre };

struct LigneThermique {
    // A blank feed of one line; the other fields are then ignored.
    bool saut = false;
    QString texte{};
    AlignementTicket align = AlignementTicket::Gauche;
    bool gras = false;

    bool operator==(const LigneThermique &) const = default;
};

// The one blank line of every layout.
inline const LigneThermique kSautTicket{.saut = true};

} // namespace Kovalu::Shared::Impression
