/*
 * Starts the application for its host: appMain forwards to appMainWith, which sets up process-wide
 * matters (locale, Qt translations, fonts, ticket logo download, theme), turns what the host's
 * registry offers into provider overrides, then builds the root page over a container holding
 * them. A service absent from the registry adds no override, so its provider keeps its own
 * definition. The secure store is chosen early because the training flag is read from it before
 * the container exists; the same pointer then goes into the container.
 */
#include "app/app_main.h"

#include "app/crochets_application.h"
#include "app/erreur_inattendue.h"
#include "app/kovalu_app.h"
#include "core/connexion_google.h"
#include "core/connexions.h"
#include "core/dialogues_fichiers.h"
#include "core/formation/mode_formation.h"
#include "core/imprimantes.h"
#include "core/impression_pdf.h"
#include "core/liens_externes.h"
#include "core/calendrier.h"
#include "core/partage.h"
#include "core/presse_papiers.h"
#include "core/retours_sensoriels.h"
#include "core/premier_plan.h"
#include "core/storage/secure_storage_provider.h"
#include "framework/ui/qt_translations.h"
#include "platform/platform.h"
#include "shared/images/telecharger_image.h"
#include "shared/impression/logo_ticket.h"
#include "shared/theme/app_theme.h"
#include "shared/theme/fonts.h"

#include <QApplication>
#include <QDebug>
#include <QLocale>

namespace Kovalu {

namespace {

// The host's store, or this machine's when the host gives none: the training flag must be read
// from the very store the container then uses.
std::shared_ptr<Platform::SecureStorage> magasinSecurise(Platform::Registry &platform)
{
    if (platform.secureStorage)
        return platform.secureStorage;
    // Opening the system store may throw. The failure is logged and becomes a null pointer, so
    // start-up goes on and appMainWith adds no override for the store.
    try {
        return Platform::createSystemSecureStorage();
    } catch (...) {
        qWarning().noquote() << "Coffre sécurisé indisponible :" << Async::describe(std::current_exception());
        return nullptr;
    }
}

// The thermal logo is fetched like every other document image.
Async::Task<std::optional<QByteArray>> telechargerLogoTicket(QString adresse)
{
    // `adresse` is taken by value, so the string lives in the coroutine's frame and does not
    // depend on the caller's copy.
    auto telechargement = Shared::Images::telechargerImage(std::move(adresse));
    co_return co_await std::move(telechargement);
}

} // namespace

QWidget *appMain(Platform::Registry &platform, const QStringList &arguments)
{
    // The host passes its command line; the application reads none of it.
    Q_UNUSED(arguments);
    return appMainWith(platform, {});
}

QWidget *appMainWith(Platform::Registry &platform, std::vector<State::Override> overrides)
{
    // Must come before the translations: the default-constructed QLocale() below yields the
    // default set here.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Ui::installQtTranslations(QLocale());
    Theme::loadApplicationFonts();
    Shared::Impression::LogoTicket::definirTelechargeur(telechargerLogoTicket);
    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance()))
        Theme::AppTheme::light(*application);

    // Read before the container exists, so that the very first page already knows the mode.
    // Never throws (any failure counts as off), so waiting here cannot lose an error.
    auto storage = magasinSecurise(platform);
    // waitFor runs a local event loop until the task ends, so queued events may be delivered here,
    // before any page exists.
    const bool formation = QCoro::waitFor(Core::lireModeFormationAuDemarrage(storage));

    overrides.push_back(Core::formationAuDemarrageProvider.overrideWithValue(formation));
    if (platform.pdfPrinter)
        overrides.push_back(Core::pdfPrinterProvider.overrideWithValue(platform.pdfPrinter));
    if (platform.urlLauncher)
        overrides.push_back(Core::urlLauncherProvider.overrideWithValue(platform.urlLauncher));
    if (platform.connectivity)
        overrides.push_back(Core::connectivityProvider.overrideWithValue(platform.connectivity));
    if (platform.appLifecycle)
        overrides.push_back(Core::appLifecycleProvider.overrideWithValue(platform.appLifecycle));
    if (platform.googleSignIn)
        overrides.push_back(Core::googleSignInProvider.overrideWithValue(platform.googleSignIn));
    if (platform.share)
        overrides.push_back(Core::shareProvider.overrideWithValue(platform.share));
    if (platform.audioPlayer)
        overrides.push_back(Core::audioPlayerProvider.overrideWithValue(platform.audioPlayer));
    if (platform.datePicker)
        overrides.push_back(Core::datePickerProvider.overrideWithValue(platform.datePicker));
    if (platform.clipboard)
        overrides.push_back(Core::clipboardProvider.overrideWithValue(platform.clipboard));
    if (platform.fileDialogs)
        overrides.push_back(Core::fileDialogsProvider.overrideWithValue(platform.fileDialogs));
    if (platform.printerTransport)
        overrides.push_back(Core::printerTransportProvider.overrideWithValue(platform.printerTransport));
    // Last use of `storage`, hence the move; the training flag must have been read by now.
    if (storage)
        overrides.push_back(Core::secureStorageBackendProvider.overrideWithValue(std::move(storage)));
    for (auto &crochet : App::crochetsApplication())
        overrides.push_back(std::move(crochet));
    // The overrides move into the container and the container into the page, so nothing may be
    // added to `overrides` after this line.
    auto *racine = new App::KovaluApp(std::make_unique<State::ProviderContainer>(std::move(overrides)));
    App::installerErreurInattendue(racine);
    return racine;
}

} // namespace Kovalu
