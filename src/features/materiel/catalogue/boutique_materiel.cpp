/*
 * Carries the supplies shop from catalogue to order. Server records that pass offert become
 * ShopProduct values, the cart notifier holds copies of them with a quantity, and
 * commanderSurWhatsApp turns the cart lines into two renderings of one order: a JSON body for the
 * server and a text for the chat. The cart's changes go through changer, which drops the pending
 * order identifier, so idCommande gives the same one until the content is replaced. An order that
 * does not reach the chat leaves the cart and its identifier in place for another try.
 */
#include "features/materiel/catalogue/boutique_materiel.h"

#include "build_config.h"
#include "core/errors/app_exception.h"
#include "core/errors/server_error.h"
#include "core/liens_externes.h"
#include "core/uuid.h"
#include "features/auth/auth.h"
#include "framework/async/task.h"
#include "framework/async/timeout.h"
#include "platform/url_launcher.h"
#include "shared/amount_text.h"
#include "shared/app_snackbar.h"
#include "shared/service_client.h"

#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>

#include <cmath>

namespace Kovalu::Materiel {

namespace {

QString formatFCFA(double montant)
{
    return Shared::AmountText::format(montant);
}

// Writes an absent value as "null" so that, in the account key, no e-mail differs from an empty
// one.
QString nul(const std::optional<QString> &texte)
{
    return texte.value_or(QStringLiteral("null"));
}

} // namespace

QString libelleCategorie(ProductCategory categorie)
{
    switch (categorie) {
    case ProductCategory::printers:
        return QStringLiteral("Imprimantes");
    case ProductCategory::rolls:
        return QStringLiteral("Rouleaux");
    case ProductCategory::accessories:
        return QStringLiteral("Accessoires");
    case ProductCategory::all:
        break;
    }
    return QStringLiteral("Tout");
}

bool ShopProduct::discounted() const
{
    // Together these tests put the old price above zero, which promoPercent relies on to divide by
    // it.
    return oldPrice && std::isfinite(*oldPrice) && std::isfinite(price) && price >= 0 && *oldPrice > price;
}

int ShopProduct::promoPercent() const
{
    if (!discounted())
        return 0;
    // From 10000 down to 7500 gives 25. The rounding can give 0 for a tiny reduction: 2000 to 1999
    // is 0.05 %.
    return int(std::round((*oldPrice - price) / *oldPrice * 100));
}

QString ShopProduct::priceLabel() const
{
    return formatFCFA(price);
}

QString ShopProduct::oldPriceLabel() const
{
    return discounted() ? formatFCFA(*oldPrice) : QString();
}

ProductCategory categorieDepuis(const QString &code)
{
    if (code == u"IMPRIMANTES")
        return ProductCategory::printers;
    if (code == u"ROULEAUX")
        return ProductCategory::rolls;
    // An unknown code falls here, so its product still belongs to a category that can be filtered.
    return ProductCategory::accessories;
}

char16_t iconeDepuis(const QString &nom)
{
    using namespace Shared::Icones;
    static const QHash<QString, char16_t> kIcones{
        {QStringLiteral("receipt"), recu},   {QStringLiteral("tablet_mac"), tablette}, {QStringLiteral("barcode_scanner"), scanner},
        {QStringLiteral("payments"), especes}, {QStringLiteral("router"), routeur},    {QStringLiteral("watch"), montre},
        {QStringLiteral("memory"), memoire},
    };
    return kIcones.value(nom, imprimer);
}

ShopProduct ShopProduct::depuis(const Remote::ShopApiProduit &p)
{
    // The designated initialisers have to follow the order in which ShopProduct declares its
    // members.
    return ShopProduct{.id = p.id,
                       .name = p.nom,
                       .description = p.description,
                       .tagline = p.tagline,
                       .price = p.prix,
                       .oldPrice = p.ancienPrix,
                       .category = categorieDepuis(p.categorie),
                       .icon = iconeDepuis(p.icone),
                       .specs = p.specs,
                       .isNew = p.isNew,
                       .isPopular = p.isPopulaire,
                       .stock = p.stock,
                       .imageUrl = p.imageUrl};
}

bool ShopProduct::offert(const Remote::ShopApiProduit &p)
{
    // A stock of 0 is accepted: the product is listed, and add then refuses it.
    return std::isfinite(p.prix) && p.prix >= 0 && p.stock >= 0;
}

QString ShopCartLine::subtotalLabel() const
{
    return formatFCFA(product.price * quantity);
}

int quantiteDe(const QList<ShopCartLine> &lignes, const QString &produitId)
{
    for (const ShopCartLine &l : lignes)
        if (l.product.id == produitId)
            return l.quantity;
    return 0;
}

std::optional<QString> cleCompte(const std::optional<Models::SessionUser> &u)
{
    if (!u)
        return std::nullopt;
    return QStringList{u->role, nul(u->email), nul(u->boutiqueId), u->nom}.join(u'|');
}

QList<ShopCartLine> ShopCartNotifier::build()
{
    ref().listen(Auth::authStateProvider,
                 [this](const std::optional<State::AsyncValue<std::optional<Models::SessionUser>>> &avant,
                        const State::AsyncValue<std::optional<Models::SessionUser>> &apres) {
                     const auto cle = [](const State::AsyncValue<std::optional<Models::SessionUser>> &etat) {
                         const auto &valeur = etat.valueOrNull();
                         return cleCompte(valeur ? *valeur : std::nullopt);
                     };
                     const std::optional<QString> cleAvant = avant ? cle(*avant) : std::nullopt;
                     // Keys are compared rather than states, so a new state for the same user
                     // leaves the cart alone; one without a value counts as no user.
                     if (cleAvant != cle(apres))
                         clear();
                 });
    return {};
}

void ShopCartNotifier::changer(QList<ShopCartLine> lignes)
{
    // The identifier goes first, so that code reacting to the new list cannot pick up the one of
    // the former content.
    _idCommande.reset();
    setState(std::move(lignes));
}

bool ShopCartNotifier::add(const ShopProduct &product)
{
    QList<ShopCartLine> lignes = state();
    const auto ligne = std::find_if(lignes.begin(), lignes.end(), [&](const ShopCartLine &l) { return l.product.id == product.id; });
    const int quantite = ligne == lignes.end() ? 0 : ligne->quantity;
    // With a stock of 3, three calls succeed and the fourth returns false, leaving the list and
    // the order identifier untouched.
    if (quantite >= product.stock)
        return false;
    if (ligne == lignes.end())
        lignes.append({product, 1});
    else
        *ligne = {product, quantite + 1};
    changer(std::move(lignes));
    return true;
}

void ShopCartNotifier::decrement(const ShopProduct &product)
{
    QList<ShopCartLine> lignes = state();
    const auto ligne = std::find_if(lignes.begin(), lignes.end(), [&](const ShopCartLine &l) { return l.product.id == product.id; });
    if (ligne == lignes.end())
        return;
    // A line does not go down to 0: its last unit takes the whole line away.
    if (ligne->quantity <= 1) {
        remove(product);
        return;
    }
    *ligne = {product, ligne->quantity - 1};
    changer(std::move(lignes));
}

void ShopCartNotifier::remove(const ShopProduct &product)
{
    QList<ShopCartLine> lignes = state();
    lignes.removeIf([&](const ShopCartLine &l) { return l.product.id == product.id; });
    changer(std::move(lignes));
}

void ShopCartNotifier::clear()
{
    changer({});
}

QString ShopCartNotifier::idCommande()
{
    // Kept until the next change, so a second attempt with the same cart sends the server the same
    // identifier.
    if (!_idCommande)
        _idCommande = ref().read(Core::uuidSourceProvider)->next();
    return *_idCommande;
}

const State::FutureProvider<QList<ShopProduct>> shopCatalogProvider{
    [](State::Ref &ref) -> QCoro::Task<QList<ShopProduct>> {
        auto api = ref.watch(Remote::shopApiProvider);
        auto lecture = Core::guardDio(api->getProduits());
        const QList<Remote::ShopApiProduit> produits = co_await std::move(lecture);
        QList<ShopProduct> catalogue;
        // The test comes before the conversion, which checks nothing itself; a rejected record is
        // skipped without losing the rest.
        for (const auto &p : produits)
            if (ShopProduct::offert(p))
                catalogue.append(ShopProduct::depuis(p));
        co_return catalogue;
    },
    {.name = QStringLiteral("shopCatalog"), .autoDispose = true}};

const State::NotifierProvider<ShopCartNotifier> shopCartProvider{{.name = QStringLiteral("shopCart")}};

QString messageCommande(const QList<ShopCartLine> &lignes, const std::optional<QString> &nom)
{
    QStringList texte{QStringLiteral("Bonjour Kovalu,"), QStringLiteral("Je souhaite commander :")};
    double total = 0;
    for (const ShopCartLine &l : lignes) {
        // The total adds the raw amounts, not the formatted texts: 2 × 5000 and 1 × 2500 give
        // 12500.
        total += l.product.price * l.quantity;
        texte << QStringLiteral("• ") + l.product.name + QStringLiteral(" x") + QString::number(l.quantity) + QStringLiteral(" — ") +
                     formatFCFA(l.product.price * l.quantity);
    }
    texte << QString() << QStringLiteral("Total : ") + formatFCFA(total);
    if (nom && !nom->isEmpty())
        texte << QStringLiteral("Nom : ") + *nom;
    texte << QString() << QStringLiteral("Merci de me confirmer la livraison et le paiement de ma commande.");
    return texte.join(u'\n');
}

QJsonObject lignePayload(const ShopCartLine &ligne)
{
    static const QRegularExpression kUuid(
        QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    QJsonObject objet;
    // Name and price go out in every case, so a line without a product identifier still says what
    // was ordered.
    if (kUuid.match(ligne.product.id).hasMatch())
        objet.insert(QStringLiteral("produit_id"), ligne.product.id);
    objet.insert(QStringLiteral("nom"), ligne.product.name);
    objet.insert(QStringLiteral("prix_unitaire"), ligne.product.price);
    objet.insert(QStringLiteral("quantite"), ligne.quantity);
    return objet;
}

QCoro::Task<void> commanderSurWhatsApp(State::ProviderContainer &container, QList<ShopCartLine> lignes, QWidget *ecran)
{
    // The screen may be destroyed while the coroutine waits; the QPointer then reads as null.
    // `container` is held by reference, so it must outlive the whole call.
    QPointer<QWidget> vue(ecran);
    std::optional<QString> nom;
    {
        // The name is copied out, and the reference into the provider's state ends with this
        // block, before the first wait.
        const auto &auth = container.read(Auth::authStateProvider).valueOrNull();
        if (auth && *auth)
            nom = (*auth)->nom;
    }
    // Message, body and identifier are all fixed before the first wait, so a cart changed
    // meanwhile does not mix two contents. The identifier is that of the current cart, so `lignes`
    // must be its lines.
    const QString message = messageCommande(lignes, nom);
    const QUrl lien = Shared::adresseWhatsApp(QString::fromLatin1(Shared::kHoteWhatsApp),
                                              QString::fromLatin1(BuildConfig::kNumeroServiceClient), message);
    QJsonArray corps;
    for (const ShopCartLine &l : lignes)
        corps.append(lignePayload(l));
    const QString idLocal = container.read(shopCartProvider.notifier()).idCommande();

    try {
        std::optional<QString> boutique;
        {
            auto attente = Auth::attendreBoutiqueCourante(container);
            boutique = co_await std::move(attente);
        }
        auto api = container.read(Remote::shopApiProvider);
        auto envoi = Async::withTimeout(Core::guardDio(api->createCommande(boutique, nom.value_or(QStringLiteral("Client boutique")), idLocal, corps)),
                                        kDelaiCommande);
        co_await std::move(envoi);
    } catch (const Async::Cancelled &) {
        // Caught apart, since the catch-all below would swallow a cancellation and go on to open
        // WhatsApp.
        throw;
    } catch (const Core::AppException &refus) {
        // Only the server's refusal of the order stops it; anything else goes on by WhatsApp.
        if (refus.status() == 422) {
            // Leaving here keeps the cart, so the user can change it and order again.
            if (vue)
                Shared::AppSnackbar::error(vue, refus.message());
            co_return;
        }
    } catch (...) {
    }

    auto liens = container.read(Core::urlLauncherProvider);
    // An address that is not https is not opened and counts as a failure to open.
    const bool ouvert = lien.scheme() == u"https" && liens && liens->open(lien);
    if (!vue)
        co_return;
    if (!ouvert) {
        Shared::AppSnackbar::error(vue, QStringLiteral("Impossible d'ouvrir WhatsApp. Vérifiez qu'il est installé."));
        co_return;
    }
    Shared::AppSnackbar::success(vue, QStringLiteral("Commande envoyée ! Nous vous répondrons très vite."));
    // Emptied last, once the chat is open; this also drops the identifier, so the next order gets
    // a new one.
    container.read(shopCartProvider.notifier()).clear();
}

} // namespace Kovalu::Materiel
