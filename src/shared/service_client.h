#pragma once

// The customer-service sheet: write on WhatsApp with a message already filled in, or call.
// The maker's support number (international digits, "225" + ten digits) and the click-to-chat
// host are settings of the build, passed in by the caller:
//   co_await contacterServiceClient(this, launcher, {.numero = "2250700000000", .nom = user.nom});
#include "build_config.h"
#include "platform/url_launcher.h"
#include "shared/dialogue.h"

#include <QCoroTask>
#include <QUrl>

namespace Kovalu::Shared {

// The host of WhatsApp's chat links ("https://<hote>/<numero>?text=…"), a setting of the build.
inline constexpr auto kHoteWhatsApp = BuildConfig::kHoteWhatsApp;

struct OptionsServiceClient {
    QString numero = {};
    QString hoteWhatsApp = QString::fromLatin1(kHoteWhatsApp);
    QString titre = QStringLiteral("Service client");
    QString aide = QStringLiteral("Une question, un souci ? On vous aide.");
    std::optional<QString> message = {};
    std::optional<QString> nom = {};
    std::optional<QString> note = {};
};

QString messageServiceClient(const std::optional<QString> &nom);
QUrl adresseWhatsApp(const QString &hote, const QString &numero, const QString &message);
QUrl adresseTelephone(const QString &numero);

Dialogue *creerServiceClient(QWidget *contexte, Platform::UrlLauncher &liens, const OptionsServiceClient &options);
QCoro::Task<> contacterServiceClient(QWidget *contexte, Platform::UrlLauncher &liens, OptionsServiceClient options);

} // namespace Kovalu::Shared
