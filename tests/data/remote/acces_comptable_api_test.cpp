// The accountant accesses as read from the server.
#include "core/json/json_format_error.h"
#include "data/remote/acces_comptable_api.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Remote;

// Feeds the accountant access reader JSON objects that differ only in "actif": a boolean is taken
// as it is, a missing or null value reads as active, and a value of another type throws.
TEST(AccesComptableLecture, OnlyABooleanSaysWhetherAnAccessIsActive)
{
    const QJsonObject base{{"id", "a1"}, {"libelle", "Cabinet Yao"}, {"code_fin", "9A2F"}};
    const struct {
        QJsonValue actif;
        bool attendu;
    } lus[] = {{true, true}, {false, false}, {QJsonValue::Undefined, true}, {QJsonValue::Null, true}};
    for (const auto &l : lus) {
        QJsonObject objet = base;
        // The undefined row tests an absent key, so nothing is inserted for it.
        if (!l.actif.isUndefined())
            objet.insert("actif", l.actif);
        EXPECT_EQ(AccesComptable::fromJson(objet).actif, l.attendu) << l.actif.toVariant().toString().toStdString();
    }
    // Even 0, 1 and "false" are refused rather than converted to a boolean.
    for (const QJsonValue &illisible : {QJsonValue("false"), QJsonValue(0), QJsonValue("abc"), QJsonValue(1),
                                        QJsonValue(QJsonObject{})}) {
        QJsonObject objet = base;
        objet.insert("actif", illisible);
        EXPECT_THROW(AccesComptable::fromJson(objet), Json::JsonFormatError) << illisible.toVariant().toString().toStdString();
    }
}
