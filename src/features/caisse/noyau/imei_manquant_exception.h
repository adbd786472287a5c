#pragma once

// The refusal to record a sale whose serial-numbered article has no serial number yet; its
// message tells the seller what to do.
#include "core/errors/app_exception.h"

#include <QString>

namespace Kovalu::Caisse {

class ImeiManquantException : public Core::AppException {
public:
    explicit ImeiManquantException(QString produitNom);
    const QString &produitNom() const { return _produitNom; }

private:
    QString _produitNom;
};

} // namespace Kovalu::Caisse
