#pragma once

// A clipboard for tests: keeps every text it was given, or fails when told to; it reads back
// `contenu` (what another program put there), or the last text given when that is empty.
//   auto presse = std::make_shared<FakeClipboard>();
//   … ProviderContainer({Core::clipboardProvider.overrideWithValue(presse)}) …
//   EXPECT_EQ(presse->textes, QStringList{code});
#include "platform/clipboard.h"

#include <QStringList>

#include <stdexcept>

namespace Kovalu::Testing {

class FakeClipboard final : public Platform::Clipboard {
public:
    QStringList textes;
    QString contenu;
    bool echec = false;

    void setText(const QString &text) override
    {
        if (echec)
            throw std::runtime_error("clipboard refused");
        textes << text;
    }

    QString text() const override
    {
        if (echec)
            throw std::runtime_error("clipboard refused");
        return !contenu.isEmpty() || textes.isEmpty() ? contenu : textes.last();
    }
};

} // namespace Kovalu::Testing
