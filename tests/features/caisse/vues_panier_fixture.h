#pragma once

// The cart's views over the checkout's providers: a shown window, the catalogue of a few products
// and helpers to read what the cards show.
#include "support/caisse_base_fixture.h"

#include "features/caisse/caisse.h"
#include "features/catalogue/catalogue.h"
#include "shared/app_snackbar.h"
#include "support/captures.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace Kovalu::Testing {

class VuesPanierFixture : public CaisseBaseFixture {
protected:
    VuesPanierFixture()
    {
        fenetre.resize(1280, 800);
        fenetre.show();
    }
    ~VuesPanierFixture() override
    {
        Shared::AppSnackbar::masquer();
        qDeleteAll(fenetre.findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    }

    void panier(const QList<Kovalu::Caisse::PanierItem> &lignes) { CaisseBaseFixture::panier(lignes); }
    const QList<Kovalu::Caisse::PanierItem> &lignes() { return container->read(Kovalu::Caisse::panierProvider); }
    Kovalu::Caisse::PanierNotifier &notifier() { return container->read(Kovalu::Caisse::panierProvider.notifier()); }
    // Lets the watchers redraw.
    static void tourner(int fois = 3)
    {
        for (int i = 0; i < fois; ++i)
            QApplication::processEvents();
    }
    // A tracked product known to the server too, so that a catalogue pull keeps it.
    void produitPartout(const char *id, qint64 stock)
    {
        const QString nom = QString::fromUtf8(id);
        serveur.ajouterProduit(QStringLiteral("b1"), {.id = nom, .nom = nom, .stockActuel = int(stock)});
        produitLocal(nom, stock);
    }
    // Waits until the product list holds `n` products.
    void catalogueCharge(size_t n)
    {
        _stock = container->listen(Catalogue::stockProvider, [](const auto &) {});
        // The catalogue comes with the stock provider's own pass, run here to its end.
        if (waitUntil([this] { return passes->tenues() > 0; }))
            await(passes->laisserPasser());
        waitUntil([&] {
            const auto &v = container->read(Catalogue::stockProvider);
            return v.hasValue() && v.valueOrNull()->size() == n;
        });
    }

    QWidget fenetre;

private:
    State::Subscription _stock;
};

inline Kovalu::Caisse::PanierItem ligneDe(const char *produitId, const char *nom, double prix, int quantite = 1)
{
    return {.produitId = QString::fromUtf8(produitId), .nom = QString::fromUtf8(nom), .prixUnitaire = prix, .quantite = quantite};
}

} // namespace Kovalu::Testing
