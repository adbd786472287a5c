#pragma once

// The quick sale's basket and payment over the checkout's providers: the trade of the shop, a
// tickets printer through the real print service over a fake transport, and helpers that follow
// what comes after a sale (the green page, then the receipt dialog).
#include "../vues_panier_fixture.h"

#include "core/imprimantes.h"
#include "core/retours_sensoriels.h"
#include "core/storage/secure_storage_service.h"
#include "features/caisse/paiement/pieces_paiement.h"
#include "features/caisse/recu/ticket_dialog.h"
#include "features/activite/activite.h"
#include "framework/async/task.h"
#include "shared/impression/saved_printer.h"
#include "support/fake_audio_player.h"
#include "support/fake_printer_transport.h"

#include <QAbstractButton>
#include <QPointer>

namespace Kovalu::Testing {

using namespace Qt::StringLiterals;

class VenteRapideFixture : public VuesPanierFixture {
protected:
    VenteRapideFixture()
    {
        container.reset();
        container = std::make_unique<State::ProviderContainer>(overrides());
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
        transport->systemeFaux = Platform::SystemeImprimantes::windows;
        transport->imprimantes = {{.nom = u"POS-58"_s, .libelle = u"POS-58"_s}};
    }
    ~VenteRapideFixture() override { fermerLesDialogues(); }

    std::vector<State::Override> overrides() override
    {
        auto liste = VuesPanierFixture::overrides();
        liste.push_back(Core::audioPlayerProvider.overrideWithValue(std::shared_ptr<Platform::AudioPlayer>(audio)));
        liste.push_back(Core::printerTransportProvider.overrideWithValue(std::shared_ptr<Platform::PrinterTransport>(transport)));
        return liste;
    }

    void commerce(Models::Activite::Metier metier,
                  QList<Models::Activite::Fonction> fonctions = {Models::Activite::Fonction::credits})
    {
        container->read(Activite::activiteChargeeProvider.notifier())
            .set(Models::Activite::ActiviteBoutique(true, metier, fonctions));
    }
    void imprimanteTickets()
    {
        await(Shared::Impression::PrinterSettingsStorage(container->read(Core::secureStorageProvider), false)
                  .save(Shared::Impression::SavedPrinter{u"POS-58"_s, u"windows:POS-58"_s}));
    }
    void bonsCuisine(bool oui)
    {
        storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kBonsCuisine), oui ? u"1"_s : u"0"_s);
    }
    // What the tickets printer received, one text a ticket.
    QStringList tickets() const
    {
        QStringList t;
        for (const auto &envoi : transport->envois)
            t << QString::fromUtf8(envoi.octets);
        return t;
    }

    // After a sale: the green page's text (none when it never came), then the receipt dialog,
    // whose summary is kept and which is closed with "Nouvelle vente".
    std::optional<QString> suivreLaVente()
    {
        Kovalu::Caisse::VenteEncaissee *page = nullptr;
        if (!waitUntil([&] { return (page = fenetre.findChild<Kovalu::Caisse::VenteEncaissee *>()) != nullptr; }))
            return std::nullopt;
        const QString texte = page->texte();
        QPointer<Kovalu::Caisse::VenteEncaissee> suivie(page);
        horloge.advance(Kovalu::Caisse::VenteEncaissee::kDuree);
        waitUntil([&] { return !suivie; });
        Kovalu::Caisse::TicketDialog *ticket = nullptr;
        waitUntil([&] { return (ticket = fenetre.findChild<Kovalu::Caisse::TicketDialog *>()) != nullptr; });
        if (ticket) {
            recu = ticket->vente();
            for (auto *b : ticket->findChildren<QAbstractButton *>())
                if (b->text() == u"Nouvelle vente"_s) {
                    b->click();
                    break;
                }
            waitUntil([this] { return fenetre.findChild<Kovalu::Caisse::TicketDialog *>() == nullptr; });
        }
        return texte;
    }

    std::shared_ptr<FakeAudioPlayer> audio = std::make_shared<FakeAudioPlayer>();
    std::shared_ptr<FakePrinterTransport> transport = std::make_shared<FakePrinterTransport>();
    std::optional<Kovalu::Caisse::VenteResume> recu;
};

} // namespace Kovalu::Testing
