#pragma once

// Identifiers known in advance: the ones given, in order, then numbered ones of the same valid
// version 4 form ("00000000-0000-4000-8000-000000000001", "…-000000000002", …).
//   auto uuids = std::make_shared<FakeUuidSource>(QStringList{u"vente-1"_s});
//   ProviderContainer container({Core::uuidSourceProvider.overrideWithValue(uuids)});
//   ... uuids->next() == u"vente-1"_s, then FakeUuidSource::numbered(1) ...
#include "core/uuid.h"

#include <QStringList>

namespace Kovalu::Testing {

class FakeUuidSource final : public Core::UuidSource {
public:
    explicit FakeUuidSource(QStringList scripted = {}) : _scripted(std::move(scripted)) {}

    static QString numbered(int n)
    {
        return QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
    }

    QString next() override
    {
        ++_drawn;
        if (!_scripted.isEmpty())
            return _scripted.takeFirst();
        return numbered(++_numbered);
    }

    // How many identifiers were handed out.
    int drawn() const { return _drawn; }

private:
    QStringList _scripted;
    int _numbered = 0;
    int _drawn = 0;
};

} // namespace Kovalu::Testing
