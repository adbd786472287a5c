#pragma once

// A count or a transfer that names products the server does not know (deleted elsewhere, or
// created here and not yet synchronised). Not an AppException: the stock screens catch it to
// name the products of their own list.
//   catch (const ProduitsInconnusException &e) { toast(e.messagePour(nomsDeMaListe)); }
#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <exception>

namespace Kovalu::Remote {

class ProduitsInconnusException : public std::exception {
public:
    static constexpr auto kCode = "PRODUITS_INCONNUS";

    // In the order reported, without repeats.
    explicit ProduitsInconnusException(QStringList produits);

    const QStringList &produits() const { return _produits; }
    // « Savon » n'existe pas (ou plus) sur le serveur : synchronisez, puis retirez ce produit et réessayez.
    QString messagePour(const QHash<QString, QString> &noms) const;
    const char *what() const noexcept override { return _what.constData(); }

    // The unknown products of an error body {"detail": {"code": "PRODUITS_INCONNUS",
    // "produits_inconnus": [...]}}, each turned into text; none for any other body.
    static QStringList depuisCorps(const QJsonValue &corps);

private:
    QStringList _produits;
    QByteArray _what;
};

// Runs a count submission or a transfer creation: a refusal naming unknown products throws
// ProduitsInconnusException, any other HTTP failure its mapped AppException; reading errors of
// the answer pass unchanged.
QCoro::Task<QJsonValue> avecProduitsInconnus(QCoro::Task<QJsonValue> envoi);

} // namespace Kovalu::Remote
