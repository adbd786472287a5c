#pragma once

// A clipboard for tests: keeps every text it was given, or fails when told to.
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
    bool echec = false;

    void setText(const QString &text) override
    {
        if (echec)
            throw std::runtime_error("clipboard refused");
        textes << text;
    }
};

} // namespace Kovalu::Testing
