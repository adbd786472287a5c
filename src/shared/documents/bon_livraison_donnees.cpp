#include "shared/documents/bon_livraison_donnees.h"

#include "core/utils/accords.h"
#include "core/utils/arrondi.h"
#include "shared/documents/formats_pdf.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Kovalu::Shared::Documents {

std::optional<LigneLivraison> LigneLivraison::depuisFacture(const LigneDocument &v)
{
    if (v.negatif || !v.quantite || *v.quantite <= 0)
        return std::nullopt;
    LigneLivraison l;
    l.conditionnement = nonVide(v.conditionnementNom);
    l.designation = v.designation.trimmed();
    if (l.conditionnement) {
        const QString suffixe = QStringLiteral(" (") + *l.conditionnement + QStringLiteral(")");
        if (l.designation.endsWith(suffixe) && l.designation.size() > suffixe.size())
            l.designation = l.designation.chopped(suffixe.size()).trimmed();
    }
    l.quantite = *v.quantite;
    l.unite = nonVide(v.unite);
    l.facteur = v.facteur > 0 ? v.facteur : 1;
    l.prixUnitaire = v.prixUnitaire;
    l.montant = v.montant;
    return l;
}

BonLivraisonDonnees BonLivraisonDonnees::depuisFacture(const FactureDonnees &f, const QDateTime &maintenant)
{
    BonLivraisonDonnees b;
    b.numero = f.numero;
    b.date = maintenant;
    b.dateFacture = f.date;
    b.boutique = f.boutique;
    for (const LigneDocument &v : f.lignes) {
        if (auto ligne = LigneLivraison::depuisFacture(v))
            b.lignes.append(std::move(*ligne));
        else if (std::abs(v.montant) >= 0.5)
            b.ajustements.append({v.designation.trimmed(), v.montant});
    }
    // As the invoice prints them: a discount below a franc is not shown there either.
    if (const double remise = f.montantRemise(); remise >= 1)
        b.ajustements.append({f.libelleRemise(), -remise});
    if (f.fidelite > 0)
        b.ajustements.append({QStringLiteral("Fidélité"), -f.fidelite});
    b.clientNom = nonVide(f.clientNom);
    b.clientTelephone = nonVide(f.clientTelephone);
    b.totalFacture = f.total;
    return b;
}

BonLivraisonDonnees BonLivraisonDonnees::avec(Changements changements) const
{
    BonLivraisonDonnees copie = *this;
    if (changements.boutique)
        copie.boutique = std::move(*changements.boutique);
    if (changements.lieuLivraison)
        copie.lieuLivraison = std::move(changements.lieuLivraison);
    if (changements.observations)
        copie.observations = std::move(changements.observations);
    if (changements.afficherPrix)
        copie.afficherPrix = *changements.afficherPrix;
    copie.lieuLivraison = nonVide(copie.lieuLivraison);
    copie.observations = nonVide(copie.observations);
    return copie;
}

double BonLivraisonDonnees::totalLignes() const
{
    double somme = 0.0;
    for (const LigneLivraison &l : lignes)
        somme += l.montant;
    return somme;
}

BonLivraisonDonnees::MontantsImprimes BonLivraisonDonnees::montantsImprimes() const
{
    MontantsImprimes m;
    double somme = 0.0;
    double imprime = 0.0;
    const auto suivant = [&somme, &imprime](double montant) {
        somme += montant;
        const double arrondi = Core::arrondir(somme);
        const double part = arrondi - imprime;
        imprime = arrondi;
        return part;
    };
    for (const LigneLivraison &l : lignes)
        m.lignes.append(suivant(l.montant));
    m.totalLignes = imprime;
    for (const AjustementLivraison &a : ajustements)
        m.ajustements.append(suivant(a.montant));
    m.totalFacture = Core::arrondir(totalFacture);
    // What the invoice leaves unshown (a discount below the franc) goes to the last figure printed
    // before its total, so that the note still adds up to it.
    if (const double reste = m.totalFacture - imprime; reste != 0) {
        if (!m.ajustements.isEmpty())
            m.ajustements.last() += reste;
        else if (!m.lignes.isEmpty()) {
            m.lignes.last() += reste;
            m.totalLignes += reste;
        }
    }
    return m;
}

QString BonLivraisonDonnees::numeroAffiche() const
{
    return QStringLiteral("BL-") + numeroFacture(numero);
}

QString BonLivraisonDonnees::referenceFacture() const
{
    return QStringLiteral("Facture N° ") + numeroFacture(numero);
}

QString BonLivraisonDonnees::nomFichier() const
{
    return QStringLiteral("Bon-de-livraison-") + numeroAffiche() + QStringLiteral(".pdf");
}

QStringList BonLivraisonDonnees::colonnes() const
{
    QStringList c{QStringLiteral("N°"), QStringLiteral("Désignation"), QStringLiteral("Quantité")};
    if (afficherPrix)
        c << QStringLiteral("Prix unit.") << QStringLiteral("Montant");
    return c;
}

QString BonLivraisonDonnees::totalLivre() const
{
    struct Cumul {
        QString cle;
        QString nom;
        qint64 nombre;
    };
    std::vector<Cumul> cumuls;
    for (const LigneLivraison &l : lignes) {
        const QString nom = l.conditionnement.value_or(l.unite.value_or(QStringLiteral("article")));
        const QString cle = nom.trimmed().toLower();
        auto trouve = std::find_if(cumuls.begin(), cumuls.end(), [&cle](const Cumul &c) { return c.cle == cle; });
        if (trouve != cumuls.end())
            trouve->nombre += l.quantite;
        else
            cumuls.push_back({cle, nom, l.quantite});
    }
    QStringList parties;
    for (const Cumul &c : cumuls)
        parties << QString::number(c.nombre) + u' ' + Core::pluriel(Core::enMinuscule(c.nom), c.nombre);
    return parties.join(QStringLiteral(", "));
}

} // namespace Kovalu::Shared::Documents
