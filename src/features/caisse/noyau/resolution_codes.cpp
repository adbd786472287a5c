/*
 * Turns a typed or scanned code into a serial unit or a product, trying memory before the
 * database. Providers derive lookup tables from the product, packaging and unit lists;
 * `resolutionEnMemoire` combines them and gives no answer when in doubt, and `resoudreCode` then
 * searches again with queries, in the same order of precedence. Answers carry copies of products,
 * since the helpers in between return pointers into lists that a later emission may replace. The
 * remaining functions decide how a found product enters the cart, which units to offer and what a
 * free text matches.
 */
#include "features/caisse/noyau/resolution_codes.h"

#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "features/caisse/noyau/panier_notifier.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"

#include <QRegularExpression>
#include <QSet>
#include <QThreadPool>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

// The table's keys and the code asked for both go through this, so " AbC1 " and "abc1" meet;
// normalizing one side only would lose codes with capitals. Product barcodes do not use it.
QString cleEmballage(const QString &code)
{
    return code.trimmed().toLower();
}

} // namespace

std::shared_ptr<const IndexEmballages::Codes> IndexEmballages::codes(const Catalogue::ConditionnementsParProduit &conditionnements)
{
    auto codes = std::make_shared<Codes>();
    for (auto liste = conditionnements.cbegin(); liste != conditionnements.cend(); ++liste) {
        for (const auto &c : *liste) {
            const QString cle = cleEmballage(c.codeBarre.value_or(QString()));
            if (!cle.isEmpty())
                (*codes)[cle].append({liste.key(), c.id});
        }
    }
    return codes;
}

// `conditionnements` is copied into the delegated call rather than moved, because the next
// argument still reads it and the order in which arguments are evaluated is not fixed. Null
// packagings give null codes, and `produitDuCode` then finds nothing.
IndexEmballages::IndexEmballages(std::shared_ptr<const Local::ListeProduits> produits,
                                 std::shared_ptr<const Catalogue::ConditionnementsParProduit> conditionnements)
    : IndexEmballages(Catalogue::IndexProduits(std::move(produits)), conditionnements,
                      conditionnements ? codes(*conditionnements) : nullptr)
{
}

IndexEmballages::IndexEmballages(Catalogue::IndexProduits produits,
                                 std::shared_ptr<const Catalogue::ConditionnementsParProduit> conditionnements,
                                 std::shared_ptr<const Codes> codes)
    : _produits(std::move(produits)), _conditionnements(std::move(conditionnements)), _codes(std::move(codes))
{
}

const Local::LocalProduit *IndexEmballages::produitDuCode(const QString &code) const
{
    const QString cle = cleEmballage(code);
    if (cle.isEmpty() || !_codes || !_conditionnements)
        return nullptr;
    const auto candidats = _codes->constFind(cle);
    if (candidats == _codes->cend())
        return nullptr;
    // The first product in the list's order that sells one of these packagings as a level. By
    // place, not address: the list's chunks lie anywhere in memory, and a write moves some.
    qsizetype premier = -1;
    for (const auto &[produitId, conditionnementId] : *candidats) {
        const qsizetype place = _produits.position(produitId);
        // Skips a product absent from the current list, and one that cannot beat the best place so
        // far, before its levels are computed. With candidates at places 7, 3 and 5 that all
        // qualify, 7 is kept, 3 replaces it and 5 is skipped.
        if (place < 0 || (premier >= 0 && premier <= place))
            continue;
        const auto liste = _conditionnements->constFind(produitId);
        if (liste == _conditionnements->cend())
            continue;
        const auto niveaux = Catalogue::niveauxDeVente(_produits.produits()[size_t(place)], *liste);
        const QString &id = conditionnementId;
        // Having the barcode is not enough: a packaging that `niveauxDeVente` leaves out cannot be
        // sold by its code. Its product does not set `premier`, so it does not hide a later one.
        if (std::any_of(niveaux.begin(), niveaux.end(), [&](const Catalogue::NiveauVente &n) { return n.id == id; }))
            premier = place;
    }
    return premier < 0 ? nullptr : &_produits.produits()[size_t(premier)];
}

