/*
 * Makes renamed copies of the signed-in user and a text of it fit for logs.
 */
#include "data/models/session_user.h"

#include "data/models/record_text.h"

namespace Kovalu::Models {

// The object itself is left unchanged; the token, role and other fields carry over.
SessionUser SessionUser::withNom(QString newNom) const
{
    SessionUser copy = *this;
    copy.nom = std::move(newNom);
    return copy;
}

// The chain works on a temporary that lives until the end of the statement, and text() returns its
// own string.
QString SessionUser::toString() const
{
    return RecordText(QStringLiteral("SessionUser"))
        .masked(QStringLiteral("token"))
        .field(QStringLiteral("role"), role)
        .field(QStringLiteral("nom"), nom)
        .field(QStringLiteral("boutiqueId"), boutiqueId)
        .field(QStringLiteral("email"), email)
        .field(QStringLiteral("poste"), poste)
        .text();
}

} // namespace Kovalu::Models
