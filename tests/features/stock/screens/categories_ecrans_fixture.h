#pragma once

// The categories screen and the category form over a real database and the contract server: the
// shop's rayons and products on the server, pulled into the database, then the machine offline
// so that no background refresh races the test's own requests (the writes still reach the
// server); the trade of the shop; a window of a given width to show a screen or a form in.
#include "features/activite/activite.h"
#include "features/stock/screens/inventaire_ecrans_fixture.h"
#include "support/captures.h"

#include <QTest>

namespace Kovalu::Testing {

class CategoriesEcransFixture : public InventaireEcransFixture {
protected:
    static constexpr int kEtroit = 420;
    static constexpr int kBureau = 1280;

    ~CategoriesEcransFixture() override
    {
        fermerLesDialogues();
        Shared::AppSnackbar::masquer();
        fenetre.reset();
        EXPECT_TRUE(waitUntilIdle());
    }

    // The rayons and products on the server and in the database, the stock list and the rayons
    // loaded, then offline.
    void boutique(const QList<Models::CategorieModelLite> &rayons, const QList<Models::ProduitModelLite> &produits = {})
    {
        _suivis.push_back(container->listen(Catalogue::stockProvider, [](const auto &) {}));
        catalogue(produits, rayons);
        reseau->emettre({Platform::TypeConnexion::aucune});
        // The synchronisation the stock list started lands before the test writes anything.
        auto calme = container->read(Sync::syncServiceProvider)->exclusif([]() -> QCoro::Task<void> { co_return; });
        await(std::move(calme));
        _suivis.push_back(container->listen(Catalogue::categoriesProvider, [](const auto &) {}));
        container->invalidate(Catalogue::categoriesProvider);
        ASSERT_TRUE(waitUntil([&] {
            const auto v = container->read(Catalogue::categoriesProvider);
            return v.hasValue() && !v.isLoading() && v.valueOrNull()->size() == size_t(rayons.size());
        }));
    }

    void activite(Models::Activite::Metier metier)
    {
        container->read(Activite::activiteChargeeProvider.notifier())
            .set(Models::Activite::ActiviteBoutique(true, metier, {}));
    }

    // An empty window of that width, shown.
    QWidget &fenetreDe(int largeur)
    {
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(largeur, 760);
        fenetre->show();
        return *fenetre;
    }

    std::optional<Local::LocalCategory> rayonLocal(const QString &id)
    {
        for (const auto &c : await(db()->getCategoriesByBoutique(QStringLiteral("b1"))))
            if (c.id == id)
                return c;
        return std::nullopt;
    }
    std::optional<Models::CategorieModelLite> rayonServeur(const QString &id) const
    {
        for (const auto &c : serveur.categories(QStringLiteral("b1")))
            if (c.id == id)
                return c;
        return std::nullopt;
    }
    QList<QJsonObject> corps(const QString &methode, const QString &chemin) const
    {
        QList<QJsonObject> liste;
        for (const auto &r : serveur.requetes(methode, chemin))
            liste.append(r.json().toObject());
        return liste;
    }
    // The text of the toast on screen.
    static QString message()
    {
        QWidget *t = Shared::AppSnackbar::courant();
        const QLabel *l = t ? t->findChild<QLabel *>(QStringLiteral("messageToast")) : nullptr;
        return l ? l->text() : QString();
    }
    // No answer to the next requests to `chemin`, as when the line is down (the transport's resend too).
    void coupure(const QString &methode, const QString &chemin)
    {
        for (int rang = 1; rang <= 2; ++rang)
            serveur.http().failRequest(methode, ContractServer::api(chemin), rang, FakeServer::dropped());
    }

    std::unique_ptr<QWidget> fenetre;

private:
    std::vector<State::Subscription> _suivis;
};

} // namespace Kovalu::Testing
