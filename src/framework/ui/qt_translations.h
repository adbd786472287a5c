#pragma once

// Qt's own texts (a file dialog's buttons and labels, a text field's context menu) in the
// application's language. Qt ships them as "qtbase_<language>.qm" catalogues in its translations
// folder (on Debian, the package qt6-translations-l10n), or in a "translations" folder beside a
// deployed program. Call once the application object exists; a second call does nothing more.
//   Ui::installQtTranslations(QLocale(QLocale::French, QLocale::France));
class QLocale;

namespace Kovalu::Ui {

// False when no catalogue for the language is found: Qt's texts then stay in English.
bool installQtTranslations(const QLocale &locale);

} // namespace Kovalu::Ui
