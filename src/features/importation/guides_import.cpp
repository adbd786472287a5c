#include "features/importation/guides_import.h"

#include "features/importation/elements_import.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {

namespace {

QLabel *texteGuide(const QString &contenu, qreal px, int poids, QRgb couleur, bool retour = true)
{
    auto *l = new QLabel(contenu);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(retour);
    l->setFont(Theme::textFontPx(px, poids));
    l->setStyleSheet(u"color: %1;"_s.arg(QColor::fromRgba(couleur).name()));
    return l;
}

QLabel *intertitre(const QString &texte)
{
    auto *l = texteGuide(texte, 15, QFont::Bold, Theme::Couleurs::encre);
    l->setObjectName(u"Intertitre"_s);
    return l;
}

// The guide's header, then its elements, in a column.
QWidget *guide(char16_t icone, const QString &titre, const QString &sousTitre, const QList<QWidget *> &elements)
{
    auto *contenu = new QWidget;
    contenu->setObjectName(u"ContenuGuide"_s);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(20, 4, 20, 24);
    colonne->setSpacing(14);
    auto *entete = new QHBoxLayout;
    entete->setSpacing(12);
    entete->addWidget(new IconeImport(icone, CouleursImport::vert, 44));
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    auto *t = texteGuide(titre, 18, QFont::Bold, Theme::Couleurs::encre);
    t->setObjectName(u"TitreGuide"_s);
    textes->addWidget(t);
    auto *st = texteGuide(sousTitre, 13, QFont::Normal, Theme::Couleurs::encreDouce);
    st->setObjectName(u"SousTitreGuide"_s);
    textes->addWidget(st);
    entete->addLayout(textes, 1);
    colonne->addLayout(entete);
    colonne->addSpacing(4);
    for (QWidget *e : elements)
        colonne->addWidget(e);
    colonne->addStretch();
    return contenu;
}

class Puce final : public QLabel {
public:
    explicit Puce(const QString &texte) : QLabel(texte)
    {
        setObjectName(u"Puce"_s);
        setTextFormat(Qt::PlainText);
        setFont(Theme::textFontPx(13, QFont::Medium));
        setStyleSheet(u"color: %1;"_s.arg(QColor::fromRgba(Theme::Couleurs::encre).name()));
        setContentsMargins(12, 6, 12, 6);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgba(CouleursImport::bordure), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        QLabel::paintEvent(event);
    }
};

// Thin lines between the rows and the columns of the example, none around it.
class TableExemple final : public QWidget {
public:
    using QWidget::QWidget;
    QGridLayout *grille = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!grille)
            return;
        QPainter p(this);
        const QColor trait = QColor::fromRgba(CouleursImport::separateur);
        for (int r = 1; r < grille->rowCount(); ++r)
            p.fillRect(QRect(0, grille->cellRect(r, 0).top(), width(), 1), trait);
        for (int c = 1; c < grille->columnCount(); ++c)
            p.fillRect(QRect(grille->cellRect(0, c).left(), 0, 1, height()), trait);
    }
};

QCoro::Task<void> montrer(QWidget *contexte, QWidget *(*contenu)(bool), bool produits)
{
    Shared::OptionsFeuille options;
    options.backgroundColor = QColor::fromRgba(CouleursImport::fond);
    options.isScrollControlled = true;
    options.showDragHandle = true;
    options.hauteurs = Shared::OptionsFeuille::Hauteurs{.initiale = 0.75, .minimum = 0.25, .maximum = 0.92};
    auto constructeur = [contenu, produits](Shared::Dialogue &) -> QWidget * {
        auto *defile = new QScrollArea;
        defile->setObjectName(u"GuideImport"_s);
        defile->setWidgetResizable(true);
        defile->setFrameShape(QFrame::NoFrame);
        defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        defile->setWidget(contenu(produits));
        defile->viewport()->setAutoFillBackground(false);
        defile->widget()->setAutoFillBackground(false);
        return defile;
    };
    auto feuille = Shared::afficherFeuille(std::move(constructeur), contexte, options);
    co_await std::move(feuille);
}

} // namespace

