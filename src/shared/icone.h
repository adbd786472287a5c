#pragma once

// Material Symbols glyphs. Every glyph the interface draws is named here, once, after what it
// draws, with the font's own name for it; nowhere else is a code point written (a check in
// tests/checks fails on one). Two names that share a code point are one glyph: keep one name.
//   auto *i = new Icone(Icones::succes, 24, Theme::couleur(Theme::Couleurs::vert), true);
#include <QLabel>

namespace Kovalu::Shared {

namespace Icones {
inline constexpr char16_t accueil = 0xE9B2; // home
inline constexpr char16_t actualiser = 0xE5D5; // refresh
inline constexpr char16_t ajouter = 0xE145; // add
inline constexpr char16_t ajouterPersonne = 0xE7FE; // person_add
inline constexpr char16_t annonce = 0xEF49; // campaign
inline constexpr char16_t annuler = 0xE5C9; // cancel
inline constexpr char16_t appareilPhoto = 0xE412; // photo_camera
inline constexpr char16_t appareils = 0xE1B1; // devices
inline constexpr char16_t applications = 0xE5C3; // apps
inline constexpr char16_t attente = 0xE9D0; // progress_activity
inline constexpr char16_t attention = 0xE002; // warning
inline constexpr char16_t avant = 0xE5C8; // arrow_forward
inline constexpr char16_t avertissement = 0xF083; // warning
inline constexpr char16_t baisse = 0xE8E3; // trending_down
inline constexpr char16_t beaute = 0xEF4E; // face_retouching_natural
inline constexpr char16_t billet = 0xE227; // attach_money
inline constexpr char16_t biscuit = 0xEAAC; // cookie
inline constexpr char16_t bluetooth = 0xE1A7; // bluetooth
inline constexpr char16_t boisson = 0xE544; // local_drink
inline constexpr char16_t bolRiz = 0xF1F5; // rice_bowl
inline constexpr char16_t boutique = 0xEA12; // storefront
inline constexpr char16_t cable = 0xEFE6; // cable
inline constexpr char16_t cacher = 0xE8F5; // visibility_off
inline constexpr char16_t cadeau = 0xE8F6; // redeem
inline constexpr char16_t cadenas = 0xE897; // lock
inline constexpr char16_t cahier = 0xE745; // edit_note
inline constexpr char16_t caisse = 0xF17E; // point_of_sale
inline constexpr char16_t calendrier = 0xEBCC; // calendar_month
inline constexpr char16_t cameraBarree = 0xE04C; // videocam_off
inline constexpr char16_t carteRestaurant = 0xE561; // restaurant_menu
inline constexpr char16_t caseCochee = 0xE834; // check_box
inline constexpr char16_t caseVide = 0xE835; // check_box_outline_blank
inline constexpr char16_t changerCamera = 0xE41E; // switch_camera
inline constexpr char16_t chevron = 0xE5CC; // chevron_right
inline constexpr char16_t chevronGauche = 0xE5CB; // chevron_left
inline constexpr char16_t clavier = 0xE312; // keyboard
inline constexpr char16_t cle = 0xE73C; // key
inline constexpr char16_t clients = 0xF233; // groups
inline constexpr char16_t cloche = 0xE7F4; // notifications
inline constexpr char16_t clocheBarree = 0xE7F6; // notifications_off
inline constexpr char16_t coche = 0xE5CA; // check
inline constexpr char16_t cocheCercle = 0xE86C; // check_circle, outlined form
inline constexpr char16_t coller = 0xE14F; // content_paste
inline constexpr char16_t combine = 0xE0CD; // phone
inline constexpr char16_t copier = 0xE14D; // content_copy
inline constexpr char16_t courriel = 0xE0BE; // email
inline constexpr char16_t courrier = 0xE158; // mail
inline constexpr char16_t couverts = 0xE56C; // restaurant
inline constexpr char16_t deconnexion = 0xE9BA; // logout
inline constexpr char16_t defaire = 0xE166; // undo
inline constexpr char16_t deplier = 0xE5CF; // expand_more
inline constexpr char16_t deroulant = 0xE5C5; // arrow_drop_down
inline constexpr char16_t devis = 0xF88C; // edit_document
inline constexpr char16_t discussion = 0xE0B7; // chat
inline constexpr char16_t document = 0xE873; // description
inline constexpr char16_t drapeau = 0xE153; // flag
inline constexpr char16_t echange = 0xE8D4; // swap_horiz
inline constexpr char16_t echangeVertical = 0xE8D5; // swap_vert
inline constexpr char16_t effacerArriere = 0xE14A; // backspace
inline constexpr char16_t enCours = 0xE863; // autorenew
inline constexpr char16_t enregistrer = 0xE161; // save
inline constexpr char16_t envoyer = 0xE163; // send
inline constexpr char16_t epingleMaison = 0xF14D; // home_pin
inline constexpr char16_t equipe = 0xE7EF; // group
inline constexpr char16_t equipeBis = 0xEA21; // group: equipe's glyph under another code point
inline constexpr char16_t erreur = 0xF8B6; // error
inline constexpr char16_t especes = 0xEF63; // payments
inline constexpr char16_t etincelles = 0xE65F; // auto_awesome
inline constexpr char16_t etiquette = 0xE893; // label
inline constexpr char16_t fermer = 0xE5CD; // close
inline constexpr char16_t filtre = 0xEF4F; // filter_alt
inline constexpr char16_t flecheBas = 0xE5DB; // arrow_downward
inline constexpr char16_t flecheDroite = 0xE5DF; // arrow_right
inline constexpr char16_t flecheHaut = 0xE5D8; // arrow_upward
inline constexpr char16_t formation = 0xE80C; // school
inline constexpr char16_t galerie = 0xE413; // photo_library
inline constexpr char16_t graphique = 0xE85C; // insert_chart
inline constexpr char16_t grille = 0xE9B0; // grid_view
inline constexpr char16_t hausse = 0xE8E5; // trending_up
inline constexpr char16_t historique = 0xE889; // history
inline constexpr char16_t historiqueBis = 0xE8B3; // history: historique's glyph under another code point
inline constexpr char16_t horloge = 0xE8B5; // schedule
inline constexpr char16_t image = 0xE3F4; // image
inline constexpr char16_t importer = 0xE2C6; // upload
inline constexpr char16_t impressionImpossible = 0xE9CF; // print_disabled
inline constexpr char16_t imprimer = 0xE8AD; // print
inline constexpr char16_t info = 0xE88E; // info
inline constexpr char16_t interdit = 0xE14B; // block
inline constexpr char16_t inventaire = 0xF0C5; // fact_check
inline constexpr char16_t lampeAllumee = 0xE3E7; // flash_on
inline constexpr char16_t lampeEteinte = 0xE3E6; // flash_off
inline constexpr char16_t lieu = 0xE55F; // place
inline constexpr char16_t lignes = 0xE8EE; // view_headline
inline constexpr char16_t liste = 0xE896; // list
inline constexpr char16_t livraison = 0xE558; // local_shipping
inline constexpr char16_t livreComptes = 0xEA19; // menu_book
inline constexpr char16_t loupe = 0xE8B6; // search, outlined form
inline constexpr char16_t magasin = 0xE8D1; // store
inline constexpr char16_t marmite = 0xE7D3; // soup_kitchen
inline constexpr char16_t medicament = 0xF033; // medication
inline constexpr char16_t memoire = 0xE322; // memory
inline constexpr char16_t menu = 0xE5D2; // menu
inline constexpr char16_t miseAJour = 0xE923; // update
inline constexpr char16_t modifier = 0xE3C9; // edit
inline constexpr char16_t montre = 0xE334; // watch
inline constexpr char16_t motDePasse = 0xF042; // password
inline constexpr char16_t nuageBarre = 0xE2C1; // cloud_off
inline constexpr char16_t nuageCoche = 0xE2BF; // cloud_done
inline constexpr char16_t nuageEnvoi = 0xE2C3; // cloud_upload
inline constexpr char16_t options = 0xE5D4; // more_vert
inline constexpr char16_t ouvrirAilleurs = 0xE89E; // open_in_new
inline constexpr char16_t panier = 0xE8CC; // shopping_cart
inline constexpr char16_t panierCourses = 0xE8CB; // shopping_basket
inline constexpr char16_t partager = 0xE80D; // share
inline constexpr char16_t pdf = 0xE415; // picture_as_pdf
inline constexpr char16_t personne = 0xE7FD; // person
inline constexpr char16_t personneBis = 0xE7FF; // person: personne's glyph under another code point
inline constexpr char16_t plageDates = 0xE916; // date_range
inline constexpr char16_t poele = 0xF543; // skillet
inline constexpr char16_t portable = 0xE32C; // mobile
inline constexpr char16_t portableBis = 0xE7BA; // mobile: portable's glyph under another code point
inline constexpr char16_t portefeuille = 0xE850; // account_balance_wallet
inline constexpr char16_t prise = 0xE63C; // power
inline constexpr char16_t prix = 0xE54E; // sell
inline constexpr char16_t produits = 0xE1DB; // storage
inline constexpr char16_t quincaillerie = 0xEA59; // hardware
inline constexpr char16_t radioPlein = 0xE837; // radio_button_checked
inline constexpr char16_t radioVide = 0xE836; // radio_button_unchecked
inline constexpr char16_t rayon = 0xE574; // category
inline constexpr char16_t rayonBis = 0xE72C; // category: rayon's glyph under another code point
inline constexpr char16_t recherche = 0xEF7A; // search
inline constexpr char16_t rechercheVide = 0xEA76; // search_off
inline constexpr char16_t recu = 0xE8B0; // receipt
inline constexpr char16_t reglages = 0xE8B8; // settings
inline constexpr char16_t reglagesFins = 0xE429; // tune
inline constexpr char16_t remarque = 0xE0B9; // comment
inline constexpr char16_t repas = 0xEA61; // lunch_dining
inline constexpr char16_t replier = 0xE5CE; // expand_less
inline constexpr char16_t retirer = 0xE15B; // remove
inline constexpr char16_t retirerPersonne = 0xEF66; // person_remove
inline constexpr char16_t retour = 0xE5C4; // arrow_back
inline constexpr char16_t retourArticle = 0xE860; // assignment_return
inline constexpr char16_t routeur = 0xE328; // router
inline constexpr char16_t sablier = 0xEA5B; // hourglass_top
inline constexpr char16_t sablierVide = 0xE88B; // hourglass_empty
inline constexpr char16_t sacAchats = 0xF1CC; // shopping_bag
inline constexpr char16_t sansFiltre = 0xEB32; // filter_alt_off
inline constexpr char16_t savon = 0xF1B2; // soap
inline constexpr char16_t scanner = 0xE70C; // barcode_scanner
inline constexpr char16_t scannerQr = 0xF206; // qr_code_scanner
inline constexpr char16_t seau = 0xF8B4; // cleaning_bucket
inline constexpr char16_t serviceClient = 0xF0E2; // support_agent
inline constexpr char16_t sms = 0xE625; // sms
inline constexpr char16_t stock = 0xE1A1; // inventory_2
inline constexpr char16_t succes = 0xF0BE; // check_circle
inline constexpr char16_t supprimer = 0xE872; // delete
inline constexpr char16_t synchroBloquee = 0xE629; // sync_problem
inline constexpr char16_t tableauDeBord = 0xE871; // dashboard
inline constexpr char16_t tableRestaurant = 0xEAC6; // table_restaurant
inline constexpr char16_t tablette = 0xE331; // tablet_mac
inline constexpr char16_t telecharger = 0xF090; // download
inline constexpr char16_t telephone = 0xE0B0; // call
inline constexpr char16_t telephoneMobile = 0xE325; // mobile_3
inline constexpr char16_t texteCourt = 0xE8D2; // subject
inline constexpr char16_t ticket = 0xEF6E; // receipt_long
inline constexpr char16_t toutCoche = 0xE877; // done_all
inline constexpr char16_t verifie = 0xE8E8; // verified_user
inline constexpr char16_t vetement = 0xF19E; // checkroom
inline constexpr char16_t vider = 0xE16C; // delete_sweep
inline constexpr char16_t voir = 0xE8F4; // visibility
inline constexpr char16_t vueListe = 0xE8EF; // view_list
} // namespace Icones

class Icone : public QLabel {
    Q_OBJECT
public:
    Icone(char16_t codePoint, int taille, const QColor &couleur, bool plein = false, QWidget *parent = nullptr);
    void setCouleur(const QColor &couleur);
    // Another glyph in the same place (a state that changes: shown or hidden, printed or not).
    void setCodePoint(char16_t codePoint);
    char16_t codePoint() const { return _codePoint; }

private:
    char16_t _codePoint;
};

} // namespace Kovalu::Shared
