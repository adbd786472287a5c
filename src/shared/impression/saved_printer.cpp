/*
 * Turns the remembered printer into JSON text and back, and keeps that text in the role's slot of
 * the secure store. Reading is lenient: a store error, bad JSON or a missing address all end as no
 * printer. Writing and clearing let store errors through to the caller.
 */
#include "shared/impression/saved_printer.h"

#include "core/storage/secure_storage_service.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace Kovalu::Shared::Impression {

QString SavedPrinter::encode() const
{
    // Written by hand so that "name" comes first, as other devices write it.
    const auto texte = [](const QString &valeur) {
        // QJsonDocument takes an array or an object, not a bare string, so the text is wrapped in
        // a one-element array to get Qt's escaping and the two brackets are cut off: [\"POS-58\"]
        // becomes \"POS-58\".
        const QByteArray tableau = QJsonDocument(QJsonArray{valeur}).toJson(QJsonDocument::Compact);
        return QString::fromUtf8(tableau.mid(1, tableau.size() - 2));
    };
    return QStringLiteral("{\"name\":") + texte(name) + QStringLiteral(",\"address\":") + texte(address) + u'}';
}

QString SavedPrinter::texte() const
{
    return QStringLiteral("SavedPrinter(") + name + QStringLiteral(", ") + address + u')';
}

std::optional<SavedPrinter> SavedPrinter::fromJson(const QJsonObject &objet)
{
    const QJsonValue adresse = objet.value(QStringLiteral("address"));
    // The address is what makes a record usable, so a number, null or empty text there rejects the
    // whole record, while a bad name only falls back.
    if (!adresse.isString() || adresse.toString().isEmpty())
        return std::nullopt;
    const QJsonValue nom = objet.value(QStringLiteral("name"));
    return SavedPrinter{.name = nom.isString() ? nom.toString() : QStringLiteral("Imprimante"), .address = adresse.toString()};
}

std::optional<SavedPrinter> SavedPrinter::tryDecode(const std::optional<QString> &texte)
{
    if (!texte || texte->isEmpty())
        return std::nullopt;
    QJsonParseError erreur{};
    const QJsonDocument document = QJsonDocument::fromJson(texte->toUtf8(), &erreur);
    // Valid JSON that is an array is refused too.
    if (erreur.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return fromJson(document.object());
}

PrinterSettingsStorage::PrinterSettingsStorage(std::shared_ptr<Core::SecureStorageService> store, bool bar)
    : _store(std::move(store)), _bar(bar)
{
}

QCoro::Task<std::optional<SavedPrinter>> PrinterSettingsStorage::load() const
{
    std::optional<QString> texte;
    try {
        texte = co_await _store->getImprimante(_bar);
    } catch (const std::exception &) {
        // A damaged store must not stop the till: the printer is then chosen again.
        co_return std::nullopt;
    }
    co_return SavedPrinter::tryDecode(texte);
}

QCoro::Task<void> PrinterSettingsStorage::save(SavedPrinter printer) const
{
    co_await _store->saveImprimante(_bar, printer.encode());
}

QCoro::Task<void> PrinterSettingsStorage::clear() const
{
    co_await _store->effacerImprimante(_bar);
}

} // namespace Kovalu::Shared::Impression