namespace {

// Gathered again only when the packagings change, not with each emission of the products.
const State::Provider<std::shared_ptr<const IndexEmballages::Codes>> codesEmballagesProvider{
    [](State::Ref &ref) -> std::shared_ptr<const IndexEmballages::Codes> {
        const auto conditionnements = ref.watch(Catalogue::conditionnementsProvider);
        if (!conditionnements.hasValue())
            return nullptr;
        return IndexEmballages::codes(*conditionnements.sharedValue());
    },
    {.name = QStringLiteral("codesEmballages")}};

} // namespace

const State::Provider<IndexEmballages> indexEmballagesProvider{
    [](State::Ref &ref) {
        const auto produits = ref.watch(Catalogue::stockProvider);
        const auto conditionnements = ref.watch(Catalogue::conditionnementsProvider);
        // An empty index can therefore mean lists still loading as well as no packaging at all.
        // That is why `resolutionEnMemoire` tests the two lists itself before it relies on a miss.
        if (!produits.hasValue() || !conditionnements.hasValue())
            return IndexEmballages();
        return IndexEmballages(ref.watch(Catalogue::indexProduitsProvider), conditionnements.sharedValue(),
                               ref.watch(codesEmballagesProvider));
    },
    {.name = QStringLiteral("indexEmballages")}};

CodesProduits::CodesProduits(const Local::ListeProduits &produits)
{
    auto *ids = new QHash<QString, QString>();
    ids->reserve(qsizetype(produits.size()));
    for (const Local::LocalProduit &p : produits) {
        if (!p.codeBarre || p.codeBarre->isEmpty())
            continue;
        // The first product with a barcode stores its id; a different one blanks the entry for
        // good. With A, B and C sharing a code, it goes from A to empty at B, and C, unequal to
        // empty, clears it again. The same id met twice changes nothing.
        const auto place = ids->find(*p.codeBarre);
        if (place == ids->end())
            ids->insert(*p.codeBarre, p.id);
        else if (*place != p.id)
            place->clear();
    }
    // Freeing 100,000 entries takes the interface thread longer than a scan may wait.
    _ids = std::shared_ptr<const QHash<QString, QString>>(ids, [](const QHash<QString, QString> *h) {
        QThreadPool::globalInstance()->start([h] { delete h; });
    });
}

std::optional<QString> CodesProduits::produitDuCode(const QString &code) const
{
    if (!_ids)
        return std::nullopt;
    const auto trouve = _ids->constFind(code);
    if (trouve == _ids->cend() || trouve->isEmpty())
        return std::nullopt;
    return *trouve;
}

const State::FutureProvider<CodesProduits> codesProduitsProvider{
    [](State::Ref &ref) -> QCoro::Task<CodesProduits> {
        const auto produits = ref.watch(Catalogue::stockProvider);
        if (!produits.hasValue())
            co_return CodesProduits();
        // The lambda holds the shared list, so the list outlives the pass over it even if a newer
        // emission replaces it meanwhile.
        auto construction = Async::runInBackground([liste = produits.sharedValue()] { return CodesProduits(*liste); });
        co_return co_await std::move(construction);
    },
    {.name = QStringLiteral("codesProduits")}};

const State::StreamProvider<QSet<QString>> numerosSerieProvider{
    [](State::Ref &ref) {
        auto base = ref.watch(Local::appDatabaseProvider);
        return Auth::fluxDeLaBoutique<QSet<QString>>(ref, [&](const QString &boutique) {
            // The query may run after this callback has returned, so it takes its own copy of the
            // shop id, which is only a reference here.
            return base->suivre<QSet<QString>>({u"local_produit_unites"_s}, [boutique](Local::Requetes &r) {
                QSet<QString> numeros;
                for (const Local::LocalProduitUnite &u : r.getUnitesByBoutique(boutique))
                    numeros.insert(u.numeroSerie);
                return numeros;
            });
        });
    },
    {.name = QStringLiteral("numerosSerie")}};

void preparerResolution(State::ProviderContainer &container)
{
    container.read(codesProduitsProvider);
    container.read(numerosSerieProvider);
    container.read(indexEmballagesProvider);
}

QStringList codesCandidats(const QString &code)
{
    static const QRegularExpression douzeChiffres(u"^\\d{12}$"_s);
    static const QRegularExpression zeroEtDouze(u"^0\\d{12}$"_s);
    // The code as given stays first, since lookups stop at the first candidate that matches. The
    // patterns need 12 and 13 digits, so at most one applies: 012345678905 adds 0012345678905, and
    // the reverse. A 13-digit code starting with another digit adds nothing.
    QStringList codes{code};
    if (douzeChiffres.match(code).hasMatch())
        codes << u"0"_s + code;
    if (zeroEtDouze.match(code).hasMatch())
        codes << code.mid(1);
    codes.removeDuplicates();
    return codes;
}

