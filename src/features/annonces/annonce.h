#pragma once

// One announcement of the maker's server, and which ones this device still shows.
//   auto annonces = annoncesAAfficher(lues, fermees);
//   fermees = fermeturesAMemoriser(fermees, annonce.id);   // what "kovalu_annonces_fermees" keeps
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace Kovalu::Annonces {

struct Annonce {
    QString id = {};
    QString titre = {};
    QString message = {};
    bool alerte = false;              // "niveau" is "ALERTE"
    std::optional<QString> lien = {}; // set only when not blank, kept untrimmed

    // Nothing when "id" is missing or not a text.
    static std::optional<Annonce> fromJson(const QJsonObject &json);
    bool operator==(const Annonce &) const = default;
};

inline constexpr qsizetype kMaxFermees = 50;

QList<Annonce> annoncesAAfficher(const QList<Annonce> &annonces, const QSet<QString> &fermees);

// `fermees` with `id` added last (once), keeping only the last 50.
QStringList fermeturesAMemoriser(QStringList fermees, const QString &id);

} // namespace Kovalu::Annonces
