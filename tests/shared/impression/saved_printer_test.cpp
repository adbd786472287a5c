/*
 * Checks the text form of a saved printer and how it is stored. The first test works on strings
 * alone: decoding, encoding and the round trip between them. The second puts both roles over one
 * fake store and saves through the real settings storage. It then looks at the loaded values and
 * at the raw entries before making the store fail.
 */
#include "shared/impression/saved_printer.h"

#include "core/storage/secure_storage_service.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Shared::Impression;
using namespace Qt::StringLiterals;
using Kovalu::Testing::await;

TEST(SavedPrinterTest, LectureDuTexteEnregistre)
{
    struct Cas {
        std::optional<QString> texte;
        std::optional<SavedPrinter> attendu;
    };
    // Key order is free and a missing name falls back to "Imprimante", but the address must be a
    // non-empty string: "", a missing key and the number 12 all give no printer, as does an array
    // around a valid object.
    const QList<Cas> cas{
        {uR"({"name":"POS-58","address":"windows:POS-58"})"_s, SavedPrinter{u"POS-58"_s, u"windows:POS-58"_s}},
        {uR"({"address":"windows:Caisse","name":"Caisse"})"_s, SavedPrinter{u"Caisse"_s, u"windows:Caisse"_s}},
        {uR"({"address":"com:COM4"})"_s, SavedPrinter{u"Imprimante"_s, u"com:COM4"_s}},
        {uR"({"name":"POS","address":""})"_s, std::nullopt},
        {uR"({"name":"POS"})"_s, std::nullopt},
        {uR"({"name":"POS","address":12})"_s, std::nullopt},
        {uR"([{"name":"POS","address":"com:COM4"}])"_s, std::nullopt},
        {u"imprimante"_s, std::nullopt},
        {u""_s, std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.texte.value_or(u"(absent)"_s).toStdString());
        EXPECT_EQ(SavedPrinter::tryDecode(c.texte), c.attendu);
    }
    const SavedPrinter p{u"Caisse « 1 » \"bar\""_s, u"windows:Caisse"_s};
    // The quotes in the name must be escaped on the way out, or the text would no longer parse.
    EXPECT_EQ(SavedPrinter::tryDecode(p.encode()), p);
    EXPECT_EQ((SavedPrinter{u"POS-58"_s, u"windows:POS-58"_s}).encode(), uR"({"name":"POS-58","address":"windows:POS-58"})"_s);
    EXPECT_EQ(p.texte(), u"SavedPrinter(Caisse « 1 » \"bar\", windows:Caisse)"_s);
}

TEST(SavedPrinterTest, LesDeuxEmplacementsDuMagasin)
{
    auto magasin = std::make_shared<Testing::FakeSecureStorage>();
    auto service = std::make_shared<Core::SecureStorageService>(magasin);
    const PrinterSettingsStorage tickets(service, false);
    const PrinterSettingsStorage bar(service, true);

    const SavedPrinter pos{u"POS-58"_s, u"windows:POS-58"_s};
    const SavedPrinter boissons{u"Bar"_s, u"com:COM6"_s};
    await(tickets.save(pos));
    await(bar.save(boissons));
    // Read under the raw key: a load alone would still pass if the key changed, while printers
    // already saved would be lost.
    EXPECT_EQ(magasin->values.value(u"kovalu_imprimante_bt"_s), pos.encode());
    EXPECT_EQ(await(tickets.load()), pos);
    EXPECT_EQ(await(bar.load()), boissons);

    await(bar.clear());
    EXPECT_FALSE(magasin->values.contains(u"kovalu_imprimante_bar"_s));
    EXPECT_EQ(await(tickets.load()), pos);

    // A store that cannot be read gives no printer for either role, and no failure.
    magasin->failReads = true;
    EXPECT_EQ(await(tickets.load()), std::nullopt);
    EXPECT_EQ(await(bar.load()), std::nullopt);
    // A write that fails reaches the caller.
    magasin->failWrites = true;
    EXPECT_ANY_THROW(await(tickets.save(pos)));
}
