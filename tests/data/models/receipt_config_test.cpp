// The receipt settings record in its local JSON form, as the legacy store slot kept it.
#include "data/models/receipt_config.h"

#include "core/json/json_format_error.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using Kovalu::Models::ReceiptConfig;

TEST(ReceiptConfigTest, LesClesAbsentesOuNullesPrennentLeurValeurParDefaut)
{
    // An explicit null must act like an absent key: afficherLogo comes back true, its default, and
    // not false.
    const auto lu = ReceiptConfig::fromJson(QJsonObject{{"nomBoutique", QJsonValue::Null}, {"afficherLogo", QJsonValue::Null}});
    EXPECT_EQ(lu, ReceiptConfig{});
    EXPECT_EQ(lu.piedMessage, "Merci pour votre achat !");
    EXPECT_TRUE(lu.afficherLogo);
    EXPECT_TRUE(lu.afficherVendeur);
    EXPECT_FALSE(lu.couleurPrincipale);
    EXPECT_EQ(lu.nomBoutique, "");
}

TEST(ReceiptConfigTest, UneValeurDUnAutreGenreEstRefusee)
{
    // Nothing is converted here: "oui" is refused for a flag, although product flags accept that
    // word, and a colour must be text, not a number.
    for (const auto &[cle, valeur] : std::vector<std::pair<QString, QJsonValue>>{
             {"nomBoutique", 12}, {"piedMessage", true}, {"afficherVendeur", "oui"}, {"couleurPrincipale", 0x1B6B2F}}) {
        SCOPED_TRACE(cle.toStdString());
        EXPECT_THROW(ReceiptConfig::fromJson(QJsonObject{{cle, valeur}}), Kovalu::Json::JsonFormatError);
    }
}

TEST(ReceiptConfigTest, ToJsonEcritLesNeufClesEtRelitLeMemeRecord)
{
    // The empty footer is deliberate data: it has to survive the round trip as empty instead of
    // turning back into the default message. The header's line break tests escaping in the JSON
    // text.
    const ReceiptConfig reglages{.nomBoutique = "Chez Awa", .entete = "RCCM 123\nNCC 456", .piedMessage = "",
                                 .afficherLogo = false, .couleurSecondaire = "#B45309"};
    const QJsonObject json = reglages.toJson();
    // Unset colours are written as null, so the count stays at nine whatever is filled in.
    EXPECT_EQ(json.size(), 9);
    EXPECT_TRUE(json.value("couleurPrincipale").isNull());
    EXPECT_EQ(json.value("couleurSecondaire").toString(), "#B45309");
    EXPECT_EQ(ReceiptConfig::fromJson(json), reglages);
    EXPECT_EQ(ReceiptConfig::tryDecode(QString::fromUtf8(QJsonDocument(json).toJson())), reglages);
}

TEST(ReceiptConfigTest, TryDecodeNeDonneRienPourUnTexteInutilisable)
{
    // "[1,2]" and "\"texte\"" are valid JSON but not objects. The last row is an object with a
    // wrongly typed field, where tryDecode() gives nothing instead of letting the format error
    // out.
    for (const std::optional<QString> &texte : std::vector<std::optional<QString>>{
             std::nullopt, QString(), QStringLiteral("pas du json"), QStringLiteral("[1,2]"), QStringLiteral("\"texte\""),
             QStringLiteral("{\"adresse\": 5}")}) {
        SCOPED_TRACE(texte.value_or(QStringLiteral("<absent>")).toStdString());
        EXPECT_FALSE(ReceiptConfig::tryDecode(texte));
    }
    // An empty object is usable, unlike an empty text: it yields the default settings.
    EXPECT_EQ(ReceiptConfig::tryDecode(QStringLiteral("{}")), ReceiptConfig{});
}

TEST(ReceiptConfigTest, CopyWithDistingueLOmissionDeLEffacement)
{
    const ReceiptConfig base{.nomBoutique = "Chez Awa", .couleurPrincipale = "#1B6B2F", .couleurSecondaire = "#B45309"};
    // A bare std::nullopt means the argument was omitted, so both colours are kept.
    const auto garde = base.copyWith(std::nullopt, std::nullopt);
    EXPECT_EQ(garde, base);
    // An empty std::optional<QString> is a value in its own right and clears the colour. Replacing
    // it with std::nullopt would compile but keep the old one.
    const auto efface = base.copyWith(std::optional<QString>(), std::nullopt);
    EXPECT_FALSE(efface.couleurPrincipale);
    EXPECT_EQ(efface.couleurSecondaire, "#B45309");
    EXPECT_EQ(efface.nomBoutique, "Chez Awa");
    const auto change = base.copyWith(std::nullopt, std::optional<QString>(QStringLiteral("#FFFF00")));
    EXPECT_EQ(change.couleurPrincipale, "#1B6B2F");
    EXPECT_EQ(change.couleurSecondaire, "#FFFF00");
    EXPECT_NE(qHash(base), qHash(efface));
}
