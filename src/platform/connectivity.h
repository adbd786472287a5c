#pragma once

// The kinds of network connection the machine has, and when they change. The list holds
// `aucune` alone when there is no network; being online is derived from it.
//   auto connectivite = ref.read(Core::connectivityProvider);
//   if (connectivite->connexions().contains(TypeConnexion::aucune)) ... offline ...
//   connect(connectivite.get(), &Connectivity::connexionsChanged, this, [](auto liste) { ... });
#include <QList>
#include <QNetworkInformation>
#include <QObject>

namespace Kovalu::Platform {

enum class TypeConnexion { aucune, wifi, ethernet, mobile, autre };

class Connectivity : public QObject {
    Q_OBJECT
public:
    explicit Connectivity(QObject *parent = nullptr);

    virtual QList<TypeConnexion> connexions() const = 0;
    // Unless the list says `aucune`.
    bool isOnline() const;

signals:
    // Every new list, even one equal to the previous (callers drop repeats if they must).
    void connexionsChanged(QList<TypeConnexion> connexions);
    // Only when being online changes.
    void onlineChanged(bool online);

protected:
    // For implementations, once connexions() gives its new list: emits both signals as above.
    void annoncer(bool etaitEnLigne);
};

// Follows QNetworkInformation: the transport medium while reachable, `aucune` when disconnected.
// Without a backend the machine counts as connected by an unknown kind (`autre`), so that work is
// attempted and fails softly rather than never being tried.
class SystemConnectivity final : public Connectivity {
    Q_OBJECT
public:
    explicit SystemConnectivity(QObject *parent = nullptr);
    QList<TypeConnexion> connexions() const override { return _connexions; }

    // The list for what QNetworkInformation reports (nothing: no backend).
    static QList<TypeConnexion> depuis(const QNetworkInformation *information);
    static QList<TypeConnexion> depuis(QNetworkInformation::Reachability reachability,
                                       QNetworkInformation::TransportMedium medium);

private:
    void relire();

    QList<TypeConnexion> _connexions;
};

} // namespace Kovalu::Platform
