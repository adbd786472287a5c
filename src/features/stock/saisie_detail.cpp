/*
 * Keeps what is typed in the retail block as text and parses it only when a figure is asked for,
 * so an unfinished entry stays on screen as it was typed. Stored packagings carry absolute factors
 * while the form shows counts relative to the level above: `charger` divides to get the counts,
 * `facteurs` multiplies them back, and `emballages` and `resume` build on that result. The order
 * of `_niveaux` carries meaning, its last entry being the single unit whenever it is not empty.
 */
#include "features/stock/saisie_detail.h"

#include "core/utils/accords.h"
#include "core/uuid.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

void TexteSaisi::setText(const QString &texte)
{
    // An unchanged text emits nothing, which ends the echo when a field and this object set each
    // other.
    if (texte == _texte)
        return;
    _texte = texte;
    emit changed(_texte);
}

namespace {

QString ecrireMontant(double montant)
{
    // The bound keeps the cast within `qint64` and the whole number exact. Infinity and NaN fail
    // the test and take the general format; 3500 gives "3500" and 12.5 gives "12.5".
    if (montant == std::floor(montant) && std::abs(montant) < 1e15)
        return QString::number(qint64(montant));
    return QString::number(montant, 'g', 15);
}

// The single unit's price when loading: only 0 is left empty.
QString montantUnite(double montant) { return montant == 0 ? QString() : ecrireMontant(montant); }

// None for an empty text, a decimal such as "12.5" or a figure too large for `qint64`.
std::optional<qint64> lireEntier(const QString &texte)
{
    bool ok = false;
    const qint64 valeur = texte.trimmed().toLongLong(&ok);
    return ok ? std::optional(valeur) : std::nullopt;
}

QString cle(const QString &nom) { return nom.trimmed().toLower(); }

} // namespace

QString montantSaisi(std::optional<double> montant)
{
    // Written as a negated comparison so that NaN is left empty too.
    if (!montant || !(*montant > 0))
        return {};
    return ecrireMontant(*montant);
}

std::optional<double> lireNombre(const QString &texte)
{
    bool ok = false;
    const double valeur = texte.trimmed().toDouble(&ok);
    return ok && std::isfinite(valeur) ? std::optional(valeur) : std::nullopt;
}

SaisieTarifs::SaisieTarifs(std::optional<double> prixGrossiste, std::optional<double> prixRevendeur)
    : grossiste(std::make_unique<TexteSaisi>(montantSaisi(prixGrossiste))),
      revendeur(std::make_unique<TexteSaisi>(montantSaisi(prixRevendeur)))
{
}

double SaisieTarifs::prixGrossiste() const { return lireNombre(grossiste->text()).value_or(0); }
double SaisieTarifs::prixRevendeur() const { return lireNombre(revendeur->text()).value_or(0); }

void SaisieTarifs::remplir(std::optional<double> prixGrossiste, std::optional<double> prixRevendeur)
{
    grossiste->setText(montantSaisi(prixGrossiste));
    revendeur->setText(montantSaisi(prixRevendeur));
}

void SaisieTarifs::vider()
{
    grossiste->setText({});
    revendeur->setText({});
}

// `valeurs` is owned by this constructor: `id` and `codeBarre` are moved out, and the later
// initialisers read only its other fields.
NiveauSaisi::NiveauSaisi(const QString &nomNiveau, ValeursNiveau valeurs)
    : id(std::move(valeurs.id)), codeBarre(std::move(valeurs.codeBarre)), nom(std::make_unique<TexteSaisi>(nomNiveau)),
      contenu(std::make_unique<TexteSaisi>(valeurs.contenu)), prix(std::make_unique<TexteSaisi>(valeurs.prix)),
      tarifs(valeurs.grossiste, valeurs.revendeur)
{
}

SaisieDetail::SaisieDetail() : _nomHaut(std::make_unique<TexteSaisi>(u"Carton"_s))
{
    connect(_nomHaut.get(), &TexteSaisi::changed, this, &SaisieDetail::changed);
}

// Forwards name, count and price. Tier prices are not connected, so typing one does not emit
// `SaisieDetail::changed`. Qt drops the connections when the level's texts are destroyed.
void SaisieDetail::ecouter(NiveauSaisi &niveau)
{
    for (TexteSaisi *texte : {niveau.nom.get(), niveau.contenu.get(), niveau.prix.get()})
        connect(texte, &TexteSaisi::changed, this, &SaisieDetail::changed);
}

