#pragma once

// The closing report of a cash session as a piece of ticket paper: the sales and their split, the
// customer payments received, the drawer's movements, the cash expected and, once counted, the
// difference. Built from a local report, or from the server's closing summary (with the local
// split of the sales when both agree on it).
//   auto *vue = new VueRapportCloture(RapportCloture::depuisLocal(rapport), parent);
#include "features/sessions/rapport/session_rapport.h"

#include <QColor>
#include <QDateTime>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace Kovalu::Sessions {

struct RapportCloture {
    QString caissier;
    QDateTime ouverture;
    std::optional<QDateTime> fermeture;
    int nbVentes = 0;
    double totalVentes = 0;
    std::vector<std::pair<QString, double>> repartition;
    double creditsRecus = 0;
    double fondDeCaisse = 0;
    std::vector<std::pair<QString, double>> mouvements; // signed: the sign is in the label too
    double attendu = 0;
    std::optional<double> declare;
    std::optional<double> ecart;

    bool operator==(const RapportCloture &) const = default;

    static RapportCloture depuisLocal(const SessionRapport &rapport);
    // The local split of the sales is kept only when it adds up, to half a franc, to the server's
    // other sales: otherwise another device sold in the session and one row stands for them.
    static RapportCloture depuisServeur(const Models::SessionResumeModel &resume,
                                        const std::optional<SessionRapport> &rapport);
};

class VueRapportCloture : public QWidget {
    Q_OBJECT
public:
    explicit VueRapportCloture(const RapportCloture &rapport, QWidget *parent = nullptr);
    // The rows in order, as (label, value): what the paper shows.
    std::vector<std::pair<QString, QString>> lignes() const;
};

} // namespace Kovalu::Sessions
