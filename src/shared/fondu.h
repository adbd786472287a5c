#pragma once

// A cross-fade between two contents (FonduEnchaine), and quandFondu, which shows the loading,
// error or data content of an asynchronous value through it. A content is shown under a key:
// a new key fades the new content in over the old one (200 ms, at once under reduced motion);
// the same key replaces the content in place, without a fade. A screen follows its provider
// with a Watcher and hands each value to quandFondu:
//   Ui::Watcher _watch{this, container, [this] { refresh(); }};
//   void refresh()
//   {
//       quandFondu(_fondu, _watch(ventesProvider),
//                  [this](const QList<Vente> &ventes) {
//                      if (!_liste) _liste = new ListeVentes;   // QPointer: the fade deletes what it replaces
//                      _liste->setVentes(ventes);
//                      return _liste.data();
//                  },
//                  [this](std::exception_ptr e) { return new EtatErreur("Chargement impossible", {.onRetry = …, .echec = e}); },
//                  [] { return new ChargementDiscret; });
//   }
// The element owns what it shows and deletes a content once it is replaced; returning the same
// widget again (as the data builder above does) keeps it as it is.
// Qt first: moc cannot read <concepts>, which the state header pulls in.
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include "framework/state/async_value.h"

#include <exception>

class QGraphicsOpacityEffect;

namespace Kovalu::Shared {

class FonduEnchaine : public QWidget {
    Q_OBJECT
public:
    static constexpr auto kContenu = "contenu";
    static constexpr auto kErreur = "erreur";
    static constexpr auto kChargement = "chargement";

    explicit FonduEnchaine(QWidget *parent = nullptr);

    // Takes `contenu` (the element becomes its parent) and shows it under `cle`.
    void afficher(const QString &cle, QWidget *contenu);
    QString cle() const { return _cle; }
    QWidget *contenu() const { return _entrant; }
    // The content fading out, while a fade runs.
    QWidget *sortant() const { return _sortant; }
    bool enTransition() const { return _animation.state() == QAbstractAnimation::Running; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void appliquer(qreal t);
    void terminer();
    void placer(QWidget *enfant);

    QString _cle;
    QPointer<QWidget> _entrant;
    QPointer<QWidget> _sortant;
    QVariantAnimation _animation;
};

// The key quandFondu shows a value under. While a value that already holds data or an error is
// being refreshed, `skipLoadingOnRefresh` keeps showing that data or error.
template <typename T>
QString cleFondu(const State::AsyncValue<T> &valeur, bool skipLoadingOnRefresh = true)
{
    const bool dejaConnu = valeur.hasValue() || valeur.hasError();
    if (valeur.isLoading() && !(skipLoadingOnRefresh && dejaConnu))
        return QString::fromLatin1(FonduEnchaine::kChargement);
    if (valeur.hasError())
        return QString::fromLatin1(FonduEnchaine::kErreur);
    return QString::fromLatin1(FonduEnchaine::kContenu);
}

// Shows `valeur` in `fondu` through the matching builder. The loading builder is not called again
// while the loading content is shown, so that its indicator keeps its own timing.
template <typename T, typename SurDonnees, typename SurErreur, typename SurChargement>
void quandFondu(FonduEnchaine *fondu, const State::AsyncValue<T> &valeur, SurDonnees &&donnees,
                SurErreur &&erreur, SurChargement &&chargement, bool skipLoadingOnRefresh = true)
{
    const QString cle = cleFondu(valeur, skipLoadingOnRefresh);
    if (cle == QLatin1String(FonduEnchaine::kChargement)) {
        if (fondu->cle() != cle || !fondu->contenu())
            fondu->afficher(cle, chargement());
    } else if (cle == QLatin1String(FonduEnchaine::kErreur)) {
        fondu->afficher(cle, erreur(valeur.error()));
    } else {
        fondu->afficher(cle, donnees(*valeur.valueOrNull()));
    }
}

} // namespace Kovalu::Shared
