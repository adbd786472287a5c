#pragma once

// The maker's supplies shop: its catalogue as the server publishes it, the cart and its stock rule,
// and the order, recorded on the server as a best effort and then sent as a prepared WhatsApp
// message (payment is made on delivery). Nothing of it is stored on the device: the catalogue is
// fetched while the shop is shown, the cart lives in memory until it is ordered, emptied, or the
// account changes.
//   const auto catalogue = ref.watch(shopCatalogProvider);           // AsyncValue<QList<ShopProduct>>
//   const bool ajoute = container.read(shopCartProvider.notifier()).add(produit);
//   co_await commanderSurWhatsApp(container, lignes, this);
#include "data/models/session_user.h"
#include "data/remote/shop_api.h"
#include "framework/state/state.h"
#include "shared/icone.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <optional>

class QWidget;

namespace Kovalu::Materiel {

// In the order of the category filter; `all` is a filter value only.
enum class ProductCategory { printers, rolls, accessories, all };

QString libelleCategorie(ProductCategory categorie);

struct ShopProduct {
    QString id{};
    QString name{};
    QString description{};
    QString tagline{};
    double price = 0;
    std::optional<double> oldPrice{};
    ProductCategory category = ProductCategory::accessories;
    char16_t icon = Shared::Icones::imprimer;
    QStringList specs{};
    bool isNew = false;
    bool isPopular = false;
    int stock = 0;
    std::optional<QString> imageUrl{};

    // A reduction is offered from a real former price down to a price of 0 or more: never past 100 %.
    bool discounted() const;
    int promoPercent() const;
    QString priceLabel() const;
    QString oldPriceLabel() const;
    bool operator==(const ShopProduct &) const = default;

    static ShopProduct depuis(const Remote::ShopApiProduit &produit);
    // Whether the server's record can be offered at all: a negative or unreal price or a negative
    // stock is a record to leave out, not one to show.
    static bool offert(const Remote::ShopApiProduit &produit);
};

ProductCategory categorieDepuis(const QString &code);
char16_t iconeDepuis(const QString &nom);

struct ShopCartLine {
    ShopProduct product{};
    int quantity = 1;

    QString subtotalLabel() const;
    bool operator==(const ShopCartLine &) const = default;
};

int quantiteDe(const QList<ShopCartLine> &lignes, const QString &produitId);

// The cart. Every change replaces the whole list and forgets the pending order's identifier, so
// one identifier always stands for one exact content. It empties itself when the account, the
// shop or the user's name changes; a renewed token alone keeps it.
class ShopCartNotifier : public State::Notifier<QList<ShopCartLine>> {
public:
    QList<ShopCartLine> build() override;

    // One more unit; false, and nothing changes, once the cart holds the product's stock.
    bool add(const ShopProduct &product);
    void decrement(const ShopProduct &product);
    void remove(const ShopProduct &product);
    void clear();
    // The identifier of the order of this exact cart, made at the first request.
    QString idCommande();

private:
    void changer(QList<ShopCartLine> lignes);

    std::optional<QString> _idCommande;
};

// The key that tells two accounts apart: role, e-mail, shop and name; none without a user.
std::optional<QString> cleCompte(const std::optional<Models::SessionUser> &utilisateur);

extern const State::FutureProvider<QList<ShopProduct>> shopCatalogProvider;
extern const State::NotifierProvider<ShopCartNotifier> shopCartProvider;

// The order message, lines joined by a line feed.
QString messageCommande(const QList<ShopCartLine> &lignes, const std::optional<QString> &nom);
// One line of the order request; "produit_id" only for a UUID.
QJsonObject lignePayload(const ShopCartLine &ligne);

inline constexpr std::chrono::seconds kDelaiCommande{8};

// Records the order on the server (at most 8 s; only a 422 stops it, with the server's message),
// then opens the chat with the maker and, once it opened, empties the cart. Messages are shown
// over `ecran` only while it is still there.
QCoro::Task<void> commanderSurWhatsApp(State::ProviderContainer &container, QList<ShopCartLine> lignes, QWidget *ecran);

} // namespace Kovalu::Materiel
