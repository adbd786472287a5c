#pragma once

// File dialogs for tests: answer the scripted path (or nothing, as when the user cancels), record
// what they were asked, or fail when told to.
//   auto dialogues = std::make_shared<FakeFileDialogs>();
//   dialogues->ouverture = dossier.filePath(u"catalogue.xlsx"_s);
//   … ProviderContainer({Core::fileDialogsProvider.overrideWithValue(dialogues)}) …
#include "platform/file_dialogs.h"

#include <stdexcept>

namespace Kovalu::Testing {

class FakeFileDialogs final : public Platform::FileDialogs {
public:
    std::optional<QString> ouverture;
    std::optional<QString> enregistrement;
    QStringList titres;
    QStringList filtres; // of the last dialog
    bool echec = false;

    std::optional<QString> openFile(QWidget *, const QString &title, const QStringList &nameFilters) override
    {
        titres << title;
        filtres = nameFilters;
        if (echec)
            throw std::runtime_error("file dialog failed");
        return ouverture;
    }

    std::optional<QString> saveFile(QWidget *, const QString &title, const QString &, const QStringList &) override
    {
        titres << title;
        if (echec)
            throw std::runtime_error("file dialog failed");
        return enregistrement;
    }
};

} // namespace Kovalu::Testing
