#include "app_main.h"

#include "core/theme/fonts.h"
#include "platform/platform.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace Kovalu {

QWidget *appMain(Platform::Registry &platform, const QStringList &arguments)
{
    Q_UNUSED(platform);
    Q_UNUSED(arguments);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Theme::loadApplicationFonts();

    auto *root = new QWidget;
    auto *layout = new QVBoxLayout(root);
    auto *icon = new QLabel(QString(QChar(0xe8cc)), root);
    icon->setFont(Theme::iconFont(48));
    icon->setAlignment(Qt::AlignCenter);
    auto *title = new QLabel(QStringLiteral("Kovalu"), root);
    title->setFont(Theme::textFont(32, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(icon);
    layout->addWidget(title);
    layout->addStretch();
    return root;
}

} // namespace Kovalu
