#pragma once

// A connectivity that tests drive: it reports the list it was last given (wifi at first) and
// announces every list it is made to emit, repeats included, as the platform may.
//   auto reseau = std::make_shared<FakeConnectivity>();
//   ProviderContainer container({Core::connectivityProvider.overrideWithValue(reseau)});
//   reseau->emettre({TypeConnexion::aucune});
#include "platform/connectivity.h"

namespace Kovalu::Testing {

// No Q_OBJECT: it adds no signal, and stays a plain header of the support library.
class FakeConnectivity final : public Platform::Connectivity {
public:
    explicit FakeConnectivity(QList<Platform::TypeConnexion> connexions = {Platform::TypeConnexion::wifi})
        : _connexions(std::move(connexions))
    {
    }

    QList<Platform::TypeConnexion> connexions() const override { return _connexions; }

    void emettre(QList<Platform::TypeConnexion> connexions)
    {
        const bool etaitEnLigne = isOnline();
        _connexions = std::move(connexions);
        annoncer(etaitEnLigne);
    }

private:
    QList<Platform::TypeConnexion> _connexions;
};

} // namespace Kovalu::Testing