namespace {

// A packaging barcode wins over a product's own, whichever candidate each matches.
const Local::LocalProduit *emballageDesCandidats(const IndexEmballages &emballages, const QStringList &candidats)
{
    for (const QString &candidat : candidats) {
        if (const Local::LocalProduit *produit = emballages.produitDuCode(candidat))
            return produit;
    }
    return nullptr;
}

// The barcodes may be those of the list before: the product counts only if the current list
// still gives it that barcode.
const Local::LocalProduit *produitDesCandidatsEnMemoire(State::ProviderContainer &container, const QString &boutiqueId,
                                                        const CodesProduits &codes, const QStringList &candidats)
{
    const Catalogue::IndexProduits &index = container.read(Catalogue::indexProduitsProvider);
    for (const QString &candidat : candidats) {
        const Local::LocalProduit *produit = index.trouver(codes.produitDuCode(candidat));
        // The table and the list can come from different emissions. If barcode 123 moved from
        // product A to B, an older table still says A, which no longer carries 123: the candidate
        // is passed over, and the callers end up asking the database.
        if (produit && produit->codeBarre == candidat && produit->boutiqueId == boutiqueId)
            return produit;
    }
    return nullptr;
}

// Takes its arguments by value because it suspends: a caller's strings could be gone when it
// resumes. It runs one query per candidate, in order, so the code as given wins over its variant.
QCoro::Task<std::optional<Local::LocalProduit>> produitDesCandidatsEnBase(std::shared_ptr<Local::AppDatabase> base,
                                                                          QString boutiqueId, QStringList candidats)
{
    for (const QString &candidat : candidats) {
        auto lecture = base->getProduitByCodeBarre(boutiqueId, candidat);
        std::optional<Local::LocalProduit> produit = co_await std::move(lecture);
        if (produit)
            co_return produit;
    }
    co_return std::nullopt;
}

} // namespace

std::optional<CodeResolu> resolutionEnMemoire(State::ProviderContainer &container, const QString &boutiqueId,
                                              const QString &code)
{
    using Nature = CodeResolu::Nature;
    const auto &boutique = container.read(Auth::currentBoutiqueIdProvider);
    // The serial numbers are those of the current shop, so a request for another shop is left to
    // the queries, which take the shop id.
    if (!boutique.hasValue() || *boutique.valueOrNull() != boutiqueId)
        return std::nullopt;
    const auto &series = container.read(numerosSerieProvider);
    const auto &codes = container.read(codesProduitsProvider);
    // The set tells neither whether a unit is sold nor which product it belongs to, so a known
    // serial number needs the query. Without this test, a code that is both a serial number and a
    // barcode would be answered as a barcode.
    if (!series.hasValue() || series.valueOrNull()->contains(code) || !codes.hasValue())
        return std::nullopt;
    // Until both lists are in, a packaging barcode could go unseen and a product's win over it.
    if (!container.read(Catalogue::stockProvider).hasValue() || !container.read(Catalogue::conditionnementsProvider).hasValue())
        return std::nullopt;
    const QStringList candidats = codesCandidats(code);
    const IndexEmballages emballages = container.read(indexEmballagesProvider);
    if (const Local::LocalProduit *produit = emballageDesCandidats(emballages, candidats))
        return CodeResolu{.nature = Nature::emballage, .produit = *produit};
    if (const Local::LocalProduit *produit = produitDesCandidatsEnMemoire(container, boutiqueId, *codes.valueOrNull(), candidats))
        return CodeResolu{.nature = Nature::produit, .produit = *produit};
    return std::nullopt;
}

