#pragma once

// The inventory screens over a real database and the contract server: a shop whose catalogue is
// on the server and pulled into the database, the dialogs and toasts the screens open, and a way
// to sign in again as a staff member.
#include "support/caisse_base_fixture.h"
#include "features/stock/inventaire.h"
#include "features/stock/stock.h"
#include "features/sync/sync.h"
#include "shared/app_snackbar.h"
#include "shared/dialogue.h"
#include "support/contract_server_inventaires.h"
#include "support/reduced_motion.h"

#include <QApplication>
#include <QLabel>

namespace Kovalu::Testing {

class InventaireEcransFixture : public CaisseBaseFixture {
protected:
    // The products on the server, pulled into the database; waits until the stock shows them.
    void catalogue(const QList<Models::ProduitModelLite> &produits, const QList<Models::CategorieModelLite> &rayons = {})
    {
        for (const auto &c : rayons)
            serveur.ajouterCategorie(QStringLiteral("b1"), c);
        for (const auto &p : produits)
            serveur.ajouterProduit(QStringLiteral("b1"), p);
        await(container->read(Sync::syncServiceProvider)->pullCatalogue());
        auto suivi = container->listen(Catalogue::stockProvider, [](const auto &) {});
        ASSERT_TRUE(waitUntil([&] {
            const auto v = container->read(Catalogue::stockProvider);
            return v.hasValue() && v.valueOrNull()->size() == size_t(produits.size());
        }));
    }
    Local::LocalProduit local(const QString &id) { return *await(db()->getProduit(id)); }
    void compter(const QString &id, qint64 quantite)
    {
        await(container->read(Stock::inventaireActionsProvider)->compter(local(id), quantite));
    }
    std::optional<qint64> compte(const QString &id)
    {
        for (const auto &c : await(db()->getComptages(QStringLiteral("b1"))))
            if (c.produitId == id)
                return c.quantiteComptee;
        return std::nullopt;
    }
    // Signed in again as a staff member of the same shop.
    void commeEmploye()
    {
        storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kRole), QStringLiteral("MANAGER"));
        container.reset();
        container = std::make_unique<State::ProviderContainer>(overrides());
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    }

    static Shared::Dialogue *dialogueOuvert()
    {
        Shared::Dialogue *trouve = nullptr;
        waitUntil([&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<Shared::Dialogue *>(w); d && d->isVisible() && !d->resultat())
                    trouve = d;
            return trouve != nullptr;
        });
        return trouve;
    }
    static bool aucunDialogue()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<Shared::Dialogue *>(w); d && d->isVisible() && !d->resultat())
                return false;
        return true;
    }
    // Dismisses the dialog and waits until it has faded out.
    static void fermer(Shared::Dialogue *d)
    {
        d->reject();
        waitUntil([] { return aucunDialogue(); });
    }
    static QStringList textes(const QWidget *racine, const QString &nom = {})
    {
        QStringList liste;
        for (const QLabel *l : racine->findChildren<QLabel *>(nom))
            if (!l->isHidden())
                liste.append(l->text());
        return liste;
    }

    ServeurInventaires inventaires{serveur};
    ReducedMotion motion; // fades and slides show their end state at once
};

} // namespace Kovalu::Testing