void SaisieDetail::allumer(bool actif)
{
    _actif = actif;
    // Only the first switch-on creates the single unit. Switching off keeps the levels, so
    // switching on again brings back what was typed.
    if (actif && _niveaux.empty()) {
        _niveaux.push_back(std::make_unique<NiveauSaisi>(u"pièce"_s));
        ecouter(*_niveaux.back());
    }
    emit changed();
}

void SaisieDetail::ajouterNiveau()
{
    auto niveau = std::make_unique<NiveauSaisi>(QString());
    ecouter(*niveau);
    // Inserted just before the last entry, because the single unit must stay last. The new level
    // has an empty count, so `facteurs` gives none until it is filled in.
    const auto position = _niveaux.empty() ? _niveaux.end() : _niveaux.end() - 1;
    _niveaux.insert(position, std::move(niveau));
    emit changed();
}

// The count typed on the removed level goes with it. With 12 paquets of 10 pièces, removing the
// paquet leaves a carton of 10, not 120.
void SaisieDetail::retirerNiveau(int index)
{
    // The single unit cannot be removed. The size is converted to `int` before the subtraction, so
    // an empty list gives -1 instead of wrapping around.
    if (index < 0 || index >= int(_niveaux.size()) - 1)
        return;
    _niveaux.erase(_niveaux.begin() + index);
    emit changed();
}

void SaisieDetail::choisirStockEnHaut(bool enHaut)
{
    _stockEnHaut = enHaut;
    emit changed();
}

std::optional<Local::LocalConditionnement>
SaisieDetail::charger(const Local::LocalProduit &produit, std::span<const Local::LocalConditionnement> conditionnements)
{
    if (!produit.unite || conditionnements.empty())
        return std::nullopt;
    std::vector<Local::LocalConditionnement> tries(conditionnements.begin(), conditionnements.end());
    // The steps below need the largest packaging first. Equal factors keep the order they were
    // given in.
    std::stable_sort(tries.begin(), tries.end(), [](const auto &a, const auto &b) { return a.facteur > b.facteur; });
    _actif = true;
    _dejaAuDetail = true;
    const Local::LocalConditionnement &haut = tries.front();
    // Without the block, `changed` would go out while the new top name still stood over the old
    // levels.
    _nomHaut->blockSignals(true);
    _nomHaut->setText(haut.nom);
    _nomHaut->blockSignals(false);
    _idHaut = haut.id;
    _niveaux.clear();
    qint64 au_dessus = haut.facteur;
    for (std::size_t i = 1; i < tries.size(); ++i) {
        const Local::LocalConditionnement &p = tries[i];
        // Turns absolute factors into a count per level above: a carton of 120 over a paquet of 10
        // gives 12. A factor of 0 or below gives "0", which `facteurs` refuses.
        const qint64 contenu = p.facteur > 0 ? std::llround(double(au_dessus) / double(p.facteur)) : 0;
        _niveaux.push_back(std::make_unique<NiveauSaisi>(
            p.nom, ValeursNiveau{.id = p.id,
                                        .codeBarre = p.codeBarre,
                                        .contenu = QString::number(contenu),
                                        .prix = montantUnite(p.prixVente),
                                        .grossiste = p.prixGrossiste,
                                        .revendeur = p.prixRevendeur}));
        ecouter(*_niveaux.back());
        au_dessus = p.facteur;
    }
    // The single unit comes from the product, not from a packaging, so it has no identifier. Its
    // count is the smallest packaging's factor: 10 in the example above.
    _niveaux.push_back(std::make_unique<NiveauSaisi>(
        *produit.unite, ValeursNiveau{.contenu = QString::number(au_dessus),
                                             .prix = montantUnite(produit.prixVenteSuggere),
                                             .grossiste = produit.prixGrossiste,
                                             .revendeur = produit.prixRevendeur}));
    ecouter(*_niveaux.back());
    return haut;
}

