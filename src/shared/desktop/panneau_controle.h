#pragma once

// The white band above a list screen: where the user is (breadcrumb), the main action
// ("Nouveau"), the tools menu, the search box and a one-line summary with a view switch. On a
// desktop-width window one or two rows; on a narrow one a compact column. It holds no data: the
// screen gives texts, actions and elements and builds a new panel when they change.
//   new PanneauControle({.fil = {{"Stock", [this] { allerA("/stock"); }}, {"Produits"}},
//                        .onAction = [this] { nouveau(); }, .recherche = recherche,
//                        .resume = "1 204 produits", .complement = new SelecteurVue(vue)});
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace Kovalu::Shared {
class SuiviBureau;
}

namespace Kovalu::Shared::Desktop {

class RechercheFacettes;

struct EntreeFil {
    QString libelle{};
    std::function<void()> onTap{};
};

// The entries in one row; the last is the page's title and never a link.
class FilAriane : public QWidget {
    Q_OBJECT
public:
    explicit FilAriane(QList<EntreeFil> fil, QWidget *parent = nullptr);
    // The link buttons, in order (the title is not among them).
    QList<QPushButton *> liens() const { return _liens; }
    QLabel *titre() const { return _titre; }

private:
    QList<QPushButton *> _liens;
    QLabel *_titre = nullptr;
};

class PanneauControle : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QList<EntreeFil> fil{};
        std::function<void()> onAction{};
        QString libelleAction = QStringLiteral("Nouveau");
        QWidget *outils = nullptr;
        RechercheFacettes *recherche = nullptr;
        std::optional<QString> resume{};
        QWidget *resumeElement = nullptr;
        QWidget *complement = nullptr;
    };

    static constexpr int kLargeurUneLigne = 1280;

    explicit PanneauControle(Options options, QWidget *parent = nullptr);

    // How the panel is laid out now, for screens and tests.
    enum class Disposition { uneLigne, deuxLignes, etroit };
    Disposition disposition() const { return _disposition; }
    bool ligneDuHaut() const { return _ligneDuHaut; }
    FilAriane *fil() const { return _fil; }
    QPushButton *boutonAction() const { return _action; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void disposer();
    QWidget *groupeGauche();
    QWidget *groupeDroit();

    Options _options;
    FilAriane *_fil;
    QPushButton *_action = nullptr;
    QLabel *_resume = nullptr;
    SuiviBureau *_suivi;
    std::optional<Disposition> _construite;
    Disposition _disposition = Disposition::uneLigne;
    bool _ligneDuHaut = false;
};

} // namespace Kovalu::Shared::Desktop
