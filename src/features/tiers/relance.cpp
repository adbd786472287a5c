/*
 * Writes the reminder sent to a customer who owes, wraps it in a WhatsApp link, and opens such
 * links or telephone ones once their form has been checked.
 */
#include "features/tiers/tiers.h"

#include "shared/amount_text.h"
#include "shared/service_client.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Tiers {

QString messageRelance(const Local::LocalTier &tier, const std::optional<QString> &boutique)
{
    QString texte = u"Bonjour "_s + tier.nom + u", petit rappel"_s;
    if (boutique)
        texte += u" de "_s + *boutique;
    return texte + u" : il reste "_s + Shared::AmountText::format(tier.soldeDu) + u" à régler. Merci !"_s;
}

// Yields nothing when numeroWhatsApp finds no usable number, so callers must be ready for a
// missing link.
std::optional<QUrl> lienRelance(const Local::LocalTier &tier, const std::optional<QString> &boutique)
{
    const std::optional<QString> numero = numeroWhatsApp(tier.telephone);
    if (!numero)
        return std::nullopt;
    return Shared::adresseWhatsApp(QString::fromLatin1(Shared::kHoteWhatsApp), *numero, messageRelance(tier, boutique));
}

// Two forms reach the launcher: https on exactly the WhatsApp host, with no user info or explicit
// port, and tel with digits after an optional plus. "tel:+123" passes, while "tel:+" and other
// schemes return false unopened.
bool ouvrirLienTier(Platform::UrlLauncher &liens, const QUrl &lien)
{
    bool sur = false;
    if (lien.scheme() == u"https"_s) {
        sur = lien.host() == QString::fromLatin1(Shared::kHoteWhatsApp) && lien.userInfo().isEmpty() && lien.port() == -1;
    } else if (lien.scheme() == u"tel"_s) {
        const QString numero = lien.path();
        const QString chiffres = numero.startsWith(u'+') ? numero.mid(1) : numero;
        sur = !chiffres.isEmpty() && std::all_of(chiffres.begin(), chiffres.end(), [](QChar c) {
            return c >= u'0' && c <= u'9';
        }) && lien.query().isEmpty() && lien.fragment().isEmpty();
    }
    return sur && liens.open(lien);
}

} // namespace Kovalu::Tiers