std::vector<Models::ConditionnementModel> SaisieDetail::emballages(const std::optional<QString> &codeBarre,
                                                                   const SaisieTarifs &tarifsHaut, double prixHaut,
                                                                   Core::UuidSource &uuids) const
{
    const std::optional<std::vector<qint64>> f = facteurs();
    if (!f)
        return {};
    std::vector<Models::ConditionnementModel> resultat;
    Models::ConditionnementModel haut;
    // Reusing the loaded identifier keeps this an edit of the same packaging. A new one is drawn
    // on each call and not remembered, so two calls give a new packaging two different
    // identifiers.
    haut.id = _idHaut ? *_idHaut : uuids.next();
    haut.nom = _nomHaut->text().trimmed();
    haut.facteur = int((*f)[0]);
    haut.prixVente = prixHaut;
    haut.prixGrossiste = tarifsHaut.prixGrossiste();
    haut.prixRevendeur = tarifsHaut.prixRevendeur();
    haut.codeBarre = codeBarre;
    resultat.push_back(std::move(haut));
    // Stops before the single unit. Index 0 of the factors is the top packaging, so level `i`
    // reads entry `i + 1`.
    for (std::size_t i = 0; i + 1 < _niveaux.size(); ++i) {
        const NiveauSaisi &niveau = *_niveaux[i];
        Models::ConditionnementModel c;
        c.id = niveau.id ? *niveau.id : uuids.next();
        c.nom = niveau.nom->text().trimmed();
        c.facteur = int((*f)[i + 1]);
        // An empty or unreadable price is stored as 0.
        c.prixVente = lireNombre(niveau.prix->text()).value_or(0);
        c.prixGrossiste = niveau.tarifs.prixGrossiste();
        c.prixRevendeur = niveau.tarifs.prixRevendeur();
        c.codeBarre = niveau.codeBarre;
        resultat.push_back(std::move(c));
    }
    return resultat;
}

std::optional<std::vector<qint64>> SaisieDetail::facteurs() const
{
    if (_niveaux.empty())
        return std::nullopt;
    // One entry more than there are levels, for the top. Filled from the bottom up: counts 12 and
    // 10 give 1, then 10 × 1 = 10, then 12 × 10 = 120, so {120, 10, 1}.
    std::vector<qint64> resultat(_niveaux.size() + 1, 1);
    for (int k = int(_niveaux.size()) - 1; k >= 0; --k) {
        const std::optional<qint64> compte = lireEntier(_niveaux[std::size_t(k)]->contenu->text());
        // With a count of 1, a level would be the same size as the one above it.
        if (!compte || *compte < 2)
            return std::nullopt;
        resultat[std::size_t(k)] = *compte * resultat[std::size_t(k) + 1];
    }
    return resultat;
}

qint64 SaisieDetail::facteurHaut() const
{
    const auto f = facteurs();
    // Falls back to 1 while the counts are incomplete, so a caller that must tell the two apart
    // needs `facteurs`.
    return f ? f->front() : 1;
}

QString SaisieDetail::nomUnite() const { return _niveaux.empty() ? QString() : _niveaux.back()->nom->text().trimmed(); }

double SaisieDetail::prixUnite() const
{
    return _niveaux.empty() ? 0 : lireNombre(_niveaux.back()->prix->text()).value_or(0);
}

// Points into the last level: the pointer no longer holds once `charger` has rebuilt the levels.
const SaisieTarifs *SaisieDetail::tarifsUnite() const { return _niveaux.empty() ? nullptr : &_niveaux.back()->tarifs; }

bool SaisieDetail::nomsEnDouble() const
{
    QStringList noms{cle(_nomHaut->text())};
    for (const auto &niveau : _niveaux)
        noms.append(cle(niveau->nom->text()));
    // `adjacent_find` compares neighbours only, so equal names must first be brought together.
    noms.sort();
    return std::adjacent_find(noms.begin(), noms.end()) != noms.end();
}

std::optional<QString> SaisieDetail::resume() const
{
    const auto f = facteurs();
    const QString haut = _nomHaut->text().trimmed();
    if (!f || haut.isEmpty())
        return std::nullopt;
    QStringList parties{Core::quantiteLisible(1, haut)};
    for (std::size_t i = 0; i < _niveaux.size(); ++i) {
        const QString nom = _niveaux[i]->nom->text().trimmed();
        if (nom.isEmpty())
            continue;
        // Divides exactly, since the top factor is a product of the counts below it. Each figure
        // is relative to the top, so skipping an unnamed level does not alter the others.
        const qint64 nombre = f->front() / (*f)[i + 1];
        parties.append(QString::number(nombre) + u" "_s + Core::pluriel(Core::enMinuscule(nom), nombre));
    }
    return parties.join(u" = "_s);
}

} // namespace Kovalu::Stock

#include "moc_saisie_detail.cpp"
