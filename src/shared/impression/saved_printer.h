#pragma once

// The printer remembered for a role (tickets or bar) between runs, and its slot in the secure
// store. The record is a JSON object {"name", "address"}; a damaged or foreign value reads as none.
//   PrinterSettingsStorage slot(store, /*bar=*/false);
//   if (const auto saved = co_await slot.load()) … saved->address …
//   co_await slot.save(SavedPrinter{u"POS-58"_s, u"windows:POS-58"_s});   // a store failure reaches the caller
#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

namespace Kovalu::Core {
class SecureStorageService;
}

namespace Kovalu::Shared::Impression {

struct SavedPrinter {
    QString name{};
    QString address{}; // "windows:" + printer name, "com:" + port; other devices' addresses too

    bool operator==(const SavedPrinter &) const = default;

    QString encode() const;
    QString texte() const; // "SavedPrinter(" + name + ", " + address + ")"
    // "name" absent gives "Imprimante"; "address" must be a non-empty text.
    static std::optional<SavedPrinter> fromJson(const QJsonObject &objet);
    // Nothing for an absent or empty text, non-JSON, a non-object or a missing address. Never throws.
    static std::optional<SavedPrinter> tryDecode(const std::optional<QString> &texte);
};

class PrinterSettingsStorage {
public:
    PrinterSettingsStorage(std::shared_ptr<Core::SecureStorageService> store, bool bar);

    bool bar() const { return _bar; }
    // Nothing when absent, unreadable or damaged.
    QCoro::Task<std::optional<SavedPrinter>> load() const;
    QCoro::Task<void> save(SavedPrinter printer) const;
    QCoro::Task<void> clear() const;

private:
    std::shared_ptr<Core::SecureStorageService> _store;
    bool _bar;
};

} // namespace Kovalu::Shared::Impression