// The strings are taken by value to survive the suspensions; the container is a reference and must
// outlive the task. Errors from the queries reach the caller, while a failed wait for the two
// lists is absorbed, cancellation aside.
QCoro::Task<CodeResolu> resoudreCode(State::ProviderContainer &container, QString boutiqueId, QString code)
{
    using Nature = CodeResolu::Nature;
    if (std::optional<CodeResolu> connu = resolutionEnMemoire(container, boutiqueId, code))
        co_return std::move(*connu);
    auto base = container.read(Local::appDatabaseProvider);

    auto lectureUnite = base->getUniteBySerie(boutiqueId, code);
    const std::optional<Local::LocalProduitUnite> unite = co_await std::move(lectureUnite);
    if (unite) {
        // The order of the tests settles the answer: a unit no longer for sale is reported as such
        // even if the cart also holds its number. The cart is read after the wait, so a line added
        // during the query counts.
        if (unite->statut != u"DISPONIBLE"_s)
            co_return CodeResolu{.nature = Nature::uniteVendue, .numeroSerie = unite->numeroSerie};
        const auto &panier = container.read(panierProvider);
        const bool dejaLa = std::any_of(panier.begin(), panier.end(),
                                        [&](const PanierItem &l) { return l.numeroSerie == unite->numeroSerie; });
        if (dejaLa)
            co_return CodeResolu{.nature = Nature::uniteDansLaVente, .numeroSerie = unite->numeroSerie};
        const auto index = container.read(Catalogue::indexProduitsProvider);
        if (const Local::LocalProduit *produit = index.trouver(unite->produitId))
            co_return CodeResolu{.nature = Nature::unite, .produit = *produit, .numeroSerie = unite->numeroSerie};
    }

    // The packagings first (`emballageDesCandidats`). The lists the index is made of may not be loaded yet, when no screen showed the levels (a quick sale's
    // first scan): the index keeps them alive while both are waited for, rather than finding nothing.
    const QStringList candidats = codesCandidats(code);
    static_cast<void>(container.read(indexEmballagesProvider));
    try {
        auto produits = State::awaitValue(container, Catalogue::stockProvider);
        co_await std::move(produits);
        auto conditionnements = State::awaitValue(container, Catalogue::conditionnementsProvider);
        co_await std::move(conditionnements);
    } catch (const Async::Cancelled &) {
        // Swallowed by the next handler, a cancellation would let an abandoned lookup carry on
        // with its queries.
        throw;
    } catch (...) {
        // A list that cannot be read counts as empty: the product barcodes are still looked up.
    }
    // Read again, as the index read before the waits may have been the empty one. It stays empty
    // unless both lists have a value, so skipping the second wait when the first fails loses
    // nothing.
    const IndexEmballages emballages = container.read(indexEmballagesProvider);
    if (const Local::LocalProduit *produit = emballageDesCandidats(emballages, candidats))
        co_return CodeResolu{.nature = Nature::emballage, .produit = *produit};
    // Asked even when the table in memory was ready: its miss may mean that several products share
    // the barcode, or that the table is behind the list.
    auto lecture = produitDesCandidatsEnBase(base, boutiqueId, candidats);
    std::optional<Local::LocalProduit> produit = co_await std::move(lecture);
    if (produit)
        co_return CodeResolu{.nature = Nature::produit, .produit = std::move(produit)};
    co_return CodeResolu{};
}

QCoro::Task<std::optional<Local::LocalProduit>> produitDuCodeBarre(State::ProviderContainer &container, QString boutiqueId,
                                                                  QString code)
{
    const QStringList candidats = codesCandidats(code);
    const auto &boutique = container.read(Auth::currentBoutiqueIdProvider);
    const auto &codes = container.read(codesProduitsProvider);
    // Unlike `resolutionEnMemoire`, this does not depend on the serial numbers or packagings being
    // loaded. Another shop, a table without a value, a shared barcode and a plain miss all lead to
    // the queries below.
    if (boutique.hasValue() && *boutique.valueOrNull() == boutiqueId && codes.hasValue()) {
        if (const Local::LocalProduit *produit = produitDesCandidatsEnMemoire(container, boutiqueId, *codes.valueOrNull(), candidats))
            co_return *produit;
    }
    auto lecture = produitDesCandidatsEnBase(container.read(Local::appDatabaseProvider), boutiqueId, candidats);
    co_return co_await std::move(lecture);
}

