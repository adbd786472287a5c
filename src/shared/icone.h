#pragma once

// Material Symbols glyphs, given by code point. A glyph that more than one screen shows is named
// once in `Icones`, after what it draws:
//   auto *i = new Icone(Icones::succes, 24, Theme::couleur(Theme::Couleurs::vert), true);
#include <QLabel>

namespace Kovalu::Shared {

namespace Icones {
inline constexpr char16_t erreur = 0xF8B6;
inline constexpr char16_t succes = 0xF0BE;
inline constexpr char16_t info = 0xE88E;
inline constexpr char16_t avertissement = 0xF083;
inline constexpr char16_t fermer = 0xE5CD;
inline constexpr char16_t ajouter = 0xE145;
inline constexpr char16_t nuageBarre = 0xE2C1;
inline constexpr char16_t actualiser = 0xE5D5;
inline constexpr char16_t recherche = 0xEF7A;
inline constexpr char16_t effacerArriere = 0xE14A;
inline constexpr char16_t chevron = 0xE5CC; // chevron_right
inline constexpr char16_t serviceClient = 0xF0E2; // support_agent
inline constexpr char16_t discussion = 0xE0B7; // chat
inline constexpr char16_t telephone = 0xE0B0; // call
inline constexpr char16_t ajouterPersonne = 0xE7FE; // person_add
inline constexpr char16_t attention = 0xE002; // warning
inline constexpr char16_t avant = 0xE5C8; // arrow_forward
inline constexpr char16_t boutique = 0xEA12; // storefront
inline constexpr char16_t cacher = 0xE8F5; // visibility_off
inline constexpr char16_t cadenas = 0xE897; // lock
inline constexpr char16_t calendrier = 0xEBCC; // calendar_month
inline constexpr char16_t caseCochee = 0xE834; // check_box
inline constexpr char16_t caseVide = 0xE835; // check_box_outline_blank
inline constexpr char16_t coche = 0xE5CA; // check
inline constexpr char16_t cocheCercle = 0xE86C; // check_circle, outlined form
inline constexpr char16_t deroulant = 0xE5C5; // arrow_drop_down
inline constexpr char16_t document = 0xE873; // description
inline constexpr char16_t drapeau = 0xE153; // flag
inline constexpr char16_t echange = 0xE8D4; // swap_horiz
inline constexpr char16_t envoyer = 0xE163; // send
inline constexpr char16_t filtre = 0xEF4F; // filter_alt
inline constexpr char16_t flecheDroite = 0xE5DF; // arrow_right
inline constexpr char16_t horloge = 0xE8B5; // schedule
inline constexpr char16_t imprimer = 0xE8AD; // print
inline constexpr char16_t lieu = 0xE55F; // place
inline constexpr char16_t livraison = 0xE558; // local_shipping
inline constexpr char16_t loupe = 0xE8B6; // search, outlined form
inline constexpr char16_t modifier = 0xE3C9; // edit
inline constexpr char16_t nuageEnvoi = 0xE2C3; // cloud_upload
inline constexpr char16_t panier = 0xE8CC; // shopping_cart
inline constexpr char16_t pdf = 0xE415; // picture_as_pdf
inline constexpr char16_t personne = 0xE7FD; // person
inline constexpr char16_t produits = 0xE1DB; // inventory_2
inline constexpr char16_t rayon = 0xE574; // category
inline constexpr char16_t remarque = 0xE0B9; // comment
inline constexpr char16_t retirer = 0xE15B; // remove
inline constexpr char16_t retour = 0xE5C4; // arrow_back
inline constexpr char16_t retourArticle = 0xE860; // assignment_return
inline constexpr char16_t scanner = 0xE70C; // barcode_scanner
inline constexpr char16_t scannerQr = 0xF206; // qr_code_scanner
inline constexpr char16_t supprimer = 0xE872; // delete
inline constexpr char16_t telecharger = 0xF090; // download
inline constexpr char16_t ticket = 0xEF6E; // receipt_long
inline constexpr char16_t voir = 0xE8F4; // visibility
} // namespace Icones

class Icone : public QLabel {
    Q_OBJECT
public:
    Icone(char16_t codePoint, int taille, const QColor &couleur, bool plein = false, QWidget *parent = nullptr);
    void setCouleur(const QColor &couleur);
    char16_t codePoint() const { return _codePoint; }

private:
    char16_t _codePoint;
};

} // namespace Kovalu::Shared
