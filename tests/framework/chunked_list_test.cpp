// A chunked list built after another shares the chunks its builder kept whole and holds copies of
// the others; the list before keeps its records wherever they are held.
#include "framework/sql/chunked_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <set>

using namespace Kovalu;

namespace {

using Liste = Sql::ChunkedList<int>;
constexpr size_t N = Liste::kChunkSize;
static_assert(std::random_access_iterator<Liste::const_iterator>);

// 0, 1, 2... in chunks of N.
Liste nombres(size_t combien)
{
    std::vector<int> v(combien);
    std::iota(v.begin(), v.end(), 0);
    return Liste(std::move(v));
}

std::vector<int> enVecteur(const Liste &liste)
{
    return {liste.begin(), liste.end()};
}

// The chunks of `avant` that `apres` holds, by their place in `avant`.
std::set<size_t> partages(const Liste &avant, const Liste &apres)
{
    std::set<size_t> places;
    for (size_t i = 0; i < avant.chunkCount(); ++i)
        for (size_t j = 0; j < apres.chunkCount(); ++j)
            if (avant.chunk(i) == apres.chunk(j))
                places.insert(i);
    return places;
}

TEST(ChunkedList, TheNextListSharesTheChunksNoChangeReached)
{
    // Four whole chunks and one of half.
    const Liste avant = nombres(4 * N + N / 2);
    ASSERT_EQ(avant.chunkCount(), 5u);
    const int dernier = int(avant.size()) - 1;
    struct Cas {
        const char *nom;
        // Builds the next list: -1 for a record of its own, else the place of a record kept.
        std::function<std::vector<int>()> suite;
        std::set<size_t> partages;
    };
    const auto sauf = [&](std::function<void(std::vector<int> &)> changer) {
        return [=] {
            std::vector<int> v(avant.size());
            std::iota(v.begin(), v.end(), 0);
            changer(v);
            return v;
        };
    };
    const Cas cas[] = {
        {"nothing changed", sauf([](auto &) {}), {0, 1, 2, 3, 4}},
        {"one record changed inside chunk 1", sauf([](auto &v) { v[N + 5] = -1; }), {0, 2, 3, 4}},
        {"one inserted inside chunk 2", sauf([](auto &v) { v.insert(v.begin() + 2 * N + 7, -1); }), {0, 1, 3, 4}},
        {"one deleted inside chunk 0", sauf([](auto &v) { v.erase(v.begin() + 3); }), {1, 2, 3, 4}},
        {"the first and the last changed", sauf([&](auto &v) { v.front() = v[size_t(dernier)] = -1; }), {1, 2, 3}},
        {"a record moved from chunk 0 to chunk 3", sauf([](auto &v) {
             v.erase(v.begin() + 4);
             v.insert(v.begin() + 3 * N, 4);
         }), {1, 2, 4}},
        // A lone record between two whole chunks joins the next one rather than making a chunk.
        {"one inserted between chunks 0 and 1", sauf([](auto &v) { v.insert(v.begin() + N, -1); }), {0, 2, 3, 4}},
        {"every record changed", sauf([](auto &v) { std::fill(v.begin(), v.end(), -1); }), {}},
    };
    for (const Cas &c : cas) {
        const std::vector<int> suite = c.suite();
        Liste::Builder builder(avant);
        std::vector<int> attendu;
        for (int source : suite) {
            if (source < 0)
                builder.append(-7);
            else
                builder.keep(size_t(source));
            attendu.push_back(source < 0 ? -7 : source);
        }
        const Liste apres = std::move(builder).build();
        EXPECT_EQ(enVecteur(apres), attendu) << c.nom;
        EXPECT_EQ(partages(avant, apres), c.partages) << c.nom;
        EXPECT_EQ(enVecteur(avant), enVecteur(nombres(4 * N + N / 2))) << c.nom << ": the list before is as it was";
        // No chunk far smaller than the others is made beside shared ones.
        for (size_t j = 0; j + 1 < apres.chunkCount(); ++j)
            EXPECT_GE(apres.chunk(j)->size(), N / 4) << c.nom << ", chunk " << j;
    }
}

TEST(ChunkedList, AKeptListKeepsItsRecordsInPlaceWhileTheNextReplacesIt)
{
    Liste avant = nombres(3 * N);
    const int *change = &avant[N + 1];
    const int *partage = &avant[2 * N + 1];
    Liste::Builder builder(avant);
    for (size_t i = 0; i < avant.size(); ++i) {
        if (i == N + 1)
            builder.append(-1);
        else
            builder.keep(i);
    }
    Liste apres = std::move(builder).build();
    EXPECT_EQ(&avant[N + 1], change);
    EXPECT_EQ(*change, int(N + 1));
    EXPECT_EQ(apres[N + 1], -1);
    EXPECT_EQ(&apres[2 * N + 1], partage) << "an untouched record is the very same";
    // The list before gone, the records it shared live on in the next one.
    avant = Liste();
    EXPECT_EQ(*partage, int(2 * N + 1));
    // An iterator outlives a move of the list that holds it.
    const auto debut = apres.begin();
    const Liste deplacee = std::move(apres);
    EXPECT_EQ(debut[2 * N + 1], int(2 * N + 1));
    EXPECT_EQ(std::distance(debut, deplacee.end()), std::ptrdiff_t(3 * N));
}

TEST(ChunkedList, ReadsAcrossChunksOfAnySize)
{
    // An insertion inside chunk 1 and a deletion inside chunk 3: chunks of N, N + 1, N, N - 1.
    const Liste base = nombres(4 * N);
    Liste::Builder builder(base);
    std::vector<int> attendu;
    for (size_t i = 0; i < base.size(); ++i) {
        if (i == N + 3) {
            builder.append(int(i));
            attendu.push_back(int(i));
        }
        if (i == 3 * N + 3)
            continue;
        builder.keep(i);
        attendu.push_back(int(i));
    }
    const Liste liste = std::move(builder).build();
    ASSERT_EQ(enVecteur(liste), attendu);
    std::vector<size_t> tailles;
    for (size_t c = 0; c < liste.chunkCount(); ++c)
        tailles.push_back(liste.chunk(c)->size());
    ASSERT_EQ(tailles, (std::vector<size_t>{N, N + 1, N, N - 1}));
    for (size_t i = 0; i < attendu.size(); ++i)
        ASSERT_EQ(liste[i], attendu[i]) << i;
    EXPECT_EQ(liste.front(), 0);
    EXPECT_EQ(liste.back(), int(4 * N - 1));
    EXPECT_EQ(liste.end() - liste.begin(), std::ptrdiff_t(attendu.size()));
    EXPECT_EQ(*std::prev(liste.end()), int(4 * N - 1));
    EXPECT_EQ(*(liste.begin() + std::ptrdiff_t(2 * N)), attendu[2 * N]);
    EXPECT_EQ(*(liste.end() - std::ptrdiff_t(N)), attendu[attendu.size() - N]);
    EXPECT_EQ(std::vector<int>(std::make_reverse_iterator(liste.end()), std::make_reverse_iterator(liste.begin())),
              std::vector<int>(attendu.rbegin(), attendu.rend()));
    // Sorted: a binary search jumps between chunks.
    for (int cherche : {0, int(N + 3), int(2 * N), int(3 * N + 3), int(4 * N - 1), int(4 * N)}) {
        const auto trouve = std::lower_bound(liste.begin(), liste.end(), cherche);
        EXPECT_EQ(trouve - liste.begin(), std::lower_bound(attendu.begin(), attendu.end(), cherche) - attendu.begin()) << cherche;
    }
}

TEST(ChunkedList, AnEmptyListAndAListOfOneChunk)
{
    // A short tail joins the chunk before it, when it is its own.
    EXPECT_EQ(nombres(2 * N + 10).chunkCount(), 2u);
    EXPECT_EQ(nombres(2 * N + N / 4).chunkCount(), 3u);

    const Liste vide;
    EXPECT_TRUE(vide.empty());
    EXPECT_EQ(vide.size(), 0u);
    EXPECT_EQ(vide.begin(), vide.end());
    EXPECT_EQ(vide.chunkCount(), 0u);
    EXPECT_EQ(vide, Liste(std::vector<int>{}));
    EXPECT_TRUE(Liste::Builder(vide).build().empty());

    const Liste une = nombres(N);
    ASSERT_EQ(une.chunkCount(), 1u);
    // Nothing kept: empty, whatever came before.
    EXPECT_TRUE(Liste::Builder(une).build().empty());
    Liste::Builder toutes(une);
    for (size_t i = 0; i < N; ++i)
        toutes.keep(i);
    const Liste memes = std::move(toutes).build();
    EXPECT_EQ(memes.chunkCount(), 1u);
    EXPECT_EQ(memes.chunk(0), une.chunk(0));
    EXPECT_EQ(memes, une);
    Liste::Builder uneChangee(une);
    for (size_t i = 0; i < N; ++i) {
        if (i == N - 1)
            uneChangee.append(-1);
        else
            uneChangee.keep(i);
    }
    const Liste changee = std::move(uneChangee).build();
    EXPECT_EQ(changee.chunkCount(), 1u);
    EXPECT_NE(changee.chunk(0), une.chunk(0));
    EXPECT_EQ(changee.back(), -1);
    EXPECT_NE(changee, une);
    EXPECT_EQ(enVecteur(une), enVecteur(nombres(N)));
}

} // namespace
