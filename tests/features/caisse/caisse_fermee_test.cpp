// A closed till is known by its exception's type wherever a sale is recorded (the till's own
// refusal and the server's alike), and each place that records one says it in its own words; a
// failure whose text merely names the server's code is another failure.
#include "core/errors/session_requise.h"
#include "features/caisse/paiement/paiement_dialog.h"
#include "features/caisse/vente_rapide/vente_rapide_paiement.h"
#include "features/restaurant/encaissement.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Kovalu;
using namespace Qt::StringLiterals;

namespace {

std::exception_ptr refusDuServeur()
{
    const Core::AppException refus(Core::AppException::Kind::Conflict, u"No open session"_s, 409,
                                   QString::fromLatin1(Core::SessionRequiseException::kCode));
    try {
        refus.raise();
    } catch (...) {
        return std::current_exception();
    }
}

} // namespace

TEST(CaisseFermee, EachPlaceSaysItInItsOwnWords)
{
    struct Lieu {
        const char *nom;
        std::function<QString(std::exception_ptr)> message;
        QString fermee;
        QString autreEchec; // for a failure that only names the code
    };
    const std::vector<Lieu> lieux{
        {"the full checkout's payment", Caisse::messageEchecPaiement,
         u"La caisse est fermée (peut-être sur un autre téléphone). Ouvrez-la pour encaisser."_s,
         u"La vente n'a pas pu être enregistrée. Vérifiez le panier et réessayez."_s},
        {"the quick sale's payment", Caisse::messageEchecVente, u"La caisse est fermée. Ouvrez-la pour vendre."_s,
         u"La vente n’a pas pu être enregistrée. Réessayez."_s},
        {"the restaurant's cash-in", Restaurant::messageEchecEncaissement,
         u"Ouvrez la caisse (Ma caisse) pour terminer l’encaissement."_s,
         u"La vente n’a pas pu être enregistrée : "_s + QString::fromLatin1(Core::SessionRequiseException::kCode)},
    };
    const auto nommeLeCode = std::make_exception_ptr(std::runtime_error(Core::SessionRequiseException::kCode));
    for (const Lieu &lieu : lieux) {
        SCOPED_TRACE(lieu.nom);
        EXPECT_EQ(lieu.message(std::make_exception_ptr(Core::SessionRequiseException())), lieu.fermee);
        EXPECT_EQ(lieu.message(refusDuServeur()), lieu.fermee);
        EXPECT_EQ(lieu.message(nommeLeCode), lieu.autreEchec);
    }
}
