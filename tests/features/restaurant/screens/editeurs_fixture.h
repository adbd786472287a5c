#pragma once

// The restaurant's editor and journal screens over the application's providers (a real database,
// the contract server's restaurant, a signed-in owner of "b1"), shown in a window of their own,
// with the small steps a person takes: answer the text dialog, pick a line of a sheet, confirm.
// Lists can be held back with a `Tenue`, which gives a stream that emits only when told.
#include "features/restaurant/restaurant.h"
#include "shared/dialogue.h"
#include "support/caisse_base_fixture.h"
#include "support/captures.h"
#include "support/contract_server_restaurant.h"
#include "support/reduced_motion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace Kovalu::Testing {

template <typename T>
struct Tenue {
    std::shared_ptr<std::optional<Async::Emitter<T>>> sortie = std::make_shared<std::optional<Async::Emitter<T>>>();

    Async::Stream<T> flux() const
    {
        auto s = sortie;
        return Async::Stream<T>([s](Async::Emitter<T> e) {
            *s = e;
            return std::function<void()>([] {});
        });
    }
    void emettre(const T &valeur) const
    {
        if (*sortie)
            (*sortie)->value(valeur);
    }
};

class EditeursFixture : public CaisseBaseFixture {
protected:
    ReducedMotion motion;
    ServeurRestaurant restaurant{serveur};
    std::unique_ptr<QWidget> fenetre;

    ~EditeursFixture() override
    {
        fermerLesDialogues();
        fenetre.reset();
    }

    // The container again, with these overrides on top of the base ones.
    void reconstruire(std::vector<State::Override> en_plus)
    {
        fenetre.reset();
        container.reset();
        auto liste = overrides();
        for (auto &o : en_plus)
            liste.push_back(std::move(o));
        container = std::make_unique<State::ProviderContainer>(std::move(liste));
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    }

    template <typename E>
    E *montrer(E *ecran, int largeur = 420, int hauteur = 820)
    {
        fenetre = std::make_unique<QWidget>();
        auto *l = new QVBoxLayout(fenetre.get());
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(ecran);
        fenetre->resize(largeur, hauteur);
        fenetre->show();
        return ecran;
    }

    void table(const QString &id, const QString &nom, const QString &zone, qint64 ordre)
    {
        std::vector<Local::LocalTableResto> tables = await(db()->getTablesResto(QStringLiteral("b1")));
        tables.push_back({.id = id, .boutiqueId = QStringLiteral("b1"), .nom = nom, .zone = zone, .ordre = ordre, .synced = true});
        await(db()->remplacerTablesResto(QStringLiteral("b1"), tables, true));
    }
    std::vector<Local::LocalTableResto> tablesEnBase() { return await(db()->getTablesResto(QStringLiteral("b1"))); }

    static QList<Shared::Dialogue *> dialogues()
    {
        QList<Shared::Dialogue *> liste;
        for (auto *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<Shared::Dialogue *>(w); d && d->isVisible())
                liste.append(d);
        return liste;
    }
    static Shared::Dialogue *dialogue()
    {
        if (!waitUntil([] { return !dialogues().isEmpty(); }))
            return nullptr;
        return dialogues().constLast();
    }
    // The open text dialog: its title, then typed and confirmed (none: cancelled).
    static QString repondre(const std::optional<QString> &texte)
    {
        Shared::Dialogue *d = dialogue();
        if (!d)
            return {};
        // The title is the dialog's first text.
        const auto textes = d->findChildren<QLabel *>();
        const QString t = textes.isEmpty() ? QString() : textes.first()->text();
        if (texte) {
            auto *champ = d->findChild<QLineEdit *>(QStringLiteral("saisie"));
            champ->clear();
            champ->insert(*texte);
            d->findChild<QPushButton *>(QStringLiteral("valider"))->click();
        } else {
            d->findChild<QPushButton *>(QStringLiteral("annuler"))->click();
        }
        waitUntil([d] { return !dialogues().contains(d); });
        return t;
    }
    // The line of the open sheet whose property `cle` is `valeur`, clicked.
    static bool choisir(const QString &nom, const char *cle, const QString &valeur)
    {
        Shared::Dialogue *d = dialogue();
        if (!d)
            return false;
        for (auto *b : d->findChildren<QAbstractButton *>(nom))
            if (b->property(cle).toString() == valeur) {
                b->click();
                waitUntil([d] { return !dialogues().contains(d); });
                return true;
            }
        return false;
    }
    static QStringList lignes(const QString &nom, const char *cle)
    {
        QStringList textes;
        if (Shared::Dialogue *d = dialogue())
            for (auto *b : d->findChildren<QAbstractButton *>(nom))
                textes << b->property(cle).toString();
        return textes;
    }
    template <typename W = QWidget>
    static QList<W *> visibles(QWidget *dans, const QString &nom)
    {
        QList<W *> liste;
        for (auto *w : dans->findChildren<W *>(nom))
            if (w->isVisibleTo(dans))
                liste.append(w);
        return liste;
    }
    template <typename W = QWidget>
    static W *visible(QWidget *dans, const QString &nom)
    {
        const auto liste = visibles<W>(dans, nom);
        return liste.isEmpty() ? nullptr : liste.first();
    }
};

} // namespace Kovalu::Testing
