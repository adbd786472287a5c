/*
 * Builds the help sheet and the two links behind its buttons. creerServiceClient works out the
 * WhatsApp and telephone addresses from the options before the sheet is made, and each button
 * passes its own address to the launcher. The sheet closes with true once a link has opened and
 * stays up with an error message otherwise. contacterServiceClient is the awaitable form, which
 * creates the sheet and runs it to its end.
 */
#include "shared/service_client.h"

#include "core/utils/telephone.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QBoxLayout>
#include <QLabel>
#include <QUrlQuery>

namespace Kovalu::Shared {

namespace {
constexpr qsizetype kChiffresLocaux = 10;
constexpr auto kIndicatifPays = "225";

// Tests the range '0' to '9' itself, since QChar::isDigit would also accept the digits of other
// scripts. Spaces, dots and "+" are dropped, so a caller that cares about the prefix must look at
// the text first, as adresseTelephone does.
QString chiffres(const QString &numero)
{
    QString resultat;
    for (const QChar c : Core::enChiffresAscii(numero)) {
        if (c >= u'0' && c <= u'9')
            resultat += c;
    }
    return resultat;
}
} // namespace

// A missing or blank name leaves out the introduction. "Awa" gives "Bonjour Kovalu, je suis Awa.
// J'ai besoin d'aide : ", ending in a space so that the user can type on.
QString messageServiceClient(const std::optional<QString> &nom)
{
    QString message = QStringLiteral("Bonjour Kovalu, ");
    if (nom && !nom->trimmed().isEmpty())
        message += QStringLiteral("je suis ") + *nom + QStringLiteral(". ");
    return message + QStringLiteral("J'ai besoin d'aide : ");
}

QUrl adresseWhatsApp(const QString &hote, const QString &numero, const QString &message)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(hote);
    url.setPath(QLatin1Char('/') + chiffres(numero));
    QUrlQuery requete;
    // Encoded as a query value: "&", "=", "+" and "#" must not leak into the address.
    requete.setQueryDelimiters(QLatin1Char('='), QLatin1Char('&'));
    // Encoded beforehand because QUrlQuery would take a bare "&" as a separator: "a&b" travels as
    // "a%26b".
    requete.addQueryItem(QStringLiteral("text"), QString::fromLatin1(QUrl::toPercentEncoding(message)));
    url.setQuery(requete);
    return url;
}

// "07 00 00 00 00" and "00225 0700000000" both give tel:+2250700000000, while "12345678" gives
// tel:12345678. The "00" test comes first, so a ten-digit number starting with "00" loses those
// zeros and gets no country code. Longer numbers without a prefix are taken as international and
// only gain the "+".
QUrl adresseTelephone(const QString &numero)
{
    // A number written in the local ten-digit form is dialled with the country's code (Côte
    // d'Ivoire's); one written with "+" or "00" is international already.
    const QString ecrit = Core::enChiffresAscii(numero.trimmed());
    QString numeros = chiffres(ecrit);
    if (ecrit.startsWith(QLatin1String("00")))
        numeros.remove(0, 2);
    else if (!ecrit.startsWith(QLatin1Char('+')) && numeros.size() == kChiffresLocaux)
        numeros.prepend(QLatin1String(kIndicatifPays));
    else if (!ecrit.startsWith(QLatin1Char('+')) && numeros.size() < kChiffresLocaux)
        // A shorter number (a former eight-digit one, a short code) is dialled as written: a "+"
        // in front would make it a foreign number.
        return QUrl(QStringLiteral("tel:") + numeros);
    return QUrl(QStringLiteral("tel:+") + numeros);
}

// Only creates the sheet; running it is left to the caller. `liens` is held by reference in the
// button handlers and must outlive the sheet. A message that is set replaces the default one even
// when it is empty.
Dialogue *creerServiceClient(QWidget *contexte, Platform::UrlLauncher &liens, const OptionsServiceClient &options)
{
    const QString message = options.message.value_or(messageServiceClient(options.nom));
    const QUrl whatsapp = adresseWhatsApp(options.hoteWhatsApp, options.numero, message);
    const QUrl telephone = adresseTelephone(options.numero);
    return creerFeuille(
        [&, whatsapp, telephone](Dialogue &d) {
            auto *corps = new QWidget;
            auto *colonne = new QVBoxLayout(corps);
            colonne->setContentsMargins(20, 8, 20, 20);
            colonne->setSpacing(0);
            auto *entete = new QHBoxLayout;
            entete->setSpacing(12);
            entete->addWidget(new Icone(Icones::serviceClient, 32, Theme::couleur(Theme::Couleurs::vert)));
            auto *textes = new QVBoxLayout;
            textes->setSpacing(2);
            auto *titre = new QLabel(options.titre);
            titre->setObjectName(QStringLiteral("titre"));
            Theme::appliquerStyle(titre, Theme::Styles::headlineMedium());
            auto *aide = new QLabel(options.aide);
            aide->setWordWrap(true);
            Theme::appliquerStyle(aide, Theme::Styles::bodySmall());
            textes->addWidget(titre);
            textes->addWidget(aide);
            entete->addLayout(textes, 1);
            colonne->addLayout(entete);
            colonne->addSpacing(20);
            // Closing only on success leaves the other button within reach when one application
            // cannot be opened. The buttons copy this lambda, because it is local to the builder
            // and gone by the time of a click.
            const auto ouvrir = [&d, &liens](const QUrl &url) {
                if (liens.open(url))
                    d.fermerAvec(true);
                else
                    AppSnackbar::error(&d, QStringLiteral("Impossible d'ouvrir l'application."));
            };
            auto *ecrire = new AppButton(QStringLiteral("Écrire sur WhatsApp"), [ouvrir, whatsapp] { ouvrir(whatsapp); });
            ecrire->setObjectName(QStringLiteral("whatsapp"));
            ecrire->setIcone(Icones::discussion);
            ecrire->setFullWidth(true);
            colonne->addWidget(ecrire);
            colonne->addSpacing(8);
            auto *appeler = new AppButton(QStringLiteral("Appeler"), [ouvrir, telephone] { ouvrir(telephone); },
                                          AppButtonVariant::outlined);
            appeler->setObjectName(QStringLiteral("appeler"));
            appeler->setIcone(Icones::telephone);
            appeler->setFullWidth(true);
            colonne->addWidget(appeler);
            if (options.note) {
                colonne->addSpacing(12);
                auto *note = new QLabel(*options.note);
                note->setObjectName(QStringLiteral("note"));
                note->setWordWrap(true);
                Theme::appliquerStyle(note, Theme::Styles::bodySmall());
                colonne->addWidget(note);
            }
            return corps;
        },
        contexte);
}

// `options` is taken by value so that the coroutine keeps its own copy while the sheet is open,
// even when the caller passed a temporary. `liens` is only a reference and has to stay alive until
// the task ends.
QCoro::Task<> contacterServiceClient(QWidget *contexte, Platform::UrlLauncher &liens, OptionsServiceClient options)
{
    co_await executerDialogue(creerServiceClient(contexte, liens, options));
}

} // namespace Kovalu::Shared
