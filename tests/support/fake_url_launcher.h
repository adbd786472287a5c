#pragma once

// Links the application asked the platform to open, in order; `reussit` false: nothing took them.
//   auto liens = std::make_shared<FakeUrlLauncher>();
//   … click "Appeler" … ; EXPECT_EQ(liens->ouverts.back(), QUrl(u"tel:+2250701020304"_s));
#include "platform/url_launcher.h"

#include <QList>
#include <QUrl>

namespace Kovalu::Testing {

class FakeUrlLauncher final : public Platform::UrlLauncher {
public:
    QList<QUrl> ouverts;
    bool reussit = true;
    bool open(const QUrl &url) override
    {
        ouverts << url;
        return reussit;
    }
};

} // namespace Kovalu::Testing