QCoro::Task<std::optional<Local::LocalProduit>> produitCreeAvecCode(State::ProviderContainer &container,
                                                                   QString boutiqueId, QString code)
{
    // Reads the database directly, since the lists in memory may not hold a product saved a moment
    // ago. Each further read happens only if needed: the product barcode, the packagings, then the
    // products, to turn the packaging's `produitId` into a product. The code is compared exactly,
    // without `codesCandidats`.
    auto base = container.read(Local::appDatabaseProvider);
    auto relecture = base->getProduitByCodeBarre(boutiqueId, code);
    std::optional<Local::LocalProduit> produit = co_await std::move(relecture);
    if (produit)
        co_return produit;
    auto lectureEmballages = base->getConditionnementsDeBoutique(boutiqueId);
    const std::vector<Local::LocalConditionnement> emballages = co_await std::move(lectureEmballages);
    const auto trouve = std::find_if(emballages.begin(), emballages.end(),
                                     [&](const Local::LocalConditionnement &c) { return c.codeBarre == code; });
    if (trouve == emballages.end())
        co_return std::nullopt;
    auto lectureProduits = base->getProduitsByBoutique(boutiqueId);
    const std::vector<Local::LocalProduit> produits = co_await std::move(lectureProduits);
    const auto p = std::find_if(produits.begin(), produits.end(),
                                [&](const Local::LocalProduit &x) { return x.id == trouve->produitId; });
    if (p == produits.end())
        co_return std::nullopt;
    co_return *p;
}

AjoutProduit ajoutDuProduit(const Local::LocalProduit &produit, const Catalogue::ConditionnementsParProduit &conditionnements)
{
    // Tested before the packagings: a product tracked by serial number is added by unit even if it
    // has levels, which are then not returned.
    if (produit.gereParSerie)
        return {.mode = AjoutProduit::Mode::parSerie};
    const auto siens = conditionnements.constFind(produit.id);
    if (siens == conditionnements.cend())
        return {};
    std::vector<Catalogue::NiveauVente> niveaux = Catalogue::niveauxDeVente(produit, *siens);
    if (niveaux.empty())
        return {};
    return {.mode = AjoutProduit::Mode::parNiveau, .niveaux = std::move(niveaux)};
}

AjoutProduit ajoutDuProduit(State::ProviderContainer &container, const Local::LocalProduit &produit)
{
    const auto &conditionnements = container.read(Catalogue::conditionnementsProvider);
    // Named and static so that both branches of the conditional are lvalues of one type: the
    // parameter then binds to the catalogue's own map, without a copy.
    static const Catalogue::ConditionnementsParProduit kAucun;
    return ajoutDuProduit(produit, conditionnements.hasValue() ? *conditionnements.valueOrNull() : kAucun);
}

QCoro::Task<UnitesAProposer> unitesAProposer(State::ProviderContainer &container, QString produitId)
{
    QSet<QString> auPanier;
    bool ligneSerie = false;
    // Any serial line raises the flag, not just this product's: with S1 of another product in the
    // cart and S2 and S3 here, both are offered and the flag is true.
    for (const auto &l : container.read(panierProvider)) {
        if (l.estSerialise()) {
            auPanier.insert(*l.numeroSerie);
            ligneSerie = true;
        }
    }
    auto base = container.read(Local::appDatabaseProvider);
    auto lecture = base->lire([produitId](Local::Requetes &r) { return r.getUnitesByProduit(produitId); });
    std::vector<Local::LocalProduitUnite> unites = co_await std::move(lecture);
    std::erase_if(unites, [&](const Local::LocalProduitUnite &u) { return auPanier.contains(u.numeroSerie); });
    co_return UnitesAProposer{.unites = std::move(unites), .ligneSerieAuPanier = ligneSerie};
}

ProduitsDuTexte produitsDuTexte(const Local::ListeProduits &produits, const QString &texte)
{
    const QString bas = texte.toLower();
    ProduitsDuTexte trouves;
    for (const auto &p : produits) {
        if (!p.nom.toLower().contains(bas) && !p.codeBarre.value_or(QString()).contains(bas))
            continue;
        // The second match ends the search and clears the pointer set by the first, so `seul` is
        // set exactly when `nombre` is 1. It points into `produits`, which must outlive its use.
        // An empty text matches every product.
        if (++trouves.nombre > 1) {
            trouves.seul = nullptr;
            break;
        }
        trouves.seul = &p;
    }
    return trouves;
}

bool ressembleACodeBarre(const QString &texte)
{
    // Anchored at both ends: 123456 passes, 12345 and A123456 do not.
    static const QRegularExpression sixChiffres(u"^\\d{6,}$"_s);
    return sixChiffres.match(texte).hasMatch();
}

} // namespace Kovalu::Caisse
