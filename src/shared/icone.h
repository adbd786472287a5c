#pragma once

// Material Symbols glyphs, given by code point:
//   auto *i = new Icone(0xF0BE, 24, Theme::couleur(Theme::Couleurs::vert), true);  // check_circle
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
