#include "app_main.h"

#include "core/app/kovalu_app.h"
#include "core/formation/mode_formation.h"
#include "core/storage/secure_storage_provider.h"
#include "core/theme/app_theme.h"
#include "core/theme/fonts.h"
#include "platform/platform.h"

#include <QApplication>
#include <QLocale>

namespace Kovalu {

QWidget *appMain(Platform::Registry &platform, const QStringList &arguments)
{
    // The host passes its command line; the application reads none of it.
    Q_UNUSED(arguments);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Theme::loadApplicationFonts();
    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance()))
        Theme::AppTheme::light(*application);

    // Read before the container exists, so that the very first page already knows the mode.
    // Never throws (any failure counts as off), so waiting here cannot lose an error.
    const bool formation = QCoro::waitFor(Core::lireModeFormationAuDemarrage(platform.secureStorage));

    std::vector<State::Override> overrides{Core::formationAuDemarrageProvider.overrideWithValue(formation)};
    if (platform.secureStorage)
        overrides.push_back(Core::secureStorageBackendProvider.overrideWithValue(platform.secureStorage));
    return new Core::KovaluApp(std::make_unique<State::ProviderContainer>(std::move(overrides)));
}

} // namespace Kovalu