char16_t iconeGuideOdoo()
{
    return Shared::Icones::echange;
}

char16_t iconeGuideExcel()
{
    return Shared::Icones::document;
}

QWidget *etapesGuide(const QStringList &etapes)
{
    auto *carte = new CarteImport;
    carte->setObjectName(u"Etapes"_s);
    carte->setMarge(16);
    carte->disposition()->setSpacing(12);
    for (qsizetype i = 0; i < etapes.size(); ++i) {
        auto *ligne = new QHBoxLayout;
        ligne->setSpacing(12);
        auto *numero = texteGuide(u"%1."_s.arg(i + 1), 14, QFont::Bold, CouleursImport::vert, false);
        numero->setFixedWidth(20);
        numero->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ligne->addWidget(numero, 0, Qt::AlignTop);
        auto *texte = texteGuide(etapes.at(i), 14, QFont::Normal, Theme::Couleurs::encre);
        texte->setObjectName(u"Etape"_s);
        ligne->addWidget(texte, 1);
        carte->disposition()->addLayout(ligne);
    }
    return carte;
}

QWidget *pucesGuide(const QStringList &puces)
{
    auto *zone = new QWidget;
    zone->setObjectName(u"Puces"_s);
    auto *flux = new Shared::FlowLayout(8, 8, zone);
    flux->setContentsMargins(0, 0, 0, 0);
    for (const QString &p : puces)
        flux->addWidget(new Puce(p));
    return zone;
}

QWidget *exempleGuide(const QStringList &entete, const std::vector<QStringList> &lignes)
{
    auto *carte = new CarteImport;
    carte->setObjectName(u"Exemple"_s);
    carte->setMarge(0);
    auto *table = new TableExemple;
    auto *grille = new QGridLayout(table);
    table->grille = grille;
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setSpacing(0);
    const auto cellule = [](const QString &t, bool titre) {
        auto *l = texteGuide(t, 13, titre ? QFont::Bold : QFont::Normal, titre ? CouleursImport::vert : Theme::Couleurs::encre, false);
        l->setContentsMargins(12, 10, 12, 10);
        if (titre) {
            l->setAutoFillBackground(true);
            QPalette pal = l->palette();
            pal.setColor(QPalette::Window, QColor::fromRgba(Theme::Couleurs::vertPale));
            l->setPalette(pal);
        }
        return l;
    };
    for (qsizetype c = 0; c < entete.size(); ++c)
        grille->addWidget(cellule(entete.at(c), true), 0, int(c));
    for (size_t r = 0; r < lignes.size(); ++r)
        for (qsizetype c = 0; c < lignes[r].size(); ++c)
            grille->addWidget(cellule(lignes[r].at(c), false), int(r) + 1, int(c));
    auto *defile = new QScrollArea;
    defile->setObjectName(u"DefilementExemple"_s);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setWidget(table);
    defile->setWidgetResizable(false);
    defile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->adjustSize();
    defile->setFixedHeight(table->sizeHint().height() + 14);
    defile->viewport()->setAutoFillBackground(false);
    carte->disposition()->addWidget(defile);
    return carte;
}

