#pragma once

// The engine's passes that nobody awaits (a provider's refresh, the network's return), held until
// the test lets them run, so that none lands while the test writes and reads:
//   auto passes = std::make_shared<PassesTenues>();   // Sync::lanceurPassesProvider.overrideWithValue(passes)
//   await(passes->laisserPasser());                   // runs those asked for so far, to their end
#include "features/sync/sync.h"

#include <QDebug>

#include <functional>
#include <utility>
#include <vector>

namespace Kovalu::Testing {

class PassesTenues : public Sync::LanceurPasses {
public:
    void lancer(std::function<QCoro::Task<void>()> passe) override
    {
        ++_demandes;
        if (_libres)
            LanceurPasses::lancer(std::move(passe));
        else
            _tenues.push_back(std::move(passe));
    }

    // How many passes the engine was asked for in the background, held or not.
    int demandes() const { return _demandes; }
    size_t tenues() const { return _tenues.size(); }
    // From now on each pass starts at once, as in the application; or is held again.
    void liberer() { _libres = true; }
    void retenir() { _libres = false; }
    // Starts the passes held so far all together, as the application's launcher would have, and
    // ends when they have; failures are logged as the launcher does.
    QCoro::Task<void> laisserPasser()
    {
        std::vector<QCoro::Task<void>> taches;
        for (auto &passe : std::exchange(_tenues, {}))
            taches.push_back(passe());
        for (auto &tache : taches) {
            try {
                co_await std::move(tache);
            } catch (const std::exception &erreur) {
                qDebug().noquote() << "Sync reportée :" << erreur.what();
            }
        }
    }

private:
    std::vector<std::function<QCoro::Task<void>()>> _tenues;
    int _demandes = 0;
    bool _libres = false;
};

} // namespace Kovalu::Testing
