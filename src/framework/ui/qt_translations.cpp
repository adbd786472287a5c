/*
 * Loads Qt's own texts for a locale into a translator owned by the application object. That
 * translator, found again by its object name, is also the mark that the work is done, so a later
 * call returns true whatever locale it passes.
 */
#include "framework/ui/qt_translations.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Kovalu::Ui {

bool installQtTranslations(const QLocale &locale)
{
    auto *application = QCoreApplication::instance();
    if (!application)
        return false;
    static constexpr auto kName = "qtTranslations";
    if (application->findChild<QTranslator *>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly))
        return true;
    auto *translator = new QTranslator(application);
    translator->setObjectName(QString::fromLatin1(kName));
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
    for (const QString &folder : folders) {
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)
            && QCoreApplication::installTranslator(translator))
            return true;
    }
    qWarning().noquote() << "Traductions de Qt introuvables pour" << locale.name() << ":" << folders.join(u", ");
    // Leaves no named child behind, so a later call searches the folders again instead of taking
    // the failed translator for an installed one.
    delete translator;
    return false;
}

} // namespace Kovalu::Ui