QWidget *contenuGuideOdoo(bool produits)
{
    const QStringList etapes{
        produits ? u"Ouvrez Inventaire (ou Ventes) → Produits → Variantes de produit, en vue liste."_s : u"Ouvrez Contacts, en vue liste."_s,
        u"Cochez la case du haut pour tout sélectionner, puis Action → Exporter."_s,
        u"Laissez décochée « Je veux mettre à jour les données »."_s,
        u"Ajoutez les champs ci-dessous."_s,
        u"Choisissez le format XLSX et exportez."_s,
    };
    const QStringList champs = produits
        ? QStringList{u"Nom"_s, u"Code-barres"_s, u"Prix de vente"_s, u"Coût"_s, u"Catégorie de produit"_s, u"Quantité en stock"_s,
                      u"Type de produit"_s, u"Valeurs des attributs"_s}
        : QStringList{u"Nom"_s, u"Mobile"_s, u"Téléphone"_s, u"Rang client"_s, u"Rang fournisseur"_s, u"Total à recevoir"_s, u"Total à payer"_s};
    return guide(iconeGuideOdoo(), u"Exporter depuis Odoo"_s,
                 produits ? u"Vos produits, en 5 étapes"_s : u"Vos clients et fournisseurs, en 5 étapes"_s,
                 {etapesGuide(etapes), intertitre(u"Champs à ajouter"_s), pucesGuide(champs),
                  BandeauImport::avertissement(u"Envoyez le fichier sur ce téléphone (WhatsApp, e-mail, Drive…) avant de le choisir."_s)});
}

QWidget *contenuGuideExcel(bool produits)
{
    auto *carte = new CarteImport;
    auto *ligne = new QHBoxLayout;
    ligne->setSpacing(12);
    ligne->addWidget(new IconeImport(iconeGuideExcel(), CouleursImport::vert, 36), 0, Qt::AlignTop);
    ligne->addWidget(texteGuide(u"Vous venez d’une autre application de caisse ou de gestion (Loyverse, Square, Shopify, WooCommerce, Zoho, Sage…) ? "
                                "Utilisez son menu « Exporter » (CSV ou Excel), puis choisissez le fichier ici. Les colonnes sont reconnues seules ; "
                                "sinon, vous les choisissez à la vérification."_s,
                                14, QFont::Normal, Theme::Couleurs::encre),
                     1);
    carte->disposition()->addLayout(ligne);
    QWidget *exemple = produits
        ? exempleGuide({u"Nom"_s, u"Prix de vente"_s, u"Prix d’achat"_s, u"Stock"_s, u"Rayon"_s},
                       {{u"Riz parfumé 5 kg"_s, u"4 500"_s, u"3 900"_s, u"12"_s, u"Épicerie"_s},
                        {u"Coca-Cola 33 cl"_s, u"500"_s, u"350"_s, u"48"_s, u"Boissons"_s}})
        : exempleGuide({u"Nom"_s, u"Téléphone"_s, u"Type"_s, u"Dette"_s},
                       {{u"Maman Exemple"_s, u"00 00 00 00 00"_s, u"Client"_s, u"12 500"_s},
                        {u"Grossiste Exemple"_s, u"00 00 00 00 01"_s, u"Fournisseur"_s, u"0"_s}});
    const QStringList titres = produits
        ? QStringList{u"Code-barres"_s, u"Seuil d’alerte"_s, u"Type"_s, u"Variante"_s, u"Désignation"_s, u"PV"_s, u"Qté"_s}
        : QStringList{u"Mobile"_s, u"Dette"_s, u"Solde"_s, u"Client"_s, u"Fournisseur"_s};
    auto *fin = texteGuide(u"Seul le nom est obligatoire. Les montants peuvent s’écrire « 4500 », « 4 500 » ou « 4 500 F ». Enregistrez en .xlsx ou .csv."_s,
                           12, QFont::Normal, Theme::Couleurs::encreDouce);
    return guide(iconeGuideExcel(), u"Autre logiciel, Excel ou CSV"_s,
                 u"Une ligne par "_s + (produits ? u"produit"_s : u"personne"_s) + u", les titres en première ligne"_s,
                 {carte, intertitre(u"Ou préparez-le vous-même"_s), exemple, intertitre(u"Autres titres reconnus"_s), pucesGuide(titres), fin});
}

QCoro::Task<void> montrerGuideOdoo(QWidget *contexte, bool produits)
{
    auto tache = montrer(contexte, &contenuGuideOdoo, produits);
    co_await std::move(tache);
}

QCoro::Task<void> montrerGuideExcel(QWidget *contexte, bool produits)
{
    auto tache = montrer(contexte, &contenuGuideExcel, produits);
    co_await std::move(tache);
}

} // namespace Kovalu::Importation
